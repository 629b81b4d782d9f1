// The document guard (the last schema step: its triggers read tables of
// every book, and SQLite checks them at each later change of a table): the books themselves refuse to rewrite a document that
// is posted, cancelled or paid, and to rewrite, redate or delete one of a
// closed month or year (the year-end closing's "YE" rows of GL), whichever window, procedure or raw statement tries.
// Triggers on each document's header and line tables hold the rule, so that
// both backends run the same check for every write; `orl_refuse` turns the
// reason into a refusal that keeps its kind through the statement.
//
// Only the content of a document is guarded (amounts, dates and period,
// payee, lines). The state columns the posting, unposting, cancelling,
// adjusting and paying procedures set (Posted, Cancelled, Date_Adjusted,
// Paid, Balance, approvals) stay writable, so those procedures go on as they
// are. The vendor code is left out: the vendor merge moves every document of
// the merged code, posted ones too, to the code kept.
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QStringList>

namespace {
using namespace orl::db;

const FunctionDef refuseFunction("orl_refuse", [](Connection &, const Args &a) -> QVariant {
    orl::server::core::refuse(a.text(0));
}, ServerFunction::sql(R"SQL(
CREATE OR REPLACE FUNCTION orl_refuse(message text) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = '[refused] ' || message, ERRCODE = 'P0001';
END
$$;
)SQL"));

// A document kind: its header table and key, the book whose closing holds
// it, the name a message gives it, its date and period columns, the content
// columns the guard keeps, and its line tables with their key and content.
struct Lines {
    const char *table, *key, *content;
};
struct Kind {
    const char *table, *key, *book, *label, *date, *period;
    bool hasPosted;
    const char *content;
    const char *paid;   // an SQL condition on the row "r"; null when it cannot be paid
    std::initializer_list<Lines> lines;
};

const Kind kKinds[] = {
    {"AP", "Voucher", "AP", "AP Voucher", "VoucherDate", "Period", true,
     "Voucher,Payee,VoucherDate,DueDate,Amount,Particular,Period,Terms,Trade,TermsID,APType,Reference,Others,Acct,"
     "FromRr,Dept,Discount",
     "EXISTS (SELECT 1 FROM APCDBLive l WHERE l.ApVoucher = r.Voucher AND l.Amt_Paid <> 0)",
     {{"APDT", "Voucher", "Voucher,SeqNo,Acct,Code,Dept,Description,Debit,Credit,Period"},
      {"INVOICE", "APVoucher",
       "APVoucher,Invoice,PO,RR,InvDate,Amount,Period,SeqNo,Source,RecordNumber,FGAmount,FGRecordNumber,"
       "AmountDiscount,AmountVAT,AmountDiscountRR,AmountRR,VatRate,DebitAcct,CstCtr"}}},
    {"CDB", "CVNo", "CD", "Check Voucher", "CVDate", "Period", true,
     "CVNo,CVDate,CVAmt,Particular,Payee,ApVoucher,Period,BankID,APType,VariousDr", nullptr,
     {{"CDBDT", "CVNo", "CVNo,SeqNo,Code,Dept,Description,Debit,Credit,Period,Taxable"}}},
    {"JV", "Batch", "JV", "JV Batch", "BatchDate", "Period", true,
     "Batch,BatchDate,Period,BatchType,Total,Debits,Credits,Particular,ReportDate,ReportType", nullptr,
     {{"JVDT", "Batch", "Batch,SeqNo,Period,Code,Acct,Dept,BatchDate,ReportDate,Description,Debit,Credit,SubCode,Voucher"}}},
    {"CRB", "Batch", "CR", "CR Batch", "BatchDate", "Period", true,
     "Batch,BatchDate,Period,BatchType,Total,Debits,Credits,Particular,ReportDate,ReportType", nullptr,
     {{"CRBDT", "Batch", "Batch,SeqNo,Period,Code,Acct,Dept,BatchDate,ReportDate,Description,Debit,Credit,SubCode,Voucher"}}},
    {"AR", "Batch", "AR", "AR Batch", "BatchDate", "Period", true,
     "Batch,BatchDate,Period,BatchType,Total,Debits,Credits,Particular,ReportDate,ReportType", nullptr,
     {{"ARDT", "Batch", "Batch,SeqNo,Period,Code,Acct,Dept,BatchDate,ReportDate,Description,Debit,Credit,SubCode,Voucher"}}},
};

QStringList columns(const char *list)
{
    return QString::fromLatin1(list).split(u',');
}

// Whether any of the columns differs between OLD and NEW, a Null counting as
// a value of its own; written so both backends read it.
QString changed(const char *list)
{
    QStringList parts;
    for (const QString &c : columns(list))
        parts << QStringLiteral("COALESCE(NEW.%1 <> OLD.%1, (NEW.%1 IS NULL) <> (OLD.%1 IS NULL))").arg(c);
    return u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

// The month a header row "r" belongs to: its period, else its date's.
QString monthOf(const Kind &k)
{
    return QStringLiteral("COALESCE(NULLIF(r.%1, ''), substr(replace(r.%2, '-', ''), 1, 6))")
        .arg(QLatin1String(k.period), QLatin1String(k.date));
}

// A closing's "YE" rows stand in the year's last month, so a month belongs
// to that closed year when it is at most that month and after the same month
// a year earlier; a fiscal year ends in any month.
#define ORL_YEAR_BEFORE "((CAST(substr(y.Period, 1, 4) AS INTEGER) - 1) || substr(y.Period, 5, 2))"

// The reason a header row "r" is not to be changed, as the message's text;
// Null while it may be.
QString lockedReason(const Kind &k)
{
    const QString name = QStringLiteral("'%1 ' || r.%2").arg(QLatin1String(k.label), QLatin1String(k.key));
    const QString month = monthOf(k);
    QString s = QStringLiteral("CASE WHEN COALESCE(r.Cancelled, 0) <> 0 THEN %1 || ' is cancelled.' ").arg(name);
    if (k.hasPosted)
        s += QStringLiteral("WHEN COALESCE(r.Posted, 0) <> 0 THEN %1 || ' is posted.' ").arg(name);
    if (k.paid)
        s += QStringLiteral("WHEN %1 THEN %2 || ' is paid.' ").arg(QLatin1String(k.paid), name);
    s += QStringLiteral("WHEN EXISTS (SELECT 1 FROM GL g WHERE g.Period = %1 AND g.BatchType = '%2') "
                        "THEN %3 || ' belongs to a closed month.' ")
             .arg(month, QLatin1String(k.book), name);
    s += QStringLiteral("WHEN EXISTS (SELECT 1 FROM GL y WHERE y.BatchType = 'YE' "
                        "AND %1 <= y.Period AND %1 > " ORL_YEAR_BEFORE ") THEN %2 || ' belongs to a closed year.' END")
             .arg(month, name);
    return s;
}

// Where a NEW header row "r" would land in a closed month or year.
QString closedTarget(const Kind &k)
{
    const QString name = QStringLiteral("'%1 ' || r.%2").arg(QLatin1String(k.label), QLatin1String(k.key));
    const QString month = monthOf(k);
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM GL g WHERE g.Period = %1 AND g.BatchType = '%2') "
                          "THEN %3 || ' cannot be dated in a closed month.' "
                          "WHEN EXISTS (SELECT 1 FROM GL y WHERE y.BatchType = 'YE' "
                          "AND %1 <= y.Period AND %1 > " ORL_YEAR_BEFORE ") THEN %3 || ' cannot be dated in a closed year.' END")
        .arg(month, QLatin1String(k.book), name);
}

// The statement that refuses with `reason` (an expression over "r", the
// header row `from` selects) when it is not Null.
#undef ORL_YEAR_BEFORE

QString refusal(const QString &reason, const QString &from)
{
    return QStringLiteral("SELECT orl_refuse(x.m || ' Nothing was saved.') FROM (SELECT %1 AS m FROM %2) x "
                          "WHERE x.m IS NOT NULL;")
        .arg(reason, from);
}

QString headerOf(const Kind &k, const char *row, const char *lineKey)
{
    return QStringLiteral("%1 r WHERE r.%2 = %3.%4")
        .arg(QLatin1String(k.table), QLatin1String(k.key), QLatin1String(row), QLatin1String(lineKey));
}

QString script()
{
    QString s;
    for (const Kind &k : kKinds) {
        const QString t = QLatin1String(k.table);
        // The stored row, read by its key (in a BEFORE trigger, OLD itself).
        const QString stored = QStringLiteral("%1 r WHERE r.%2 = OLD.%2").arg(t, QLatin1String(k.key));
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_update BEFORE UPDATE ON %1 BEGIN %2 %3 END;\n")
                 .arg(t,
                      refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END").arg(changed(k.content), lockedReason(k)), stored),
                      refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END")
                                  .arg(changed((QString::fromLatin1(k.date) + u',' + QLatin1String(k.period)).toLatin1().constData()),
                                       closedTarget(k).replace(QStringLiteral("r."), QStringLiteral("NEW."))),
                              stored));
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_delete BEFORE DELETE ON %1 BEGIN %2 END;\n")
                 .arg(t, refusal(lockedReason(k), stored));
        for (const Lines &l : k.lines) {
            const QString lt = QLatin1String(l.table);
            s += QStringLiteral("CREATE TRIGGER %1_orl_guard_insert BEFORE INSERT ON %1 BEGIN %2 END;\n")
                     .arg(lt, refusal(lockedReason(k), headerOf(k, "NEW", l.key)));
            s += QStringLiteral("CREATE TRIGGER %1_orl_guard_update BEFORE UPDATE ON %1 BEGIN %2 %3 END;\n")
                     .arg(lt,
                          refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END").arg(changed(l.content), lockedReason(k)),
                                  headerOf(k, "OLD", l.key)),
                          refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END").arg(changed(l.content), lockedReason(k)),
                                  headerOf(k, "NEW", l.key)));
            s += QStringLiteral("CREATE TRIGGER %1_orl_guard_delete BEFORE DELETE ON %1 BEGIN %2 END;\n")
                     .arg(lt, refusal(lockedReason(k), headerOf(k, "OLD", l.key)));
        }
    }
    return s;
}

const QByteArray &scriptText()
{
    static const QByteArray text = script().toUtf8();
    return text;
}

} // namespace

void orl_register_core_guard()
{
    orl::db::Registry::add(refuseFunction);
    orl::server::addMigration(orl::server::MigrationDef("2999_document_guard", scriptText().constData()));
}

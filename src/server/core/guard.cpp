// The document guard (the last schema step: its triggers read tables of
// every book, and SQLite checks them at each later change of a table): the
// books themselves refuse to rewrite a document that is posted, cancelled or
// paid, to rewrite, redate or delete one of a closed month or year, and to
// write a new one into a closed month or year, whichever window, procedure
// or raw statement tries. Triggers on each document's header and line tables
// hold the rule, so that both backends run the same check for every write;
// `orl_refuse` turns the reason into a refusal that keeps its kind through
// the statement.
//
// Only the content of a document is guarded (amounts, dates and period,
// payee, lines). The state columns the posting, unposting, cancelling,
// adjusting and paying procedures set (Posted, Cancelled, Date_Adjusted,
// Paid, Balance, approvals) stay writable, so those procedures go on as they
// are. The vendor code is left out: the vendor merge moves every document of
// the merged code, posted ones too, to the code kept.
//
// A year is closed when GLYearPosting holds its year-end closing: the record
// the closing procedures themselves read, under the year of the books (a
// fiscal year where the site keeps them).
#include "platform/server/Schema.h"
#include "platform/base/NumberText.h"
#include "platform/db/Catalogue.h"
#include "platform/db/SqlDialect.h"
#include "server/core/standin_util.h"

#include <QLocale>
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

// The month index (year * 12 + month - 1) of a "yyyyMM" expression, so that
// twelve months from a start are a range of numbers.
QString monthIndex(const QString &period)
{
    return QStringLiteral("(CAST(substr(%1, 1, 4) AS INTEGER) * 12 + CAST(substr(%1, 5, 2) AS INTEGER) - 1)").arg(period);
}

// Whether the year of the books holding the month (a "yyyyMM" expression)
// is closed. On a fiscal site a year is the numbered row of FiscalYears whose
// twelve months from its start hold the month (a row without a start date
// stands for its calendar year); any other month, and every month of a
// calendar site, is of its calendar year.
QString yearClosed(const QString &month)
{
    const QString label = QStringLiteral("TRIM(f.FiscalYear)");
    const QString start = QStringLiteral(
                              "CASE WHEN substr(f.StartDate, 5, 1) = '-' AND substr(f.StartDate, 8, 1) = '-' THEN %1 "
                              "ELSE CAST(%2 AS INTEGER) * 12 END")
                              .arg(monthIndex(QStringLiteral("(substr(f.StartDate, 1, 4) || substr(f.StartDate, 6, 2))")),
                                   label);
    const QString calendar = QStringLiteral("CAST(substr(%1, 1, 4) AS INTEGER)").arg(month);
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM GLYearPosting yp WHERE yp.Kind = 'YE' AND yp.Year = "
               "CASE WHEN EXISTS (SELECT 1 FROM SYS s WHERE UPPER(TRIM(COALESCE(s.YearType, ''))) = 'FISCAL') "
               "THEN COALESCE((SELECT CAST(%1 AS INTEGER) FROM FiscalYears f WHERE %2 "
               "AND %3 >= %4 AND %3 <= %4 + 11 LIMIT 1), %5) ELSE %5 END)")
        .arg(label, orl::db::sqlAllDigits(label), monthIndex(month), start, calendar);
}

// Whether the book is closed for the month: its closing's rows are in GL.
// The month is compared as the column's own type (`asPeriod` makes it one:
// the CI collation in the SQL both backends take, a cast in the server's own
// SQL): on the server a citext column against a text reads every GL row of
// the book, its index unused, at each row a save writes.
QString monthClosed(const QString &month, const QString &book, const char *asPeriod = " COLLATE CI")
{
    return QStringLiteral("EXISTS (SELECT 1 FROM GL g WHERE g.Period = (%1)%3 AND g.BatchType = '%2')")
        .arg(month, book, QLatin1String(asPeriod));
}

// A document kind: its header table and key, the book whose closing holds
// it, the name a message gives it, its date and period columns, the content
// columns the guard keeps, and the tables of its lines and of what else it
// writes, each with the column naming the document, the content kept and,
// where the table also holds rows of other documents, the condition ("%1"
// the row) that makes a row this kind's.
struct Lines {
    const char *table, *key, *content, *only = nullptr;
};
struct Kind {
    const char *table, *key, *book, *label, *date, *period;
    bool hasPosted;
    const char *content;
    const char *paid;   // an SQL condition on the row "r"; null when it cannot be paid
    std::initializer_list<Lines> lines;
};

constexpr const char *kInvoiceContent =
    "APVoucher,Invoice,PO,RR,InvDate,Amount,Period,SeqNo,Source,RecordNumber,FGAmount,FGRecordNumber,"
    "AmountDiscount,AmountVAT,AmountDiscountRR,AmountRR,VatRate,DebitAcct,CstCtr";
constexpr const char *kJournalContent =
    "Batch,BatchDate,Period,BatchType,Total,Debits,Credits,Particular,ReportDate,ReportType";
constexpr const char *kJournalLineContent =
    "Batch,SeqNo,Period,Code,Acct,Dept,BatchDate,ReportDate,Description,Debit,Credit,Voucher";

const Kind kKinds[] = {
    // The professional-fee and readers'-fee vouchers are AP vouchers of
    // their own number: their fee rows are that voucher's. A fee's voucher
    // stamp is content too, so a live voucher takes and gives back fees
    // while a posted or paid one keeps its own.
    {"AP", "Voucher", "AP", "AP Voucher", "VoucherDate", "Period", true,
     "Voucher,Payee,VoucherDate,DueDate,Amount,Particular,Period,Terms,Trade,TermsID,APType,Reference,Others,Acct,"
     "FromRr,Dept,Discount",
     "EXISTS (SELECT 1 FROM APCDBLive l WHERE l.ApVoucher = r.Voucher AND l.Amt_Paid <> 0)",
     {{"APDT", "Voucher", "Voucher,SeqNo,Acct,Code,Dept,Description,Debit,Credit,Period"},
      {"INVOICE", "APVoucher", kInvoiceContent, "COALESCE(%1.Source, 'AP') <> 'CD'"},
      {"APWTAX", "Voucher", "Voucher,TaxCode,Gross,TaxRate,Amount,SSS,Medicare,SeqNo"},
      {"PFVoucher", "PFVoucher", "PFVoucher,ReportDate"},
      {"PFVoucherDetails", "PFVoucher",
       "RefNum,ReceiptNum,ReceiptDate,Spare,DoctorID,Doctor,Company,IDNum,Patient,Amount,Withheld,OtherAmount,LineNo,"
       "TransType,TaxRate,VatRate,SC,Handling,PHICID,PFVoucher,Taxable,VAT,Tax,BankChargeRate,BankCharge,Gross,"
       "HandlingRate,Net,DrCode,AccountNum,DrShare,IsHemoProcedure,IsHouseCase,HouseCase,IsManual"},
      // The hospital's marking flags are its own, not the voucher's.
      {"tbDailyReadersFee", "Voucher",
       "IDNum,Patient,ResultDate,ReaderID,RefNum,ReadersFee,VatRate,TaxRate,Tax,SC_PWD,Voucher"}}},
    // A check voucher or debit memo: its lines, its withholding and the
    // invoices it lists. Which vouchers a check voucher or journal batch pays
    // (APCDB, and the payable its remainder leaves) is paying, the state the
    // vouchers-payable windows apply to a posted one as well.
    {"CDB", "CVNo", "CD", "Check Voucher", "CVDate", "Period", true,
     "CVNo,CVDate,CVAmt,Particular,Payee,ApVoucher,Period,BankID,APType,VariousDr", nullptr,
     {{"CDBDT", "CVNo", "CVNo,SeqNo,Code,Dept,Description,Debit,Credit,Period,Taxable"},
      {"WTax", "CVNO", "CVNO,RowNo,GROSS,RATE,WHELD,TaxCODE,VATRATE,VAT,INRATE,INCENTIVES"},
      {"INVOICE", "APVoucher", kInvoiceContent, "%1.Source = 'CD'"}}},
    {"JV", "Batch", "JV", "JV Batch", "BatchDate", "Period", true, kJournalContent, nullptr,
     {{"JVDT", "Batch", kJournalLineContent}}},
    {"CRB", "Batch", "CR", "CR Batch", "BatchDate", "Period", true, kJournalContent, nullptr,
     {{"CRBDT", "Batch", kJournalLineContent}}},
    {"AR", "Batch", "AR", "AR Batch", "BatchDate", "Period", true, kJournalContent, nullptr,
     {{"ARDT", "Batch", kJournalLineContent}}},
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

// The month a header row belongs to: its period, else its date's.
QString monthOf(const Kind &k, const QString &row)
{
    return QStringLiteral("COALESCE(NULLIF(%1.%2, ''), substr(replace(%1.%3, '-', ''), 1, 6))")
        .arg(row, QLatin1String(k.period), QLatin1String(k.date));
}

QString nameOf(const Kind &k, const QString &row)
{
    return QStringLiteral("'%1 ' || %2.%3").arg(QLatin1String(k.label), row, QLatin1String(k.key));
}

// The reason a stored header row "r" is not to be changed, as the message's
// text; Null while it may be.
QString lockedReason(const Kind &k)
{
    const QString name = nameOf(k, QStringLiteral("r"));
    const QString month = monthOf(k, QStringLiteral("r"));
    QString s = QStringLiteral("CASE WHEN COALESCE(r.Cancelled, 0) <> 0 THEN %1 || ' is cancelled.' ").arg(name);
    if (k.hasPosted)
        s += QStringLiteral("WHEN COALESCE(r.Posted, 0) <> 0 THEN %1 || ' is posted.' ").arg(name);
    if (k.paid)
        s += QStringLiteral("WHEN %1 THEN %2 || ' is paid.' ").arg(QLatin1String(k.paid), name);
    s += QStringLiteral("WHEN %1 THEN %2 || ' belongs to a closed month.' ")
             .arg(monthClosed(month, QLatin1String(k.book)), name);
    s += QStringLiteral("WHEN %1 THEN %2 || ' belongs to a closed year.' END").arg(yearClosed(month), name);
    return s;
}

// Where a header row (NEW, new or redated) would land in a closed month or year.
QString closedTarget(const Kind &k, const QString &row)
{
    const QString name = nameOf(k, row);
    const QString month = monthOf(k, row);
    return QStringLiteral("CASE WHEN %1 THEN %2 || ' cannot be dated in a closed month.' "
                          "WHEN %3 THEN %2 || ' cannot be dated in a closed year.' END")
        .arg(monthClosed(month, QLatin1String(k.book)), name, yearClosed(month));
}

// The statement that refuses with `reason` when it is not Null: an
// expression over "r", the header row `from` selects, or over the trigger's
// row alone when there is no `from`.
QString refusal(const QString &reason, const QString &from = QString())
{
    return QStringLiteral("SELECT orl_refuse(x.m || ' Nothing was saved.') FROM (SELECT %1 AS m%2) x "
                          "WHERE x.m IS NOT NULL;")
        .arg(reason, from.isEmpty() ? QString() : QStringLiteral(" FROM ") + from);
}

QString headerOf(const Kind &k, const Lines &l, const char *row)
{
    QString s = QStringLiteral("%1 r WHERE r.%2 = %3.%4")
                    .arg(QLatin1String(k.table), QLatin1String(k.key), QLatin1String(row), QLatin1String(l.key));
    if (l.only)
        s += QStringLiteral(" AND ") + QString::fromLatin1(l.only).arg(QLatin1String(row));
    return s;
}

QString documentTriggers()
{
    QString s;
    for (const Kind &k : kKinds) {
        const QString t = QLatin1String(k.table);
        // The stored row, read by its key (in a BEFORE trigger, OLD itself).
        const QString stored = QStringLiteral("%1 r WHERE r.%2 = OLD.%2").arg(t, QLatin1String(k.key));
        const QString dated = QString::fromLatin1(k.date) + u',' + QLatin1String(k.period);
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_insert BEFORE INSERT ON %1 BEGIN %2 END;\n")
                 .arg(t, refusal(closedTarget(k, QStringLiteral("NEW"))));
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_update BEFORE UPDATE ON %1 BEGIN %2 %3 END;\n")
                 .arg(t,
                      refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END").arg(changed(k.content), lockedReason(k)), stored),
                      refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END")
                                  .arg(changed(dated.toLatin1().constData()), closedTarget(k, QStringLiteral("NEW")))));
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_delete BEFORE DELETE ON %1 BEGIN %2 END;\n")
                 .arg(t, refusal(lockedReason(k), stored));
        for (const Lines &l : k.lines) {
            // A table that holds rows of several kinds has a trigger per kind.
            const QString lt = QLatin1String(l.table);
            const QString name = lt + QStringLiteral("_orl_guard_") + t;
            s += QStringLiteral("CREATE TRIGGER %1_insert BEFORE INSERT ON %2 BEGIN %3 END;\n")
                     .arg(name, lt, refusal(lockedReason(k), headerOf(k, l, "NEW")));
            s += QStringLiteral("CREATE TRIGGER %1_update BEFORE UPDATE ON %2 BEGIN %3 %4 END;\n")
                     .arg(name, lt,
                          refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END").arg(changed(l.content), lockedReason(k)),
                                  headerOf(k, l, "OLD")),
                          refusal(QStringLiteral("CASE WHEN %1 THEN (%2) END").arg(changed(l.content), lockedReason(k)),
                                  headerOf(k, l, "NEW")));
            s += QStringLiteral("CREATE TRIGGER %1_delete BEFORE DELETE ON %2 BEGIN %3 END;\n")
                     .arg(name, lt, refusal(lockedReason(k), headerOf(k, l, "OLD")));
        }
    }
    return s;
}

// A deposit day (the slips and cash-on-hand lines of a day in BILLING) is
// the books' once its bank-deposit batch is posted, or once its month of the
// cash receipts book or its year is closed. Its tables live in BILLING, whose
// triggers reach no table of ACCOUNTING on SQLite: they ask this function,
// which reads the books, for the reason a day is held (Null while it is not).
QString depositDayReason(const QString &day, const char *asPeriod)
{
    const QString month = QStringLiteral("substr(replace(%1, '-', ''), 1, 6)").arg(day);
    const QString name = QStringLiteral("'The deposits of ' || %1").arg(day);
    return QStringLiteral(
               "CASE WHEN %1 IS NULL THEN NULL "
               "WHEN EXISTS (SELECT 1 FROM CRB b WHERE b.BatchDate = %1 AND b.BatchType = '12' "
               "AND COALESCE(b.Posted, 0) <> 0 AND COALESCE(b.Cancelled, 0) = 0) THEN %2 || ' are posted in the CR book.' "
               "WHEN EXISTS (SELECT 1 FROM JV b WHERE b.BatchDate = %1 AND b.BatchType = '29' "
               "AND COALESCE(b.Posted, 0) <> 0 AND COALESCE(b.Cancelled, 0) = 0) THEN %2 || ' are posted in the JV book.' "
               "WHEN %3 THEN %2 || ' belong to a closed month.' "
               "WHEN %4 THEN %2 || ' belong to a closed year.' END")
        .arg(day, name, monthClosed(month, QStringLiteral("CR"), asPeriod), yearClosed(month));
}

const QByteArray &depositDayServerText()
{
    static const QByteArray text =
        QStringLiteral("CREATE OR REPLACE FUNCTION orl_deposit_day_held(day text) RETURNS text LANGUAGE sql AS $$ "
                       "SELECT %1 $$;")
            .arg(depositDayReason(QStringLiteral("day"), "::citext"))
            .toUtf8();
    return text;
}

const FunctionDef depositDayFunction("orl_deposit_day_held", [](Connection &cn, const Args &a) -> QVariant {
    static const QString query = QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS TEXT) AS d) p")
                                     .arg(depositDayReason(QStringLiteral("p.d"), " COLLATE CI"));
    Recordset rs = cn.Open(query, {a.isNull(0) ? QVariant() : QVariant(a.text(0))});
    return rs.eof() || rs.Fields(0).IsNull() ? QVariant() : QVariant(rs.Fields(0).toString());
}, ServerFunction::sql(depositDayServerText().constData()));

struct DepositTable {
    const char *table, *day, *content;
};
const DepositTable kDepositTables[] = {
    {"tbCashDepositSlips", "DepositDate", "DepositSlip,DepositDate,BankID,Amount,Encoder,RefNum,CollectionDate,LineNo"},
    {"tbCashDepositCOH", "depdate", "ID,depdate,COHID,BegBalance,Collection,Deposited,EndBalance,CollectionDate"},
};

QString depositTriggers()
{
    auto held = [](const char *row, const char *day) {
        return refusal(QStringLiteral("orl_deposit_day_held(%1.%2)").arg(QLatin1String(row), QLatin1String(day)));
    };
    QString s;
    for (const DepositTable &d : kDepositTables) {
        const QString t = QLatin1String(d.table);
        s += QStringLiteral("CREATE TRIGGER BILLING.%1_orl_guard_insert BEFORE INSERT ON %1 BEGIN %2 END;\n")
                 .arg(t, held("NEW", d.day));
        s += QStringLiteral("CREATE TRIGGER BILLING.%1_orl_guard_update BEFORE UPDATE ON %1 WHEN %2 BEGIN %3 %4 END;\n")
                 .arg(t, changed(d.content), held("OLD", d.day), held("NEW", d.day));
        s += QStringLiteral("CREATE TRIGGER BILLING.%1_orl_guard_delete BEFORE DELETE ON %1 BEGIN %2 END;\n")
                 .arg(t, held("OLD", d.day));
    }
    return s;
}

const QByteArray &scriptText()
{
    static const QByteArray text = (documentTriggers() + depositTriggers()).toUtf8();
    return text;
}

// Drops whatever guard triggers the books carry, then makes the whole set:
// books made under an earlier guard and new books end with the same rules.
void renewGuard(Connection &cn)
{
    dropTriggersNamed(cn, QStringLiteral("_orl_guard"));
    cn.runScript(QString::fromUtf8(scriptText()));
}

// The largest amount of a document and of each of its lines, held by the
// books themselves: a window that forgets to check its box cannot save a
// document that would make its bank's month, its book's year or the ledger
// a total past the range. A row kept from before keeps its amount while
// its other columns change (posting, cancelling).
struct Capped {
    const char *table, *columns;
};
const Capped kCapped[] = {
    {"AP", "Amount,Discount"},       {"APDT", "Debit,Credit"},   {"INVOICE", "Amount"},
    {"CDB", "CVAmt"},                {"CDBDT", "Debit,Credit"},  {"CHECKS", "Amount"},
    {"JV", "Total,Debits,Credits"},  {"JVDT", "Debit,Credit"},   {"CRB", "Total,Debits,Credits"},
    {"CRBDT", "Debit,Credit"},       {"AR", "Total,Debits,Credits"}, {"ARDT", "Debit,Credit"},
};

QString amountCapTriggers()
{
    const QString largest = QString::number(orl::largestDocumentAmount().raw());
    // Told the same on every workstation, whatever its regional setting.
    const QString message =
        QStringLiteral("'The amount is too large: a document or a line carries at most %1.'")
            .arg(orl::writeAmount(orl::largestDocumentAmount(), QLocale(QLocale::English, QLocale::UnitedStates), 2));
    QString s;
    for (const Capped &c : kCapped) {
        QStringList past, pastChanged;
        for (const QString &col : columns(c.columns)) {
            const QString beyond = QStringLiteral("(NEW.%1 > %2 OR NEW.%1 < -%2)").arg(col, largest);
            past << beyond;
            pastChanged << QStringLiteral("(%1 AND COALESCE(NEW.%2 <> OLD.%2, OLD.%2 IS NULL))").arg(beyond, col);
        }
        const QString t = QLatin1String(c.table);
        s += QStringLiteral("CREATE TRIGGER %1_orl_cap_insert BEFORE INSERT ON %1 BEGIN %2 END;\n")
                 .arg(t, refusal(QStringLiteral("CASE WHEN %1 THEN %2 END").arg(past.join(QStringLiteral(" OR ")), message)));
        s += QStringLiteral("CREATE TRIGGER %1_orl_cap_update BEFORE UPDATE ON %1 BEGIN %2 END;\n")
                 .arg(t, refusal(QStringLiteral("CASE WHEN %1 THEN %2 END").arg(pastChanged.join(QStringLiteral(" OR ")), message)));
    }
    return s;
}

} // namespace

void orl_register_core_guard()
{
    orl::db::Registry::add(refuseFunction);
    orl::db::Registry::add(depositDayFunction);
    orl::server::addMigration(orl::server::MigrationDef("1052_core_document_amount_cap", [](Connection &cn) {
        cn.runScript(amountCapTriggers());
    }));
    // The guard's first step held fewer tables; books that ran it get the
    // whole guard from the step after, as new books do.
    orl::server::addMigration(orl::server::MigrationDef("2999_document_guard", [](Connection &) {}));
    orl::server::addMigration(orl::server::MigrationDef::renewal("3000_document_guard_whole", "document guard", renewGuard));
    // Books guarded before the closed-month lookup read GL by its index get
    // the same rules again, by the index.
    orl::server::addMigration(
        orl::server::MigrationDef::renewal("3001_document_guard_month_index", "document guard", renewGuard));
    // A check voucher's invoices are judged by the check voucher alone.
    orl::server::addMigration(
        orl::server::MigrationDef::renewal("3011_document_guard_cd_invoices", "document guard", renewGuard));
}

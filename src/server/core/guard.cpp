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
// The content of a document (amounts, dates and period, payee, lines) is
// held by its state; the states themselves (Posted, Cancelled, Date_Adjusted
// of the documents, and each state of a check) move only as the lifecycle
// table below allows. Paid, Balance and approvals are the paying procedures'
// own. The vendor code is left out: the vendor merge moves every document of
// the merged code, posted ones too, to the code kept.
//
// A year is closed when GLYearPosting holds its year-end closing: the record
// the closing procedures themselves read, under the year of the books (a
// fiscal year where the site keeps them).
#include "platform/server/Schema.h"
#include "platform/base/NumberText.h"
#include "platform/db/Catalogue.h"
#include "platform/db/SqlDialect.h"
#include "server/core/Lifecycle.h"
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

// The lifecycle of a document and of a check, written once: which state
// changes the books allow, from which state, and who makes each. A state is
// a condition on a row ("%1" the row). A move turns one state on or off; it
// goes through unless one of its bars holds of the stored row "r" or of NEW,
// and a change of state no move names is refused with the state's own reason.
// A move marked for an open month also has the bars of the row's closed
// month and year. The triggers generated from this table refuse every other
// change, whoever writes it; the procedures and windows named make the moves.
struct StateDef {
    const char *name;       // the state, as the moves name it
    const char *held;       // whether the row "%1" is in it
    const char *onRefused;  // the reason a move into it is refused when no move allows one
    const char *offRefused; // likewise out of it
};
struct Bar {
    const char *when;   // over r (the stored row) and NEW
    const char *reason; // follows the row's name in the refusal
};
struct Move {
    const char *state;
    bool on;        // into the state, else out of it
    bool openMonth; // in an open month only
    const char *by; // the procedure or window that makes it
    std::initializer_list<Bar> bars;
};
// What a state table is about: its rows' name, month and book.
struct Subject {
    const char *table, *key, *label, *nameColumn, *book, *date, *period;
    std::initializer_list<StateDef> states;
    std::initializer_list<Move> moves;
};

#define ORL_CANCELLED {"COALESCE(r.Cancelled, 0) <> 0 OR COALESCE(NEW.Cancelled, 0) <> 0", "is cancelled."}
#define ORL_POSTED {"COALESCE(r.Posted, 0) <> 0 OR COALESCE(NEW.Posted, 0) <> 0", "is posted."}
#define ORL_ADJUSTED {"COALESCE(r.Date_Adjusted, '') <> ''", "was voided or staled."}
#define ORL_DOCUMENT_STATES                                                                                          \
    {"Cancelled", "COALESCE(%1.Cancelled, 0) <> 0", nullptr, "is cancelled."},                                       \
    {"Posted", "COALESCE(%1.Posted, 0) <> 0", nullptr, nullptr}
// Posting and unposting are the posting lists' (Post Vouchers, Post Check
// Vouchers, Post Batches); a cancellation is the book's own cancel
// (sp_APVCancel, sp_CancelChkVoucher, the batch entry's Cancel) and is
// never undone.
#define ORL_DOCUMENT_MOVES(postList, cancel)                                                                         \
    {"Posted", true, true, postList, {ORL_CANCELLED}},                                                               \
    {"Posted", false, true, postList " (unposting)", {ORL_CANCELLED}},                                               \
    {"Cancelled", true, true, cancel, {ORL_POSTED}}

const Subject kSubjects[] = {
    {"AP", "Voucher", "AP Voucher", "Voucher", "AP", "VoucherDate", "Period",
     {ORL_DOCUMENT_STATES,
      // Adjusted by the reversing journal batch the voucher adjustment writes.
      {"Adjusted", "COALESCE(%1.Date_Adjusted, '') <> ''", nullptr, nullptr}},
     {{"Posted", true, true, "Post Vouchers", {ORL_CANCELLED}},
      {"Posted", false, true, "Post Vouchers (unposting)",
       {ORL_CANCELLED, {"COALESCE(r.Date_Adjusted, '') <> ''", "was adjusted by a journal batch."}}},
      {"Cancelled", true, true, "sp_APVCancel",
       {ORL_POSTED, {"EXISTS (SELECT 1 FROM APCDBLive l WHERE l.ApVoucher = r.Voucher AND l.Amt_Paid <> 0)", "is paid."}}},
      {"Adjusted", true, false, "sp_PostAdjustedVoucher",
       {ORL_CANCELLED, {"COALESCE(NEW.Posted, 0) = 0", "is not posted."}}},
      // Taken back only once the reversing batch no longer stands posted.
      {"Adjusted", false, false, "sp_TakeBackCheckAdjustment (the reversing batch's Cancel)",
       {{"EXISTS (SELECT 1 FROM JV j WHERE j.Batch = r.Batch AND COALESCE(j.Cancelled, 0) = 0 "
         "AND COALESCE(j.Posted, 0) <> 0)",
         "is adjusted by a posted journal batch."}}}}},
    {"CDB", "CVNo", "Check Voucher", "CVNo", "CD", "CVDate", "Period", {ORL_DOCUMENT_STATES},
     {{"Posted", true, true, "sp_PostCheckVoucher", {ORL_CANCELLED}},
      {"Posted", false, true, "sp_UnpostCheckVoucher", {ORL_CANCELLED}},
      {"Cancelled", true, true, "sp_CancelChkVoucher", {ORL_POSTED}}}},
    {"JV", "Batch", "JV Batch", "Batch", "JV", "BatchDate", "Period", {ORL_DOCUMENT_STATES},
     {ORL_DOCUMENT_MOVES("Post Batches", "the JV batch entry's Cancel")}},
    {"CRB", "Batch", "CR Batch", "Batch", "CR", "BatchDate", "Period", {ORL_DOCUMENT_STATES},
     {ORL_DOCUMENT_MOVES("Post Batches", "the CR batch entry's Cancel")}},
    {"AR", "Batch", "AR Batch", "Batch", "AR", "BatchDate", "Period", {ORL_DOCUMENT_STATES},
     {ORL_DOCUMENT_MOVES("Post Batches", "the AR batch entry's Cancel")}},
    // A check: written with its check voucher, posted with it, printed,
    // released to the cashier (received) and to the payee, cleared by the
    // bank, or voided (by a journal batch) or staled (by an AP voucher) while
    // it is out; cancelled while none of that has come to pass but the
    // handing out. Its month is its voucher's, for posting only: a check is
    // cleared, voided or staled months after it was written.
    {"CHECKS", "CheckId", "Check", "CheckNo", "CD", "ChkDate", "Period",
     {{"Cancelled", "COALESCE(%1.Cancelled, 0) <> 0", nullptr, "is cancelled."},
      {"Posted", "COALESCE(%1.Posted, 0) <> 0", nullptr, nullptr},
      {"Printed", "COALESCE(%1.Printed, 0) <> 0", nullptr, "was printed."},
      {"Received", "COALESCE(%1.Transfer, '') <> ''", nullptr, nullptr},
      {"Released", "COALESCE(%1.Released, 0) <> 0", nullptr, nullptr},
      {"Cleared", "COALESCE(%1.Date_Cleared, '') <> ''", nullptr, nullptr},
      {"Adjusted", "COALESCE(%1.Date_Adjusted, '') <> ''", nullptr, nullptr}},
     {{"Cancelled", true, false, "sp_CancelCheck, sp_CancelChkVoucher",
       {{"COALESCE(r.Posted, 0) <> 0", "is posted."},
        {"COALESCE(r.Date_Cleared, '') <> ''", "has cleared the bank."},
        ORL_ADJUSTED}},
      {"Posted", true, true, "sp_PostCheckVoucher", {ORL_CANCELLED}},
      {"Posted", false, true, "sp_UnpostCheckVoucher", {ORL_CANCELLED, ORL_ADJUSTED}},
      {"Printed", true, false, "the check printout", {ORL_CANCELLED}},
      {"Received", true, false, "Release Check to Cashier, Receive Checks", {ORL_CANCELLED, ORL_ADJUSTED}},
      {"Received", false, false, "Receive Checks (taken back)", {ORL_CANCELLED}},
      {"Released", true, false, "Release Check to Payee", {ORL_CANCELLED, ORL_ADJUSTED}},
      {"Released", false, false, "Release Check to Payee (the receipt undated)", {ORL_CANCELLED}},
      {"Cleared", true, false, "sp_ClearTransaction, Clear Check", {ORL_CANCELLED, ORL_ADJUSTED}},
      {"Cleared", false, false, "sp_ClearTransaction (uncleared)", {ORL_CANCELLED}},
      {"Adjusted", true, false, "sp_PostStaledCheck (the void's batch, the stale's AP voucher)",
       {ORL_CANCELLED, {"COALESCE(r.Date_Cleared, '') <> ''", "has cleared the bank."}}},
      // The void's batch or the stale's voucher cancelled takes it back:
      // neither can be while it stands posted.
      {"Adjusted", false, false, "sp_TakeBackCheckAdjustment (sp_APVCancel, the void batch's Cancel)",
       {{"EXISTS (SELECT 1 FROM JV j WHERE j.Batch = r.Batch AND COALESCE(j.Cancelled, 0) = 0 "
         "AND COALESCE(j.Posted, 0) <> 0) OR EXISTS (SELECT 1 FROM AP a WHERE a.Voucher = r.Batch "
         "AND COALESCE(a.Cancelled, 0) = 0 AND COALESCE(a.Posted, 0) <> 0)",
         "is voided or staled by a posted document."}}}}},
};

#undef ORL_CANCELLED
#undef ORL_POSTED
#undef ORL_ADJUSTED
#undef ORL_DOCUMENT_STATES
#undef ORL_DOCUMENT_MOVES

QString subjectMonth(const Subject &s, const QString &row)
{
    return QStringLiteral("COALESCE(NULLIF(%1.%2, ''), substr(replace(%1.%3, '-', ''), 1, 6))")
        .arg(row, QLatin1String(s.period), QLatin1String(s.date));
}

// The reason a change of the state is refused, Null while a move allows it.
QString moveReason(const Subject &s, const StateDef &st, bool on)
{
    const QString name = QStringLiteral("'%1 ' || r.%2").arg(QLatin1String(s.label), QLatin1String(s.nameColumn));
    const Move *found = nullptr;
    for (const Move &m : s.moves)
        if (QLatin1String(m.state) == QLatin1String(st.name) && m.on == on)
            found = &m;
    if (!found) {
        const char *reason = on ? st.onRefused : st.offRefused;
        return QStringLiteral("%1 || ' %2'").arg(name, QLatin1String(reason ? reason : "cannot change so."));
    }
    QString c = QStringLiteral("CASE ");
    for (const Bar &b : found->bars)
        c += QStringLiteral("WHEN %1 THEN %2 || ' %3' ").arg(QLatin1String(b.when), name, QLatin1String(b.reason));
    if (found->openMonth) {
        const QString month = subjectMonth(s, QStringLiteral("r"));
        c += QStringLiteral("WHEN %1 THEN %2 || ' belongs to a closed month.' WHEN %3 THEN %2 || ' belongs to a closed year.' ")
                 .arg(monthClosed(month, QLatin1String(s.book)), name, yearClosed(month));
    }
    if (found->bars.size() == 0 && !found->openMonth)
        return QStringLiteral("NULL");
    return c + QStringLiteral("END");
}

QString stateTriggers()
{
    QString out;
    for (const Subject &s : kSubjects) {
        const QString t = QLatin1String(s.table);
        const QString stored = QStringLiteral("%1 r WHERE r.%2 = OLD.%2").arg(t, QLatin1String(s.key));
        QString body;
        for (const StateDef &st : s.states) {
            const QString was = QString::fromLatin1(st.held).arg(QStringLiteral("OLD"));
            const QString is = QString::fromLatin1(st.held).arg(QStringLiteral("NEW"));
            body += refusal(QStringLiteral("CASE WHEN (%1) AND NOT (%2) THEN (%3) WHEN (%2) AND NOT (%1) THEN (%4) END")
                                .arg(was, is, moveReason(s, st, false), moveReason(s, st, true)),
                            stored);
        }
        out += QStringLiteral("CREATE TRIGGER %1_orl_guard_state BEFORE UPDATE ON %1 BEGIN %2 END;\n").arg(t, body);
    }
    return out;
}

// A check is the book's once its voucher is posted, and once it is on paper
// or out of the book's hands; a cancelled one is a record. Its number,
// amount, date, bank, payee and voucher are then held, and the row stays. A
// new check is written to a check voucher that may still change.
constexpr const char *kCheckContent = "CVNo,CheckNo,ChkDate,Payee,Amount,GlBank,BankId,Period";

QString checkHeld()
{
    const QString name = QStringLiteral("'Check ' || r.CheckNo");
    return QStringLiteral(
               "CASE WHEN COALESCE(r.Cancelled, 0) <> 0 THEN %1 || ' is cancelled.' "
               "WHEN EXISTS (SELECT 1 FROM CDB v WHERE v.CVNo = r.CVNo AND COALESCE(v.Posted, 0) <> 0 "
               "AND COALESCE(v.Cancelled, 0) = 0) THEN %1 || ' belongs to a posted check voucher.' "
               "WHEN COALESCE(r.Printed, 0) <> 0 THEN %1 || ' was printed.' "
               "WHEN COALESCE(r.Released, 0) <> 0 THEN %1 || ' was released to the payee.' "
               "WHEN COALESCE(r.Transfer, '') <> '' THEN %1 || ' was released to the cashier.' "
               "WHEN COALESCE(r.Date_Cleared, '') <> '' THEN %1 || ' has cleared the bank.' "
               "WHEN COALESCE(r.Date_Adjusted, '') <> '' THEN %1 || ' was voided or staled.' END")
        .arg(name);
}

const Kind &kindOf(const char *table)
{
    for (const Kind &k : kKinds)
        if (QLatin1String(k.table) == QLatin1String(table))
            return k;
    Q_UNREACHABLE();
}

// Where a row names a paying document by its series or kind: the header row
// "r" it names, for each book that may pay.
struct Payer {
    const char *table, *key, *series;
};
const Payer kPayers[] = {{"JV", "Batch", "'JV'"}, {"CRB", "Batch", "'CR'"}, {"AR", "Batch", "'AR'"}};

// The reason a row naming its paying document by `doc`, of series `series`
// (SQL over the row), may not be written: the document's month or year is
// closed. A series of none of the journal books is a check voucher's or memo's.
QString payerClosed(const QString &doc, const QString &series)
{
    auto closedOf = [](const Kind &k) {
        const QString month = monthOf(k, QStringLiteral("r"));
        return QStringLiteral("CASE WHEN %1 THEN %2 || ' belongs to a closed month.' "
                              "WHEN %3 THEN %2 || ' belongs to a closed year.' END")
            .arg(monthClosed(month, QLatin1String(k.book)), nameOf(k, QStringLiteral("r")), yearClosed(month));
    };
    QStringList parts, journals;
    for (const Payer &p : kPayers) {
        parts << QStringLiteral("(SELECT %1 FROM %2 r WHERE r.%3 = %4 AND UPPER(COALESCE(%5, '')) = %6)")
                     .arg(closedOf(kindOf(p.table)), QLatin1String(p.table), QLatin1String(p.key), doc, series,
                          QLatin1String(p.series));
        journals << QLatin1String(p.series);
    }
    parts << QStringLiteral("(SELECT %1 FROM CDB r WHERE r.CVNo = %2 AND UPPER(COALESCE(%3, '')) NOT IN (%4))")
                 .arg(closedOf(kindOf("CDB")), doc, series, journals.join(u','));
    return QStringLiteral("COALESCE(%1)").arg(parts.join(u','));
}

// A table whose rows are held by a reason over the trigger's row ("%1").
struct HeldTable {
    const char *table, *content, *reason;
    bool insert, update, remove;
};

QString heldTriggers(const HeldTable &h)
{
    const QString t = QLatin1String(h.table);
    auto reason = [&](const char *row) { return QString::fromLatin1(h.reason).arg(QLatin1String(row)); };
    QString s;
    if (h.insert)
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_insert BEFORE INSERT ON %1 BEGIN %2 END;\n")
                 .arg(t, refusal(reason("NEW")));
    if (h.update)
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_update BEFORE UPDATE ON %1 WHEN %2 BEGIN %3 %4 END;\n")
                 .arg(t, changed(h.content), refusal(reason("OLD")), refusal(reason("NEW")));
    if (h.remove)
        s += QStringLiteral("CREATE TRIGGER %1_orl_guard_delete BEFORE DELETE ON %1 BEGIN %2 END;\n")
                 .arg(t, refusal(reason("OLD")));
    return s;
}

QString ledgerTriggers()
{
    const QString cdb = QStringLiteral("CDB r WHERE r.CVNo = %1.CVNo");
    const Kind &cv = kindOf("CDB");
    QString s;
    // A check: held as above; a new one only on a voucher that may change,
    // or as a cancelled check's record on a cancelled voucher.
    s += QStringLiteral("CREATE TRIGGER CHECKS_orl_guard_insert BEFORE INSERT ON CHECKS BEGIN %1 END;\n")
             .arg(refusal(QStringLiteral("CASE WHEN COALESCE(NEW.Cancelled, 0) <> 0 AND COALESCE(r.Cancelled, 0) <> 0 "
                                         "THEN NULL ELSE (%1) END")
                              .arg(lockedReason(cv)),
                          cdb.arg(QStringLiteral("NEW"))));
    s += QStringLiteral("CREATE TRIGGER CHECKS_orl_guard_update BEFORE UPDATE ON CHECKS WHEN %1 BEGIN %2 %3 %4 END;\n")
             .arg(changed(kCheckContent), refusal(checkHeld(), QStringLiteral("CHECKS r WHERE r.CheckId = OLD.CheckId")),
                  refusal(lockedReason(cv), cdb.arg(QStringLiteral("OLD"))),
                  refusal(lockedReason(cv), cdb.arg(QStringLiteral("NEW"))));
    s += QStringLiteral("CREATE TRIGGER CHECKS_orl_guard_delete BEFORE DELETE ON CHECKS BEGIN %1 %2 END;\n")
             .arg(refusal(checkHeld(), QStringLiteral("CHECKS r WHERE r.CheckId = OLD.CheckId")),
                  refusal(lockedReason(cv), cdb.arg(QStringLiteral("OLD"))));
    // A check voucher's line is cancelled with its voucher, never alone.
    const QString lineState = QStringLiteral(
        "CASE WHEN COALESCE(NEW.Cancelled, 0) <> COALESCE(r.Cancelled, 0) THEN %1 || "
        "CASE WHEN COALESCE(r.Cancelled, 0) <> 0 THEN ' is cancelled.' ELSE ' is not cancelled.' END END")
                                  .arg(nameOf(cv, QStringLiteral("r")));
    s += QStringLiteral("CREATE TRIGGER CDBDT_orl_guard_cancel_insert BEFORE INSERT ON CDBDT BEGIN %1 END;\n")
             .arg(refusal(lineState, cdb.arg(QStringLiteral("NEW"))));
    s += QStringLiteral("CREATE TRIGGER CDBDT_orl_guard_cancel_update BEFORE UPDATE ON CDBDT WHEN %1 BEGIN %2 END;\n")
             .arg(changed("Cancelled"), refusal(lineState, cdb.arg(QStringLiteral("NEW"))));

    const QString ledgerName = QStringLiteral("'The ledger of ' || %1.BatchType || ' ' || %1.Period");
    const QString yearName = QStringLiteral(
        "CASE WHEN UPPER(%1.Kind) = 'YE' THEN 'The year ' || %1.Year || ' is closed.' "
        "ELSE 'The balances of ' || %1.Year || ' were forwarded.' END");
    const QString begHeld = QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM GL g WHERE g.Period = %1.Period AND g.BatchType = 'BB') "
        "THEN 'The beginning balances of ' || %1.Period || ' are posted.' END");
    const QByteArray yearNameText = yearName.toUtf8(), begText = begHeld.toUtf8();
    const QByteArray apcdb = payerClosed(QStringLiteral("%1.CVNo"), QStringLiteral("%1.CvSeries")).toUtf8();
    const QByteArray payable = payerClosed(QStringLiteral("%1.Batch"), QStringLiteral("%1.Kind")).toUtf8();
    const HeldTable tables[] = {
        // Deleting a year's record would reopen the year.
        {"GLYearPosting", "Year,Kind", yearNameText.constData(), false, true, true},
        {"BegBalance", "Period,Code,Dept,Debit,Credit", begText.constData(), true, true, true},
        {"APCDB", "ApVoucher,CVNo,Amt_Paid,CvSeries,Acct,SeqNo", apcdb.constData(), true, true, true},
        {"tbVouchersPayable", "Voucher,Kind,Batch,VendorID,VoucherDate", payable.constData(), true, true, true},
    };
    for (const HeldTable &h : tables)
        s += heldTriggers(h);
    // The closings write the ledger and a reopening deletes a month of it
    // (the closing procedures refuse a closed year's months): no row of it
    // is ever rewritten.
    s += QStringLiteral("CREATE TRIGGER GL_orl_guard_update BEFORE UPDATE ON GL WHEN %1 BEGIN "
                        "SELECT orl_refuse(%2 || ' is closed. Nothing was saved.'); END;\n")
             .arg(changed("Period,BatchType,Batch,Voucher,TransDate,Code,Dept,Description,Debit,Credit"),
                  ledgerName.arg(QStringLiteral("OLD")));
    return s;
}

const QByteArray &scriptText()
{
    static const QByteArray text = (documentTriggers() + stateTriggers() + ledgerTriggers() + depositTriggers()).toUtf8();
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

namespace orl::server::core {

QList<LifecycleMove> lifecycleMoves()
{
    QList<LifecycleMove> out;
    for (const Subject &s : kSubjects)
        for (const Move &m : s.moves)
            out.append({QLatin1String(s.table), QLatin1String(m.state), m.on, m.openMonth, QString::fromUtf8(m.by)});
    return out;
}

} // namespace orl::server::core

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
    // The states of documents and checks move as the lifecycle allows, and
    // the checks, the ledger, the year's record, the beginning balances and
    // the payment links are held too.
    orl::server::addMigration(
        orl::server::MigrationDef::renewal("3002_document_guard_states", "document guard", renewGuard));
    // A check voucher's invoices are judged by the check voucher alone.
    orl::server::addMigration(
        orl::server::MigrationDef::renewal("3011_document_guard_cd_invoices", "document guard", renewGuard));
}

// The closing, reopening and preparation procedures of the books.
//
// A book is closed for a month while GL holds a row of that month and book.
// A closing copies a line into GL for every line of the month's documents
// that are not cancelled; a month with no such line gets one row without
// amounts, so that it counts as closed all the same. A month already closed
// is left as it is, so closing it again posts nothing twice. Each procedure
// is one unit of work: it posts all of a month or nothing. A closing may name
// its user after the month, kept as GL.PostedBy; a journal month holding a
// batch whose debits and credits differ is refused, and so is a month of a
// year already closed, to close or to reopen.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "server/core/standin_util.h"
#include "server/periods/ledger_sums.h"
#include "server/periods/ledger_year.h"

namespace {
using namespace orl::server::core;

bool closingHasRows(Connection &cn, const QString &period, const QString &book)
{
    return !cn.Open(QStringLiteral("SELECT 1 FROM GL WHERE Period = ? AND BatchType = ? LIMIT 1"), {period, book})
                .eof();
}

// The header and line tables of a journal book, by its code.
struct ClosingJournal {
    const char *book, *header, *lines;
};
const ClosingJournal kClosingJournals[] = {
    {"JV", "JV", "JVDT"},
    {"CR", "CRB", "CRBDT"},
    {"AR", "AR", "ARDT"},
};

const ClosingJournal *closingJournal(const QString &book)
{
    for (const ClosingJournal &j : kClosingJournals)
        if (book == QLatin1String(j.book))
            return &j;
    return nullptr;
}

// The SELECT of the GL rows a closing writes for `book`: its columns are
// Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit; its one
// value is the month. A document the ledger holds already, under whatever
// month (one redated after its month was closed), is not posted again.
QString closingLines(const QString &book)
{
    if (book == u"AP")
        return QStringLiteral(
            "SELECT h.Batch AS Batch, h.Voucher AS Voucher, h.VoucherDate AS TransDate, "
            "COALESCE(NULLIF(d.Code, ''), d.Acct) AS Code, d.Dept AS Dept, d.Description AS Description, "
            "d.Debit AS Debit, d.Credit AS Credit FROM AP h JOIN APDT d ON d.Voucher = h.Voucher "
            "WHERE h.Period = ? AND h.Cancelled = 0 "
            "AND NOT EXISTS (SELECT 1 FROM GL g WHERE g.BatchType = 'AP' AND g.Voucher = h.Voucher) "
            "ORDER BY h.Voucher, d.SeqNo");
    if (book == u"CD")
        return QStringLiteral(
            "SELECT NULL AS Batch, h.CVNo AS Voucher, h.CVDate AS TransDate, d.Code AS Code, d.Dept AS Dept, "
            "d.Description AS Description, d.Debit AS Debit, d.Credit AS Credit "
            "FROM CDB h JOIN CDBDT d ON d.CVNo = h.CVNo "
            "WHERE h.Period = ? AND h.Cancelled = 0 AND d.Cancelled = 0 "
            "AND NOT EXISTS (SELECT 1 FROM GL g WHERE g.BatchType = 'CD' AND g.Voucher = h.CVNo) "
            "ORDER BY h.CVNo, d.SeqNo");
    if (book == u"BB")
        return QStringLiteral(
            "SELECT NULL AS Batch, NULL AS Voucher, substr(Period, 1, 4) || '-' || substr(Period, 5, 2) || '-01' "
            "AS TransDate, Code AS Code, Dept AS Dept, COALESCE(Description, 'Beginning balance') AS Description, "
            "Debit AS Debit, Credit AS Credit FROM BegBalance WHERE Period = ? ORDER BY ID");
    if (const ClosingJournal *j = closingJournal(book))
        return QStringLiteral(
                   "SELECT h.Batch AS Batch, d.Voucher AS Voucher, h.BatchDate AS TransDate, "
                   "COALESCE(NULLIF(d.Code, ''), d.Acct) AS Code, d.Dept AS Dept, d.Description AS Description, "
                   "d.Debit AS Debit, d.Credit AS Credit FROM %1 h JOIN %2 d ON d.Batch = h.Batch "
                   "WHERE h.Period = ? AND h.Cancelled = 0 "
                   "AND NOT EXISTS (SELECT 1 FROM GL g WHERE g.BatchType = '%3' AND g.Batch = h.Batch) "
                   "ORDER BY h.Batch, d.SeqNo")
            .arg(QLatin1String(j->header), QLatin1String(j->lines), QLatin1String(j->book));
    refuse(QStringLiteral("'%1' is not a book that can be closed.").arg(book));
}

// The first batch of the month of a journal book whose debits and credits
// differ, with its two sums; no row when every batch balances.
Recordset closingUnbalancedBatch(Connection &cn, const QString &period, const QString &book)
{
    const ClosingJournal *j = closingJournal(book);
    if (!j)
        return Recordset();
    return cn.Open(QStringLiteral("SELECT h.Batch, COALESCE(SUM(d.Debit), 0) AS Debits, "
                                  "COALESCE(SUM(d.Credit), 0) AS Credits FROM %1 h LEFT JOIN %2 d ON d.Batch = h.Batch "
                                  "WHERE h.Period = ? AND COALESCE(h.Cancelled, 0) = 0 GROUP BY h.Batch "
                                  "HAVING COALESCE(SUM(d.Debit), 0) <> COALESCE(SUM(d.Credit), 0) "
                                  "ORDER BY h.Batch LIMIT 1")
                       .arg(QLatin1String(j->header), QLatin1String(j->lines)),
                   {period});
}

// The month's beginning balances go into GL once, and only when those of all
// books together balance: a one-sided line would unbalance the ledger.
void refuseBegBalances(Connection &cn, const QString &period)
{
    const QString month = period.mid(4, 2) + u'/' + period.left(4);
    if (closingHasRows(cn, period, QStringLiteral("BB")))
        refuse(QStringLiteral("The beginning balances of %1 were already posted.").arg(month));
    // Each line fits the range of money; the month's lines together may not.
    Recordset rs = cn.Open(QStringLiteral("SELECT ") +
                               orl::server::periods::ledgerSumColumns(QStringLiteral("Debit"), QStringLiteral("Debits")) +
                               QStringLiteral(", ") +
                               orl::server::periods::ledgerSumColumns(QStringLiteral("Credit"), QStringLiteral("Credits")) +
                               QStringLiteral(" FROM BegBalance WHERE Period = ?"),
                           {period});
    const std::optional<orl::Money> debitSum = orl::server::periods::ledgerSum(rs, QStringLiteral("Debits"));
    const std::optional<orl::Money> creditSum = orl::server::periods::ledgerSum(rs, QStringLiteral("Credits"));
    if (!debitSum || !creditSum || !debitSum->minus(*creditSum))
        refuse(QStringLiteral("The beginning balances of %1 add up past the range of amounts; nothing was posted.")
                   .arg(month));
    const orl::Money debits = *debitSum, credits = *creditSum;
    if (debits != credits)
        refuse(QStringLiteral("The beginning balances of %1 do not balance: debits %2, credits %3, difference %4; "
                              "nothing was posted.")
                   .arg(month, debits.toFixed(2), credits.toFixed(2), (debits - credits).toFixed(2)));
}

// A line whose account is no longer in the chart never reaches the ledger:
// the closing's lines are read before they are written, so that the refusal
// names the document (the ledger's own check would name the account alone).
void refuseAccountsOffChart(Connection &cn, const QString &period, const QString &lines)
{
    Recordset off = cn.Open(QStringLiteral("SELECT x.Code, COALESCE(NULLIF(x.Voucher, ''), NULLIF(x.Batch, ''), "
                                           "'A beginning balance') AS Doc FROM (") +
                                lines +
                                QStringLiteral(") x WHERE COALESCE(x.Code, '') <> '' "
                                               "AND NOT EXISTS (SELECT 1 FROM ACCTCODE a WHERE a.Code = x.Code) LIMIT 1"),
                            {period});
    if (!off.eof())
        refuse(QStringLiteral("%1 names account %2, which is no longer in the chart of accounts; the month was not closed.")
                   .arg(off.text(QStringLiteral("Doc")), off.text(QStringLiteral("Code"))));
}

// `user` is who closes the month, kept on every row the closing writes.
void closingPost(Connection &cn, const QString &period, const QString &book, const QString &user)
{
    const QString lines = closingLines(book);
    orl::db::Transaction tx(cn);
    orl::server::periods::refuseClosedYear(cn, period);
    if (book == u"BB")
        refuseBegBalances(cn, period);
    if (!closingHasRows(cn, period, book)) {
        // An unbalanced batch, however it came in, never reaches the ledger.
        Recordset unbalanced = closingUnbalancedBatch(cn, period, book);
        if (!unbalanced.eof())
            refuse(QStringLiteral("Batch %1 is not balanced; the month was not closed.")
                       .arg(unbalanced.text(QStringLiteral("Batch"))));
        refuseAccountsOffChart(cn, period, lines);
        const QString now = stamp();
        const QVariant by = textOrNull(user);
        const int written = cn.Execute(
            QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                           "Debit, Credit, PostedDate, PostedBy) SELECT ?, ?, x.*, ?, ? FROM (") +
                lines + QStringLiteral(") x"),
            {period, book, now, by, period});
        if (written == 0)
            cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Description, Debit, Credit, PostedDate, "
                                      "PostedBy) VALUES (?, ?, 'No entries for the month', 0, 0, ?, ?)"),
                       {period, book, now, by});
    }
    tx.commit();
}

const ProcedureDef closingPostAP("sp_PostAPtoGL", [](Connection &cn, const Args &a) {
    requireArity(a, {1, 2}, "sp_PostAPtoGL");
    closingPost(cn, periodArg(a), QStringLiteral("AP"), a.size() > 1 ? a.trimmed(1) : QString());
    return Recordset();
});

const ProcedureDef closingPostCDB("sp_PostCDBtoGL", [](Connection &cn, const Args &a) {
    requireArity(a, {1, 2}, "sp_PostCDBtoGL");
    closingPost(cn, periodArg(a), QStringLiteral("CD"), a.size() > 1 ? a.trimmed(1) : QString());
    return Recordset();
});

const ProcedureDef closingPostBegBal("sp_PostBegBaltoGL", [](Connection &cn, const Args &a) {
    requireArity(a, {1, 2}, "sp_PostBegBaltoGL");
    closingPost(cn, periodArg(a), QStringLiteral("BB"), a.size() > 1 ? a.trimmed(1) : QString());
    return Recordset();
});

// The cash-receipt, receivable and journal-voucher books.
const ProcedureDef closingPostGL("sp_PostGLtoGL", [](Connection &cn, const Args &a) {
    requireArity(a, {2, 3}, "sp_PostGLtoGL");
    const QString period = periodArg(a);
    const QString book = a.trimmed(1).toUpper();
    if (!closingJournal(book))
        refuse(QStringLiteral("'%1' is not a cash-receipt, receivable or journal-voucher book.").arg(book));
    closingPost(cn, period, book, a.size() > 2 ? a.trimmed(2) : QString());
    return Recordset();
});

// The first batch of the month of a journal book (CR, AR, JV) that does not
// balance, with its debits and credits; no row when all balance.
const ProcedureDef closingUnbalanced("sp_UnbalancedBatch", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_UnbalancedBatch");
    const QString period = periodArg(a);
    const QString book = a.trimmed(1).toUpper();
    if (!closingJournal(book))
        refuse(QStringLiteral("'%1' is not a cash-receipt, receivable or journal-voucher book.").arg(book));
    return closingUnbalancedBatch(cn, period, book);
});

// Reopens a month of one of the five books; nothing else in GL is touched.
const ProcedureDef closingUnpost("sp_UnpostBook", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_UnpostBook");
    const QString period = periodArg(a);
    const QString book = a.trimmed(1).toUpper();
    static const QStringList reopenable{QStringLiteral("AP"), QStringLiteral("CD"), QStringLiteral("CR"),
                                        QStringLiteral("AR"), QStringLiteral("JV")};
    if (!reopenable.contains(book))
        refuse(QStringLiteral("'%1' is not a book that can be reopened.").arg(book));
    orl::db::Transaction tx(cn);
    orl::server::periods::refuseClosedYear(cn, period);
    cn.Execute(QStringLiteral("DELETE FROM GL WHERE Period = ? AND BatchType = ?"), {period, book});
    tx.commit();
    return Recordset();
});

// Every figure the preparation writes for an account and department is a
// part of its debits or of its credits up to the month, or their difference:
// when those fit the range of money, so does every sum it takes. Once the
// preparation's statement has gone past the range, this names the account
// whose lines add up past it.
void refusePastTheRange(Connection &cn, const QString &period)
{
    using orl::server::periods::ledgerSum;
    using orl::server::periods::ledgerSumColumns;
    Recordset rs = cn.Open(QStringLiteral("SELECT Code, COALESCE(Dept, '') AS Dept, ") +
                               ledgerSumColumns(QStringLiteral("Debit"), QStringLiteral("Debits")) + QStringLiteral(", ") +
                               ledgerSumColumns(QStringLiteral("Credit"), QStringLiteral("Credits")) +
                               QStringLiteral(" FROM GL WHERE Period <= ? AND COALESCE(Code, '') <> '' "
                                              "AND NOT (Period = ? AND BatchType = 'YE') GROUP BY Code, COALESCE(Dept, '')"),
                           {period, period});
    for (; !rs.eof(); rs.MoveNext()) {
        const std::optional<orl::Money> debits = ledgerSum(rs, QStringLiteral("Debits"));
        const std::optional<orl::Money> credits = ledgerSum(rs, QStringLiteral("Credits"));
        if (debits && credits && debits->minus(*credits))
            continue;
        const QString dept = rs.text(QStringLiteral("Dept"));
        refuse(QStringLiteral("The amounts of account %1%2 up to %3/%4 add up past the range of amounts; "
                              "the month was not prepared.")
                   .arg(rs.text(QStringLiteral("Code")),
                        dept.isEmpty() ? QString() : QStringLiteral(", cost center ") + dept, period.mid(4, 2),
                        period.left(4)));
    }
}

// The balances of the month per account and department, from what GL holds.
// The balances forwarded into a year ("FB") and a month's beginning balances
// ("BB") are an opening position, not activity (the rows GLActivity leaves
// out): they count in the balance only, so a statement's beginning (balance
// less the month's or the year's activity) holds them. The month
// is prepared as it stood at its end: the year-end closing, written into
// the year's last month after that month's statements, counts only from the
// next month on.
const ProcedureDef closingPrepareFinance("sp_PrepareFinance", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_PrepareFinance");
    const QString period = periodArg(a);
    orl::db::Transaction tx(cn);
    const QString yearStart = orl::server::periods::yearOfPeriod(cn, period).first;
    cn.Execute(QStringLiteral("DELETE FROM FinanceBalance WHERE Period = ?"), {period});
    const QString figures = QStringLiteral(
        "SELECT ? AS Period, Code, COALESCE(Dept, '') AS Dept, "
        "SUM(CASE WHEN Period = ? AND upper(BatchType) NOT IN ('FB', 'BB') THEN Debit ELSE 0 END) AS Debit, "
        "SUM(CASE WHEN Period = ? AND upper(BatchType) NOT IN ('FB', 'BB') THEN Credit ELSE 0 END) AS Credit, "
        "SUM(CASE WHEN Period >= ? AND upper(BatchType) NOT IN ('FB', 'BB') THEN Debit ELSE 0 END) AS YTDDebit, "
        "SUM(CASE WHEN Period >= ? AND upper(BatchType) NOT IN ('FB', 'BB') THEN Credit ELSE 0 END) AS YTDCredit, "
        "SUM(Debit - Credit) AS Balance FROM GL WHERE Period <= ? AND COALESCE(Code, '') <> '' "
        "AND NOT (Period = ? AND BatchType = 'YE') GROUP BY Code, COALESCE(Dept, '')");
    const orl::db::Params values{period, period, period, yearStart, yearStart, period, period};
    const QString into =
        QStringLiteral("INSERT INTO FinanceBalance (Period, Code, Dept, Debit, Credit, YTDDebit, YTDCredit, Balance) ");
    try {
        if (cn.backend() == orl::db::Backend::Postgres) {
            // The server reads the ledger with its parallel workers for a
            // query whose rows make a table, never for one whose rows go
            // into a table that is there already: the few figures are
            // gathered into a table of the session's own first. Its plan is
            // made for the month asked, not for any month.
            cn.Execute(QStringLiteral("CREATE TEMP TABLE orl_finance_figures AS ") + figures, values);
            cn.Execute(into + QStringLiteral("SELECT Period, Code, Dept, Debit, Credit, YTDDebit, YTDCredit, Balance "
                                             "FROM orl_finance_figures"));
            cn.Execute(QStringLiteral("DROP TABLE orl_finance_figures"));
        } else {
            cn.Execute(into + figures, values);
        }
    } catch (const orl::AppError &e) {
        // Past the range, the account is named; the ledger is read a second
        // time only then, as a preparation that fits needs no such pass.
        if (e.refusal() && e.firstNumber() == orl::kOverflowNumber)
            refusePastTheRange(cn, period);
        throw;
    }
    tx.commit();
    return Recordset();
});
// (period): the year of the books that holds the month, its first and last
// months and whether it is closed, for a window to tell before it asks.
const ProcedureDef closingYearOfPeriod("fn_YearOfPeriod", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "fn_YearOfPeriod");
    const orl::server::periods::LedgerYear y = orl::server::periods::yearOfPeriod(cn, periodArg(a));
    return Recordset({QStringLiteral("Year"), QStringLiteral("First"), QStringLiteral("Last"), QStringLiteral("Closed")},
                     {QStringLiteral("INTEGER"), QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("INTEGER")},
                     {{y.year, y.first, y.last, orl::server::periods::yearClosed(cn, y.year) ? 1 : 0}});
});
} // namespace

void orl_register_periods_procedures()
{
    orl::db::Registry::add(closingYearOfPeriod);
    orl::db::Registry::add(closingPostAP);
    orl::db::Registry::add(closingPostCDB);
    orl::db::Registry::add(closingPostBegBal);
    orl::db::Registry::add(closingPostGL);
    orl::db::Registry::add(closingUnbalanced);
    orl::db::Registry::add(closingUnpost);
    orl::db::Registry::add(closingPrepareFinance);
}

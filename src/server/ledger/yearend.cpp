// The year's two postings: the balances forwarded into a year (its yearly
// beginning balances, into GL as "FB" in the year's first month) and the
// year-end closing (every income and expense account's balance of the year
// taken out in its last month, "YE", the net into the retained-earnings
// account). Each is done once per year, all of it or nothing, and leaves
// debits equal to credits; GLYearPosting keeps which were done.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QRegularExpression>

namespace {
using orl::Money;
using orl::db::Args;
using orl::db::Connection;
using orl::db::ProcedureDef;
using orl::db::Recordset;
using orl::server::MigrationDef;
using orl::server::core::refuse;
using orl::server::core::requireArity;
using orl::server::core::stamp;

const MigrationDef yearPostings("2142_ledger_yearpostings", R"SQL(
CREATE TABLE GLYearPosting (
    Year INTEGER NOT NULL,
    Kind TEXT NOT NULL COLLATE CI,
    Account TEXT COLLATE CI,
    PostedDate TEXT,
    PRIMARY KEY (Year, Kind)
);
)SQL");

// A whole number of digits only, within the bounds; refused otherwise.
int wholeYear(const Args &a, int i, int min, int max)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4,5}$"));
    const QString t = a.trimmed(i);
    if (!digits.match(t).hasMatch() || t.toInt() < min || t.toInt() > max)
        refuse(QStringLiteral("The year '%1' is not valid.").arg(t));
    return t.toInt();
}

bool posted(Connection &cn, int year, const char *kind)
{
    return !cn.Open(QStringLiteral("SELECT 1 FROM GLYearPosting WHERE Year = ? AND Kind = ?"),
                    {year, QString::fromLatin1(kind)})
                .eof();
}

void refuseClosed(Connection &cn, int year)
{
    if (posted(cn, year, "YE"))
        refuse(QStringLiteral("The year %1 is already closed.").arg(year));
}

void markPosted(Connection &cn, int year, const char *kind, const QString &account)
{
    cn.Execute(QStringLiteral("INSERT INTO GLYearPosting (Year, Kind, Account, PostedDate) VALUES (?, ?, ?, ?)"),
               {year, QString::fromLatin1(kind), account, stamp()});
}

const ProcedureDef postForwardedBal("sp_PostForwardedBal", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_PostForwardedBal");
    const int year = wholeYear(a, 0, 1999, 9999);
    const QString y = QString::number(year);
    orl::db::Transaction tx(cn);
    refuseClosed(cn, year);
    if (posted(cn, year, "FB"))
        refuse(QStringLiteral("The forwarded balances of %1 were already posted.").arg(year));
    Recordset rs = cn.Open(QStringLiteral("SELECT COUNT(*) AS Lines, COALESCE(SUM(Debit), 0) AS Debits, "
                                          "COALESCE(SUM(Credit), 0) AS Credits FROM BegBalance "
                                          "WHERE Period = '' AND Year = ? AND (Debit <> 0 OR Credit <> 0)"),
                           {y});
    if (rs.Fields(QStringLiteral("Lines")).toInt() == 0)
        refuse(QStringLiteral("There are no beginning balances for the year %1.").arg(year));
    if (rs.Fields(QStringLiteral("Debits")).toInt() != rs.Fields(QStringLiteral("Credits")).toInt())
        refuse(QStringLiteral("The beginning balances of %1 do not balance.").arg(year));
    const QString now = stamp();
    cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                              "Debit, Credit, PostedDate) SELECT ?, 'FB', '', '', ?, Code, '', 'Balance forwarded', "
                              "Debit, Credit, ? FROM BegBalance WHERE Period = '' AND Year = ? "
                              "AND (Debit <> 0 OR Credit <> 0) ORDER BY Code"),
               {y + QStringLiteral("01"), y + QStringLiteral("-01-01"), now, y});
    markPosted(cn, year, "FB", QString());
    tx.commit();
    return Recordset();
});

// The first value is the year after the one closed.
const ProcedureDef yearEndClose("sp_YearEndClose", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_YearEndClose");
    const int year = wholeYear(a, 0, 2000, 10000) - 1;
    const QString account = a.trimmed(1);
    if (account.isEmpty())
        refuse(QStringLiteral("The retained-earnings account is empty."));
    orl::db::Transaction tx(cn);
    if (cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {account}).eof())
        refuse(QStringLiteral("The retained-earnings account %1 is not in the chart of accounts.").arg(account));
    refuseClosed(cn, year);
    const QString y = QString::number(year);
    const QString last = y + QStringLiteral("12");
    const QString lastDay = y + QStringLiteral("-12-31");
    const QString now = stamp();
    // Each income and expense account and cost center: its balance of the
    // year, taken out by the opposite side.
    Recordset rs = cn.Open(QStringLiteral("SELECT g.Code, COALESCE(g.Dept, '') AS Dept, SUM(g.Debit) - SUM(g.Credit) AS Net "
                                          "FROM GL g JOIN ACCTCODE c ON c.Code = g.Code "
                                          "WHERE substr(g.Period, 1, 4) = ? AND g.BatchType <> 'YE' "
                                          "AND c.Type IN ('IN', 'EX') GROUP BY g.Code, COALESCE(g.Dept, '') "
                                          "HAVING SUM(g.Debit) - SUM(g.Credit) <> 0 ORDER BY g.Code, 2"),
                           {y});
    qint64 net = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        const qint64 n = rs.Fields(QStringLiteral("Net")).toInt();
        net += n;
        cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                                  "Debit, Credit, PostedDate) VALUES (?, 'YE', '', '', ?, ?, ?, 'Year-end closing', ?, ?, ?)"),
                   {last, lastDay, rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Dept")),
                    QVariant::fromValue<qint64>(n < 0 ? -n : 0), QVariant::fromValue<qint64>(n > 0 ? n : 0), now});
    }
    // The year's result: a profit (credits above debits) is credited.
    if (net != 0)
        cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                                  "Debit, Credit, PostedDate) VALUES (?, 'YE', '', '', ?, ?, '', 'Year-end closing', ?, ?, ?)"),
                   {last, lastDay, account, QVariant::fromValue<qint64>(net > 0 ? net : 0),
                    QVariant::fromValue<qint64>(net < 0 ? -net : 0), now});
    // A year without results still leaves its closing in the ledger, where
    // the document guard sees that the year is closed.
    if (cn.Open(QStringLiteral("SELECT 1 FROM GL WHERE Period = ? AND BatchType = 'YE' LIMIT 1"), {last}).eof())
        cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                                  "Debit, Credit, PostedDate) VALUES (?, 'YE', '', '', ?, NULL, '', 'Year-end closing', 0, 0, ?)"),
                   {last, lastDay, now});
    markPosted(cn, year, "YE", account);
    tx.commit();
    return Recordset();
});

} // namespace

void orl_register_ledger_yearend()
{
    orl::server::addMigration(yearPostings);
    orl::db::Registry::add(postForwardedBal);
    orl::db::Registry::add(yearEndClose);
}

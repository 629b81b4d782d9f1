// The year's two postings: the balances forwarded into a year (its yearly
// beginning balances, into GL as "FB" in the year's first month) and the
// year-end closing (every income and expense account's balance of the year
// taken out in its last month, "YE", the net into the retained-earnings
// account). Each is done once per year, all of it or nothing, and leaves
// debits equal to credits; GLYearPosting keeps which were done. A year is the
// year of the books (server/periods/ledger_year.h): a fiscal year where the
// site keeps them. Either posting may name its user after its values.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "server/core/standin_util.h"
#include "server/periods/ledger_sums.h"
#include "server/periods/ledger_year.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {
using namespace orl::server::core;
using orl::server::periods::LedgerYear;
using orl::server::periods::ledgerYear;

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

// Who posts, when the caller names a user after the values it must send.
QVariant postedBy(const Args &a, int i)
{
    return textOrNull(a.size() > i ? a.trimmed(i) : QString());
}

QString monthName(const QString &period)
{
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return QString::fromLatin1(names[period.mid(4, 2).toInt() - 1]) + u' ' + period.left(4);
}

// The balance sheet a year opens with is what GL carries: the balance of an
// account is the sum of every row up to the month, so once the ledger holds
// any earlier month its position is already brought into the year, and
// forwarding the yearly beginning balances on top of it would count the
// balance sheet twice. Forwarding is for the first year the ledger keeps: a
// year before one the ledger already holds would be carried into every later
// month as well.
void refuseCarried(Connection &cn, const LedgerYear &ly)
{
    Recordset later = cn.Open(QStringLiteral("SELECT MIN(Period) FROM GL WHERE Period > ?"), {ly.last});
    const QString after = later.eof() ? QString() : later.Fields(0).toString();
    if (!after.isEmpty())
        refuse(QStringLiteral("The general ledger already holds %1, after the year %2; "
                              "forwarded balances are posted only into the first year of the ledger.")
                   .arg(monthName(after))
                   .arg(ly.year));

    Recordset rs = cn.Open(QStringLiteral("SELECT MAX(Period) FROM GL WHERE Period < ? AND (Debit <> 0 OR Credit <> 0)"),
                           {ly.first});
    const QString before = rs.eof() ? QString() : rs.Fields(0).toString();
    if (!before.isEmpty())
        refuse(QStringLiteral("The general ledger already carries the balances of %1 into %2; "
                              "forwarded balances are posted only into the first year of the ledger.")
                   .arg(before.left(4))
                   .arg(ly.year));
}

// The year-end closing takes out what the year holds: every month of it must
// be closed in every book first, or a later closing would post income and
// expenses into a year already taken to retained earnings.
void refuseOpenMonth(Connection &cn, const LedgerYear &ly)
{
    QSet<QString> closed;
    for (Recordset rs = cn.Open(QStringLiteral("SELECT DISTINCT Period, BatchType FROM GL WHERE Period >= ? AND Period <= ?"),
                                {ly.first, ly.last});
         !rs.eof(); rs.MoveNext())
        closed.insert(rs.text(QStringLiteral("Period")) + u'/' + rs.text(QStringLiteral("BatchType")).toUpper());
    for (const QString &month : ly.months())
        for (const char *book : {"AP", "CD", "CR", "AR", "JV"})
            if (!closed.contains(month + u'/' + QLatin1String(book)))
                refuse(QStringLiteral("%1 of %2 is still open.").arg(QLatin1String(book), monthName(month)));
}

const ProcedureDef postForwardedBal("sp_PostForwardedBal", [](Connection &cn, const Args &a) {
    requireArity(a, {1, 2}, "sp_PostForwardedBal");
    const int year = wholeYear(a, 0, 1999, 9999);
    const QString y = QString::number(year);
    orl::db::Transaction tx(cn);
    const LedgerYear ly = ledgerYear(cn, year);
    refuseClosed(cn, year);
    if (posted(cn, year, "FB"))
        refuse(QStringLiteral("The forwarded balances of %1 were already posted.").arg(year));
    refuseCarried(cn, ly);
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
                              "Debit, Credit, PostedDate, PostedBy) SELECT ?, 'FB', '', '', ?, Code, '', "
                              "'Balance forwarded', Debit, Credit, ?, ? FROM BegBalance WHERE Period = '' AND Year = ? "
                              "AND (Debit <> 0 OR Credit <> 0) ORDER BY Code"),
               {ly.first, ly.firstDay(), now, postedBy(a, 1), y});
    markPosted(cn, year, "FB", QString());
    tx.commit();
    return Recordset();
});

// The first value is the year after the one closed.
const ProcedureDef yearEndClose("sp_YearEndClose", [](Connection &cn, const Args &a) {
    requireArity(a, {2, 3}, "sp_YearEndClose");
    const int year = wholeYear(a, 0, 2000, 10000) - 1;
    const QString account = a.trimmed(1);
    if (account.isEmpty())
        refuse(QStringLiteral("The retained-earnings account is empty."));
    orl::db::Transaction tx(cn);
    if (cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {account}).eof())
        refuse(QStringLiteral("The retained-earnings account %1 is not in the chart of accounts.").arg(account));
    refuseClosed(cn, year);
    const LedgerYear ly = ledgerYear(cn, year);
    refuseOpenMonth(cn, ly);
    const QString now = stamp();
    const QVariant by = postedBy(a, 2);
    // Each income and expense account and cost center: its balance of the
    // year, taken out by the opposite side. The sums are read in their two
    // parts: an account whose lines add up past the range of money is refused
    // by name rather than failing the statement.
    Recordset rs = cn.Open(QStringLiteral("SELECT g.Code, COALESCE(g.Dept, '') AS Dept, ") +
                               orl::server::periods::ledgerSumColumns(QStringLiteral("g.Debit"), QStringLiteral("Debits")) +
                               QStringLiteral(", ") +
                               orl::server::periods::ledgerSumColumns(QStringLiteral("g.Credit"), QStringLiteral("Credits")) +
                               QStringLiteral(" FROM GL g JOIN ACCTCODE c ON c.Code = g.Code "
                                              "WHERE g.Period >= ? AND g.Period <= ? AND g.BatchType <> 'YE' "
                                              "AND c.Type IN ('IN', 'EX') GROUP BY g.Code, COALESCE(g.Dept, '') "
                                              "ORDER BY g.Code, 2"),
                           {ly.first, ly.last});
    Money net;
    for (; !rs.eof(); rs.MoveNext()) {
        const std::optional<Money> debits = orl::server::periods::ledgerSum(rs, QStringLiteral("Debits"));
        const std::optional<Money> credits = orl::server::periods::ledgerSum(rs, QStringLiteral("Credits"));
        const std::optional<Money> balance = debits && credits ? debits->minus(*credits) : std::nullopt;
        if (!balance) {
            const QString dept = rs.text(QStringLiteral("Dept"));
            refuse(QStringLiteral("The amounts of account %1%2 in %3 add up past the range of amounts; "
                                  "the year was not closed.")
                       .arg(rs.text(QStringLiteral("Code")),
                            dept.isEmpty() ? QString() : QStringLiteral(", cost center ") + dept)
                       .arg(year));
        }
        if (balance->isZero())
            continue;
        const Money n = *balance;
        net = net + n;
        cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                                  "Debit, Credit, PostedDate, PostedBy) VALUES (?, 'YE', '', '', ?, ?, ?, "
                                  "'Year-end closing', ?, ?, ?, ?)"),
                   {ly.last, ly.lastDay(), rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Dept")),
                    QVariant::fromValue<qint64>(n.raw() < 0 ? -n.raw() : 0),
                    QVariant::fromValue<qint64>(n.raw() > 0 ? n.raw() : 0), now, by});
    }
    // The year's result: a profit (credits above debits) is credited.
    if (net.raw() != 0)
        cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                                  "Debit, Credit, PostedDate, PostedBy) VALUES (?, 'YE', '', '', ?, ?, '', "
                                  "'Year-end closing', ?, ?, ?, ?)"),
                   {ly.last, ly.lastDay(), account, QVariant::fromValue<qint64>(net.raw() > 0 ? net.raw() : 0),
                    QVariant::fromValue<qint64>(net.raw() < 0 ? -net.raw() : 0), now, by});
    // A year without results still leaves its closing in the ledger.
    if (cn.Open(QStringLiteral("SELECT 1 FROM GL WHERE Period = ? AND BatchType = 'YE' LIMIT 1"), {ly.last}).eof())
        cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, "
                                  "Debit, Credit, PostedDate, PostedBy) VALUES (?, 'YE', '', '', ?, NULL, '', "
                                  "'Year-end closing', 0, 0, ?, ?)"),
                   {ly.last, ly.lastDay(), now, by});
    markPosted(cn, year, "YE", account);
    tx.commit();
    return Recordset();
});

} // namespace

void orl_register_ledger_yearend()
{
    orl::db::Registry::add(postForwardedBal);
    orl::db::Registry::add(yearEndClose);
}

// The equity of the landscape balance sheet, as of the month the workstation
// prepared (its second value; without it, the books' last financial report
// preparation, SYS.rptpdEnd). sp_BS_DOMSK answers one row for the code it is
// given:
//   '3' the equity amounts: the balances of the accounts EquityAccounts names
//       for issued and subscribed capital (credit less debit), subscriptions
//       receivable and treasury stock (debit less credit), and the retained
//       earnings: SYS.RetainedEarning's account with the result of the
//       income and expense accounts not yet closed into it;
//   '4' the share register of the prepared year and of the year before
//       (CapitalShares); no row when neither year is registered;
//   '5' the liabilities (credit less debit of the accounts of type LI).
// Amounts come from what the preparation left in FinanceBalance, so they
// are the figures the other balance sheets print for the same month.
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

// Which equity account holds what: one account per part of the equity. The
// share register: per year the par value of a share and the shares
// authorized, issued, subscribed and held in treasury at the year's end.
const MigrationDef ledgerEquity("2130_ledger_bs_equity", R"SQL(
CREATE TABLE EquityAccounts (
    Role TEXT NOT NULL PRIMARY KEY COLLATE CI
        CHECK (upper(Role) IN ('ISSUED', 'SUBSCRIBED', 'RECEIVABLE', 'TREASURY')),
    Code TEXT NOT NULL COLLATE CI
);
CREATE TABLE CapitalShares (
    Year TEXT NOT NULL PRIMARY KEY COLLATE CI CHECK (length(Year) = 4),
    ParValue REAL NOT NULL DEFAULT 0,
    Authorized REAL NOT NULL DEFAULT 0,
    Issued REAL NOT NULL DEFAULT 0,
    Subscribed REAL NOT NULL DEFAULT 0,
    Treasury REAL NOT NULL DEFAULT 0
);
)SQL");

QString preparedPeriod(Connection &cn)
{
    const QString period =
        cn.Open(QStringLiteral("SELECT COALESCE(rptpdEnd, '') FROM SYS")).Fields(0).toString().trimmed();
    if (!isPeriod(period))
        refuse(QStringLiteral("Please run Financial Report Preparation first."));
    return period;
}

Recordset amounts(Connection &cn, const QString &period)
{
    // Balances are debits less credits; each part is turned to the side it
    // normally stands on.
    return cn.Open(
        QStringLiteral(
            "WITH bal AS (SELECT f.Code, SUM(f.Balance) AS Bal FROM FinanceBalance f WHERE f.Period = ? "
            "GROUP BY f.Code), "
            "role AS (SELECT upper(e.Role) AS Role, COALESCE(SUM(b.Bal), 0) AS Bal FROM EquityAccounts e "
            "LEFT JOIN bal b ON b.Code = e.Code GROUP BY upper(e.Role)) "
            "SELECT -COALESCE((SELECT Bal FROM role WHERE Role = 'ISSUED'), 0) AS IssuedAmount, "
            "-COALESCE((SELECT Bal FROM role WHERE Role = 'SUBSCRIBED'), 0) AS SubscribedAmount, "
            "COALESCE((SELECT Bal FROM role WHERE Role = 'RECEIVABLE'), 0) AS ReceivableAmount, "
            "COALESCE((SELECT Bal FROM role WHERE Role = 'TREASURY'), 0) AS TreasuryAmount, "
            "-(COALESCE((SELECT SUM(b.Bal) FROM bal b JOIN SYS s ON b.Code = s.RetainedEarning), 0) + "
            "COALESCE((SELECT SUM(b.Bal) FROM bal b JOIN ACCTCODE a ON a.Code = b.Code "
            "WHERE upper(a.Type) IN ('IN', 'EX')), 0)) AS RetainedAmount"),
        {period});
}

Recordset shares(Connection &cn, const QString &period)
{
    const QString year = period.left(4);
    const QString before = QString::number(year.toInt() - 1).rightJustified(4, u'0');
    return cn.Open(QStringLiteral("SELECT COALESCE(c.ParValue, 0) AS CapitalStock, COALESCE(c.Authorized, 0) AS "
                                  "Authorized, COALESCE(c.Issued, 0) AS Issued, COALESCE(c.Subscribed, 0) AS Subscribed, "
                                  "COALESCE(c.Treasury, 0) AS Treasury, COALESCE(l.Issued, 0) AS IssuedLY, "
                                  "COALESCE(l.Subscribed, 0) AS SubscribedLY "
                                  "FROM (SELECT 1) one LEFT JOIN CapitalShares c ON c.Year = ? "
                                  "LEFT JOIN CapitalShares l ON l.Year = ? "
                                  "WHERE c.Year IS NOT NULL OR l.Year IS NOT NULL"),
                   {year, before});
}

Recordset liabilities(Connection &cn, const QString &period)
{
    return cn.Open(QStringLiteral("SELECT -COALESCE(SUM(f.Balance), 0) AS Liabilities FROM FinanceBalance f "
                                  "JOIN ACCTCODE a ON a.Code = f.Code WHERE f.Period = ? AND upper(a.Type) = 'LI'"),
                   {period});
}

const ProcedureDef bsDomsk("sp_BS_DOMSK", [](Connection &cn, const Args &a) {
    requireArity(a, {1, 2}, "sp_BS_DOMSK");
    const QString code = a.trimmed(0);
    if (code != u"3" && code != u"4" && code != u"5")
        refuse(QStringLiteral("'%1' is not a part of the balance sheet's equity.").arg(code));
    // The month the workstation prepared, when it names it: the books' last
    // preparation may be another workstation's.
    const QString period = a.size() > 1 ? periodArg(a, 1) : preparedPeriod(cn);
    if (code == u"3")
        return amounts(cn, period);
    if (code == u"4")
        return shares(cn, period);
    return liabilities(cn, period);
});
} // namespace

void orl_register_ledger_bsdomsk()
{
    orl::server::addMigration(ledgerEquity);
    orl::server::declareCodeColumns(ledgerEquity, {
        {orl::server::CodeKind::Account, "EquityAccounts", "Code", "General Ledger"},
    });
    orl::db::Registry::add(bsDomsk);
}

// The balance sheet's totals per account type (debits less credits, in
// ten-thousandths). sp_BSTotals takes the month the workstation prepared (or,
// without a value, the last financial report preparation, SYS.rptpdEnd) from
// what the preparation left in
// FinanceBalance; sp_BSLYTotals takes the month it is compared with from the
// posted ledger, since that month need not have been prepared. Each keeps
// its totals in BSTotals for the balance sheet's template and returns them.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

// Replaces the totals kept under `kind` by the period's sums per account
// type: `sums` follows "SELECT kind, period, " with the type and its amount
// and takes the period once.
Recordset bsKeep(Connection &cn, const char *kind, const QString &period, const QString &sums)
{
    const QString k = QString::fromLatin1(kind);
    orl::db::Transaction tx(cn);
    cn.Execute(QStringLiteral("DELETE FROM BSTotals WHERE Kind = ?"), {k});
    cn.Execute(QStringLiteral("INSERT INTO BSTotals (Kind, Period, Type, Amount) SELECT ?, ?, ") + sums,
               {k, period, period});
    tx.commit();
    return cn.Open(QStringLiteral("SELECT Type, Amount FROM BSTotals WHERE Kind = ? ORDER BY Type"), {k});
}

const ProcedureDef bsTotals("sp_BSTotals", [](Connection &cn, const Args &a) {
    requireArity(a, {0, 1}, "sp_BSTotals");
    // The month the workstation prepared, when it names it.
    const QString period = a.size() > 0
                               ? periodArg(a)
                               : cn.Open(QStringLiteral("SELECT COALESCE(rptpdEnd, '') FROM SYS")).Fields(0).toString().trimmed();
    if (period.isEmpty())
        refuse(QStringLiteral("Please run Financial Report Preparation first."));
    return bsKeep(cn, "CY", period,
                  QStringLiteral("upper(a.Type), SUM(f.Balance) FROM FinanceBalance f "
                                 "JOIN ACCTCODE a ON a.Code = f.Code WHERE f.Period = ? AND COALESCE(a.Type, '') <> '' "
                                 "GROUP BY upper(a.Type)"));
});

const ProcedureDef bsLYTotals("sp_BSLYTotals", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_BSLYTotals");
    return bsKeep(cn, "LY", periodArg(a),
                  QStringLiteral("upper(a.Type), SUM(g.Debit - g.Credit) FROM GL g "
                                 "JOIN ACCTCODE a ON a.Code = g.Code WHERE g.Period <= ? AND COALESCE(a.Type, '') <> '' "
                                 "GROUP BY upper(a.Type)"));
});
} // namespace

void orl_register_ledger_procedures()
{
    orl::db::Registry::add(bsTotals);
    orl::db::Registry::add(bsLYTotals);
}

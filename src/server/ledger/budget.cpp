// The yearly budgets of the income and expense accounts, month by month, per
// account and, for an account that carries cost centers, per cost center.
// Amounts are ten-thousandths; Budget is the sum of the twelve months.
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QRegularExpression>

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef budgetTable("2141_ledger_budget", R"SQL(
CREATE TABLE BUDGET (
    Code TEXT NOT NULL COLLATE CI,
    Dept TEXT NOT NULL DEFAULT '' COLLATE CI,
    BYear TEXT NOT NULL COLLATE CI,
    PD1 INTEGER NOT NULL DEFAULT 0, PD2 INTEGER NOT NULL DEFAULT 0, PD3 INTEGER NOT NULL DEFAULT 0,
    PD4 INTEGER NOT NULL DEFAULT 0, PD5 INTEGER NOT NULL DEFAULT 0, PD6 INTEGER NOT NULL DEFAULT 0,
    PD7 INTEGER NOT NULL DEFAULT 0, PD8 INTEGER NOT NULL DEFAULT 0, PD9 INTEGER NOT NULL DEFAULT 0,
    PD10 INTEGER NOT NULL DEFAULT 0, PD11 INTEGER NOT NULL DEFAULT 0, PD12 INTEGER NOT NULL DEFAULT 0,
    Budget INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Code, Dept, BYear)
);
)SQL");

// A budgeted line of every income and expense account that is not a master
// account, one per cost center for an account that carries them, with
// nothing budgeted yet; a line the year has already is kept as it is.
const ProcedureDef initBudgetYear("sp_InitBudgetYear", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_InitBudgetYear");
    // The year travels as a number; BYear keeps it as its four digits.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString typed = a.trimmed(0);
    if (!digits.match(typed).hasMatch() || typed.toInt() < 1)
        refuse(QStringLiteral("The year '%1' is not valid.").arg(typed));
    const QString year = QStringLiteral("%1").arg(typed.toInt(), 4, 10, QLatin1Char('0'));
    cn.Execute(QStringLiteral("INSERT INTO BUDGET (Code, Dept, BYear) "
                              "SELECT x.Code, x.Dept, ? FROM (SELECT a.Code AS Code, "
                              "CASE WHEN a.Subsidiary = 1 THEN c.CstCtr ELSE '' END AS Dept "
                              "FROM ACCTCODE a LEFT JOIN CSTCTR c ON a.Subsidiary = 1 "
                              "WHERE COALESCE(a.Mast_Dept, '') <> 'MAS' AND a.Type IN ('EX', 'IN') "
                              "AND (COALESCE(a.Subsidiary, 0) <> 1 OR c.CstCtr IS NOT NULL)) x "
                              "WHERE NOT EXISTS (SELECT 1 FROM BUDGET b WHERE b.Code = x.Code AND b.Dept = x.Dept "
                              "AND b.BYear = ?)"),
               {year, year});
    return Recordset();
});

} // namespace

void orl_register_ledger_budget()
{
    orl::server::addMigration(budgetTable);
    orl::server::declareCodeColumns(budgetTable, {
        {orl::server::CodeKind::Account, "BUDGET", "Code", "Edit Budget"},
        {orl::server::CodeKind::CostCenter, "BUDGET", "Dept", "Edit Budget"},
    });
    orl::db::Registry::add(initBudgetYear);
}

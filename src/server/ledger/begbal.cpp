// Beginning balances: per year and account (the yearly entry), and per month,
// book, account and cost center (the monthly entry), which the posting of a
// month's beginning balances takes into GL.
//
// Both live in BegBalance, the one table the monthly posting reads: a yearly
// row has an empty Period and its Year; a monthly row has its Period and the
// book in BatchType. BegBalDT is the monthly rows as the entries read them;
// the entries write those rows into BegBalance itself, so that what an entry
// stores is what the posting posts.
// Money columns hold ten-thousandths.
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"
#include "server/ledger/begbalrows.h"

#include <QRegularExpression>

namespace {
using orl::server::MigrationDef;
using orl::server::ledger::BegBalanceRows;
using namespace orl::server::core;

const MigrationDef begBalTables("2140_ledger_begbal", R"SQL(
ALTER TABLE BegBalance ADD COLUMN Year TEXT COLLATE CI;
ALTER TABLE BegBalance ADD COLUMN Acct TEXT COLLATE CI;
ALTER TABLE BegBalance ADD COLUMN BatchType TEXT COLLATE CI;
CREATE INDEX BegBalance_Year ON BegBalance (Year, Period);

CREATE VIEW BegBalDT AS
SELECT ID, COALESCE(Year, substr(Period, 1, 4)) AS Year, Period, BatchType, COALESCE(Acct, Code) AS Acct,
       COALESCE(Dept, '') AS Dept, Debit, Credit
FROM BegBalance WHERE Period <> '';
)SQL");

// A year as the entries send it: four digits, 1999 to 9999.
int yearArg(const Args &a, int i)
{
    static const QRegularExpression four(QStringLiteral("^[0-9]{4}$"));
    const QString t = a.trimmed(i);
    if (!four.match(t).hasMatch() || t.toInt() < 1999)
        refuse(QStringLiteral("The year '%1' is not valid.").arg(t));
    return t.toInt();
}

// The accounts of the year's beginning balances: every posting account of
// the chart, with its balance when it has one, and a code stored under no
// account of the chart as it is, so that nothing stored is hidden.
const ProcedureDef loadBegBalance("sp_Load_BegBalance", [](Connection &cn, const Args &a) {
    requireArity(a, {1, 2}, "sp_Load_BegBalance");
    const QString year = QString::number(yearArg(a, 0));
    return cn.Open(QStringLiteral(
                       "SELECT x.Code, x.Description, x.Debit, x.Credit FROM ("
                       " SELECT c.Code, COALESCE(c.Description, '') AS Description, COALESCE(b.Debit, 0) AS Debit,"
                       "  COALESCE(b.Credit, 0) AS Credit FROM ACCTCODE c LEFT JOIN BegBalance b"
                       "  ON b.Period = '' AND b.Year = ? AND b.Code = c.Code"
                       "  WHERE COALESCE(c.Mast_Dept, '') <> 'MAS' OR b.ID IS NOT NULL"
                       " UNION ALL"
                       " SELECT b.Code, '', b.Debit, b.Credit FROM BegBalance b"
                       "  WHERE b.Period = '' AND b.Year = ? AND NOT EXISTS (SELECT 1 FROM ACCTCODE c WHERE c.Code = b.Code)"
                       ") x ORDER BY x.Code"),
                   {year, year});
});

// Inside the caller's transaction: the year's rows go, the inserts that
// follow are the year's balances.
const ProcedureDef initBegBalance("sp_Init_BegBalance", [](Connection &cn, const Args &a) {
    requireArity(a, {1, 2}, "sp_Init_BegBalance");
    const QString year = QString::number(yearArg(a, 0));
    BegBalanceRows::yearly(year).remove(cn);
    return Recordset();
});

const ProcedureDef insertBegBalance("sp_Insert_BegBalance", [](Connection &cn, const Args &a) {
    requireArity(a, {4, 5}, "sp_Insert_BegBalance");
    const QString year = QString::number(yearArg(a, 0));
    const QString code = a.trimmed(1);
    if (cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {code}).eof())
        refuse(QStringLiteral("Account '%1' is not in the chart of accounts.").arg(code));
    // One balance per account: a second one would count the account twice.
    if (BegBalanceRows::yearlyOf(year, code).any(cn))
        refuse(QStringLiteral("Account %1 is entered twice.").arg(code));
    BegBalanceRows::addYearly(cn, year, code, a.money(2), a.money(3));
    return Recordset();
});

// The lines of one book's month, in the order they were entered.
const ProcedureDef loadBegBalDT("sp_Load_BegBalDT", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Load_BegBalDT");
    const QString book = a.trimmed(0);
    const QString period = periodArg(a, 1);
    return cn.Open(QStringLiteral(
                       "SELECT d.Acct AS AccountCode, d.Dept, "
                       " COALESCE(c.Description, '') || CASE WHEN d.Dept <> '' THEN ' - ' || COALESCE(s.Description, '') "
                       " ELSE '' END AS Description, d.Debit, d.Credit "
                       "FROM BegBalDT d LEFT JOIN ACCTCODE c ON c.Code = d.Acct LEFT JOIN CSTCTR s ON s.CstCtr = d.Dept "
                       "WHERE d.Period = ? AND d.BatchType = ? ORDER BY d.ID"),
                   {period, book});
});

} // namespace

void orl_register_ledger_begbal()
{
    orl::server::addMigration(begBalTables);
    orl::server::declareCodeColumns(begBalTables, {
        {orl::server::CodeKind::Account, "BegBalance", "Acct", "Beginning Balances"},
    });
    orl::db::Registry::add(loadBegBalance);
    orl::db::Registry::add(initBegBalance);
    orl::db::Registry::add(insertBegBalance);
    orl::db::Registry::add(loadBegBalDT);
}

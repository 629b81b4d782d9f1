// The saves of the organisation units and the bank accounts, and the tables
// they add: a cost or revenue center with its department, a department, a
// bank account (numbered inside its own insert for "NEW"), and the
// petty-cash funding codes.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"
#include "server/units/CodesUsedUp.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef unitsCenters("0701_units_centers", R"SQL(
ALTER TABLE CSTCTR ADD COLUMN Division TEXT NOT NULL DEFAULT '';
ALTER TABLE CSTCTR ADD COLUMN DeptCode TEXT COLLATE CI;

CREATE TABLE REVCTR (
    RevCtr TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Description TEXT COLLATE CI,
    Division TEXT NOT NULL DEFAULT '',
    DeptCode TEXT COLLATE CI
);

CREATE TABLE DEPARTMENTS (
    Code TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Department TEXT COLLATE CI
);

-- The funding codes are whole numbers kept as text, numbered by their value.
CREATE TABLE PC_FundCodes (
    code TEXT NOT NULL PRIMARY KEY CHECK (code <> '' AND ltrim(code, '0123456789') = ''),
    description TEXT,
    oTaxacct TEXT COLLATE CI
);
)SQL");

// The widths a cost or revenue center's save declares. The code and the
// description declare none: the boxes hold what is typed to the program's
// widths, and a center stored longer (by another program, or before the
// limit) is saved as it stands.
orl::db::ParameterList unitsCenterParameters()
{
    return {{QStringLiteral("@CODE"), ParamType::Text, -1},
            {QStringLiteral("@DESCRIPTION"), ParamType::Text, -1},
            {QStringLiteral("@DIVISION"), ParamType::Text, 20, QStringLiteral("")},
            {QStringLiteral("@DEPTCODE"), ParamType::Text, 20, QVariant()}};
}
const orl::db::ParametersDef unitsCstCtrParams("sp_Update_CstCtr", unitsCenterParameters());
const orl::db::ParametersDef unitsRevCtrParams("sp_Update_RevCtr", unitsCenterParameters());

// code, description, division, department code (Null while departments are
// not kept): inserts the center or rewrites the one of that code.
Recordset unitsSaveCenter(Connection &cn, const Args &a, const QString &table, const QString &key, const char *proc)
{
    requireArity(a, {4}, proc);
    cn.Execute(QStringLiteral("INSERT INTO %1 (%2, Description, Division, DeptCode) VALUES (?, ?, ?, ?) "
                              "ON CONFLICT (%2) DO UPDATE SET Description = excluded.Description, "
                              "Division = excluded.Division, DeptCode = excluded.DeptCode")
                   .arg(table, key),
               {a.text(0), a.text(1), a.text(2), a.isNull(3) ? QVariant() : QVariant(a.text(3))});
    return savedCode(key, a.text(0));
}

const ProcedureDef unitsUpdateCstCtr("sp_Update_CstCtr", [](Connection &cn, const Args &a) {
    return unitsSaveCenter(cn, a, QStringLiteral("CSTCTR"), QStringLiteral("CstCtr"), "sp_Update_CstCtr");
});
const ProcedureDef unitsUpdateRevCtr("sp_Update_RevCtr", [](Connection &cn, const Args &a) {
    return unitsSaveCenter(cn, a, QStringLiteral("REVCTR"), QStringLiteral("RevCtr"), "sp_Update_RevCtr");
});

// code, name: the department of that code holds the name afterwards.
const ProcedureDef unitsUpdateDepartments("sp_Update_Departments", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {2}, "sp_Update_Departments");
    cn.Execute(QStringLiteral("INSERT INTO DEPARTMENTS (Code, Department) VALUES (?, ?) "
                              "ON CONFLICT (Code) DO UPDATE SET Department = excluded.Department"),
               {a.text(0), a.text(1)});
    return savedCode(QStringLiteral("Code"), a.text(0));
});

// id or "NEW", description, GL account, status "A"/"I", check layout file.
// A new bank takes the next id (the table keeps ids to 32767: past it the
// codes are used up) and starts its checks at number 1; the id saved under is
// handed back.
const ProcedureDef unitsUpdateBank("sp_Update_Bank", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {5}, "sp_Update_Bank");
    const QString id = a.trimmed(0);
    if (isNewCode(id)) {
        if (cn.Open(QStringLiteral("SELECT COALESCE(MAX(BankId), 0) AS Top FROM BANK")).Fields(QStringLiteral("Top")).toInt() >=
            32767)
            throw orl::server::codesUsedUp(QStringLiteral("bank"), 32767);
        Recordset rs = cn.Open(QStringLiteral("INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) "
                                              "SELECT COALESCE(MAX(BankId), 0) + 1, ?, ?, ?, 1, ? FROM BANK "
                                              "RETURNING BankId"),
                               {a.text(1), a.text(2), a.text(3), a.text(4)});
        return savedCode(QStringLiteral("BankID"), rs.text(QStringLiteral("BankId")));
    }
    const int changed = cn.Execute(QStringLiteral("UPDATE BANK SET Description = ?, Acct = ?, Status = ?, ChkReportName = ? "
                                                  "WHERE BankId = ?"),
                                   {a.text(1), a.text(2), a.text(3), a.text(4), a.integer(0)});
    if (changed == 0)
        throw AppError(50000, QStringLiteral("SQLite"), QStringLiteral("BANK holds no bank with the id '%1'.").arg(id));
    return savedCode(QStringLiteral("BankID"), id);
});

} // namespace

void orl_register_units_procedures()
{
    orl::server::addMigration(unitsCenters);
    orl::server::declareCodeColumns(unitsCenters, {
        {orl::server::CodeKind::Account, "PC_FundCodes", "oTaxacct", "Petty Cash"},
    });
    orl::server::declareNotCodes(unitsCenters, {
        {"REVCTR", "DeptCode", "a department of the revenue center"},
        {"CSTCTR", "DeptCode", "a department of the cost center"},
        {"DEPARTMENTS", "Code", "the departments' own key"},
        {"PC_FundCodes", "code", "the funds' own key"},
    });
    orl::db::declareParameters(unitsCstCtrParams);
    orl::db::declareParameters(unitsRevCtrParams);
    orl::db::Registry::add(unitsUpdateCstCtr);
    orl::db::Registry::add(unitsUpdateRevCtr);
    orl::db::Registry::add(unitsUpdateDepartments);
    orl::db::Registry::add(unitsUpdateBank);
}

// The payroll system's side as the books read it: its pay codes, departments
// and the pay lines of each payroll date in PAYROLL, and the three link
// tables of ACCOUNTING that tie them to accounts, cost centers and payable
// names. The payroll upload stages a payroll date as journal lines through
// the code links; a code without an account is left out of the lines and
// reported by the payroll check until it is linked.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QDate>

namespace hospital_payroll {
namespace {
using namespace orl::server::core;

const orl::server::MigrationDef payrollSchema("2390_hospital_payroll", R"SQL(
-- Uploads whose lines carry a cost center stage it with the line.
ALTER TABLE tbUploadStaging ADD COLUMN Dept TEXT COLLATE CI;
-- The payroll system: pay codes (earnings on the debit side, deductions and
-- net pay on the credit side), departments and the lines of a payroll date.
CREATE TABLE PAYROLL.tbPayCodes (
    PayCode TEXT NOT NULL COLLATE CI PRIMARY KEY, Description TEXT, Side TEXT NOT NULL DEFAULT 'D'
);
CREATE TABLE PAYROLL.tbPayDepartments (
    DeptCode TEXT NOT NULL COLLATE CI PRIMARY KEY, DeptName TEXT
);
CREATE TABLE PAYROLL.tbPayrollLines (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, PayDate TEXT NOT NULL, EmployeeID TEXT COLLATE CI,
    DeptCode TEXT COLLATE CI, PayCode TEXT NOT NULL COLLATE CI, Amount INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX PAYROLL.tbPayrollLines_Date ON tbPayrollLines (PayDate);
CREATE TABLE IF NOT EXISTS Payroll_Codes_Link (
    PPCode TEXT NOT NULL COLLATE CI PRIMARY KEY, PDescription TEXT, ACode TEXT COLLATE CI, ADescription TEXT,
    Subsidiary INTEGER NOT NULL DEFAULT 0, DefaultDept TEXT COLLATE CI
);
CREATE TABLE IF NOT EXISTS Payroll_Dept_Link (
    pdCode TEXT NOT NULL COLLATE CI PRIMARY KEY, PDept TEXT, aCode TEXT COLLATE CI, aDept TEXT
);
-- The description first: the payable-name lookup lists the table whole and
-- takes its second column as the code.
CREATE TABLE IF NOT EXISTS payroll_payableName (
    PPDescription TEXT, PPNameCode TEXT NOT NULL COLLATE CI PRIMARY KEY
);
-- The payroll codes a payroll date used that had no account when it was
-- staged; the check lists those still without one.
CREATE TABLE tbUploadPayrollPending (
    PayDate TEXT NOT NULL, PayCode TEXT NOT NULL COLLATE CI, Description TEXT
);
)SQL");

// A payroll of the 15th of last month, with a code the books do not know yet.
const orl::server::MigrationDef payrollDemo("2391_hospital_payroll_demo", [](Connection &cn) {
    const QDate today = QDate::currentDate();
    const QDate day(today.addMonths(-1).year(), today.addMonths(-1).month(), 15);
    cn.Execute(QStringLiteral("INSERT INTO PAYROLL..tbPayCodes (PayCode, Description, Side) VALUES "
                              "('BASIC', 'BASIC PAY', 'D'), ('OT', 'OVERTIME PAY', 'D'), ('HAZ', 'HAZARD PAY', 'D'), "
                              "('SSS', 'SSS CONTRIBUTION', 'C'), ('WTAX', 'WITHHOLDING TAX', 'C'), ('NET', 'NET PAY', 'C')"));
    cn.Execute(QStringLiteral("INSERT INTO PAYROLL..tbPayDepartments (DeptCode, DeptName) VALUES "
                              "('NUR', 'NURSING SERVICE'), ('LAB', 'LABORATORY'), ('ADM', 'ADMINISTRATION')"));
    const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
    struct Line { const char *emp, *dept, *code; qint64 units; };
    const Line lines[] = {
        {"E100", "NUR", "BASIC", 12000}, {"E100", "NUR", "HAZ", 1000}, {"E100", "NUR", "SSS", 600},
        {"E100", "NUR", "WTAX", 900},    {"E100", "NUR", "NET", 11500}, {"E200", "LAB", "BASIC", 15000},
        {"E200", "LAB", "OT", 2000},     {"E200", "LAB", "SSS", 700},   {"E200", "LAB", "WTAX", 1500},
        {"E200", "LAB", "NET", 14800},
    };
    for (const Line &l : lines)
        cn.Execute(QStringLiteral("INSERT INTO PAYROLL..tbPayrollLines (PayDate, EmployeeID, DeptCode, PayCode, Amount) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {d, QString::fromLatin1(l.emp), QString::fromLatin1(l.dept), QString::fromLatin1(l.code),
                    QVariant::fromValue(Money::fromInt(l.units))});
    cn.Execute(QStringLiteral("INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) VALUES "
                              "('BASIC', 'BASIC PAY', '5010', 'Salaries and Wages', 1, ''), "
                              "('OT', 'OVERTIME PAY', '5010', 'Salaries and Wages', 2, 'ADM'), "
                              "('SSS', 'SSS CONTRIBUTION', '2120', 'Social Security and Health Premiums Payable', 0, ''), "
                              "('WTAX', 'WITHHOLDING TAX', '2100', 'Withholding Tax Payable - Compensation', 0, ''), "
                              "('NET', 'NET PAY', '2200', 'Accrued Salaries and Wages', 0, '')"));
    cn.Execute(QStringLiteral("INSERT INTO Payroll_Dept_Link (pdCode, PDept, aCode, aDept) VALUES "
                              "('NUR', 'NURSING SERVICE', 'NUR', 'Nursing Service'), ('LAB', 'LABORATORY', 'LAB', 'Laboratory')"));
    cn.Execute(QStringLiteral("INSERT INTO payroll_payableName (PPDescription, PPNameCode) VALUES "
                              "('SSS PREMIUMS PAYABLE', 'SSS'), ('BIR WITHHOLDING TAX', 'BIR')"));
}, true);

// Every payroll code, linked or not.
const ProcedureDef loadCodes("sp_Payroll_LoadCodes", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral(
        "SELECT c.PayCode AS ppCode, c.Description AS pDescription, l.ACode AS aCode, l.ADescription, "
        "  l.Subsidiary, l.DefaultDept, cc.Description AS DefaultDeptDesc "
        "FROM PAYROLL..tbPayCodes c LEFT JOIN Payroll_Codes_Link l ON l.PPCode = c.PayCode "
        "LEFT JOIN CSTCTR cc ON cc.CstCtr = l.DefaultDept ORDER BY c.PayCode"));
});

// The payroll departments whose code or name begins with the text, with
// their cost center where linked.
const ProcedureDef loadDept("sp_Payroll_LoadDept", [](Connection &cn, const Args &a) {
    const QString p = likePrefix(a.trimmed(0));
    return cn.Open(QStringLiteral(
        "SELECT d.DeptCode AS pdCode, d.DeptName AS PDept, l.aCode, l.aDept "
        "FROM PAYROLL..tbPayDepartments d LEFT JOIN Payroll_Dept_Link l ON l.pdCode = d.DeptCode "
        "WHERE d.DeptCode LIKE ? ESCAPE '\\' OR d.DeptName LIKE ? ESCAPE '\\' ORDER BY d.DeptCode"),
        {p, p});
});

// Code, description, account, title, three unused values, the department
// rule and the default department. A default department is kept only under
// the rule that uses it.
const ProcedureDef updateCodesLink("sp_Update_Payroll_Codes_Link", [](Connection &cn, const Args &a) {
    if (a.size() != 9)
        throw orl::AppError(8144, QStringLiteral("sp_Update_Payroll_Codes_Link"),
                            QStringLiteral("Procedure or function sp_Update_Payroll_Codes_Link has too many arguments specified."));
    const QString code = a.trimmed(0);
    if (code.isEmpty())
        throw orl::AppError(50000, QStringLiteral("sp_Update_Payroll_Codes_Link"), QStringLiteral("A payroll code is required."));
    const QString acct = a.trimmed(2);
    if (!acct.isEmpty() && cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {acct}).eof())
        throw orl::AppError(50000, QStringLiteral("sp_Update_Payroll_Codes_Link"),
                            QStringLiteral("Account %1 is not in the chart of accounts.").arg(acct));
    const qint64 rule = a.integer(7);
    const QString dept = rule == 2 ? a.trimmed(8) : QString();
    cn.Execute(QStringLiteral("INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
                              "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (PPCode) DO UPDATE SET PDescription = excluded.PDescription, "
                              "ACode = excluded.ACode, ADescription = excluded.ADescription, Subsidiary = excluded.Subsidiary, "
                              "DefaultDept = excluded.DefaultDept"),
               {code, a.text(1), acct, a.text(3), rule, dept});
    return Recordset();
});

// What a payroll line of the link l and the payroll department p.DeptCode
// posts on: rule 1 the department's cost center, rule 2 the code's default.
const char *const kPayrollDept =
    "CASE l.Subsidiary WHEN 1 THEN COALESCE((SELECT TRIM(dl.aCode) FROM Payroll_Dept_Link dl WHERE dl.pdCode = p.DeptCode), '') "
    "WHEN 2 THEN COALESCE(TRIM(l.DefaultDept), '') ELSE '' END";
const char *const kTakesDept = "COALESCE((SELECT a.Subsidiary FROM ACCTCODE a WHERE a.Code = l.ACode), 0) = 1";

// Pending rows: Kind 'CODE' a code without an account; 'RULE' a code whose
// account takes a cost center its department rule does not give; 'DEPT' a
// payroll department without the cost center its codes' rule 1 asks for.
const orl::server::MigrationDef payrollPendingKinds("2398_hospital_payroll_pending_kinds", R"SQL(
ALTER TABLE tbUploadPayrollPending ADD COLUMN Kind TEXT NOT NULL DEFAULT 'CODE';
)SQL");

// The payroll date's lines summed by account and cost center: earnings
// debited, deductions and net pay credited.
const ProcedureDef payrollUpload("sp_payroll_Upload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_payroll_Upload");
    // Another payroll date staged at another workstation stays staged, with
    // its pending codes.
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = '10' AND TransDate = ?"), {dayText(day)});
    cn.Execute(QStringLiteral("DELETE FROM tbUploadPayrollPending WHERE PayDate = ?"), {dayText(day)});
    cn.Execute(QStringLiteral(
        "INSERT INTO tbUploadPayrollPending (PayDate, PayCode, Description, Kind) "
        "SELECT DISTINCT ?, p.PayCode, c.Description, 'CODE' FROM PAYROLL..tbPayrollLines p "
        "JOIN PAYROLL..tbPayCodes c ON c.PayCode = p.PayCode "
        "LEFT JOIN Payroll_Codes_Link l ON l.PPCode = p.PayCode "
        "WHERE p.PayDate = ? AND TRIM(COALESCE(l.ACode, '')) = ''"),
        {dayText(day), dayText(day)});
    // A line whose account takes a cost center that its rule does not give.
    cn.Execute(QStringLiteral(
        "INSERT INTO tbUploadPayrollPending (PayDate, PayCode, Description, Kind) "
        "SELECT DISTINCT ?, CASE l.Subsidiary WHEN 1 THEN p.DeptCode ELSE p.PayCode END, "
        "  CASE l.Subsidiary WHEN 1 THEN COALESCE(d.DeptName, p.DeptCode) || ' - NO COST CENTER' ELSE c.Description END, "
        "  CASE l.Subsidiary WHEN 1 THEN 'DEPT' ELSE 'RULE' END "
        "FROM PAYROLL..tbPayrollLines p JOIN PAYROLL..tbPayCodes c ON c.PayCode = p.PayCode "
        "JOIN Payroll_Codes_Link l ON l.PPCode = p.PayCode LEFT JOIN PAYROLL..tbPayDepartments d ON d.DeptCode = p.DeptCode "
        "WHERE p.PayDate = ? AND TRIM(COALESCE(l.ACode, '')) <> '' AND %1 AND %2 = ''").arg(QLatin1StringView(kTakesDept), QLatin1StringView(kPayrollDept)),
        {dayText(day), dayText(day)});
    cn.Execute(QStringLiteral(
        "INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
        "SELECT '10', ?, l.ACode, 'PAYROLL ' || ? || ' - ' || c.Description, "
        "  CASE WHEN c.Side = 'D' THEN SUM(p.Amount) ELSE 0 END, CASE WHEN c.Side = 'D' THEN 0 ELSE SUM(p.Amount) END, "
        "  %1 AS Dept "
        "FROM PAYROLL..tbPayrollLines p JOIN PAYROLL..tbPayCodes c ON c.PayCode = p.PayCode "
        "JOIN Payroll_Codes_Link l ON l.PPCode = p.PayCode "
        "WHERE p.PayDate = ? AND TRIM(COALESCE(l.ACode, '')) <> '' "
        "GROUP BY l.ACode, c.PayCode, c.Description, c.Side, Dept ORDER BY c.Side DESC, c.PayCode, Dept").arg(QLatin1StringView(kPayrollDept)),
        {dayText(day), dayText(day), dayText(day)});
    return Recordset();
});

// Every payable name, its description first, as the payable-name lookup
// lists them, in the order of the descriptions.
const ProcedureDef payableNames("sp_Payroll_PayableNames", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral("SELECT PPDescription, PPNameCode FROM payroll_payableName ORDER BY PPDescription, PPNameCode"));
});

// The codes and departments of the staged payroll dates (with a date, that
// date's) still without their links: Kind tells which.
const ProcedureDef checkPayroll("sp_CheckUploadPayroll", [](Connection &cn, const Args &a) {
    QVariantList params;
    QString day;
    if (a.has(0)) {
        day = QStringLiteral("p.PayDate = ? AND ");
        params << dayText(requireDate(a, 0, "sp_CheckUploadPayroll"));
    }
    return cn.Open(QStringLiteral(
        "SELECT DISTINCT p.Description, p.PayCode AS Code, p.Kind FROM tbUploadPayrollPending p "
        "LEFT JOIN Payroll_Codes_Link l ON l.PPCode = p.PayCode "
        "WHERE %1CASE p.Kind "
        "  WHEN 'DEPT' THEN NOT EXISTS (SELECT 1 FROM Payroll_Dept_Link dl WHERE dl.pdCode = p.PayCode AND TRIM(COALESCE(dl.aCode, '')) <> '') "
        "  WHEN 'RULE' THEN %2 AND NOT (l.Subsidiary = 1 OR (l.Subsidiary = 2 AND TRIM(COALESCE(l.DefaultDept, '')) <> '')) "
        "  ELSE TRIM(COALESCE(l.ACode, '')) = '' END ORDER BY p.Kind, Code").arg(day, QLatin1StringView(kTakesDept)),
        params);
});
} // namespace
} // namespace hospital_payroll

void orl_register_hospital_payroll()
{
    using namespace hospital_payroll;
    orl::server::addMigration(payrollSchema);
    orl::server::declareCodeColumns(payrollSchema, {
        {orl::server::CodeKind::Account, "Payroll_Codes_Link", "ACode", "Payroll Links"},
        {orl::server::CodeKind::CostCenter, "Payroll_Codes_Link", "DefaultDept", "Payroll Links"},
        {orl::server::CodeKind::CostCenter, "Payroll_Dept_Link", "aCode", "Payroll Links"},
    });
    orl::server::declareNotCodes(payrollSchema, {
        {"PAYROLL.tbPayDepartments", "DeptCode", "the payroll's own departments"},
        {"PAYROLL.tbPayDepartments", "DeptName", "a name"},
        {"PAYROLL.tbPayrollLines", "DeptCode", "a payroll department, linked through Payroll_Dept_Link"},
        {"Payroll_Dept_Link", "PDept", "a payroll department"},
        {"Payroll_Dept_Link", "pdCode", "the payroll's own department code; its cost center is aCode"},
        {"Payroll_Dept_Link", "aDept", "the name of the linked cost center as the link shows it"},
        {"tbUploadStaging", "Dept", "upload rows before posting: the upload refuses a code no longer on file"},
    });
    orl::server::addMigration(payrollDemo);
    orl::server::addMigration(payrollPendingKinds);
    orl::db::Registry::add(loadCodes);
    orl::db::Registry::add(loadDept);
    orl::db::Registry::add(updateCodesLink);
    orl::db::Registry::add(payrollUpload);
    orl::db::Registry::add(checkPayroll);
    orl::db::Registry::add(payableNames);
}

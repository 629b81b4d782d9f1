// The hospital's daily audit as the books see it: the reporting database's
// audit trail of a day's charges (in-patients "I", out-patients "O") and of a
// day's cash collections, the day summed per account for the copy into the
// receivable and cash receipts books, and the two line procedures the copy
// writes with.
//
// The audit tables belong to the hospital's reporting database; the rows
// here stand for what its own system records, one line per charge or
// collection and account.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef hospitalAuditStore("0850_bookreports_hospital_audit", R"SQL(
CREATE TABLE REPORTS.tbRepAuditTrail (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReportDate TEXT NOT NULL, PatientType TEXT NOT NULL COLLATE CI,
    TransNo TEXT COLLATE CI, PatientName TEXT, RevenueCenter TEXT,
    Acct TEXT COLLATE CI, GLAccountName TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX REPORTS.tbRepAuditTrail_Day ON tbRepAuditTrail (ReportDate, PatientType);
CREATE TABLE REPORTS.tbRepCashAudit (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReportDate TEXT NOT NULL, ORNo TEXT COLLATE CI, Cashier TEXT, Payor TEXT,
    Acct TEXT COLLATE CI, GLAccountName TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX REPORTS.tbRepCashAudit_Day ON tbRepCashAudit (ReportDate);
)SQL");

// (report date, patient type "I"/"O"): the day's charges summed per account.
const ProcedureDef hospitalAuditSummaryByGL("sp_Rep_AuditTrailSummaryByGL", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Rep_AuditTrailSummaryByGL");
    return cn.Open(QStringLiteral("SELECT Acct, MAX(GLAccountName) AS GLAccountName, SUM(Debit) AS Debit, "
                                  "SUM(Credit) AS Credit FROM REPORTS..tbRepAuditTrail "
                                  "WHERE ReportDate = ? AND PatientType = ? GROUP BY Acct ORDER BY Acct"),
                   {dayArg(a, 0), a.trimmed(1)});
});

// (first day, last day): the collections of the days summed per account.
const ProcedureDef hospitalAuditCashJournal("sp_Report_CRB_AuditJournal", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Report_CRB_AuditJournal");
    return cn.Open(QStringLiteral("SELECT Acct, MAX(GLAccountName) AS GLAccountName, SUM(Debit) AS Debit, "
                                  "SUM(Credit) AS Credit FROM REPORTS..tbRepCashAudit "
                                  "WHERE ReportDate BETWEEN ? AND ? GROUP BY Acct ORDER BY Acct"),
                   {dayArg(a, 0), dayArg(a, 1)});
});

// (first day, last day): every collection line of the days, by cashier and
// official receipt, for the cash audit trail and its summary.
const ProcedureDef hospitalAuditCashTrail("sp_Report_CRB_AuditTrail", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Report_CRB_AuditTrail");
    return cn.Open(QStringLiteral("SELECT ReportDate, coalesce(Cashier, '') AS Cashier, coalesce(ORNo, '') AS ORNo, "
                                  "coalesce(Payor, '') AS Payor, Acct, coalesce(GLAccountName, '') AS GLAccountName, "
                                  "Debit, Credit FROM REPORTS..tbRepCashAudit WHERE ReportDate BETWEEN ? AND ? "
                                  "ORDER BY Cashier, ReportDate, ORNo, ID"),
                   {dayArg(a, 0), dayArg(a, 1)});
});

// (batch, period, account, report date, account name, debit, credit, line):
// one line of a copied day.
orl::db::Procedure hospitalAuditLineWriter(const char *table, const char *name)
{
    return [table, name](Connection &cn, const Args &a) {
        requireArity(a, {8}, name);
        const QString batch = a.trimmed(0);
        if (batch.isEmpty())
            refuse(QStringLiteral("A line needs its batch."));
        const QVariant day = isoDate(a, 3);
        // The day's accounts are the hospital's record, not the chart's: one
        // deleted from the chart since would give the book a line its
        // month's closing refuses.
        const QString account = a.trimmed(2);
        if (!account.isEmpty() && cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {account}).eof())
            refuse(QStringLiteral("Account %1 is not in the chart of accounts; nothing was copied.").arg(account));
        cn.Execute(QStringLiteral("INSERT INTO %1 (Batch, Period, Code, Acct, BatchDate, ReportDate, Description, "
                                  "AcctName, Debit, Credit, SeqNo, Posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
                       .arg(QLatin1String(table)),
                   {batch, periodArg(a, 1), a.trimmed(2), a.trimmed(2), day, day, a.text(4), a.text(4), money(a, 5),
                    money(a, 6), a.integer(7)});
        return Recordset();
    };
}

const ProcedureDef hospitalAuditInsertARDT("sp_Insert_ARDT", hospitalAuditLineWriter("ARDT", "sp_Insert_ARDT"));
const ProcedureDef hospitalAuditInsertCRBDT("sp_Insert_CRBDT", hospitalAuditLineWriter("CRBDT", "sp_Insert_CRBDT"));

} // namespace

void orl_register_bookreports_hospital_audit()
{
    orl::server::addMigration(hospitalAuditStore);
    orl::server::declareNotCodes(hospitalAuditStore, {
        {"REPORTS.tbRepAuditTrail", "Acct", "work rows of one print"},
        {"REPORTS.tbRepAuditTrail", "GLAccountName", "work rows of one print"},
        {"REPORTS.tbRepCashAudit", "Acct", "work rows of one print"},
        {"REPORTS.tbRepCashAudit", "GLAccountName", "work rows of one print"},
    });
    orl::db::Registry::add(hospitalAuditSummaryByGL);
    orl::db::Registry::add(hospitalAuditCashJournal);
    orl::db::Registry::add(hospitalAuditCashTrail);
    orl::db::Registry::add(hospitalAuditInsertARDT);
    orl::db::Registry::add(hospitalAuditInsertCRBDT);
}

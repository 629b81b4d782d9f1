// The user log and the audit log: one line per call, stamped by the server.
#include "platform/db/Connection.h"

namespace {
using namespace orl::db;

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

const ProcedureDef saveUserLogs("sp_SaveUserLogs", [](Connection &cn, const Args &a) {
    cn.ExecuteQueued(QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) VALUES (?, ?, ?, ?)"),
                     {a.text(0), a.text(1), a.text(2), now()});
    return Recordset();
});

const ProcedureDef saveAuditLog("sp_SaveAuditLog", [](Connection &cn, const Args &a) {
    cn.ExecuteQueued(QStringLiteral("INSERT INTO tbAuditLog (EmployeeCode, Module, Account, Document, Action, LogDate) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {a.text(0), a.text(1), a.text(2), a.text(3), a.text(4), now()});
    return Recordset();
});
// (employee, account, CV): a check voucher's audit line. It is written with
// the voucher's lines, after its header in the same save, so the header
// tells an edited voucher (replaced by a later save: its edit stamp is set)
// from a new one; the insert reads it itself, and a voucher of many lines
// costs the save no read per line.
const ProcedureDef saveCDBAuditLog("sp_SaveCDBAuditLog", [](Connection &cn, const Args &a) {
    const QString cv = a.text(2);
    cn.ExecuteQueued(QStringLiteral("INSERT INTO tbAuditLog (EmployeeCode, Module, Account, Document, Action, LogDate) "
                                    "VALUES (?, 'CDB', ?, ?, CASE WHEN EXISTS (SELECT 1 FROM CDB WHERE CVNo = ? AND "
                                    "EditTransDate IS NOT NULL) THEN ? ELSE ? END, ?)"),
                     {a.text(0), a.text(1), cv, cv, QStringLiteral("Edited on CV No : ") + cv,
                      QStringLiteral("Added on CV No : ") + cv, now()});
    return Recordset();
});
} // namespace

void orl_register_core_logs()
{
    orl::db::Registry::add(saveUserLogs);
    orl::db::Registry::add(saveAuditLog);
    orl::db::Registry::add(saveCDBAuditLog);
}

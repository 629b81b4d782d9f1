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
} // namespace

void orl_register_core_logs()
{
    orl::db::Registry::add(saveUserLogs);
    orl::db::Registry::add(saveAuditLog);
}

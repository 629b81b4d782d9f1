// The audit log writers of the core (the user log is module1::SaveUserLog).
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/WindowRights.h"

namespace module1 {

bool Save_AuditLog_Err(const QString &module, const QString &account, const QString &document, const QString &action)
{
    ORL_PROC("module1.Save_AuditLog_Err");
    if (Connection->transactionDepth() > 0)
        RequireWindowRights();
    Connection->Call(QStringLiteral("ACCOUNTING..sp_SaveAuditLog"), {EmployeeCode, module, account, document, action});
    return true;
    ORL_RAISES;
}

void SaveCDBAuditLog(const QString &accountCode, const QString &cvNo)
{
    ORL_PROC("Module1.SaveCDBAuditLog");
    // Whether the voucher was added or edited is told by its header as this
    // save left it, read by the log's own insert (one line per line of the
    // voucher, none of them waiting on a read).
    if (Connection->transactionDepth() > 0)
        RequireWindowRights();
    Connection->Call(QStringLiteral("ACCOUNTING..sp_SaveCDBAuditLog"), {EmployeeCode, accountCode, cvNo});
    ORL_RAISES;
}

} // namespace module1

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
    // The lines of a check voucher are logged after its header has been
    // written in the same save, so the header's mere presence cannot tell a
    // new voucher from a changed one: a header counts as an earlier document
    // once it has been replaced by a later save (its edit stamp is set).
    orl::db::Recordset rs = Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS CDBCount FROM CDB WHERE CVNo = ? AND EditTransDate IS NOT NULL"), {cvNo});
    const bool edited = !rs.eof() && rs.Fields(QStringLiteral("CDBCount")).toInt() > 0;
    Save_AuditLog_Err(QStringLiteral("CDB"), accountCode, cvNo,
                      (edited ? QStringLiteral("Edited on CV No : ") : QStringLiteral("Added on CV No : ")) + cvNo);
    ORL_RAISES;
}

} // namespace module1

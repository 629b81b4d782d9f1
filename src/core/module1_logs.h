#pragma once
// The user log and the audit log.
#include "platform/base/Money.h"

#include <QString>

namespace module1 {

using orl::Money;

// ---- User log ---------------------------------------------------------------
void SaveUserLog(const QString &activity);


// ---- Audit log --------------------------------------------------------------
// One audit line; true once written (a failure raises the trail).
bool Save_AuditLog_Err(const QString &module, const QString &account, const QString &document, const QString &action);
// "Added on CV No : " or "Edited on CV No : " and the CV number.
void SaveCDBAuditLog(const QString &accountCode, const QString &cvNo);

} // namespace module1

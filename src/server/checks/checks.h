#pragma once
// What other stand-ins take from the checks' own: the checks a cashier can
// take over from accounting on a day (sp_GetOutCheck with five values, mode "4").
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

namespace orl::db {
class Connection;
}

namespace orl::server::checks {

// Rows CheckNo, Date_Transfer, Payee, Amount, ChkDate, CVNo, ApVoucher,
// CheckId of one bank (its id as text; any other text gives no rows).
orl::db::Recordset ReceivableChecks(orl::db::Connection &cn, const QDate &day, const QString &bank);

} // namespace orl::server::checks

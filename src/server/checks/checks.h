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

// Takes back what `document` did to the checks it voided (book "JV", a
// journal batch) or staled (book "AP", the AP voucher that replaced the
// check), for the document's cancellation inside the caller's transaction:
// each such check is outstanding again and may be voided or staled anew. A
// void is refused while a voucher the check paid has since been paid again
// past what taking the void back would pay of it.
void takeBackAdjustment(orl::db::Connection &cn, const QString &document, const QString &book);

} // namespace orl::server::checks

#pragma once
// What has happened to a check since it was written, as the words a refusal
// names it by: "was released to the payee", "has cleared the bank on ...",
// "was voided on ...", "was staled on ..."; empty while the check is still
// the book's own to change or cancel.
#include "platform/db/Connection.h"

#include <QString>

namespace orl::server::disbursements {

// `check` holds the CHECKS columns Released, Date_Cleared, Date_Adjusted and Batch.
QString checkStateText(orl::db::Connection &cn, const orl::db::Recordset &check);

} // namespace orl::server::disbursements

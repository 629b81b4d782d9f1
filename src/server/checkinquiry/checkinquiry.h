#pragma once
// What the check handling reads of the checks of one bank: the rows of the
// list of posted checks, which the check-status procedure hands over for its
// modes "5" and "6".
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"

#include <QString>
#include <optional>

namespace orl::server::checkinquiry {

// (period, date, mode, option, bank) with mode "5" (checks that may still be
// voided or staled) or "6" (checks voided by a journal-voucher batch).
orl::db::Recordset checksToAdjust(orl::db::Connection &cn, const orl::db::Args &a);

// A bank given as text and written as a plain number ("1", not "01" or
// "+1") is compared as that number, which the checks' key by bank serves;
// nothing for any other text, which is compared as the text of the number.
std::optional<qint64> plainBankId(const QString &bank);

} // namespace orl::server::checkinquiry

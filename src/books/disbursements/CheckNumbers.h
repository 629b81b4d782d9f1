#pragma once
// The check numbers of a bank. A number of digits is one check with every
// other of its value ("100" and "000100"); any other number is compared as
// text, without regard to case. Both questions are asked of the bank's key
// (`CHECKS (BankId, CheckNo)`): the bank's other checks are never read.
#include <QString>

namespace orl::db {
class Connection;
}

namespace cdbbook {

bool isCheckDigits(const QString &s);

// A number of digits without its leading zeros ("0" for zero): two such
// numbers are one check when these are equal, at any length.
QString checkValue(const QString &digits);

// Why `number` cannot be a live check at the bank (the live check that holds
// it, outside the voucher `exceptCV`, named with its voucher and date), or
// empty.
QString checkNumberTaken(orl::db::Connection &cn, qint64 bankId, const QString &exceptCV, const QString &number);

// The first value from `start` on that no check of the bank holds, cancelled
// ones too, written as checks are numbered. Only numbers of up to 18 digits
// count.
QString nextFreeCheckNo(orl::db::Connection &cn, qint64 bankId, qint64 start);

} // namespace cdbbook

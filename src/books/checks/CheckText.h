#pragma once
// How the check windows show what they read: dates in the short form (a
// text the database holds, with or without a time), amounts in the regional
// form, and the AP vouchers a check voucher pays.
#include "platform/db/Recordset.h"

#include <QString>

namespace checktext {

// The short date of a stored date text; empty for Null or no date.
QString shortDate(const orl::db::Field &field);
// The amount in the regional form; empty for Null.
QString amount(const orl::db::Field &field);
// The AP vouchers the voucher pays, in the order the server gives them,
// joined by `separator`; empty when it pays none.
QString apVouchers(const QString &cvNo, const QString &separator);

} // namespace checktext

#pragma once
// How the check windows show what they read: dates in the regional short or
// general form (empty for Null).
#include "controls/Formats.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"
#include "platform/report/Format.h"

namespace checkinquiry {

inline QString shortDateOf(const orl::db::Field &f)
{
    const QDate d = f.toDate();
    return d.isValid() ? orl::controls::shortDate(d) : QString();
}

// The date, with the time when the value has one.
inline QString generalDateOf(const orl::db::Field &f)
{
    const QDateTime when = f.toDateTime();
    return when.isValid() ? orl::report::generalDateText(when, module1::Regional(), true) : QString();
}

} // namespace checkinquiry

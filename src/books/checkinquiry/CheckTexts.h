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
    // A date stored as "yyyy-MM-dd" is read digit by digit; a lookup shows a
    // date for each voucher the check pays.
    const QVariant &v = f.Value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') {
            const QDate d = orl::controls::readDate(s);
            return d.isValid() ? orl::controls::shortDate(d) : QString();
        }
    }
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

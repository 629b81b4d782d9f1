#pragma once
// How the check windows show what they read: dates in the regional short or
// general form (empty for Null), and check numbers in the settings' format.
#include "controls/Formats.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"
#include "platform/report/Format.h"

#include <QRegularExpression>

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

// A number in a format of zeros ("000000"): padded with leading zeros to its
// length; any other format leaves the digits as they are.
inline QString formatCheckNumber(qint64 n, const QString &format)
{
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    const QString digits = QString::number(n < 0 ? -n : n);
    const QString sign = n < 0 ? QStringLiteral("-") : QString();
    return sign + (zeros.match(format).hasMatch() ? digits.rightJustified(int(format.size()), u'0') : digits);
}

} // namespace checkinquiry

#pragma once
// How the check windows show what they read: dates in the regional short or
// general form (empty for Null), and the boxes of a check that both
// verifications fill alike.
#include "controls/Formats.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"
#include "platform/report/Format.h"

#include <QLineEdit>

#include <optional>

namespace checkinquiry {

// A date stored as "yyyy-MM-dd" (an invalid one when that text is no day),
// read digit by digit: a lookup shows a date for each voucher the check
// pays. Nothing when the value is of another form.
inline std::optional<QDate> storedDay(const orl::db::Field &f)
{
    const QVariant &v = f.Value();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString s = v.toString().trimmed();
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    const QDate d = orl::controls::readDate(s);
    return d.isValid() && d.toString(Qt::ISODate) == s ? d : QDate();
}

inline QString shortDateOf(const orl::db::Field &f)
{
    const std::optional<QDate> day = storedDay(f);
    const QDate d = day ? *day : f.toDate();
    return d.isValid() ? orl::controls::shortDate(d) : QString();
}

// The date, with the time when the value has one.
inline QString generalDateOf(const orl::db::Field &f)
{
    const std::optional<QDate> day = storedDay(f);
    const QDateTime when = day ? QDateTime(*day, QTime(0, 0)) : f.toDateTime();
    return when.isValid() ? orl::report::generalDateText(when, module1::Regional(), true) : QString();
}

// The boxes of a check that both verifications show alike.
struct CheckBoxes {
    QLineEdit *status, *payee, *date, *cvNo, *cleared, *orNo, *orDate, *receivedBy;
};

// A check's row of ChecksAll in them: whether it is cancelled, its payee,
// date and voucher, when it cleared, and its release.
inline void showCheck(const CheckBoxes &b, const orl::db::Recordset &rs)
{
    b.status->setText(rs.Fields(QStringLiteral("Cancelled")).toBool() ? QStringLiteral("Cancelled") : QString());
    b.payee->setText(rs.text(QStringLiteral("Payee")));
    b.date->setText(generalDateOf(rs.Fields(QStringLiteral("ChkDate"))));
    b.cvNo->setText(rs.text(QStringLiteral("CVNo")));
    b.cleared->setText(shortDateOf(rs.Fields(QStringLiteral("Date_Cleared"))));
    b.orNo->setText(rs.text(QStringLiteral("ORNo")));
    b.orDate->setText(shortDateOf(rs.Fields(QStringLiteral("ORDate"))));
    b.receivedBy->setText(rs.text(QStringLiteral("Receivedby")));
}

} // namespace checkinquiry

#pragma once
#include <QDateTime>
#include <QString>

namespace modPeriod {
// Whether a voucher date may be used in a book: 0 the date lies in the
// running month (and its book is open), 1 the book is open for the date's
// period, 2 the book is closed for it. Book index: 0 AP, 1 CD, 2 AR, 3 CR,
// anything else JV.
qint32 CheckPeriodDate(const QDateTime &date, qint32 bookIndex);
inline qint32 CheckPeriodDate(const QDate &date, qint32 bookIndex)
{
    return CheckPeriodDate(QDateTime(date, QTime(0, 0)), bookIndex);
}
// One of the five books whose months are opened and closed and that keep
// beginning balances: JV, CD, CR, AR or AP, in capitals.
bool isPeriodBook(const QString &code);
} // namespace modPeriod

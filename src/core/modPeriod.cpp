/*
 * Answers whether a book may take a voucher of a given date. The index picks the book code, and
 * module1::IsBookOpen() is asked about the period of the date itself, not of today. The current
 * month comes from the workstation's clock, not from module1::ServerDate().
 */
#include "core/modPeriod.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"

namespace modPeriod {

qint32 CheckPeriodDate(const QDateTime &date, qint32 bookIndex)
{
    ORL_PROC("modPeriod.CheckPeriodDate");
    const QDate today = QDate::currentDate();
    const QDateTime start(QDate(today.year(), today.month(), 1), QTime(0, 0));
    const QDateTime end(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1), QTime(0, 0));
    const bool runningMonth = start <= date && date < end;
    const QString book = bookIndex == 0   ? QStringLiteral("AP")
                         : bookIndex == 1 ? QStringLiteral("CD")
                         : bookIndex == 2 ? QStringLiteral("AR")
                         : bookIndex == 3 ? QStringLiteral("CR")
                                          : QStringLiteral("JV");
    // The running month is tested too: a book closed early for it is closed.
    const bool open = module1::IsBookOpen(book, module1::GetPeriod(date.date()));
    // Closed outranks the month, so the caller gets 2 even for a date in the running month.
    if (!open)
        return 2;
    return runningMonth ? 0 : 1;
    ORL_RAISES;
}

bool isPeriodBook(const QString &code)
{
    // The match is exact: "JV" is found, "jv" is not.
    static const QStringList books{QStringLiteral("JV"), QStringLiteral("CD"), QStringLiteral("CR"),
                                   QStringLiteral("AR"), QStringLiteral("AP")};
    return books.contains(code);
}

} // namespace modPeriod

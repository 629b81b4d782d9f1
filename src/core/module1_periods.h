#pragma once
// Periods ("yyyyMM"), their dates, and whether a book is open for one.
#include "platform/base/Money.h"

#include <QDate>
#include <QString>

namespace module1 {

using orl::Money;

// ---- Periods and dates -------------------------------------------------------
QString GetPeriod(const QDate &date);
QDate GetPeriodStartDate(const QString &period);
QDate GetPeriodEndDate(const QString &period);
QString GetPreviousPeriod(const QString &period);
QString GetLastYearPeriod(const QString &period);
// The month before, or "" for a text that is no period (never raises).
QString GetLastPeriod(const QString &period);
bool IsBookOpen(const QString &bookCode, const QString &period);
bool ValidDate(const QString &dateText);
bool ValidPeriodDate(const QDate &date, const QString &period);

} // namespace module1

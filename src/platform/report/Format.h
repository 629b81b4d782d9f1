#pragma once
// Formats of report values (shared by the pages and the exports) and the
// 8-bit text of the files the exports write.
#include "platform/base/Money.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace orl::report {

// The regional settings the engine formats with (the system's; English
// (United States) when the system names none).
QLocale reportLocale();

// A value as the page shows it under a format:
//   ""                plain text (Null is empty)
//   "money"           the database's ten-thousandths as an amount: 1,234.50
//   "number:N"        a number with N decimals and grouping
//   "integer"         a whole number with grouping
//   "date:PATTERN"    a date (any of the texts the callers hand over)
//   "datetime:PATTERN"
QString formatValue(const QVariant &value, const QString &format);
// The value the spreadsheet keeps: Money for "money", a double for numbers,
// a QDate/QDateTime for dates, else the text.
QVariant typedValue(const QVariant &value, const QString &format);
// An amount with two decimals and the regional grouping.
QString formatMoney(const Money &amount, const QLocale &locale);

// The general date form: the short date (with a four-digit year) and the
// long time; a time of midnight shows the date alone when `dateAloneAtMidnight`.
QString generalDateText(const QDateTime &when, const QLocale &locale, bool dateAloneAtMidnight = false);

// Text in the Windows-1252 code page; characters it lacks become "?".
QByteArray toWindows1252(const QString &text);

} // namespace orl::report

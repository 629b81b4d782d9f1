#pragma once
// Reading and writing the texts the controls store: numbers in the regional
// form, dates in the short date form.
#include "platform/base/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace orl::controls {

// The value of a numeric text in the regional form or the plain one
// ("1,234.50", "1 234,50", "-12", " 7 "), as module1::ReadAmount reads it;
// nullopt when the text is no number or too large.
std::optional<orl::Money> readNumber(const QString &text);
// A date as the program writes it or a user types it: "yyyy-MM-dd", the
// regional short form (one- or two-digit day and month, four- or two-digit
// year), and only when that cannot read it and the regional form is not
// day-first, "M/d/yyyy" or "M/d/yy"; invalid when the text is no date (so
// "3/13/2026" under a day-first setting is refused, not taken as 13 March). What shortDate wrote reads back as the same day
// under any locale.
QDate readDate(const QString &text);
// The regional short date form, always with a four-digit year.
QString shortDate(const QDate &date);

} // namespace orl::controls

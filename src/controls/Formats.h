#pragma once
// Reading and writing the texts the controls store: numbers in the regional
// form, dates in the short date form.
#include "platform/base/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace orl::controls {

// The value of a numeric text ("1,234.50", "-12", " 7 "); nullopt when the
// text is no number or too large.
std::optional<orl::Money> readNumber(const QString &text);
// A date typed as "M/d/yyyy", "M/d/yy", "yyyy-MM-dd" or the regional short
// form; invalid when the text is no date.
QDate readDate(const QString &text);
// The regional short date form, always with a four-digit year.
QString shortDate(const QDate &date);

} // namespace orl::controls

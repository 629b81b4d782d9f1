#pragma once
// The text, number and date helpers every window calls.
#include "platform/base/Money.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace module1 {

using orl::Money;

// ---- Text, number and date helpers ----------------------------------------
QDateTime ServerDate();
QString ATrim(const QString &text);
QString BOM(const QString &dateText);
QString EOM(const QString &dateText);
// A typed or shown amount: the regional form, then the plain one; 0 for a
// text that is neither.
Money Value(const QString &text);
// An amount in the regional form only (grouping and decimal sign of the
// regional settings); nothing for any other text.
std::optional<Money> RegionalAmount(const QString &text);
QString SQLString(const QString &text);
qint16 CountChars(const QString &text);
QString FormatCurrency(Money amount);
QString FormatAmount(Money amount);
// A check number in the check-number mask (`CheckFormat`, "000000" when
// empty): a mask of zeros pads it with leading zeros to its length, any other
// mask leaves the digits as they are.
QString FormatCheckNo(qint64 number);
QString GUID();
QString FormatTin(const QString &tin);
// The regional number and date settings the helpers follow.
QLocale Regional();
// Each word's first letter upper case, the rest lower case.
QString ProperCase(const QString &text);
// The general numeric test of typed texts: blanks around, a sign, a decimal
// point, thousands separators (commas) or an exponent; the same under every
// regional setting. The value read, or nothing for a text that is no number.
std::optional<double> NumericValue(const QString &text);
inline bool IsNumeric(const QString &text) { return NumericValue(text).has_value(); }
// A number in the general format: 2 as "2", 1.5 as "1.5".
QString GeneralNumber(double value);

} // namespace module1

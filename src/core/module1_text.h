#pragma once
// The text, number and date helpers every window calls.
#include "platform/base/Money.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace module1 {

using orl::Money;

// ---- Text, number and date helpers ----------------------------------------
QDateTime ServerDate();
QString ATrim(const QString &text);
QString BOM(const QString &dateText);
QString EOM(const QString &dateText);
Money Value(const QString &text);
QString SQLString(const QString &text);
qint16 CountChars(const QString &text);
QString FormatCurrency(Money amount);
QString FormatAmount(Money amount);
QString GUID();
QString FormatTin(const QString &tin);
// The regional number and date settings the helpers follow.
QLocale Regional();
// Each word's first letter upper case, the rest lower case.
QString ProperCase(const QString &text);

} // namespace module1

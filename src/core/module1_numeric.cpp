// The numeric test of typed texts, read the same way under every regional
// setting: what the program writes ("1,234.5", "2") reads back as it was.
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace module1 {

std::optional<double> NumericValue(const QString &text)
{
    // Digits with optional comma groups of three, an optional fraction and
    // exponent; a sign in front; blanks around.
    static const QRegularExpression form(QStringLiteral(
        "^[+-]?(?:(?:\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(QString(t).remove(u','), &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString GeneralNumber(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace module1

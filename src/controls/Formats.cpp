#include "controls/Formats.h"

#include "core/module1_text.h"

#include <QLocale>

namespace orl::controls {

std::optional<orl::Money> readNumber(const QString &text)
{
    try {
        return orl::Money::parse(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

namespace {
QString shortFormat()
{
    QString f = module1::Regional().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}
} // namespace

QDate readDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    for (const QString &fmt : {QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd"), shortFormat(),
                               QStringLiteral("M/d/yy")}) {
        QDate d = QDate::fromString(t, fmt);
        if (d.isValid()) {
            if (!fmt.contains(QStringLiteral("yyyy")))
                d = QDate(d.year() % 100 < 30 ? 2000 + d.year() % 100 : 1900 + d.year() % 100, d.month(), d.day());
            return d;
        }
    }
    return {};
}

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(shortFormat()) : QString();
}

} // namespace orl::controls

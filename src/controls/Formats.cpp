#include "controls/Formats.h"

#include "core/module1_text.h"

#include <QLocale>
#include <QRegularExpression>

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
// The workstation's short date form with its year written as `year` ("yyyy"
// or "yy"); with `lenient` the day and the month take one or two digits, as
// people type them.
QString regionalDateForm(const QString &year, bool lenient)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    static const QRegularExpression days(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression months(QStringLiteral("(?<!M)MM(?!M)"));
    QString f = module1::Regional().dateFormat(QLocale::ShortFormat);
    f.replace(years, year);
    if (lenient) {
        f.replace(days, QStringLiteral("d"));
        f.replace(months, QStringLiteral("M"));
    }
    return f;
}

QDate withCentury(const QDate &d)
{
    const int yy = d.year() % 100;
    return QDate(yy < 30 ? 2000 + yy : 1900 + yy, d.month(), d.day());
}
} // namespace

QDate readDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // A stored date, then the workstation's own form, which is the form the
    // program writes into its boxes: a text it wrote comes back as the same
    // day whatever the locale. The month-first forms come last, for a text
    // the workstation's form cannot read at all.
    if (const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd")); d.isValid())
        return d;
    const QLocale regional = module1::Regional();
    if (const QDate d = regional.toDate(t, regionalDateForm(QStringLiteral("yyyy"), true)); d.isValid())
        return d;
    if (const QDate d = regional.toDate(t, regionalDateForm(QStringLiteral("yy"), true)); d.isValid())
        return withCentury(d);
    if (const QDate d = QDate::fromString(t, QStringLiteral("M/d/yyyy")); d.isValid())
        return d;
    if (const QDate d = QDate::fromString(t, QStringLiteral("M/d/yy")); d.isValid())
        return withCentury(d);
    return {};
}

QString shortDate(const QDate &date)
{
    return date.isValid() ? module1::Regional().toString(date, regionalDateForm(QStringLiteral("yyyy"), false))
                          : QString();
}

} // namespace orl::controls

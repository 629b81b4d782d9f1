#include "controls/Formats.h"

#include "core/module1_text.h"
#include "platform/base/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace orl::controls {

std::optional<orl::Money> readNumber(const QString &text)
{
    return module1::ReadAmount(text).optional();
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

// Whether the workstation writes the day before the month. Under such a
// setting a month-first text is not read: "3/13/2026" would be 13 March here
// and "3/12/2026" 3 December, so neither is guessed.
bool dayFirst()
{
    const QString f = module1::Regional().dateFormat(QLocale::ShortFormat);
    const int d = f.indexOf(u'd'), m = f.indexOf(u'M');
    return d >= 0 && m >= 0 && d < m;
}

// A stored date of exactly "yyyy-MM-dd" read without the format parser: the
// lists read thousands of them.
QDate storedDate(const QString &t)
{
    QDate date;
    QTime time;
    bool hasTime = false;
    return t.size() == 10 && orl::readIsoDateTime(t, date, time, hasTime) ? date : QDate();
}

// The short date form of the workstation, made once for each locale in use.
QString shortDateForm(const QLocale &regional)
{
    thread_local QLocale last;
    thread_local QString form;
    thread_local bool made = false;
    if (!made || last != regional) {
        form = regionalDateForm(QStringLiteral("yyyy"), false);
        last = regional;
        made = true;
    }
    return form;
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
    // the workstation's form cannot read at all, and only where the
    // workstation's own form is not day-first.
    if (const QDate d = storedDate(t); d.isValid())
        return d;
    if (const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd")); d.isValid())
        return d;
    const QLocale regional = module1::Regional();
    if (const QDate d = regional.toDate(t, regionalDateForm(QStringLiteral("yyyy"), true)); d.isValid())
        return d;
    if (const QDate d = regional.toDate(t, regionalDateForm(QStringLiteral("yy"), true)); d.isValid())
        return withCentury(d);
    if (dayFirst())
        return {};
    if (const QDate d = QDate::fromString(t, QStringLiteral("M/d/yyyy")); d.isValid())
        return d;
    if (const QDate d = QDate::fromString(t, QStringLiteral("M/d/yy")); d.isValid())
        return withCentury(d);
    return {};
}

QString shortDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const QLocale regional = module1::Regional();
    return regional.toString(date, shortDateForm(regional));
}

} // namespace orl::controls

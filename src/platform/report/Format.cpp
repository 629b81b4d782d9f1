#include "platform/report/Format.h"
#include "platform/report/Report.h"

namespace orl::report {

QLocale reportLocale()
{
    QLocale l = QLocale::system();
    if (l.language() == QLocale::C)
        l = QLocale(QLocale::English, QLocale::UnitedStates);
    return l;
}

namespace {
QString grouped(const QString &plain, const QLocale &locale)
{
    const bool negative = plain.startsWith(u'-');
    const QString digits = negative ? plain.mid(1) : plain;
    const int dot = digits.indexOf(u'.');
    const QString whole = dot < 0 ? digits : digits.left(dot);
    QString out;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += locale.groupSeparator();
        out += whole[i];
    }
    if (dot >= 0)
        out += locale.decimalPoint() + digits.mid(dot + 1);
    return negative ? locale.negativeSign() + out : out;
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

Money asMoney(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::fromDb(v);
}
} // namespace

QString formatMoney(const Money &amount, const QLocale &locale)
{
    const Money r = amount.roundHalfAway(2);
    return grouped(r.isZero() ? QStringLiteral("0.00") : r.toFixed(2), locale);
}

ValueFormat ValueFormat::parse(const QString &format)
{
    ValueFormat f;
    f.text = format;
    if (format == u"money") {
        f.kind = Amount;
    } else if (format.startsWith(u"number")) {
        f.kind = Number;
        const QString d = format.section(u':', 1);
        f.decimals = d.isEmpty() ? 2 : d.toInt();
    } else if (format == u"integer") {
        f.kind = Integer;
    } else if (format.startsWith(u"date:") || format.startsWith(u"datetime:")) {
        f.kind = format.startsWith(u"date:") ? Date : DateTime;
        f.pattern = format.section(u':', 1);
        // A pattern that shows the zone is printed in local time; every
        // other one prints the time as the database holds it.
        f.zone = f.pattern.contains(u't');
    }
    return f;
}

namespace {
int digits(QStringView t, qsizetype at, qsizetype n)
{
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}
} // namespace

bool readIsoDateTime(QStringView t, QDate &date, QTime &time, bool &hasTime)
{
    const qsizetype n = t.size();
    if (n != 10 && n != 16 && n != 19 && n != 23)
        return false;
    if (t[4] != u'-' || t[7] != u'-')
        return false;
    const int y = digits(t, 0, 4), mo = digits(t, 5, 2), d = digits(t, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return false;
    int h = 0, mi = 0, s = 0, ms = 0;
    hasTime = n > 10;
    if (hasTime) {
        // "T" only with seconds, as the general reading has it.
        if (!(t[10] == u' ' || (t[10] == u'T' && n > 16)) || t[13] != u':')
            return false;
        h = digits(t, 11, 2);
        mi = digits(t, 14, 2);
        if (n > 16) {
            if (t[16] != u':')
                return false;
            s = digits(t, 17, 2);
        }
        if (n > 19) {
            if (t[19] != u'.')
                return false;
            ms = digits(t, 20, 3);
        }
        if (h < 0 || mi < 0 || s < 0 || ms < 0)
            return false;
    }
    date = QDate(y, mo, d);
    time = QTime(h, mi, s, ms);
    return date.isValid() && time.isValid();
}

DateReading DateReading::of(const QVariant &value)
{
    DateReading r;
    if (isNull(value))
        return r;
    if (value.typeId() == QMetaType::QDate) {
        r.date = value.toDate();
        r.time = QTime(0, 0);
        r.valid = r.date.isValid();
        r.wallClock = true;
        return r;
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        bool hasTime = false;
        if (readIsoDateTime(QStringView(text).trimmed(), r.date, r.time, hasTime)) {
            r.valid = r.wallClock = true;
            return r;
        }
    }
    r.local = readDateTime(value);
    r.valid = r.local.isValid();
    r.date = r.local.date();
    r.time = r.local.time();
    return r;
}

QDateTime DateReading::dateTime(bool withZone) const
{
    if (!wallClock)
        return local;
    if (withZone)
        return time == QTime(0, 0) ? date.startOfDay() : QDateTime(date, time);
    return QDateTime(date, time, Qt::UTC);
}

namespace {
QString plainText(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>().toPlain();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}
} // namespace

QString formatValue(const QVariant &value, const ValueFormat &format, const QLocale &l, const DateReading *reading)
{
    if (isNull(value))
        return {};
    switch (format.kind) {
    case ValueFormat::Amount:
        return formatMoney(asMoney(value), l);
    case ValueFormat::Number:
        if (value.userType() == qMetaTypeId<Money>())
            return grouped(value.value<Money>().toFixed(format.decimals), l);
        return l.toString(value.toDouble(), 'f', format.decimals);
    case ValueFormat::Integer:
        return l.toString(value.toLongLong());
    case ValueFormat::Date:
    case ValueFormat::DateTime: {
        const DateReading own = reading ? DateReading() : DateReading::of(value);
        const DateReading &r = reading ? *reading : own;
        if (!r.valid)
            return value.toString();
        return l.toString(r.dateTime(format.zone), format.pattern);
    }
    case ValueFormat::Plain:
        break;
    }
    return plainText(value);
}

QString formatValue(const QVariant &value, const QString &format)
{
    return formatValue(value, ValueFormat::parse(format), reportLocale());
}

QVariant typedValue(const QVariant &value, const ValueFormat &format, const QLocale &, const DateReading *reading)
{
    if (isNull(value))
        return {};
    switch (format.kind) {
    case ValueFormat::Amount:
        return QVariant::fromValue(asMoney(value));
    case ValueFormat::Number:
    case ValueFormat::Integer:
        return value.userType() == qMetaTypeId<Money>() ? QVariant::fromValue(value.value<Money>())
                                                        : QVariant(value.toDouble());
    case ValueFormat::Date:
    case ValueFormat::DateTime: {
        const DateReading own = reading ? DateReading() : DateReading::of(value);
        const DateReading &r = reading ? *reading : own;
        if (!r.valid)
            return QVariant(value.toString());
        return format.kind == ValueFormat::Date ? QVariant(r.date) : QVariant(r.dateTime());
    }
    case ValueFormat::Plain:
        break;
    }
    return plainText(value);
}

QVariant typedValue(const QVariant &value, const QString &format)
{
    return typedValue(value, ValueFormat::parse(format), reportLocale());
}

QString generalDateText(const QDateTime &when, const QLocale &locale, bool dateAloneAtMidnight)
{
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString date = locale.toString(when.date(), dateFormat);
    if (dateAloneAtMidnight && when.time() == QTime(0, 0))
        return date;
    // The long time without the time zone the desktop's form does not show.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(u't');
    return date + u' ' + locale.toString(when.time(), timeFormat.trimmed());
}

void appendWindows1252(QByteArray &out, QStringView text)
{
    // The code page's characters between 0x80 and 0x9F; the rest of its upper
    // half is Latin-1.
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *o = out.data() + at;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *o++ = char(u);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == u) {
                b = char(0x80 + i);
                break;
            }
        *o++ = b;
    }
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

} // namespace orl::report

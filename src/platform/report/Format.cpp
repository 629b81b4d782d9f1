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

QString formatValue(const QVariant &value, const QString &format)
{
    if (isNull(value))
        return {};
    const QLocale l = reportLocale();
    if (format == u"money")
        return formatMoney(asMoney(value), l);
    if (format.startsWith(u"number")) {
        const int decimals = format.section(u':', 1).isEmpty() ? 2 : format.section(u':', 1).toInt();
        if (value.userType() == qMetaTypeId<Money>())
            return grouped(value.value<Money>().toFixed(decimals), l);
        return l.toString(value.toDouble(), 'f', decimals);
    }
    if (format == u"integer")
        return l.toString(value.toLongLong());
    if (format.startsWith(u"date:") || format.startsWith(u"datetime:")) {
        const QDateTime dt = readDateTime(value);
        if (!dt.isValid())
            return value.toString();
        return l.toString(dt, format.section(u':', 1));
    }
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>().toPlain();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

QVariant typedValue(const QVariant &value, const QString &format)
{
    if (isNull(value))
        return {};
    if (format == u"money")
        return QVariant::fromValue(asMoney(value));
    if (format.startsWith(u"number") || format == u"integer")
        return value.userType() == qMetaTypeId<Money>() ? QVariant::fromValue(value.value<Money>())
                                                        : QVariant(value.toDouble());
    if (format.startsWith(u"date:")) {
        const QDateTime dt = readDateTime(value);
        return dt.isValid() ? QVariant(dt.date()) : QVariant(value.toString());
    }
    if (format.startsWith(u"datetime:")) {
        const QDateTime dt = readDateTime(value);
        return dt.isValid() ? QVariant(dt) : QVariant(value.toString());
    }
    return formatValue(value, QString());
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

QByteArray toWindows1252(const QString &text)
{
    // The code page's characters between 0x80 and 0x9F; the rest of its upper
    // half is Latin-1.
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == u) {
                b = char(0x80 + i);
                break;
            }
        out += b;
    }
    return out;
}

} // namespace orl::report

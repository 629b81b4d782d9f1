/*
 * Turns the values of a report into printed text, typed values and Windows-1252 bytes.
 * ValueFormat::parse reads a format string once into a kind, its decimals and, for most date
 * patterns, a list of ready-split parts; formatValue and typedValue then switch on that kind for
 * each value. Dates pass through a DateReading, which a caller may make once and hand to both.
 * Split patterns are printed by formatParts from one locale's texts kept per thread, and whatever
 * it declines is left to QLocale. Figures are rounded with halves to even before they are printed,
 * while typedValue leaves them unrounded.
 */
#include "platform/report/Format.h"
#include "platform/report/CodePage1252.h"
#include "platform/report/Report.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

namespace orl::report {

QLocale reportLocale()
{
    // The default locale, which is the workstation's unless the program sets
    // another: the same one the entry boxes read and write with.
    QLocale l;
    // The C locale writes numbers without group separators by default, so US English stands in for
    // it.
    if (l.language() == QLocale::C)
        l = QLocale(QLocale::English, QLocale::UnitedStates);
    return l;
}

namespace {
// Expects plain text: an optional leading minus, digits, and a full stop before any decimals.
// Separators go in every three digits counted from the right, whatever grouping the locale itself
// uses: with US English "-1234567.5" becomes "-1,234,567.5".
QString grouped(const QString &plain, const QLocale &locale)
{
    // The sign comes off before digits are counted; left on, "-123" would count as four characters
    // and get a separator right after the minus.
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
    // Reports round halves to even, as the books' figures are rounded.
    const Money r = amount.roundHalfEven(2);
    // Zero is tested after the rounding, so -0.004 prints as 0.00 without a sign.
    return grouped(r.isZero() ? QStringLiteral("0.00") : r.toFixed(2), locale);
}

namespace {
// A date pattern's fields, each letter with the run it takes, as the
// locale's own formatting counts them.
std::vector<ValueFormat::PatternPart> patternParts(const QString &p, bool &twelveHour)
{
    // An empty list tells formatValue that the pattern was not split and that the locale must
    // print it.
    std::vector<ValueFormat::PatternPart> parts;
    twelveHour = false;
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = p[i].unicode();
        int run = 1;
        while (i + run < n && p[i + run] == p[i])
            ++run;
        // A field may take less than its run; the rest is read as a new field on the next turn, so
        // "MMMMM" is a long month name followed by a month number.
        int take = run;
        char16_t letter = c;
        switch (c) {
        case u'y':
            // Years come as four or two digits. A lone y is no field and prints as itself, so
            // "yyy" is a two-digit year followed by the letter y.
            take = run >= 4 ? 4 : run >= 2 ? 2 : 1;
            if (take == 1)
                letter = 0;
            break;
        case u'M':
        case u'd':
            take = std::min(run, 4);
            break;
        case u'h':
        case u'H':
        case u'm':
        case u's':
            take = std::min(run, 2);
            break;
        case u'a':
        case u'A':
            // "AP" and "ap" only; the locale formats any other form.
            if (!(i + 1 < n && p[i + 1].unicode() == (c == u'a' ? u'p' : u'P')))
                return {};
            take = 2;
            // Holds for the whole pattern, since the marker usually follows the hour it changes:
            // in "h:mm AP" the h has been split off before AP is seen.
            twelveHour = true;
            break;
        case u'z':
            // Either three letters or one, so "zz" counts as two single fields.
            take = run >= 3 ? 3 : 1;
            break;
        default:
            letter = 0;
            break;
        }
        ValueFormat::PatternPart part;
        part.letter = letter;
        part.repeat = take;
        // Built from c, because letter may just have been set to 0 to mark a literal.
        if (!letter)
            part.literal = QString(take, QChar(c));
        // Neighbouring literals are joined, so the comma and the space of ", " print as one part.
        if (!letter && !parts.empty() && !parts.back().letter)
            parts.back().literal += part.literal;
        else
            parts.push_back(std::move(part));
        i += take;
    }
    return parts;
}

// The texts of a date and time are built in a small buffer of their own and
// made a string once: a row of a long report formats a time on every line.
class TextBuffer {
public:
    void append(QStringView text)
    {
        // Once spilled, even a short text must follow into the string, or it would land ahead of
        // what is already there.
        if (!spilled_ && n_ + text.size() <= qsizetype(std::size(buf_))) {
            std::memcpy(buf_ + n_, text.utf16(), size_t(text.size()) * sizeof(char16_t));
            n_ += text.size();
            return;
        }
        if (!spilled_) {
            spill_ = QString(reinterpret_cast<const QChar *>(buf_), n_);
            spilled_ = true;
        }
        spill_ += text;
    }
    // v must not be negative. The width is a minimum: 7 at width 2 gives "07", while 12 at width 1
    // still gives "12".
    void appendNumber(int v, int width)
    {
        char16_t digits[16];
        int n = 0;
        // The digits come out last first; testing at the end lets 0 yield one digit.
        do {
            digits[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v > 0);
        char16_t text[32];
        int at = 0;
        // Padding stops at 16 zeros, which leaves room in text for the 16 digits the other buffer
        // can hold.
        for (int i = n; i < width && at < 16; ++i)
            text[at++] = u'0';
        while (n > 0)
            text[at++] = digits[--n];
        append(QStringView(text, at));
    }
    void appendTo(QString &out) const
    {
        if (spilled_)
            out += spill_;
        else
            out.append(reinterpret_cast<const QChar *>(buf_), n_);
    }

private:
    char16_t buf_[96];
    qsizetype n_ = 0;
    bool spilled_ = false;
    QString spill_;
};

// The locale's texts the patterns print, worked out once for each locale.
struct LocaleTexts {
    QLocale locale;
    bool digitsZeroToNine = false;
    QString am, pm, amUpper, pmUpper, amLower, pmLower;

    static const LocaleTexts &of(const QLocale &l)
    {
        // One entry per thread needs no lock. The reference handed out lasts only until the same
        // thread asks for another locale, which overwrites the entry.
        static thread_local std::optional<LocaleTexts> last;
        if (!last || !(last->locale == l)) {
            LocaleTexts t;
            t.locale = l;
            t.digitsZeroToNine = l.zeroDigit() == u"0";
            t.am = l.amText();
            t.pm = l.pmText();
            t.amUpper = t.am.toUpper();
            t.pmUpper = t.pm.toUpper();
            t.amLower = t.am.toLower();
            t.pmLower = t.pm.toLower();
            last = std::move(t);
        }
        return *last;
    }
};

// The pattern's text for a date and time, as QLocale::toString gives it;
// false where the locale is left to do it (digits other than 0-9, years
// outside 1-9999).
bool formatParts(QString &out, const ValueFormat &f, QDate date, QTime time, const QLocale &l)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // An invalid date also ends here, since getDate sets its year to 0.
    if (year < 1 || year > 9999)
        return false;
    const LocaleTexts &texts = LocaleTexts::of(l);
    if (!texts.digitsZeroToNine)
        return false;
    TextBuffer b;
    for (const ValueFormat::PatternPart &p : f.parts) {
        const int r = p.repeat;
        switch (p.letter) {
        case 0: b.append(p.literal); break;
        // Two digits keep their leading zero: 2005 under yy prints "05".
        case u'y': b.appendNumber(r == 4 ? year : year % 100, r); break;
        case u'M':
            // One or two letters print the number, three the short name and four the long one;
            // days below follow the same rule.
            if (r <= 2)
                b.appendNumber(month, r);
            else
                b.append(l.monthName(month, r == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
            break;
        case u'd':
            if (r <= 2)
                b.appendNumber(day, r);
            else
                b.append(l.dayName(date.dayOfWeek(), r == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
            break;
        case u'h': {
            int hour = time.hour();
            // With an AM/PM marker 0 becomes 12 and 13 becomes 1; without one, h prints the
            // 24-hour value just as H does.
            if (f.twelveHour) {
                if (hour > 12)
                    hour -= 12;
                else if (hour == 0)
                    hour = 12;
            }
            b.appendNumber(hour, r);
            break;
        }
        case u'H': b.appendNumber(time.hour(), r); break;
        case u'm': b.appendNumber(time.minute(), r); break;
        case u's': b.appendNumber(time.second(), r); break;
        case u'a': b.append(time.hour() < 12 ? texts.amLower : texts.pmLower); break;
        case u'A': b.append(time.hour() < 12 ? texts.amUpper : texts.pmUpper); break;
        case u'z': {
            char16_t ms[3] = {char16_t(u'0' + time.msec() / 100), char16_t(u'0' + time.msec() / 10 % 10),
                              char16_t(u'0' + time.msec() % 10)};
            qsizetype n = 3;
            // A single z drops trailing zeros but keeps the first digit: 120 ms gives "12", 50 ms
            // "05" and 0 ms "0".
            if (r == 1) {
                if (ms[2] == u'0')
                    --n;
                if (n == 2 && ms[1] == u'0')
                    --n;
            }
            b.append(QStringView(ms, n));
            break;
        }
        }
    }
    // The caller's string is touched only here, after the last point that can return false, so a
    // refusal leaves it unchanged for the fallback.
    b.appendTo(out);
    return true;
}
} // namespace

ValueFormat ValueFormat::parse(const QString &format)
{
    ValueFormat f;
    f.text = format;
    if (format == u"money") {
        f.kind = Amount;
    } else if (format.startsWith(u"number")) {
        f.kind = Number;
        const QString d = format.section(u':', 1);
        // "number" alone means two decimals and "number:3" three; a suffix that is not a number
        // reads as 0.
        f.decimals = d.isEmpty() ? 2 : d.toInt();
    } else if (format == u"integer") {
        f.kind = Integer;
    } else if (format.startsWith(u"date:") || format.startsWith(u"datetime:")) {
        f.kind = format.startsWith(u"date:") ? Date : DateTime;
        // Takes everything after the first colon, so the colons of a time survive:
        // "datetime:hh:mm" gives "hh:mm".
        f.pattern = format.section(u':', 1);
        if (f.kind == Date && (f.pattern == u"short" || f.pattern == u"long")) {
            f.regional = f.pattern == u"short" ? ShortDate : LongDate;
            return f;
        }
        // A pattern that shows the zone is printed in local time; every
        // other one prints the time as the database holds it.
        f.zone = f.pattern.contains(u't');
        // Quoted text and zones are not understood by patternParts, so such patterns keep no parts
        // and go to the locale.
        if (!f.zone && !f.pattern.contains(u'\''))
            f.parts = patternParts(f.pattern, f.twelveHour);
    }
    return f;
}

QString ValueFormat::patternFor(const QLocale &locale) const
{
    switch (regional) {
    case Fixed:
        break;
    case ShortDate: {
        // Two-digit years are widened, "M/d/yy" to "M/d/yyyy". The test is needed because
        // replacing inside "yyyy" would double it to eight letters.
        QString p = locale.dateFormat(QLocale::ShortFormat);
        if (!p.contains(QStringLiteral("yyyy")))
            p.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        return p;
    }
    case LongDate: {
        // A heading names the day by its date; the weekday and what parts
        // it from the date ("dddd, " or "dddd ") are left out.
        static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
        // "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy"; trimming removes a space left where the
        // weekday stood last.
        return locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
    }
    }
    return pattern;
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
        // The cast is valid only because the type was checked just above; it reads the text
        // without copying it.
        const QString &text = *static_cast<const QString *>(value.constData());
        bool hasTime = false;
        if (readIsoDateTime(QStringView(text).trimmed(), r.date, r.time, hasTime)) {
            r.valid = r.wallClock = true;
            return r;
        }
    }
    // Other types, and texts that are not ISO dates, end here. wallClock is not set for them,
    // which keeps them off the split-pattern path in formatValue.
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
    // UTC has no daylight saving, so a time such as 02:30 cannot be shifted by a local clock
    // change.
    return QDateTime(date, time, Qt::UTC);
}

namespace {
// A figure rounded to `decimals` with its halves to even; the formatting
// that follows then has nothing left to round.
double halfEven(double v, int decimals)
{
    if (!std::isfinite(v) || decimals < 0 || decimals > 15)
        return v;
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    // From about 9.0e15 a double has no room left for a fraction, so there is nothing to round.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e15)
        return v;
    // The text of the double to 15 significant digits decides whether it is
    // a half: 0.125 is, 0.12500000001 is not.
    const double floorPart = std::floor(scaled);
    // Twelve digits absorb the noise of the multiplication: 1.005 scales to just under 100.5 and
    // still counts as a half, giving 1.00.
    const QString exact = QString::number(scaled - floorPart, 'g', 12);
    if (exact == QStringLiteral("0.5")) {
        // 0.125 at two decimals scales to 12.5 and stays at 12, while 0.375 scales to 37.5 and
        // goes up to 38. Negative halves work too: -12.5 has the floor -13, which is odd, so it
        // becomes -12.
        const double even = std::fmod(floorPart, 2.0) == 0.0 ? floorPart : floorPart + 1.0;
        return even / scale;
    }
    return std::round(scaled) / scale;
}

QString plainText(const QVariant &value)
{
    // Most values of a report are the database's texts: shown as they are.
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>().toPlain();
    // Fifteen significant digits hide binary noise, so the sum of 0.1 and 0.2 prints as 0.3.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}
} // namespace

// A reading passed in must come from this same value, as it is used in place of reading the value
// again. NULL gives an empty text under every format.
QString formatValue(const QVariant &value, const ValueFormat &format, const QLocale &l, const DateReading *reading)
{
    if (isNull(value))
        return {};
    switch (format.kind) {
    case ValueFormat::Amount:
        return formatMoney(asMoney(value), l);
    case ValueFormat::Number:
        if (value.userType() == qMetaTypeId<Money>())
            return grouped(value.value<Money>().roundHalfEven(std::clamp(format.decimals, 0, 4)).toFixed(format.decimals), l);
        return l.toString(halfEven(value.toDouble(), format.decimals), 'f', format.decimals);
    case ValueFormat::Integer:
        return l.toString(value.toLongLong());
    case ValueFormat::Date:
    case ValueFormat::DateTime: {
        const DateReading own = reading ? DateReading() : DateReading::of(value);
        const DateReading &r = reading ? *reading : own;
        // A value that does not read as a date is shown as its own text rather than left blank.
        if (!r.valid)
            return value.toString();
        if (format.regional != ValueFormat::Fixed)
            return l.toString(r.date, format.patternFor(l));
        // When formatParts refuses, control falls through to the locale below.
        if (!format.parts.empty() && r.wallClock) {
            QString out;
            out.reserve(format.pattern.size() + 8);
            if (formatParts(out, format, r.date, r.time, l))
                return out;
        }
        return l.toString(r.dateTime(format.zone), format.pattern);
    }
    case ValueFormat::Plain:
        break;
    }
    return plainText(value);
}

// Parses the format and fetches the locale on every call; for many rows, parse once and use the
// overload above.
QString formatValue(const QVariant &value, const QString &format)
{
    return formatValue(value, ValueFormat::parse(format), reportLocale());
}

// Follows the cases of formatValue but keeps the figures whole: 12.345 under "number:2" stays
// 12.345, as the rounding belongs to the display.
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
        // Text that is no date stays text, so the result's type can differ from what the format
        // names.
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
    // The same widening of the year as in ValueFormat::patternFor; change both together so that
    // dates agree.
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString date = locale.toString(when.date(), dateFormat);
    if (dateAloneAtMidnight && when.time() == QTime(0, 0))
        return date;
    // The long time without the time zone the desktop's form does not show.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Taking out the t of "h:mm:ss AP t" leaves a space at the end, which trimmed() removes below.
    timeFormat.remove(u't');
    return date + u' ' + locale.toString(when.time(), timeFormat.trimmed());
}

char windows1252(char16_t u)
{
    // ASCII and 0xA0 to 0xFF have the same codes in Unicode and Windows-1252; everything else goes
    // through the table, and what it has no byte for becomes a question mark.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    const unsigned char high = cp1252High(u);
    return high ? char(high) : '?';
}

// Writes one byte for each UTF-16 unit, which lets the size be set beforehand; a character stored
// as a surrogate pair therefore takes two bytes.
void appendWindows1252(QByteArray &out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    // Taken after the resize, which may move the array's storage.
    char *o = out.data() + at;
    for (const QChar c : text)
        *o++ = windows1252(c.unicode());
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

} // namespace orl::report

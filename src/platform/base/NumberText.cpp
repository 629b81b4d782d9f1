/*
 * Turns typed text into amounts, rates, whole numbers and doubles, and writes such values back as
 * text. A reader has scan split its text into sign, whole digits and fraction, then converts those
 * parts for its own type and reports failure as a status. The writers go the other way: they build
 * plain text with a point first and put in the locale's signs last. Nothing is kept between calls;
 * the locale comes in with each one.
 */
#include "platform/base/NumberText.h"
#include "platform/base/AppError.h"

#include <QStringList>
#include <cmath>

namespace orl {

namespace {

// A number's parts, digits only: what both forms have in common.
struct Digits {
    bool negative = false;
    QString whole;
    QString fraction;
};

bool isBlankGroup(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// One written form: its decimal sign and the characters that group digits.
struct Form {
    QChar decimal;
    QString groups;

    bool isGroup(QChar c) const { return groups.contains(c); }
};

Form regionalForm(const QLocale &locale)
{
    Form f;
    const QString point = locale.decimalPoint();
    // Scanning compares single characters, so only the first one of the locale's text counts; an
    // empty text falls back to the point.
    f.decimal = point.isEmpty() ? u'.' : point.at(0);
    // A group sign equal to the decimal sign is left out; the form then takes ungrouped digits
    // only.
    const QString group = locale.groupSeparator();
    if (!group.isEmpty()) {
        // A blank groups digits under locales that group with a (no-break)
        // blank; a person types the ordinary one.
        if (isBlankGroup(group.at(0)))
            f.groups = QStringLiteral(" \u00A0\u202F");
        else if (group.at(0) != f.decimal)
            f.groups = group.left(1);
    }
    return f;
}

// Writes negative only when it returns true, so text without a sign keeps the caller's default of
// false.
bool isSign(QChar c, const QLocale &locale, bool &negative)
{
    if (c == u'-' || c == QChar(0x2212) || (!locale.negativeSign().isEmpty() && c == locale.negativeSign().at(0))) {
        negative = true;
        return true;
    }
    if (c == u'+' || (!locale.positiveSign().isEmpty() && c == locale.positiveSign().at(0))) {
        negative = false;
        return true;
    }
    return false;
}

// The text in one form: a sign, digits grouped by threes (the first group one
// to three digits) or not grouped at all, an optional decimal sign and
// decimals. Nothing else.
std::optional<Digits> scanForm(const QString &t, const Form &form, const QLocale &locale)
{
    Digits d;
    int i = 0;
    if (i < t.size() && isSign(t[i], locale, d.negative))
        ++i;
    int sinceGroup = -1;   // digits since the last group sign; -1 before any
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            if (point) {
                d.fraction += c;
            } else {
                d.whole += c;
                if (sinceGroup >= 0)
                    ++sinceGroup;
            }
        } else if (!point && c == form.decimal) {
            point = true;
        } else if (!point && form.isGroup(c)) {
            // The first group may hold one to three digits, each later one exactly three:
            // "1234,567" fails because four digits precede the first comma, "12,34,567" at the
            // second comma with sinceGroup at 2.
            if (sinceGroup < 0 ? (d.whole.isEmpty() || d.whole.size() > 3) : sinceGroup != 3)
                return std::nullopt;
            sinceGroup = 0;
        } else {
            return std::nullopt;
        }
        // The decimal sign closes the last group: in "1,234.5" sinceGroup is 3 at the point and
        // passes, in "1,23.5" it is 2 and fails. Setting it back to -1 keeps the decimals out of
        // the group check after the loop.
        if (point && sinceGroup >= 0 && sinceGroup != 3)
            return std::nullopt;
        if (point)
            sinceGroup = -1;
    }
    if (sinceGroup >= 0 && sinceGroup != 3)
        return std::nullopt;
    // A lone sign or decimal sign ends here; ".5" and "5." pass, as one side has digits.
    if (d.whole.isEmpty() && d.fraction.isEmpty())
        return std::nullopt;
    return d;
}

// The workstation's form first, then the plain one.
NumberStatus scan(const QString &text, const QLocale &locale, Digits &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NumberStatus::Empty;
    // The order decides ambiguous text. With a decimal comma and grouping points, "1,000" matches
    // here as one and never reaches the plain form, while "1,234.50" fails at its point and is
    // then read as 1234.5 below.
    if (auto d = scanForm(t, regionalForm(locale), locale)) {
        out = *d;
        return NumberStatus::Ok;
    }
    if (auto d = scanForm(t, Form{u'.', QStringLiteral(",")}, QLocale::c())) {
        out = *d;
        return NumberStatus::Ok;
    }
    return NumberStatus::NotANumber;
}

// The plain text the exact parsers read: "-1234.5".
QString plainText(const Digits &d)
{
    QString s = d.negative ? QStringLiteral("-") : QString();
    s += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!d.fraction.isEmpty())
        s += u'.' + d.fraction;
    return s;
}

template <class T>
NumberRead<T> status(NumberStatus s)
{
    NumberRead<T> r;
    r.status = s;
    return r;
}

template <class T>
NumberRead<T> value(T v)
{
    NumberRead<T> r;
    r.status = NumberStatus::Ok;
    r.value = v;
    return r;
}

QString groupedDigits(const QString &whole, const QString &group)
{
    QString out;
    // A separator goes where a multiple of three digits is left: in "1234567" before index 1 (six
    // left) and index 4 (three left).
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += group;
        out += whole[i];
    }
    return out;
}

// "-12.5" with the locale's signs, no grouping.
QString regionalPlain(const QString &plain, const QLocale &locale)
{
    QString s = plain;
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    s.replace(u'.', locale.decimalPoint());
    return negative ? locale.negativeSign() + s : s;
}

} // namespace

QString numberTooLargeMessage()
{
    return QStringLiteral("The number is too large.");
}

QString amountTooLargeMessage()
{
    return QStringLiteral("The amount is too large.");
}

Money largestDocumentAmount()
{
    return Money::fromRaw(999999999999 * Money::kScale + 9900);
}

NumberRead<Money> readAmount(const QString &text, const QLocale &locale)
{
    Digits d;
    if (const NumberStatus s = scan(text, locale, d); s != NumberStatus::Ok)
        return status<Money>(s);
    // Money::parse throws on overflow, and so do the two roundings, whose results are not needed.
    // Both are tried because writeAmount rounds half to even and toFixed half away from zero.
    try {
        const std::optional<Money> m = Money::parse(plainText(d));
        if (!m)
            return status<Money>(NumberStatus::NotANumber);
        // What is read must also be showable to the cent.
        (void)m->roundHalfAway(2);
        (void)m->roundHalfEven(2);
        return value(*m);
    } catch (const AppError &) {
        return status<Money>(NumberStatus::TooLarge);
    }
}

NumberRead<Rate> readRate(const QString &text, const QLocale &locale)
{
    Digits d;
    if (const NumberStatus s = scan(text, locale, d); s != NumberStatus::Ok)
        return status<Rate>(s);
    try {
        if (const std::optional<Rate> r = Rate::parse(plainText(d)))
            return value(*r);
        return status<Rate>(NumberStatus::NotANumber);
    } catch (const AppError &) {
        return status<Rate>(NumberStatus::TooLarge);
    }
}

NumberRead<qint64> readWhole(const QString &text, const QLocale &locale, qint64 min, qint64 max)
{
    Digits d;
    if (const NumberStatus s = scan(text, locale, d); s != NumberStatus::Ok)
        return status<qint64>(s);
    // Zero decimals are accepted, so "2.0" is 2. This test precedes the range test, so a huge
    // number with a fraction is NotANumber, not TooLarge.
    for (QChar c : d.fraction)
        if (c != u'0')
            return status<qint64>(NumberStatus::NotANumber);
    qint64 v = 0;
    for (QChar c : d.whole) {
        const int digit = c.unicode() - '0';
        // Negative numbers are built downwards so that the least value fits.
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, d.negative ? -digit : digit, &v))
            return status<qint64>(NumberStatus::TooLarge);
    }
    // A value below min gets the same TooLarge status as one above max.
    if (v < min || v > max)
        return status<qint64>(NumberStatus::TooLarge);
    return value(v);
}

NumberRead<double> readDouble(const QString &text, const QLocale &locale)
{
    Digits d;
    if (const NumberStatus s = scan(text, locale, d); s != NumberStatus::Ok)
        return status<double>(s);
    bool ok = false;
    // The scan has already proved the text to be a number, so a failed conversion is reported as a
    // matter of range.
    const double v = QLocale::c().toDouble(plainText(d), &ok);
    if (!ok || !std::isfinite(v))
        return status<double>(NumberStatus::TooLarge);
    return value(v);
}

QString writeAmount(Money amount, const QLocale &locale, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    QString plain;
    bool zero = false;
    try {
        // Rounding here first settles ties to even, which toFixed alone would round away from
        // zero: 0.125 becomes 0.12, not 0.13. The toFixed that follows finds nothing left to
        // round.
        const Money r = amount.roundHalfEven(decimals);
        plain = r.toFixed(decimals);
        zero = r.isZero();
    } catch (const AppError &) {
        // Four decimals are all an amount holds, so this call rounds nothing and cannot overflow.
        plain = amount.toFixed(4);
    }
    const bool negative = plain.startsWith(u'-');
    const QString digits = negative ? plain.mid(1) : plain;
    const int dot = digits.indexOf(u'.');
    const QString whole = dot < 0 ? digits : digits.left(dot);
    QString text = groupedDigits(whole, locale.groupSeparator());
    if (dot >= 0)
        text += locale.decimalPoint() + digits.mid(dot + 1);
    return negative && !zero ? locale.negativeSign() + text : text;
}

QString writeNumber(Rate value, const QLocale &locale)
{
    return regionalPlain(value.toPlain(), locale);
}

QString writeNumber(Money value, const QLocale &locale)
{
    return regionalPlain(value.toPlain(), locale);
}

QString writeNumber(double value, const QLocale &locale)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as 0.3.
    QString plain = QString::number(value, 'g', 15);
    if (plain.contains(u'e')) {
        // The readers take no exponents: write every digit instead.
        plain = QString::number(value, 'f', 15);
        // The fixed form has a point with 15 decimals, so trimming stops there and zeros of the
        // whole part survive: 1e20 keeps all twenty. 0.00001 arrives as 1e-05 and leaves as
        // "0.00001".
        while (plain.endsWith(u'0'))
            plain.chop(1);
        if (plain.endsWith(u'.'))
            plain.chop(1);
    }
    return regionalPlain(plain, locale);
}

} // namespace orl

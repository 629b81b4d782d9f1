#include "platform/base/Money.h"
#include "platform/base/AppError.h"

#include <cmath>
#include <limits>

namespace orl {

namespace {
// An amount past the range can only come from what was typed or stored
// (each figure fits, their sum or product does not): a refusal, so that a
// window that did not check its total first says so instead of ending.
[[noreturn]] void overflow()
{
    AppError e(kOverflowNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Overflow"));
    e.markRefusal(QStringLiteral("With this amount the total would be too large."));
    throw e;
}

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// n / d rounded to a whole number as asked (d > 0).
__int128 roundedQuotient(__int128 n, __int128 d, Rounding rounding)
{
    __int128 q = n / d;
    const __int128 r = n % d;          // sign follows n
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > d || (twice == d && (rounding == Rounding::HalfAway || q % 2 != 0)))
        q += n < 0 ? -1 : 1;
    return q;
}

qint64 checkedRaw(__int128 v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        overflow();
    return qint64(v);
}

// Rounds raw ten-thousandths to a multiple of `step`; a result outside the
// range is an overflow, never a wrapped value.
qint64 roundTo(qint64 raw, qint64 step, Rounding rounding)
{
    if (step <= 1)
        return raw;
    return checkedRaw(roundedQuotient(raw, step, rounding) * step);
}

// Ten-thousandths of an exact quotient n / d, rounded to `decimals` decimals.
qint64 scaledResult(__int128 n, __int128 d, Rounding rounding, int decimals)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const qint64 step = pow10(4 - std::clamp(decimals, 0, 4));
    return checkedRaw(roundedQuotient(n, d * step, rounding) * step);
}

qint64 roundedLong(long double v, Rounding rounding)
{
    if (!std::isfinite((double)v) || std::fabs((double)v) > 9.2e18)
        overflow();
    return (qint64)(rounding == Rounding::HalfEven ? std::nearbyintl(v) : std::roundl(v));
}

// Decimal text to ten-thousandths; see Money::parse. More than four decimals
// are rounded as asked.
std::optional<Money> parseDecimal(const QString &input, Rounding rounding);
} // namespace

Money Money::fromInt(qint64 units)
{
    qint64 r;
    if (__builtin_mul_overflow(units, kScale, &r))
        overflow();
    return fromRaw(r);
}

Money Money::fromDouble(double value, Rounding rounding)
{
    if (!std::isfinite(value))
        overflow();
    // Go through ten decimals of the double, so that 0.1 + 0.2 style noise
    // does not decide a tie.
    const QString text = QString::number(value, 'f', 10);
    if (auto m = parseDecimal(text, rounding))
        return *m;
    overflow();
}

std::optional<Money> Money::parse(const QString &input)
{
    return parseDecimal(input, Rounding::HalfEven);
}

namespace {
std::optional<Money> parseDecimal(const QString &input, Rounding rounding)
{
    const QString t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[i] == u'+' || t[i] == u'-') {
        negative = t[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    bool sawPoint = false;
    qint64 frac = 0;
    int fracDigits = 0;
    int extra = 0;          // first dropped decimal digits, for rounding
    bool extraNonZero = false;
    int lastGroup = -1;     // digits since the last grouping comma
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            int d = c.unicode() - '0';
            if (!sawPoint) {
                if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, d, &whole))
                    overflow();
                ++digits;
                if (lastGroup >= 0)
                    ++lastGroup;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4 && extra == 0 && !extraNonZero) {
                extra = d + 1;  // remember the first dropped digit (+1 so 0 is seen)
                ++fracDigits;
            } else {
                if (d != 0)
                    extraNonZero = true;
            }
        } else if (c == u',' && !sawPoint && digits > 0) {
            if (lastGroup >= 0 && lastGroup != 3)
                return std::nullopt;
            lastGroup = 0;
        } else if (c == u'.' && !sawPoint) {
            if (lastGroup >= 0 && lastGroup != 3)
                return std::nullopt;
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (lastGroup >= 0 && lastGroup != 3)
        return std::nullopt;
    if (digits == 0 && fracDigits == 0)
        return std::nullopt;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    qint64 raw;
    if (__builtin_mul_overflow(whole, Money::kScale, &raw) || __builtin_add_overflow(raw, frac, &raw))
        overflow();
    if (extra > 0) {
        int dropped = extra - 1;
        bool up = rounding == Rounding::HalfAway
                      ? dropped >= 5
                      : dropped > 5 || (dropped == 5 && (extraNonZero || (raw % 2) != 0));
        if (up && __builtin_add_overflow(raw, 1, &raw))
            overflow();
    }
    return Money::fromRaw(negative ? -raw : raw);
}
} // namespace

Money Money::fromDb(const QVariant &value, Stored stored)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromRaw(value.toLongLong());
    case QMetaType::Double:
        if (stored == Stored::Units)
            return fromDouble(value.toDouble(), Rounding::HalfEven);
        // A sum the database could only give as a real number because no
        // integer holds it (the server's numeric SUM, SQLite's integer
        // arithmetic turned real): a total past the range, not a wrong type.
        if (std::fabs(value.toDouble()) >= 0x1p63)
            overflow();
        throw AppError(kTypeMismatchNumber, QStringLiteral("Orlanbrooke"),
                       QStringLiteral("Type mismatch: the amount %1 came back from the database as a real number; "
                                      "amounts are whole ten-thousandths")
                           .arg(value.toDouble(), 0, 'g', 17));
    default:
        if (value.canConvert<Money>() && value.userType() == qMetaTypeId<Money>())
            return value.value<Money>();
        if (auto m = parse(value.toString()))
            return *m;
        return {};
    }
}

Money Money::rounded(int decimals, Rounding rounding) const
{
    return fromRaw(roundTo(raw_, pow10(4 - std::clamp(decimals, 0, 4)), rounding));
}

Money Money::roundHalfEven(int decimals) const
{
    return rounded(decimals, Rounding::HalfEven);
}

Money Money::roundHalfAway(int decimals) const
{
    return rounded(decimals, Rounding::HalfAway);
}

QString Money::toFixed(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const qint64 r = roundHalfAway(decimals).raw_;
    const quint64 a = r < 0 ? quint64(-(r + 1)) + 1 : quint64(r);
    QString s = QString::number(a / kScale);
    if (decimals > 0) {
        QString f = QString::number(a % kScale).rightJustified(4, u'0');
        s += u'.' + f.left(decimals);
    }
    if (r < 0)
        s.prepend(u'-');
    return s;
}

QString Money::toPlain() const
{
    QString s = toFixed(4);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

Money Money::operator+(Money o) const
{
    qint64 r;
    if (__builtin_add_overflow(raw_, o.raw_, &r))
        overflow();
    return fromRaw(r);
}

Money Money::operator-(Money o) const
{
    qint64 r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        overflow();
    return fromRaw(r);
}

std::optional<Money> Money::plus(Money o) const
{
    qint64 r;
    if (__builtin_add_overflow(raw_, o.raw_, &r))
        return std::nullopt;
    return fromRaw(r);
}

std::optional<Money> Money::minus(Money o) const
{
    qint64 r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        return std::nullopt;
    return fromRaw(r);
}

Money Money::operator-() const
{
    if (raw_ == std::numeric_limits<qint64>::min())
        overflow();
    return fromRaw(-raw_);
}

Money Money::times(Rate rate, Rounding rounding, int decimals) const
{
    return fromRaw(scaledResult(__int128(raw_) * rate.raw(), Rate::kScale, rounding, decimals));
}

Money Money::dividedBy(Rate rate, Rounding rounding, int decimals) const
{
    if (rate.isZero())
        throw AppError(11, QStringLiteral("Orlanbrooke"), QStringLiteral("Division by zero"));
    return fromRaw(scaledResult(__int128(raw_) * Rate::kScale, rate.raw(), rounding, decimals));
}

Money Money::times(double factor, Rounding rounding) const
{
    return fromRaw(roundedLong((long double)raw_ * (long double)factor, rounding));
}

Money Money::dividedBy(double divisor, Rounding rounding) const
{
    if (divisor == 0)
        throw AppError(11, QStringLiteral("Orlanbrooke"), QStringLiteral("Division by zero"));
    return fromRaw(roundedLong((long double)raw_ / (long double)divisor, rounding));
}

} // namespace orl

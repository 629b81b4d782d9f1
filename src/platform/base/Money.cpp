#include "platform/base/Money.h"
#include "platform/base/AppError.h"

#include <cmath>
#include <limits>

namespace orl {

namespace {
[[noreturn]] void overflow()
{
    throw AppError(kOverflowNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Overflow"));
}

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Rounds raw ten-thousandths to a multiple of `step`.
qint64 roundTo(qint64 raw, qint64 step, bool halfEven)
{
    if (step <= 1)
        return raw;
    qint64 q = raw / step;
    qint64 r = raw % step;          // sign follows raw
    qint64 twice = 2 * (r < 0 ? -r : r);
    int dir = raw < 0 ? -1 : 1;
    if (twice > step || (twice == step && (!halfEven || (q % 2) != 0)))
        q += dir;
    return q * step;
}
} // namespace

Money Money::fromInt(qint64 units)
{
    qint64 r;
    if (__builtin_mul_overflow(units, kScale, &r))
        overflow();
    return fromRaw(r);
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        overflow();
    // Go through the shortest decimal text of the double, so that 0.1 + 0.2
    // style noise does not decide a tie.
    const QString text = QString::number(value, 'f', 10);
    if (auto m = parse(text))
        return *m;
    overflow();
}

std::optional<Money> Money::parse(const QString &input)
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
    if (__builtin_mul_overflow(whole, kScale, &raw) || __builtin_add_overflow(raw, frac, &raw))
        overflow();
    if (extra > 0) {
        int dropped = extra - 1;
        bool up = dropped > 5 || (dropped == 5 && (extraNonZero || (raw % 2) != 0));
        if (up && __builtin_add_overflow(raw, 1, &raw))
            overflow();
    }
    return fromRaw(negative ? -raw : raw);
}

Money Money::fromDb(const QVariant &value)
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
        // A value that is not ours (an expression's result): read as units.
        return fromDouble(value.toDouble());
    default:
        if (value.canConvert<Money>() && value.userType() == qMetaTypeId<Money>())
            return value.value<Money>();
        if (auto m = parse(value.toString()))
            return *m;
        return {};
    }
}

Money Money::roundHalfEven(int decimals) const
{
    return fromRaw(roundTo(raw_, pow10(4 - std::clamp(decimals, 0, 4)), true));
}

Money Money::roundHalfAway(int decimals) const
{
    return fromRaw(roundTo(raw_, pow10(4 - std::clamp(decimals, 0, 4)), false));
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

Money Money::operator-() const
{
    if (raw_ == std::numeric_limits<qint64>::min())
        overflow();
    return fromRaw(-raw_);
}

Money Money::times(double rate) const
{
    const long double v = (long double)raw_ * (long double)rate;
    if (!std::isfinite((double)v) || std::fabs((double)v) > 9.2e18)
        overflow();
    return fromRaw((qint64)std::nearbyintl(v));   // default rounding mode: ties to even
}

Money Money::dividedBy(double divisor) const
{
    if (divisor == 0)
        throw AppError(11, QStringLiteral("Orlanbrooke"), QStringLiteral("Division by zero"));
    const long double v = (long double)raw_ / (long double)divisor;
    if (!std::isfinite((double)v) || std::fabs((double)v) > 9.2e18)
        overflow();
    return fromRaw((qint64)std::nearbyintl(v));
}

} // namespace orl

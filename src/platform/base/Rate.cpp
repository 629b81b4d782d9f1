/*
 * Turns decimal text, doubles, whole numbers and percentages into a count of millionths, and that
 * count back into text. Text and doubles share one digit reader, rateMillionths, which builds the
 * magnitude first and applies the sign last. parse gives it no rounding, so digits that would be
 * lost mean a refusal; fromDouble names one. Checked arithmetic that leaves 64 bits ends in
 * rateOverflow, which throws.
 */
#include "platform/base/Rate.h"
#include "platform/base/AppError.h"

#include <cmath>

namespace orl {

namespace {
[[noreturn]] void rateOverflow()
{
    throw AppError(kOverflowNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Overflow"));
}

// Digits after the sixth decimal decide the rounding: `first` is the seventh
// digit, `rest` whether any later digit is not zero.
qint64 roundMillionths(qint64 magnitude, int first, bool rest, Rounding rounding)
{
    bool up = false;
    // The two modes differ only on an exact half: 0.1234565 arrives as 123456 with first 5, which
    // HalfAway lifts to 123457 and HalfEven leaves, 123456 being even.
    if (rounding == Rounding::HalfAway)
        up = first >= 5;
    else
        up = first > 5 || (first == 5 && (rest || magnitude % 2 != 0));
    if (up && __builtin_add_overflow(magnitude, 1, &magnitude))
        rateOverflow();
    return magnitude;
}

// Decimal text to millionths; digits beyond the sixth are rounded as asked,
// or refused when no rounding is given and one of them is not zero.
std::optional<qint64> rateMillionths(const QString &input, std::optional<Rounding> rounding)
{
    const QString t = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    int digits = 0, decimals = 0, first = 0;
    bool point = false, rest = false, dropped = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int d = c.unicode() - '0';
        ++digits;
        if (!point || decimals < 6) {
            if (point)
                ++decimals;
            if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, d, &value))
                rateOverflow();
        } else if (!dropped) {
            dropped = true;
            first = d;
        } else if (d != 0) {
            rest = true;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // Short input is scaled up: "0.12" arrives here as 12 with two decimals and becomes 120000.
    for (; decimals < 6; ++decimals)
        if (__builtin_mul_overflow(value, 10, &value))
            rateOverflow();
    if (dropped && (first != 0 || rest)) {
        if (!rounding)
            return std::nullopt;
        value = roundMillionths(value, first, rest, *rounding);
    }
    // The magnitude is at most the largest qint64, so negating it cannot overflow.
    return negative ? -value : value;
}
} // namespace

Rate Rate::fromInt(qint64 whole)
{
    qint64 r;
    if (__builtin_mul_overflow(whole, kScale, &r))
        rateOverflow();
    return fromRaw(r);
}

std::optional<Rate> Rate::parse(const QString &text)
{
    if (auto v = rateMillionths(text, std::nullopt))
        return fromRaw(*v);
    return std::nullopt;
}

Rate Rate::fromDouble(double value, Rounding rounding)
{
    if (!std::isfinite(value))
        rateOverflow();
    // Twelve decimals of the double decide, so that binary noise (0.12 is
    // 0.11999999999999999556) does not.
    if (auto v = rateMillionths(QString::number(value, 'f', 12), rounding))
        return fromRaw(*v);
    rateOverflow();
}

Rate Rate::fromPercent(Rate percent, Rounding rounding)
{
    const qint64 r = percent.raw_;
    qint64 q = r / 100;
    const qint64 rem = r % 100;
    // Division truncates toward zero, so the remainder decides the step: raw 250 gives 2 with
    // remainder 50, a tie that stays 2 under HalfEven and becomes 3 under HalfAway. The direction
    // comes from r, because q is 0 for a small negative such as -60.
    const qint64 twice = 2 * (rem < 0 ? -rem : rem);
    if (twice > 100 || (twice == 100 && (rounding == Rounding::HalfAway || q % 2 != 0)))
        q += r < 0 ? -1 : 1;
    return fromRaw(q);
}

QString Rate::toPlain() const
{
    // Adding 1 before negating keeps the smallest qint64, whose positive counterpart does not fit,
    // from overflowing.
    const quint64 a = raw_ < 0 ? quint64(-(raw_ + 1)) + 1 : quint64(raw_);
    QString s = QString::number(a / kScale);
    // Padding restores leading zeros: 5 millionths becomes 000005, giving 0.000005.
    QString f = QString::number(a % kScale).rightJustified(6, u'0');
    while (f.endsWith(u'0'))
        f.chop(1);
    if (!f.isEmpty())
        s += u'.' + f;
    return raw_ < 0 ? u'-' + s : s;
}

Rate Rate::operator+(Rate o) const
{
    qint64 r;
    if (__builtin_add_overflow(raw_, o.raw_, &r))
        rateOverflow();
    return fromRaw(r);
}

Rate Rate::operator-(Rate o) const
{
    qint64 r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        rateOverflow();
    return fromRaw(r);
}

} // namespace orl

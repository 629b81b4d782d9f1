#pragma once
// A rate as a fixed-point number with six decimals: a tax rate of 12 % is
// 0.12, held as 120000 millionths, so an amount times a rate is exact up to
// the one rounding the caller names.
#include "platform/base/Rounding.h"

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace orl {

class Rate {
public:
    static constexpr qint64 kScale = 1000000;

    constexpr Rate() = default;
    static constexpr Rate fromRaw(qint64 millionths) { Rate r; r.raw_ = millionths; return r; }
    static Rate fromInt(qint64 whole);
    // Exact decimal text: optional blanks, sign, digits, optional point and at
    // most six significant decimals. Nullopt for anything else (more decimals
    // would have to be rounded); overflow throws.
    static std::optional<Rate> parse(const QString &text);
    // The nearest millionth by the rounding named.
    static Rate fromDouble(double value, Rounding rounding);
    // The rate a percentage names: 12 gives 0.12.
    static Rate fromPercent(Rate percent, Rounding rounding);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    // Shortest plain text keeping every significant decimal: "0.12", "1".
    QString toPlain() const;

    Rate operator+(Rate o) const;
    Rate operator-(Rate o) const;
    bool isZero() const { return raw_ == 0; }
    constexpr auto operator<=>(const Rate &) const = default;

private:
    qint64 raw_ = 0;
};

} // namespace orl

#pragma once
// The money type of the books: a signed 64-bit count of ten-thousandths.
// Amounts never pass through a double on their way from the database to the
// screen; a double only enters where a rate multiplies an amount.
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace orl {

class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.raw_ = tenThousandths; return m; }
    static Money fromInt(qint64 units);
    // Nearest ten-thousandth, ties to even (the conversion rule of the money type).
    static Money fromDouble(double value);
    // Exact decimal text: optional blanks, sign, digits with optional grouping
    // commas, optional point and decimals. More than four decimals round half
    // to even. Nullopt when the text is not such a number; overflow throws.
    static std::optional<Money> parse(const QString &text);
    // A database value: NULL and empty text give 0; integers are ten-thousandths.
    static Money fromDb(const QVariant &value);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    QVariant toDb() const { return QVariant::fromValue<qint64>(raw_); }

    // Rounding to a number of decimals (0..4).
    Money roundHalfEven(int decimals = 2) const;
    Money roundHalfAway(int decimals = 2) const;

    // Plain text with exactly `decimals` decimals after rounding half away from
    // zero: "1234.50", "-0.50". No grouping.
    QString toFixed(int decimals = 2) const;
    // Shortest plain text keeping every significant decimal: "12", "0.1234".
    QString toPlain() const;

    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    // Amount times a rate, back to the nearest ten-thousandth (ties to even).
    Money times(double rate) const;
    Money dividedBy(double divisor) const;

    bool isZero() const { return raw_ == 0; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 raw_ = 0;
};

} // namespace orl

Q_DECLARE_METATYPE(orl::Money)

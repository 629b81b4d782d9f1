#pragma once
// The money type of the books: a signed 64-bit count of ten-thousandths.
// Amounts never pass through a double on their way from the database to the
// screen; rates multiply them as fixed-point `Rate`s, and every conversion
// that rounds names its rounding at the call.
#include "platform/base/Rate.h"
#include "platform/base/Rounding.h"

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
    // The nearest ten-thousandth of a number of whole units, by the rounding named.
    static Money fromDouble(double value, Rounding rounding);
    // Exact decimal text: optional blanks, sign, digits with optional grouping
    // commas, optional point and decimals. More than four decimals round half
    // to even. Nullopt when the text is not such a number; overflow throws.
    static std::optional<Money> parse(const QString &text);
    // How a database column holds an amount: the books' own INTEGER count of
    // ten-thousandths, or a REAL of whole units where a column is declared so.
    enum class Stored { TenThousandths, Units };
    // A database value: NULL and empty text give 0, an integer is ten-
    // thousandths, text is decimal units. A REAL is read as whole units only
    // from a column declared to hold units; from anywhere else it is refused
    // (type mismatch): it is arithmetic on ten-thousandths (Amount * 0.12)
    // that would read 10,000 times too large.
    static Money fromDb(const QVariant &value, Stored stored = Stored::TenThousandths);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    QVariant toDb() const { return QVariant::fromValue<qint64>(raw_); }

    // Rounding to a number of decimals (0..4).
    Money roundHalfEven(int decimals = 2) const;
    Money roundHalfAway(int decimals = 2) const;

    Money rounded(int decimals, Rounding rounding) const;

    // Plain text with exactly `decimals` decimals after rounding half away from
    // zero: "1234.50", "-0.50". No grouping. An amount whose rounding would
    // leave the range is refused (overflow), never wrapped.
    QString toFixed(int decimals = 2) const;
    // Shortest plain text keeping every significant decimal: "12", "0.1234".
    QString toPlain() const;

    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    // The sum or difference, or nothing when it leaves the money range: for
    // totals of typed amounts, where the window says so instead of failing.
    std::optional<Money> plus(Money o) const;
    std::optional<Money> minus(Money o) const;
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    // Amount times (or divided by) a rate, exactly, rounded once by the
    // rounding named to `decimals` decimals (0..4).
    Money times(Rate rate, Rounding rounding, int decimals = 4) const;
    Money dividedBy(Rate rate, Rounding rounding, int decimals = 4) const;
    // The same with a double, for factors that are not rates of the books.
    Money times(double factor, Rounding rounding) const;
    Money dividedBy(double divisor, Rounding rounding) const;

    bool isZero() const { return raw_ == 0; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 raw_ = 0;
};

} // namespace orl

Q_DECLARE_METATYPE(orl::Money)

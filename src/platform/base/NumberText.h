#pragma once
// Numbers as people type them and as the program shows them, in one place:
// every number box and grid cell reads through these readers and writes
// through these writers, so that what was shown reads back as it was under
// any regional setting.
//
// A reader takes the workstation's form first (its decimal sign and digit
// grouping; under a decimal-comma locale "12,50" is twelve and a half and
// "1,000" is one) and then the plain form the program also writes and that
// people type anywhere ("1,234.50", "12.5"). Blanks around the text and a
// leading sign are allowed; exponents ("1E5"), currency signs and anything
// else are not a number. A reader never throws: a number beyond the range of
// its type comes back as TooLarge, so that the field can say so and keep the
// text.
#include "platform/base/Money.h"
#include "platform/base/Rate.h"

#include <QLocale>
#include <QString>
#include <limits>
#include <optional>

namespace orl {

enum class NumberStatus {
    Ok,
    Empty,        // nothing but blanks
    NotANumber,   // no number in either form (an exponent included)
    TooLarge,     // a number, but beyond the range of the type asked for
};

template <class T>
struct NumberRead {
    NumberStatus status = NumberStatus::Empty;
    T value{};

    bool ok() const { return status == NumberStatus::Ok; }
    explicit operator bool() const { return ok(); }
    const T &operator*() const { return value; }
    std::optional<T> optional() const { return ok() ? std::optional<T>(value) : std::nullopt; }
};

// The message for a number beyond its range; the other refusals keep each
// field's own message ("Invalid amount.", "Invalid number.").
QString numberTooLargeMessage();
// The same for an amount (a cell or box of money): "The amount is too large."
QString amountTooLargeMessage();

// The largest amount one document or one of its lines may carry, either
// sign: twelve whole digits and the cents. The money range holds some 922
// of them, so a bank's month, a book's year or a ledger's total over
// documents of this size still fits where the range alone would let two
// documents make every such total refused.
Money largestDocumentAmount();

// An amount, to four decimals (more decimals round half to even). TooLarge
// beyond the money range, and also for an amount whose rounding to the cent
// would leave it, so that what is read can always be shown.
NumberRead<Money> readAmount(const QString &text, const QLocale &locale);
// A number as a rate value, as typed: "12,5" is 12.5 (a percentage stays a
// percentage; Rate::fromPercent makes the fraction). At most six decimals;
// more are not a number rather than a silently rounded one.
NumberRead<Rate> readRate(const QString &text, const QLocale &locale);
// A whole number between `min` and `max` (days, page numbers, counters):
// "1,000" under a decimal-comma locale is 1, "2,5" is not whole (NotANumber),
// a whole number outside the bounds is TooLarge.
NumberRead<qint64> readWhole(const QString &text, const QLocale &locale,
                             qint64 min = std::numeric_limits<qint64>::min(),
                             qint64 max = std::numeric_limits<qint64>::max());
// Any number, as a double (the general numeric test); TooLarge only beyond
// the range of a double.
NumberRead<double> readDouble(const QString &text, const QLocale &locale);

// An amount with `decimals` decimals (0..4, a half to the even neighbour),
// the locale's decimal sign, digit grouping and negative sign: "1,234.50",
// "1 234,50". An amount whose rounding would leave the money range is shown
// unrounded rather than refused.
QString writeAmount(Money amount, const QLocale &locale, int decimals = 2);
// A rate or other plain number, shortest, with the locale's decimal sign and
// no grouping: 12.5 as "12.5" or "12,5", 2 as "2".
QString writeNumber(Rate value, const QLocale &locale);
QString writeNumber(double value, const QLocale &locale);
// An amount the same way, keeping every significant decimal up to four
// ("1000.5", "1000,5", "-0.1234"): for computed cells that are not shown to
// the cent.
QString writeNumber(Money value, const QLocale &locale);

} // namespace orl

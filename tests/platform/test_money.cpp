/*
 * Pins down the exact decimal arithmetic of amounts and rates through tables of text and expected
 * results. Money is held as a whole number of ten-thousandths and Rate as a whole number of
 * millionths, and raw() exposes these counts. Text, doubles and database values are converted into
 * them, calculated with and turned back into text, with the rounding named wherever digits may be
 * lost. Malformed text gives an empty optional, while a result that does not fit throws AppError.
 */
#include "platform/base/AppError.h"
#include "platform/base/Money.h"

#include "support/TestMoney.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_money {

using orl::Money;

using orltest::m;

TEST(Money, ParsesDecimalTextExactly)
{
    struct Case { const char *text; qint64 raw; };
    // Digits past the fourth decimal are rounded half to even: 0.12345 is 1234.5 units and gives
    // 1234, 0.12355 gives 1236. In 0.123451 the last digit lifts it above the tie, so it gives
    // 1235.
    const Case cases[] = {
        {"0", 0}, {"12", 120000}, {"-12", -120000}, {"1,234.50", 12345000}, {" 1234.5 ", 12345000},
        {"0.12346", 1235}, {"0.12345", 1234}, {"0.12355", 1236}, {"0.123451", 1235}, {"+7.", 70000},
        {".5", 5000}, {"922337203685477.5807", std::numeric_limits<qint64>::max()},
    };
    for (const Case &c : cases) {
        auto v = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    // A comma is accepted only where it groups thousands, so "1,23" fails although "1,234.50"
    // parses.
    for (const char *bad : {"", "abc", "-", "1,23", "12a", "1.2.3", "1 000"}) {
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
    }
    // Well-formed but too large, so it throws instead of returning an empty optional like the
    // texts above.
    EXPECT_THROW(Money::parse(QStringLiteral("922337203685478")), orl::AppError);
}

TEST(Money, RoundsAsTheBooksExpect)
{
    struct Case { const char *in; int decimals; const char *even; const char *away; };
    // The two modes differ only on a tie whose kept digit is even: 0.125 gives 0.12 or 0.13, but
    // 0.135 gives 0.14 either way.
    const Case cases[] = {
        {"0.125", 2, "0.12", "0.13"}, {"0.135", 2, "0.14", "0.14"}, {"-0.125", 2, "-0.12", "-0.13"},
        {"0.005", 2, "0.00", "0.01"}, {"2.5", 0, "2", "3"}, {"1234.5678", 2, "1234.57", "1234.57"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m(c.in).roundHalfEven(c.decimals).toFixed(c.decimals), QString::fromLatin1(c.even)) << c.in;
        EXPECT_EQ(m(c.in).roundHalfAway(c.decimals).toFixed(c.decimals), QString::fromLatin1(c.away)) << c.in;
    }
}

TEST(Money, ArithmeticStaysExactAndChecksOverflow)
{
    EXPECT_EQ((m("0.1") + m("0.2")).toPlain(), QStringLiteral("0.3"));
    EXPECT_EQ(m("100").times(0.12, orl::Rounding::HalfEven).toPlain(), QStringLiteral("12"));
    EXPECT_EQ(m("1000").dividedBy(1.12, orl::Rounding::HalfEven).toFixed(4), QStringLiteral("892.8571"));
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2, orl::Rounding::HalfEven).toPlain(), QStringLiteral("0.3"));
    // The whole part is zero here, so the minus sign cannot come from it.
    EXPECT_EQ(m("-0.5").toFixed(2), QStringLiteral("-0.50"));
    // 0.0001 is a single unit, the smallest step past the largest amount.
    EXPECT_THROW(Money::fromRaw(std::numeric_limits<qint64>::max()) + m("0.0001"), orl::AppError);
    // An integer from the database is taken as the raw count, so 12345 is 1.2345; a null reads as
    // zero.
    EXPECT_EQ(Money::fromDb(QVariant::fromValue<qint64>(12345)).toPlain(), QStringLiteral("1.2345"));
    EXPECT_TRUE(Money::fromDb(QVariant()).isZero());
}

TEST(Money, AmountsOutOfRangeAreRefusedNeverWrapped)
{
    const Money largest = Money::fromRaw(std::numeric_limits<qint64>::max());
    const Money smallest = Money::fromRaw(std::numeric_limits<qint64>::min());
    // Rounding .5807 up to a whole number would pass the largest amount, so it must throw; two
    // decimals round down to .58 and still fit.
    EXPECT_THROW(largest.toFixed(0), orl::AppError);
    EXPECT_THROW(largest.roundHalfEven(0), orl::AppError);
    EXPECT_THROW(smallest.toFixed(0), orl::AppError);
    EXPECT_EQ(largest.toFixed(2), QStringLiteral("922337203685477.58"));
    EXPECT_EQ(largest.toFixed(4), QStringLiteral("922337203685477.5807"));
    // The smallest raw value has no positive counterpart in 64 bits, so it cannot be formatted by
    // negating it first.
    EXPECT_EQ(smallest.toFixed(4), QStringLiteral("-922337203685477.5808"));
    EXPECT_THROW(largest.times(orl::Rate::fromInt(2), orl::Rounding::HalfEven), orl::AppError);
    EXPECT_THROW(m("1").dividedBy(orl::Rate(), orl::Rounding::HalfEven), orl::AppError);
}

TEST(Money, EachConversionRoundsAsItsCallerNames)
{
    using orl::Rate;
    using orl::Rounding;
    struct Case { const char *name; Money value; const char *even; const char *away; };
    // Each value is already rounded when its row is built, so the loop compares one column only.
    // 0.00005 is half a unit: 0 to even, 0.0001 away from zero.
    const Case cases[] = {
        {"a double on a tie", Money::fromDouble(0.00005, Rounding::HalfEven), "0", nullptr},
        {"a double on a tie, away", Money::fromDouble(0.00005, Rounding::HalfAway), "0.0001", nullptr},
        {"a negative double on a tie, away", Money::fromDouble(-0.00015, Rounding::HalfAway), "-0.0002", nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.toPlain(), QString::fromLatin1(c.even)) << c.name;

    // Amount times a rate is exact, then rounded once.
    struct R { const char *amount; const char *rate; int decimals; const char *even; const char *away; };
    const R rates[] = {
        {"2.50", "0.01", 2, "0.02", "0.03"},     // 0.025
        {"-2.50", "0.01", 2, "-0.02", "-0.03"},
        {"110.2292", "0.02", 4, "2.2046", "2.2046"},
        {"0.0001", "0.5", 4, "0", "0.0001"},     // 0.00005
        {"123.45", "0.123456", 4, "15.2406", "15.2406"},
    };
    for (const R &c : rates) {
        const Rate r = *Rate::parse(QString::fromLatin1(c.rate));
        EXPECT_EQ(m(c.amount).times(r, Rounding::HalfEven, c.decimals), m(c.even)) << c.amount << " x " << c.rate;
        EXPECT_EQ(m(c.amount).times(r, Rounding::HalfAway, c.decimals), m(c.away)) << c.amount << " x " << c.rate;
    }
    EXPECT_EQ(m("1000").dividedBy(*Rate::parse(QStringLiteral("1.12")), Rounding::HalfEven), m("892.8571"));
    // The quotient is exactly 0.375, a tie at two decimals; 7 is odd, so half to even goes up to
    // 0.38.
    EXPECT_EQ(m("0.42").dividedBy(*Rate::parse(QStringLiteral("1.12")), Rounding::HalfEven, 2), m("0.38"));
}

TEST(Rate, IsExactDecimalTextWithSixDecimals)
{
    using orl::Rate;
    using orl::Rounding;
    struct Case { const char *text; qint64 raw; };
    // A text wrongly refused shows up as -99, which no row expects. A seventh decimal is accepted
    // only if it is zero: a rate's text is never rounded, unlike an amount's.
    for (const Case &c : {Case{"0.12", 120000}, Case{" 12 ", 12000000}, Case{"-0.000001", -1}, Case{".5", 500000},
                          Case{"0.1200000", 120000}, Case{"+1.", 1000000}})
        EXPECT_EQ(Rate::parse(QString::fromLatin1(c.text)).value_or(Rate::fromRaw(-99)).raw(), c.raw) << c.text;
    for (const char *bad : {"", "abc", "0.1234567", "1,000", "1e3", "-", "12%"})
        EXPECT_FALSE(Rate::parse(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(Rate::fromDouble(0.12, Rounding::HalfEven).raw(), 120000);
    // Half of a millionth, the tie at a rate's last place.
    EXPECT_EQ(Rate::fromDouble(0.0000005, Rounding::HalfEven).raw(), 0);
    EXPECT_EQ(Rate::fromDouble(0.0000005, Rounding::HalfAway).raw(), 1);
    EXPECT_EQ(Rate::fromPercent(Rate::fromInt(12), Rounding::HalfEven), *Rate::parse(QStringLiteral("0.12")));
    EXPECT_EQ(Rate::fromRaw(120500).toPlain(), QStringLiteral("0.1205"));
}

TEST(Money, ARealFromTheDatabaseIsReadOnlyWhereItsColumnHoldsUnits)
{
    // A real could be mistaken for a raw count, so it is refused unless the caller says the column
    // holds units. Integers keep their raw meaning even then.
    EXPECT_THROW(Money::fromDb(QVariant(1234.5)), orl::AppError);
    EXPECT_EQ(Money::fromDb(QVariant(1234.5), Money::Stored::Units), m("1234.5"));
    EXPECT_EQ(Money::fromDb(QVariant::fromValue<qint64>(12345), Money::Stored::Units), m("1.2345"));
    EXPECT_EQ(Money::fromDb(QVariant(QStringLiteral("12.50"))), m("12.5"));
}

} // namespace orltest_test_money

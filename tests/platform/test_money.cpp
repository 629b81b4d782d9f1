#include "platform/base/AppError.h"
#include "platform/base/Money.h"

#include "support/TestMoney.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_money {

using orl::Money;

namespace {
using orltest::m;
} // namespace

TEST(Money, ParsesDecimalTextExactly)
{
    struct Case { const char *text; qint64 raw; };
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
    for (const char *bad : {"", "abc", "-", "1,23", "12a", "1.2.3", "1 000"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_THROW(Money::parse(QStringLiteral("922337203685478")), orl::AppError);
}

TEST(Money, RoundsAsTheBooksExpect)
{
    struct Case { const char *in; int decimals; const char *even; const char *away; };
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
    EXPECT_EQ(m("-0.5").toFixed(2), QStringLiteral("-0.50"));
    EXPECT_THROW(Money::fromRaw(std::numeric_limits<qint64>::max()) + m("0.0001"), orl::AppError);
    EXPECT_EQ(Money::fromDb(QVariant::fromValue<qint64>(12345)).toPlain(), QStringLiteral("1.2345"));
    EXPECT_TRUE(Money::fromDb(QVariant()).isZero());
}

} // namespace orltest_test_money

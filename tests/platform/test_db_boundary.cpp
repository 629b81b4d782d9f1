/*
 * Checks what passes between the program and its database: how Args reads a caller's QVariant as
 * an integer or an amount, how a Recordset reads an amount from a column, and what the dialect
 * helpers answer. Amounts kept as integers count ten-thousandths, while floating columns hold
 * whole units, so the reader has to tell the two apart. Refusals arrive as orl::AppError; for
 * integers the tests also pin the error number. The tests that need a database create their own
 * TestDb and fill it, so they don't depend on each other's rows.
 */
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlDialect.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db_boundary {

using namespace orl::db;

// Each value is wrapped in a one-element list and read back at index 0. Empty text and Null both
// count as 0 and don't raise an error.
TEST(DbArgs, AnIntegerIsDigitsWithASignWithinRange)
{
    struct Ok { const char *name; QVariant value; qint64 expected; };
    // Blanks around a number are ignored, and a REAL passes if it is whole: 3.0 gives 3, while 3.5
    // is among the refusals below.
    const Ok ok[] = {
        {"digits", QStringLiteral("12"), 12},
        {"sign and blanks", QStringLiteral(" -7 "), -7},
        {"plus", QStringLiteral("+5"), 5},
        {"empty", QStringLiteral(""), 0},
        {"null", QVariant(), 0},
        {"a whole REAL", QVariant(3.0), 3},
        {"a flag", QVariant(true), 1},
        {"the smallest", QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
    };
    for (const Ok &c : ok)
        EXPECT_EQ(Args({c.value}).integer(0), c.expected) << c.name;

    struct Bad { const char *name; QVariant value; qint32 number; };
    // Number 245 means the value doesn't have the form of an integer, 248 that it does but lies
    // outside qint64. 9223372036854775808 is just one above the largest qint64, so it gets 248.
    const Bad bad[] = {
        {"exponent", QStringLiteral("1E3"), 245},
        {"decimals", QStringLiteral("12.0"), 245},
        {"inner blank", QStringLiteral("1 2"), 245},
        {"letters", QStringLiteral("abc"), 245},
        {"a fraction", QVariant(3.5), 245},
        {"too small", QStringLiteral("-99999999999999999999"), 248},
        {"too large", QStringLiteral("9223372036854775808"), 248},
        {"a huge REAL", QVariant(1e30), 248},
    };
    for (const Bad &c : bad) {
        try {
            Args({c.value}).integer(0);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const orl::AppError &e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
        }
    }
    // An amount never arrives as a double: it would have to be rounded.
    EXPECT_THROW(Args({QVariant(12.5)}).money(0), orl::AppError);
    EXPECT_EQ(Args({QStringLiteral("12.50")}).money(0).toPlain(), QStringLiteral("12.5"));
}

// A period is six digits, a year and then a month from 01 to 12.
TEST(DbArgs, APeriodNamesAMonthOfAYear)
{
    orltest::TestDb db;
    // "2024-3" and "+20243" are six characters long, so a check of the length alone would let them
    // through, and a plain conversion to a number would accept the plus sign.
    for (const char *bad : {"000000", "202413", "202400", "000012", "2024-3", "20243", "+20243"})
        EXPECT_THROW(db.cn().Call(QStringLiteral("sp_Init_BatchNumbers"),
                                  {QString::fromLatin1(bad), QString(), QStringLiteral("AP")}),
                     orl::AppError)
            << bad;
    // The second call repeats the first: a period already set up must neither raise an error nor
    // get a second row. The count of 1 also shows that the refused periods left nothing behind.
    for (int i = 0; i < 2; ++i)
        db.cn().Call(QStringLiteral("sp_Init_BatchNumbers"), {QStringLiteral("202412"), QString(), QStringLiteral("AP")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbBatchNumbers")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Period FROM tbBatchNumbers")), QStringLiteral("202412"));
}

TEST(DbArgs, ARealAmountIsReadOnlyFromAColumnThatHoldsUnits)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbMoneyReal (Amount INTEGER, Units REAL);"
                           "INSERT INTO tbMoneyReal VALUES (1000000, 12.5);"));
    // Amount * 12 / 100 stays an integer, 120000 ten-thousandths, and reads as 12. Amount * 0.12
    // is a real without a declared column type, so nothing tells whether it holds units, and it is
    // refused.
    Recordset rs = db.cn().Open(QStringLiteral("SELECT Amount, Units, Amount * 0.12 AS Tax, Amount * 12 / 100 AS Exact "
                                               "FROM tbMoneyReal"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")).toPlain(), QStringLiteral("100"));
    EXPECT_EQ(rs.money(QStringLiteral("Units")).toPlain(), QStringLiteral("12.5"));
    EXPECT_EQ(rs.money(QStringLiteral("Exact")).toPlain(), QStringLiteral("12"));
    // 100 * 0.12 read as units would be 120,000.
    EXPECT_THROW(rs.money(QStringLiteral("Tax")), orl::AppError);
}

// The declared type decides, whatever its case or the words after it.
TEST(DbArgs, EveryFloatingTypeOfAColumnHoldsUnits)
{
    orltest::TestDb db;
    // The integer columns hold 125000 ten-thousandths and the floating ones 12.5 units, so all
    // five must read as the same 12.5.
    db.exec(QStringLiteral("CREATE TABLE tbMoneyTypes (D DOUBLE PRECISION, F FLOAT, R real, B BIGINT, I INTEGER);"
                           "INSERT INTO tbMoneyTypes VALUES (12.5, 12.5, 12.5, 125000, 125000);"));
    Recordset rs = db.cn().Open(QStringLiteral("SELECT D, F, R, B, I FROM tbMoneyTypes"));
    for (const char *column : {"D", "F", "R", "B", "I"})
        EXPECT_EQ(rs.money(QString::fromLatin1(column)).toPlain(), QStringLiteral("12.5")) << column;
}

TEST(DbDialect, HelpersThatStandInForSqliteOnlyForms)
{
    orltest::TestDb db;
    // The last value is a digit three of another script. It belongs here because the digits test
    // must accept 0 to 9 only, not every character Unicode calls a digit.
    db.exec(QStringLiteral("CREATE TABLE tbDialect (k TEXT, v TEXT);"
                           "INSERT INTO tbDialect VALUES ('a', '0012'), ('a', '12a'), ('a', ''), ('a', ' 1'), "
                           "('a', NULL), ('b', '٣');"));
    // The condition v <> '' drops the Null as well as the empty text. The order comes from the
    // inner query: a blank sorts before 0, and 0 before 1.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(v, ', ') FROM (SELECT v FROM tbDialect WHERE k = 'a' "
                                       "AND v <> '' ORDER BY v)")),
              QStringLiteral(" 1, 0012, 12a"));
    // With no rows to join the result is Null, not an empty text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(v, ',') IS NULL FROM tbDialect WHERE k = 'z'")),
              QStringLiteral("1"));
    // No condition on k here, so all six rows are tested; the empty text, the leading blank and
    // the Null must fail too, which leaves 0012.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(v, '|') FROM tbDialect WHERE ") +
                        orl::db::sqlAllDigits(QStringLiteral("v"))),
              QStringLiteral("0012"));
    // Tables and columns are found whatever the case of the name asked for.
    EXPECT_TRUE(db.cn().hasTable(QStringLiteral("tbdialect")));
    EXPECT_TRUE(db.cn().hasColumn(QStringLiteral("TBDIALECT"), QStringLiteral("V")));
    EXPECT_FALSE(db.cn().hasColumn(QStringLiteral("tbDialect"), QStringLiteral("w")));
    EXPECT_FALSE(db.cn().hasTable(QStringLiteral("tbNoSuch")));
}

} // namespace orltest_test_db_boundary

/*
 * Pins what module1's text, number, month, server and startup helpers return, mostly by comparing
 * literal inputs with literal results. The text, number and month tests open no database; the
 * tests that read the server's clock or the SYS row build their own TestDb. The settings such as
 * Client and Company are namespace-level variables, so a startup test first puts a marker in some
 * of them to tell a copied value from a leftover. A refused input or a failed read arrives as
 * orl::AppError.
 */
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"

#include "support/TestMoney.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_module1 {

using orl::Money;

using orltest::m;

TEST(Module1Text, TrimQuoteCountAndTin)
{
    EXPECT_EQ(module1::ATrim(QStringLiteral("  A B  ")), QStringLiteral("A B"));
    // Qt treats a null and an empty QString as equal, so this asks for no text, not for a null
    // string.
    EXPECT_EQ(module1::ATrim(QStringLiteral("   ")), QString());
    // Only spaces are cut. QString::trimmed() would take the tabs too and fail here.
    EXPECT_EQ(module1::ATrim(QStringLiteral("\tA\t")), QStringLiteral("\tA\t"));
    // The text is trimmed and its quote doubled, but no enclosing quotes are added.
    EXPECT_EQ(module1::SQLString(QStringLiteral(" O'Neil ")), QStringLiteral("O''Neil"));
    EXPECT_EQ(module1::SQLString(QStringLiteral(" plain ")), QStringLiteral("plain"));
    // Of the ten characters, the four outer spaces and the CR and LF are left out, which leaves a,
    // b, c and d.
    EXPECT_EQ(module1::CountChars(QStringLiteral("  ab\r\ncd  ")), 4);
    EXPECT_EQ(module1::CountChars(QStringLiteral("    ")), 0);
    // A pasted text is counted whole, past any 16-bit count.
    EXPECT_EQ(module1::CountChars(QString(40000, u'x')), 40000);
    EXPECT_EQ(module1::FormatTin(QStringLiteral("123-456-789-000")), QStringLiteral("123-456-789-000"));
    // The hyphens are written even when a group is missing, so nine digits end in a hyphen and
    // empty text gives three.
    EXPECT_EQ(module1::FormatTin(QStringLiteral("123456789")), QStringLiteral("123-456-789-"));
    EXPECT_EQ(module1::FormatTin(QString()), QStringLiteral("---"));
    // The last group holds at most five digits: after 123, 456 and 789 the rest is 0001234, of
    // which 00012 stays and 34 is cut.
    EXPECT_EQ(module1::FormatTin(QStringLiteral("1234567890001234")), QStringLiteral("123-456-789-00012"));
    EXPECT_EQ(module1::ProperCase(QStringLiteral("MARITES p. CRUZ")), QStringLiteral("Marites P. Cruz"));
}

TEST(Module1Numbers, ValueAndFormats)
{
    struct V { const char *text; const char *value; };
    // Text without a number reads as zero, thousands commas are skipped, and a fifth decimal is
    // rounded into the fourth: 0.12346 becomes 0.1235.
    for (const V &c : {V{"", "0"}, V{"abc", "0"}, V{"-", "0"}, V{"1,234.50", "1234.5"}, V{"-12", "-12"},
                       V{"0.12346", "0.1235"}, V{" 7 ", "7"}})
        EXPECT_EQ(module1::Value(QString::fromLatin1(c.text)).toPlain(), QString::fromLatin1(c.value)) << c.text;
    // A number past the range is a refusal with its words, never a fault.
    try {
        module1::Value(QStringLiteral("99999999999999999999"));
        ADD_FAILURE() << "no refusal";
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.refusal());
        EXPECT_EQ(e.refusalText(), QStringLiteral("The number is too large."));
    }

    struct F { const char *amount; const char *currency; const char *amountText; };
    // FormatCurrency pads to two decimals but keeps up to four. FormatAmount cuts to two and sends
    // a half to the even digit: 0.005 gives 0.00, 0.015 gives 0.02 and 0.125 gives 0.12, where
    // rounding halves up would give 0.01 and 0.13.
    for (const F &c : {F{"5", "5.00", "5.00"}, F{"-0.5", "-0.50", "-0.50"}, F{"1234.5678", "1234.5678", "1,234.57"},
                       F{"1234.5", "1234.50", "1,234.50"}, F{"0.005", "0.005", "0.00"}, F{"0.015", "0.015", "0.02"},
                       F{"0.125", "0.125", "0.12"}, F{"-3", "-3.00", "-3.00"}, F{"0.1234", "0.1234", "0.12"},
                       F{"1234567.891", "1234567.891", "1,234,567.89"}}) {
        EXPECT_EQ(module1::FormatCurrency(m(c.amount)), QString::fromLatin1(c.currency)) << c.amount;
        EXPECT_EQ(module1::FormatAmount(m(c.amount)), QString::fromLatin1(c.amountText)) << c.amount;
        // What FormatAmount writes, Value reads back.
        EXPECT_EQ(module1::Value(module1::FormatAmount(m(c.amount))), m(c.amount).roundHalfEven(2)) << c.amount;
    }
}

// An amount shown in a box under any regional setting is read back as it was,
// and the plain form the program writes elsewhere still reads the same.
TEST(Module1Numbers, ValueReadsWhatFormatAmountWritesUnderEveryLocale)
{
    for (const char *name : {"en_US", "en_GB", "fr_FR", "de_DE"}) {
        orltest::LocaleScope scope(name);
        // No amount has more than two decimals, so FormatAmount loses nothing and the value read
        // back must match exactly.
        for (const char *amount : {"1234567.89", "-1200", "0.5", "12"}) {
            const QString shown = module1::FormatAmount(m(amount));
            EXPECT_EQ(module1::Value(shown), m(amount)) << name << " " << shown.toStdString();
        }
        // In de_DE the comma is the decimal sign, yet this text must still read as 1234.5 there.
        EXPECT_EQ(module1::Value(QStringLiteral("1,234.50")).toPlain(), QStringLiteral("1234.5")) << name;
        EXPECT_EQ(module1::Value(QStringLiteral("abc")).toPlain(), QStringLiteral("0")) << name;
    }
}

TEST(Module1Dates, BeginningAndEndOfMonth)
{
    struct D { const char *in; const char *bom; const char *eom; };
    // Both month-first and ISO dates are taken. A day the month lacks still yields its month:
    // 02/30/2025 gives 02/01 and 02/28, while February 2024 ends on the 29th.
    for (const D &c : {D{"02/17/2024", "02/01/2024", "02/29/2024"}, D{"12/05/2025", "12/01/2025", "12/31/2025"},
                       D{"2026-04-30", "04/01/2026", "04/30/2026"}, D{"02/30/2025", "02/01/2025", "02/28/2025"}})
    {
        EXPECT_EQ(module1::BOM(QString::fromLatin1(c.in)), QString::fromLatin1(c.bom)) << c.in;
        EXPECT_EQ(module1::EOM(QString::fromLatin1(c.in)), QString::fromLatin1(c.eom)) << c.in;
    }
    EXPECT_THROW(module1::EOM(QStringLiteral("not a date")), orl::AppError);
}

TEST(Module1Server, ClockAndIdentifiersComeFromTheServer)
{
    orltest::TestDb db;
    const QDateTime now = module1::ServerDate();
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 60);
    const QString a = module1::GUID(), b = module1::GUID();
    // 36 characters are 32 hex digits and four hyphens, so the identifier carries no braces.
    EXPECT_EQ(a.size(), 36);
    EXPECT_NE(a, b);
    // With this table empty ServerDate must throw rather than fall back on the local clock. It
    // comes last because the calls above run on the filled table.
    db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbhospitalinfo;"));
    EXPECT_THROW(module1::ServerDate(), orl::AppError);
}

TEST(Module1Startup, ServerNameFromTheConnectionString)
{
    struct S { const char *text; const char *name; };
    // The key matches in either case, its value ends at a semicolon or at the end of the text, and
    // a missing key gives empty text.
    for (const S &c : {S{"Provider=SQLOLEDB;Server=ACCTSRV;Database=ACCOUNTING", "ACCTSRV"},
                       S{"Provider=SQLOLEDB;server=ACCTSRV;Database=ACCOUNTING", "ACCTSRV"},
                       S{"Provider=SQLOLEDB;Server=LAST", "LAST"}, S{"Provider=SQLOLEDB;Database=X", ""}})
        EXPECT_EQ(module1::GetServerName(QString::fromLatin1(c.text)), QString::fromLatin1(c.name)) << c.text;
}

TEST(Module1Startup, ResetGlobalVariablesCopiesTheSysRow)
{
    orltest::TestDb db(true);
    module1::Client = QStringLiteral("stale");
    db.exec(QStringLiteral("UPDATE SYS SET APPeriod = '202611', glperiod = '202610', APAcct = NULL;"));
    // Without this marker, an empty APAcct afterwards could not show that the NULL was really
    // copied over it.
    module1::APAcct = QStringLiteral("stale");
    module1::ResetGlobalVariables();
    EXPECT_EQ(module1::Client, QStringLiteral("SAMC"));
    EXPECT_EQ(module1::Company, QStringLiteral("Saint Aldric Medical Center"));
    EXPECT_EQ(module1::APPeriod, QStringLiteral("202611"));
    EXPECT_EQ(module1::GLPeriod, QStringLiteral("202610"));
    EXPECT_EQ(module1::APAcct, QString());   // Null reads as empty text

    // An empty SYS changes nothing.
    db.exec(QStringLiteral("DELETE FROM SYS;"));
    module1::ResetGlobalVariables();
    EXPECT_EQ(module1::Client, QStringLiteral("SAMC"));
}

TEST(Module1Startup, AMissingColumnStopsTheCopyWithTheTrail)
{
    orltest::TestDb db(true);
    // The column's code check goes first: the books refuse to drop a column a trigger names.
    const QString on = db.cn().backend() == orl::db::Backend::Postgres ? QStringLiteral(" ON SYS") : QString();
    // Postgres wants the table named when a trigger is dropped, so %1 becomes " ON SYS" there and
    // nothing elsewhere; one arg() call fills both places.
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS SYS_orl_code_ProfitLoss_ins%1; DROP TRIGGER IF EXISTS SYS_orl_code_ProfitLoss_upd%1;"
                           "ALTER TABLE SYS DROP COLUMN ProfitLoss; UPDATE SYS SET Company = 'New Name', Client = 'NEW';")
                .arg(on));
    db.leavesBrokenBooks("a settings column dropped to show the copy stops at it");
    module1::ProfitLoss = QStringLiteral("before");
    try {
        module1::ResetGlobalVariables();
        FAIL();
    } catch (const orl::AppError &e) {
        const QStringList lines = e.description().split(QStringLiteral("\r\n"));
        // An ASSERT, because the next check indexes lines[1] and must not run on a shorter list.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("in Orlanbrooke.module1.ResetGlobalVariables at line ")));
    }
    // Columns before the missing one hold their new values.
    EXPECT_EQ(module1::Company, QStringLiteral("New Name"));
    EXPECT_EQ(module1::Client, QStringLiteral("NEW"));
    // The copy is not undone on failure: variables already filled stay new and this one keeps its
    // old value, so the order of the copy decides what a caller finds after the error.
    EXPECT_EQ(module1::ProfitLoss, QStringLiteral("before"));
}

} // namespace orltest_test_module1

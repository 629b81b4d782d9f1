/*
 * Checks how an amount that includes VAT is split into taxable base, VAT and tax withheld, in both
 * rounding modes. The mode is not an argument of ComputeInvoiceAmount but a loaded parameter, so
 * grossMode() has to run before each computation. Negative and zero amounts and a rate that cannot
 * be divided by are covered too.
 */
#include "platform/base/AppError.h"
#include "core/module1.h"
#include "core/module1_tax.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"

#include "support/TestMoney.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_core_tax {

using orl::Money;

using orltest::m;

// Writes the single row for the mode and loads the parameters again, so that the next computation
// sees it.
void grossMode(orltest::TestDb &db, bool on)
{
    db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'USEGROSSCOMPUTATIONINAP';"
                           "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('USEGROSSCOMPUTATIONINAP', '%1');")
                .arg(on ? QStringLiteral("Y") : QStringLiteral("N")));
    module1::Client = QString();
    module1::Parameters().LoadParameters(module1::Client);
}

TEST(CoreTax, GrossAndNetSplits)
{
    orltest::TestDb db;
    struct C { const char *name; bool gross; const char *amount; double vat, wh; const char *taxable, *vatAmt, *withheld; };
    // Gross mode works in cents: 10.00 / 1.12 is 8.9286, kept as 8.93, with 1.07 of VAT and 1% of
    // the base, 0.09, withheld. Net mode keeps four decimals. For 1.54 the VAT is exactly 0.165,
    // which goes to the even 0.16 and leaves 1.38.
    const C cases[] = {
        {"gross, 12% VAT, 1% withheld", true, "10.00", 0.12, 0.01, "8.93", "1.07", "0.09"},
        {"net, 12% VAT, 1% withheld", false, "10.00", 0.12, 0.01, "8.9286", "1.0714", "0.0893"},
        {"gross, a half cent of VAT goes to the even cent", true, "1.54", 0.12, 0, "1.38", "0.16", "0"},
        {"gross, 0.045 of VAT rounds down", true, "0.42", 0.12, 0, "0.38", "0.04", "0"},
        {"no VAT", true, "250.50", 0, 0.02, "250.50", "0", "5.01"},
        {"no VAT, net", false, "250.5", 0, 0.02, "250.5", "0", "5.01"},
        {"nothing withheld", false, "1000", 0.12, 0, "892.8571", "107.1429", "0"},
        {"zero amount", true, "0", 0.12, 0.05, "0", "0", "0"},
        {"negative, gross", true, "-10.00", 0.12, 0.01, "-8.93", "-1.07", "-0.09"},
        {"negative, net", false, "-10.00", 0.12, 0.01, "-8.9286", "-1.0714", "-0.0893"},
        {"net, four decimals", false, "123.4567", 0.12, 0.02, "110.2292", "13.2275", "2.2046"},
    };
    for (const C &c : cases) {
        grossMode(db, c.gross);
        Money taxable, vat, withheld;
        module1::ComputeInvoiceAmount(m(c.amount), c.vat, c.wh, taxable, vat, withheld);
        EXPECT_EQ(taxable, m(c.taxable)) << c.name << " taxable " << taxable.toPlain().toStdString();
        EXPECT_EQ(vat, m(c.vatAmt)) << c.name << " vat " << vat.toPlain().toStdString();
        EXPECT_EQ(withheld, m(c.withheld)) << c.name << " withheld " << withheld.toPlain().toStdString();
        // The VAT and the base add up to the amount (two decimals in gross mode).
        if (!c.gross || m(c.amount) == m(c.amount).roundHalfEven(2)) {
            EXPECT_EQ(taxable + vat, m(c.amount)) << c.name;
        }
    }
    // The loaded mode outlives this test's database, so net mode is put back.
    grossMode(db, false);
}

TEST(CoreTax, AMinusOneRateFailsBeforeAnyOutputIsWritten)
{
    orltest::TestDb db;
    grossMode(db, false);
    // Three different values, so that an output written before the failure would show.
    Money taxable = m("1"), vat = m("2"), withheld = m("3");
    try {
        // The divisor is one plus the rate, here zero.
        module1::ComputeInvoiceAmount(m("10"), -1.0, 0.01, taxable, vat, withheld);
        FAIL();
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Division by zero")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("in Orlanbrooke.module1.ComputeInvoiceAmount at line ")));
    }
    EXPECT_EQ(taxable, m("1"));
    EXPECT_EQ(vat, m("2"));
    EXPECT_EQ(withheld, m("3"));
}

} // namespace orltest_test_core_tax

// The demo books' settings and accounts agree: every account a setting in
// force books to exists, and the withholding of suppliers lands on one
// account whichever way it is looked up.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_demo_books {

TEST(DemoBooks, SettingsNameAccountsOfTheChart)
{
    orltest::TestDb db(true);
    module1::ResetGlobalVariables();
    clsParameters &p = module1::Parameters();
    p.LoadParameters(module1::Client);
    auto account = [&db](const QString &code) {
        return db.scalar(QStringLiteral("SELECT Description FROM ACCTCODE WHERE Code = ?"), {code});
    };

    // Receiving reports with discounts (RR-0101, RR-0103), free goods
    // (RR-0104) and donations (RR-0105) book them on lines of their own.
    ASSERT_TRUE(p.EnableDiscountAccountsInAP());
    struct Setting { const char *name; QString code; };
    const Setting settings[] = {
        {"PurchaseDiscountCode", p.PurchaseDiscountCode()},
        {"DonationCode", p.DonationCode()},
        {"FreeGoodsCode", p.FreeGoodsCode()},
    };
    for (const Setting &s : settings) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(s.code.isEmpty());
        EXPECT_FALSE(account(s.code).isEmpty());
    }
    EXPECT_GE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvRRDetails WHERE Discount > 0")).toInt(), 1);

    // With one tax account for all codes, the system's withholding account is
    // the one the codes name: the expanded withholding, not compensation.
    ASSERT_FALSE(p.EnableMultipleTaxCodes());
    EXPECT_EQ(module1::WTax, QStringLiteral("2105"));
    EXPECT_TRUE(account(module1::WTax).contains(QStringLiteral("Expanded"))) << account(module1::WTax).toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WTAXCODE WHERE IFNULL(GLCode, '') <> ?"), {module1::WTax}),
              QStringLiteral("0"));
}

} // namespace orltest_test_demo_books

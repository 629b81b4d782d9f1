// A picture of the Bank Accounts window on its edit tab with a bank loaded:
// checked to show something under any platform, and kept as a PNG for a
// person to look at when ORL_SCREENSHOT_DIR names a folder (under Xvfb, the
// desktop as it looks).
#include "core/module1.h"
#include "masters/frmBuildBank.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_units_screens {

TEST(UnitsScreens, BankAccountsOnEdit)
{
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    frmBuildBank w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.selectCode(QStringLiteral("1")));
    w.tabAcct->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(w.txtGLBank->text(), QStringLiteral("1020"));
    EXPECT_EQ(w.txtGLBankDesc->text(), QStringLiteral("Cash in Bank - Harbor Savings Bank Current"));
    EXPECT_TRUE(w.chkActive->isChecked());
    orltest::expectDrawn(&w, QStringLiteral("bank-accounts-edit"));
}

} // namespace orltest_test_units_screens

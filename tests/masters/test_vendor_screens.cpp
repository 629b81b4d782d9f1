// A picture of the Vendors window with a vendor loaded, for a person to look
// at; runs only under an X display (Xvfb) with ORL_SCREENSHOTS naming a folder.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/frmBuildVendors.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orltest_test_vendor_screens {

TEST(VendorScreens, VendorsWindowWithAVendorLoaded)
{
    const QString dir = qEnvironmentVariable("ORL_SCREENSHOTS");
    if (qEnvironmentVariable("DISPLAY").isEmpty() || dir.isEmpty() || !QDir(dir).exists())
        GTEST_SKIP() << "needs an X display (Xvfb) and ORL_SCREENSHOTS naming a folder";
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    module1::Parameters().LoadParameters(module1::Client);
    frmBuildVendors w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTreeWidgetItem *item = w.rowOf(QStringLiteral("V00001"));
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(w.lvwVendors->viewport(), Qt::LeftButton, {}, w.lvwVendors->visualItemRect(item).center());
    QApplication::processEvents();
    ASSERT_EQ(w.txtCode->text(), QStringLiteral("V00001"));
    orltest::expectDrawn(&w, QStringLiteral("vendors-loaded"));
    EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QStringLiteral("vendors-loaded.png"))));
}

} // namespace orltest_test_vendor_screens

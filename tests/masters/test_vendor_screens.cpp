// A picture of the Vendors window with a vendor loaded, for a person to look
// at; runs only under an X display (Xvfb) with ORL_SCREENSHOTS naming a folder.
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "masters/MasterList.h"
#include "masters/frmBuildVendors.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"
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

// Loads a vendor by a real mouse click, checks that the window was drawn, and saves its picture to
// the folder.
TEST(VendorScreens, VendorsWindowWithAVendorLoaded)
{
    const QString dir = qEnvironmentVariable("ORL_SCREENSHOTS");
    // Comes before the database and the window are made, so a run without a display or folder ends
    // here as skipped and not as failed.
    if (qEnvironmentVariable("DISPLAY").isEmpty() || dir.isEmpty() || !QDir(dir).exists())
        GTEST_SKIP() << "needs an X display (Xvfb) and ORL_SCREENSHOTS naming a folder";
    // No vendor is inserted here; V00001 has to come with the database opened this way.
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    module1::Parameters().LoadParameters(module1::Client);
    frmBuildVendors w;
    w.show();
    // A window not yet exposed may have nothing painted, and the click and the grab need its final
    // layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTreeWidgetItem *item = w.rowOf(QStringLiteral("V00001"));
    ASSERT_NE(item, nullptr);
    // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list widget itself.
    QTest::mouseClick(w.lvwVendors->viewport(), Qt::LeftButton, {}, w.lvwVendors->visualItemRect(item).center());
    QApplication::processEvents();
    // Makes sure the click loaded the vendor before a picture is taken of it.
    ASSERT_EQ(w.txtCode->text(), QStringLiteral("V00001"));
    orltest::expectDrawn(&w, QStringLiteral("vendors-loaded"));
    EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QStringLiteral("vendors-loaded.png"))));
}

// As a child window of the main window: its whole frame in the work area.
TEST(VendorScreens, VendorsWindowInsideTheMainWindow)
{
    const QString dir = qEnvironmentVariable("ORL_SCREENSHOTS");
    if (qEnvironmentVariable("DISPLAY").isEmpty() || dir.isEmpty() || !QDir(dir).exists())
        GTEST_SKIP() << "needs an X display (Xvfb) and ORL_SCREENSHOTS naming a folder";
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    module1::Parameters().LoadParameters(module1::Client);
    // The main window opens the form only for a user with the VEND right, so the row must be there
    // before LoadSettings reads it.
    db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'VEND', 1);"));
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("TESTER"));
    // The global only points to the local object, which therefore has to outlive the main window;
    // the inner block below sees to that.
    module1::UserAccess = &access;
    {
        frmMain main;
        // The window lives on the stack, so Qt must not delete it on close.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.resize(1400, 900);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmBuildVendors"), &main));
        QApplication::processEvents();
        const QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildVendors"));
        ASSERT_EQ(open.size(), 1);
        auto *w = static_cast<frmBuildVendors *>(open.front());
        QTreeWidgetItem *item = w->rowOf(QStringLiteral("V00003"));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(w->lvwVendors->viewport(), Qt::LeftButton, {}, w->lvwVendors->visualItemRect(item).center());
        QApplication::processEvents();
        QTest::qWait(50);
        orltest::expectDrawn(&main, QStringLiteral("vendors-in-main-window"));
        EXPECT_TRUE(main.grab().save(QDir(dir).filePath(QStringLiteral("vendors-in-main-window.png"))));
    }
    // Cleared after the block, with the main window gone and before access itself goes out of
    // scope.
    module1::UserAccess = nullptr;
}

} // namespace orltest_test_vendor_screens

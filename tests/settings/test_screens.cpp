// The settings windows draw their contents; with ORL_SCREENSHOT_DIR set their
// pictures are kept for a person to look at.
#include "core/frmMain.h"
#include "core/frmUserSettings.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/clsParameters.h"
#include "settings/frmHospitalInfo.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_screens {

// Each window sits in a block of its own, so it is destroyed before the next one is shown.
TEST(Screens, SettingsWindows)
{
    orltest::TestDb db(true);
    module1::ResetGlobalVariables();
    module1::Parameters().LoadParameters(module1::Client);
    clsUserAccess access;
    // Grants the user every access type on file. It has to precede LoadSettings, which reads these
    // rows.
    db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) SELECT 'TESTER', AccessID, 1 FROM ACCESSTYPES;"));
    access.LoadSettings(QStringLiteral("TESTER"));
    // The global only borrows this local object. It is cleared at the end of the test, before the
    // object goes out of scope.
    module1::UserAccess = &access;

    {
        frmMain main;
        // The window lives on the stack, so Qt must not delete it on closing.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        orltest::expectDrawn(&main, QStringLiteral("main"));
    }
    {
        frmHospitalInfo w;
        w.show();
        QApplication::processEvents();
        // Each tab gets a picture of its own, numbered from 1: index 0 becomes settings-1 and
        // index 3 settings-4.
        for (int i = 0; i < 4; ++i) {
            w.sstEntry->setCurrentIndex(i);
            QApplication::processEvents();
            orltest::expectDrawn(&w, QStringLiteral("settings-%1").arg(i + 1));
        }
        w.hide();
    }
    {
        orltest::UiDriver ui;
        frmUserSettings w;
        w.show();
        w.txtUserID->setText(QStringLiteral("E1002"));
        w.txtUserID->setFocus();
        QTest::keyClick(w.txtUserID, Qt::Key_Return);
        QApplication::processEvents();
        orltest::expectDrawn(&w, QStringLiteral("usersettings"));
        w.hide();
    }
    module1::UserAccess = nullptr;
}

} // namespace orltest_test_screens

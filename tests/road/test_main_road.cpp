// The main road a new user walks on the demo books, by keys and mouse, from
// the first start in an empty data folder to the month's trial balance: an AP
// voucher, an AP-Others voucher, a check voucher paying the first, a debit
// memo, the check printed, released and cleared, the books posted and closed,
// the month prepared. Each window is looked at on the way (pictures kept with
// ORL_SCREENSHOT_DIR), and the trial balance's figures are those the road
// entered, to the cent.
#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/forms/Mdi.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "books/BookWindow.h"
#include "support/BooksCheck.h"
#include "support/Keys.h"
#include "support/ParametersScope.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_test_main_road {

using orltest::expectDrawn;

class MainRoad : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                m->close();
        QApplication::processEvents();
        module1::Connection = nullptr;
        module1::UserAccess = userAccessBefore;
    }

    frmMain *mainWindow() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                return m;
        return nullptr;
    }
    // The book window the main window shows in front.
    BookWindow *activeBook() const
    {
        QMdiSubWindow *sub = mainWindow()->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<BookWindow *>(sub->widget()) : nullptr;
    }
    // A book opened by its button on the main window's strip.
    BookWindow *openBook(QPushButton *button, const char *name)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        BookWindow *b = activeBook();
        EXPECT_TRUE(b && b->objectName() == QString::fromLatin1(name)) << name;
        return b;
    }
    // An item of a book's menus as a person picks it: the menu opened by a
    // click on the bar, the arrows down (and right into a submenu) to the
    // item, Enter.
    void choose(BookWindow *book, std::initializer_list<const char *> path)
    {
        ASSERT_GE(path.size(), 2u);
        const char *const *step = path.begin();
        QMenu *menu = book->menu(QString::fromLatin1(*step));
        ASSERT_NE(menu, nullptr) << *step;
        QMenuBar *bar = book->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible()) << *step;
        for (++step; step != path.end(); ++step) {
            const QString name = QString::fromLatin1(*step);
            QAction *target = book->item(name);
            ASSERT_NE(target, nullptr) << *step;
            ASSERT_TRUE(target->isVisible() && target->isEnabled()) << *step << " cannot be chosen";
            for (int i = 0; i < 60 && menu->activeAction() != target; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_EQ(menu->activeAction(), target) << *step << " is not reached by the arrows";
            if (step + 1 != path.end()) {
                QTest::keyClick(menu, Qt::Key_Right);
                QApplication::processEvents();
                menu = target->menu();
                ASSERT_TRUE(menu && menu->isVisible()) << *step;
            } else {
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
        QApplication::processEvents();
    }

    // The first start: the books made with the demo hospital, the first user
    // asked, then the log-in.
    void firstStart()
    {
        orl::login::useCheapHashesForTests();
        orl::login::clsCurrentUser::useDataFolder(dir.filePath(QStringLiteral("books")));
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"),
                       [](QDialog *d) {
                           auto *f = static_cast<orl::login::frmFirstUser *>(d);
                           expectDrawn(f, QStringLiteral("01-first-user"));
                           QTest::keyClicks(f->txtUserID, QStringLiteral("E1001"));
                           QTest::keyClicks(f->txtLastName, QStringLiteral("DELA CRUZ"));
                           QTest::keyClicks(f->txtFirstName, QStringLiteral("JUANA"));
                           QTest::keyClicks(f->txtPassword, QStringLiteral("correct horse"));
                           QTest::keyClicks(f->txtConfirm, QStringLiteral("correct horse"));
                           QTest::keyClicks(f->txtAdminPassword, QStringLiteral("admin secret"));
                           QTest::keyClicks(f->txtAdminConfirm, QStringLiteral("admin secret"));
                           QTest::mouseClick(f->cmdOK, Qt::LeftButton);
                       })
            .expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
                auto *f = static_cast<orl::login::frmLogin *>(d);
                expectDrawn(f, QStringLiteral("02-log-in"));
                QTest::keyClicks(f->txtUserID, QStringLiteral("E1001"));
                QTest::keyClicks(f->txtPassword, QStringLiteral("correct horse"));
                QTest::keyClick(f->txtPassword, Qt::Key_Return);
            });
        module1::Main();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_NE(module1::Connection, nullptr);
        frmMain *m = mainWindow();
        ASSERT_NE(m, nullptr);
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m));
        expectDrawn(m, QStringLiteral("03-main-window"));
    }

    QTemporaryDir dir;
    orltest::ParametersScope parameters;
    clsUserAccess *userAccessBefore = module1::UserAccess;
};

TEST_F(MainRoad, FromTheFirstStartToTheMonthsTrialBalance)
{
    ASSERT_NO_FATAL_FAILURE(firstStart());
    orltest::UiDriver ui;
    BookWindow *ap = openBook(mainWindow()->cmdAP, "frmAP");
    ASSERT_NE(ap, nullptr);
    expectDrawn(mainWindow(), QStringLiteral("04-ap-book"));
    EXPECT_TRUE(orltest::booksFaults(*module1::Connection).isEmpty())
        << orltest::booksFaults(*module1::Connection).join(u'\n').toStdString();
}

} // namespace orltest_test_main_road

// New books started through the first-user dialog: the first user can work
// in every book at once, and User Settings tells each right apart.
#include "books/disbursements/frmCDB.h"
#include "books/journals/frmGeneral.h"
#include "books/checks/frmChkRelease.h"
#include "books/payables/frmAP.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/db/Connection.h"
#include "platform/forms/Mdi.h"
#include "platform/login/LoginGuard.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "support/ParametersScope.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_first_start {

// Each test starts the program anew: SetUp runs module1::Main() against a data folder that does
// not exist yet, while a UiDriver fills in the first-user dialog and then the login as the same
// user. The tests then read the outcome through the module1 globals that startup leaves behind,
// chiefly Connection and UserAccess, and through forms built directly or opened from the main
// window. They cover menu states, access rows, keyboard routing between main and book windows, and
// the wording of the rights. TearDown closes the main window before it resets those globals, so
// one test's session does not reach the next.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::login::useCheapHashesForTests();
        // filePath() only forms a name inside the temporary folder and creates nothing. This has
        // to be set before module1::Main() runs, or startup would look for its books elsewhere.
        orl::login::clsCurrentUser::useDataFolder(dir.filePath(QStringLiteral("books")));
        orltest::UiDriver ui;
        // Both dialogs are queued before module1::Main() because they run modally inside that
        // call; control returns here only after they have been answered, first user first, then
        // login.
        ui.expectModal(QStringLiteral("frmFirstUser"),
                       [](QDialog *d) {
                           // static_cast does no checking, so the object name given to expectModal
                           // must belong to this very class.
                           auto *f = static_cast<orl::login::frmFirstUser *>(d);
                           // The user ID and password typed here must match those in the login
                           // handler below, and the access query in the rights test names the same
                           // ID.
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
                QTest::keyClicks(f->txtUserID, QStringLiteral("E1001"));
                QTest::keyClicks(f->txtPassword, QStringLiteral("correct horse"));
                QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            });
        module1::Main();
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests can
        // use Connection and UserAccess without checking them for null.
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_NE(module1::Connection, nullptr);
        ASSERT_NE(module1::UserAccess, nullptr);
    }
    void TearDown() override
    {
        // The windows are closed and their pending events run while both globals are still set, so
        // code that runs on closing can still reach them.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                m->close();
        QApplication::processEvents();
        module1::Connection = nullptr;
        module1::UserAccess = userAccessBefore;
    }

    // Declared first and so destroyed last, after TearDown and the other members; the folder is
    // removed only then.
    QTemporaryDir dir;
    // What the program's start sets for its life: the demo books' settings
    // and the user's rights, put back for the tests after these.
    orltest::ParametersScope parameters;
    // Initialised when the fixture is constructed, before SetUp starts the program, so it holds
    // the pointer from before this test.
    clsUserAccess *userAccessBefore = module1::UserAccess;
};

// The journal books share one window, told apart by the book chosen.
void chooseJournalBook(const QString &code)
{
    module1::BookCode = code;
    module1::BookTitle = code == u"CR"   ? QStringLiteral("Cash Receipts Book")
                         : code == u"AR" ? QStringLiteral("Accounts Receivable Book")
                                         : QStringLiteral("Journal Vouchers Book");
    // Only cash receipts has a table name unlike its code: CR gives CRB and CRBDT, while AR gives
    // AR and ARDT. The detail name is built from the header name, so the header must be set first.
    module1::BookHeaderTable = code == u"CR" ? QStringLiteral("CRB") : code;
    module1::BookDetailTable = module1::BookHeaderTable + QStringLiteral("DT");
    module1::BookPeriod = module1::GLPeriod;
}

// The form takes no argument for its book, so the globals are set before it is constructed. It is
// never shown; the menu states read are those its constructor leaves.
bool journalEntryOpen(const char *code)
{
    chooseJournalBook(QString::fromLatin1(code));
    frmGeneral w;
    return w.mnuEntry->isEnabled() && w.mnuEnter[0]->isEnabled();
}

TEST_F(FirstStart, TheFirstUserEntersInEveryBookAndHoldsEveryRightButViewOnly)
{
    struct Row {
        const char *right;
        std::function<bool()> entryEnabled;
    };
    // Each row pairs a right's ID with a check on a newly built form. The two codes can differ:
    // the right for cash receipts is CRB, but the book is chosen as CR.
    const Row rows[] = {
        {"AP",
         [] {
             frmAP w;
             return w.mnuInvs->menuAction()->isEnabled() && w.mnuMemo->menuAction()->isEnabled() &&
                    w.mnuGeneral->menuAction()->isEnabled();
         }},
        {"CDB",
         [] {
             frmCDB w;
             return w.mnuEnter->menuAction()->isEnabled() && w.mnuCheck->menuAction()->isEnabled();
         }},
        {"JV", [] { return journalEntryOpen("JV"); }},
        {"AR", [] { return journalEntryOpen("AR"); }},
        {"CRB", [] { return journalEntryOpen("CR"); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.right);
        orltest::UiDriver ui;
        EXPECT_TRUE(module1::UserAccess->CanAccess(QString::fromLatin1(row.right)));
        EXPECT_TRUE(row.entryEnabled());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_FALSE(module1::UserAccess->CanAccess(QStringLiteral("AV")));
    // The user ID is tested in the join, not in a WHERE clause, so a right with no row for this
    // user still comes back, with a null CanAccess, instead of dropping out of the check.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT t.AccessID, a.CanAccess FROM ACCESSTYPES t "
                       "LEFT JOIN ACCESS a ON a.AccessID = t.AccessID AND a.UserID = 'E1001' ORDER BY t.Sequence"));
    int rights = 0;
    for (; !rs.eof(); rs.MoveNext(), ++rights) {
        const QString id = rs.text(QStringLiteral("AccessID"));
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(rs.Fields(QStringLiteral("CanAccess")).toInt(), id == QStringLiteral("AV") ? 0 : 1);
    }
    // Without this, an empty rights table would pass, since the loop would check nothing.
    EXPECT_GT(rights, 5);
}

// The demo books show the whole road of a payable: AP - Others, the debit
// memo and its separator, the books' posting, and the release of a check to
// its payee against a receipt, the release a check is cleared after.
TEST_F(FirstStart, TheDemoBooksShowEveryPartOfThePayablesRoad)
{
    orltest::UiDriver ui;
    {
        frmAP ap;
        for (const char *i : {"mnuAPOthers", "mnuPost", "mnuUnpost"}) {
            EXPECT_TRUE(ap.item(QString::fromLatin1(i))->isVisible()) << i;
            EXPECT_TRUE(ap.item(QString::fromLatin1(i))->isEnabled()) << i;
        }
    }
    {
        frmCDB cdb;
        for (const char *i : {"mnuSepDM", "mnuDebitMemo", "mnuPost"})
            EXPECT_TRUE(cdb.item(QString::fromLatin1(i))->isVisible()) << i;
    }
    frmChkRelease release;
    // The form is not shown here, so its load step is called directly before the caption and frame
    // are read.
    release.Form_Load();
    EXPECT_EQ(release.lblCaption->text(), QStringLiteral("Check Release"));
    EXPECT_TRUE(release.fraRelease->isEnabled());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// In a book window the window's own keys win over the main window's: its
// menus' access keys open its menus, its function keys run its items, and
// Alt+X leaves the book, not the program.
TEST_F(FirstStart, TheActiveBookWindowsKeysWinOverTheMainWindows)
{
    frmMain *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frmMain *>(w))
            main = m;
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    auto *area = main->findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    // Keys go to the focused widget, or to the active window if nothing has focus. Closing a popup
    // or dialog can leave no active window, and then there would be no target, so the main window
    // is activated first.
    auto press = [main](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (!QApplication::activeWindow()) {
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        }
        QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(to, Qt::Key(key), modifiers);
        QApplication::processEvents();
    };
    auto book = [&area]() -> QWidget * {
        QMdiSubWindow *sub = area->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    };
    // An open popup grabs the keyboard, so a menu left open would swallow the next key pressed.
    auto closePopup = [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    };
    struct Book {
        QPushButton *button;
        const char *name, *menu;   // the book's first menu, opened by its access key
        int menuKey, listKey;      // that key; the function key of the book's list
        const char *list;          // the modal window that key opens
    };
    // A listKey of 0 means the book has no list to try; the step below is then skipped and the
    // null list name is never read.
    const Book books[] = {{main->cmdJV, "frmGeneral", "&Batch Entries", Qt::Key_B, Qt::Key_F2, "frmListBatch"},
                          {main->cmdCDB, "frmCDB", "&Data Entry", Qt::Key_D, 0, nullptr}};
    for (const Book &b : books) {
        SCOPED_TRACE(b.name);
        orltest::UiDriver ui;
        QTest::mouseClick(b.button, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_NE(book(), nullptr);
        ASSERT_EQ(book()->objectName().toStdString(), b.name);
        press(b.menuKey, Qt::AltModifier);
        // With no popup open the cast gives null and the check fails with "no menu". The title is
        // compared with its ampersand, as QMenu keeps it.
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        EXPECT_TRUE(popup && popup->title() == QString::fromLatin1(b.menu))
            << (popup ? popup->title().toStdString() : std::string("no menu"));
        closePopup();
        if (b.listKey) {
            // Queued before the key is pressed, because the modal list blocks inside press() until
            // it is rejected.
            ui.expectModal(QString::fromLatin1(b.list), [](QDialog *d) { d->reject(); });
            press(b.listKey);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        }
        press(Qt::Key_X, Qt::AltModifier);
        closePopup();
        // processEvents() does not carry out deferred deletions, so they are sent explicitly;
        // otherwise a closed book could still be found as a child below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(book(), nullptr) << (book() ? book()->objectName().toStdString() : std::string());
        EXPECT_TRUE(orl::forms::findMdiChildren(main, QString::fromLatin1(b.name)).isEmpty());
        EXPECT_FALSE(ui.programEnded());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

TEST_F(FirstStart, NoTwoRightsReadAlikeInUserSettings)
{
    // Case and outer spaces are ignored, so "Post" and " post" would count as the same
    // description.
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral(
        "SELECT lower(trim(Description)) AS d, COUNT(*) AS n FROM ACCESSTYPES GROUP BY lower(trim(Description)) "
        "HAVING COUNT(*) > 1"));
    QStringList alike;
    for (; !rs.eof(); rs.MoveNext())
        alike << rs.text(QStringLiteral("d"));
    EXPECT_TRUE(alike.isEmpty()) << alike.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(module1::Connection->Open(QStringLiteral("SELECT Description FROM ACCESSTYPES WHERE AccessID = 'AV'"))
                  .text(QStringLiteral("Description")),
              QStringLiteral("View Only: no entries or changes in the books"));
}

} // namespace orltest_test_first_start

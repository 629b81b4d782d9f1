/*
 * Drives the accounting main window against a test database and checks which menu items and
 * buttons it offers, what it opens and what it writes to tbUserLogs. Tests first put rights,
 * periods, parameters or tables in the database, then build the window, because that is the state
 * the window is expected to reflect. Dialogs and message boxes block the click that raises them,
 * so their answers are queued in a UiDriver beforehand. Results are read back from the module1
 * globals, from g_opened and from the database. The globals outlive a test, so the fixture sets
 * them up and releases its own pointers.
 */
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/frmPassword.h"
#include "core/frmUserSettings.h"
#include "core/module1.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/login/AdminPassword.h"
#include "platform/login/PasswordHash.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_mainwindow {

// Stand-in book windows: each records that it was opened.
QStringList g_opened;
// Runs before every test, so a name that already has a window is left as it is. The lambda copies
// the name, since it is called long after the loop variable is gone, and it writes to the global
// list, so it stays valid from one fixture to the next.
void registerStandIns()
{
    for (const char *name : {"frmAP", "frmCDB", "frmGeneral", "frmGL", "frmDataImport", "frmBuildCompanyClass",
                             "frmRevenueCodes", "frmBuildAcct", "frmBuildCard"}) {
        const QString n = QString::fromLatin1(name);
        if (!orl::forms::hasWindow(n))
            orl::forms::replaceWindow(n, [n](QWidget *) { g_opened << n; });
    }
}

// Members are destroyed in reverse order, so the database outlives the rights object. The window
// is deleted earlier still, in TearDown, while both of them exist.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A low iteration count keeps the tests that set and type an administrator password quick.
        orl::login::setDefaultIterations(1000);
        registerStandIns();
        // The list is global, and tests compare its whole content, so entries from an earlier test
        // would make them fail.
        g_opened.clear();
        module1::ResetGlobalVariables();
        module1::Parameters().LoadParameters(module1::Client);
        // Only the address is handed over: the fixture keeps ownership, and TearDown must clear
        // the pointer before the object goes.
        module1::UserAccess = &access;
        module1::CurrentUser = nullptr;
    }
    void TearDown() override
    {
        // Deleting null is harmless, so this also suits tests that open no window, and those that
        // delete it themselves, as long as they set the pointer to null afterwards.
        delete main;
        module1::UserAccess = nullptr;
    }
    // Adds one ACCESS row per right for TESTER and then reloads the rights object, which would
    // otherwise not know the new rows. The tests call it before open(), so the window is built
    // with the rights in place. Granting the same right twice would add a second insert, not an
    // update.
    void grant(const QStringList &rights)
    {
        for (const QString &r : rights)
            db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', ?, 1)"), {r});
        access.LoadSettings(QStringLiteral("TESTER"));
    }
    void open()
    {
        main = new frmMain;
        // The fixture owns the window. If closing deleted it, the exit test would ask a dead
        // window whether it is visible, and TearDown would delete it a second time.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->show();
        QApplication::processEvents();
    }
    // Compares the whole activity text, so a longer line that merely begins with the same words is
    // not counted. The exit test has to reopen the connection before it can call this.
    int logLines(const QString &activity)
    {
        return int(db.cn().Open(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity})
                       .Fields(0).toInt());
    }

    orltest::TestDb db{true};
    clsUserAccess access;
    frmMain *main = nullptr;
};

TEST_F(MainWindow, AUserWithoutRightsSeesTheBooksDisabled)
{
    // No ACCESS row was added for this user, so the load leaves the rights object with nothing
    // granted by the test.
    access.LoadSettings(QStringLiteral("TESTER"));
    open();
    for (const char *item : {"mnuAP", "mnuCDB", "mnuAR", "mnuCRB", "mnuJV", "mnuGL"}) {
        EXPECT_FALSE(main->menuItem(QString::fromLatin1(item))->isEnabled()) << item;
    }
    for (QPushButton *b : {main->cmdAP, main->cmdCDB, main->cmdAR, main->cmdCRB, main->cmdJV, main->cmdGL,
                           main->cmdHospital})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // This item has to vanish altogether, whereas the book items above stay in view and are merely
    // disabled. The two link items below need no right.
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuUserLogs"))->isVisible());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuLinkAR"))->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuLinkRevenue"))->isEnabled());
    EXPECT_TRUE(main->cmdQuit->isEnabled());
    // A window this program does not hold yet is present but disabled.
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuFilePeriod"))->isEnabled());
    EXPECT_EQ(logLines(QStringLiteral("User Login | Brenvale")), 1);

    // F7 follows the Hospital button: offered only when the button is.
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuHU"))->isEnabled());
    // Calling the handler directly goes past the disabled menu item, so the handler must check for
    // itself: nothing may open and nothing may be logged.
    main->mnuHU_Click();
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(logLines(QStringLiteral("Open Hospital Uploads")), 0);
}

TEST_F(MainWindow, BookCommandsSetTheBookContextAndLog)
{
    grant({QStringLiteral("AP"), QStringLiteral("AR"), QStringLiteral("CRB"), QStringLiteral("HLINK")});
    // The two periods differ on purpose, so the checks show which one a book took: AP must get
    // 202611 from APPeriod, and A/R must get 202610 from GLPeriod.
    db.exec(QStringLiteral("UPDATE SYS SET APPeriod = '202611', GLPeriod = '202610';"));
    // SetUp has already run this once with the old periods, so it is repeated to pick up the
    // changed SYS row before the window is built.
    module1::ResetGlobalVariables();
    open();
    EXPECT_TRUE(main->cmdAP->isEnabled());
    EXPECT_FALSE(main->cmdCDB->isEnabled());
    QTest::mouseClick(main->cmdAP, Qt::LeftButton);
    EXPECT_EQ(module1::BookCode, QStringLiteral("AP"));
    EXPECT_EQ(module1::BookTitle, QStringLiteral("Accounts Payable"));
    EXPECT_EQ(module1::BookHeaderTable, QStringLiteral("AP"));
    EXPECT_EQ(module1::BookDetailTable, QStringLiteral("APDT"));
    EXPECT_EQ(module1::BookPeriod, QStringLiteral("202611"));
    EXPECT_EQ(logLines(QStringLiteral("Open AP")), 1);

    // Emptied so that the 202610 expected below can only have been put there by the A/R command,
    // not left over from the AP click.
    module1::SelectedPeriod.clear();
    main->menuItem(QStringLiteral("mnuAR"))->trigger();
    EXPECT_EQ(module1::BookCode, QStringLiteral("AR"));
    EXPECT_EQ(module1::BookHeaderTable, QStringLiteral("AR"));
    EXPECT_EQ(module1::SelectedPeriod, QStringLiteral("202610"));
    EXPECT_EQ(logLines(QStringLiteral("Open A/R")), 1);
    // Checks the order as well as the names: the AP button opened its own window, while A/R went
    // to the general one.
    EXPECT_EQ(g_opened, (QStringList{QStringLiteral("frmAP"), QStringLiteral("frmGeneral")}));

    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuHU"))->isEnabled());
    main->mnuHU_Click();
    EXPECT_EQ(g_opened.last(), QStringLiteral("frmDataImport"));
    EXPECT_EQ(logLines(QStringLiteral("Open Hospital Uploads")), 1);
}

// Rebuilds the window for several settings. The fiscal years item follows YearType whatever its
// case, as the lower-case "fiscal" shows. The two inventory items depend on both parameters
// together: N and N shows only the classification-location item, Y and N only the classification
// item, and Y and Y neither.
TEST_F(MainWindow, SettingsAndTheSchemaShowOrHideItems)
{
    struct Case { const char *yearType, *classification, *location; bool fiscal, invClass, invClassLoc; };
    const Case cases[] = {{"fiscal", "N", "N", true, false, true},
                          {"CALENDAR", "Y", "N", false, true, false},
                          {"", "Y", "Y", false, false, false}};
    for (const Case &c : cases) {
        db.cn().Execute(QStringLiteral("UPDATE SYS SET YearType = ?"), {QString::fromLatin1(c.yearType)});
        // Removes the rows of the previous pass, or of the test database itself, so that just one
        // value per code remains after the insert.
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code LIKE 'ISINVENTORYBASEDON%'"));
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ISINVENTORYBASEDONCLASSIFICATION', ?), "
                                       "('ISINVENTORYBASEDONLOCATION', ?)"),
                        {QString::fromLatin1(c.classification), QString::fromLatin1(c.location)});
        module1::ResetGlobalVariables();
        open();
        EXPECT_EQ(main->menuItem(QStringLiteral("mnuFiscalYears"))->isVisible(), c.fiscal) << c.yearType;
        EXPECT_EQ(main->menuItem(QStringLiteral("mnuLinkInvClassification"))->isVisible(), c.invClass);
        EXPECT_EQ(main->menuItem(QStringLiteral("mnuLinkInvClassificationLocation"))->isVisible(), c.invClassLoc);
        // No CardLink table: "Cards" is shown but disabled.
        EXPECT_TRUE(main->menuItem(QStringLiteral("mnuLinkCards"))->isVisible());
        EXPECT_FALSE(main->menuItem(QStringLiteral("mnuLinkCards"))->isEnabled());
        delete main;
        // Without this, TearDown would delete the last window again.
        main = nullptr;
    }
}

TEST_F(MainWindow, TheRightsPassRunAgainLeavesCardsAsTheSchemaSetIt)
{
    // The order matters: the table, once created, stays for the rest of the test, so the pass
    // without it must come first. Each pass builds a new window, after the schema has changed.
    for (bool table : {false, true}) {
        if (table)
            db.exec(QStringLiteral("CREATE TABLE CardLink (CardCode TEXT);"));
        open();
        QAction *cards = main->menuItem(QStringLiteral("mnuLinkCards"));
        EXPECT_EQ(cards->isEnabled(), table);
        // As after User Settings.
        main->SetUserAccess();
        // No right is granted in this test, so a rights pass that treated this item like a book
        // would disable it in the second pass.
        EXPECT_EQ(cards->isEnabled(), table);
        EXPECT_TRUE(cards->isVisible());
        delete main;
        main = nullptr;
    }
}

TEST_F(MainWindow, TheProgramHasItsOwnIcon)
{
    const QIcon icon = frmMain::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    // The image may differ in size from the 32 by 32 asked for, for example on a scaled display,
    // so the middle is worked out from its own width and height.
    const QImage image = icon.pixmap(32, 32).toImage();
    ASSERT_FALSE(image.isNull());
    // Drawn, not an empty placeholder: the middle of the tile is opaque.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 255);
}

// Clicks Quit twice, answering No and then Yes. The No answer must leave the window open and the
// log without an exit line, so the single line found at the end comes from the Yes.
TEST_F(MainWindow, ExitAsksAndLogsOnlyOnYes)
{
    open();
    orltest::UiDriver ui;
    ui.expectBox(QStringLiteral("Are you sure you want to exit?"), orl::forms::No);
    QTest::mouseClick(main->cmdQuit, Qt::LeftButton);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning"));
    EXPECT_EQ(logLines(QStringLiteral("Exit | Brenvale")), 0);
    ui.expectBox(QStringLiteral("Are you sure you want to exit?"), orl::forms::Yes);
    QTest::mouseClick(main->cmdQuit, Qt::LeftButton);
    EXPECT_FALSE(main->isVisible());
    // The connection closed with the window; the line was written before it.
    EXPECT_EQ(module1::Connection, nullptr);
    // Closing the window cleared the global pointer and closed the fixture's connection. Both are
    // restored here, as logLines needs an open connection to read the log.
    module1::Connection = &db.cn();
    db.openAnother(db.cn());
    EXPECT_EQ(logLines(QStringLiteral("Exit | Brenvale")), 1);
}

// Builds the handler that answers the password dialog, confirming with Enter or with a click on OK
// so that both ways get used. The password is captured as a bare pointer and read only when the
// dialog appears, so pass a string literal or something else that lives that long.
std::function<void(QDialog *)> typePassword(const char *password, bool enter = true)
{
    return [=](QDialog *d) {
        auto *p = static_cast<frmPassword *>(d);
        p->txtPassword->setFocus();
        QTest::keyClicks(p->txtPassword, QString::fromLatin1(password));
        if (enter)
            QTest::keyClick(p->txtPassword, Qt::Key_Return);
        else
            QTest::mouseClick(p->cmdOK, Qt::LeftButton);
    };
}

TEST_F(MainWindow, ThePasswordGuardsUserSettingsWhichSavesRightsForACheckedUser)
{
    orl::login::AdminPassword::set(db.cn(), QStringLiteral("Admin Pass1"));
    open();
    orltest::UiDriver ui;
    // Wrong case, then a blank too many: refused; the dialog waits; Cancel opens nothing.
    ui.expectModal(QStringLiteral("frmPassword"), [](QDialog *d) {
          auto *p = static_cast<frmPassword *>(d);
          QTest::keyClicks(p->txtPassword, QStringLiteral("admin pass1"));
          QTest::keyClick(p->txtPassword, Qt::Key_Return);
          p->txtPassword->setText(QStringLiteral("Admin Pass1 "));
          QTest::mouseClick(p->cmdOK, Qt::LeftButton);
          // Still open after two refusals, one by Enter and one by OK; the two queued boxes match
          // those two tries.
          EXPECT_TRUE(p->isVisible());
          QTest::mouseClick(p->cmdCancel, Qt::LeftButton);
      })
        .expectBox(QStringLiteral("Invalid password!"))
        .expectBox(QStringLiteral("Invalid password!"));
    main->mnuUserSettings_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The menu logs only once the password has been accepted, so a cancelled dialog leaves no
    // trace here.
    EXPECT_EQ(logLines(QStringLiteral("Open User Settings")), 0);

    // The right password and Enter open User Settings at once.
    ui.expectModal(QStringLiteral("frmPassword"), typePassword("Admin Pass1"))
        .expectModal(QStringLiteral("frmUserSettings"), [](QDialog *d) {
            auto *w = static_cast<frmUserSettings *>(d);
            // The list of rights stays locked until a valid user has been loaded.
            EXPECT_FALSE(w->lvwAccess->isEnabled());
            // A user outside the accounting department is refused and keeps the focus.
            w->txtUserID->setFocus();
            QTest::keyClicks(w->txtUserID, QStringLiteral("N2001"));
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            EXPECT_FALSE(w->userLoaded());
            EXPECT_TRUE(w->txtUserID->hasFocus());
            // Deny All does not validate; Save after it writes nothing for an unchecked user.
            QTest::mouseClick(w->cmdDeny, Qt::LeftButton);
            w->txtUserID->setText(QStringLiteral("E1002"));
            w->txtUserID->setFocus();
            QTest::mouseClick(w->cmdGrant, Qt::LeftButton);   // validates, loads
            EXPECT_TRUE(w->userLoaded());
            EXPECT_TRUE(w->lvwAccess->isEnabled());
            // With the user now loaded, this checks the whole list. One item is then cleared,
            // which gives the saved rows a known sum: with 10 rights listed, 10 rows and a sum of
            // 9.
            QTest::mouseClick(w->cmdGrant, Qt::LeftButton);
            w->lvwAccess->item(0)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            // Saving lets go of the user, so another code has to be loaded before rights can be
            // changed again.
            EXPECT_FALSE(w->userLoaded());
            QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        })
        .expectBox(QStringLiteral("User does not have Accounting access."))
        .expectBox(QStringLiteral("Access restrictions has been set."));
    main->mnuUserSettings_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // Only access types with a Sequence appear in the window, so this count is the number of rows
    // that saving must produce. It is read from the table, so adding an access type does not break
    // the test.
    const int listed = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESSTYPES WHERE Sequence IS NOT NULL")).toInt();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS WHERE UserID = 'E1002'")).toInt(), listed);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(CanAccess) FROM ACCESS WHERE UserID = 'E1002'")).toInt(), listed - 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS WHERE UserID = 'N2001'")), QStringLiteral("0"));
    // One line per right, granted or not, since each row was new for this user.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE 'Created User Settings : E1002 | Code : %'")).toInt(), listed);
    // Logged by the window and by the menu.
    EXPECT_EQ(logLines(QStringLiteral("Open User Settings")), 2);
    EXPECT_EQ(logLines(QStringLiteral("Exit User Settings")), 1);
}

TEST_F(MainWindow, SavingTheLoggedInUsersRightsTakesEffectAtOnce)
{
    orl::login::AdminPassword::set(db.cn(), QStringLiteral("Admin Pass1"));
    // User Settings refuses a code it cannot accept as an accounting user, so the test's own user
    // needs a record with a department before its code can be loaded.
    db.exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, DeptCode) "
                           "VALUES ('TESTER', 'TEST', 'USER', '55');"));
    grant({QStringLiteral("AP")});
    open();
    EXPECT_TRUE(main->cmdAP->isEnabled());
    // The reload follows the logged-in user's code; here the test's own code.
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmPassword"), typePassword("Admin Pass1", false))
        .expectModal(QStringLiteral("frmUserSettings"), [](QDialog *d) {
            auto *w = static_cast<frmUserSettings *>(d);
            w->txtUserID->setText(QStringLiteral("TESTER"));
            w->txtUserID->setFocus();
            QTest::keyClick(w->txtUserID, Qt::Key_Return);
            QTest::mouseClick(w->cmdDeny, Qt::LeftButton);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            // Escape has to count as a proper exit: the log check at the end expects the same line
            // that the Close button leaves.
            QTest::keyClick(w, Qt::Key_Escape);
        })
        .expectBox(QStringLiteral("Access restrictions has been set."));
    main->mnuUserSettings_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(CanAccess) FROM ACCESS WHERE UserID = 'TESTER'")), QStringLiteral("0"));
    // AP already had a row from grant(), so the change is logged as an edit, not as a creation.
    EXPECT_EQ(logLines(QStringLiteral("Edited User Settings : TESTER | Code : AP")), 1);
    EXPECT_EQ(logLines(QStringLiteral("Exit User Settings")), 1);
}

// Saving must write only what was changed in this window. AP and AR both start at 1; the other
// workstation sets AR to 0 after this window has loaded it, and this one clears only AP. Writing
// back the whole list as loaded would return AR to 1, so both must end at 0.
TEST_F(MainWindow, UserSettingsSavedAtTwoWorkstationsKeepsTheOtherOnesRights)
{
    orl::login::AdminPassword::set(db.cn(), QStringLiteral("Admin Pass1"));
    db.exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, DeptCode) "
                           "VALUES ('TESTER', 'TEST', 'USER', '55');"));
    grant({QStringLiteral("AP"), QStringLiteral("AR")});
    open();
    auto right = [&](const char *id) {
        return db.scalar(QStringLiteral("SELECT CanAccess FROM ACCESS WHERE UserID = 'TESTER' AND AccessID = ?"),
                         {QString::fromLatin1(id)});
    };
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmPassword"), typePassword("Admin Pass1", false))
        .expectModal(QStringLiteral("frmUserSettings"), [&](QDialog *d) {
            auto *w = static_cast<frmUserSettings *>(d);
            w->txtUserID->setText(QStringLiteral("TESTER"));
            w->txtUserID->setFocus();
            QTest::keyClick(w->txtUserID, Qt::Key_Return);
            // The other workstation takes AR away meanwhile.
            orl::db::Connection other(QStringLiteral("other-workstation"));
            // A second connection to the same database stands for the other workstation. It makes
            // its change inside the dialog's handler, that is, between loading the user and
            // saving.
            db.openAnother(other);
            other.Execute(QStringLiteral("UPDATE ACCESS SET CanAccess = 0 WHERE UserID = 'TESTER' AND AccessID = 'AR'"));
            other.Close();
            // This one takes AP away only.
            for (int i = 0; i < w->lvwAccess->count(); ++i)
                if (w->lvwAccess->item(i)->data(Qt::UserRole).toString() == u"AP")
                    w->lvwAccess->item(i)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QTest::keyClick(w, Qt::Key_Escape);
        })
        .expectBox(QStringLiteral("Access restrictions has been set."));
    main->mnuUserSettings_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(right("AP"), QStringLiteral("0"));
    EXPECT_EQ(right("AR"), QStringLiteral("0"));
    // Every listed right has its row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS WHERE UserID = 'TESTER'")),
              db.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESSTYPES WHERE Sequence IS NOT NULL")));
}

} // namespace orltest_test_mainwindow

// The General Ledger window as a user meets it: what its menus offer by the
// settings, the site and the rights, the items whose windows come later, its
// toolbar and Quit, its opening from the main window, and the period
// dialog's options it opens.
#include "core/frmMain.h"
#include "ledger/LedgerFixture.h"
#include "platform/forms/Mdi.h"
#include "support/Screens.h"

#include <QApplication>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QScreen>
#include <QToolBar>
#include <map>
#include <QLabel>

namespace orltest_test_gl_window {

using orltest_ledger::LedgerTest;

// Adds nothing to LedgerTest; it gives these tests a suite name of their own. Googletest builds a
// new fixture object for each test, but the module1 globals are not members of it, so tests set
// the ones they depend on before building a window.
class GLWindow : public LedgerTest {};

TEST_F(GLWindow, DaysInMonth)
{
    struct Case { int year, month, days; };
    // The years cover both century rules: 1900 divides by 100 but not by 400 and has 28 days,
    // while 2000 divides by 400 and has 29. Months 0, 13 and -1 must give 0 and not roll over into
    // a neighbouring year.
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2024, 12, 31},
                          {2024, 4, 30}, {2024, 1, 31}, {2024, 0, 0},   {2024, 13, 0}, {2024, -1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(frmGL::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// One table: for each site, setting, access id and rights text, the state
// of the items it decides ("V"/"H" shown or hidden, "E"/"D" enabled or not).
TEST_F(GLWindow, MenuStatesFollowSettingsSiteAndRights)
{
    // The rows below are filled by position, so a field added or moved here shifts the meaning of
    // each of them.
    struct Case {
        const char *name;
        const char *site;
        // A code left out has no row in PARAMETERS, which is not the same as "N": the report
        // switches count a missing row as on, but "N" and even "y" as off.
        std::map<QString, QString> settings;
        QStringList ids;
        // Raw text in which single capital letters count wherever they stand: "xSy" turns
        // mnuGeneral(3) on, "sa" does not.
        QString rights;
        // Just the controls named in a row are checked, so a row says nothing about the others. A
        // hidden item reads "HD" here, as it counts as disabled too.
        std::map<QString, QString> expect;
    };
    const QString GL = QStringLiteral("GL");
    // The view-only row holds the rights "S" and still expects mnuGeneral(3) as "HD", so the id AV
    // outweighs the rights text. ATL is independent of it: with both AV and ATL, mnuAudit is back
    // to "VE".
    const std::vector<Case> cases = {
        {"plain user", "", {}, {GL}, QString(),
         {{"mnuEnter(0)", "VE"}, {"mnuEnter(4)", "VE"}, {"mnuBegBal3", "VE"}, {"mnuGeneral(0)", "VE"},
          {"mnuGeneral(3)", "VD"}, {"mnuAudit", "HD"}, {"mnuYearEnd", "VE"}, {"mnuTrialBalance2", "VE"},
          {"mnuISDailyRevReport", "HD"}, {"mnuISCashRecon", "HD"}, {"mnuISCompInc", "HD"},
          {"mnuISFinancePos", "HD"}, {"mnuCashFlow", "HD"}}},
        {"audit trail id", "", {}, {GL, QStringLiteral("ATL")}, QString(), {{"mnuAudit", "VE"}}},
        {"capital S in the rights", "", {}, {GL}, QStringLiteral("xSy"), {{"mnuGeneral(3)", "VE"}}},
        {"capital A in the rights", "", {}, {GL}, QStringLiteral("A"), {{"mnuGeneral(3)", "VE"}}},
        {"small s and a only", "", {}, {GL}, QStringLiteral("sa"), {{"mnuGeneral(3)", "VD"}}},
        {"view-only user", "", {}, {GL, QStringLiteral("AV")}, QStringLiteral("S"),
         {{"mnuEnter(4)", "VD"}, {"mnuBegBal3", "VD"}, {"mnuYearEnd", "VD"}, {"mnuGeneral(0)", "HD"},
          {"mnuGeneral(1)", "HD"}, {"mnuGeneral(2)", "HD"}, {"mnuGeneral(3)", "HD"}, {"mnuAudit", "HD"},
          {"mnuEnter(0)", "VE"}, {"mnuTrialBalance2", "VE"}, {"mnuTBperBook", "VE"}, {"mnuReport5", "VE"}}},
        {"view-only user with the audit trail", "", {}, {GL, QStringLiteral("AV"), QStringLiteral("ATL")}, QString(),
         {{"mnuAudit", "VE"}, {"mnuGeneral(0)", "HD"}}},
        {"site YAR, its two settings off", "YAR",
         {{"ENABLE_GL_DAILYREVREPORT", "N"}, {"ENABLE_GL_CASHRECON", "N"}}, {GL}, QString(),
         {{"mnuISDailyRevReport", "HD"}, {"mnuISCashRecon", "HD"}, {"mnuISCompInc", "VE"},
          {"mnuISFinancePos", "VE"}, {"mnuCashFlow", "VE"}}},
        {"site YAR, its two settings on", "YAR",
         {{"ENABLE_GL_DAILYREVREPORT", "Y"}, {"ENABLE_GL_CASHRECON", "Y"}}, {GL}, QString(),
         {{"mnuISDailyRevReport", "VE"}, {"mnuISCashRecon", "VE"}}},
        {"another site, the settings on", "BZN",
         {{"ENABLE_GL_DAILYREVREPORT", "Y"}, {"ENABLE_GL_CASHRECON", "Y"}}, {GL}, QString(),
         {{"mnuISDailyRevReport", "HD"}, {"mnuISCashRecon", "HD"}, {"mnuISCompInc", "HD"},
          {"mnuISFinancePos", "HD"}, {"mnuCashFlow", "HD"}}},
        // The four report switches: on unless set, on only for "Y".
        {"report switches not set", "", {}, {GL}, QString(),
         {{"mnuBS2", "VE"}, {"mnuISRep2", "VE"}, {"mnuISRep3", "VE"}, {"mnuISRep4", "VE"}}},
        {"report switches on", "",
         {{"ENABLE_GL_BS2", "Y"}, {"ENABLE_GL_ISREP2", "Y"}, {"ENABLE_GL_ISREP3", "Y"}, {"ENABLE_GL_ISREP4", "Y"}},
         {GL}, QString(), {{"mnuBS2", "VE"}, {"mnuISRep2", "VE"}, {"mnuISRep3", "VE"}, {"mnuISRep4", "VE"}}},
        {"report switches off", "",
         {{"ENABLE_GL_BS2", "N"}, {"ENABLE_GL_ISREP2", "N"}, {"ENABLE_GL_ISREP3", "N"}, {"ENABLE_GL_ISREP4", "N"}},
         {GL}, QString(), {{"mnuBS2", "VD"}, {"mnuISRep2", "VD"}, {"mnuISRep3", "VD"}, {"mnuISRep4", "VD"},
                           {"mnuISRep1", "VE"}, {"mnuBSOriginal", "VE"}}},
        {"report switches with a small y", "",
         {{"ENABLE_GL_BS2", "y"}, {"ENABLE_GL_ISREP2", "n"}}, {GL}, QString(),
         {{"mnuBS2", "VD"}, {"mnuISRep2", "VD"}, {"mnuISRep3", "VE"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Site, settings, ids and rights must all be in place before the window is built further
        // down, because the states compared are those it has straight after loading.
        module1::Client = QString::fromLatin1(c.site);
        // Clears what the previous row stored; otherwise a "Y" or "N" of one case would still
        // decide the items of the next.
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        for (const auto &[code, value] : c.settings)
            setting(code, value);
        // The ids must replace those of earlier rows, not join them: ATL is granted in the second
        // row, yet the later view-only row expects mnuAudit hidden.
        grant(c.ids);
        rights = c.rights;
        // Built anew in each pass and destroyed at its end, so no state carries over from one case
        // to another.
        frmGL w;
        for (const auto &[control, expected] : c.expect)
            EXPECT_EQ(state(w, control), expected) << control.toStdString();
        // The window reloads the settings of its site when it loads.
        EXPECT_EQ(module1::BookCode, QStringLiteral("GL"));
    }
}

TEST_F(GLWindow, AViewOnlyUserSeesAnEmptyGeneralMenu)
{
    grant({QStringLiteral("GL"), QStringLiteral("AV")});
    // Without AV either of these letters would enable mnuGeneral(3), so an empty menu here shows
    // that AV hides the items whatever the rights say.
    rights = QStringLiteral("SA");
    frmGL w;
    int shown = 0;
    // Walks the menu itself and not a list of names, so an item added to it later is covered as
    // well. The key is spelled "mnuGenral" and has to match the window's name for the menu
    // exactly.
    for (QAction *a : w.menu(QStringLiteral("mnuGenral"))->actions())
        shown += a->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 0);
    // Every item under the beginning balances is greyed out with it.
    for (QAction *a : w.menu(QStringLiteral("mnuEnter(4)"))->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(GLWindow, ItemsAtCreationAndThoseWhoseWindowsComeLater)
{
    frmGL w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("General Ledger"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("General Ledger"));
    QStringList top;
    // Hidden menus are skipped and the order counts. The "&" marks the access key and is part of
    // the text compared.
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            top << a->text();
    EXPECT_EQ(top, (QStringList{QStringLiteral("&Process"), QStringLiteral("&Reports"), QStringLiteral("&General"),
                                QStringLiteral("&Year End"), QStringLiteral("&Quit")}));
    // Just the first letter is compared, so these items may be enabled or disabled as long as they
    // stay hidden.
    for (const char *hidden : {"mnuEnter(1)", "mnuEnter(3)", "mnuEnter(5)", "mnuEnter(7)", "mnuEnter(6)", "mnuEnter(8)",
                               "mnuSep", "mnuTrialBalance1", "mnuReport7", "mnuReport8", "mnuReport9", "mnuIRep",
                               "mnuReceiptsMonth", "mnuGeneral(1)", "mnuWindow", "mnuHelp"})
        EXPECT_EQ(state(w, QString::fromLatin1(hidden)).left(1), QStringLiteral("H")) << hidden;
    for (const char *shown : {"mnuSep1", "mnuISSep", "mnuISSep2"})
        EXPECT_EQ(state(w, QString::fromLatin1(shown)).left(1), QStringLiteral("V")) << shown;
    // Present and off until their windows and statements are part of the program.
    for (const char *later : {"mnuRecon1"})
        EXPECT_EQ(state(w, QString::fromLatin1(later)), QStringLiteral("VD")) << later;
    // Both letters count here. It includes mnuBS2 and mnuISRep2 to mnuISRep4, which a switch set
    // to anything but "Y" would turn off.
    for (const char *now : {"mnuEnter(0)", "mnuBegBal3", "mnuBegBal0", "mnuBegBalPeriod", "mnuBegBal1", "mnuBegBal2",
                            "mnuGL(0)", "mnuGL(1)", "mnuGeneral(2)", "mnuYear(0)", "mnuGLDetailed", "mnuTrialBalance2", "mnuTBperBook",
                            "mnuTrialBalance3", "mnuTrialBalance4", "mnuReport5", "mnuReport6", "mnuGeneral(0)", "mnuBSOriginal", "mnuReport3", "mnuBS3", "mnuNP_FP",
                            "mnuNP_BSS", "mnuIEE_AsOf", "mnuIEE_Period", "mnuIEE_Quarter", "mnuReport4",
                            "mnuBS2", "mnuISDOMSK", "mnuISExpDOMSK", "mnuISRep0", "mnuISRep1", "mnuISRep2", "mnuISRep3",
                            "mnuDep_0", "mnuDep_1", "mnuISRep4", "mnuISRep5",
                            "mnuQuit"})
        EXPECT_EQ(state(w, QString::fromLatin1(now)), QStringLiteral("VE")) << now;
    // The GL period of the moment the window loaded.
    EXPECT_EQ(w.PeriodStartDate, QStringLiteral("2024-03-01"));
    // The end is the last day of the month itself, not the first day of the next.
    EXPECT_EQ(w.PeriodEndDate, QStringLiteral("2024-03-31"));
}

TEST_F(GLWindow, AGLPeriodThatIsNoPeriodStopsTheLoading)
{
    // Set before the window exists, since the period is read while it loads. The year is readable,
    // but no month follows it.
    module1::GLPeriod = QStringLiteral("2024X");
    // The box comes up inside the constructor, so it has to be announced before the window is
    // built.
    ui.expectBox(QStringLiteral("is not valid."));
    // The exception leaves the constructor, so no window object remains. The inner braces let a
    // declaration stand as the macro's statement.
    EXPECT_THROW({ frmGL w; }, orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
}

TEST_F(GLWindow, CloseInAnyCaseAndQuitCloseTheWindow)
{
    for (const char *key : {"close", "CLOSE", "Close"}) {
        frmGL w;
        // A window never shown is not visible either, so without this the check after the click
        // would pass even if the key did nothing.
        w.show();
        w.Toolbar1_ButtonClick(QString::fromLatin1(key));
        EXPECT_FALSE(w.isVisible()) << key;
    }
    // This one object is closed and shown again several times, so closing may hide it but must not
    // delete it.
    frmGL w;
    w.show();
    // The toolbar's one button, as clicked.
    w.Toolbar1->actions().front()->trigger();
    EXPECT_FALSE(w.isVisible());
    w.show();
    // Keys the toolbar does not know must leave the window open; it was shown again just above so
    // that this can be seen.
    for (const char *none : {"enter", "print", "post"}) {
        w.Toolbar1_ButtonClick(QString::fromLatin1(none));
        EXPECT_TRUE(w.isVisible()) << none;
    }
    w.item(QStringLiteral("mnuQuit"))->trigger();
    EXPECT_FALSE(w.isVisible());
    // Closing by toolbar or menu asks no question and reports nothing.
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(GLWindow, TheMainWindowOpensTheLedgerBesideOtherWindows)
{
    grant({QStringLiteral("GL"), QStringLiteral("AP")});
    frmMain main;
    // The main window lives on the stack here. If closing it also deleted it, it would be
    // destroyed twice.
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(main.menuItem(QStringLiteral("mnuGL"))->text(), QStringLiteral("&General Ledger"));
    EXPECT_EQ(main.menuItem(QStringLiteral("mnuGL"))->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_TRUE(main.menuItem(QStringLiteral("mnuGL"))->isEnabled());
    ASSERT_TRUE(main.cmdGL->isEnabled());
    // Starts from another book, so that finding "GL" afterwards proves that opening the ledger set
    // it and that it was not left over.
    module1::BookCode = QStringLiteral("AP");
    QTest::mouseClick(main.cmdGL, Qt::LeftButton);
    // Lets events queued by the click run before the child windows are looked up.
    QApplication::processEvents();
    QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmGL"));
    // Stops the test on failure, because open.front() below needs an entry.
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Open GL")), 1);
    EXPECT_EQ(module1::BookCode, QStringLiteral("GL"));
    EXPECT_EQ(module1::BookTitle, QStringLiteral("General Ledger"));
    EXPECT_EQ(module1::BookHeaderTable, QStringLiteral("GLBatch"));
    EXPECT_EQ(module1::BookDetailTable, QStringLiteral("Batchdet"));
    EXPECT_EQ(module1::BookPeriod, module1::GLPeriod);
    // An MDI area wraps each child in a QMdiSubWindow, which is the child's parent. The cast gives
    // null if the ledger was opened as a plain window.
    auto *sub = qobject_cast<QMdiSubWindow *>(open.front()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized());
    // The menu item (F8) brings the same window forward and logs again.
    main.menuItem(QStringLiteral("mnuGL"))->trigger();
    QApplication::processEvents();
    // The number of windows stays at 1 while the log count goes from 1 to 2: each request is
    // logged, even when no new window is made.
    EXPECT_EQ(orl::forms::findMdiChildren(&main, QStringLiteral("frmGL")).size(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Open GL")), 2);
}

TEST_F(GLWindow, WithoutTheGLIdTheMainWindowOffersNoLedger)
{
    grant({QStringLiteral("AP")});
    frmMain main;
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_FALSE(main.cmdGL->isEnabled());
    EXPECT_FALSE(main.menuItem(QStringLiteral("mnuGL"))->isEnabled());
}

TEST_F(GLWindow, TheAccessTypesOfferTheAuditTrail)
{
    // An exact "1" fails both when the row is missing and when it is there twice.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESSTYPES WHERE AccessID = 'ATL'")), u"1");
}

// The items that open the period dialog open it with their option and title.
TEST_F(GLWindow, PeriodDialogItemsOpenTheirOption)
{
    // Needed for mnuGeneral(3): without a capital S or A the item is disabled, and a disabled
    // action ignores trigger().
    rights = QStringLiteral("S");
    struct Case { const char *control; int option; const char *title; };
    // An empty title means that the item passes none. mnuTrialBalance1 is hidden in the menus, yet
    // its action must still open the dialog when triggered from code.
    const Case cases[] = {{"mnuEnter(0)", 100, ""},   {"mnuBegBal3", 23, ""}, {"mnuGeneral(0)", 51, ""},
                          {"mnuGeneral(3)", 52, ""}, {"mnuReport5", 6, "Acct Group Schedules"},
                          {"mnuTrialBalance1", 11, "Trial Balance Report"}};
    module1::rptpdStart = module1::rptpdEnd = QStringLiteral("202402");
    frmGL w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        // No case expects -1, so a dialog that never opened fails the comparison below. The title
        // could not show this, as most cases expect it empty.
        int option = -1;
        QString title;
        // Announced before the trigger, because a modal dialog holds up trigger() until it closes.
        // The lambda therefore runs while the locals it captures by reference are still alive.
        ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
            // An unchecked cast: it relies on the dialog named frmEntPeriod really being of that
            // class.
            auto *p = static_cast<frmEntPeriod *>(d);
            option = p->OptionCode;
            title = p->ReportTitle;
            p->cmdOption1->click();
        });
        w.item(QString::fromLatin1(c.control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(option, c.option);
        EXPECT_EQ(title, QString::fromLatin1(c.title));
    }
    // This item opens a different dialog, which is just dismissed; the test asks only that it
    // appeared.
    ui.expectModal(QStringLiteral("frmRepPrd"), [](QDialog *d) { d->reject(); });
    w.item(QStringLiteral("mnuReport6"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Reopening a book is asked of the rights again when clicked: rights taken
// away since the window loaded open no dialog.
TEST_F(GLWindow, ReopeningABookAsksTheRightsAgainWhenClicked)
{
    rights = QStringLiteral("S");
    frmGL w;
    QAction *reopen = w.item(QStringLiteral("mnuGeneral(3)"));
    // The item must start out enabled, or the trigger below would do nothing for the wrong reason
    // and the test would prove nothing.
    ASSERT_TRUE(reopen->isEnabled());
    // A small s carries no right, yet the loaded window still has the item enabled, so the refusal
    // has to come from the click handler.
    rights = QStringLiteral("s");
    reopen->trigger();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(ui.done());
}

} // namespace orltest_test_gl_window

namespace orltest_test_gl_window_screen {

// A separate suite name lets a test filter pick or leave out the drawing test by itself.
class GLWindowScreen : public orltest_ledger::LedgerTest {};

// The window with "&Reports" and its "&Income Statement" open, as seen.
TEST_F(GLWindowScreen, ReportsAndIncomeStatementOpen)
{
    frmGL w;
    // A fixed size keeps the drawn picture independent of the window's default size.
    w.resize(720, 420);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QMenu *reports = w.menu(QStringLiteral("mnuReports"));
    QMenu *income = w.menu(QStringLiteral("mnuReport2"));
    w.menuBar()->setActiveAction(reports->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reports));
    reports->setActiveAction(income->menuAction());
    // Places the submenu at the top right corner of its own item, mapped to screen coordinates
    // because popup() takes global ones. Unlike exec(), popup() returns at once, so the test can
    // go on with the menu open.
    income->popup(reports->mapToGlobal(reports->actionGeometry(income->menuAction()).topRight()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(income));
    EXPECT_TRUE(reports->isVisible());
    EXPECT_TRUE(income->isVisible());
    orltest::expectDrawn(&w, QStringLiteral("frmGL"));
    orltest::expectDrawn(reports, QStringLiteral("frmGL_Reports"));
    orltest::expectDrawn(income, QStringLiteral("frmGL_IncomeStatement"));
    // The whole screen, menus over the window, when pictures are asked for.
    if (!qEnvironmentVariableIsEmpty("ORL_SCREENSHOT_DIR"))
        w.screen()->grabWindow(0).save(
            QDir(qEnvironmentVariable("ORL_SCREENSHOT_DIR")).filePath(QStringLiteral("frmGL_screen.png")));
    // Open popups take the mouse and keyboard input, so both are closed, the inner one first,
    // before the window goes away.
    income->hide();
    reports->hide();
}

} // namespace orltest_test_gl_window_screen

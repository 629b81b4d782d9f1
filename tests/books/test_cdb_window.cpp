// The Cash Disbursement Book window as a user meets it: what its menus show
// by the settings, what the view-only right leaves, its toolbar, the items
// that close the month and print check vouchers, and its opening from the
// main window.
#include "books/periods/frmEntPeriod.h"
#include "books/test_cdb_fixture.h"
#include "core/frmMain.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/frmSelectRange.h"
#include "reports/modReports.h"
#include "support/Screens.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace orltest_test_cdb_window {

using orltest_cdb::CDBTest;

// Adds nothing to the shared fixture but a suite name of its own. It has no TearDown, so a test
// that sets the program folder or leaves a current report must put them back itself.
class CDBWindow : public CDBTest {};

QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Compares whole menus in order, so an item that is added, moved or renamed shows up here. The "-"
// entries stand for separators.
TEST_F(CDBWindow, WithEverySettingOffTheMenusShowTheirFixedItems)
{
    frmCDB w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cash Disbursement Book"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Disbursements"));
    QStringList top;
    // Hidden menus stay in the bar's list of actions and are passed over by their visible flag.
    // The texts are compared exactly, with the mnemonic marks and the blanks after "E&xit".
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            top << a->text();
    EXPECT_EQ(top, L({"&Data Entry", "Bank &Reconciliation", "Doctors", "&Reports", "&General", "E&xit   "}));
    EXPECT_EQ(visibleItems(w.mnuCheck),
              L({"&Write disbursement voucher", "-", "Print check voucher", "&Print Form 2307 per check voucher",
                 "Cancel check voucher", "-", "&Print check", "Cancel c&heck", "-", "Receive checks", "&Release check",
                 "-", "&Verify check", "-", "Close Period", "-", "Void Checks"}));
    EXPECT_EQ(visibleItems(w.mnuReport),
              L({"&Check Register (by Date)", "Check &Register (by Check No)", "Check Register (by &Vendor)", "-",
                 "CDB &Detailed", "CDB &Summary", "-", "Check Voucher Daily", "Check Voucher Summary", "-",
                 "Analysis per Account Title", "Analysis per Payee", "Journal Book", "-", "Checks For Release",
                 "Unreleased Checks", "Released Checks", "-", "Withholding Tax Report", "Fixed Asset Schedule"}));
    EXPECT_EQ(visibleItems(w.menu(QStringLiteral("mnurpt6"))),
              L({"Form 2307 (Monthly by Suppliers)", "Alphalist - Monthly", "Complete - All", "&Quarterly"}));
    EXPECT_EQ(visibleItems(w.menu(QStringLiteral("mnuMonthly"))),
              L({"Alphalist (Monthly) - Summary", "Alphalist (Monthly) - Summary - FILE"}));
    EXPECT_EQ(visibleItems(w.menu(QStringLiteral("mnuRpt11"))), L({"Summary"}));
    EXPECT_EQ(visibleItems(w.mnuGeneral), L({"&Update Current CDB Period"}));
    // Without the doctors' settings the menu is there with nothing in it.
    EXPECT_TRUE(visibleItems(w.mnuDoctors).isEmpty());
    // The entries have their own visible flags, so they are listed even though the menu that holds
    // them is hidden until its setting is on.
    EXPECT_EQ(visibleItems(w.menu(QStringLiteral("mnuPFVoucher"))),
              L({"Upload PF Voucher", "Print PF Vouchers"}));

    // Items whose windows come later are there but cannot be used yet; the
    // rest can.
    for (const char *later : {"mnuClearNoncheck", "mnuRecon2", "mnuPFV1", "mnuRFV"})
        EXPECT_FALSE(w.item(QString::fromLatin1(later))->isEnabled()) << later;
    for (const char *now : {"mnuChkPrepare", "mnuChk6", "mnuChk4", "mnuAdjustment", "mnuForm2307Voucher", "mnuChk7", "mnuChk9", "mnurpt0", "mnurpt2", "mnurpt3", "mnurpt9",
                            "mnuReportAnalysisAccount", "mnuReportReleasedChecks", "mnuBIR2307",
                            "mnuReportAlphalistMonthlyFile", "mnuWTax8", "mnuAsset0", "mnuGen0", "mnuExit",
                            "mnuChk1", "mnuChk2", "mnuChkReceive", "mnuChk3", "mnuRpt1", "mnuRecon0", "mnuRecon5"})
        EXPECT_TRUE(w.item(QString::fromLatin1(now))->isEnabled()) << now;
}

// Compares two windows for each setting, one built before it is switched on and one after. The
// second half turns everything on together, to check the positions.
TEST_F(CDBWindow, EachSettingShowsItsItemsAndSeparators)
{
    struct Case {
        // With nullptr the comparison with an earlier window is skipped, and the items must be
        // visible as things stand.
        const char *setting;   // nullptr: always on
        std::vector<const char *> items;
    };
    // A separator is listed with the items it sets apart, as it has to come and go with them;
    // otherwise a menu would show two lines together or an empty section.
    const std::vector<Case> cases = {
        {nullptr, {"mnuBIR2307"}},
        {"ENABLEPFVOUCHER", {"mnuPFVoucher"}},
        {"ENABLEDEBITMEMO", {"mnuSepDM", "mnuDebitMemo"}},
        {"ENABLECHECKENDORSEMENT", {"mnuCheckEndorsement"}},
        {"ENABLECDBDETAILEDSUNDRY", {"mnurpt8", "mnuCDBSundrySummary", "mnuSep3"}},
        {"ENABLEDAILYCHECKCLEARING", {"mnuClearedCheckDate"}},
        {"ENABLETRANSACTIONPOSTING", {"mnuChk8", "mnuPost", "mnuUnpost"}},
        {"ENABLEPFBANKREMITTANCEEXPORT", {"mnuBankRemittanceExport"}},
        {"ENABLECANCELLEDCHECKSREPORT", {"mnuCancelledChecks"}},
        {"ENABLEREADERSFEE", {"mnuReadersFee"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "always");
        if (c.setting) {
            // The reset comes first, so that the items are hidden for want of this setting and not
            // shown by the one before.
            resetSettings();
            frmCDB off;
            for (const char *i : c.items)
                EXPECT_FALSE(off.item(QString::fromLatin1(i))->isVisible()) << i;
            setting(c.setting);
        }
        frmCDB on;
        for (const char *i : c.items)
            EXPECT_TRUE(on.item(QString::fromLatin1(i))->isVisible()) << i;
    }
    // With them all on, the items sit where the menus put them.
    resetSettings();
    for (const char *code : orltest_cdb::kCDBSettings)
        setting(code);
    frmCDB w;
    const QStringList entry = visibleItems(w.mnuCheck);
    // The first four entries are the fixed ones, so position 4 is "Cancel check voucher". The
    // debit memo brings its own separator, which leaves one on either side of it.
    EXPECT_EQ(entry.mid(4, 4), L({"Cancel check voucher", "-", "Write debit memo", "-"}));
    // Looked up by its text, because the debit memo entries above have moved it down.
    EXPECT_EQ(entry.mid(entry.indexOf(QStringLiteral("&Verify check")), 6),
              L({"&Verify check", "-", "&Post checks", "Unpost checks", "-", "Close Period"}));
    const QStringList reports = visibleItems(w.mnuReport);
    // The endorsement goes in at position 3, between the register by vendor and the separator that
    // followed it.
    EXPECT_EQ(reports.mid(2, 3), L({"Check Register (by &Vendor)", "Check &Endorsement", "-"}));
    EXPECT_EQ(reports.mid(reports.indexOf(QStringLiteral("CDB &Summary")), 6),
              L({"CDB &Summary", "-", "CDB Sundry (Detailed)", "CDB Sundry (Summary)", "-", "Check Voucher Daily"}));
    EXPECT_EQ(reports.mid(reports.indexOf(QStringLiteral("Released Checks")), 3),
              L({"Released Checks", "Cancelled Checks", "-"}));
    EXPECT_EQ(visibleItems(w.mnuDoctors), L({"&Professional Fees", "Readers Fee", "Bank Remittance Export"}));
    EXPECT_TRUE(w.item(QStringLiteral("mnuClearedCheckDate"))->isVisible());
    // Never shown, whatever the settings.
    for (const char *never : {"mnuAdjustmentEdit", "mnuPFV0", "mnuPFSep", "mnuReportPFMonthly", "mnuReportPFQuarterly",
                              "mnuPFSep2", "mnuReportPFCertificateMonth", "mnuReportPFCertificate", "mnurpt5",
                              "mnuReportSummaryPostDatedChecks", "mnuAlphalistSuppliers", "mnuAlphalistDoctors",
                              "mnuAnnual", "mnuWTax1", "mnuWTax2", "mnuWTax3", "mnuWTax4", "mnuWTax5", "mnuWTax6",
                              "mnuWTax7", "mnuSep5", "mnuReportRepairMaintenance", "mnuWindow", "mnuHelp"})
        EXPECT_FALSE(w.item(QString::fromLatin1(never))->isVisible()) << never;
}

TEST_F(CDBWindow, ViewOnlyUserKeepsOnlyReportsAndExit)
{
    // The user holds these two rights and no others, so what is switched off below follows from
    // them.
    grant({QStringLiteral("CDB"), QStringLiteral("AV")});
    frmCDB w;
    // The menu and its entries are checked separately, as switching off a menu's own action leaves
    // the enabled flag of the entries inside it unchanged.
    for (QMenu *m : {w.mnuCheck, w.mnuEnter, w.mnuDoctors}) {
        EXPECT_FALSE(m->menuAction()->isEnabled());
        for (QAction *a : m->actions())
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    // The book's current period is a change of the book too.
    EXPECT_FALSE(w.item(QStringLiteral("mnuGen0"))->isEnabled());
    // The buttons with an action have odd numbers, the even ones between them being separators. 11
    // is Close, which a view-only user keeps.
    for (int index : {1, 3, 5, 7, 9})
        EXPECT_FALSE(w.tbButton[index]->isEnabled()) << index;
    EXPECT_TRUE(w.tbButton[11]->isEnabled());
    EXPECT_TRUE(w.mnuReport->menuAction()->isEnabled());
    EXPECT_TRUE(w.mnuExit->isEnabled());
    EXPECT_TRUE(w.item(QStringLiteral("mnuReportAlphalistMonthly"))->isEnabled());

    // F2 to F5 do nothing; the toolbar answers "close" only.
    w.show();
    // A key press reaches the shortcuts of a window that is shown and has the focus.
    w.setFocus();
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        QTest::keyClick(&w, Qt::Key(key));
    // Called directly, past the disabled buttons, because the handler has to refuse these keys by
    // itself. The two menu handlers after it are tried in the same way. No dialog is queued for
    // any of them.
    for (const char *key : {"prepare", "print", "post", "cancel", "register"})
        w.Toolbar1_ButtonClick(QString::fromLatin1(key));
    w.mnuChk9_Click();
    w.mnuGen0_Click();
    // Lets anything that was put off until the event loop run before the check.
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    w.Toolbar1_ButtonClick(QStringLiteral("close"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CDBWindow, ToolbarButtonsByKey)
{
    frmCDB w;
    EXPECT_EQ(w.tbButton[1]->toolTip(), QStringLiteral("Check Preparation"));
    EXPECT_EQ(w.tbButton[3]->toolTip(), QStringLiteral("Check Printing"));
    EXPECT_EQ(w.tbButton[5]->toolTip(), QStringLiteral("Post Checks"));
    EXPECT_EQ(w.tbButton[7]->toolTip(), QStringLiteral("Cancel Check"));
    EXPECT_EQ(w.tbButton[9]->toolTip(), QStringLiteral("Check Register (by Check No)"));
    EXPECT_EQ(w.tbButton[11]->toolTip(), QStringLiteral("Close"));
    for (int index : {2, 4, 6, 8, 10})
        EXPECT_TRUE(w.tbButton[index]->isSeparator()) << index;
    // "Post Checks" closes the month, as F4 does; the period item moves the current period.
    for (const char *how : {"toolbar", "F4"}) {
        SCOPED_TRACE(how);
        ui.expectModal(QStringLiteral("frmEntPeriod"), [](QDialog *d) {
            auto *p = static_cast<frmEntPeriod *>(d);
            // Option 22 is the one that closes the month here; the current period item further
            // down opens the same dialog with 71, so the number is what tells the two apart.
            EXPECT_EQ(p->OptionCode, 22);
            EXPECT_EQ(p->SubOption, 0);
            p->cmdOption1->click();
        });
        if (QString::fromLatin1(how) == u"toolbar")
            w.Toolbar1_ButtonClick(QStringLiteral("Post"));
        else
            w.item(QStringLiteral("mnuChk9"))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    ui.expectModal(QStringLiteral("frmEntPeriod"), [](QDialog *d) {
        EXPECT_EQ(static_cast<frmEntPeriod *>(d)->OptionCode, 71);
        static_cast<frmEntPeriod *>(d)->cmdOption1->click();
    });
    w.item(QStringLiteral("mnuGen0"))->trigger();
    // An unknown key is ignored, and no dialog is queued for it.
    w.Toolbar1_ButtonClick(QStringLiteral("nothing"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    w.show();
    // Neither way of closing the book may write to the log, so the count is compared after both.
    const int before = allLogLines();
    w.Toolbar1_ButtonClick(QStringLiteral("close"));
    EXPECT_FALSE(w.isVisible());
    // Closing has just hidden the window, and the same object is shown again for the second way.
    w.show();
    w.mnuExit->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(allLogLines(), before);
}

// Tries several versions and cancels each time, then prints once with version 3.
TEST_F(CDBWindow, CheckVouchersArePrintedByPrintedNumberOnlyWithVersion3)
{
    // The counter stands at 11, so the last voucher is 000010. It also has the printed number
    // 03-2024-002, and the question is which of the two the dialog proposes.
    db.exec(QStringLiteral("UPDATE SYS SET CVNo = 11;"
                           "INSERT INTO CDB (CVNo, CVDate, Period) VALUES ('000010', '2024-03-05', '202403');"
                           "INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000010', '03-2024-002');"));
    // Just the exact text "3" counts: "3 " with a blank after it, a higher number and an empty
    // setting leave the printed number out.
    for (const char *version : {"", "2", "3", "3 ", "7"}) {
        SCOPED_TRACE(std::string("version '") + version + "'");
        setting("CHKVOUCHERVERSION", QString::fromLatin1(version));
        frmCDB w;
        const bool printed = QString::fromLatin1(version) == u"3";
        ui.expectModal(QStringLiteral("frmSelectRange"), [printed](QDialog *d) {
            auto *r = static_cast<frmSelectRange *>(d);
            // Compares two truths, so it fails when the printed number is missing with version 3
            // as well as when it appears with another.
            EXPECT_EQ(r->txtAPV[0]->text() == QStringLiteral("03-2024-002"), printed) << r->txtAPV[0]->text().toStdString();
            r->cmdOption[1]->click();
        });
        w.item(QStringLiteral("mnuChk6"))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // OK prints the range in the layout of the version.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    setting("CHKVOUCHERVERSION", QStringLiteral("3"));
    frmCDB w;
    ui.expectModal(QStringLiteral("frmSelectRange"), [](QDialog *d) {
        static_cast<frmSelectRange *>(d)->cmdOption[0]->click();
    });
    QString printed;
    // The driver writes to a local variable by reference. That holds because the viewer opens and
    // closes inside the handler called below, while the variable is still alive.
    ui.expectModal(QStringLiteral("frmReportViewer"), [&printed](QDialog *d) {
        printed = QFileInfo(module1::CurrentReport->fileName()).fileName();
        d->reject();
    });
    w.mnuChk6_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(printed, QStringLiteral("ChkVoucher_Ver3.rpt"));
    module1::CurrentReport.reset();
    modReports::SetProgramFolder(QString());
}

// Follows one book through its life in the main window: opened by the button, used by key, called
// again from the menu, drawn with its menus open, and closed.
TEST_F(CDBWindow, TheMainWindowOpensOneBook)
{
    grant({QStringLiteral("CDB"), QStringLiteral("AP")});
    frmMain main;
    // The main window is a local variable here, so Qt must not delete it when it closes.
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    // Shortcuts work in the active window, so the F4 press further down depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(main.cmdCDB->isEnabled());
    QAction *menuItem = main.menuItem(QStringLiteral("mnuCDB"));
    EXPECT_TRUE(menuItem->isEnabled());
    EXPECT_EQ(menuItem->text(), QStringLiteral("Cash &Disbursement Book"));
    main.cmdCDB_Click();
    QApplication::processEvents();
    QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmCDB"));
    // Stops the test when there is no book, as the first entry is used below.
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Open CDB")), 1);
    EXPECT_EQ(module1::BookCode, QStringLiteral("CD"));
    auto *book = static_cast<frmCDB *>(open.front());
    // The book sits inside a sub-window of the main window's area, which is its parent; that is
    // what is maximized, and closed at the end.
    auto *sub = qobject_cast<QMdiSubWindow *>(book->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());

    // F4 is the book's month closing while the book is active.
    book->setFocus();
    ui.expectModal(QStringLiteral("frmEntPeriod"), [](QDialog *d) {
        EXPECT_EQ(static_cast<frmEntPeriod *>(d)->OptionCode, 22);
        static_cast<frmEntPeriod *>(d)->cmdOption1->click();
    });
    QTest::keyClick(book, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // Opened again from the menu, the same window comes forward without loading anew.
    EXPECT_FALSE(book->item(QStringLiteral("mnuCheckEndorsement"))->isVisible());
    // The setting changes while the book is open. The item staying hidden after the second opening
    // shows that the window was not loaded again.
    setting("ENABLECHECKENDORSEMENT");
    menuItem->trigger();
    QApplication::processEvents();
    EXPECT_EQ(orl::forms::findMdiChildren(&main, QStringLiteral("frmCDB")).size(), 1);
    EXPECT_FALSE(book->item(QStringLiteral("mnuCheckEndorsement"))->isVisible());
    // Opening is logged on each request, so the count is two with one window.
    EXPECT_EQ(logLines(QStringLiteral("Open CDB")), 2);

    // The screen: the book inside the main window, its reports and their
    // withholding-tax menu open.
    main.resize(1100, 750);
    QApplication::processEvents();
    orltest::expectDrawn(&main, QStringLiteral("cdb-book"));
    QMenuBar *bar = book->menuBar();
    // popup returns at once, where exec would wait for the user. The menu is placed at the lower
    // left corner of its title in the bar.
    book->mnuReport->popup(bar->mapToGlobal(bar->actionGeometry(book->mnuReport->menuAction()).bottomLeft()));
    QApplication::processEvents();
    QMenu *wtax = book->menu(QStringLiteral("mnurpt6"));
    // Marks the entry whose submenu is opened next to it, as it would look under the mouse. The
    // submenu starts at that entry's top right corner.
    book->mnuReport->setActiveAction(wtax->menuAction());
    const QRect at = book->mnuReport->actionGeometry(wtax->menuAction());
    wtax->popup(book->mnuReport->mapToGlobal(at.topRight()));
    QApplication::processEvents();
    orltest::expectDrawn(book->mnuReport, QStringLiteral("cdb-book-reports-menu"));
    orltest::expectDrawn(wtax, QStringLiteral("cdb-book-withholding-menu"));
    // The menus over the book, as the screen shows them.
    const QString dir = qEnvironmentVariable("ORL_SCREENSHOT_DIR");
    // The combined picture is written only when the environment names a folder; the drawing checks
    // above run either way.
    if (!dir.isEmpty()) {
        QImage screen = main.grab().toImage();
        QPainter p(&screen);
        const QPoint origin = main.mapToGlobal(QPoint(0, 0));
        // Menus are windows of their own and are not in the picture of the main window, so they
        // are painted over it. Their screen position less that of the main window gives the place:
        // 300, 150 with the window at 100, 50 is drawn at 200, 100.
        for (QMenu *m : {book->mnuReport, wtax})
            p.drawPixmap(m->pos() - origin, m->grab());
        // The painter has to finish with the image before it is saved.
        p.end();
        screen.save(QDir(dir).filePath(QStringLiteral("cdb-book-reports-open.png")));
    }
    wtax->hide();
    book->mnuReport->hide();
    sub->close();
    QApplication::processEvents();
}

TEST_F(CDBWindow, TheBookOpensOnlyWithItsRight)
{
    // A right that does not cover this book, so the refusal comes from the missing "CDB".
    grant({QStringLiteral("AP")});
    ui.expectBox(QStringLiteral("You have no access to the Cash Disbursement Book."));
    // Opens the book by name with no main window, which shows that the right is checked on this
    // path too and not just by the main window's button.
    orl::forms::openWindow(QStringLiteral("frmCDB"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_cdb_window

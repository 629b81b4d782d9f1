// The Accounts Payable Book window as a user meets it: what its menus show
// by the settings, what the view-only and vouchers-payable rights leave, its
// toolbar, its exit, and its opening from the main window.
#include "books/periods/frmEntPeriod.h"
#include "books/test_ap_book_fixture.h"
#include "core/frmMain.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"
#include "support/Screens.h"
#include "reports/frmRepDate.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace orltest_test_ap_book_window {

using orltest_ap_book::APBookTest;

// Adds one helper for comparing whole menus. The tests write settings and rights first and create
// the window afterwards, because the window works out its menus when it loads.
class APBookWindow : public APBookTest {
protected:
    // Gives the texts of the visible items in menu order, with "-" for a separator, so one
    // comparison covers wording, order and stray separators. It reads the actions' own state, so
    // the menu needn't be open.
    static QStringList visibleItems(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
};

// Compares the complete voucher menu and menu bar, not single items, so an item that appears
// without its setting fails the test as well as one that is lost.
TEST_F(APBookWindow, WithEverySettingOffTheVoucherMenuShowsItsFixedItems)
{
    frmAP w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Accounts Payable Book"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Payables"));
    EXPECT_EQ(module1::BookCode, QStringLiteral("AP"));
    EXPECT_EQ(visibleItems(w.mnuInvs),
              (QStringList{QStringLiteral("&Data/Edit  Entry"), QStringLiteral("&AP - Suppliers (Entry)"),
                           QStringLiteral("&AP - Suppliers (Editing)"), QStringLiteral("&Print APVoucher"),
                           QStringLiteral("&Print Form 2307 per voucher"), QStringLiteral("&Cancel APVoucher"),
                           QStringLiteral("-"), QStringLiteral("&Verify AP Voucher"), QStringLiteral("Verify &Invoice"),
                           QStringLiteral("-"), QStringLiteral("&Close Period")}));
    // The procedure is part of the server, so the item is offered.
    EXPECT_TRUE(w.item(QStringLiteral("mnuForm2307Voucher"))->isEnabled());
    QStringList top;
    // Hidden menus are left out, so the list is what a user sees on the bar.
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            top << a->text();
    EXPECT_EQ(top, (QStringList{QStringLiteral("&AP Voucher"), QStringLiteral("&Credit Memo"), QStringLiteral("&Reports"),
                                QStringLiteral("&Maintenance"), QStringLiteral("E&xit")}));
    // These have to be enabled for a user with the ordinary right to the book; the view-only test
    // below checks the opposite for the items that change data.
    for (const char *now : {"mnuInv0", "mnuAPSuppliers", "mnuInv7", "mnuGen0", "mnuGen1", "mnuRep12", "mnuExit",
                            "mnuInv1", "mnuInv2", "mnuInv4", "mnuInv5", "mnuCreditCancel",
                            "mnuCreditEdit", "mnuCreditPrint", "mnuCreditUpload", "mnuVPNum", "mnuVPBegin"})
        EXPECT_TRUE(w.item(QString::fromLatin1(now))->isEnabled()) << now;
    // Never shown by any setting.
    for (const char *hidden : {"mnuRep14", "mnuVAT1", "mnuAsset1", "mnuSep7", "mnuReportRepairMaintenance",
                               "mnuVPChkVoucher", "mnuVPJV", "mnuWindow", "mnuHelp"})
        EXPECT_FALSE(w.item(QString::fromLatin1(hidden))->isVisible()) << hidden;
}

// For each setting, opens one window with it off and another with it on, so both directions are
// proved and an item that is always visible can't pass.
TEST_F(APBookWindow, EachSettingShowsItsItems)
{
    struct Case {
        const char *setting;
        std::vector<const char *> items;
    };
    const std::vector<Case> cases = {
        {"ENABLEAPDETAILEDSUNDRY", {"mnuRep10"}},
        {"ENABLEAPOTHERSENTRY", {"mnuAPOthers"}},
        {"ENABLEAPVENTRYREFERENCEFORM", {"mnuAPEditingInvoice"}},
        {"ENABLEREPORTPHARAMCYINVENTORY", {"mnuReportPharamcyInventory"}},
        {"ENABLEREPORTINVENTORYCSR", {"mnuReportInventoryCSR"}},
        {"ENABLETRANSACTIONPOSTING", {"mnuInv6", "mnuPost", "mnuUnpost"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        // Written explicitly, so the first half doesn't depend on what the fixture starts with.
        setting(c.setting, QStringLiteral("N"));
        {
            // Has a block of its own so that this window is gone before the setting changes and
            // the second one opens.
            frmAP off;
            for (const char *i : c.items)
                EXPECT_FALSE(off.item(QString::fromLatin1(i))->isVisible()) << i;
        }
        // Without a value the helper switches the setting on.
        setting(c.setting);
        frmAP on;
        for (const char *i : c.items) {
            EXPECT_TRUE(on.item(QString::fromLatin1(i))->isVisible()) << i;
            EXPECT_TRUE(on.item(QString::fromLatin1(i))->isEnabled()) << i;
        }
    }
    // Posting puts its three items between "Verify &Invoice" and the separator above "&Close Period".
    frmAP w;
    // The window above was opened with posting still on, since the loop ends with that setting and
    // doesn't take it back.
    const QStringList shown = visibleItems(w.mnuInvs);
    const qsizetype at = shown.indexOf(QStringLiteral("Verify &Invoice"));
    EXPECT_EQ(shown.mid(at, 6), (QStringList{QStringLiteral("Verify &Invoice"), QStringLiteral("-"),
                                             QStringLiteral("Post Vouchers"), QStringLiteral("Unpost Vouchers"),
                                             QStringLiteral("-"), QStringLiteral("&Close Period")}));
}

// The AV right beside AP makes the user view-only. Menus, toolbar, shortcuts and handlers are
// checked one after the other, since each is a separate way to the same action.
TEST_F(APBookWindow, ViewOnlyUserKeepsOnlyReportsExitAndClose)
{
    grant({QStringLiteral("AP"), QStringLiteral("AV")});
    frmAP w;
    // The items are checked as well as their menu, because trigger() depends on the state of the
    // item itself and not on that of the menu holding it.
    for (QMenu *m : {w.mnuInvs, w.mnuMemo, w.mnuGeneral}) {
        EXPECT_FALSE(m->menuAction()->isEnabled());
        for (QAction *a : m->actions())
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    // Checked on its own, since the loop above looks at the direct entries of a menu and doesn't
    // go down into submenus.
    for (QAction *a : w.menu(QStringLiteral("mnuVP"))->actions())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Position 10 is the voucher register button. It is switched off too, although the same date
    // dialog stays within reach through the Reports menu and F5.
    for (int position : {1, 2, 4, 6, 8, 10})
        EXPECT_FALSE(w.tbButton[position]->isEnabled()) << position;
    EXPECT_TRUE(w.tbButton[12]->isEnabled());
    EXPECT_TRUE(w.mnuRepo->menuAction()->isEnabled());
    EXPECT_TRUE(w.mnuExit->isEnabled());
    // F5 still works; the other keys belong to disabled items.
    for (QAction *a : w.findChildren<QAction *>()) {
        if (a->shortcut().isEmpty())
            continue;
        // Works both ways: the F5 item has to be enabled, and an item with any other shortcut has
        // to be disabled. A new shortcut on a report item would therefore fail here.
        EXPECT_EQ(a->isEnabled(), a->shortcut() == QKeySequence(Qt::Key_F5)) << a->objectName().toStdString();
    }
    ui.expectModal(QStringLiteral("frmRepDate"), [](QDialog *d) { d->reject(); });
    w.item(QStringLiteral("mnuRep12"))->trigger();
    // The right holds in the handlers too, whatever reaches them.
    ui.expectBox(QStringLiteral("You have no access to change the AP book."));
    // Called directly, because trigger() on a disabled item does nothing and would never reach the
    // check inside the handler.
    w.mnuInv0_Click();
    ui.expectBox(QStringLiteral("You have no access to change the AP book."));
    w.mnuInv7_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Without the AP7 right the submenu is visible but disabled; with it the submenu opens. The first
// window stands in its own block so that it is gone before the rights change.
TEST_F(APBookWindow, VouchersPayableFollowsItsRight)
{
    {
        frmAP w;
        QAction *vp = w.item(QStringLiteral("mnuVP"));
        EXPECT_TRUE(vp->isVisible());
        EXPECT_FALSE(vp->isEnabled());
    }
    // Rights changed since log-in apply at the next opening.
    grant({QStringLiteral("AP")});
    // The row goes straight into the table without a new log-in, so the next window can know of it
    // only by reading the rights again.
    db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'AP7', 1)"));
    frmAP w;
    EXPECT_TRUE(w.item(QStringLiteral("mnuVP"))->isEnabled());
    // The shared access object itself has been brought up to date, not just this window's menu.
    EXPECT_TRUE(access.CanAccess(QStringLiteral("AP7")));
    EXPECT_EQ(visibleItems(w.menu(QStringLiteral("mnuVP"))),
              (QStringList{QStringLiteral("Voucher Num."), QStringLiteral("Beginning Balances")}));
    // Each item opens its window, the hidden ones included.
    const struct {
        const char *item, *window;
    } opens[] = {{"mnuVPNum", "frmAPVNum"},
                 {"mnuVPBegin", "frmVouchersPayableBegin"},
                 {"mnuVPChkVoucher", "frmApplyCreditsList"},
                 {"mnuVPJV", "frmJournEntryVP"}};
    for (const auto &o : opens) {
        // Asks the registry first, so a window that isn't registered fails under its own name.
        EXPECT_TRUE(orl::forms::hasWindow(QString::fromLatin1(o.window))) << o.window;
        ui.expectModal(QString::fromLatin1(o.window), [](QDialog *d) { d->accept(); });
        QAction *a = w.item(QString::fromLatin1(o.item));
        // A visible item is driven through its action as a user would do it. The hidden ones have
        // their handlers called directly, so they keep working although no menu shows them.
        if (a->isVisible()) {
            ASSERT_TRUE(a->isEnabled()) << o.item;
            a->trigger();
        } else if (o.item == std::string_view("mnuVPChkVoucher")) {
            w.mnuVPChkVoucher_Click();
        } else {
            w.mnuVPJV_Click();
        }
        EXPECT_TRUE(ui.done()) << o.item << ' ' << ui.pending().toStdString();
    }
}

// Calls the toolbar handler with key texts, so the dispatch is tested apart from the buttons'
// positions. The tooltips tie some positions to their purpose.
TEST_F(APBookWindow, ToolbarButtonsByKey)
{
    frmAP w;
    EXPECT_EQ(w.tbButton[1]->toolTip(), QStringLiteral("Enter/Edit Inventory Invoice"));
    EXPECT_EQ(w.tbButton[2]->toolTip(), QStringLiteral("Enter/Edit FA Invoice"));
    EXPECT_EQ(w.tbButton[6]->toolTip(), QStringLiteral("Close Period"));
    EXPECT_EQ(w.tbButton[10]->toolTip(), QStringLiteral("AP Voucher Register"));
    // "post" closes the AP period; "register" is the AP vouchers per day.
    ui.expectModal(QStringLiteral("frmEntPeriod"), [](QDialog *d) {
        auto *p = static_cast<frmEntPeriod *>(d);
        // Code 21 is the one "&Close Period" in the voucher menu opens with, so button and menu
        // item lead to the same dialog.
        EXPECT_EQ(p->OptionCode, 21);
        EXPECT_EQ(p->SubOption, 0);
        p->cmdOption1->click();
    });
    w.Toolbar1_ButtonClick(QStringLiteral("post"));
    ui.expectModal(QStringLiteral("frmRepDate"), [](QDialog *d) { d->reject(); });
    w.Toolbar1_ButtonClick(QStringLiteral("Register"));
    // An unknown key has to pass without opening a window or a message.
    w.Toolbar1_ButtonClick(QStringLiteral("nothing"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // "enterfa" lists the fixed-asset deliveries at every site.
    ui.expectModal(QStringLiteral("frmRRHeaderFA"), [](QDialog *d) { d->reject(); });
    w.Toolbar1_ButtonClick(QStringLiteral("enterfa"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // "enter" opens the voucher form only at these two sites, spelt exactly;
    // elsewhere it lists the inventory's receiving reports, as F2 does.
    struct Site { const char *client; bool opensForm; };
    // "bzn" and " BZN" are there to show that the client code is compared as it stands, with
    // neither case nor spaces evened out.
    for (const Site &s : {Site{"BZN", true}, Site{"ZENT", true}, Site{"bzn", false}, Site{" BZN", false},
                          Site{"OXB", false}}) {
        SCOPED_TRACE(s.client);
        // Set before the window is created, and each site gets a new window, so nothing worked out
        // for the site before can remain.
        module1::Client = QString::fromLatin1(s.client);
        frmAP site;
        EXPECT_TRUE(site.tbButton[1]->isEnabled());
        EXPECT_TRUE(site.tbButton[2]->isEnabled());
        ui.expectModal(QString::fromLatin1(s.opensForm ? "frmAPVEntry" : "frmRRHeader"), [](QDialog *d) { d->reject(); });
        site.Toolbar1_ButtonClick(QStringLiteral("enter"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// Triggers the items themselves, so the link between item and handler is tested as well as the
// window that opens. Most dialogs are rejected at once.
TEST_F(APBookWindow, MenuItemsOpenTheirWindows)
{
    // Both settings have to be on before the window loads, as they decide whether the two entry
    // items it triggers below are shown.
    setting("ENABLEAPOTHERSENTRY");
    setting("ENABLEAPVENTRYREFERENCEFORM");
    frmAP w;
    ui.expectModal(QStringLiteral("frmAPVEntry"), [](QDialog *d) { d->reject(); });
    w.item(QStringLiteral("mnuInv0"))->trigger();
    ui.expectModal(QStringLiteral("frmAPOthers"), [](QDialog *d) { d->reject(); });
    w.item(QStringLiteral("mnuAPOthers"))->trigger();
    ui.expectModal(QStringLiteral("frmAPVEntryReference"), [](QDialog *d) { d->reject(); });
    w.item(QStringLiteral("mnuAPEditingInvoice"))->trigger();
    ui.expectModal(QStringLiteral("frmEntPeriod"), [](QDialog *d) {
        auto *p = static_cast<frmEntPeriod *>(d);
        // Code 61 belongs to this maintenance item, where the voucher menu's period closing below
        // uses 21; the same dialog class serves both.
        EXPECT_EQ(p->OptionCode, 61);
        p->cmdOption1->click();
    });
    w.item(QStringLiteral("mnuGen0"))->trigger();
    ui.expectModal(QStringLiteral("frmEntPeriod"), [](QDialog *d) {
        EXPECT_EQ(static_cast<frmEntPeriod *>(d)->OptionCode, 21);
        static_cast<frmEntPeriod *>(d)->cmdOption1->click();
    });
    w.item(QStringLiteral("mnuInv7"))->trigger();
    ui.expectModal(QStringLiteral("frmCreditMemoEntry"), [](QDialog *d) { d->reject(); });
    w.item(QStringLiteral("mnuCreditEdit"))->trigger();
    ui.expectModal(QStringLiteral("frmVoucherRange"), [](QDialog *d) {
        // The title is what tells the user that the range is one of credit memos.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Credit Memo Range"));
        d->reject();
    });
    w.item(QStringLiteral("mnuCreditPrint"))->trigger();
    ui.expectModal(QStringLiteral("frmRSHeader"), [](QDialog *d) { d->reject(); });
    w.item(QStringLiteral("mnuCreditUpload"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Both ways out hide the window, but only the Exit item leaves a line in the log.
TEST_F(APBookWindow, ExitWritesItsLogLineAndCloseWritesNone)
{
    frmAP w;
    w.show();
    const int before = allLogLines();
    w.Toolbar1_ButtonClick(QStringLiteral("close"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(allLogLines(), before);
    // Closing only hid the window, so the same object can be shown again for the second way out.
    w.show();
    w.mnuExit->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(logLines(QStringLiteral("Exit AP Book")), 1);
}

// Opens the book inside the main window, where two sets of shortcuts compete, and then opens it
// again to show that the existing window is reused.
TEST_F(APBookWindow, TheMainWindowOpensOneMaximisedBook)
{
    // The receivables and journal rights are given as well so that the main window's own F5 and F6
    // items are enabled. Without them the key checks below would pass with nothing competing.
    grant({QStringLiteral("AP"), QStringLiteral("AR"), QStringLiteral("JV")});
    frmMain main;
    // The window is a local variable, so it must not delete itself when closed.
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    // Shortcuts are matched against the active window, so the keys sent below need it to be active
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(main.cmdAP->isEnabled());
    EXPECT_TRUE(main.menuItem(QStringLiteral("mnuAP"))->isEnabled());
    main.cmdAP_Click();
    QApplication::processEvents();
    QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmAP"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Open AP")), 1);
    auto *book = static_cast<frmAP *>(open.front());
    // A window in the MDI area has its QMdiSubWindow as parent, and the maximised state belongs to
    // that frame, not to the book.
    auto *sub = qobject_cast<QMdiSubWindow *>(book->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(book->menuBar()->isVisible());
    // F5 is the book's vouchers per day, not the main window's receivables book.
    ASSERT_TRUE(main.menuItem(QStringLiteral("mnuAR"))->isEnabled());
    // The focus has to be inside the book, so that its shortcuts are the ones in reach when the
    // key arrives.
    book->setFocus();
    ui.expectModal(QStringLiteral("frmRepDate"), [](QDialog *d) { d->reject(); });
    QTest::keyClick(book, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // F6 belongs to the book's suppliers' editing: it lists their pending
    // vouchers, not the main window's journal voucher book.
    ASSERT_TRUE(main.menuItem(QStringLiteral("mnuJV"))->isEnabled());
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) { d->reject(); });
    QTest::keyClick(book, Qt::Key_F6);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The window list and the log are both checked, so a journal book that opened and closed again
    // would be noticed too.
    EXPECT_TRUE(orl::forms::findMdiChildren(&main, QStringLiteral("frmGeneral")).isEmpty());
    EXPECT_EQ(logLines(QStringLiteral("Open JV")), 0);

    // Opened again, the same window comes forward without loading anew.
    EXPECT_FALSE(book->item(QStringLiteral("mnuAPOthers"))->isVisible());
    // Changed while the book is open: if the second click loaded the window anew, the item would
    // now be visible. It stays hidden below, which proves that the old window was only brought
    // forward.
    setting("ENABLEAPOTHERSENTRY");
    main.cmdAP_Click();
    QApplication::processEvents();
    EXPECT_EQ(orl::forms::findMdiChildren(&main, QStringLiteral("frmAP")).size(), 1);
    EXPECT_FALSE(book->item(QStringLiteral("mnuAPOthers"))->isVisible());
    // Closes the book and handles the events that follow while the main window still exists.
    sub->close();
    QApplication::processEvents();
}

// The user has a right, only not the one for this book, and the window is asked for by name
// without going through the main window's button. The refusal therefore doesn't depend on that
// button being disabled.
TEST_F(APBookWindow, TheBookOpensOnlyWithItsRight)
{
    grant({QStringLiteral("JV")});
    ui.expectBox(QStringLiteral("You have no access to the Accounts Payable Book."));
    orl::forms::openWindow(QStringLiteral("frmAP"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APBookWindow, ScreenTheBook)
{
    frmAP w;
    // A fixed size keeps the drawn picture from depending on the platform's default window size.
    w.resize(900, 600);
    w.show();
    QApplication::processEvents();
    orltest::expectDrawn(&w, QStringLiteral("ap-book"));
    // popup() returns at once, where exec() would wait for a choice, so the open menu can be
    // drawn; the events are handled first so that it is painted.
    w.mnuInvs->popup(w.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    orltest::expectDrawn(w.mnuInvs, QStringLiteral("ap-book-voucher-menu"));
    w.mnuInvs->hide();
}

} // namespace orltest_test_ap_book_window

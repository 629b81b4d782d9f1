// The chart of accounts window and the account classifications window as a
// person uses them, over the demo chart with a few awkward groups added:
// the tree, the list of each node, the two dialogs opened from the window,
// search, the printouts, the access right, the main window's menu item.
#include "controls/frmSearchAcct.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "masters/frmBuildAcct.h"
#include "masters/frmBuildAcctClass.h"
#include "masters/frmBuildAcct_2.h"
#include "masters/frmBuildGLGroup_2.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_coa_window {


using Drive = std::function<void(frmBuildAcct *)>;

// Groups the demo chart lacks: classes the tree has no node for, a group
// without a type, sub-groups whose main group is missing or sorts after them.
const char *const kOddGroups = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Mast_Dept) VALUES
 ('9990', 'Account without a group', NULL, NULL),
 ('9991', 'Account with an empty group', '', '   '),
 ('9992', 'Master account without a group', '', 'X');
INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) VALUES
 ('ASE', 'Assets without class', 'AS', '', ''),
 ('ASN', 'Assets class N', 'AS', 'N', ''),
 ('XEQ', 'Equity with a class', 'EQ', 'X', ''),
 ('INRX', 'Income routine extra', 'IN', 'R', ''),
 ('NOTY', 'No type at all', '', '', ''),
 ('ORPH', 'Sub-group of a missing group', '', '', 'NOPE'),
 ('ZSUB', 'Sub-group of a sub-group', '', '', 'CIB'),
 ('ASUB', 'Sub-group of a later sub-group', '', '', 'ZSUB'),
 ('NULT', 'Sub-group with null type', NULL, NULL, 'NOPE');
)SQL";

// Runs the chart of accounts window and the account classifications window against a test database
// and compares the tree, the lists, the stored rows and the user log with what a person's clicks
// should give. The helpers open a window with a queued handler, since a modal opening call returns
// only after the window has closed; other tests hold the chart as a child window and pump events
// themselves. SetUp and TearDown set and clear globals that point into the fixture. Log checks
// work in steps: note the last LogID, act, then read the lines written since.
class CoaWindow : public ::testing::Test {
protected:
    // The reset of the globals has to come before the assignments, which it would wipe out. The
    // odd groups, the right and the parameters are written before a window opens, so that the
    // chart already finds them when it loads.
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::Company = QStringLiteral("Saint Aldric Medical Center");
        module1::Address1 = QStringLiteral("14 Harbor Road, Calderon City");
        module1::CurrentUser = nullptr;
        module1::CurrentReport.reset();
        db.exec(QString::fromLatin1(kOddGroups));
        grant(true);
        module1::UserAccess = &access;
        setClassifications(false);
    }
    // UserAccess and the form backend point at fixture members and must be cleared while these
    // still exist. The report and the program folder are globals that would otherwise leak into
    // the next test.
    void TearDown() override
    {
        module1::UserAccess = nullptr;
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        orl::forms::setBackend(nullptr);
    }

    // Replaces the user's row and loads it again, so that the stored right and the copy in memory
    // agree. A refusal is a row with CanAccess 0, not a missing row. Calling it twice leaves one
    // row.
    void grant(bool coa)
    {
        db.exec(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER';"));
        db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'COA', ?)"),
                        {coa ? 1 : 0});
        access.LoadSettings(QStringLiteral("TESTER"));
    }
    // No row means the setting is off. The parameters are held in memory, so the reload at the end
    // is what makes the change count for the next window opened.
    void setClassifications(bool on)
    {
        db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'ENABLEGLACCTCLASS';"));
        if (on)
            db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES ('ENABLEGLACCTCLASS', 'Y', '');"));
        module1::Parameters().LoadParameters(module1::Client);
    }

    // Opens the chart the way an entry window does (no main window as
    // parent: a modal window) and runs `drive` in it; `drive` ends with Exit.
    void withChart(const Drive &drive)
    {
        // Queued before openWindow, which blocks until the handler has run and the window is
        // closed.
        ui.expectModal(QStringLiteral("frmBuildAcct"), [drive](QDialog *d) {
            auto *w = static_cast<frmBuildAcct *>(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            drive(w);
            // A handler may have closed the window itself, and then Exit must not be triggered a
            // second time.
            if (w->isVisible())
                w->mnuExit->trigger();
        });
        orl::forms::openWindow(QStringLiteral("frmBuildAcct"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
    }

    // A real click is sent, so that the window's own click handling fills the list. A failed
    // ASSERT in here leaves just this helper, and the calling test goes on.
    static void clickNode(frmBuildAcct *w, const QString &key)
    {
        QTreeWidgetItem *n = w->node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        // An item under a closed parent has an empty rectangle, and the click below would miss it.
        for (QTreeWidgetItem *p = n->parent(); p; p = p->parent())
            p->setExpanded(true);
        w->tvwChart->scrollToItem(n);
        QTest::qWait(5);
        QTest::mouseClick(w->tvwChart->viewport(), Qt::LeftButton, {}, w->tvwChart->visualItemRect(n).center());
        QTest::qWait(5);
    }
    // Chooses the row by the code in column 0 without a mouse click. A missing code is recorded as
    // a failure, but the test carries on with the row that was current before.
    static void selectRow(frmBuildAcct *w, const QString &code)
    {
        for (int i = 0; i < w->lvwChart->topLevelItemCount(); ++i)
            if (w->lvwChart->topLevelItem(i)->text(0) == code) {
                w->lvwChart->setCurrentItem(w->lvwChart->topLevelItem(i));
                return;
            }
        ADD_FAILURE() << "no row " << code.toStdString();
    }
    // The list as "kind:code:image" texts, in the order shown.
    static QStringList rows(const frmBuildAcct *w)
    {
        // Column 2 holds the kind, A for an account and G for a group. Account 1000 with the
        // master image reads A:1000:level4m, and group CIB reads G:CIB:level3.
        QStringList out;
        for (int i = 0; i < w->lvwChart->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *r = w->lvwChart->topLevelItem(i);
            out << r->text(2) + u':' + r->text(0) + u':' + frmBuildAcct::imageKey(r);
        }
        return out;
    }
    static QStringList childKeys(const QTreeWidgetItem *n)
    {
        QStringList out;
        for (int i = 0; i < n->childCount(); ++i)
            out << frmBuildAcct::nodeKey(n->child(i));
        return out;
    }
    // The id itself is left out, so a value from lastLogId taken before an action yields just the
    // lines written after it, oldest first.
    QStringList logsSince(int id)
    {
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(
            QStringLiteral("select Activity from tbUserLogs where LogID > ? order by LogID"), {id});
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Activity"));
        return out;
    }
    // An empty log gives 0, which logsSince takes as from the beginning.
    int lastLogId() { return db.scalar(QStringLiteral("select ifnull(max(LogID), 0) from tbUserLogs")).toInt(); }
    int accountCount() { return db.scalar(QStringLiteral("select count(*) from ACCTCODE")).toInt(); }

    // Declared first and so destroyed last: the driver and the rights go before the database they
    // were used with.
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
};

// ---- The tree ---------------------------------------------------------------------

TEST_F(CoaWindow, TreePlacesEveryGroupUnderItsTypeClassOrMainGroup)
{
    withChart([](frmBuildAcct *w) {
        QStringList top;
        for (int i = 0; i < w->tvwChart->topLevelItemCount(); ++i)
            top << frmBuildAcct::nodeKey(w->tvwChart->topLevelItem(i));
        // AA is the node that lists every account and A. the one that gathers what has no place
        // elsewhere; the five between them are the account types, in an order that is not
        // alphabetical.
        EXPECT_EQ(top.join(u' '), QStringLiteral("AA AS LI IN EX EQ A."));
        EXPECT_EQ(w->node(QStringLiteral("INS"))->text(0), QStringLiteral("NON-OPERATIONS / SPECIAL"));
        EXPECT_EQ(w->node(QStringLiteral("G-CASH"))->text(0), QStringLiteral("[CASH] Cash and Cash Equivalents"));
        EXPECT_EQ(frmBuildAcct::imageKey(w->node(QStringLiteral("G-CASH"))), QStringLiteral("level3"));
        EXPECT_EQ(frmBuildAcct::imageKey(w->node(QStringLiteral("EXD"))), QStringLiteral("level2"));

        struct Case { const char *parent, *children; };
        // Groups are keyed G- and their code, and the order of the children counts. A sub-group
        // hangs under its main group when that one sorts before it: ZSUB finds CIB, but ASUB comes
        // before its main group ZSUB and falls to A., as do ORPH and NULT, whose main group NOPE
        // does not exist. XEQ lands there too, because the tree has no node for class X under
        // equity.
        const Case cases[] = {
            {"AS", "ASC ASO G-ASE"},                 // a class-less main group sits on its type
            {"ASC", "G-CASH G-INVT G-PREP G-RECV"},
            {"ASO", "G-ASN G-OTHA G-PPE"},           // every class but current is non-current
            {"G-CASH", "G-CIB"},
            {"G-CIB", "G-ZSUB"},                     // a sub-group of a sub-group sorting after it
            {"G-PPE", "G-PPEA G-PPEC"},
            {"INR", "G-INRX G-REV"},
            {"EQ", "G-EQTY"},
            {"A.", "G-NOTY G-XEQ G-ASUB G-NULT G-ORPH"},
            {"EXP", "G-OPEX"},
        };
        for (const Case &c : cases)
            EXPECT_EQ(childKeys(w->node(QString::fromLatin1(c.parent))).join(u' '), QString::fromLatin1(c.children))
                << c.parent;

        // A fresh tree has no selection and its types are closed; tests that need a node have to
        // open the way to it.
        EXPECT_TRUE(w->tvwChart->selectedItems().isEmpty());
        EXPECT_FALSE(w->node(QStringLiteral("AS"))->isExpanded());
    });
}

// ---- The list of each node ----------------------------------------------------------

TEST_F(CoaWindow, EachNodeListsItsGroupsAndAccountsAndSetsTheNewItems)
{
    withChart([this](frmBuildAcct *w) {
        // Opening shows every account, in code order, with both New items off.
        QStringList all = rows(w);
        EXPECT_EQ(all.size(), accountCount());
        EXPECT_EQ(all.value(0), QStringLiteral("A:1000:level4m"));
        EXPECT_EQ(all.value(1), QStringLiteral("A:1010:level4"));
        EXPECT_FALSE(w->mnuNewGroup->isEnabled());
        EXPECT_FALSE(w->mnuNewAccount->isEnabled());

        struct Case { const char *key, *rows; bool newGroup, newAccount; };
        // A node's list is not simply its children in the tree. ASO also lists ASE, which the tree
        // hangs on AS itself, and A. lists ZSUB, whose node is under CIB, while NULT with its null
        // type is left out. In the AA line a null means the same rows as at opening. New Group is
        // off for AA alone in these cases, and New Account is on just for group nodes.
        const Case cases[] = {
            {"G-CASH", "G:CIB:level3 A:1000:level4m A:1010:level4 A:1011:level4 A:1012:level4", true, true},
            {"G-PPE", "G:PPEA:level3 G:PPEC:level3", true, true},
            {"AS", "G:ASE:level3", true, false},
            {"ASO", "G:ASE:level3 G:ASN:level3 G:OTHA:level3 G:PPE:level3", true, false},
            {"ASC", "G:CASH:level3 G:INVT:level3 G:PREP:level3 G:RECV:level3", true, false},
            {"EQ", "G:EQTY:level3", true, false},
            {"INR", "G:INRX:level3 G:REV:level3", true, false},
            // Sub-groups with empty (not null) type and class, then the
            // accounts without a group; blanks in Mast_Dept count as none.
            {"A.", "G:ASUB:level3 G:ORPH:level3 G:ZSUB:level3 A:9990:level4 A:9991:level4 A:9992:level4m", true, false},
            {"AA", nullptr, false, false},
        };
        for (const Case &c : cases) {
            clickNode(w, QString::fromLatin1(c.key));
            if (c.rows) {
                EXPECT_EQ(rows(w).join(u' '), QString::fromLatin1(c.rows)) << c.key;
            }
            else
                EXPECT_EQ(rows(w), all) << c.key;
            EXPECT_EQ(w->mnuNewGroup->isEnabled(), c.newGroup) << c.key;
            EXPECT_EQ(w->mnuNewAccount->isEnabled(), c.newAccount) << c.key;
        }
    });
}

TEST_F(CoaWindow, HeaderClicksFlipTheOrderAndLaterRefillsStaySorted)
{
    withChart([](frmBuildAcct *w) {
        clickNode(w, QStringLiteral("G-CASH"));
        QHeaderView *h = w->lvwChart->header();
        auto firstCode = [w] { return w->lvwChart->topLevelItem(0)->text(0); };
        // The point is taken from the section's position, so the click follows the column whatever
        // the widths are.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(0) + 5, h->height() / 2));
        EXPECT_EQ(firstCode(), QStringLiteral("CIB"));   // descending first: "CIB" > "1012"
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(0) + 5, h->height() / 2));
        // The second click turns the same column to ascending, which brings 1000 to the top and
        // CIB to the bottom.
        EXPECT_EQ(firstCode(), QStringLiteral("1000"));
        // Another column flips the order again: descending by description.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(1) + 5, h->height() / 2));
        EXPECT_EQ(firstCode(), QStringLiteral("1012"));   // "Revolving Fund - Cashier"
        // The refill for another node must keep both the column and the direction chosen: PPEC
        // stands above PPEA, the reverse of the code order the list opened with.
        clickNode(w, QStringLiteral("G-PPE"));
        EXPECT_EQ(firstCode(), QStringLiteral("PPEC"));   // "Property and Equipment at Cost" > "Accumulated ..."
    });
}

// ---- Accounts and groups through their dialogs -----------------------------------------

TEST_F(CoaWindow, NewAccountOpensTheDialogForTheGroupAndLeavesTheListAlone)
{
    withChart([this](frmBuildAcct *w) {
        // F2 follows the menu item: off after "All Accounts".
        QTest::keyClick(w->tvwChart, Qt::Key_F2);
        EXPECT_TRUE(ui.done());

        clickNode(w, QStringLiteral("G-CASH"));
        const int before = lastLogId();
        ui.expectModal(QStringLiteral("frmBuildAcct_2"), [this](QDialog *d) {
            auto *a = static_cast<frmBuildAcct_2 *>(d);
            EXPECT_EQ(a->Code, QStringLiteral("NEW"));
            // The node key G-CASH is passed on without its prefix.
            EXPECT_EQ(a->GroupCode, QStringLiteral("CASH"));
            // The account is added behind the window's back and the dialog is then cancelled, so
            // it can show up only when the list is read again.
            db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, GLGroup) VALUES ('1013', 'Change Fund', 'CASH');"));
            d->reject();
        });
        QTest::keyClick(w->tvwChart, Qt::Key_F2);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(logsSince(before), QStringList{QStringLiteral("Selected Acct: NEW")});
        EXPECT_FALSE(rows(w).contains(QStringLiteral("A:1013:level4")));
        // A click on the node already selected still reads the list anew.
        clickNode(w, QStringLiteral("G-CASH"));
        EXPECT_TRUE(rows(w).contains(QStringLiteral("A:1013:level4")));
    });
}

TEST_F(CoaWindow, ANewAccountSavedShowsAtOnceChosenInItsGroup)
{
    // As the main window holds it: a child window, its dialog modal.
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.resize(1000, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"), &main);
    QApplication::processEvents();
    const QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildAcct"));
    ASSERT_EQ(open.size(), 1);
    auto *w = static_cast<frmBuildAcct *>(open.front());
    clickNode(w, QStringLiteral("G-CASH"));
    ui.expectModal(QStringLiteral("frmBuildAcct_2"), [this](QDialog *d) {
        auto *a = static_cast<frmBuildAcct_2 *>(d);
        a->txtAcctCode->setFocus();
        QTest::keyClicks(a->txtAcctCode, QStringLiteral("1013"));
        a->txtDescription->setFocus();
        QTest::keyClicks(a->txtDescription, QStringLiteral("Change Fund"));
        ui.expectBox(QStringLiteral("Successfully updated."));
        QTest::mouseClick(a->cmdOpt_0, Qt::LeftButton);
    });
    QTest::keyClick(w->tvwChart, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Unlike a cancelled dialog, a saved one refills the list without a further click.
    EXPECT_TRUE(rows(w).contains(QStringLiteral("A:1013:level4")));
    ASSERT_EQ(w->lvwChart->selectedItems().size(), 1);
    EXPECT_EQ(w->lvwChart->selectedItems().front()->text(0), QStringLiteral("1013"));
    // The row must be current as well as selected, or the arrow keys would start from another row.
    EXPECT_EQ(w->lvwChart->currentItem(), w->lvwChart->selectedItems().front());
    EXPECT_EQ(frmBuildAcct::nodeKey(w->tvwChart->selectedItems().value(0)), QStringLiteral("G-CASH"));
    // The chart's parent is the frame window Qt puts around a child; closing it takes the chart
    // away before the main window is destroyed.
    static_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QApplication::processEvents();
}

TEST_F(CoaWindow, EditOpensTheDialogOfTheRowAndRefillsTheList)
{
    withChart([this](frmBuildAcct *w) {
        clickNode(w, QStringLiteral("G-CASH"));
        const int before = lastLogId();
        ui.expectModal(QStringLiteral("frmBuildAcct_2"), [this](QDialog *d) {
            auto *a = static_cast<frmBuildAcct_2 *>(d);
            EXPECT_EQ(a->Code, QStringLiteral("1011"));
            EXPECT_EQ(a->GroupCode, QString());
            // Moving 1011 to another group and then cancelling shows that Edit refills the list
            // whatever the dialog did: the row must be gone afterwards.
            db.exec(QStringLiteral("UPDATE ACCTCODE SET GLGroup = 'PREP' WHERE Code = '1011';"));
            d->reject();
        });
        selectRow(w, QStringLiteral("1011"));
        QTreeWidgetItem *row = w->lvwChart->currentItem();
        // Emitting the signal keeps the test independent of the system's double-click interval.
        emit w->lvwChart->itemDoubleClicked(row, 0);   // a double-click on the row
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The window's line on the choice of the row comes before the one on the account dialog.
        EXPECT_EQ(logsSince(before),
                  (QStringList{QStringLiteral("Select GL Account : 1011"), QStringLiteral("Selected Acct: 1011")}));
        EXPECT_FALSE(rows(w).join(u' ').contains(QStringLiteral("1011")));   // refilled for the node
        EXPECT_EQ(frmBuildAcct::nodeKey(w->tvwChart->selectedItems().value(0)), QStringLiteral("G-CASH"));

        // An empty list, or no row chosen: Edit does nothing.
        clickNode(w, QStringLiteral("AS"));
        // AS lists the group ASE, so there is a row here, but none chosen.
        w->lvwChart->clearSelection();
        w->mnuEdit->trigger();
        clickNode(w, QStringLiteral("G-PPEA"));
        // Confirms that the node had accounts, so that the empty list after the delete proves
        // something.
        ASSERT_EQ(w->lvwChart->topLevelItemCount(), 4);
        db.leavesBrokenBooks("the accounts of a group are taken out of the chart under the books' lines, to see its node empty");
        db.exec(QStringLiteral("DELETE FROM ACCTCODE WHERE GLGroup = 'PPEA';"));
        clickNode(w, QStringLiteral("G-PPEA"));
        ASSERT_EQ(w->lvwChart->topLevelItemCount(), 0);
        w->mnuEdit->trigger();
        EXPECT_TRUE(ui.done());
    });
}

TEST_F(CoaWindow, NewGroupPassesTheNodesTypeClassOrMainGroup)
{
    withChart([this](frmBuildAcct *w) {
        struct Case { const char *node, *type, *cls, *mainCode; };
        // The type and class come as the words shown in the two combo boxes: EXD gives EXPENSE and
        // DISCOUNT, and the bare type node EX leaves the class blank. MainCode is filled only when
        // the node is a group.
        const Case cases[] = {
            {"EX", "EXPENSE", "", ""},
            {"EXD", "EXPENSE", "DISCOUNT", ""},
            {"LIO", "LIABILITIES", "NON-CURRENT", ""},
            {"G-OPEX", "EXPENSE", "OPERATING", "OPEX"},   // a sub-group shows its main group's type and class
        };
        for (const Case &c : cases) {
            clickNode(w, QString::fromLatin1(c.node));
            const int before = lastLogId();
            // The captured reference to c stays valid, since trigger() runs the handler within the
            // same round.
            ui.expectModal(QStringLiteral("frmBuildGLGroup_2"), [&c](QDialog *d) {
                auto *g = static_cast<frmBuildGLGroup_2 *>(d);
                EXPECT_EQ(g->MainCode, QString::fromLatin1(c.mainCode)) << c.node;
                EXPECT_EQ(g->cboType->currentText(), QString::fromLatin1(c.type)) << c.node;
                EXPECT_EQ(g->cboClass->currentText(), QString::fromLatin1(c.cls)) << c.node;
                g->cmdOpt_1->click();   // Close: nothing saved
            });
            w->mnuNewGroup->trigger();
            EXPECT_TRUE(ui.done()) << c.node << ": " << ui.pending().toStdString();
            // Nothing saved: the window adds no line of its own.
            EXPECT_FALSE(logsSince(before).join(u'|').contains(QStringLiteral("Selected GL Group")));
            // The selection must survive a cancelled dialog, as the next New Group takes its
            // values from it.
            EXPECT_EQ(frmBuildAcct::nodeKey(w->tvwChart->selectedItems().value(0)), QString::fromLatin1(c.node));
        }
    });
}

TEST_F(CoaWindow, GroupSavedThroughTheDialogRebuildsTheTreeAndKeepsTheNode)
{
    withChart([this](frmBuildAcct *w) {
        clickNode(w, QStringLiteral("G-CASH"));
        int before = lastLogId();
        // A new sub-group of the selected group, saved.
        ui.expectModal(QStringLiteral("frmBuildGLGroup_2"), [this](QDialog *d) {
            auto *g = static_cast<frmBuildGLGroup_2 *>(d);
            g->txtCode->setText(QStringLiteral("PCF"));
            g->txtDescription->setText(QStringLiteral("Petty Cash Funds"));
            // Queued just before the click that raises the box, since the click does not return
            // until the box is answered.
            ui.expectBox(QStringLiteral("GL Group file updated."));
            g->cmdOpt_0->click();
        });
        w->mnuNewGroup->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // MainGroup was never typed: it comes from the node that was selected when New Group was
        // chosen.
        EXPECT_EQ(db.scalar(QStringLiteral("select MainGroup from GLGROUP where GLGroup = 'PCF'")), QStringLiteral("CASH"));
        // The window writes its own line after the dialog has saved, so it is the last one,
        // whatever lines the dialog has added before it.
        EXPECT_EQ(logsSince(before).value(logsSince(before).size() - 1), QStringLiteral("Selected GL Group: NEW"));
        ASSERT_TRUE(w->NodeExists(QStringLiteral("G-PCF")));
        EXPECT_EQ(frmBuildAcct::nodeKey(w->node(QStringLiteral("G-PCF"))->parent()), QStringLiteral("G-CASH"));
        EXPECT_EQ(frmBuildAcct::nodeKey(w->tvwChart->selectedItems().value(0)), QStringLiteral("G-CASH"));
        EXPECT_TRUE(rows(w).contains(QStringLiteral("G:PCF:level3")));

        // Edit on a group row, then deleted: the tree loses its node, the
        // selected node stays.
        before = lastLogId();
        ui.expectModal(QStringLiteral("frmBuildGLGroup_2"), [this](QDialog *d) {
            auto *g = static_cast<frmBuildGLGroup_2 *>(d);
            EXPECT_EQ(g->txtCode->text(), QStringLiteral("PCF"));
            // Part of the text is enough for a match, and the second value is the button the
            // driver answers with.
            ui.expectBox(QStringLiteral("Are you sure"), orl::forms::Yes);
            g->cmdDelete->click();
        });
        selectRow(w, QStringLiteral("PCF"));
        w->mnuEdit->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        QStringList lines = logsSince(before);
        // Choosing the row is logged first and the window's line on the changed group last, with
        // any lines of the dialog between them.
        EXPECT_EQ(lines.value(0), QStringLiteral("Select GL Account : PCF"));
        EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("Selected GL Group: PCF"));
        EXPECT_FALSE(w->NodeExists(QStringLiteral("G-PCF")));
        EXPECT_FALSE(rows(w).contains(QStringLiteral("G:PCF:level3")));
        EXPECT_EQ(frmBuildAcct::nodeKey(w->tvwChart->selectedItems().value(0)), QStringLiteral("G-CASH"));

        // Closed without a save: nothing of the window's after the select line.
        before = lastLogId();
        ui.expectModal(QStringLiteral("frmBuildGLGroup_2"), [](QDialog *d) {
            static_cast<frmBuildGLGroup_2 *>(d)->cmdOpt_1->click();
        });
        selectRow(w, QStringLiteral("CIB"));
        w->mnuEdit->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        lines = logsSince(before);
        EXPECT_EQ(lines.value(0), QStringLiteral("Select GL Account : CIB"));
        // Without a save the window's closing line is missing, which tells a look from a change in
        // the log.
        EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("Selected GL Group")));
    });
}

TEST_F(CoaWindow, NewItemsWithoutASelectedNodeDoNothing)
{
    withChart([this](frmBuildAcct *w) {
        // Nothing selected yet: the items do nothing even when triggered.
        w->mnuNewGroup->setEnabled(true);
        w->mnuNewGroup->trigger();
        // A disabled action ignores trigger(); only by switching it on does the test reach the
        // window's own check for a selected node.
        w->mnuNewAccount->setEnabled(true);
        w->mnuNewAccount->trigger();
        EXPECT_TRUE(ui.done());
    });
}

// ---- Search ---------------------------------------------------------------------------------

TEST_F(CoaWindow, SearchShowsTheAccountInItsGroupOrLeavesAllAlone)
{
    withChart([this](frmBuildAcct *w) {
        // Calling pick only queues the answer for the listing; the listing itself comes up when
        // Search is started afterwards.
        auto pick = [this](const QString &code) {
            ui.expectModal(QStringLiteral("frmSearchAcct"), [code](QDialog *d) {
                auto *s = static_cast<frmSearchAcct *>(d);
                EXPECT_EQ(s->SearchCaption, QStringLiteral("Account Codes"));
                QTest::qWait(10);
                for (int r = 1; r < s->gridRows(); ++r)
                    if (s->cell(r, 2) == code) {
                        s->setCurrentRow(r);
                        s->cmdSelect->click();
                        return;
                    }
                ADD_FAILURE() << "not listed: " << code.toStdString();
                // The listing has to be closed on this path too, or Search would never return.
                s->cmdCancel->click();
            });
        };
        pick(QStringLiteral("1021"));
        QTest::keyClick(w->tvwChart, Qt::Key_F3);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        QTreeWidgetItem *cib = w->node(QStringLiteral("G-CIB"));
        EXPECT_EQ(w->tvwChart->selectedItems().value(0), cib);
        // Both parents have to be open for the node to be in view, as G-CIB sits under G-CASH and
        // that under ASC.
        EXPECT_TRUE(cib->parent()->isExpanded());
        EXPECT_TRUE(cib->parent()->parent()->isExpanded());
        // The list is the one a click on CIB would give, sub-group first, and not just the account
        // found.
        EXPECT_EQ(rows(w).join(u' '), QStringLiteral("G:ZSUB:level3 A:1020:level4 A:1021:level4 A:1022:level4"));
        ASSERT_NE(w->lvwChart->currentItem(), nullptr);
        EXPECT_EQ(w->lvwChart->currentItem()->text(0), QStringLiteral("1021"));

        // An account without a group, and a cancelled listing: nothing moves.
        const QStringList shown = rows(w);
        pick(QStringLiteral("9990"));
        w->mnuSearch->trigger();
        ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
            QTest::qWait(10);
            static_cast<frmSearchAcct *>(d)->cmdCancel->click();
        });
        w->mnuSearch->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w->tvwChart->selectedItems().value(0), cib);
        EXPECT_EQ(rows(w), shown);
    });
}

// ---- Printouts ------------------------------------------------------------------------------

TEST_F(CoaWindow, PrintItemsShowTheirTemplateOrReportAMissingOneAndGoOn)
{
    // The menu item is a pointer to member, so one loop can trigger three different items of the
    // window it is handed.
    struct Case { QAction *frmBuildAcct::*item; const char *file, *present; };
    const Case cases[] = {
        {&frmBuildAcct::mnuPrint, "AcctCodes.rpt", "[REVRB] Room and Board"},
        {&frmBuildAcct::mnuPrintList, "AcctCodesList.rpt", "Vouchers Payable"},
        {&frmBuildAcct::mnuPrintIncome, "AcctCodesIncome.rpt", "Laboratory Fees"},
    };
    QTemporaryDir program;
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    // A folder without Reports stands for an installation whose templates are gone.
    QTemporaryDir empty;
    withChart([&](frmBuildAcct *w) {
        for (const Case &c : cases) {
            modReports::SetProgramFolder(program.path());
            const int before = lastLogId();
            ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
                auto *v = static_cast<frmReportViewer *>(d);
                EXPECT_EQ(v->windowTitle(), QStringLiteral("Account Codes")) << c.file;
                // The text is taken from the rendered document, so it covers the data printed and
                // not just that a viewer opened.
                const QString text = v->CRViewer1->document().text();
                EXPECT_TRUE(text.contains(QStringLiteral("Saint Aldric Medical Center"))) << c.file;
                EXPECT_TRUE(text.contains(QString::fromLatin1(c.present))) << c.file;
                d->reject();
            });
            (w->*c.item)->trigger();
            EXPECT_TRUE(ui.done()) << c.file << ": " << ui.pending().toStdString();
            EXPECT_TRUE(logsSince(before).contains(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file)));

            // The same item is tried again with no template to find. The missing file must end in
            // a message box with the chart still open, and the next round sets the good folder
            // again.
            modReports::SetProgramFolder(empty.path());
            ui.expectBox(QStringLiteral("File not found"));
            (w->*c.item)->trigger();
            EXPECT_TRUE(ui.done()) << c.file;
            ASSERT_FALSE(ui.programEnded()) << c.file;
            EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
            EXPECT_TRUE(w->isVisible());
        }
    });
}

// ---- Opening, the right, the main window, activation ------------------------------------------

TEST_F(CoaWindow, WithoutTheRightTheWindowIsRefusedFromAnywhere)
{
    // The refusal is loaded before the first opening. The window is then tried once on its own and
    // once under a main window, since it can be opened in both ways.
    grant(false);
    ui.expectBox(QStringLiteral("no access to the Chart of Accounts"));
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.show();
    ui.expectBox(QStringLiteral("no access to the Chart of Accounts"));
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"), &main);
    EXPECT_TRUE(ui.done());
    // A refused window must not stay behind as a child in the document area.
    EXPECT_TRUE(orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildAcct")).isEmpty());
}

// User Settings at another workstation takes the right away while the chart
// is open: the menus keep what was loaded at log-in, but the next save from
// the chart and the next opening read the stored right.
TEST_F(CoaWindow, ARightRemovedAtAnotherWorkstationStopsTheSaveAndTheNextOpening)
{
    orl::db::Connection other(QStringLiteral("orl-coa-rights"));
    // A second connection to the same books plays the other workstation.
    db.openAnother(other);
    withChart([&](frmBuildAcct *w) {
        clickNode(w, QStringLiteral("G-CASH"));
        // Written past grant() on purpose: the stored right changes while the object in memory
        // still says yes.
        other.Execute(QStringLiteral("UPDATE ACCESS SET CanAccess = 0 WHERE UserID = 'TESTER' AND AccessID = 'COA'"));
        const int before = lastLogId();
        ui.expectModal(QStringLiteral("frmBuildGLGroup_2"), [this](QDialog *d) {
            auto *g = static_cast<frmBuildGLGroup_2 *>(d);
            g->txtCode->setText(QStringLiteral("PCF"));
            g->txtDescription->setText(QStringLiteral("Petty Cash Funds"));
            ui.expectBox(QStringLiteral("Your access to Chart of Accounts was removed: nothing was saved."));
            g->cmdOpt_0->click();
            // The refused save keeps the dialog and its entries, so Close then has unsaved changes
            // to ask about.
            EXPECT_TRUE(g->isVisible());
            ui.expectBox(QStringLiteral("Changes will be ignored"), orl::forms::Yes);
            g->cmdOpt_1->click();
        });
        w->mnuNewGroup->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from GLGROUP where GLGroup = 'PCF'")), QStringLiteral("0"));
        EXPECT_FALSE(logsSince(before).join(u'|').contains(QStringLiteral("GL Group : PCF")));
        // Still true in memory, which proves that the save was stopped by the stored right.
        EXPECT_TRUE(access.CanAccess(QStringLiteral("COA")));
    });
    ui.expectBox(QStringLiteral("You have no access to the Chart of Accounts."));
    // The stored right is read again at opening as well: openWindow answers false.
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("frmBuildAcct")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CoaWindow, MainWindowItemFollowsTheRightAndOpensTheChart)
{
    for (bool coa : {false, true}) {
        grant(coa);
        frmMain main;
        // The window lives on the stack, so it must not delete itself when it is closed.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        QAction *item = main.menuItem(QStringLiteral("mnuFileAccounts"));
        ASSERT_NE(item, nullptr);
        // The main window is made after grant(), so its menu is built from the right just loaded.
        EXPECT_EQ(item->isEnabled(), coa);
        if (!coa)
            continue;
        const int before = lastLogId();
        item->trigger();
        QApplication::processEvents();
        frmBuildAcct *chart = nullptr;
        // The chart is found by object name and visibility, since a closed one could still be in
        // the list of widgets.
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == QStringLiteral("frmBuildAcct") && w->isVisible())
                chart = qobject_cast<frmBuildAcct *>(w);
        ASSERT_NE(chart, nullptr);
        // A child of the main window's document area, not a window of its own.
        QMdiArea *area = main.findChild<QMdiArea *>();
        ASSERT_NE(area, nullptr);
        // A separate top-level window would pass the search above, so its place in the area is
        // checked too.
        bool inArea = false;
        for (QMdiSubWindow *sub : area->subWindowList())
            inArea = inArea || sub->widget() == chart;
        EXPECT_TRUE(inArea);
        EXPECT_EQ(chart->lvwChart->topLevelItemCount(), accountCount());
        EXPECT_EQ(logsSince(before), QStringList{QStringLiteral("Open File Maintenance | Chart of Accounts")});
        // Exit may delete the chart; the QPointer then turns null, where a plain pointer would
        // dangle.
        QPointer<frmBuildAcct> alive(chart);
        chart->mnuExit->trigger();
        QApplication::processEvents();
        QTest::qWait(10);
        EXPECT_TRUE(alive.isNull() || !alive->isVisible());
        EXPECT_EQ(logsSince(before).value(1), QStringLiteral("Exit Chart of Accounts"));
    }
}

TEST_F(CoaWindow, AsAChildOfTheMainWindowItsMenuSharesNoAccessKey)
{
    frmMain main;
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.menuItem(QStringLiteral("mnuFileAccounts"))->trigger();
    QApplication::processEvents();
    const QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildAcct"));
    ASSERT_EQ(open.size(), 1);
    auto *chart = static_cast<frmBuildAcct *>(open.front());

    // Every access key Alt reaches in the main window, its menus and the
    // chart's own menu bar included, belongs to one command only.
    QStringList keys;
    // Hidden entries and those without a key are passed over, since they cannot clash.
    for (QMenuBar *bar : main.findChildren<QMenuBar *>())
        for (QAction *a : bar->actions())
            if (a->isVisible() && !QKeySequence::mnemonic(a->text()).isEmpty())
                keys << QKeySequence::mnemonic(a->text()).toString();
    for (QAbstractButton *b : main.findChildren<QAbstractButton *>())
        if (b->isVisible() && !QKeySequence::mnemonic(b->text()).isEmpty())
            keys << QKeySequence::mnemonic(b->text()).toString();
    QStringList unique = keys;
    // Two commands on one key make this list shorter than the other: F, E, F would shrink from
    // three to two.
    unique.removeDuplicates();
    EXPECT_EQ(keys.size(), unique.size()) << keys.join(u' ').toStdString();

    // Alt+F with the focus in the chart opens the main window's "File Maintenance".
    chart->lvwChart->setFocus();
    QTest::keyClick(chart->lvwChart, Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(main.mnuFile->isVisible());
    EXPECT_FALSE(chart->mnuFile->isVisible());
    // An open popup menu holds the mouse and keyboard, so it is put away before the chart is
    // closed.
    main.mnuFile->hide();
    static_cast<QMdiSubWindow *>(chart->parentWidget())->close();
    QApplication::processEvents();
}

TEST_F(CoaWindow, AsAChildWindowItOpensOnceMaximizedAndResetsItsListWhenActivatedAgain)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"), &main);
    QApplication::processEvents();
    QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildAcct"));
    ASSERT_EQ(open.size(), 1);
    auto *chart = static_cast<frmBuildAcct *>(open.front());
    auto *sub = qobject_cast<QMdiSubWindow *>(chart->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(chart->lvwChart->topLevelItemCount(), accountCount());

    // The list takes the width the window gains; a size too small is skipped.
    sub->showNormal();
    sub->resize(800, 600);
    QApplication::processEvents();
    // Both widths are taken at 800 by 600, so the step to 900 must add its 100 pixels to the list
    // alone and leave the tree as it was.
    const int listWidth = chart->lvwChart->width(), treeWidth = chart->tvwChart->width();
    sub->resize(900, 650);
    QApplication::processEvents();
    EXPECT_EQ(chart->lvwChart->width(), listWidth + 100);
    EXPECT_EQ(chart->tvwChart->width(), treeWidth);
    EXPECT_EQ(chart->lvwChart->height(), chart->tvwChart->height());
    const QRect before = chart->lvwChart->geometry();
    sub->resize(120, 90);
    QApplication::processEvents();
    // At 120 by 90 the list must keep its position and size as they were, not be squeezed towards
    // nothing.
    EXPECT_EQ(chart->lvwChart->geometry(), before);
    sub->showMaximized();
    QApplication::processEvents();

    clickNode(chart, QStringLiteral("G-CASH"));
    // Five rows: the sub-group CIB and the accounts 1000, 1010, 1011 and 1012. The figure tells
    // the node's list from the full one in the steps that follow.
    ASSERT_EQ(chart->lvwChart->topLevelItemCount(), 5);

    // Opening again brings the same window forward: nothing is reloaded.
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"), &main);
    QApplication::processEvents();
    EXPECT_EQ(orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildAcct")).size(), 1);
    EXPECT_EQ(chart->lvwChart->topLevelItemCount(), 5);

    // Coming back from another child window: every account again, the node kept.
    auto *other = area->addSubWindow(new QWidget);
    other->show();
    // Both activations are needed: the chart resets its list when it becomes active after another
    // child was, not while it stays active.
    area->setActiveSubWindow(other);
    QApplication::processEvents();
    area->setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_EQ(chart->lvwChart->topLevelItemCount(), accountCount());
    // New Account goes off with the full list although the group node is still selected, so the
    // item follows the list shown and not the selection.
    EXPECT_FALSE(chart->mnuNewAccount->isEnabled());
    EXPECT_EQ(frmBuildAcct::nodeKey(chart->tvwChart->selectedItems().value(0)), QStringLiteral("G-CASH"));

    // Its close box logs nothing.
    const int lastLog = lastLogId();
    // The Exit item writes a line to the log; closing by the frame goes another way and must not.
    sub->close();
    QApplication::processEvents();
    EXPECT_TRUE(logsSince(lastLog).isEmpty());
    EXPECT_TRUE(ui.done());
}

TEST_F(CoaWindow, ClassificationItemFollowsTheSettingAndLogsWhenItsWindowCloses)
{
    withChart([](frmBuildAcct *w) { EXPECT_FALSE(w->mnuClassification->isVisible()); });
    setClassifications(true);
    withChart([this](frmBuildAcct *w) {
        EXPECT_TRUE(w->mnuClassification->isVisible());
        const int before = lastLogId();
        ui.expectModal(QStringLiteral("frmBuildAcctClass"), [](QDialog *d) {
            static_cast<frmBuildAcctClass *>(d)->cmdOption_0->click();
        });
        w->mnuClassification->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Read after trigger() has returned, by which time the classification window is closed.
        EXPECT_EQ(logsSince(before), QStringList{QStringLiteral("Open File Maintenance | Account Classification")});
    });
}

// ---- Account classifications ------------------------------------------------------------------

class CoaClasses : public CoaWindow {
protected:
    using ClassDrive = std::function<void(frmBuildAcctClass *)>;
    // The window is made here and shown directly, not opened by its name. A drive may leave it
    // open on either tab; going back to the first one is needed because Close is off on the Edit
    // tab.
    void withClasses(const ClassDrive &drive)
    {
        frmBuildAcctClass w;
        ui.expectModal(QStringLiteral("frmBuildAcctClass"), [drive](QDialog *d) {
            auto *c = static_cast<frmBuildAcctClass *>(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
            drive(c);
            if (c->isVisible()) {
                c->tabAcct->setCurrentIndex(0);
                c->cmdOption_0->click();
            }
        });
        orl::forms::ShowModal(&w);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
    }
    // Column 1 holds the code and the image key tells the status, so an inactive class 10 reads
    // 10:inactive. The order is the one on screen.
    static QStringList listed(const frmBuildAcctClass *w)
    {
        QStringList out;
        for (int i = 0; i < w->lvwList->topLevelItemCount(); ++i)
            out << w->lvwList->topLevelItem(i)->text(1) + u':' + frmBuildAcctClass::imageKey(i, w->lvwList);
        return out;
    }
    static void selectClass(frmBuildAcctClass *w, const QString &code)
    {
        for (int i = 0; i < w->lvwList->topLevelItemCount(); ++i)
            if (w->lvwList->topLevelItem(i)->text(1) == code) {
                w->lvwList->setCurrentItem(w->lvwList->topLevelItem(i));
                return;
            }
        ADD_FAILURE() << "no classification " << code.toStdString();
    }
    static void clickHeader(frmBuildAcctClass *w, int column)
    {
        QHeaderView *h = w->lvwList->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionPosition(column) + 5, h->height() / 2));
    }
    // Gives name and status with a slash between, as in ANCILLARY SERVICES/A, and an empty text
    // when the class does not exist, which the delete test relies on.
    QString classRow(const QString &code)
    {
        return db.scalar(QStringLiteral("select Classification || '/' || Status from AcctCodeClass where ClassID = ?"),
                         {code});
    }
};

TEST_F(CoaClasses, ListIsSortedByTextAndHeaderClicksFlipIt)
{
    // Code 10 is what tells text order from number order: as text it falls between 1 and 2.
    db.exec(QStringLiteral("INSERT INTO AcctCodeClass (ClassID, Classification, Status) VALUES ('10', 'BUILDING', 'I');"));
    withClasses([](frmBuildAcctClass *w) {
        EXPECT_EQ(listed(w).join(u' '), QStringLiteral("3:active 2:active 10:inactive 1:active"));
        clickHeader(w, 1);
        // Descending by code as text gives 3, 2, 10, 1, the same sequence as at opening; it is the
        // second click that makes the change of direction visible.
        EXPECT_EQ(listed(w).join(u' '), QStringLiteral("3:active 2:active 10:inactive 1:active"));   // descending
        clickHeader(w, 1);
        EXPECT_EQ(listed(w).join(u' '), QStringLiteral("1:active 10:inactive 2:active 3:active"));
    });
}

// Books of an older release may hold a code that is no number: it is listed
// with the others and the next number is still proposed.
TEST_F(CoaClasses, ACodeThatIsNoNumberIsListedAndPassedOver)
{
    db.exec(QStringLiteral("INSERT INTO AcctCodeClass (ClassID, Classification, Status) VALUES ('X7', 'OLD CLASS', 'A');"));
    withClasses([](frmBuildAcctClass *w) {
        EXPECT_TRUE(listed(w).contains(QStringLiteral("X7:active"))) << listed(w).join(u' ').toStdString();
        w->cmdOption_1->click();
        // The highest code that is a number is 3, so 4 is proposed and X7 plays no part.
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("4"));
        w->cmdOpt_1->click();
    });
}

TEST_F(CoaClasses, AddProposesTheNumberAfterTheHighestCode)
{
    struct Case { const char *codes, *proposed; };
    // The 9 is followed by 10, so the codes are compared as numbers; 1 and 5 give 6, so gaps are
    // not filled; an empty table starts at 1.
    const Case cases[] = {{"", "1"}, {"1 2 9", "10"}, {"1 5", "6"}};
    for (const Case &c : cases) {
        db.exec(QStringLiteral("DELETE FROM AcctCodeClass;"));
        // Skipping empty parts matters for the first case, where splitting an empty text would
        // otherwise yield one empty code to insert.
        for (const QString &code : QString::fromLatin1(c.codes).split(u' ', Qt::SkipEmptyParts))
            db.cn().Execute(QStringLiteral("INSERT INTO AcctCodeClass (ClassID, Classification, Status) VALUES (?, ?, 'A')"),
                            {code, QStringLiteral("C") + code});
        withClasses([&](frmBuildAcctClass *w) {
            w->cmdOption_1->click();
            EXPECT_EQ(w->tabAcct->currentIndex(), 1);
            EXPECT_EQ(w->txtCode->text(), QString::fromLatin1(c.proposed)) << c.codes;
            EXPECT_TRUE(w->chkActive->isChecked());
            EXPECT_FALSE(w->txtCode->isReadOnly());
            // Add and Close are off while an entry is open, so it is left through Save or Cancel
            // or by going back to the list tab.
            EXPECT_FALSE(w->cmdOption_1->isEnabled());
            EXPECT_FALSE(w->cmdOption_0->isEnabled());
            w->cmdOpt_1->click();   // Cancel writes nothing
        });
        // The count is compared with the codes put in, so a class written by Cancel would show.
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from AcctCodeClass")).toInt(),
                  QString::fromLatin1(c.codes).split(u' ', Qt::SkipEmptyParts).size());
    }
}

TEST_F(CoaClasses, AddingSavesANewClassificationAndRefusesATakenCode)
{
    withClasses([this](frmBuildAcctClass *w) {
        const int before = lastLogId();
        w->cmdOption_1->click();
        ASSERT_EQ(w->txtCode->text(), QStringLiteral("4"));
        // Only digits go into the code box.
        w->txtCode->setFocus();
        // Selecting the proposed 4 makes the typed digit replace it; otherwise the digit would be
        // added to it.
        w->txtCode->selectAll();
        QTest::keyClicks(w->txtCode, QStringLiteral("2x"));
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("2"));
        ui.expectBox(QStringLiteral("Classification already exists!"));
        // The click takes the focus out of the code box, which runs the check for a taken code and
        // sends the focus back.
        QTest::mouseClick(w->txtDescription, Qt::LeftButton);
        EXPECT_TRUE(ui.done());
        EXPECT_TRUE(w->txtCode->hasFocus());
        // This time the focus leaves the code box by way of Save; the code is refused again and
        // class 2 is not written over.
        ui.expectBox(QStringLiteral("Classification already exists!"));
        QTest::mouseClick(w->cmdOpt_0, Qt::LeftButton);
        EXPECT_TRUE(ui.done());
        EXPECT_EQ(classRow(QStringLiteral("2")), QStringLiteral("ANCILLARY SERVICES/A"));

        w->txtCode->setText(QStringLiteral("7"));
        QTest::mouseClick(w->txtDescription, Qt::LeftButton);
        // A blank description is incomplete.
        w->txtDescription->setText(QStringLiteral("   "));
        ui.expectBox(QStringLiteral("Please complete the data before saving."));
        QTest::mouseClick(w->cmdOpt_0, Qt::LeftButton);
        EXPECT_TRUE(ui.done());
        EXPECT_EQ(w->tabAcct->currentIndex(), 1);

        w->txtDescription->setText(QStringLiteral("LABORATORY "));
        w->chkActive->setChecked(false);
        ui.expectBox(QStringLiteral("Account Code Classification updated."));
        QTest::mouseClick(w->cmdOpt_0, Qt::LeftButton);
        EXPECT_TRUE(ui.done());
        // The trailing blank is stored as typed, although a description of nothing but blanks was
        // refused above.
        EXPECT_EQ(classRow(QStringLiteral("7")), QStringLiteral("LABORATORY /I"));
        // One line in total: the refused saves before it have logged nothing.
        EXPECT_EQ(logsSince(before), QStringList{QStringLiteral("Created COA | Acct Code Classification: 7")});
        EXPECT_EQ(w->tabAcct->currentIndex(), 0);
        EXPECT_FALSE(w->addingMode());
        EXPECT_TRUE(listed(w).contains(QStringLiteral("7:inactive")));
    });
}

TEST_F(CoaClasses, AnOpenedClassificationKeepsItsCodeEvenAfterAnAdd)
{
    withClasses([this](frmBuildAcctClass *w) {
        // An Add left half-way, then a row opened from the list.
        w->cmdOption_1->click();
        // The Add is neither saved nor cancelled; opening a row must end it, or the save would
        // treat class 2 as a new and already taken code.
        w->tabAcct->setCurrentIndex(0);
        const int before = lastLogId();
        selectClass(w, QStringLiteral("2"));
        QTreeWidgetItem *row = w->lvwList->currentItem();
        emit w->lvwList->itemDoubleClicked(row, 0);   // a double-click on the row
        EXPECT_EQ(w->tabAcct->currentIndex(), 1);
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("2"));
        EXPECT_EQ(w->txtDescription->text(), QStringLiteral("ANCILLARY SERVICES"));
        // The code identifies the stored row, so it is locked while a class is edited; a changed
        // code would write to another row.
        EXPECT_TRUE(w->txtCode->isReadOnly());
        EXPECT_FALSE(w->addingMode());
        w->txtDescription->setText(QStringLiteral("ANCILLARY"));
        ui.expectBox(QStringLiteral("Account Code Classification updated."));
        w->cmdOpt_0->click();
        EXPECT_EQ(classRow(QStringLiteral("2")), QStringLiteral("ANCILLARY/A"));
        // Another class is checked as well, so that an update reaching more than the opened row
        // would be noticed.
        EXPECT_EQ(classRow(QStringLiteral("1")), QStringLiteral("PATIENT SERVICES/A"));
        EXPECT_EQ(logsSince(before), (QStringList{QStringLiteral("Selected Acct Code Classification: 2"),
                                                  QStringLiteral("Edited COA | Acct Code Classification: 2")}));
    });
}

TEST_F(CoaClasses, DeleteRemovesAnUnusedOneAndOffersToDeactivateAUsedOne)
{
    // Puts class 1 to use in one account, which is what turns its delete into the offer to
    // deactivate.
    db.exec(QStringLiteral("UPDATE ACCTCODE SET Classification = '1' WHERE Code = '4010';"));
    withClasses([this](frmBuildAcctClass *w) {
        // No row chosen: nothing.
        w->lvwList->clearSelection();
        w->cmdOption_2->click();

        selectClass(w, QStringLiteral("3"));
        ui.expectBox(QStringLiteral("Are you sure you want to delete Code 3?"), orl::forms::No);
        w->cmdOption_2->click();
        EXPECT_FALSE(classRow(QStringLiteral("3")).isEmpty());
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning!"));

        int before = lastLogId();
        // The row is chosen again before each attempt, so the test does not depend on the list
        // keeping its selection after a question.
        selectClass(w, QStringLiteral("3"));
        ui.expectBox(QStringLiteral("Are you sure you want to delete Code 3?"), orl::forms::Yes);
        w->cmdOption_2->click();
        EXPECT_TRUE(classRow(QStringLiteral("3")).isEmpty());
        EXPECT_EQ(logsSince(before), QStringList{QStringLiteral("Deleted COA | Acct Code Classification: 3")});
        EXPECT_FALSE(listed(w).join(u' ').contains(QStringLiteral("3:")));

        before = lastLogId();
        selectClass(w, QStringLiteral("1"));
        ui.expectBox(QStringLiteral("Cannot delete Code 1 because it is being used. Would you like to set this code as "
                                    "inactive instead?"),
                     orl::forms::Yes);
        w->cmdOption_2->click();
        EXPECT_TRUE(ui.done());
        // The name must survive: only the status goes from A to I, and the row stays for the
        // account that uses it.
        EXPECT_EQ(classRow(QStringLiteral("1")), QStringLiteral("PATIENT SERVICES/I"));
        EXPECT_TRUE(listed(w).contains(QStringLiteral("1:inactive")));
        EXPECT_EQ(logsSince(before), QStringList{QStringLiteral("Set COA | Acct Code Classification: 1as INACTIVE")});
    });
}

TEST_F(CoaClasses, SearchFindsADescriptionPrefixAndEscClosesOnlyFromTheList)
{
    withClasses([this](frmBuildAcctClass *w) {
        w->txtSearch->setFocus();
        // The leading blank and the lower case are ignored: anc finds ANCILLARY SERVICES, class 2.
        QTest::keyClicks(w->txtSearch, QStringLiteral(" anc"));
        ASSERT_NE(w->lvwList->currentItem(), nullptr);
        EXPECT_EQ(w->lvwList->currentItem()->text(1), QStringLiteral("2"));
        // The box now holds anczz after its blank, which begins no description; the row found last
        // stays current.
        QTest::keyClicks(w->txtSearch, QStringLiteral("zz"));
        EXPECT_EQ(w->lvwList->currentItem()->text(1), QStringLiteral("2"));

        // On the Edit tab Close is off, and so is Esc.
        const int before = lastLogId();
        w->tabAcct->setCurrentIndex(1);
        EXPECT_FALSE(w->cmdOption_0->isEnabled());
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        w->tabAcct->setCurrentIndex(0);
        EXPECT_TRUE(w->txtSearch->text().isEmpty());
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        // The one line comes from turning to the Edit tab with class 2 current; neither the Esc
        // that did nothing nor the one that closed the window wrote anything.
        EXPECT_EQ(logsSince(before), QStringList{QStringLiteral("Selected Acct Code Classification: 2")});
    });
}


} // namespace orltest_test_coa_window

// The payroll links window driven as an accountant does: a code linked in
// Link Details and saved, the department and payable-name grids saved while
// a search narrows them.
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmBuildPayroll.h"
#include "hospital/frmBuildPayroll_2.h"
#include "platform/forms/Seam.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// The fixture signs in E01 with the LINK3 right. The static helpers work the grids and lists
// through mouse and key events, so the windows' own handlers run as they would for a user.
class PayrollLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since it would otherwise undo the employee code set below. The
        // access row likewise has to be stored before LoadSettings reads it.
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E01', 'LINK3', 1)"));
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
    }
    // The global points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    void TearDown() override { module1::UserAccess = nullptr; }

    // Grid cells as the grid counts them: the header row and the fixed column are not the view's.
    static void clickCell(ctlGrid *g, int row, int col)
    {
        QTableView *t = g->grdGrid();
        // Grid row 1, column 3 is model index (0, 2). The click goes to the viewport because that
        // is where a table view takes mouse events for its cells.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row - 1, col - 1)).center());
        QApplication::processEvents();
    }
    // Types into the cell that is already current, so clickCell comes first. Ctrl+A makes the text
    // replace the old one, and Return commits it and moves the entry on, which lets two calls in a
    // row fill neighbouring cells.
    static void typeCell(ctlGrid *g, const QString &text)
    {
        QTest::keyClick(g->txtEntry(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(g->txtEntry(), text);
        QTest::keyClick(g->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Finds a row by the code in column 0 and returns null when there is none.
    static QTreeWidgetItem *rowOf(QTreeWidget *list, const QString &code)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == code)
                return list->topLevelItem(i);
        return nullptr;
    }
    void doubleClick(QTreeWidget *list, QTreeWidgetItem *row)
    {
        // Scrolling comes first, because a row outside the visible part has no point in the
        // viewport that could be clicked.
        list->scrollToItem(row);
        const QPoint at = list->visualItemRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // Link Details opens and closes within this call, so the caller queues its expectModal
        // beforehand.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // Declared first, so the French locale is in force before the database and the driver are
    // built. The texts expected in these tests must come out the same under it.
    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
};

// Follows one link from the dialog to the list row, and from there to the table and the user log.
// Accept changes only the row; the database is written when the save button is clicked.
TEST_F(PayrollLinks, CodeLinkedInLinkDetailsIsSavedWithItsRuleAndLogged)
{
    auto w = orltest::openActive<frmBuildPayroll>();
    QTreeWidgetItem *haz = rowOf(w->grdPPcode, QStringLiteral("HAZ"));
    ASSERT_NE(haz, nullptr);
    // Column 2 holds the linked account, so HAZ starts out unlinked.
    EXPECT_TRUE(haz->text(2).isEmpty());
    ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *d) {
        auto *dlg = static_cast<frmBuildPayroll_2 *>(d);
        EXPECT_EQ(dlg->txtCode->text(), QStringLiteral("HAZ"));
        orltest::typeInto(dlg->txtAcct, QStringLiteral("5010"));
        // Leaving the account box looks the account up and fills in its title.
        QTest::keyClick(dlg->txtAcct, Qt::Key_Tab);
        EXPECT_EQ(dlg->txtAcctDesc->text(), QStringLiteral("Salaries and Wages"));
        // The account needs a department: "No department" is refused on leaving the list.
        dlg->comDepartments->setFocus();
        // Two steps down from "No department" at index 0 reach index 2, the specified department.
        // That index is the rule number later found in column 4 and in Subsidiary.
        QTest::keyClick(dlg->comDepartments, Qt::Key_Down);
        QTest::keyClick(dlg->comDepartments, Qt::Key_Down);
        QTest::keyClick(dlg->comDepartments, Qt::Key_Tab);
        orltest::typeInto(dlg->txtDept, QStringLiteral("lab"));
        // Checked before Tab is pressed: the box turns the text to capitals while it is typed, not
        // on leaving.
        EXPECT_EQ(dlg->txtDept->text(), QStringLiteral("LAB"));
        QTest::keyClick(dlg->txtDept, Qt::Key_Tab);
        orltest::clickOn(dlg->cmdAccept);
    });
    doubleClick(w->grdPPcode, haz);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The row is now marked as changed but not yet stored. The save below clears the mark.
    EXPECT_TRUE(frmBuildPayroll::isChanged(haz));
    EXPECT_EQ(haz->text(2), QStringLiteral("5010"));
    EXPECT_EQ(haz->text(4), QStringLiteral("2"));
    ui.expectBox(QStringLiteral("Payroll Code Link successfully saved..."));
    orltest::clickOn(w->cmdPsave);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Payroll Link"));
    EXPECT_FALSE(frmBuildPayroll::isChanged(haz));
    // Account, rule and department in one string: 5010, rule 2 and LAB.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACode || '/' || Subsidiary || '/' || DefaultDept FROM Payroll_Codes_Link WHERE PPCode = 'HAZ'")),
              QStringLiteral("5010/2/LAB"));
    // One changed link leaves exactly one log entry, which names both the code and the account.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Created File Maintenance | Payroll: HAZ | Acct Code: 5010'")),
              QStringLiteral("1"));
}

// Here the dialog is shown without the links window, so the values handed back through the
// arguments can be checked directly.
TEST_F(PayrollLinks, AcceptRefusesNoDepartmentForAnAccountThatNeedsOne)
{
    frmBuildPayroll_2 dlg;
    QString code = QStringLiteral("HAZ"), desc = QStringLiteral("HAZARD PAY"), acct, title, dept, deptDesc;
    // Rule 0 is "No department", which account 5010 does not allow.
    qint16 rule = 0;
    ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *d) {
        auto *dl = static_cast<frmBuildPayroll_2 *>(d);
        // The list is left alone, so Accept is clicked with rule 0 still set and has to refuse.
        orltest::typeInto(dl->txtAcct, QStringLiteral("5010"));
        orltest::clickOn(dl->cmdAccept);
        // Esc gives up the showing with nothing handed back.
        QTest::keyClick(dl->comDepartments, Qt::Key_Escape);
    });
    // The message quotes the account's title rather than its number, so the typed account has
    // already been looked up when the box appears.
    ui.expectBox(QStringLiteral("The account \u00ABSalaries and Wages\u00BB needs a department\n\nPlease select either "
                                "\u00ABUse payroll department\u00BB or \u00ABUse specified department\u00BB."));
    // Leaving by Esc returns 2. The account stays empty although 5010 was typed, because the
    // arguments are not filled on this way out.
    EXPECT_EQ(dlg.ShowDialog(code, desc, acct, title, rule, dept, deptDesc), 2);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(acct.isEmpty());
    EXPECT_EQ(rule, 0);
}

// Saving a grid that a search has narrowed must not treat the hidden rows as deleted.
TEST_F(PayrollLinks, NarrowedDepartmentGridKeepsTheRowsItDoesNotShow)
{
    auto w = orltest::openActive<frmBuildPayroll>();
    w->tabAcct->setCurrentIndex(1);
    // The search narrows the grid as the text is typed; no key or button is needed to start it.
    orltest::typeInto(w->txtDsearch, QStringLiteral("ADM"));
    ASSERT_EQ(w->grdPDcode->GetText(1, 1), QStringLiteral("ADM"));
    // Column 3 takes the department code. Once it is committed, it is put in capitals and column 4
    // shows the department's name.
    clickCell(w->grdPDcode, 1, 3);
    typeCell(w->grdPDcode, QStringLiteral("adm"));
    EXPECT_EQ(w->grdPDcode->GetText(1, 3), QStringLiteral("ADM"));
    EXPECT_EQ(w->grdPDcode->GetText(1, 4), QStringLiteral("Administration"));
    ui.expectBox(QStringLiteral("Payroll Department Link successfully saved..."));
    orltest::clickOn(w->cmdSavePD);
    // The whole table is compared: a save that rewrote it from the visible row alone would lose
    // LAB and NUR. The inner query orders the rows before they are joined, so the string has a
    // fixed order.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(pdCode || '=' || aCode, ',') FROM (SELECT * FROM Payroll_Dept_Link ORDER BY pdCode)")),
              QStringLiteral("ADM=ADM,LAB=LAB,NUR=NUR"));
    // A search that finds nothing shows nothing, and saving it removes nothing.
    orltest::typeInto(w->txtDsearch, QStringLiteral("ZZZ"));
    // Row 1 can still be read when nothing is found, but its cell is blank.
    EXPECT_TRUE(w->grdPDcode->GetText(1, 1).isEmpty());
    ui.expectBox(QStringLiteral("Payroll Department Link successfully saved..."));
    orltest::clickOn(w->cmdSavePD);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Payroll_Dept_Link")), QStringLiteral("3"));
}

// A code is checked against the stored names as well as those in view, and one refused row stops
// the whole save.
TEST_F(PayrollLinks, PayableNameCodeHeldTwiceIsRefusedAndNothingIsWritten)
{
    auto w = orltest::openActive<frmBuildPayroll>();
    w->tabAcct->setCurrentIndex(2);
    // Narrowed to one name, the other stored code can still not be taken again.
    orltest::typeInto(w->txtNsearch, QStringLiteral("BIR"));
    ASSERT_EQ(w->grdPNcode->GetText(1, 1), QStringLiteral("BIR"));
    // The count includes the header row, so 3 gives BIR in row 1 and an empty row 2 for the new
    // name.
    w->grdPNcode->setRows(3);
    clickCell(w->grdPNcode, 2, 1);
    typeCell(w->grdPNcode, QStringLiteral("sss"));
    // The Return after the code has moved the entry to the description column. The apostrophe
    // checks that the text is stored whole.
    typeCell(w->grdPNcode, QStringLiteral("it's new"));
    // The box quotes the code in capitals, as the cell holds it after "sss" was typed.
    ui.expectBox(QStringLiteral("'SSS' already exists. Please select another code."));
    orltest::clickOn(w->cmdPN);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(PPNameCode || ':' || PPDescription, ',') FROM (SELECT * FROM payroll_payableName ORDER BY PPNameCode)")),
              QStringLiteral("BIR:BIR WITHHOLDING TAX,SSS:SSS PREMIUMS PAYABLE"));
    // Only the code is corrected. The description typed before the refusal is still in the grid
    // and is saved with PHIC.
    clickCell(w->grdPNcode, 2, 1);
    typeCell(w->grdPNcode, QStringLiteral("phic"));
    ui.expectBox(QStringLiteral("Payable Names successfully saved..."));
    orltest::clickOn(w->cmdPN);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PPDescription FROM payroll_payableName WHERE PPNameCode = 'PHIC'")),
              QStringLiteral("IT'S NEW"));
    // The two names stored before plus PHIC; SSS, which the search hides, is still there.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM payroll_payableName")), QStringLiteral("3"));
}

// Two workstations keep the payroll links: a save never silently replaces
// what the other saved since its grid was filled, on each of the three tabs.
// The older copy is refused and its grid keeps what was typed; the window
// opened again shows the other's save and takes its own.
TEST_F(PayrollLinks, AnOlderCopyOfAPayrollLinkIsRefused)
{
    // Several windows are open at once, so the one to be worked is made active first. A failed
    // assertion in here leaves only this lambda, not the test.
    const auto use = [](QWidget *w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };
    // HAZ linked in Link Details to an account that takes no department.
    const auto link = [&](frmBuildPayroll *w, const QString &acct) {
        use(w);
        ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [acct](QDialog *d) {
            auto *dl = static_cast<frmBuildPayroll_2 *>(d);
            orltest::typeInto(dl->txtAcct, acct);
            // Return settles the typed account before Accept is clicked.
            QTest::keyClick(dl->txtAcct, Qt::Key_Return);
            orltest::clickOn(dl->cmdAccept);
        });
        doubleClick(w->grdPPcode, rowOf(w->grdPPcode, QStringLiteral("HAZ")));
    };
    const auto typeAt = [&](frmBuildPayroll *w, ctlGrid *g, int row, int col, const QString &text) {
        use(w);
        clickCell(g, row, col);
        typeCell(g, text);
    };
    const QString codeQuery = QStringLiteral("SELECT ACode FROM Payroll_Codes_Link WHERE PPCode = 'HAZ'");
    const QString deptQuery = QStringLiteral("SELECT aCode FROM Payroll_Dept_Link WHERE pdCode = 'ADM'");
    const QString nameQuery = QStringLiteral("SELECT PPDescription FROM payroll_payableName WHERE PPNameCode = 'BIR'");
    // Builds the expected refusal from the kind and code of the record, as in "Payroll code HAZ".
    const auto refused = [](const char *what) {
        return QString::fromLatin1(what) +
               QStringLiteral(" was saved at another workstation since you opened it. Nothing was saved; open it again.");
    };

    // Both windows are opened before either saves, so both start from the same unlinked HAZ.
    auto a = orltest::openActive<frmBuildPayroll>();
    auto b = orltest::openActive<frmBuildPayroll>();
    link(b.get(), QStringLiteral("2120"));
    ui.expectBox(QStringLiteral("Payroll Code Link successfully saved..."));
    orltest::clickOn(b->cmdPsave);
    link(a.get(), QStringLiteral("2010"));
    // A still holds HAZ as unlinked while the table now has 2120, so its save is refused and 2120
    // stays.
    ui.expectBox(refused("Payroll code HAZ"));
    orltest::clickOn(a->cmdPsave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(codeQuery), QStringLiteral("2120"));
    // The refused row keeps both its mark and the typed 2010, so the user's work is not lost.
    EXPECT_TRUE(frmBuildPayroll::isChanged(rowOf(a->grdPPcode, QStringLiteral("HAZ"))));
    EXPECT_EQ(rowOf(a->grdPPcode, QStringLiteral("HAZ"))->text(2), QStringLiteral("2010"));
    // B's own saves follow one another.
    link(b.get(), QStringLiteral("2010"));
    // B's earlier save must also have renewed the copy it compares with; otherwise B would be
    // refused because of its own 2120.
    ui.expectBox(QStringLiteral("Payroll Code Link successfully saved..."));
    orltest::clickOn(b->cmdPsave);
    EXPECT_EQ(db.scalar(codeQuery), QStringLiteral("2010"));

    // Both windows show ADM before B saves, so A's copy of the department is out of date by the
    // time A saves.
    for (frmBuildPayroll *w : {a.get(), b.get()}) {
        use(w);
        w->tabAcct->setCurrentIndex(1);
        ASSERT_EQ(w->grdPDcode->GetText(1, 1), QStringLiteral("ADM"));
    }
    typeAt(b.get(), b->grdPDcode, 1, 3, QStringLiteral("LAB"));
    ui.expectBox(QStringLiteral("Payroll Department Link successfully saved..."));
    orltest::clickOn(b->cmdSavePD);
    // A and B change the same row to different departments. The later save is refused, so the
    // table keeps LAB while A's grid still shows NUR.
    typeAt(a.get(), a->grdPDcode, 1, 3, QStringLiteral("NUR"));
    ui.expectBox(refused("Payroll department ADM"));
    orltest::clickOn(a->cmdSavePD);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(deptQuery), QStringLiteral("LAB"));
    EXPECT_EQ(a->grdPDcode->GetText(1, 3), QStringLiteral("NUR"));

    // The same set-up on the names tab, with BIR in row 1 of both grids.
    for (frmBuildPayroll *w : {a.get(), b.get()}) {
        use(w);
        w->tabAcct->setCurrentIndex(2);
        ASSERT_EQ(w->grdPNcode->GetText(1, 1), QStringLiteral("BIR"));
    }
    typeAt(b.get(), b->grdPNcode, 1, 2, QStringLiteral("SAVED AT B"));
    ui.expectBox(QStringLiteral("Payable Names successfully saved..."));
    orltest::clickOn(b->cmdPN);
    // A changed another name; its save would still write BIR back as it was.
    typeAt(a.get(), a->grdPNcode, 2, 2, QStringLiteral("SAVED AT A"));
    ui.expectBox(refused("Payable name BIR"));
    orltest::clickOn(a->cmdPN);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(nameQuery), QStringLiteral("SAVED AT B"));
    // The refusal over BIR covers the whole save, so A's change to SSS is not written either.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PPDescription FROM payroll_payableName WHERE PPNameCode = 'SSS'")),
              QStringLiteral("SSS PREMIUMS PAYABLE"));

    // Opened again, the window shows B's saves and takes its own.
    a.reset();
    auto c = orltest::openActive<frmBuildPayroll>();
    // 2010 is B's second save, not the value A typed and was refused.
    EXPECT_EQ(rowOf(c->grdPPcode, QStringLiteral("HAZ"))->text(2), QStringLiteral("2010"));
    link(c.get(), QStringLiteral("2120"));
    ui.expectBox(QStringLiteral("Payroll Code Link successfully saved..."));
    orltest::clickOn(c->cmdPsave);
    EXPECT_EQ(db.scalar(codeQuery), QStringLiteral("2120"));
    c->tabAcct->setCurrentIndex(2);
    EXPECT_EQ(c->grdPNcode->GetText(1, 2), QStringLiteral("SAVED AT B"));
    // The same edit that was refused in A is accepted here, because this window's copy of BIR
    // matches the table.
    typeAt(c.get(), c->grdPNcode, 2, 2, QStringLiteral("SAVED AT A"));
    ui.expectBox(QStringLiteral("Payable Names successfully saved..."));
    orltest::clickOn(c->cmdPN);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PPDescription FROM payroll_payableName WHERE PPNameCode = 'SSS'")),
              QStringLiteral("SAVED AT A"));
    // Neither the refusals nor closing a window may have ended the program.
    EXPECT_FALSE(ui.programEnded());
}
} // namespace

#include "controls/frmSearch.h"
#include "hospital/clsPayroll.h"
#include <QHeaderView>
#include <QToolButton>

namespace {
// The payable-name lookup: a pick gives the code; "New Payable" leaves the
// pick empty and brings the links window up on its names tab.
TEST_F(PayrollLinks, PayableNameLookupPicksACodeOrLeadsToTheNamesTab)
{
    clsPayroll p;
    p.Found = true;
    // A marker text: it has to be unchanged after both searches, which shows that a pick hands
    // back the code without the description.
    p.Description = QStringLiteral("kept");
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Payable Names"));
        EXPECT_TRUE(s->cmdNewPay->isVisible());
        // The filter box does not narrow this listing.
        orltest::typeInto(s->txtSearchStr, QStringLiteral("ZZZ"));
        // The count includes the header row: 3 means the two stored names are both still listed.
        EXPECT_EQ(s->gridRows(), 3);
        // Listed by description: BIR WITHHOLDING TAX, then SSS PREMIUMS PAYABLE.
        s->setCurrentRow(2);
        orltest::clickOn(s->cmdSelect);
    });
    EXPECT_TRUE(p.Search());
    EXPECT_EQ(p.Code, QStringLiteral("SSS"));
    // The inner expectation is queued from within the outer handler, before the click that leads
    // to the links window. The handler captures the fixture to reach the driver.
    ui.expectModal(QStringLiteral("frmSearch"), [this](QDialog *d) {
        ui.expectModal(QStringLiteral("frmBuildPayroll"), [](QDialog *w) {
            auto *links = static_cast<frmBuildPayroll *>(w);
            EXPECT_EQ(links->tabAcct->currentIndex(), 2);
            EXPECT_EQ(links->grdPNcode->GetText(1, 1), QStringLiteral("BIR"));
            EXPECT_EQ(links->grdPNcode->GetText(2, 1), QStringLiteral("SSS"));
            // The links window has to be closed here so that the search waiting behind it can
            // return.
            links->close();
        });
        orltest::clickOn(static_cast<frmSearch *>(d)->cmdNewPay);
    });
    // Leaving by "New Payable" counts as no pick: the result is false, and the SSS from the first
    // search is cleared rather than kept.
    EXPECT_FALSE(p.Search());
    EXPECT_TRUE(p.Code.isEmpty());
    EXPECT_TRUE(p.Found);
    EXPECT_EQ(p.Description, QStringLiteral("kept"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// What Link Details hands back by the way it was left, and how the account
// governs the rule list.
TEST_F(PayrollLinks, LinkDetailsHandsBackByOutcomeAndTheAccountGovernsTheRule)
{
    // The same dialog and variables go through three showings, so each one starts with what the
    // last handed back: 1 for Accept, 0 for the close box and 2 for Esc.
    frmBuildPayroll_2 dlg;
    QString code = QStringLiteral("OT"), desc = QStringLiteral("OVERTIME PAY"), acct = QStringLiteral("5010"),
            title = QStringLiteral("Salaries and Wages"), dept = QStringLiteral("ADM"), deptDesc = QStringLiteral("Administration");
    // Starts from rule 2, the specified department, so that the change to rule 0 can be seen.
    qint16 rule = 2;
    // A non-subsidiary account sets "No department" and locks the list;
    // the department typed under rule 2 stays and comes back.
    ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *d) {
        auto *dl = static_cast<frmBuildPayroll_2 *>(d);
        orltest::typeInto(dl->txtAcct, QStringLiteral("2120"));
        QTest::keyClick(dl->txtAcct, Qt::Key_Return);
        // Choosing 2120 has moved the list from index 2 to 0 without the user touching it.
        EXPECT_EQ(dl->comDepartments->currentIndex(), 0);
        orltest::clickOn(dl->cmdAccept);
    });
    EXPECT_EQ(dlg.ShowDialog(code, desc, acct, title, rule, dept, deptDesc), 1);
    EXPECT_EQ(acct, QStringLiteral("2120"));
    EXPECT_EQ(title, QStringLiteral("Social Security and Health Premiums Payable"));
    EXPECT_EQ(rule, 0);
    // Rule 0 does not empty the department argument, so a caller has to read it together with the
    // rule.
    EXPECT_EQ(dept, QStringLiteral("ADM"));
    // The close box gives everything back as it went in.
    ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *d) {
        auto *dl = static_cast<frmBuildPayroll_2 *>(d);
        orltest::typeInto(dl->txtAcct, QStringLiteral("5020"));
        dl->close();
    });
    // The typed 5020 is dropped, and the account is still the 2120 accepted before.
    EXPECT_EQ(dlg.ShowDialog(code, desc, acct, title, rule, dept, deptDesc), 0);
    EXPECT_EQ(acct, QStringLiteral("2120"));
    // A text that is no account refuses a click on Cancel; Esc still leaves.
    ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [this](QDialog *d) {
        auto *dl = static_cast<frmBuildPayroll_2 *>(d);
        orltest::typeInto(dl->txtAcct, QStringLiteral("zq"));
        EXPECT_EQ(dl->txtAcct->text(), QStringLiteral("ZQ"));
        // Queued just before the click: moving to Cancel takes the focus from the account box, and
        // its check then shows this message.
        ui.expectBox(QStringLiteral("Item does not exists."));
        orltest::clickOn(dl->cmdCancel);
        // The refused click must leave the dialog open, with the unknown text still in it.
        EXPECT_TRUE(dl->isVisible());
        // No second message is queued, so Esc has to leave without the account being checked
        // again.
        QTest::keyClick(dl->txtAcct, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.ShowDialog(code, desc, acct, title, rule, dept, deptDesc), 2);
    EXPECT_EQ(acct, QStringLiteral("2120"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The sort direction belongs to the list and not to a column: each header click turns it round,
// whichever column is clicked.
TEST_F(PayrollLinks, HeaderClicksFlipOneSortDirectionForTheWholeList)
{
    auto w = orltest::openActive<frmBuildPayroll>();
    QHeaderView *h = w->grdPPcode->header();
    // Reads the top row afresh at each call, since sorting changes which item is there.
    auto first = [&w] { return w->grdPPcode->topLevelItem(0)->text(0); };
    // The point lies 5 pixels inside the section's left edge, halfway down the header. The first
    // click sorts upwards, so BASIC comes to the top.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    EXPECT_EQ(first(), QStringLiteral("BASIC"));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    // The second click on the same column turns the order round and brings WTAX up.
    EXPECT_EQ(first(), QStringLiteral("WTAX"));
    // Another column goes the other way from the last.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    // After up and down on column 0, the first click on column 1 sorts upwards again.
    EXPECT_EQ(first(), QStringLiteral("BASIC"));
}
} // namespace

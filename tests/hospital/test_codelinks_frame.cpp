// The hospital link windows of the list-and-edit shape, driven by keys and
// clicks: the AR code lookup, the search and the sort of the list, the edit
// tab's flow, each window's save with its log line, and what another
// workstation or a vanished code makes a save refuse.
#include "controls/frmSearch.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "hospital/clsARCode.h"
#include "hospital/frmBuildAR.h"
#include "hospital/frmBuildBankDeposit.h"
#include "hospital/frmBuildCard.h"
#include "hospital/frmBuildChargeSlip.h"
#include "hospital/frmBuildCompanyAR.h"
#include "hospital/frmBuildCompanyClass.h"
#include "hospital/frmBuildDoctor.h"
#include "masters/MasterList.h"
#include "platform/db/Connection.h"
#include "support/Keys.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orltest_codelinks_frame {

using orl::forms::No;
using orl::forms::Yes;
using orltest::clickOn;
using orltest::openActive;
using orltest::typeInto;

// Rows shared by the tests, chosen for their edge cases: codes holding a quote or a percent sign,
// statuses that are NULL or in small letters, empty accounts. Bank 07 points at account 9999 and
// suffix N at cost center GONE, which are listed here so that they exist while those rows go in.
// The highest bank code, 07, settles the code a new bank gets, and DISCHARGECODE names the account
// 2150 that a business class without a link shows.
const char *const kRows = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('LAB', 'Laboratory'), ('RAD', 'Radiology'), ('GONE', 'Closed ward');
INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('1020', 'Cash in Bank'),
 ('1110', 'AR - HMO'), ('1120', 'AR - Insurance'), ('1130', 'AR - Employees'), ('2150', 'Discharge Clearing'),
 ('9999', 'Closed account');
INSERT INTO BUILD_FILE.tbCoARCode (ARCode, ARDescription, DebitCode, CreditCode, Income) VALUES
 ('PHIC', 'NATIONAL HEALTH', '1120', '1110', 'D'), ('HMO', 'HMO CHARGES', '1110', '1020', 'I'),
 ('O''NEIL', 'QUOTED CODE', '', '', ''), ('P%', 'PERCENT 100% CODE', '', '', '');
INSERT INTO BUILD_FILE.tbCoBusinessClass (Code, Description, Status) VALUES
 ('CORP', 'CORPORATE', 1), ('GOV', 'GOVERNMENT', 0), ('ALPHA', 'ALPHA CLASS', NULL);
INSERT INTO tbMOLT_Acct_CodeLink (PCode, ACode) VALUES ('CORP', '1110');
INSERT INTO BUILD_FILE.tbCoCard (CardID, Card, Status) VALUES ('1', 'VISA', 1), ('2', 'AMEX', 0);
INSERT INTO BUILD_FILE.tbCoBank (BankID, Description, Acct, Status) VALUES
 ('01', 'ZETA BANK', '1020', 'A'), ('07', 'ALPHA BANK', '9999', 'a'), ('03', 'MIDDLE BANK', NULL, NULL);
INSERT INTO BUILD_FILE.tbCoChargeSlipSuffix (Suffix, Location, CstCtr) VALUES
 ('L', 'LABORATORY', 'LAB'), ('R''X', 'PHARMACY', ''), ('N', 'NURSING', 'GONE');
INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, ARGL, Status) VALUES
 ('C001', 'MERIDIAN HEALTH', '1110', 'A'), ('C002', 'HARBOR SHIPPING', '', 'I');
INSERT INTO PARAMETERS (Client, Code, ParamValue) VALUES ('', 'DISCHARGECODE', '2150');
)SQL";

// A bank and a charge slip suffix of books kept before every code was held
// to its file: their account and cost center were taken out of the files
// since. The test puts them back at its end, so that the books it leaves
// hold together.
const char *const kGoneSince = "DELETE FROM ACCTCODE WHERE Code = '9999'; DELETE FROM CSTCTR WHERE CstCtr = 'GONE';";
// Each insert runs only when its code is absent, so an account or cost center that is already
// there is not added twice.
const char *const kPutBack = "INSERT INTO ACCTCODE (Code, Description) SELECT '9999', 'Closed account' "
                             "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = '9999');"
                             "INSERT INTO CSTCTR (CstCtr, Description) SELECT 'GONE', 'Closed ward' "
                             "WHERE NOT EXISTS (SELECT 1 FROM CSTCTR WHERE CstCtr = 'GONE');";

// Gives each test a filled database, a driver that answers boxes and listings, and helpers that
// work a link window with mouse clicks. Expected boxes and listings are queued in ui before the
// action that raises them, and ui.done() tells whether they all came up. The members are built
// before SetUp runs, and ui is destroyed before db, the reverse of their declaration.
class CodeLinksFrame : public ::testing::Test {
protected:
    // The order matters: globals are reset before the employee is set, the rows go in before
    // kGoneSince takes two of them out, and the parameters are loaded last because DISCHARGECODE
    // comes with kRows.
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromLatin1(kRows));
        db.exec(QString::fromLatin1(kGoneSince));
        module1::Parameters().LoadParameters(module1::Client);
    }
    // Runs after a failed ASSERT in the test body too, so the two codes return even when a test
    // stops early.
    void TearDown() override { db.exec(QString::fromLatin1(kPutBack)); }
    // A result that is not a number reads as 0, so it looks the same to the caller as a count of
    // zero.
    int count(const QString &sql, const QVariantList &p = {}) { return db.scalar(sql, p).toInt(); }
    // Compares the whole line and answers how many there are; expecting 1 therefore also catches a
    // line written twice.
    int logged(const QString &line)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {line});
    }
    // Taken before and after a refused save, to show that no line of any wording was added.
    int logLines() { return count(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")); }
    // Column 1 holds the code, column 0 the text the list is searched by. The item returned
    // belongs to the tree and is good only as long as its row stays there; a code that is not
    // listed gives nullptr.
    static QTreeWidgetItem *rowOf(hospital::LinkFrame *w, const QString &code)
    {
        for (int i = 0; i < w->lvwList->topLevelItemCount(); ++i)
            if (w->lvwList->topLevelItem(i)->text(1) == code)
                return w->lvwList->topLevelItem(i);
        return nullptr;
    }
    static void clickRow(hospital::LinkFrame *w, const QString &code)
    {
        QTreeWidgetItem *row = rowOf(w, code);
        // Leaves only this helper when the row is missing; the test that called it runs on.
        ASSERT_NE(row, nullptr) << code.toStdString();
        // visualItemRect answers in viewport coordinates, so for a row scrolled out of sight the
        // click would miss the visible list.
        w->lvwList->scrollToItem(row);
        QTest::mouseClick(w->lvwList->viewport(), Qt::LeftButton, {}, w->lvwList->visualItemRect(row).center());
        QApplication::processEvents();
    }
    // Index 0 is the list and 1 the edit tab. Clicking the bar takes the path a user takes, and
    // opening the edit tab this way loads the selected row.
    static void clickTab(hospital::LinkFrame *w, int index)
    {
        QTabBar *bar = w->tabAcct->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    static void clickHeader(hospital::LinkFrame *w, int column)
    {
        QHeaderView *h = w->lvwList->header();
        // Hits the middle of the column, away from the edges that resize it: a section starting at
        // 100 and 80 wide is clicked at x = 140.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
        QApplication::processEvents();
    }
    static QStringList firstColumn(hospital::LinkFrame *w)
    {
        QStringList out;
        for (int i = 0; i < w->lvwList->topLevelItemCount(); ++i)
            out << w->lvwList->topLevelItem(i)->text(0);
        return out;
    }
    // The listing answers with the row of that code (Cancel when empty).
    void pick(const QString &listing, const QString &caption, const QString &code)
    {
        // Only queues the answer. The function runs later, while the listing is open and holds up
        // the code that opened it, so caption and code are captured by value.
        ui.expectModal(listing, [caption, code](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            EXPECT_EQ(s->SearchCaption, caption);
            // The search starts at row 1 and looks for the code in column 2. An empty code keeps
            // the loop from running, which leads to the Cancel below.
            for (int r = 1; r < s->gridRows() && !code.isEmpty(); ++r)
                if (s->cell(r, 2) == code) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            // A code that was asked for but is not listed fails the test, and the listing is still
            // cancelled, since a modal left open would keep the test waiting.
            EXPECT_TRUE(code.isEmpty()) << "not listed: " << code.toStdString();
            s->cmdCancel->click();
        });
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(CodeLinksFrame, TheARCodeLookupFindsExactCodesListsPrefixesAndTakesWildcardsLiterally)
{
    clsARCode ar;
    // Search goes by the code alone; Validate, further down, also accepts the beginning of a
    // description and may open a listing.
    ar.Search(QStringLiteral("PHIC"));
    EXPECT_TRUE(ar.Found);
    EXPECT_EQ(ar.Code, QStringLiteral("PHIC"));
    EXPECT_EQ(ar.Description, QStringLiteral("NATIONAL HEALTH"));
    // A miss after a find keeps the row found; a quote is a letter like another.
    ar.Search(QStringLiteral("NONE"));
    EXPECT_FALSE(ar.Found);
    EXPECT_EQ(ar.Code, QStringLiteral("PHIC"));
    ar.Search(QStringLiteral("O'NEIL"));
    EXPECT_TRUE(ar.Found);
    ar.Search(QString());
    EXPECT_FALSE(ar.Found);

    // A fresh object, whose Found is still false, so the check after a successful Validate can
    // show that Validate did not set it.
    clsARCode v;
    EXPECT_TRUE(v.Validate(QStringLiteral("HMO")));
    EXPECT_FALSE(v.Found);   // Validate leaves Found alone
    EXPECT_EQ(v.Description, QStringLiteral("HMO CHARGES"));

    pick(QStringLiteral("frmSearch"), QStringLiteral("AR Codes"), QStringLiteral("PHIC"));
    // NAT is no code but begins NATIONAL HEALTH, so the listing queued above opens and the row
    // picked there fills Code.
    EXPECT_TRUE(v.Validate(QStringLiteral("NAT")));
    EXPECT_EQ(v.Code, QStringLiteral("PHIC"));
    pick(QStringLiteral("frmSearch"), QStringLiteral("AR Codes"), QString());
    // Cancelling the listing makes Validate answer false, yet the code taken by the previous call
    // stays.
    EXPECT_FALSE(v.Validate(QStringLiteral("NAT")));
    EXPECT_EQ(v.Code, QStringLiteral("PHIC"));

    // "%" and "_" match only themselves: "PERCENT 100%" begins a description, "_ERCENT" none.
    pick(QStringLiteral("frmSearch"), QStringLiteral("AR Codes"), QStringLiteral("P%"));
    EXPECT_TRUE(v.Validate(QStringLiteral("PERCENT 100%")));
    EXPECT_EQ(v.Code, QStringLiteral("P%"));
    // As wildcards, _ERCENT would find PERCENT 100% CODE and %HEALTH would find NATIONAL HEALTH.
    // Taken literally they begin nothing, just like ZZZ, so each brings the box and no listing.
    for (const char *text : {"_ERCENT", "%HEALTH", "ZZZ"}) {
        ui.expectBox(QStringLiteral("Item does not exists."));
        EXPECT_FALSE(v.Validate(QString::fromLatin1(text))) << text;
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksFrame, TheListIsSearchedByItsFirstColumnAndEachHeaderClickFlipsTheOrder)
{
    auto w = openActive<frmBuildBankDeposit>();
    // The rows were inserted as ZETA, ALPHA, MIDDLE, so this order is the list's own ascending
    // sort by description.
    EXPECT_EQ(firstColumn(w.get()), (QStringList{"ALPHA BANK", "MIDDLE BANK", "ZETA BANK"}));
    EXPECT_EQ(w->lvwList->imageKey(0), QStringLiteral("inactive"));   // "a" is not "A"
    EXPECT_EQ(w->lvwList->imageKey(2), QStringLiteral("active"));

    // Prefix of the description, any case; a code or a miss leaves the selection.
    typeInto(w->txtSearch, QStringLiteral("mid"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("03"));
    // 01 is the code of ZETA BANK, but the search reads descriptions; none begins with it, so
    // MIDDLE BANK stays selected.
    typeInto(w->txtSearch, QStringLiteral("01"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("03"));
    typeInto(w->txtSearch, QStringLiteral("zeta b"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("01"));

    clickHeader(w.get(), 0);
    EXPECT_EQ(firstColumn(w.get()), (QStringList{"ZETA BANK", "MIDDLE BANK", "ALPHA BANK"}));
    clickHeader(w.get(), 1);   // another column: the order flips again
    // By code ascending the banks run 01 ZETA, 03 MIDDLE, 07 ALPHA, the same order as by
    // description descending. The rows alone could not tell the two sorts apart, hence the checks
    // on direction and column.
    EXPECT_TRUE(!w->sortDescending());
    EXPECT_EQ(w->sortColumn(), 1);
    EXPECT_EQ(firstColumn(w.get()), (QStringList{"ZETA BANK", "MIDDLE BANK", "ALPHA BANK"}));
    clickHeader(w.get(), 1);
    EXPECT_EQ(firstColumn(w.get()), (QStringList{"ALPHA BANK", "MIDDLE BANK", "ZETA BANK"}));

    // Esc does nothing on the edit tab (Close is disabled there), and closes from the list.
    clickRow(w.get(), QStringLiteral("07"));
    clickTab(w.get(), 1);
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    // Bank 07 points at account 9999, which kGoneSince removed, and its status is a small "a": the
    // title shows the invalid mark and the active box stays clear.
    EXPECT_EQ(w->txtGLBankDesc->text(), QStringLiteral("<< Invalid Code >>"));
    EXPECT_FALSE(w->chkActive->isChecked());
    orltest::expectDrawn(w.get(), QStringLiteral("hospital-depository-bank-edit"));
    QTest::keyClick(w->txtDescription, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    clickTab(w.get(), 0);
    // The two buttons trade places with the tab: Close works on the list, Add on the edit tab.
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    QTest::keyClick(w->txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksFrame, ABankIsEditedAndANewBankGetsTheNextFreeCode)
{
    auto w = openActive<frmBuildBankDeposit>();
    // Save stays off until a bank is loaded.
    clickTab(w.get(), 1);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    clickTab(w.get(), 0);

    clickRow(w.get(), QStringLiteral("03"));
    // The double click opens the edit tab by itself. clickRow has just scrolled the row into view,
    // which the position computed here relies on.
    QTest::mouseDClick(w->lvwList->viewport(), Qt::LeftButton, {},
                       w->lvwList->visualItemRect(rowOf(w.get(), QStringLiteral("03"))).center());
    QApplication::processEvents();
    ASSERT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("03"));
    // The code of a stored bank cannot be edited, so a save from here goes to the row that was
    // loaded.
    EXPECT_FALSE(w->txtCode->isEnabled());
    // A typed account is looked up when the box is left by Tab; a bank
    // without a status loads inactive and saves so.
    typeInto(w->txtGLBank, QStringLiteral("1010"));
    QTest::keyClick(w->txtGLBank, Qt::Key_Tab);
    EXPECT_EQ(w->txtGLBankDesc->text(), QStringLiteral("Cash on Hand"));
    ui.expectBox(QStringLiteral("Banks updated."));
    clickOn(w->cmdSave);
    // Status was NULL before the save. Joining NULL with || gives NULL, so "1010/I" also proves
    // that a status was written.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Acct || '/' || Status FROM BUILD_FILE.tbCoBank WHERE BankID = '03'")),
              QStringLiteral("1010/I"));
    EXPECT_EQ(logged(QStringLiteral("Edited File Maintenance | Depository Bank: 03 | Acct Code: 1010")), 1);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);

    // Add: "NEW", saved under the next free code, its line naming that code.
    clickTab(w.get(), 1);
    clickOn(w->cmdOption[1]);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("NEW"));
    typeInto(w->txtDescription, QStringLiteral("O'BRIEN TRUST"));
    typeInto(w->txtGLBank, QStringLiteral("1020"));
    ui.expectBox(QStringLiteral("Banks updated."));
    clickOn(w->cmdSave);
    // Codes 01, 03 and 07 are taken: the new bank gets 08, one past the highest, and the gap at 02
    // stays unused.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Description FROM BUILD_FILE.tbCoBank WHERE BankID = '08'")),
              QStringLiteral("O'BRIEN TRUST"));
    EXPECT_EQ(logged(QStringLiteral("Created File Maintenance | Depository Bank: 08 | Acct Code: 1020")), 1);
    // NEW is a mark in the box while the entry is unsaved; a row stored under it would mean that
    // the code was not replaced.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbCoBank WHERE BankID = 'NEW'")), 0);
    ASSERT_NE(rowOf(w.get(), QStringLiteral("08")), nullptr);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The master listing hands back the description it showed, not the title
// of an exact lookup: the title box shows it.
TEST_F(CodeLinksFrame, AMasterAccountPickedFromItsListingShowsItsTitle)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Mast_Dept) VALUES ('4000', 'HOSPITAL REVENUE', 'MAS');"));
    auto w = openActive<frmBuildBankDeposit>();
    clickRow(w.get(), QStringLiteral("03"));
    QTest::mouseDClick(w->lvwList->viewport(), Qt::LeftButton, {},
                       w->lvwList->visualItemRect(rowOf(w.get(), QStringLiteral("03"))).center());
    QApplication::processEvents();
    ASSERT_EQ(w->tabAcct->currentIndex(), 1);
    // No code or description among the accounts begins with MAS. It stands in Mast_Dept of account
    // 4000, and typing it brings the master listing instead of the ordinary one.
    typeInto(w->txtGLBank, QStringLiteral("MAS"));
    pick(QStringLiteral("frmSearchAcct"), QStringLiteral("Account Codes Master"), QStringLiteral("4000"));
    QTest::keyClick(w->txtGLBank, Qt::Key_Tab);
    // Checked before the boxes are read: if the listing did not open, this names it instead of
    // leaving only two wrong texts.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtGLBank->text(), QStringLiteral("4000"));
    EXPECT_EQ(w->txtGLBankDesc->text(), QStringLiteral("HOSPITAL REVENUE"));
}

TEST_F(CodeLinksFrame, AnEditedEntryAsksBeforeCancelAndAddDropIt)
{
    auto w = openActive<frmBuildChargeSlip>();
    clickRow(w.get(), QStringLiteral("L"));
    clickTab(w.get(), 1);
    // Loading a slip into the edit tab already writes a log line, before anything is changed.
    EXPECT_EQ(logged(QStringLiteral("Selected Charge Slip: L")), 1);
    typeInto(w->txtCstCtr, QStringLiteral("RAD"));
    // No keeps the edit tab and the typed RAD; Yes, further down, goes back to the list and logs
    // that the changes were dropped.
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), No);
    clickOn(w->cmdCancel);
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_EQ(w->txtCstCtr->text(), QStringLiteral("RAD"));
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), Yes);
    clickOn(w->cmdCancel);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_EQ(logged(QStringLiteral("Ignore changes in File Maintenance | Charge Slip: L")), 1);
    // Dropping the entry touches only the window: the stored cost center is still the one from
    // kRows.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CstCtr FROM BUILD_FILE.tbCoChargeSlipSuffix WHERE Suffix = 'L'")),
              QStringLiteral("LAB"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // The same question guards the Add button, shown in another window: after No the loaded CORP
    // stays, after Yes the code box is empty for a new entry.
    auto c = openActive<frmBuildCompanyClass>();
    clickRow(c.get(), QStringLiteral("CORP"));
    clickTab(c.get(), 1);
    typeInto(c->txtDescription, QStringLiteral("CORPORATE CLIENTS"));
    ui.expectBox(QStringLiteral("Changes to the previuos record will not be saved!"), No);
    clickOn(c->cmdOption[1]);
    EXPECT_EQ(c->txtCode->text(), QStringLiteral("CORP"));
    EXPECT_FALSE(c->newEntry());
    ui.expectBox(QStringLiteral("Changes to the previuos record will not be saved!"), Yes);
    clickOn(c->cmdOption[1]);
    EXPECT_TRUE(c->newEntry());
    EXPECT_TRUE(c->txtCode->text().isEmpty());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksFrame, ASuffixGetsItsCostCenterAndAVanishedSuffixIsRefusedWithoutALogLine)
{
    auto w = openActive<frmBuildChargeSlip>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Chage Slip"));
    // This window has no Add and leaves the button's slot null, so code that works on any link
    // window has to check it before use.
    EXPECT_EQ(w->cmdOption[1], nullptr);
    clickRow(w.get(), QStringLiteral("N"));
    clickTab(w.get(), 1);
    // Suffix N points at cost center GONE, which kGoneSince removed after the row was stored.
    EXPECT_EQ(w->txtCstCtrDesc->text(), QStringLiteral("<< Invalid Code >>"));
    // An unknown code keeps the focus in the box; a prefix goes through the listing.
    typeInto(w->txtCstCtr, QStringLiteral("XYZ"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    // Clicking Save with a code not yet looked up is enough to have it checked, and the failed
    // check stops the save.
    clickOn(w->cmdSave);
    EXPECT_TRUE(w->txtCstCtr->hasFocus());
    typeInto(w->txtCstCtr, QStringLiteral("Radio"));
    // "Radio" begins Radiology, so the click on Save first opens the listing, and the save reports
    // success after RAD is picked there.
    pick(QStringLiteral("frmSearch"), QStringLiteral("Cost Center"), QStringLiteral("RAD"));
    ui.expectBox(QStringLiteral("Charge Slip File updated."));
    clickOn(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CstCtr FROM BUILD_FILE.tbCoChargeSlipSuffix WHERE Suffix = 'N'")),
              QStringLiteral("RAD"));
    EXPECT_EQ(logged(QStringLiteral("Edited File Maintenance | Charge Slip: N")), 1);

    // A suffix with a quote; then one the hospital removed meanwhile.
    clickRow(w.get(), QStringLiteral("R'X"));
    clickTab(w.get(), 1);
    typeInto(w->txtCstCtr, QStringLiteral("LAB"));
    ui.expectBox(QStringLiteral("Charge Slip File updated."));
    clickOn(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CstCtr FROM BUILD_FILE.tbCoChargeSlipSuffix WHERE Suffix = 'R''X'")),
              QStringLiteral("LAB"));
    clickRow(w.get(), QStringLiteral("L"));
    clickTab(w.get(), 1);
    {
        // The row is deleted after the window has loaded it, so the window still shows L. The
        // block ends the second connection's life before the save.
        orl::db::Connection other(QStringLiteral("orl-codelinks-slips"));
        db.openAnother(other);
        other.Execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoChargeSlipSuffix WHERE Suffix = 'L'"));
    }
    // Counted after the tab click, because loading the slip writes a line of its own.
    const int lines = logLines();
    ui.expectBox(QStringLiteral("Item does not exists."));
    clickOn(w->cmdSave);
    EXPECT_EQ(logLines(), lines);
    // A refused save stays on the edit tab, where a successful one goes back to the list.
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksFrame, ABusinessClassShowsTheDischargeAccountAndANewCodeMayNotBeAnARCode)
{
    auto w = openActive<frmBuildCompanyClass>();
    QTreeWidgetItem *gov = rowOf(w.get(), QStringLiteral("GOV"));
    ASSERT_NE(gov, nullptr);
    // GOV has no row in tbMOLT_Acct_CodeLink, so the list falls back to the account named by
    // DISCHARGECODE. CORP has a row of its own.
    EXPECT_EQ(gov->text(2), QStringLiteral("2150"));
    // This item data marks an inactive class: set for status 0 (GOV) and NULL (ALPHA), clear for
    // status 1 (CORP).
    EXPECT_TRUE(gov->data(0, Qt::UserRole + 2).toBool());
    EXPECT_FALSE(rowOf(w.get(), QStringLiteral("CORP"))->data(0, Qt::UserRole + 2).toBool());
    EXPECT_TRUE(rowOf(w.get(), QStringLiteral("ALPHA"))->data(0, Qt::UserRole + 2).toBool());

    clickRow(w.get(), QStringLiteral("GOV"));
    clickTab(w.get(), 1);
    EXPECT_EQ(logged(QStringLiteral("Selected AR Company: GOV")), 1);
    EXPECT_EQ(w->txtGL->text(), QStringLiteral("2150"));
    EXPECT_EQ(w->txtGLName->text(), QStringLiteral("Discharge Clearing"));
    ui.expectBox(QStringLiteral("Code updated."));
    // Nothing was typed, yet the save stores the account that was only shown as a default. As no
    // link existed the log says Created; CORP, which has one, is logged as Edited below.
    clickOn(w->cmdSave);
    EXPECT_EQ(logged(QStringLiteral("Created File Maintenance | AR Company: GOV")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACode || '/' || AcctTitle FROM tbMOLT_Acct_CodeLink WHERE PCode = 'GOV'")),
              QStringLiteral("2150/Discharge Clearing"));

    // A new class: a hospital AR code is refused when the box is left, typed letters are capitals.
    clickTab(w.get(), 1);
    clickOn(w->cmdOption[1]);
    ASSERT_TRUE(w->txtCode->hasFocus());
    QTest::keyClicks(w->txtCode, QStringLiteral("phic"));
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("PHIC"));
    // PHIC is held in tbCoARCode and is no business class, so the check for a code in use reaches
    // beyond this window's own table.
    ui.expectBox(QStringLiteral("'PHIC' already exists. Please select another code."));
    QTest::keyClick(w->txtCode, Qt::Key_Return);
    // The refusal keeps the focus here; with an acceptable code the same key moves on to the
    // description.
    EXPECT_TRUE(w->txtCode->hasFocus());
    typeInto(w->txtCode, QStringLiteral("NEWCL"));
    QTest::keyClick(w->txtCode, Qt::Key_Return);
    EXPECT_TRUE(w->txtDescription->hasFocus());
    QTest::keyClicks(w->txtDescription, QStringLiteral("NEW CLASS"));
    QTest::keyClick(w->txtDescription, Qt::Key_Return);
    // An emptied account sends no title.
    ui.expectBox(QStringLiteral("Code updated."));
    clickOn(w->cmdSave);
    EXPECT_EQ(logged(QStringLiteral("Created File Maintenance | AR Company: NEWCL")), 1);
    // A new class is stored as active, status 1, although the test sets no status.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Description || '/' || Status FROM BUILD_FILE.tbCoBusinessClass WHERE Code = 'NEWCL'")),
              QStringLiteral("NEW CLASS/1"));
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_TRUE(w->txtCode->text().isEmpty());

    clickRow(w.get(), QStringLiteral("CORP"));
    clickTab(w.get(), 1);
    EXPECT_TRUE(w->txtCode->isReadOnly());
    ui.expectBox(QStringLiteral("Code updated."));
    clickOn(w->cmdSave);
    EXPECT_EQ(logged(QStringLiteral("Edited File Maintenance | AR Company: CORP")), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksFrame, ACardLinkChangedAtAnotherWorkstationIsNotWrittenOver)
{
    // CardLink is not part of kRows, so it is created before the window reads it. Card 2 starts
    // with a link and card 1 without, which gives one save of each kind.
    db.exec(QStringLiteral("CREATE TABLE CardLink (CardID TEXT, GLCode TEXT);"
                           "INSERT INTO CardLink (CardID, GLCode) VALUES ('2', '1010');"));
    auto w = openActive<frmBuildCard>();
    // Card 2 has status 0, which the list puts in words before the name. Column 3 shows the title
    // of its account, 1010.
    EXPECT_EQ(rowOf(w.get(), QStringLiteral("2"))->text(0), QStringLiteral("INACTIVE - AMEX"));
    EXPECT_EQ(rowOf(w.get(), QStringLiteral("2"))->text(3), QStringLiteral("Cash on Hand"));
    EXPECT_EQ(w->cmdOption[1], nullptr);

    // A card without a link gets one.
    clickRow(w.get(), QStringLiteral("1"));
    clickTab(w.get(), 1);
    EXPECT_EQ(logged(QStringLiteral("Selected Card: 1")), 1);
    EXPECT_TRUE(w->txtDescription->isReadOnly());
    typeInto(w->txtGL, QStringLiteral("1020"));
    ui.expectBox(QStringLiteral("Code updated."));
    clickOn(w->cmdSave);
    EXPECT_EQ(logged(QStringLiteral("Created File Maintenance | Card: 1 | GL Code: 1020")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM CardLink WHERE CardID = '1'")), QStringLiteral("1020"));

    // Another workstation changes card 2's link after it was shown here.
    clickRow(w.get(), QStringLiteral("2"));
    clickTab(w.get(), 1);
    {
        orl::db::Connection other(QStringLiteral("orl-codelinks-other"));
        db.openAnother(other);
        // The window holds 1010 by now. This change is plain SQL and not another window's save,
        // and the refusal is worded differently from the one in AnOlderCopyOfALinkIsRefused.
        other.Execute(QStringLiteral("UPDATE CardLink SET GLCode = '1130' WHERE CardID = '2'"));
    }
    typeInto(w->txtGL, QStringLiteral("1110"));
    const int lines = logLines();
    ui.expectBox(QStringLiteral("changed at another workstation"));
    clickOn(w->cmdSave);
    // 1130 is the other workstation's value: neither the typed 1110 nor the 1010 loaded earlier
    // was written over it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM CardLink WHERE CardID = '2'")), QStringLiteral("1130"));
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    // Loaded again, it saves; an emptied account empties the link.
    clickTab(w.get(), 0);
    clickTab(w.get(), 1);
    EXPECT_EQ(w->txtGL->text(), QStringLiteral("1130"));
    typeInto(w->txtGL, QString());
    QTest::keyClick(w->txtGL, Qt::Key_Backspace);
    ui.expectBox(QStringLiteral("Code updated."));
    clickOn(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM CardLink WHERE CardID = '2'")), QString());
    EXPECT_EQ(logged(QStringLiteral("Edited File Maintenance | Card: 2 | GL Code: ")), 1);
    // One row for each of the two cards: emptying the account keeps its row, and no save added a
    // second.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CardLink")), 2);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksFrame, CompanyAccountsAndARCodesSaveWithoutLogLines)
{
    auto w = openActive<frmBuildCompanyAR>();
    EXPECT_TRUE(rowOf(w.get(), QStringLiteral("C002"))->data(0, Qt::UserRole + 2).toBool());
    clickRow(w.get(), QStringLiteral("C002"));
    clickTab(w.get(), 1);
    // "..." searches with the box's text.
    typeInto(w->txtGL, QStringLiteral("AR -"));
    // "AR -" begins three account titles, those of 1110, 1120 and 1130, so the listing has to
    // decide between them.
    pick(QStringLiteral("frmSearchAcct"), QStringLiteral("Account Codes"), QStringLiteral("1130"));
    clickOn(w->cmdGLBank);
    // The listing was a window of its own. Waiting until this one is active again makes sure that
    // the keys sent below reach it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(w->txtGL->text(), QStringLiteral("1130"));
    EXPECT_EQ(w->txtGLName->text(), QStringLiteral("AR - Employees"));
    ui.expectBox(QStringLiteral("Code updated."));
    clickOn(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARGL FROM BUILD_FILE.tbCoCompany WHERE AccountNum = 'C002'")),
              QStringLiteral("1130"));
    // A new code no company has changes nothing and says so.
    clickTab(w.get(), 1);
    clickOn(w->cmdOption[1]);
    QTest::keyClicks(w->txtCode, QStringLiteral("phic"));
    ui.expectBox(QStringLiteral("'PHIC' already exists. Please select another code."));
    QTest::keyClick(w->txtCode, Qt::Key_Tab);
    EXPECT_TRUE(w->txtCode->hasFocus());
    // Emptied first, because keyClicks adds to what the box already holds.
    typeInto(w->txtCode, QString());
    QTest::keyClicks(w->txtCode, QStringLiteral("c999"));
    // The save changes companies that exist and adds none: C999 is not among them, so the count
    // below stays at 2.
    ui.expectBox(QStringLiteral("Item does not exists."));
    clickOn(w->cmdSave);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbCoCompany")), 2);
    // Neither loading nor saving wrote a line here, unlike the charge slip and card windows, which
    // log both.
    EXPECT_EQ(logLines(), 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    auto a = openActive<frmBuildAR>();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("AR Codes"));
    clickRow(a.get(), QStringLiteral("PHIC"));
    clickTab(a.get(), 1);
    // PHIC carries D in Income, shown as DEDUCTION, and the title beside its debit code is that of
    // account 1120.
    EXPECT_EQ(a->cmbIncome->currentText(), QStringLiteral("DEDUCTION"));
    EXPECT_EQ(a->txtDrName->text(), QStringLiteral("AR - Insurance"));
    // A new code keeps the type shown last; an AR code already held is refused.
    clickOn(a->cmdOption[1]);
    QTest::keyClicks(a->txtCode, QStringLiteral("hmo"));
    ui.expectBox(QStringLiteral("'HMO' already exists. Please select another code."));
    QTest::keyClick(a->txtCode, Qt::Key_Tab);
    typeInto(a->txtCode, QStringLiteral("SELF"));
    typeInto(a->txtDescription, QStringLiteral("SELF-PAY O'HARA"));
    typeInto(a->txtDr, QStringLiteral("1010"));
    QTest::keyClick(a->txtDr, Qt::Key_Return);
    EXPECT_EQ(a->txtDrName->text(), QStringLiteral("Cash on Hand"));
    ui.expectBox(QStringLiteral("Code updated."));
    clickOn(a->cmdSave);
    // No type was chosen for SELF: its D is left over from PHIC, which was shown before Add was
    // clicked.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARDescription || '/' || DebitCode || '/' || Income FROM BUILD_FILE.tbCoARCode "
                                       "WHERE ARCode = 'SELF'")),
              QStringLiteral("SELF-PAY O'HARA/1010/D"));
    EXPECT_EQ(logLines(), 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Two workstations edit the same link: the later save never silently
// replaces the earlier one. The older copy is refused, its window keeps what
// was typed, and the link opened again in it saves.
TEST_F(CodeLinksFrame, AnOlderCopyOfALinkIsRefused)
{
    // The doctors' window needs a doctor and vendors, which kRows lacks. Card 1 has no link and
    // doctor D1 no vendor, so for these two the earlier save creates the very link that the older
    // copy must not replace.
    db.exec(QStringLiteral("CREATE TABLE CardLink (CardID TEXT, GLCode TEXT);"
                           "INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'CRUZ', 'ANA');"
                           "INSERT INTO VEND (VendorID, Company) VALUES ('V1', 'ALPHA SUPPLY'), ('V2', 'BETA SUPPLY'), "
                           "('V3', 'GAMMA SUPPLY');"));
    // One link window under test: the code opened in it, the box text after a good save, the query
    // that reads the stored value, and how to make the window and find its edit box. make and box
    // have to name matching window types, since box casts the base pointer without a check.
    struct Row {
        const char *name, *code, *saved, *query;
        // Neighbouring values differ in every row, so a refused save that was written after all
        // would show in the query. For charge slips A's value LAB is the very one it had loaded,
        // and it is refused all the same.
        const char *values[3];   // B's, then A's refused and saved again, then A's next save
        std::function<std::unique_ptr<hospital::LinkFrame>()> make;
        std::function<QLineEdit *(hospital::LinkFrame *)> box;
    };
    // The argument only carries a type: it is a null pointer that is not read, and decltype turns
    // it into the window class for openActive. The window comes back as a pointer to LinkFrame, so
    // one table can hold all the kinds.
    auto make = [](auto *tag) {
        return [] {
            return std::unique_ptr<hospital::LinkFrame>(openActive<std::remove_pointer_t<decltype(tag)>>());
        };
    };
    // Fits the windows built on AccountLinkFrame; the AR code, bank, charge slip and doctor rows
    // bring a function of their own.
    auto gl = [](hospital::LinkFrame *w) { return static_cast<hospital::AccountLinkFrame *>(w)->txtGL; };
    const Row rows[] = {
        {"business classes", "CORP", "Code updated.", "SELECT ACode FROM tbMOLT_Acct_CodeLink WHERE PCode = 'CORP'",
         {"1120", "1130", "1010"}, make((frmBuildCompanyClass *)nullptr), gl},
        {"cards", "1", "Code updated.", "SELECT GLCode FROM CardLink WHERE CardID = '1'", {"1020", "1110", "1120"},
         make((frmBuildCard *)nullptr), gl},
        {"receivable companies", "C001", "Code updated.",
         "SELECT ARGL FROM BUILD_FILE.tbCoCompany WHERE AccountNum = 'C001'", {"1120", "1130", "1010"},
         make((frmBuildCompanyAR *)nullptr), gl},
        {"AR codes", "PHIC", "Code updated.", "SELECT DebitCode FROM BUILD_FILE.tbCoARCode WHERE ARCode = 'PHIC'",
         {"1010", "1020", "1130"}, make((frmBuildAR *)nullptr),
         [](hospital::LinkFrame *w) { return static_cast<frmBuildAR *>(w)->txtDr; }},
        {"depository banks", "01", "Banks updated.", "SELECT Acct FROM BUILD_FILE.tbCoBank WHERE BankID = '01'",
         {"1010", "1110", "1120"}, make((frmBuildBankDeposit *)nullptr),
         [](hospital::LinkFrame *w) { return static_cast<frmBuildBankDeposit *>(w)->txtGLBank; }},
        {"charge slips", "L", "Charge Slip File updated.",
         "SELECT CstCtr FROM BUILD_FILE.tbCoChargeSlipSuffix WHERE Suffix = 'L'", {"RAD", "LAB", "RAD"},
         make((frmBuildChargeSlip *)nullptr),
         [](hospital::LinkFrame *w) { return static_cast<frmBuildChargeSlip *>(w)->txtCstCtr; }},
        {"doctors", "D1", "Code updated.", "SELECT VendorID FROM VENDDOCTOR WHERE DoctorID = 'D1'", {"V1", "V2", "V3"},
         make((frmBuildDoctor *)nullptr),
         [](hospital::LinkFrame *w) { return static_cast<frmBuildDoctor *>(w)->txtVendorID; }},
    };
    // Two windows are open at a time and typed keys belong to the active one. The ASSERT leaves
    // only this function, not the test.
    const auto use = [](hospital::LinkFrame *w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };
    // Passing through the list first makes the edit tab load the record afresh, which is what
    // renews an older copy.
    const auto open = [&](hospital::LinkFrame *w, const QString &code) {
        use(w);
        clickTab(w, 0);
        clickRow(w, code);
        clickTab(w, 1);
        ASSERT_EQ(w->txtCode->text(), code);
    };
    // The box has to belong to the window passed with it, and the expected message has to be
    // queued before the call. Tab leaves the box, so the typed code is looked up before Save is
    // clicked.
    const auto typeAndSave = [&](hospital::LinkFrame *w, QLineEdit *box, const char *value) {
        use(w);
        typeInto(box, QString::fromLatin1(value));
        QTest::keyClick(box, Qt::Key_Tab);
        clickOn(w->cmdSave);
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString code = QString::fromLatin1(row.code);
        const QString query = QString::fromLatin1(row.query);
        auto a = row.make();
        auto b = row.make();
        // Both windows load the link before either saves, so A's copy is old from the moment B
        // saves. For bank 01 the stored account goes from 1020 to B's 1010, A's 1110 is refused,
        // and after reopening A saves 1110 and then 1120.
        open(a.get(), code);
        open(b.get(), code);
        ui.expectBox(QString::fromLatin1(row.saved));
        typeAndSave(b.get(), row.box(b.get()), row.values[0]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // An ASSERT, because the steps below make sense only once B's value is stored.
        ASSERT_EQ(db.scalar(query), QString::fromLatin1(row.values[0]));

        // Counted after B's save, whose own log line would otherwise be taken for A's.
        const int lines = logLines();
        ui.expectBox(QStringLiteral("'%1' was saved at another workstation since you opened it. Nothing was saved; "
                                    "open it again.")
                         .arg(code));
        typeAndSave(a.get(), row.box(a.get()), row.values[1]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(db.scalar(query), QString::fromLatin1(row.values[0]));
        EXPECT_EQ(logLines(), lines);
        EXPECT_EQ(a->tabAcct->currentIndex(), 1);
        // The refusal leaves the typed value in the box; opening the link again then replaces it
        // with the stored one.
        EXPECT_EQ(row.box(a.get())->text(), QString::fromLatin1(row.values[1]));

        // Opened again, the link shows B's save and takes A's; A's own saves follow one another.
        open(a.get(), code);
        EXPECT_EQ(row.box(a.get())->text(), QString::fromLatin1(row.values[0]));
        // The first round uses the copy just opened. The second opens the link again and shows
        // that A's own earlier save does not count as another workstation's.
        for (int i : {1, 2}) {
            if (i > 1)
                open(a.get(), code);
            ui.expectBox(QString::fromLatin1(row.saved));
            typeAndSave(a.get(), row.box(a.get()), row.values[i]);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(db.scalar(query), QString::fromLatin1(row.values[i]));
        }
    }
    // A refused save is only a message: in none of the windows did it end the program.
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_codelinks_frame

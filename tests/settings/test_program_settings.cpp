/*
 * Drives the program settings window as a user would and then checks what reached the SYS,
 * PARAMETERS, tbBIRRegistration and tbUserLogs tables. The fixture seeds accounts, a vendor and
 * some awkward SYS values, then reloads the program's global settings, so each test starts from
 * the same state. A test first queues on a UiDriver the windows and boxes it expects, with a
 * handler that types and clicks, and only then opens the window: the handler runs while the
 * opening call is still in progress. Database checks come after that call returns. The last test
 * needs no window and builds clsBirSettings straight from a stored row.
 */
#include "controls/SearchListing.h"
#include "controls/ctlGrid.h"
#include "core/frmPassword.h"
#include "core/module1.h"
#include "platform/forms/WindowRegistry.h"
#include "settings/clsBirSettings.h"
#include "core/clsParameters.h"
#include "settings/frmHospitalInfo.h"
#include "support/GridWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_program_settings {

// GoogleTest builds a new fixture object for each test, so the database member and its seeded rows
// are not shared between tests. Only the module1 globals outlive a test, which is why SetUp resets
// them.
class ProgramSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three switch columns are set so that each selects the second button of its group
        // when the window loads: Null in sw_CheckNo, '0' in sw_wDirect and lower-case 'fiscal' in
        // YearType. APAcct ends up holding a code that has no ACCTCODE row, which is the case of a
        // code without a title.
        db.exec(QStringLiteral(
            "INSERT INTO GLGROUP (GLGroup, Description, Type, Class) VALUES ('G99', 'Test Cash in Banks', 'AS', 'C');"
            "INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup) VALUES "
            " ('9901', 'Test Vouchers Payable', 'LI', 'C', 'G99'), ('9902', 'Test Doctors Payable PHIC', 'LI', 'C', 'G99');"
            "INSERT INTO VEND (VendorID, Company) VALUES ('BIR01', 'Bureau of Internal Revenue');"
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('NOT-IN-CHART', 'Closed account');"
            "UPDATE SYS SET sw_CheckNo = NULL, sw_wDirect = '0', YearType = 'fiscal', APAcct = 'NOT-IN-CHART';"
            // The payables account was taken out of the chart after it was set.
            "DELETE FROM ACCTCODE WHERE Code = 'NOT-IN-CHART';"));
        // The reset and the load follow the seeding, because the load reads the rows written
        // above. The globals live as long as the process, so without the reset values of an
        // earlier test could leak into this one.
        module1::ResetGlobalVariables();
        module1::Parameters().LoadParameters(module1::Client);
    }
    // The closed account goes back, so that the books a test leaves hold together.
    void TearDown() override
    {
        // The insert is conditional, so a test that has already put the account back does not get
        // a second row.
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) SELECT 'NOT-IN-CHART', 'Closed account' "
                               "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = 'NOT-IN-CHART')"));
    }
    // Matches the whole activity text, not a part of it. Tests use it both for "exactly once" and,
    // with 0, for "was not logged".
    int logLines(const QString &activity)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    // Enters a code in the grid with real key events, so that the grid's own look-up and refusal
    // run as they do for a user. Column 2 holds the code; column 1 is the label and column 3 the
    // title that the look-up fills in. A code that matches nothing raises a message box, so the
    // caller must have queued that box beforehand.
    static void typeCode(ctlGrid *grid, int row, const QString &text)
    {
        grid->setFocus();
        grid->setRow(qint16(row));
        grid->setCol(2);
        grid->ShowEntry();
        // The box opens on the cell's present code; without clearing it, the new keys would be
        // mixed with the old text.
        grid->txtEntry()->clear();
        QTest::keyClicks(grid->txtEntry(), text);
        QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
        // Lets queued events run before the caller reads the cells.
        QApplication::processEvents();
    }
    // The window opens only from the password dialog, as after a right password.
    bool openSettings()
    {
        // The dialog is handed over as the opener, which is what admits the caller; the same call
        // without it is refused. It lives on the stack, which is long enough because openWindow
        // returns only after the settings window has closed.
        frmPassword gate;
        return orl::forms::openWindow(QStringLiteral("frmHospitalInfo"), &gate);
    }

    orltest::TestDb db{true};
};

TEST_F(ProgramSettings, LoadsEveryTabAndSavesItBackAsOneUnit)
{
    orltest::UiDriver ui;
    // The chain lists everything that may appear, in the order of the session: the settings
    // window, the refusal caused by the code QQQQ, and the notice after the save. The box
    // expectations are attached before the window opens, since both boxes come up while the
    // handler is still running.
    ui.expectModal(QStringLiteral("frmHospitalInfo"), [](QDialog *d) {
          // The cast is unchecked. It is right only because the expectation names this very
          // window.
          auto *w = static_cast<frmHospitalInfo *>(d);
          EXPECT_EQ(w->txtHospital->text(), QStringLiteral("Saint Aldric Medical Center"));
          // A Null switch is not "0"; "0" in the direct-disbursement switch picks its second option.
          EXPECT_TRUE(w->optCheckNo[1]->isChecked());
          // The stored digit is not the button's index: '0' selects optDirect[1], and further down
          // choosing optDirect[0] is saved as '1'.
          EXPECT_TRUE(w->optDirect[1]->isChecked());
          EXPECT_TRUE(w->optYearType[1]->isChecked());
          EXPECT_EQ(w->txtPrintVoucherFormat->text(), QStringLiteral("APDMM-###-YY"));
          // A code the chart does not hold keeps its text with an empty title.
          EXPECT_EQ(w->ctlCodes->GetText(2, 2), QStringLiteral("NOT-IN-CHART"));
          EXPECT_EQ(w->ctlCodes->GetText(2, 3), QString());
          EXPECT_EQ(w->ctlCodes->GetText(22, 1), QStringLiteral("Dr. Payable (PHIC)"));

          // The tab comes to the front first, because a widget on a hidden page does not receive
          // the keyboard focus.
          w->sstEntry->setCurrentIndex(1);
          typeCode(w->ctlCodes, 2, QStringLiteral("9901"));
          EXPECT_EQ(w->ctlCodes->GetText(2, 2), QStringLiteral("9901"));
          EXPECT_EQ(w->ctlCodes->GetText(2, 3), QStringLiteral("Test Vouchers Payable"));
          // Row 7 takes a group: G99 exists in GLGROUP and not in ACCTCODE. Typed in lower case,
          // it is stored in the spelling on file, and its title is the group's description.
          typeCode(w->ctlCodes, 7, QStringLiteral("g99"));
          EXPECT_EQ(w->ctlCodes->GetText(7, 2), QStringLiteral("G99"));
          EXPECT_EQ(w->ctlCodes->GetText(7, 3), QStringLiteral("Test Cash in Banks"));
          typeCode(w->ctlCodes, 22, QStringLiteral("9902"));
          typeCode(w->ctlCodes, 3, QStringLiteral("QQQQ"));   // nothing matches: refused
          // A refused code leaves the entry box open. It is emptied and left with Escape, so that
          // no unfinished entry is pending when the window is saved.
          EXPECT_TRUE(w->ctlCodes->entryVisible());
          w->ctlCodes->txtEntry()->clear();
          QTest::keyClick(w->ctlCodes->txtEntry(), Qt::Key_Escape);

          w->sstEntry->setCurrentIndex(2);
          // Indexes and stored values differ by group: optAPVNo[2] ends as sw_APVNo '1',
          // optDirect[0] as sw_wDirect '1', but optCheckNo[0] as sw_CheckNo '0'. The checks after
          // the save pin these pairs down.
          w->optAPVNo[2]->setChecked(true);
          w->optDirect[0]->setChecked(true);
          w->optCheckNo[0]->setChecked(true);

          w->sstEntry->setCurrentIndex(3);
          w->txtTIN->setText(QStringLiteral("123-456-789-00012"));
          // The outer spaces must be gone after the save, while the apostrophe must reach the
          // table unharmed.
          w->txtRegisteredName->setText(QStringLiteral("  Saint Aldric's Hospital  "));
          w->txtBIRVendorID->setText(QStringLiteral("BIR01"));
          // The focus is in the vendor box when the save button is clicked, so the ID is saved
          // although neither Enter nor Tab has confirmed it.
          w->txtBIRVendorID->setFocus();
          // cmdOption[0] saves; cmdOption[1], used further down, leaves the window without saving.
          QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
      })
        .expectBox(QStringLiteral("Item does not exists."))
        .expectBox(QStringLiteral("Program settings saved."));
    ASSERT_TRUE(openSettings());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Brackenfold Program Settings"));

    // The column name is pasted into the statement because a bound parameter can stand only for a
    // value. The callers pass literals, so no outside text gets in. No WHERE is used: SYS is
    // treated as a single row.
    auto sys = [&](const char *column) { return db.scalar(QStringLiteral("SELECT %1 FROM SYS").arg(QString::fromLatin1(column))); };
    EXPECT_EQ(sys("APAcct"), QStringLiteral("9901"));
    EXPECT_EQ(sys("CashInBank"), QStringLiteral("G99"));
    EXPECT_EQ(sys("sw_APVNo"), QStringLiteral("1"));
    EXPECT_EQ(sys("sw_wDirect"), QStringLiteral("1"));
    EXPECT_EQ(sys("sw_CheckNo"), QStringLiteral("0"));
    // Left as loaded: the window showed it as the fiscal year and wrote no other.
    EXPECT_EQ(sys("YearType").toUpper(), QStringLiteral("FISCAL"));
    // The copies of the whole program follow at once.
    EXPECT_EQ(module1::APAcct, QStringLiteral("9901"));
    clsParameters &p = module1::Parameters();
    // The reload makes the checks below read what is stored in the tables, not what memory
    // happened to hold. APAcct is compared before it on purpose, to show that the global copy
    // moved with the save.
    p.LoadParameters(module1::Client);
    EXPECT_TRUE(p.UsePrintVoucher());
    EXPECT_EQ(p.DrPayablePHICCode(), QStringLiteral("9902"));
    EXPECT_EQ(p.BIRVendorID(), QStringLiteral("BIR01"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TIN FROM tbBIRRegistration")), QStringLiteral("123-456-789-00012"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RegisteredName FROM tbBIRRegistration")), QStringLiteral("Saint Aldric's Hospital"));
    // Counted before the window is opened a second time, as that visit may add lines of its own
    // and spoil the count of one.
    for (const char *line : {"Open Program Settings", "Edited Program Settings", "Edited BIR Settings", "Exit Program Settings"}) {
        EXPECT_EQ(logLines(QString::fromLatin1(line)), 1) << line;
    }

    // Reopened, the window shows what was saved.
    ui.expectModal(QStringLiteral("frmHospitalInfo"), [](QDialog *d) {
        auto *w = static_cast<frmHospitalInfo *>(d);
        EXPECT_TRUE(w->optAPVNo[2]->isChecked());
        EXPECT_TRUE(w->optDirect[0]->isChecked());
        EXPECT_EQ(w->ctlCodes->GetText(22, 3), QStringLiteral("Test Doctors Payable PHIC"));
        EXPECT_EQ(w->txtBIRVendorDesc->text(), QStringLiteral("Bureau of Internal Revenue"));
        EXPECT_EQ(w->txtTIN->text(), QStringLiteral("123-456-789-00012"));
        // This edit is abandoned through the second button; the last check of the test finds the
        // old company name still in SYS.
        w->txtHospital->setText(QStringLiteral("Changed but not saved"));
        QTest::mouseClick(w->cmdOption[1], Qt::LeftButton);
    });
    openSettings();
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(sys("Company"), QStringLiteral("Saint Aldric Medical Center"));
}

// The window may write back only the values edited in it. It read PreparedBy, CashInBank and
// TradeName before the other workstation changed them, so a save that wrote all of its boxes would
// silently put the old values back.
TEST_F(ProgramSettings, TwoWorkstationsSavingDifferentValuesKeepBoth)
{
    // Compares codes in upper case on both sides, so the spelling of the stored code does not
    // matter.
    auto param = [&](const char *code) {
        return db.scalar(QStringLiteral("SELECT ParamValue FROM PARAMETERS WHERE UPPER(Code) = UPPER(?)"),
                         {QString::fromLatin1(code)});
    };
    auto sys = [&](const char *column) { return db.scalar(QStringLiteral("SELECT %1 FROM SYS").arg(QString::fromLatin1(column))); };
    // This is the seeded NOT-IN-CHART. Nobody edits it, so it must survive the save even though
    // the chart has no such account.
    const QString apAcctBefore = sys("APAcct");
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmHospitalInfo"), [&](QDialog *d) {
          auto *w = static_cast<frmHospitalInfo *>(d);
          // The other workstation saves its own changes while this window is open.
          orl::db::Connection other(QStringLiteral("other-workstation"));
          db.openAnother(other);
          // The other side writes to all three stores the window saves to: SYS, PARAMETERS through
          // the stored procedure, and tbBIRRegistration. The edits below touch the same three, so
          // each store ends with a value from both workstations.
          other.Execute(QStringLiteral("UPDATE SYS SET PreparedBy = ?, CashInBank = ?"),
                        {QStringLiteral("Prepared at B"), QStringLiteral("G99")});
          other.Call(QStringLiteral("sp_Update_Parameters"),
                     {QStringLiteral("CVPrefix"), QStringLiteral("CVB-"), QStringLiteral("Prefix for CV number - sequential")});
          other.Execute(QStringLiteral("UPDATE tbBIRRegistration SET TradeName = ?"), {QStringLiteral("Trade at B")});
          other.Close();
          // This one changes other values, and one that B changed too.
          w->txtNotedBy->setText(QStringLiteral("Noted at A"));
          w->txtPostedby->setText(QStringLiteral("Posted at A"));
          w->txtZipCode->setText(QStringLiteral("4000"));
          // The one value both sides change: 'CVB-' is already stored when this window saves
          // 'CVA-', and the later write stays.
          w->txtCVPrefix->setText(QStringLiteral("CVA-"));
          QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
      })
        .expectBox(QStringLiteral("Program settings saved."));
    ASSERT_TRUE(openSettings());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // B's values stand; A's are saved; of the value both changed, the last save wins.
    EXPECT_EQ(sys("PreparedBy"), QStringLiteral("Prepared at B"));
    EXPECT_EQ(sys("CashInBank"), QStringLiteral("G99"));
    EXPECT_EQ(sys("APAcct"), apAcctBefore);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TradeName FROM tbBIRRegistration")), QStringLiteral("Trade at B"));
    EXPECT_EQ(sys("PostedBy"), QStringLiteral("Posted at A"));
    EXPECT_EQ(param("NotedBy"), QStringLiteral("Noted at A"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ZipCode FROM tbBIRRegistration")), QStringLiteral("4000"));
    EXPECT_EQ(param("CVPrefix"), QStringLiteral("CVA-"));
}

// Knowing the window's name is enough to ask for it, so the refusal has to sit in the opening
// itself. openWindow then reports false after the message, and does not throw.
TEST_F(ProgramSettings, OpenedByNameWithoutThePasswordDialogItIsRefused)
{
    orltest::UiDriver ui;
    ui.expectBox(QStringLiteral("You have no access to Program Settings."));
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("frmHospitalInfo")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Each look-up box looks up what was typed when Enter or Tab leaves it: a code
// is taken at once and its name shown, a name opens its listing on the one it
// names, and Enter there takes that one.
TEST_F(ProgramSettings, TheLookupBoxesLookUpWhatWasTypedOnEnterAndTab)
{
    // The clerk's name box must build its text from these columns: first name, the initial of the
    // middle name with a period, then last name.
    db.exec(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) "
                           "VALUES ('E99', 'DELA CRUZ', 'JUAN', 'SANTOS')"));
    // One row is one visit to the window: the box, the text typed, the key that leaves it, whether
    // a listing opens on the way, and the code and name that must stand in the two boxes
    // afterwards.
    struct Row {
        const char *box, *typed;
        Qt::Key key;
        bool listing;
        const char *code, *name;
    } rows[] = {
        {"txtBIRVendorID", "BIR01", Qt::Key_Tab, false, "BIR01", "Bureau of Internal Revenue"},
        {"txtBIRVendorID", "BIR01", Qt::Key_Return, false, "BIR01", "Bureau of Internal Revenue"},
        {"txtBIRVendorID", "Bureau", Qt::Key_Tab, true, "BIR01", "Bureau of Internal Revenue"},
        {"txtBIRVendorID", "Bureau", Qt::Key_Return, true, "BIR01", "Bureau of Internal Revenue"},
        {"txtCDBClerk", "E99", Qt::Key_Tab, false, "E99", "JUAN S. DELA CRUZ"},
        {"txtCDBClerk", "E99", Qt::Key_Return, false, "E99", "JUAN S. DELA CRUZ"},
    };
    // The window is opened afresh for each row and left without saving, so no row sees the result
    // of the one before. The driver is local to the loop too, which keeps done() about this row
    // alone.
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.box) + " " + r.typed + (r.key == Qt::Key_Tab ? " Tab" : " Enter"));
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmHospitalInfo"), [&](QDialog *d) {
            auto *w = static_cast<frmHospitalInfo *>(d);
            // The focus check further down means something only while this window is the active
            // one.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            const bool vendor = QLatin1String(r.box) == QLatin1String("txtBIRVendorID");
            w->sstEntry->setCurrentIndex(vendor ? 3 : 0);
            QApplication::processEvents();
            QLineEdit *box = vendor ? w->txtBIRVendorID : w->txtCDBClerk;
            QLineEdit *name = vendor ? w->txtBIRVendorDesc : w->txtCDBClerkName;
            box->setFocus();
            // Selecting the old text makes the typed keys replace it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(r.typed));
            // Must be queued before the key is pressed: the listing is modal, so the key press
            // below does not return until the listing has been answered. Enter there accepts the
            // entry the listing opened on.
            if (r.listing)
                ui.expectModal(QStringLiteral("frmSearchVend"), [](QDialog *l) {
                    QTest::keyClick(static_cast<SearchListing *>(l)->txtSearchStr, Qt::Key_Return);
                });
            QTest::keyClick(box, r.key);
            QApplication::processEvents();
            EXPECT_EQ(box->text(), QString::fromLatin1(r.code));
            EXPECT_EQ(name->text(), QString::fromLatin1(r.name));
            // Both keys must move on to another widget, also after a listing has been open in
            // between.
            EXPECT_NE(QApplication::focusWidget(), box);
            QTest::mouseClick(w->cmdOption[1], Qt::LeftButton);
        });
        ASSERT_TRUE(openSettings());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// The codes grid of the settings, found through the grid control: whichever
// way leaves a cell, the code typed is the cell's value.
TEST_F(ProgramSettings, EveryWayOutOfACodeCellKeepsWhatWasTyped)
{
    // Every code the grid shows is on file, so that a move onto the next one
    // asks nothing.
    db.exec(QStringLiteral("UPDATE SYS SET APAcct = '9901'"));
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmHospitalInfo"), [](QDialog *d) {
        // The code to type has to be one on file, since an unknown one would be refused and could
        // not show that the cell keeps it. 9901 is seeded in SetUp.
        orltest::expectEveryWayKeepsWhatWasTyped(d, {}, {{QStringLiteral("ctlCodes"), QStringLiteral("9901")}});
        QTest::mouseClick(static_cast<frmHospitalInfo *>(d)->cmdOption[1], Qt::LeftButton);
    });
    ASSERT_TRUE(openSettings());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The save writes SYS first and PARAMETERS after it, as one transaction. Breaking the second step
// shows that the first is undone with it.
TEST_F(ProgramSettings, AFailedSaveLeavesEverythingAsItWas)
{
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmHospitalInfo"), [this](QDialog *d) {
          auto *w = static_cast<frmHospitalInfo *>(d);
          // One edit for each step: the hospital name goes to SYS and the noted-by name to
          // PARAMETERS. Without the second edit the save might have no reason to touch the missing
          // table.
          w->txtHospital->setText(QStringLiteral("Half Saved Hospital"));
          w->txtNotedBy->setText(QStringLiteral("Noted, never saved"));
          // The settings table goes away between the SYS row and the settings.
          db.exec(QStringLiteral("ALTER TABLE PARAMETERS RENAME TO PARAMETERS_GONE;"));
          QTest::mouseClick(w->cmdOption[0], Qt::LeftButton);
      })
        .expectBox(QStringLiteral("in Orlanbrooke.frmHospitalInfo.cmdOption_Click at line"));
    // The error is shown in a box and then ends the program, which reaches the test as this
    // exception. The box text names both the routine that failed and the click that called it.
    EXPECT_THROW(openSettings(), orl::forms::ProgramEnded);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_TRUE(ui.boxes().back().text.contains(QStringLiteral("in Orlanbrooke.frmHospitalInfo.Save_Routine at line")));
    // Depth 0 shows that no transaction was left open; a rollback, not a commit, is shown by the
    // old company name and the absent log line below.
    EXPECT_EQ(db.cn().transactionDepth(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("Saint Aldric Medical Center"));
    EXPECT_EQ(logLines(QStringLiteral("Edited Program Settings")), 0);
    // The exception cut the normal course short, so the window may still be on screen. Hiding it
    // keeps it out of the way of later tests.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmHospitalInfo"))
            w->hide();
    // The table comes back, so that the books the test leaves can be checked.
    db.exec(QStringLiteral("ALTER TABLE PARAMETERS_GONE RENAME TO PARAMETERS;"));
}

// The first nine digits are the TIN and what follows is the branch, given as four digits. Dashes
// are dropped first: "123-456-789-000" becomes 123456789 and 000, padded to 0000. A longer rest
// keeps its last four digits, so 00012 gives 0012. With nothing stored the TIN is empty and the
// branch is still 0000.
TEST_F(ProgramSettings, TheTaxRegistrationSplitsTinAndBranch)
{
    struct Case { const char *stored, *tin, *branch; };
    for (const Case &c : {Case{"123-456-789-000", "123456789", "0000"}, Case{"123456789", "123456789", "0000"},
                          Case{"123456789012", "123456789", "0012"}, Case{"12345678900012", "123456789", "0012"},
                          Case{"", "", "0000"}}) {
        // The table is emptied for each case so that the row inserted next is the only one to be
        // read.
        db.cn().Execute(QStringLiteral("DELETE FROM tbBIRRegistration"));
        db.cn().Execute(QStringLiteral("INSERT INTO tbBIRRegistration (TIN, RegisteredName) VALUES (?, 'X')"),
                        {QString::fromLatin1(c.stored)});
        // The constructor itself reads the table, so the object has to be made after the insert.
        clsBirSettings bir;
        EXPECT_EQ(bir.TIN, QString::fromLatin1(c.tin)) << c.stored;
        EXPECT_EQ(bir.BranchCode, QString::fromLatin1(c.branch)) << c.stored;
        EXPECT_EQ(bir.RegisteredName, QStringLiteral("X"));
    }
}

} // namespace orltest_test_program_settings

// The Vendors window as a person uses it: opened from the main window, a
// vendor loaded, edited and saved, a new one added under the server's code,
// the rate fields, the stored values a save keeps, the linked suppliers, the
// ATC pick and its question, delete and deactivation, and the merge of two
// codes (also one whose deletion fails, which changes nothing).
#include "controls/frmSearchWTax.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "masters/CodeRows.h"
#include "masters/MasterList.h"
#include "masters/frmBuildVendors.h"
#include "masters/frmBuildVendors_2.h"
#include "masters/frmMergeVendors.h"
#include "controls/RecordsetModel.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"
#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orltest_test_vendor_window {

using orl::forms::No;
using orl::forms::Yes;

// Each vendor has a part: S10 is linked to supplier I1 and to I9, which is not in the supplier
// table; P20 is used by a voucher, P30 by a check voucher, and P40 by nothing. P30 also has a
// class, type and term the lists do not offer. The link of I3 names an empty vendor, and the rate
// 0.125 of P20 has one decimal more than the window shows.
const char *const kVendorWindowRows = R"SQL(
INSERT INTO APTYPE (Code, Description, Status) VALUES ('1', 'TRADE', 'A'), ('2', 'SUPPLIES', 'A'), ('7', 'OLD', 'I');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent) VALUES ('WI 158', 'Goods', 1), ('WI 160', 'Services', 2),
  ('XX 999', 'Old code', 0);
INSERT INTO VEND (VendorID, Company, Addr1, Addr2, Phone, TIN, Class, APType, APTerm, WTXRate, VatRate, INRate, ATC,
                  Active) VALUES
 ('S10', 'MERCADO MEDICAL SUPPLY', 'Rizal St.', 'Manila', '555-0101', '123-456-789', 'A', 2, 3, 1, 12, 0, 'WI 158', 1),
 ('P20', 'BAYVIEW POWER', 'Harbor Rd.', 'Pasay', '555-0401', '345', 'P', 1, 1, 0, 12, 0.125, '', 1),
 ('P30', 'OLD CITY OFFICE', 'Quiapo', '', '', '', 'Z', 7, 6, 0, 0, 0, 'XX 999', 1),
 ('P40', 'UNUSED PAYEE', '', '', '', '', 'P', 0, 0, 0, 0, 0, '', 1);
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES (1, 'COD', 0, 'A', 0), (3, '30 DAYS', 30, 'A', 0),
  (6, '90 DAYS', 90, 'I', 0);
INSERT INTO AP (Voucher, VendorID, Payee, Amount) VALUES ('AP-1', 'P20', 'BAYVIEW POWER', 10000);
INSERT INTO CDB (CVNo, VendorID, Payee) VALUES ('CV-1', 'P30', 'OLD CITY OFFICE');
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName, Status) VALUES
 ('I1', 'MERCADO', 'A'), ('I2', 'NORTHSTAR', 'A'), ('I3', 'EASTWIND', 'I');
INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('I1', 'S10'), ('I9', 'S10'), ('I3', '');
)SQL";

// The helpers act through the widgets as a person would, by clicks, typing and moves of the focus,
// and the tests then read the database to see what was stored. Dialogs are queued on ui before the
// click that brings them up.
class VendorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        // Set after the reset, which would otherwise be free to clear it.
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromLatin1(kVendorWindowRows));
        // P30's ATC left the tax codes after the vendor was saved (books kept
        // before every code was held to its file); put back at the end, so
        // that the books left behind hold together.
        db.exec(QStringLiteral("DELETE FROM WTAXCODE WHERE TaxCode = 'XX 999';"));
        module1::Parameters().LoadParameters(module1::Client);
        // The right is granted before the global points to access, so a window opened in a test
        // finds the settings loaded.
        grant(true);
        module1::UserAccess = &access;
    }
    void TearDown() override
    {
        // access is a member of the fixture and goes with it, so the global must not point to it
        // any longer.
        module1::UserAccess = nullptr;
        // The NOT EXISTS keeps this from adding the code a second time if a test has put it back
        // already.
        db.exec(QStringLiteral("INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent) SELECT 'XX 999', 'Old code', 0 "
                               "WHERE NOT EXISTS (SELECT 1 FROM WTAXCODE WHERE TaxCode = 'XX 999');"));
    }
    // Removes the user's rows first, so there is one VEND row however often a test calls this, and
    // then loads the settings again, because access answers from what it has loaded and not from
    // the table.
    void grant(bool vend)
    {
        db.exec(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER';"));
        db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'VEND', ?)"),
                        {vend ? 1 : 0});
        access.LoadSettings(QStringLiteral("TESTER"));
    }
    // The caller owns the window, and letting go of the pointer destroys it.
    std::unique_ptr<frmBuildVendors> open()
    {
        auto w = std::make_unique<frmBuildVendors>();
        w->show();
        // The tests depend on focus moves, and Qt gives the keyboard focus only to widgets of the
        // active window, hence the wait.
        w->activateWindow();
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Loads a vendor by clicking its line. The ASSERT ends only this helper, and the calling test
    // goes on with a recorded failure.
    static void clickRow(frmBuildVendors *w, const QString &code)
    {
        QTreeWidgetItem *item = w->rowOf(code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        // A line outside the visible part would have a rectangle outside the viewport, and the
        // click would miss it.
        w->lvwVendors->scrollToItem(item);
        QTest::mouseClick(w->lvwVendors->viewport(), Qt::LeftButton, {}, w->lvwVendors->visualItemRect(item).center());
        QApplication::processEvents();
    }
    static void type(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
    }
    // Moving the focus is what sets off a field's own check on leaving; the events are run so that
    // its outcome is there when this returns.
    static void leaveTo(QWidget *next)
    {
        next->setFocus();
        QApplication::processEvents();
    }
    static void click(QPushButton *b)
    {
        orltest::clickOn(b);
    }
    // The column name goes into the text because SQL cannot bind a name, while the code is bound
    // as a value.
    QString vend(const QString &column, const QString &code)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM VEND WHERE VendorID = ?").arg(column), {code});
    }
    // Compares the whole text of the activity, so a result of 1 means exactly one line with these
    // very words.
    int logLines(const QString &activity)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    // Gives the log lines written after the given LogID in the order they were written. Used with
    // lastLog(), taken just before a step, it shows exactly what that step logged.
    QStringList logsAfter(int id)
    {
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(
            QStringLiteral("SELECT Activity FROM tbUserLogs WHERE LogID > ? ORDER BY LogID"), {id});
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Activity"));
        return out;
    }
    // coalesce turns the Null that max gives on an empty table into 0, so logsAfter then returns
    // the log from its start.
    int lastLog() { return db.scalar(QStringLiteral("SELECT coalesce(max(LogID), 0) FROM tbUserLogs")).toInt(); }

    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
};

// Follows one main window through three stages: the first opening, a second request while the
// window is open, and requests by a user without the right.
TEST_F(VendorWindow, TheMenuItemOpensOneChildWindowForUsersWithTheRight)
{
    frmMain main;
    // main is a local variable, so Qt must not delete it on close.
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QAction *item = main.menuItem(QStringLiteral("mnuFileVendors"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildVendors"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Open File Maintenance | Vendors")), 1);
    auto *w = static_cast<frmBuildVendors *>(open.front());
    // Inside the main window the form is wrapped in a QMdiSubWindow, which holds the position and
    // the title bar buttons.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->lvwVendors->topLevelItemCount(), 4);

    // Asked again, the same window comes forward as it stands.
    clickRow(w, QStringLiteral("P20"));
    // With P20 loaded, a window built anew would show an empty code, so the text checked below
    // tells the two apart.
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildVendors")).size(), 1);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("P20"));
    // The window has to be closed before the right is taken away; otherwise the last check could
    // not show that nothing was opened.
    sub->close();
    QApplication::processEvents();

    // Without the right nothing opens, whoever asks.
    grant(false);
    // One box for each refused request, queued just before it. The merge window is held to the
    // same VEND right.
    ui.expectBox(QStringLiteral("You have no access"));
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("frmBuildVendors"), &main));
    ui.expectBox(QStringLiteral("You have no access"));
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("frmMergeVendors"), &main));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildVendors")).isEmpty());
}

// An entry form asking for the window while it is open in the main window
// gets that window, as it stands, modally.
TEST_F(VendorWindow, AModalOpenerGetsTheOpenWindowWithItsState)
{
    // The same form is first opened as a child of the main window and then asked for by a dialog,
    // which makes it modal.
    frmMain main;
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), &main);
    QApplication::processEvents();
    QList<QWidget *> open = orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildVendors"));
    ASSERT_EQ(open.size(), 1);
    // Loads S10 so that the modal window can be recognised as the one already open.
    clickRow(static_cast<frmBuildVendors *>(open.front()), QStringLiteral("S10"));
    QDialog entry;
    // The handler runs while openWindow below is still waiting for the dialog, so it must close
    // the window itself, here with Escape.
    ui.expectModal(QStringLiteral("frmBuildVendors"), [](QDialog *d) {
        auto *w = static_cast<frmBuildVendors *>(d);
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("S10"));
        QTest::keyClick(w->lvwVendors, Qt::Key_Escape);
    });
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), &entry);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    QApplication::processEvents();
    // Closing it as a dialog also took it out of the main window; it does not go back to being a
    // child.
    EXPECT_TRUE(orl::forms::findMdiChildren(&main, QStringLiteral("frmBuildVendors")).isEmpty());

    // With none open, the modal opener gets a window of its own.
    ui.expectModal(QStringLiteral("frmBuildVendors"), [](QDialog *d) {
        auto *w = static_cast<frmBuildVendors *>(d);
        // Empty, where the window before showed S10, so this is a new one.
        EXPECT_TRUE(w->txtCode->text().isEmpty());
        w->cmdClose->click();
    });
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), &entry);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Goes the whole way from a click on the list, through the locked and the unlocked fields, to the
// stored row, the log and the list's own line.
TEST_F(VendorWindow, AVendorIsLoadedEditedAndSaved)
{
    auto w = open();
    // Before a vendor is loaded and Edit is pressed, the fields are read-only and Save is off. A
    // save locks them again.
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->txtCompany->isReadOnly());
    clickRow(w.get(), QStringLiteral("S10"));
    EXPECT_EQ(w->txtCompany->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
    // Stored as 123-456-789; the window shows the TIN without dashes, and that is also the form
    // the save writes.
    EXPECT_EQ(w->txtTIN->text(), QStringLiteral("123456789"));
    EXPECT_EQ(w->cboClass->currentText().left(1), QStringLiteral("A"));
    // The combo boxes show descriptions where the row holds codes: type 2 is SUPPLIES and term 3
    // is 30 DAYS.
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("SUPPLIES"));
    EXPECT_EQ(w->cboTerm->currentText(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(w->txtAtcDesc->text(), QStringLiteral("Goods"));
    // A rate just loaded shows as plain "1"; the two decimals come only when a person has typed in
    // the field and leaves it.
    EXPECT_EQ(w->txtWTXRate->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->cmdInventory->isEnabled());
    EXPECT_EQ(logLines(QStringLiteral("Selected Vendor: S10")), 1);
    // Filling the fields from the row must not count as an edit, or each move to another vendor
    // would bring up the question about lost changes.
    EXPECT_FALSE(w->isChanged());

    click(w->cmdEditVendor);
    EXPECT_FALSE(w->txtCompany->isReadOnly());
    EXPECT_TRUE(w->cmdSave->isEnabled());
    // The company is turned into upper case while typing, the contact is not, so the two fields
    // together show both behaviours.
    type(w->txtCompany, QStringLiteral("mercado medical"));   // typed in upper case
    EXPECT_EQ(w->txtCompany->text(), QStringLiteral("MERCADO MEDICAL"));
    type(w->txtContact, QStringLiteral("Liza"));              // kept as typed
    EXPECT_TRUE(w->isChanged());
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(vend(QStringLiteral("Company"), QStringLiteral("S10")), QStringLiteral("MERCADO MEDICAL"));
    EXPECT_EQ(vend(QStringLiteral("Contact"), QStringLiteral("S10")), QStringLiteral("Liza"));
    // The TIN goes back without dashes, as the field showed it.
    EXPECT_EQ(vend(QStringLiteral("TIN"), QStringLiteral("S10")), QStringLiteral("123456789"));
    // The type was not touched, and the save writes its code back, not the description shown.
    EXPECT_EQ(vend(QStringLiteral("APType"), QStringLiteral("S10")), QStringLiteral("2"));
    EXPECT_EQ(logLines(QStringLiteral("Edited File Maintenance | Vendor : S10")), 1);
    EXPECT_TRUE(w->txtCompany->isReadOnly());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // The line in the list takes the new name after the save, without the window being opened
    // again.
    EXPECT_EQ(w->rowOf(QStringLiteral("S10"))->text(0), QStringLiteral("MERCADO MEDICAL"));
}

// Two workstations edit the same vendor: the older copy is refused and keeps
// what was typed; opened again, the vendor saves.
TEST_F(VendorWindow, AnOlderCopyOfAVendorIsRefused)
{
    // Two windows on the one database stand for the two workstations.
    auto a = open();
    auto b = open();
    // Both must have loaded the vendor before either one saves; only then is the copy in a out of
    // date when b has saved.
    for (frmBuildVendors *w : {a.get(), b.get()}) {
        clickRow(w, QStringLiteral("P20"));
        click(w->cmdEditVendor);
    }
    type(b->txtContact, QStringLiteral("Saved at B"));
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(b->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    type(a->txtContact, QStringLiteral("Saved at A"));
    // The refusal is a plain message. What A typed stays in its field, and the row keeps what B
    // saved.
    ui.expectBox(QStringLiteral("Vendor P20 was saved at another workstation since you opened it. Nothing was saved; "
                                "open it again."));
    click(a->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(vend(QStringLiteral("Contact"), QStringLiteral("P20")), QStringLiteral("Saved at B"));
    EXPECT_EQ(a->txtContact->text(), QStringLiteral("Saved at A"));
    // One line in the log for two clicks on Save: the refused one logs nothing.
    EXPECT_EQ(logLines(QStringLiteral("Edited File Maintenance | Vendor : P20")), 1);
    // Opened again, it is A's to change.
    a.reset();
    auto c = open();
    clickRow(c.get(), QStringLiteral("P20"));
    EXPECT_EQ(c->txtContact->text(), QStringLiteral("Saved at B"));
    click(c->cmdEditVendor);
    type(c->txtContact, QStringLiteral("Saved at A"));
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(c->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(vend(QStringLiteral("Contact"), QStringLiteral("P20")), QStringLiteral("Saved at A"));
    // The refusal is part of normal work and must not have ended the program.
    EXPECT_FALSE(ui.programEnded());
}

// Covers an entry refused for lack of a name, the same entry completed and saved, and the state
// the window returns to.
TEST_F(VendorWindow, ANewVendorIsSavedUnderTheCodeTheServerGives)
{
    auto w = open();
    click(w->cmdAddVendor);
    // NEW fills the code field until the server gives a real code at the save.
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("NEW"));
    EXPECT_EQ(w->recordMark(), QStringLiteral("NEW"));
    EXPECT_FALSE(w->cmdAddVendor->isEnabled());
    EXPECT_TRUE(w->chkActive->isChecked());

    // A company of blanks only counts as empty. The count of 4 below, the fixture's own vendors,
    // shows that nothing was stored.
    ui.expectBox(QStringLiteral("Please complete the data before saving."));
    type(w->txtCompany, QStringLiteral("   "));
    click(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VEND")), QStringLiteral("4"));

    type(w->txtCompany, QStringLiteral("Greenleaf Reagents"));
    type(w->txtVATRate, QStringLiteral("12"));
    // Index 0 is the empty choice, so index 1 is the first active term, COD, whose code 1 is what
    // the row must hold.
    w->cboTerm->setCurrentIndex(1);
    // Taken after the refused save, so that only the lines of the next save are compared.
    const int before = lastLog();
    ui.expectBox(QStringLiteral("Vendor has been added on file."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // No vendor in the fixture has a code of this form, so the first one given is V00001. The name
    // typed in mixed case is looked up in upper case, as it is stored.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VendorID FROM VEND WHERE Company = 'GREENLEAF REAGENTS'")),
              QStringLiteral("V00001"));
    EXPECT_EQ(vend(QStringLiteral("VatRate"), QStringLiteral("V00001")), QStringLiteral("12"));
    EXPECT_EQ(vend(QStringLiteral("APTerm"), QStringLiteral("V00001")), QStringLiteral("1"));
    // No class was chosen in this test, so A is what a new entry starts with.
    EXPECT_EQ(vend(QStringLiteral("Class"), QStringLiteral("V00001")), QStringLiteral("A"));
    EXPECT_EQ(logsAfter(before), QStringList{QStringLiteral("Created File Maintenance | Vendor : V00001")});
    EXPECT_NE(w->rowOf(QStringLiteral("V00001")), nullptr);
    // Ready for a further new vendor, locked.
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("NEW"));
    EXPECT_TRUE(w->txtCompany->text().isEmpty());
    EXPECT_TRUE(w->txtCompany->isReadOnly());
    EXPECT_TRUE(w->cmdAddVendor->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // The code field says NEW once more, but the window is not in the adding state until Add is
    // pressed again, so the code text alone does not tell whether an entry is under way.
    EXPECT_FALSE(w->isAdding());
}

// There are two ways to lose a half typed entry, a click on another vendor and the Ignore button.
// Both ask first, and each is answered differently here.
TEST_F(VendorWindow, ANewVendorBeingTypedIsNotDroppedWithoutAQuestion)
{
    auto w = open();
    click(w->cmdAddVendor);
    type(w->txtCompany, QStringLiteral("HALF TYPED"));
    // Answered No, the click on P20 has no effect and the typed company stays.
    ui.expectBox(QStringLiteral("Changes to the previuos record will not be saved!"), No);
    clickRow(w.get(), QStringLiteral("P20"));
    EXPECT_EQ(w->txtCompany->text(), QStringLiteral("HALF TYPED"));
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), Yes);
    click(w->cmdIgnore);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->cmdAddVendor->isEnabled());
    EXPECT_FALSE(w->isAdding());
    // Ignoring is logged too, under NEW, since the entry has no other code.
    EXPECT_EQ(logLines(QStringLiteral("Ignore changes in File Maintenance | Vendor : NEW")), 1);
}

// Each case opens a window under its own locale, types a rate into one field and leaves it. An
// accepted rate is rewritten with two decimals; a refused one stays as typed and gets the focus
// back.
TEST_F(VendorWindow, RatesAreNumbersFromNoughtToAHundredInTheRegionalForm)
{
    struct Case {
        const char *locale;
        // A pointer to a member, so one loop can serve the three rate fields of whichever window
        // is open.
        QLineEdit *frmBuildVendors::*field;
        const char *typed, *shown;   // shown: nullptr when refused
        const char *message;
    };
    // The French case types and expects a comma. An empty field is accepted and stays empty rather
    // than becoming 0.00. The last two cases, 150 and -5, lie just outside the two ends of the
    // range, and the wording of the message differs between txtInRate and the other two fields.
    const Case cases[] = {
        {"en_US", &frmBuildVendors::txtWTXRate, "12", "12.00", nullptr},
        {"en_GB", &frmBuildVendors::txtVATRate, "12.5", "12.50", nullptr},
        {"fr_FR", &frmBuildVendors::txtVATRate, "12,5", "12,50", nullptr},
        {"en_US", &frmBuildVendors::txtInRate, "", "", nullptr},
        {"en_US", &frmBuildVendors::txtVATRate, "abc", nullptr, "Invalid Amount!"},
        {"en_US", &frmBuildVendors::txtInRate, "abc", nullptr, "Invalid amount."},
        {"en_US", &frmBuildVendors::txtWTXRate, "150", nullptr, "Invalid Amount!"},
        {"en_US", &frmBuildVendors::txtWTXRate, "-5", nullptr, "Invalid Amount!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        // Declared before the window, so the locale is in force when the window is built and is
        // put back only after the window is destroyed.
        orltest::LocaleScope locale(c.locale);
        auto w = open();
        clickRow(w.get(), QStringLiteral("P20"));
        click(w->cmdEditVendor);
        // Applies the case's member pointer to this window, which yields the actual field.
        QLineEdit *box = (*w).*(c.field);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // The check runs when the field loses the focus, so the box has to be queued before
        // leaveTo and not after it.
        if (c.message)
            ui.expectBox(QString::fromLatin1(c.message));
        leaveTo(w->txtCompany);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (c.shown) {
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(QApplication::focusWidget(), w->txtCompany);
        } else {
            // The text is left for the person to correct, and the focus is back in the field
            // although it had been sent to the company.
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
    }
    // A rate shown in the French form is saved as the same number.
    orltest::LocaleScope locale("fr_FR");
    auto w = open();
    clickRow(w.get(), QStringLiteral("P20"));
    EXPECT_EQ(w->txtInRate->text(), QStringLiteral("0,12"));   // 0.125 to two decimals, half to even
    click(w->cmdEditVendor);
    type(w->txtVATRate, QStringLiteral("7,5"));
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(w->cmdSave);
    // The comma belongs to the display only; "7,5" is stored as 7.5.
    EXPECT_EQ(vend(QStringLiteral("VatRate"), QStringLiteral("P20")), QStringLiteral("7.5"));
    // The save writes the figure the field shows, so the stored 0.125 becomes 0.12 although nobody
    // touched this field.
    EXPECT_EQ(vend(QStringLiteral("INRate"), QStringLiteral("P20")), QStringLiteral("0.12"));
}

// The save fills the procedure's declared parameters by name, each text cut
// to its declared size, the sizes being the vendor table's widths.
TEST_F(VendorWindow, TheSaveSendsNamedParametersOfTheDeclaredSizes)
{
    // The declaration is taken from the registry, so the test can hold both the sizes and the
    // values sent against the same list.
    const orl::db::ParameterList *declared = orl::db::declaredParameters(QStringLiteral("sp_Update_Vend"));
    ASSERT_NE(declared, nullptr);
    QMap<QString, int> sizes;
    for (const orl::db::ParameterDecl &p : *declared)
        sizes[p.name] = p.size;
    // The expected widths are written out here and not read from the declaration, so a change of a
    // declared size is noticed.
    const std::pair<const char *, int> widths[] = {{"@VENDORID", 8}, {"@COMPANY", 50}, {"@ADDR1", 70}, {"@ADDR2", 70},
                                                   {"@PHONE", 25},   {"@VAT", 30},     {"@TIN", 30},   {"@CONTACT", 50},
                                                   {"@FAX", 25},     {"@XACCT", 12},   {"@CLASS", 1},  {"@LASTNAME", 50},
                                                   {"@FIRSTNAME", 50}, {"@MIDDLENAME", 50}};
    for (const auto &[name, width] : widths)
        EXPECT_EQ(sizes.value(QString::fromLatin1(name)), width) << name;

    QVariantList sent;
    // Puts a recorder in place of the procedure and keeps the real one, which the recorder then
    // calls, so the save still reaches the table. The lambda refers to real before it has its
    // value, which is in order because it is not called until the save.
    orl::db::Procedure real = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Update_Vend"), [&](orl::db::Connection &cn, const orl::db::Args &a) {
            sent = a.values();
            return real(cn, a);
        });
    auto w = open();
    clickRow(w.get(), QStringLiteral("P20"));
    click(w->cmdEditVendor);
    // Ten characters over the limit of 50, and the address below ten over its 70, so a value sent
    // uncut would be seen at once. The address also keeps its lower case.
    type(w->txtCompany, QString(60, u'B'));
    type(w->txtAddress1, QString(80, u'a'));
    // Index 0 is the empty choice and is sent as type 0.
    w->cboType->setCurrentIndex(0);
    w->chkActive->setChecked(false);
    type(w->txtWTXRate, QStringLiteral("2.5"));
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(w->cmdSave);
    // The registry outlives this test, and the recorder refers to its local variables, so the real
    // procedure must go back before they are gone.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Update_Vend"), real);
    ASSERT_EQ(sent.size(), int(declared->size()));
    // Finds a value by the place its name has in the declaration, which works because the values
    // are sent in that same order. An unknown name gives an invalid QVariant.
    auto value = [&](const char *name) {
        for (std::size_t i = 0; i < declared->size(); ++i)
            if (declared->at(i).name == QString::fromLatin1(name))
                return sent.at(int(i));
        return QVariant();
    };
    EXPECT_EQ(value("@VENDORID").toString(), QStringLiteral("P20"));
    // The code is sent twice, as @VENDORID and as @ID, and both are P20 when an existing vendor is
    // edited.
    EXPECT_EQ(value("@ID").toString(), QStringLiteral("P20"));
    EXPECT_EQ(value("@COMPANY").toString(), QString(50, u'B'));
    EXPECT_EQ(value("@ADDR1").toString(), QString(70, u'a'));
    EXPECT_EQ(value("@CLASS").toString(), QStringLiteral("P"));
    EXPECT_EQ(value("@XACCT").toString(), QString());
    EXPECT_EQ(value("@APTYPE").toLongLong(), 0);
    // The term was not touched, so this is the 1 from P20's row.
    EXPECT_EQ(value("@APTERM").toLongLong(), 1);
    EXPECT_EQ(value("@ACTIVE").toLongLong(), 0);
    // Money counts in ten-thousandths: 2.5 times 10000 is 25000.
    EXPECT_EQ(value("@WTXRATE").value<orl::Money>(), orl::Money::fromRaw(25000));
    EXPECT_EQ(vend(QStringLiteral("Company"), QStringLiteral("P20")), QString(50, u'B'));
    EXPECT_EQ(vend(QStringLiteral("Active"), QStringLiteral("P20")), QStringLiteral("0"));
}

// A class, payable type or term the lists lack stays the vendor's; an ATC
// no longer among the tax codes is emptied.
TEST_F(VendorWindow, StoredValuesTheListsLackAreKeptBySave)
{
    auto w = open();
    clickRow(w.get(), QStringLiteral("P30"));
    // Class Z is not among the choices, so the box gets an additional line that carries the stored
    // letter.
    EXPECT_EQ(w->cboClass->currentText(), QStringLiteral("Z - (unknown)"));
    // Type 7 and term 6 exist with status 'I'. They are not offered for choice but are shown as a
    // line of their own, which lets the save write the codes back.
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("(inactive)"));
    EXPECT_EQ(w->cboTerm->currentText(), QStringLiteral("(inactive)"));
    // XX 999 was removed from the tax codes in SetUp, so the field comes up empty, and the save
    // below stores that empty value.
    EXPECT_TRUE(w->txtAtc->text().isEmpty());
    EXPECT_FALSE(w->cmdInventory->isEnabled());
    click(w->cmdEditVendor);
    // Nothing is changed between Edit and Save, so any difference in the row would be the doing of
    // the save itself.
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(w->cmdSave);
    EXPECT_EQ(vend(QStringLiteral("Class"), QStringLiteral("P30")), QStringLiteral("Z"));
    EXPECT_EQ(vend(QStringLiteral("APType"), QStringLiteral("P30")), QStringLiteral("7"));
    EXPECT_EQ(vend(QStringLiteral("APTerm"), QStringLiteral("P30")), QStringLiteral("6"));
    EXPECT_EQ(vend(QStringLiteral("ATC"), QStringLiteral("P30")), QString());

    // Another vendor's load leaves no trace of the extra lines.
    clickRow(w.get(), QStringLiteral("S10"));
    // Three lines are the empty choice and the two active entries; the line added for P30 would
    // make it four.
    EXPECT_EQ(w->cboType->count(), 3);
    EXPECT_EQ(w->cboTerm->count(), 3);

    // While payable types are not entered, a save keeps the stored one.
    db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ENABLEPAYABLETYPEENTRYINAP', 'N');"));
    // The parameters are held in memory, so a row inserted into the table has no effect until they
    // are loaded again. A new window is then opened to see the setting.
    module1::Parameters().LoadParameters(module1::Client);
    auto off = open();
    EXPECT_FALSE(off->cboType->isEnabled());
    clickRow(off.get(), QStringLiteral("S10"));
    click(off->cmdEditVendor);
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(off->cmdSave);
    // The box is switched off, and still the save must not write an empty type over the stored 2.
    EXPECT_EQ(vend(QStringLiteral("APType"), QStringLiteral("S10")), QStringLiteral("2"));
}

// The same button gives two lists: for a loaded vendor the suppliers linked to it, for a new entry
// those that belong to no vendor yet.
TEST_F(VendorWindow, LinkListsTheLinkedSuppliersOrTheUnlinkedOnes)
{
    auto w = open();
    clickRow(w.get(), QStringLiteral("S10"));
    ui.expectModal(QStringLiteral("frmBuildVendors_2"), [](QDialog *d) {
        auto *l = static_cast<frmBuildVendors_2 *>(d);
        QApplication::processEvents();
        EXPECT_EQ(l->windowTitle(), QStringLiteral("Vendors"));
        const orl::controls::RecordsetModel *m = l->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Supplier"));
        // Column 1 is the supplier's code. The codes are sorted before comparing, so the test does
        // not depend on the order of the rows.
        QStringList codes{m->text(0, 1), m->text(1, 1)};
        codes.sort();
        // A link to a supplier no longer on file shows empty columns.
        EXPECT_EQ(codes, (QStringList{QString(), QStringLiteral("I1")}));
        // The handler has to close the dialog, or the click that opened it would not return.
        l->OKButton->click();
    });
    click(w->cmdInventory);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    click(w->cmdAddVendor);
    ui.expectModal(QStringLiteral("frmBuildVendors_2"), [](QDialog *d) {
        auto *l = static_cast<frmBuildVendors_2 *>(d);
        QApplication::processEvents();
        const orl::controls::RecordsetModel *m = l->model();
        QStringList codes;
        for (int r = 0; r < m->rowCount(); ++r)
            codes << m->text(r, 1);
        codes.sort();
        // I2 has no link row at all, and the link of I3 names an empty vendor, which counts as
        // unlinked. I3 is listed although its status is 'I'. I1 is left out because it belongs to
        // S10.
        EXPECT_EQ(codes, (QStringList{QStringLiteral("I2"), QStringLiteral("I3")}));
        l->OKButton->click();
    });
    click(w->cmdInventory);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The pick fills the code and its description; the rate is changed only after a question, and the
// question comes only when the rate would differ.
TEST_F(VendorWindow, PickingAnATCAsksToTakeItsRate)
{
    auto w = open();
    clickRow(w.get(), QStringLiteral("P20"));
    EXPECT_FALSE(w->cmdAtc->isEnabled());
    click(w->cmdEditVendor);
    // Queues the answer for one opening of the search, so it is called again before each click on
    // the button. In this listing the code is in column 1.
    auto pick = [this](const char *code) {
        ui.expectModal(QStringLiteral("frmSearchWTax"), [code](QDialog *d) {
            auto *s = static_cast<frmSearchWTax *>(d);
            QTest::qWait(10);
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 1) == QString::fromLatin1(code)) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            // As a code not found must not leave the dialog open, the failure is recorded and the
            // search cancelled.
            ADD_FAILURE() << code;
            s->cmdCancel->click();
        });
    };
    pick("WI 160");
    // Queued after the pick, in the order the two dialogs appear. P20 has the rate 0 and WI 160
    // brings 2, hence the question.
    ui.expectBox(QStringLiteral("Change vendor's default Tax rate to 2?"), Yes);
    click(w->cmdAtc);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtAtc->text(), QStringLiteral("WI 160"));
    EXPECT_EQ(w->txtAtcDesc->text(), QStringLiteral("Services"));
    EXPECT_EQ(w->txtWTXRate->text(), QStringLiteral("2"));
    // The rate already shown: no question.
    const std::size_t boxes = ui.boxes().size();
    pick("WI 160");
    click(w->cmdAtc);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().size(), boxes);
    ui.expectBox(QStringLiteral("Vendor information has been updated."));
    click(w->cmdSave);
    EXPECT_EQ(vend(QStringLiteral("ATC"), QStringLiteral("P20")), QStringLiteral("WI 160"));
    EXPECT_EQ(vend(QStringLiteral("WTXRate"), QStringLiteral("P20")), QStringLiteral("2"));
}

// A vendor another workstation deleted after this one loaded it: nothing to
// ask about, nothing logged, and the window goes on.
TEST_F(VendorWindow, AVendorDeletedMeanwhileIsRefusedWithoutALogLine)
{
    // The vendor is loaded first and deleted afterwards, so the window works from a line and a
    // frame that no longer have a row behind them.
    auto w = open();
    clickRow(w.get(), QStringLiteral("P40"));
    {
        // A connection of its own, under another name, plays the other workstation. The block
        // closes it before the window acts.
        orl::db::Connection other(QStringLiteral("orl-vendor-other"));
        db.openAnother(other);
        other.Execute(QStringLiteral("DELETE FROM VEND WHERE VendorID = 'P40'"));
    }
    const int before = lastLog();
    ui.expectBox(QStringLiteral("Vendor P40 is no longer on file: it has been deleted."));
    click(w->cmdDeleteVendor);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The box is a plain notice with the exclamation icon, not a question to be answered.
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
    EXPECT_EQ(logsAfter(before), QStringList{});
}

// Delete first finds out whether the code is in use, and that decides the question: an unused
// vendor is deleted, a used one can only be set inactive. In both cases the answer No leaves the
// row as it is.
TEST_F(VendorWindow, AnUnusedVendorIsDeletedAndAUsedOneSetInactive)
{
    auto w = open();
    clickRow(w.get(), QStringLiteral("P40"));
    ui.expectBox(QStringLiteral("Are you sure you want to delete Code P40?"), No);
    click(w->cmdDeleteVendor);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'P40'")), QStringLiteral("1"));
    // Taken after the refused question, so the single line compared below belongs to the deletion
    // alone.
    int before = lastLog();
    ui.expectBox(QStringLiteral("Are you sure you want to delete Code P40?"), Yes);
    click(w->cmdDeleteVendor);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'P40'")), QStringLiteral("0"));
    EXPECT_EQ(w->rowOf(QStringLiteral("P40")), nullptr);
    EXPECT_EQ(logsAfter(before), QStringList{QStringLiteral("Deleted File Maintenance | Vendor : P40")});

    // A new entry is on no file: Delete Vendor asks nothing and logs nothing.
    before = lastLog();
    click(w->cmdAddVendor);
    click(w->cmdDeleteVendor);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(logsAfter(before), QStringList{});
    // This is a shorter piece of the question that the same button brought up in an earlier test,
    // so the expected text need not be the whole message.
    ui.expectBox(QStringLiteral("Changes will be ignored!"), Yes);
    click(w->cmdIgnore);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // In use by a voucher, a check voucher, a link of a supplier.
    for (const char *code : {"P20", "P30", "S10"}) {
        SCOPED_TRACE(code);
        const QString c = QString::fromLatin1(code);
        clickRow(w.get(), c);
        const QString question = QStringLiteral("Cannot delete Code ") + c +
                                 QStringLiteral(" because it was used. Would you like to set this code as inactive instead?");
        // Asked twice for each code: after No the vendor must still be active, and only after Yes
        // is it set inactive.
        ui.expectBox(question, No);
        click(w->cmdDeleteVendor);
        EXPECT_EQ(vend(QStringLiteral("Active"), c), QStringLiteral("1"));
        before = lastLog();
        ui.expectBox(question, Yes);
        click(w->cmdDeleteVendor);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(vend(QStringLiteral("Active"), c), QStringLiteral("0"));
        EXPECT_EQ(w->imageKey(c), QStringLiteral("inactive"));
        EXPECT_TRUE(w->chkActive->isChecked());   // the frame shows what it showed
        // Setting a vendor inactive writes two lines with different wording, in this order; the
        // comparison would fail on a third one.
        EXPECT_EQ(logsAfter(before), (QStringList{QStringLiteral("Set Vendor : ") + c + QStringLiteral(" as inactive"),
                                                  QStringLiteral("Set File Maintenance | Vendor : ") + c +
                                                      QStringLiteral(" as INACTIVE")}));
    }
}

// Drives the merge from the list with F1 and then goes through the server's own list of columns,
// so a column added to that list is tested here without a change to the test.
TEST_F(VendorWindow, F1MergesTwoCodesAndEveryDocumentNamesTheRetainedOne)
{
    // Every column of the books that holds a vendor code names the merged one.
    const std::vector<orl::server::CodeColumn> columns = orl::server::codeColumns(orl::server::CodeKind::Vendor);
    // A row is added only where no row names P30 yet. Without this, an empty table would pass the
    // check after the merge without having proved anything.
    for (const orl::server::CodeColumn &c : columns)
        if (orltest::rowsNaming(db.cn(), c, QStringLiteral("P30")) == 0)
            orltest::insertNaming(db.cn(), c, QStringLiteral("P30"));
    auto w = open();
    // F1 is sent to the list, so the list should have the focus as it has for a person.
    w->lvwVendors->setFocus();
    ui.expectModal(QStringLiteral("frmMergeVendors"), [this](QDialog *d) {
        auto *m = static_cast<frmMergeVendors *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(m));
        // The same code twice, or one code alone: nothing happens.
        type(m->txtCode[0], QStringLiteral("P20"));
        // The company beside a code is looked up when the field is left, so the focus must move on
        // before the name is read.
        leaveTo(m->txtCode[1]);
        EXPECT_EQ(m->txtCompany[0]->text(), QStringLiteral("BAYVIEW POWER"));
        // The second code is still empty here; the window stays open and shows no message.
        click(m->cmdMerge);
        EXPECT_TRUE(m->isVisible());
        // Typed in lower case and still taken as the same code as P20, so nothing is merged.
        type(m->txtCode[1], QStringLiteral("p20"));
        click(m->cmdMerge);
        EXPECT_TRUE(m->isVisible());
        // The first field holds the code that is kept, the second the one that disappears: P30
        // goes into P20.
        type(m->txtCode[1], QStringLiteral("P30"));
        ui.expectBox(QStringLiteral("CODES MERGED."));
        click(m->cmdMerge);
    });
    // This returns only after the merge window is closed, so the checks below see the finished
    // merge.
    QTest::keyClick(w->lvwVendors, Qt::Key_F1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VendorID FROM CDB WHERE CVNo = 'CV-1'")), QStringLiteral("P20"));
    for (const orl::server::CodeColumn &c : columns) {
        EXPECT_EQ(orltest::rowsNaming(db.cn(), c, QStringLiteral("P30")), 0) << qPrintable(c.table + "." + c.column);
        // At least one and not exactly one, because P20 may have had rows of its own, such as
        // voucher AP-1.
        EXPECT_GE(orltest::rowsNaming(db.cn(), c, QStringLiteral("P20")), 1) << qPrintable(c.table + "." + c.column);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'P30'")), QStringLiteral("0"));
    EXPECT_EQ(w->rowOf(QStringLiteral("P30")), nullptr);
    EXPECT_EQ(logLines(QStringLiteral("Merged Vendor : P30 into P20")), 1);
}

// A merge is all or nothing: when the last part fails, the documents must still name the old code,
// and both vendors must be there.
TEST_F(VendorWindow, AMergeWhoseDeletionFailsChangesNothing)
{
    // The replacement throws where the real procedure would delete the vendor, so the merge breaks
    // off at that step. The real one is kept so that it can be put back.
    orl::db::Procedure real = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Maintenance_DeleteVendor"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(547, QStringLiteral("SQLite"), QStringLiteral("the delete is refused"));
        });
    {
        frmMergeVendors m;
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        type(m.txtCode[0], QStringLiteral("P20"));
        leaveTo(m.txtCode[1]);
        type(m.txtCode[1], QStringLiteral("P30"));
        // Takes the focus out of the second code first, so that what the field does on being left
        // is over before the click.
        m.cmdMerge->setFocus();
        QApplication::processEvents();
        ui.expectBox(QStringLiteral("the delete is refused"));
        // The error passes through the form: the driver sees the box titled "Application Error",
        // and the end of the program arrives here as the exception ProgramEnded.
        EXPECT_THROW(m.cmdMerge->click(), orl::forms::ProgramEnded);
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    }
    // The registry is shared with the tests that follow, so the real procedure has to go back.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Maintenance_DeleteVendor"), real);
    // CV-1 still names P30, so no change of the merge was kept, and the log has no line of it
    // either.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VendorID FROM CDB WHERE CVNo = 'CV-1'")), QStringLiteral("P30"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'P30'")), QStringLiteral("1"));
    EXPECT_EQ(logLines(QStringLiteral("Merged Vendor : P30 into P20")), 0);
}

// Prints twice, once with the report files within reach and once without. The second time must end
// in an ordinary message and leave the program running.
TEST_F(VendorWindow, PrintShowsTheListOfVendorsOrTellsWhyNotAndGoesOn)
{
    // Set after SetUp has reset the globals; the report must show this name in its text.
    module1::Company = QStringLiteral("Saint Aldric Medical Center");
    module1::Address1 = QStringLiteral("14 Harbor Road, Calderon City");
    QTemporaryDir program;
    // The reports are looked for in a folder named Reports below the program folder, so a link in
    // a temporary folder stands in for an installed program.
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    auto w = open();
    ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("List of Vendors"));
        // Reads the finished document's text, which shows that the heading and the rows really
        // reached the report; an opened viewer alone would not prove it.
        const QString text = v->CRViewer1->document().text();
        EXPECT_TRUE(text.contains(QStringLiteral("Saint Aldric Medical Center")));
        EXPECT_TRUE(text.contains(QStringLiteral("BAYVIEW POWER")));
        EXPECT_TRUE(text.contains(QStringLiteral("P40")));
        d->reject();
    });
    click(w->cmdPrint);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // A folder without Reports in it makes the same click fail to find its file.
    QTemporaryDir empty;
    modReports::SetProgramFolder(empty.path());
    ui.expectBox(QStringLiteral("File not found. "));
    click(w->cmdPrint);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    // An error nobody handled would carry this title, so the check tells a handled message from
    // one that ends the program.
    EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
    // Both are globals: the folder would go on naming a temporary directory that is removed at the
    // end of this test, and the report would be kept beyond it.
    modReports::SetProgramFolder(QString());
    module1::CurrentReport.reset();
}

TEST_F(VendorWindow, TheListIsSearchedByPayeeAndSortedByOneColumnAndOneOrder)
{
    auto w = open();
    // Reads one column from top to bottom, so the order of the lines can be compared as a list.
    auto column = [&](int c) {
        QStringList out;
        for (int i = 0; i < w->lvwVendors->topLevelItemCount(); ++i)
            out << w->lvwVendors->topLevelItem(i)->text(c);
        return out;
    };
    // The list opens in the order of the payee's name: BAYVIEW, MERCADO, OLD CITY, UNUSED.
    EXPECT_EQ(column(1), (QStringList{"P20", "S10", "P30", "P40"}));
    EXPECT_EQ(w->imageKey(QStringLiteral("P20")), QStringLiteral("active"));
    // The blanks in front and the lower case do not matter: the text finds OLD CITY OFFICE and
    // selects its line.
    type(w->txtSearch, QStringLiteral("  old c"));
    ASSERT_FALSE(w->lvwVendors->selectedItems().isEmpty());
    EXPECT_EQ(w->lvwVendors->selectedItems().front()->text(1), QStringLiteral("P30"));
    EXPECT_TRUE(w->txtCode->text().isEmpty());   // the frame is not loaded
    // A text without a match leaves the selection where it was, on P30.
    type(w->txtSearch, QStringLiteral("nobody"));
    EXPECT_EQ(w->lvwVendors->selectedItems().front()->text(1), QStringLiteral("P30"));

    // The first click sorts descending; another column then ascending.
    QTest::mouseClick(w->lvwVendors->header()->viewport(), Qt::LeftButton, {},
                      QPoint(w->lvwVendors->header()->sectionViewportPosition(0) + 5, 5));
    // The list was already in ascending order by name, so the first click on that column turns it
    // round.
    EXPECT_EQ(column(1), (QStringList{"P40", "P30", "S10", "P20"}));
    QTest::mouseClick(w->lvwVendors->header()->viewport(), Qt::LeftButton, {},
                      QPoint(w->lvwVendors->header()->sectionViewportPosition(1) + 5, 5));
    // Now the codes decide, so S10 moves from second place to the end. The descending order of the
    // other column is not carried over.
    EXPECT_EQ(column(1), (QStringList{"P20", "P30", "P40", "S10"}));
}

} // namespace orltest_test_vendor_window

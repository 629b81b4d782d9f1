// Re-keying the invoices of a saved AP voucher: which vouchers may be opened,
// the checks of a typed invoice, and a save that changes the voucher's rows
// where they stand, all of it or nothing.
#include "books/payables/frmAPVEntryReference.h"
#include "books/test_ap_others_fixture.h"
#include "controls/Formats.h"
#include "support/LocaleScope.h"
#include "support/RefusedWrite.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace orltest_test_ap_others_references {

using orltest_ap_others::APOthersTest;

// APV-1 is the voucher most tests edit. Its Amount of 1477.68 is net of the tax withheld: with the
// 17.86 and 4.46 in APWTAX it makes 1500.00, the sum of its invoices of 1000.00 and 500.00. The
// others each carry one condition: APV-2 is cancelled, APV-3 posted, APV-4 has FromRr set, APV-5
// lies in 202602, which has a GL row, APV-6 has a check in APCDB, and APV-9 owns the invoice
// number 5555 and the PO number 7777 that other tests try to reuse.
const char *const kVouchers = R"SQL(
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WC160', 'SERVICES 2%', 2, ''),
  ('WC158', 'GOODS 1%', 1, '');
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Particular, Period, TermsID, APType,
                Cancelled, Posted, FromRr) VALUES
  ('APV-1', 'V010', 'CITY POWER CO', '2026-03-05', '2026-04-04', 14776800, 'MARCH POWER', '202603', 30, 2, 0, 0, 0),
  ('APV-2', 'V010', 'CITY POWER CO', '2026-03-05', NULL, 10000, '', '202603', 30, 2, 1, 0, 0),
  ('APV-3', 'V010', 'CITY POWER CO', '2026-03-05', NULL, 10000, '', '202603', 30, 2, 0, 1, 0),
  ('APV-4', 'V010', 'CITY POWER CO', '2026-03-05', NULL, 10000, '', '202603', 30, 2, 0, 0, 1),
  ('APV-5', 'V010', 'CITY POWER CO', '2026-02-05', NULL, 10000, '', '202602', 30, 2, 0, 0, 0),
  ('APV-6', 'V010', 'CITY POWER CO', '2026-03-05', NULL, 10000, '', '202603', 30, 2, 0, 0, 0),
  ('APV-9', 'V010', 'CITY POWER CO', '2026-03-01', NULL, 10000, '', '202603', 30, 2, 0, 0, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, RR, PO, InvDate, Amount, Period, SeqNo, Source, RecordNumber,
                     AmountVAT, VatRate, DebitAcct) VALUES
  ('APV-1', 'V010', 'SI-100', 'RR-1', 'PO-1', '2026-03-01', 10000000, '202603', 1, 'AP', 777, 1071400, 12, '5101'),
  ('APV-1', 'V010', 'SI-101', '', '', '2026-03-02', 5000000, '202603', 2, 'AP', NULL, 0, 0, '5101'),
  ('APV-6', 'V010', 'SI-600', '', '', '2026-03-02', 10000, '202603', 1, 'AP', NULL, 0, 0, ''),
  ('APV-9', 'V010', '5555', '', '7777', '2026-03-01', 10000, '202603', 1, 'AP', NULL, 0, 0, '');
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES
  ('APV-1', 'WC160', 10000000, 0.02, 178600, 1), ('APV-1', 'WC158', 5000000, 0.01, 44600, 2);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('APV-6', 'CV-7', 10000);
INSERT INTO GL (Period, BatchType) VALUES ('202602', 'AP');
)SQL";

// Adds the vouchers to the shared books, and gives each test a window opened on a voucher and a
// one-line text of a voucher's invoice rows to compare before and after a save.
class APOthersReferences : public APOthersTest {
protected:
    void SetUp() override
    {
        // The shared books come first, because the vouchers refer to their vendor, terms, payable
        // type, accounts and period.
        APOthersTest::SetUp();
        db.exec(QString::fromLatin1(kVouchers));
    }
    // Returns a visible window that the caller owns. With a voucher number it also runs the check
    // of the voucher box directly, without moving the focus, and fails the test if the number is
    // refused. Without one the box stays empty, for tests that type the number themselves.
    std::unique_ptr<frmAPVEntryReference> open(const char *voucher = nullptr)
    {
        auto w = std::make_unique<frmAPVEntryReference>();
        w->Form_Load();
        w->resize(1000, 600);
        w->show();
        QApplication::processEvents();
        if (voucher) {
            w->txtVoucher->setText(QString::fromLatin1(voucher));
            bool cancel = false;
            w->txtVoucher_Validate(cancel);
            EXPECT_FALSE(cancel);
        }
        return w;
    }
    QString invoices(const char *voucher = "APV-1")
    {
        // Each row becomes
        // SeqNo:Invoice:RR:PO:InvDate:Amount:RecordNumber:AmountVAT:DebitAcct:Source, and rows are
        // joined by commas in SeqNo order. COALESCE matters because one NULL turns the whole
        // joined row into NULL, and group_concat would then drop that row without a sign. A
        // missing date or record number shows as a dash, a missing account as nothing.
        return db.scalar(QStringLiteral("SELECT group_concat(SeqNo || ':' || Invoice || ':' || RR || ':' || PO || ':' || "
                                        "COALESCE(InvDate, '-') || ':' || Amount || ':' || COALESCE(CAST(RecordNumber AS TEXT), '-') "
                                        "|| ':' || AmountVAT || ':' || COALESCE(DebitAcct, '') || ':' || Source, ',') FROM "
                                        "(SELECT * FROM INVOICE WHERE APVoucher = ? ORDER BY SeqNo)"),
                         {QString::fromLatin1(voucher)});
    }
};

// Runs one window through every refusal in turn. This works because a refused number leaves the
// box open to typing and the window without a loaded voucher, which is checked after each number.
TEST_F(APOthersReferences, OnlyAVoucherWhoseInvoicesMayChangeIsLoaded)
{
    const struct {
        const char *number, *message;
    } refused[] = {
        {"", "Voucher not found on file."},
        {"APV-0", "Voucher not found on file."},
        {"APV-2", "Voucher number was cancelled! Please enter another."},
        {"APV-3", "Voucher number was already posted! Please enter another."},
        {"APV-5", "This report month is already closed. The invoices of this voucher can no longer be edited."},
        {"APV-4", "Voucher was used for Accounts Payable - Suppliers."},
    };
    auto w = open();
    for (const auto &c : refused) {
        w->txtVoucher->setText(QString::fromLatin1(c.number));
        // The expected box is named before the check runs, since the check itself raises it.
        ui.expectBox(QString::fromLatin1(c.message));
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        EXPECT_TRUE(cancel) << c.number;
        EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(c.message));
        EXPECT_FALSE(w->txtVoucher->isReadOnly());
        EXPECT_EQ(w->lblTransType->text(), QString());
    }
    // Close works while the box holds a number that was refused.
    w->cmdOption2_Click();
    EXPECT_FALSE(w->isVisible());
    // A voucher a check has paid keeps its invoices open to re-keying.
    auto paid = open("APV-6");
    EXPECT_EQ(paid->grdInvoice->GetText(1, 1), QStringLiteral("SI-600"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Checks what the window shows for APV-1, with blanks typed around the number to show that they
// are trimmed away before the lookup.
TEST_F(APOthersReferences, AVoucherLoadsWithItsHeaderAndInvoices)
{
    auto w = open("  APV-1 ");
    EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("APV-1"));
    EXPECT_TRUE(w->txtVoucher->isReadOnly());
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_EQ(w->dtpInvDate->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w->dtpDueDate->date(), QDate(2026, 4, 4));
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V010"));
    EXPECT_EQ(w->txtPayee->text(), QStringLiteral("CITY POWER CO"));
    EXPECT_EQ(w->txtDescription->toPlainText(), QStringLiteral("MARCH POWER"));
    // This is the gross, not the stored Amount: 1477.68 payable + 17.86 + 4.46 withheld = 1500.00,
    // so that it can be compared with the total of the invoices.
    EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("1500.00"));
    EXPECT_EQ(w->cboTerms->currentText(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("NON TRADE"));
    // Row 0 is the heading, so two invoices make three rows. Columns 1 to 5 are invoice, RR, PO,
    // date and amount.
    ASSERT_EQ(w->grdInvoice->Rows(), 3);
    EXPECT_EQ(w->grdInvoice->GetText(1, 1), QStringLiteral("SI-100"));
    EXPECT_EQ(w->grdInvoice->GetText(1, 2), QStringLiteral("RR-1"));
    EXPECT_EQ(w->grdInvoice->GetText(1, 3), QStringLiteral("PO-1"));
    EXPECT_EQ(orl::controls::readDate(w->grdInvoice->GetText(1, 4)), QDate(2026, 3, 1));
    EXPECT_EQ(module1::Value(w->grdInvoice->GetText(2, 5)).toFixed(2), QStringLiteral("500.00"));
    EXPECT_EQ(module1::Value(w->lblTotInvoice->text()).toFixed(2), QStringLiteral("1500.00"));
    for (QWidget *locked : std::initializer_list<QWidget *>{w->txtAmount, w->txtVendorID, w->txtPayee})
        EXPECT_TRUE(static_cast<QLineEdit *>(locked)->isReadOnly());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The first half runs with the duplicate setting at N, as the shared SetUp leaves it, and the
// second at Y. Number 5555 belongs to APV-9, so typing it into APV-1 is refused outright in the
// first half and becomes a question in the second.
TEST_F(APOthersReferences, AnInvoiceNumberOfAnotherVoucherAsksOrIsRefusedBySetting)
{
    const QString used = QStringLiteral("Invoice number was already used by APV APV-9");
    {
        auto w = open("APV-1");
        ui.expectBox(used + QStringLiteral("."));
        enter(w->grdInvoice, 2, 1, QStringLiteral("5555"));
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
        // A refused entry puts the cell back to what it held before.
        EXPECT_EQ(w->grdInvoice->GetText(2, 1), QStringLiteral("SI-101"));
        // Its own numbers and a new one pass without a word.
        enter(w->grdInvoice, 2, 1, QStringLiteral("SI-100"));
        EXPECT_EQ(w->grdInvoice->GetText(2, 1), QStringLiteral("SI-100"));
        // Other numbers than digits are held to 25 characters.
        ui.expectBox(QStringLiteral("Please limit length to 25 chars."));
        enter(w->grdInvoice, 2, 1, QString(26, u'A'));
        EXPECT_EQ(w->grdInvoice->GetText(2, 1), QStringLiteral("SI-100"));
        // These are 27 characters with the two blanks, yet they pass: trailing blanks do not count
        // towards the limit of 25.
        enter(w->grdInvoice, 2, 1, QString(25, u'A') + QStringLiteral("  "));
        EXPECT_EQ(w->grdInvoice->GetText(2, 1).trimmed(), QString(25, u'A'));
        // A purchase order always asks.
        ui.expectBox(QStringLiteral("PO number was already used by APV APV-9. Do you wish to accept the same number?"),
                     orl::forms::No);
        enter(w->grdInvoice, 2, 3, QStringLiteral("7777"));
        // The setting is still N here, so the PO question does not depend on it. Answering No
        // restores the empty cell.
        EXPECT_EQ(w->grdInvoice->GetText(2, 3), QString());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        w->Changed = false;
    }
    // The window of the first half is gone by now and nothing was saved from it, so the next one
    // loads SI-101 in row 2 again.
    setting("ENABLEDUPLICATEINVOICEINAPVENTRY", "Y");
    auto w = open("APV-1");
    const QString ask = used + QStringLiteral(". Do you wish to accept the same number?");
    ui.expectBox(ask, orl::forms::No);
    enter(w->grdInvoice, 2, 1, QStringLiteral("5555"));
    EXPECT_EQ(w->grdInvoice->GetText(2, 1), QStringLiteral("SI-101"));
    ui.expectBox(ask, orl::forms::Yes);
    enter(w->grdInvoice, 2, 1, QStringLiteral("5555"));
    EXPECT_EQ(w->grdInvoice->GetText(2, 1), QStringLiteral("5555"));
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning!"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    w->Changed = false;
}

// Edits one line, removes one and adds one in a single save, then checks that the kept row was
// changed in place and that the withholding rows followed the invoices.
TEST_F(APOthersReferences, TheSaveChangesTheRowsWhereTheyStandAndKeepsTheirOtherColumns)
{
    auto w = open("APV-1");
    enter(w->grdInvoice, 1, 1, QStringLiteral("SI-100A"));
    // At the line's VAT rate of 12, included in the amount, 900.00 holds 900 x 12 / 112 = 96.43 of
    // VAT. That is the 964300 expected in the saved row, in place of 107.14.
    enter(w->grdInvoice, 1, 5, QStringLiteral("900"));
    // The second invoice goes; the total follows at once.
    w->grdInvoice->setRow(2);
    ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
    // Acts on the grid's current row, which is why the row is set just before.
    w->cmdOption3_Click();
    EXPECT_EQ(module1::Value(w->lblTotInvoice->text()).toFixed(2), QStringLiteral("900.00"));
    // A new invoice takes the voucher's date and its amount while the total is below it.
    enter(w->grdInvoice, 2, 1, QStringLiteral("SI-200"));
    EXPECT_EQ(orl::controls::readDate(w->grdInvoice->GetText(2, 4)), QDate(2026, 3, 5));
    // The cell is filled with the voucher's whole 1500.00, not with the 600.00 still missing after
    // the first line. The test therefore types 600 over it, or the total would be 2400.00 and the
    // save refused.
    EXPECT_EQ(module1::Value(w->grdInvoice->GetText(2, 5)).toFixed(2), QStringLiteral("1500.00"));
    enter(w->grdInvoice, 2, 5, QStringLiteral("600"));
    EXPECT_EQ(module1::Value(w->lblTotInvoice->text()).toFixed(2), QStringLiteral("1500.00"));

    ui.expectBox(QStringLiteral("Voucher successfully saved as APV-1."));
    w->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w->isVisible());
    // The first row keeps its record number, VAT and account; the new row
    // takes no line number a withholding row holds.
    // A changed amount is split again by the line's own rates; a line taken
    // off takes its withholding with it.
    EXPECT_EQ(invoices(), QStringLiteral("1:SI-100A:RR-1:PO-1:2026-03-01:9000000:777:964300:5101:AP,"
                                         "3:SI-200:::2026-03-05:6000000:-:0::AP"));
    // The tax is worked out on the amount without VAT: 900.00 - 96.43 = 803.57, and 2% of that is
    // 16.07, stored as 160700. The row of WC158 had line number 2 and went with the deleted
    // invoice; the new invoice got number 3 and has no withholding row.
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(SeqNo || ':' || TaxCode || ':' || Gross || ':' || Amount, ',') FROM "
                                   "(SELECT * FROM APWTAX ORDER BY SeqNo)")),
              QStringLiteral("1:WC160:9000000:160700"));
    EXPECT_EQ(table(QStringLiteral("SELECT Activity FROM tbUserLogs")), QStringLiteral("Edited AP Voucher: APV-1"));
    // The header and the other vouchers are untouched.
    EXPECT_EQ(table(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = 'APV-1'")), QStringLiteral("14776800"));
    EXPECT_EQ(invoices("APV-9"), QStringLiteral("1:5555::7777:2026-03-01:10000:-:0::AP"));
}

// Two workstations open the same voucher's invoices: the copy older than the
// other's save is refused and keeps what was typed in it.
TEST_F(APOthersReferences, AnOlderCopyDoesNotReplaceALaterSave)
{
    // Both windows must load before either saves, so that the first one holds the state from
    // before the other's save.
    auto a = open("APV-1"), b = open("APV-1");
    enter(b->grdInvoice, 1, 1, QStringLiteral("SI-B"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as APV-1."));
    b->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Taken after the later save, so the comparison below shows that the refused save changed
    // nothing in any of the rows.
    const QString saved = invoices();
    enter(a->grdInvoice, 1, 1, QStringLiteral("SI-A"));
    ui.expectBox(QStringLiteral("Voucher APV-1 was saved at another workstation since you opened it. Nothing was saved; "
                                "open it again."));
    a->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(invoices(), saved);
    EXPECT_TRUE(saved.contains(QStringLiteral(":SI-B:")));
    EXPECT_EQ(a->grdInvoice->GetText(1, 1), QStringLiteral("SI-A"));
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(ui.programEnded());
}

// Covers both sides of the comparison between the invoices and the voucher's gross: a total that
// differs is refused, while a total of nothing skips the check.
TEST_F(APOthersReferences, ATotalUnlikeTheAmountIsRefusedAndTheWindowStays)
{
    auto w = open("APV-1");
    // Without the second invoice the total is 1000.00 against a gross of 1500.00. The deletion is
    // on screen only, so both rows must still be in the table after the refused save.
    w->grdInvoice->setRow(2);
    ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
    w->cmdOption3_Click();
    ui.expectBox(QStringLiteral("The total of invoices must be equal to the amount of the AP Voucher."));
    w->cmdOption0_Click();
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Critical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(invoices(), QStringLiteral("1:SI-100:RR-1:PO-1:2026-03-01:10000000:777:1071400:5101:AP,"
                                         "2:SI-101:::2026-03-02:5000000:-:0:5101:AP"));
    // A list whose amounts are all 0 is saved without the comparison.
    enter(w->grdInvoice, 1, 5, QStringLiteral("0"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as APV-1."));
    w->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The deletion made before the refusal is still in the window and is written by this save. The
    // VAT of the kept line is split again from 0 and becomes 0, while its record number and
    // account stay.
    EXPECT_EQ(invoices(), QStringLiteral("1:SI-100:RR-1:PO-1:2026-03-01:0:777:0:5101:AP"));
}

// Makes the database refuse a delete in the middle of a save that also has a row to change, to
// show that the save is undone as a whole.
TEST_F(APOthersReferences, AFailingSaveLeavesTheInvoicesAsTheyWereAndTheProgramGoesOn)
{
    // Declared before the window, so the refusal is in force from loading until the window is
    // destroyed.
    orltest::RefusedWrite refused(db, QStringLiteral("disk_full"), QStringLiteral("BEFORE DELETE"), QStringLiteral("INVOICE"));
    auto w = open("APV-1");
    // The kept line is raised to 1500 to make up for the one deleted next. The total then equals
    // the gross, and the save gets past that check and as far as the writes.
    enter(w->grdInvoice, 1, 5, QStringLiteral("1500"));
    w->grdInvoice->setRow(2);
    ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
    w->cmdOption3_Click();
    ui.expectBox(QStringLiteral("disk_full"));
    w->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_FALSE(ui.programEnded());
    // The invoices typed stay on screen, to be saved again.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(module1::Value(w->grdInvoice->GetText(1, 5)), orl::Money::fromInt(1500));
    // Row 1 still holds 1000.00 and its old VAT, so no part of the change to it outlived the
    // failed delete of row 2.
    EXPECT_EQ(invoices(), QStringLiteral("1:SI-100:RR-1:PO-1:2026-03-01:10000000:777:1071400:5101:AP,"
                                         "2:SI-101:::2026-03-02:5000000:-:0:5101:AP"));
    // The log entry belongs to the same all-or-nothing save: a failed one leaves no trace of an
    // edit.
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("0"));
}

// Guards against dates and amounts being written in one local form and read back in another. The
// second invoice is dated 2026-03-02; with day and month swapped it would come back as 2026-02-03.
TEST_F(APOthersReferences, ASaveUnderAnyLocaleKeepsTheDatesAndAmounts)
{
    const QString before = invoices();
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(locale);
        // The locale is set before the window opens, so loading, typing and saving all run under
        // it. It is restored after the window is destroyed, as locals go in reverse order.
        orltest::LocaleScope scope(locale);
        auto w = open("APV-1");
        // Types the amount the line already has. The value goes through the cell and a real save,
        // yet the stored rows must stay the same, so one expected text serves all three locales.
        enter(w->grdInvoice, 2, 5, QStringLiteral("500"));
        ui.expectBox(QStringLiteral("Voucher successfully saved as APV-1."));
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(invoices(), before);
    }
}

// Tries the three ways out of a window with an unsaved change: the two buttons and closing the
// window itself. Each must ask, and No must keep both the window and the typed text.
TEST_F(APOthersReferences, IgnoreAndCloseAskOnceAnInvoiceChanged)
{
    auto w = open("APV-1");
    enter(w->grdInvoice, 2, 2, QStringLiteral("RR-9"));
    const QString ask = QStringLiteral("Changes will be ignored! Do you wish to proceed?");
    for (int i = 0; i < 3; ++i)
        ui.expectBox(ask, orl::forms::No);
    w->cmdOption1_Click();
    w->cmdOption2_Click();
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->grdInvoice->GetText(2, 2), QStringLiteral("RR-9"));
    // One question is expected for the whole way out: once answered with Yes, hiding the window
    // must not ask a second time.
    ui.expectBox(ask, orl::forms::Yes);
    w->cmdOption1_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Sections count from 0, so this picks the second invoice, whose RR is still empty in the
    // table.
    EXPECT_EQ(invoices().section(u',', 1, 1), QStringLiteral("2:SI-101:::2026-03-02:5000000:-:0:5101:AP"));
}

// Uses real keys and mouse clicks instead of calling the check directly, because the matter here
// is how leaving the box and clicking a button work together.
TEST_F(APOthersReferences, TheVoucherBoxIsCheckedOnEveryWayToSaveAndNeverByClose)
{
    // (number typed, key leaving the box, its message, the button clicked
    // then, that click's message, the window still open)
    struct Case {
        const char *name, *typed;
        // Qt::Key_unknown stands for no key at all: the button is clicked while the focus is still
        // in the box.
        Qt::Key key;
        const char *leaveMessage;
        bool close;
        const char *clickMessage;
    };
    const char *cancelled = "Voucher number was cancelled! Please enter another.";
    const Case cases[] = {
        {"refused by Tab, then Save", "APV-2", Qt::Key_Tab, cancelled, false, cancelled},
        {"refused by Enter, then Save", "APV-2", Qt::Key_Return, cancelled, false, cancelled},
        {"Save straight from the box", "APV-3", Qt::Key_unknown, nullptr, false,
         "Voucher number was already posted! Please enter another."},
        {"refused, then Close", "APV-2", Qt::Key_Tab, cancelled, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Neither voucher has invoice rows to begin with, so the comparison at the end of the loop
        // would show any row a refused save had added.
        const QString before = invoices("APV-2") + invoices("APV-3");
        auto w = open();
        w->activateWindow();
        // A widget reports focus only while its window is the active one, so the window is
        // activated before focus is given and checked.
        QApplication::setActiveWindow(w.get());
        w->txtVoucher->setFocus();
        QApplication::processEvents();
        w->txtVoucher->selectAll();
        QTest::keyClicks(w->txtVoucher, QString::fromLatin1(c.typed));
        if (c.leaveMessage)
            ui.expectBox(QString::fromLatin1(c.leaveMessage));
        if (c.key != Qt::Key_unknown) {
            QTest::keyClick(w->txtVoucher, c.key);
            QApplication::processEvents();
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->txtVoucher->hasFocus());
        // Counting the boxes before the click shows that Save raises its message once. Were the
        // number checked both on leaving the box and by the button, two would appear.
        const size_t shown = ui.boxes().size();
        if (c.clickMessage)
            ui.expectBox(QString::fromLatin1(c.clickMessage));
        // Close must go through with the refused number still in the box, without checking it
        // again.
        QTest::mouseClick(c.close ? w->cmdOption2 : w->cmdOption0, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().size(), shown + (c.clickMessage ? 1 : 0));
        EXPECT_EQ(w->isVisible(), !c.close);
        if (!c.close) {
            EXPECT_TRUE(w->txtVoucher->hasFocus());
            EXPECT_FALSE(w->txtVoucher->isReadOnly());
        }
        EXPECT_EQ(invoices("APV-2") + invoices("APV-3"), before);
        w->hide();
    }
    // Left by Enter, a sound number loads its voucher and locks the box.
    auto w = open();
    // A new window is used, since the earlier ones were left with refused numbers.
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    w->txtVoucher->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w->txtVoucher, QStringLiteral("APV-1"));
    QTest::keyClick(w->txtVoucher, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->grdInvoice->GetText(1, 1), QStringLiteral("SI-100"));
    EXPECT_TRUE(w->txtVoucher->isReadOnly());
}

// The invoices stand for the voucher's gross (its payable, the tax withheld
// and the advances applied); a changed amount is split again by the line's
// rates, and the save refuses a tax the journal does not credit.
TEST_F(APOthersReferences, TheInvoicesStandForTheGrossAndAChangedLineIsSplitAgain)
{
    // APV-7 withholds tax: its payable of 982.14 and the WTAX line of 17.86 make the gross of
    // 1000.00. APV-8 has the same gross with no tax, and its withholding row has a blank code and
    // a rate of 0. Both have journal lines in APDT, against which the save compares the tax.
    db.exec(QStringLiteral(
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, TermsID, APType, Cancelled, Posted, FromRr) "
        "VALUES ('APV-7', 'V010', 'CITY POWER CO', '2026-03-05', 9821400, '202603', 30, 2, 0, 0, 0),"
        " ('APV-8', 'V010', 'CITY POWER CO', '2026-03-05', 10000000, '202603', 30, 2, 0, 0, 0);"
        "INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period, LineKind) VALUES "
        " ('APV-7', 1, '5101', 10000000, 0, '202603', NULL), ('APV-7', 2, '2020', 0, 178600, '202603', 'WTAX'),"
        " ('APV-7', 3, '2010', 0, 9821400, '202603', 'PAYABLE'),"
        " ('APV-8', 1, '5101', 10000000, 0, '202603', NULL), ('APV-8', 2, '2010', 0, 10000000, '202603', 'PAYABLE');"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, RR, PO, InvDate, Amount, Period, SeqNo, Source, AmountVAT, "
        "VatRate, TaxGL) VALUES "
        " ('APV-7', 'V010', 'SI-700', '', '', '2026-03-05', 10000000, '202603', 1, 'AP', 1071400, 12, '2020'),"
        " ('APV-8', 'V010', 'SI-800', '', '', '2026-03-05', 10000000, '202603', 1, 'AP', 1071400, 12, '');"
        "INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES "
        " ('APV-7', 'WC160', 10000000, 0.02, 178600, 1), ('APV-8', '', 10000000, 0, 0, 1);"));
    // Puts the invoice rows and the withholding rows of a voucher into one text, parted by a bar,
    // so that one comparison covers both tables.
    auto lines = [this](const char *voucher) {
        return invoices(voucher) + u'|' +
               table(QStringLiteral("SELECT group_concat(SeqNo || ':' || Gross || ':' || Amount, ',') FROM "
                                    "(SELECT * FROM APWTAX WHERE Voucher = '%1' ORDER BY SeqNo) x")
                         .arg(QString::fromLatin1(voucher)));
    };
    struct Case {
        const char *name, *voucher;
        bool split;             // 600 on the line and a new line of 400, or the invoice number changed only
        const char *refusal;    // or nothing: saved
        const char *saved;      // what the voucher's invoice and withholding rows hold after
    };
    // The order counts: the first case stores SI-700B, and the second starts from that row and
    // must leave it so. Its split would bring the tax down to 10.71, from 600.00 less 64.29 of VAT
    // at 2%, while the journal credits 17.86. APV-8 has no tax to differ, so its split is saved,
    // with 64.29 of VAT on the first line and none on the new one.
    const Case cases[] = {
        {"the gross of a voucher that withholds saves as it is", "APV-7", false, nullptr,
         "1:SI-700B:::2026-03-05:10000000:-:1071400::AP|1:10000000:178600"},
        {"a split that changes the tax the journal credits", "APV-7", true,
         "The tax credited differs from the tax of the invoice lines. Nothing was saved.",
         "1:SI-700B:::2026-03-05:10000000:-:1071400::AP|1:10000000:178600"},
        {"a split of a line without withholding", "APV-8", true, nullptr,
         "1:SI-800B:::2026-03-05:6000000:-:642900::AP,2:SI-801:::2026-03-05:4000000:-:0::AP|1:6000000:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(c.voucher);
        EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("1000.00"));
        // The last digit of the voucher forms the invoice numbers: APV-7 gives SI-700B and SI-701.
        const QString digit = QString::fromLatin1(c.voucher).right(1);
        enter(w->grdInvoice, 1, 1, QStringLiteral("SI-") + digit + QStringLiteral("00B"));
        if (c.split) {
            enter(w->grdInvoice, 1, 5, QStringLiteral("600"));
            // Makes room for a second invoice below the heading and the first one.
            w->grdInvoice->setRows(3);
            enter(w->grdInvoice, 2, 1, QStringLiteral("SI-") + digit + QStringLiteral("01"));
            enter(w->grdInvoice, 2, 5, QStringLiteral("400"));
        }
        ui.expectBox(c.refusal ? QString::fromLatin1(c.refusal) : QStringLiteral("Voucher successfully saved as "));
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // A refused save keeps the window open with the typed lines; a successful one closes it.
        EXPECT_EQ(w->isVisible(), c.refusal != nullptr);
        EXPECT_EQ(lines(c.voucher), QString::fromLatin1(c.saved));
    }
}

} // namespace orltest_test_ap_others_references

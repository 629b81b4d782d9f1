// AP vouchers kept as a header only: typed numbers, the vendor's defaults,
// the totals that make the amount, the payable account, and the refusals
// that keep other books' vouchers out of this window.
#include "books/BoxHook.h"
#include "books/payables/VoucherParts.h"
#include "test_vouchers_payable_fixture.h"

#include "books/payables/frmAPVNum.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QLabel>

namespace orltest_test_vouchers_payable_header {

using orltest_vouchers_payable::VouchersPayableTest;

// Works the header window by calling its handlers in the order a user would trigger them, and
// checks the AP row and the audit log afterwards. The window is not shown, since nothing here
// depends on keyboard focus or drawing.
class APVNumTest : public VouchersPayableTest {
protected:
    std::unique_ptr<frmAPVNum> open()
    {
        auto w = std::make_unique<frmAPVNum>();
        w->Form_Load();
        return w;
    }
    // Returns true when the form accepts the number. A question raised on the way must be queued
    // on ui before the call, because it is answered while the validation runs.
    static bool leaveVoucher(frmAPVNum &w, const char *typed)
    {
        w.txtVoucher->setText(QString::fromLatin1(typed));
        bool cancel = false;
        w.txtVoucher_Validate(cancel);
        return !cancel;
    }
};

// Follows a new voucher from its number to the stored row. The invoice date is set before the
// terms are validated, since the due date is worked out from both.
TEST_F(APVNumTest, NewVoucherTakesVendorDefaultsAndTheTotals)
{
    auto w = open();
    EXPECT_EQ(w->txtAPAcct->text(), QStringLiteral("2010"));
    EXPECT_EQ(w->txtAPAcctDesc->text(), QStringLiteral("VOUCHERS PAYABLE"));
    // Short numbers are filled with zeros to six digits, so 12 becomes 000012, which is also the
    // key it is saved under.
    ASSERT_TRUE(leaveVoucher(*w, "12"));
    EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("000012"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("New Voucher"));
    w->dtpInvDate->setDate(QDate(2026, 3, 2));
    w->dtpInvDate_Validate();
    w->txtVendorID->setText(QStringLiteral("V010"));
    bool cancel = false;
    // The vendor's record supplies the payee, the type and the terms: V010 has type 1, shown as
    // TRADE, and terms 30, shown as 30 DAYS.
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w->txtPayee->text(), QStringLiteral("CITY SUPPLY CO"));
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("TRADE"));
    EXPECT_EQ(w->cboTerms->currentText(), QStringLiteral("30 DAYS"));
    w->cboTerms_Validate();
    // 03/02/2026 plus 30 days is 04/01/2026.
    EXPECT_EQ(w->dtpDueDate->date(), QDate(2026, 4, 1));
    // Setting the texts is enough to recompute the totals: 1,500 - 200 = 1,300, which becomes the
    // voucher's amount as well.
    w->txtDebits->setText(QStringLiteral("1500"));
    w->txtCredits->setText(QStringLiteral("200"));
    // Computed totals are written in the regional form.
    EXPECT_EQ(w->txtDifference->text(), payables::regionalAmount(orl::Money::fromInt(1300)));
    EXPECT_EQ(w->txtAmount->text(), payables::regionalAmount(orl::Money::fromInt(1300)));
    w->txtDescription->setPlainText(QStringLiteral("OPENING PAYABLE"));

    // The account's button takes liability accounts only.
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) { pick(d, QStringLiteral("5101")); });
    ui.expectBox(QStringLiteral("Only liability accounts can be used for this entry."));
    w->cmdAPAcct_Click();
    EXPECT_EQ(w->txtAPAcct->text(), QStringLiteral("2010"));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    ui.expectBox(QStringLiteral("Voucher successfully saved as 000012."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The amount of 1,300.00 is stored as 13000000, the period 202603 follows the voucher date,
    // and a new voucher gets both the Others and Trade flags.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VendorID || '|' || Payee || '|' || VoucherDate || '|' || DueDate || '|' || "
                                    "Amount || '|' || Others || '|' || Trade || '|' || Acct || '|' || Period || '|' || "
                                    "TermsID || '|' || APType || '|' || Particular FROM AP WHERE Voucher = '000012'")),
              QStringLiteral("V010|CITY SUPPLY CO|2026-03-02|2026-04-01|13000000|1|1|2010|202603|30|1|OPENING PAYABLE"));
    // This window writes a header without account lines. Such lines are what set voucher 000105
    // apart in the books.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APDT WHERE Voucher = '000012'")), QStringLiteral("0"));
    EXPECT_EQ(audit(), QStringLiteral("AP;000012;Added on AP voucher : 000012"));
    // Cleared for the next one; the emptied totals leave a zero.
    EXPECT_TRUE(w->txtVoucher->text().isEmpty());
    EXPECT_EQ(w->txtAmount->text(), payables::regionalAmount(orl::Money()));
    EXPECT_TRUE(w->TransType.isEmpty());
}

// The books hold one voucher for each kind of refusal: 000105 has account lines, 000103 is
// cancelled, 000106 is posted and 000101 is linked to a check voucher. Typing 103 also shows that
// the number is completed before it is looked up, and the last case is a field of blanks.
TEST_F(APVNumTest, RefusesNumbersThatBelongToOtherBooks)
{
    const struct {
        const char *typed, *message;
    } cases[] = {
        {"000105", "Number is already used for a voucher dated 03/15/2024."},
        {"103", "Voucher number was cancelled! Please enter another."},
        {"000106", "Voucher number was already posted! Please enter another."},
        {"000101", "Check has been prepared for the AP Voucher Number. You can no longer edit it."},
        {"  ", "Invalid Voucher Number. "},
    };
    auto w = open();
    for (const auto &c : cases) {
        // Number 000900 is free, so accepting it enables the save button before each refusal.
        // Without this step the button could simply still be disabled from the case before, and
        // the check below would prove nothing.
        ASSERT_TRUE(leaveVoucher(*w, "000900"));
        EXPECT_TRUE(w->cmdOption0->isEnabled());
        ui.expectBox(QString::fromLatin1(c.message));
        EXPECT_FALSE(leaveVoucher(*w, c.typed)) << c.typed;
        EXPECT_FALSE(w->cmdOption0->isEnabled()) << c.typed;
        EXPECT_TRUE(ui.done()) << c.typed << ' ' << ui.pending().toStdString();
    }
    // One box for each case in total, which shows that accepting 000900 raised none.
    EXPECT_EQ(ui.boxes().size(), std::size(cases));
}

// Voucher 000102 is stored with both flags at 0 and account 2011, unlike a new voucher, which gets
// flags of 1 and account 2010. An edit that fell back on the defaults would therefore show in the
// final row.
TEST_F(APVNumTest, EditingKeepsTheStoredFlagsAndLogsAnEdit)
{
    auto w = open();
    // Answering No counts as a refusal of the number, so the validation is cancelled. The same
    // number is then typed again and answered with Yes.
    ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::No);
    EXPECT_FALSE(leaveVoucher(*w, "102"));
    ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::Yes);
    ASSERT_TRUE(leaveVoucher(*w, "102"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V010"));
    EXPECT_EQ(w->txtAmount->text(), amount("5000"));
    EXPECT_EQ(w->txtAPAcct->text(), QStringLiteral("2011"));
    EXPECT_EQ(w->dtpInvDate->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w->cboTerms->currentText(), QStringLiteral("30 DAYS"));
    w->txtDebits->setText(QStringLiteral("4800"));

    // Without the register's right nothing is written.
    revokeRegister();
    // The refusal comes before the question about overwriting, so this is the one box queued. The
    // typed total stays in the window, and the later save uses it.
    ui.expectBox(QStringLiteral("You have no access to the vouchers payable register."));
    w->cmdOption0_Click();
    db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'AP7', 1);"));
    // The restored right takes effect through this reload of the user's settings, just as its
    // removal did.
    access.LoadSettings(module1::EmployeeCode);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = '000102'")), QStringLiteral("50000000"));

    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000102."));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Debits of 4,800 with no credits typed replace the old 5,000 and are stored as 48000000,
    // while the flags and the account come through unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount || '|' || Trade || '|' || Others || '|' || Acct FROM AP "
                                    "WHERE Voucher = '000102'")),
              QStringLiteral("48000000|0|0|2011"));
    // The log holds this single entry, so the save that was refused for lack of the right left no
    // trace in it.
    EXPECT_EQ(audit(), QStringLiteral("AP;000102;Edited on AP voucher : 000102"));
}

// Row: what another workstation did to the voucher after the window took its
// number. The save refuses it once the unit of work is rolled back, so the
// books are free while the box is open; nothing is written.
TEST_F(APVNumTest, AVoucherChangedMeanwhileIsToldAfterTheRollback)
{
    const struct Row {
        const char *name, *meanwhile, *message;
    } rows[] = {
        {"posted meanwhile", "UPDATE AP SET Posted = 1 WHERE Voucher = '000102'",
         "Voucher number was already posted! Please enter another."},
        {"cancelled meanwhile", "UPDATE AP SET Cancelled = 1 WHERE Voucher = '000102'",
         "Voucher number was cancelled! Please enter another."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The first row leaves the voucher posted, and it could not be opened for editing in the
        // second until that is cleared.
        db.exec(QStringLiteral("UPDATE AP SET Posted = 0, Cancelled = 0 WHERE Voucher = '000102'"));
        auto w = open();
        ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::Yes);
        ASSERT_TRUE(leaveVoucher(*w, "102"));
        w->txtDebits->setText(QStringLiteral("4800"));
        // The change comes after the window has accepted the number, so the check made on loading
        // can't catch it and the save has to.
        db.exec(QString::fromLatin1(row.meanwhile));
        ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
        ui.expectBox(QString::fromLatin1(row.message));
        // Created after the edit question was answered, so it records the two boxes of the save
        // alone: the overwrite question and the refusal. Both must find no transaction open, hence
        // two zeros.
        orltest_books::BoxHook hook(ui);
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(hook.depths(), (std::vector<int>{0, 0}));
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = '000102'")), QStringLiteral("50000000"));
        EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("000102"));
    }
}

// Covers both ways out of the window. The button that closes it is answered with No and must leave
// the text alone; the one that ignores changes is answered with Yes, clears the text and writes an
// entry to the user log.
TEST_F(APVNumTest, IgnoreAndCloseAskBeforeDroppingWhatWasTyped)
{
    auto w = open();
    // Nothing typed: nothing to ask.
    w->cmdOption1_Click();
    EXPECT_TRUE(ui.boxes().empty());
    w->txtDescription->setPlainText(QStringLiteral("TYPED"));
    ui.expectBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"), orl::forms::No);
    w->cmdOption2_Click();
    EXPECT_EQ(w->txtDescription->toPlainText(), QStringLiteral("TYPED"));
    ui.expectBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"), orl::forms::Yes);
    w->cmdOption1_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->txtDescription->toPlainText().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Activity FROM tbUserLogs ORDER BY LogID DESC LIMIT 1")),
              QStringLiteral("Ignore changes in AP Voucher entry"));
}

} // namespace orltest_test_vouchers_payable_header

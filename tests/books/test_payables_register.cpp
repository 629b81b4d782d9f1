// The vouchers payable register against what its users and other
// workstations can do: the payable amount a document applies read again at
// the save, a total of amounts to pay past the range refused in its cell,
// and the audit line of a voucher's first beginning balance.
#include "test_vouchers_payable_fixture.h"

#include "books/payables/frmAPVNum.h"
#include "books/payables/frmChkVoucherVP2.h"
#include "books/payables/frmJournEntryVP.h"
#include "books/payables/frmVoucher.h"
#include "books/payables/frmVouchersPayableBegin.h"
#include "controls/Formats.h"
#include "platform/db/Connection.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QDateTimeEdit>
#include <QRadioButton>
#include <QTest>
#include <QComboBox>

namespace orltest_test_payables_register {

using orltest_vouchers_payable::VouchersPayableTest;

class PayablesRegisterTest : public VouchersPayableTest {
protected:
    std::unique_ptr<frmChkVoucherVP2> openCheckVoucher(const char *cvNo)
    {
        auto w = std::make_unique<frmChkVoucherVP2>();
        w->CVNo = QString::fromLatin1(cvNo);
        w->Form_Load();
        w->resize(900, 560);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static qint16 rowOf(const ctlGrid *g, qint16 col, const char *text)
    {
        for (qint16 r = 1; r < g->Rows(); ++r)
            if (g->GetText(r, col) == QString::fromLatin1(text))
                return r;
        return 0;
    }
    std::unique_ptr<frmJournEntryVP> openBatch(const char *batch)
    {
        auto w = std::make_unique<frmJournEntryVP>();
        w->Form_Load();
        w->resize(900, 560);
        w->show();
        QApplication::processEvents();
        w->txtBatch->setText(QString::fromLatin1(batch));
        bool cancel = false;
        w->txtBatch_Validate(cancel);
        EXPECT_FALSE(cancel);
        return w;
    }
    void pickVoucher(frmJournEntryVP &w, qint16 row, const char *vendor, const char *voucher)
    {
        const QString v = QString::fromLatin1(voucher);
        ui.expectModal(QStringLiteral("frmSearchVoucher"), [v](QDialog *d) { pick(d, v); });
        enter(w.grdVoucher, row, 2, QString::fromLatin1(vendor));
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    QString remainders() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tbVouchersPayable")); }
};

// Another workstation changes the document's debit to the payables account
// between the window's load and its save: the remainder the save would link
// is the payable the window showed less what it applies, so the save reads
// the payable again and refuses, naming it, with nothing written.
TEST_F(PayablesRegisterTest, APayableChangedMeanwhileStopsTheSave)
{
    orl::db::Connection other(QStringLiteral("orl-payables-register-other"));
    db.openAnother(other);
    {
        SCOPED_TRACE("check voucher");
        auto w = openCheckVoucher("000777");
        ASSERT_EQ(w->txtVPAmount->text(), amount("12000"));
        const qint16 row = rowOf(w->grdVoucher, 2, "000101");
        ASSERT_GT(row, 0);
        enter(w->grdVoucher, row, 7, QStringLiteral("4000"));
        other.Execute(QStringLiteral("UPDATE CDBDT SET Debit = 100000000 WHERE CVNo = '000777' AND SeqNo = 1"));
        other.Execute(QStringLiteral("UPDATE CDBDT SET Credit = 100000000 WHERE CVNo = '000777' AND SeqNo = 2"));
        other.Execute(QStringLiteral("UPDATE CHECKS SET Amount = 100000000 WHERE CVNo = '000777'"));
        const QString before = links(QStringLiteral("000777"));
        ui.expectBox(QStringLiteral("The payable amount of 000777 is now ") + amount("10000") +
                     QStringLiteral(", not ") + amount("12000") +
                     QStringLiteral(" as shown: another user changed it. Nothing was saved."));
        w->cmdOption0->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(w->IsSaved);
        EXPECT_EQ(links(QStringLiteral("000777")), before);
        EXPECT_EQ(remainders(), QStringLiteral("0"));
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        EXPECT_EQ(w->grdVoucher->GetText(row, 7), amount("4000"));
    }
    {
        SCOPED_TRACE("journal batch");
        db.exec(QStringLiteral("UPDATE JV SET Posted = 0 WHERE Batch = 'JV-201';"));
        auto w = openBatch("JV-201");
        ASSERT_EQ(w->txtVPAmount->text(), amount("2500"));
        pickVoucher(*w, 1, "V010", "000102");
        enter(w->grdVoucher, 1, 8, QStringLiteral("1000"));
        other.Execute(QStringLiteral("UPDATE JVDT SET Debit = 20000000 WHERE Batch = 'JV-201' AND SeqNo = 1"));
        other.Execute(QStringLiteral("UPDATE JVDT SET Credit = 20000000 WHERE Batch = 'JV-201' AND SeqNo = 2"));
        ui.expectBox(QStringLiteral("The payable amount of JV-201 is now ") + amount("2000") + QStringLiteral(", not ") +
                     amount("2500") + QStringLiteral(" as shown: another user changed it. Nothing was saved."));
        w->cmdOption0->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB WHERE CvSeries = 'JV' AND CVNo = 'JV-201'")),
                  QStringLiteral("0"));
        EXPECT_EQ(remainders(), QStringLiteral("0"));
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        EXPECT_EQ(w->grdVoucher->GetText(1, 3), QStringLiteral("000102"));
    }
    EXPECT_FALSE(ui.programEnded());
}

// Two amounts to pay, each within its voucher's balance, whose total is past
// the range of money: the second cell is refused while it holds what was
// typed, as in the journal batch's window, and the total stays the first.
TEST_F(PayablesRegisterTest, ATotalToPayPastTheRangeIsRefusedInTheCell)
{
    orltest::LocaleScope fr("fr_FR");
    const QString largest = QStringLiteral("500000000000");
    db.exec(QStringLiteral("UPDATE AP SET Amount = 5000000000000000 WHERE Voucher = '000102';"
                           "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Particular, Period, "
                           "Trade, Others, Acct, TermsID, APType, Cancelled, Posted) VALUES ('000107', 'V010', "
                           "'CITY SUPPLY CO', '2026-03-08', '2026-04-07', 5000000000000000, 'EQUIPMENT', '202603', 1, 0, "
                           "'2010', 30, 1, 0, 0);"));
    auto w = openCheckVoucher("000777");
    const qint16 first = rowOf(w->grdVoucher, 2, "000107");
    const qint16 second = rowOf(w->grdVoucher, 2, "000102");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    enter(w->grdVoucher, first, 7, largest);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // With what the check voucher already pays 000101.
    EXPECT_EQ(w->txtTotal->text(), amount("500000004000"));
    ui.expectBox(QStringLiteral("With this amount the total would be too large."));
    enter(w->grdVoucher, second, 7, largest);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(w->grdVoucher->txtEntry()->text(), largest);
    EXPECT_TRUE(w->grdVoucher->GetText(second, 7).isEmpty());
    EXPECT_EQ(w->txtTotal->text(), amount("500000004000"));
    EXPECT_TRUE(w->isVisible());
}

// A voucher's first beginning balance is a new record of the register: its
// audit line says so, whatever the save itself has just written.
TEST_F(PayablesRegisterTest, AFirstBeginningBalanceIsLoggedAsCreated)
{
    frmVouchersPayableBegin w;
    w.Form_Load();
    w.dtpInvDate->setDate(QDate(2026, 3, 31));
    w.resize(900, 520);
    w.show();
    QApplication::processEvents();
    w.txtVoucher->setText(QStringLiteral("000102"));
    bool cancel = false;
    w.txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    const qint16 row = qint16(w.grdAccounts->Rows() - 1);
    enter(w.grdAccounts, row, 1, orl::controls::shortDate(QDate(2026, 1, 31)));
    enter(w.grdAccounts, row, 2, QStringLiteral("OPENING"));
    enter(w.grdAccounts, row, 4, QStringLiteral("1500"));
    ui.expectBox(QStringLiteral("Voucher Payable Beginning Balance has been saved!"));
    w.cmdSave_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VouchersPayableBegin WHERE Voucher = '000102'")),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Action FROM tbAuditLog ORDER BY LogID DESC LIMIT 1")),
              QStringLiteral("Created VouchersPayableBegBal Voucher : 000102"));

    // Saved again, the same voucher's rows are an edit.
    w.txtVoucher->setText(QStringLiteral("000102"));
    w.txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    ui.expectBox(QStringLiteral("Voucher Payable Beginning Balance has been saved!"));
    w.cmdSave_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Action FROM tbAuditLog ORDER BY LogID DESC LIMIT 1")),
              QStringLiteral("Edited VouchersPayableBegBal Voucher : 000102"));
}

// A voucher number typed in digits is padded to six; a longer one is kept as
// typed, every digit of it, and saved under it.
TEST_F(PayablesRegisterTest, AVoucherNumberOfDigitsKeepsEveryDigit)
{
    const struct {
        const char *typed, *shown;
    } cases[] = {
        {"12", "000012"},
        {"0000012", "000012"},
        {"1234567", "1234567"},
        {"12345678901234567", "12345678901234567"},
        {"123456789012345678901234", "123456789012345678901234"},
    };
    frmAPVNum w;
    w.Form_Load();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        w.txtVoucher->setText(QString::fromLatin1(c.typed));
        bool cancel = false;
        w.txtVoucher_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(w.txtVoucher->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(w.TransType, QStringLiteral("NEW"));
    }
    w.txtVendorID->setText(QStringLiteral("V010"));
    bool cancel = false;
    w.txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    w.cboTerms->setCurrentIndex(1);
    w.txtDebits->setText(QStringLiteral("100"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as 123456789012345678901234."));
    w.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VendorID FROM AP WHERE Voucher = '123456789012345678901234'")),
              QStringLiteral("V010"));
    EXPECT_FALSE(ui.programEnded());
}

// A voucher opened for editing that another workstation deleted before the
// save is not written again as a new one: the save refuses, naming it.
TEST_F(PayablesRegisterTest, AnEditedVoucherDeletedMeanwhileIsNotWrittenAgain)
{
    frmAPVNum w;
    w.Form_Load();
    w.txtVoucher->setText(QStringLiteral("102"));
    ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::Yes);
    bool cancel = false;
    w.txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    ASSERT_EQ(w.TransType, QStringLiteral("EDIT"));
    w.txtDebits->setText(QStringLiteral("4800"));
    orl::db::Connection other(QStringLiteral("orl-payables-register-apvnum"));
    db.openAnother(other);
    other.Execute(QStringLiteral("DELETE FROM AP WHERE Voucher = '000102'"));
    ui.expectBox(QStringLiteral("Voucher 000102 was deleted by another user. Nothing was saved."));
    w.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Voucher = '000102'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog")), QStringLiteral("0"));
    EXPECT_EQ(db.cn().transactionDepth(), 0);
    // The window keeps the voucher as typed.
    EXPECT_EQ(w.txtVoucher->text(), QStringLiteral("000102"));
    EXPECT_EQ(w.txtDebits->text(), QStringLiteral("4800"));
}

// The debits and credits make the header-only voucher's amount: a text that
// is no amount is refused when its box is left and again at the save, never
// saved as a zero.
TEST_F(PayablesRegisterTest, AHeaderVoucherTotalThatIsNoAmountIsRefused)
{
    frmAPVNum w;
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    w.txtVoucher->setText(QStringLiteral("900"));
    bool cancel = false;
    w.txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    w.txtVendorID->setText(QStringLiteral("V010"));
    w.txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    w.txtDebits->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w.txtDebits, QStringLiteral("15OO"));
    ui.expectBox(QStringLiteral("Invalid amount!"));
    QTest::keyClick(w.txtDebits, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ui.expectBox(QStringLiteral("Invalid amount!"));
    w.cmdOption0->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Voucher = '000900'")), QStringLiteral("0"));
    EXPECT_EQ(w.txtDebits->text(), QStringLiteral("15OO"));
    EXPECT_FALSE(ui.programEnded());

    // Mended, the amount is shown in the regional form and saved.
    w.txtDebits->setText(QStringLiteral("1500"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000900."));
    w.cmdOption0->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = '000900'")), QStringLiteral("15000000"));
}

// A voucher opened for editing, then a new number typed over it and Save
// reached by its access key without leaving the box: the number typed is
// checked first, so the save writes a new voucher under it and leaves the
// voucher opened before as it was.
TEST_F(PayablesRegisterTest, SaveByItsAccessKeyChecksTheNumberTypedLast)
{
    auto w = orltest::openActive<frmAPVNum>();
    w->Form_Load();
    orltest::typeInto(w->txtVoucher, QStringLiteral("102"));
    ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::Yes);
    QTest::keyClick(w->txtVoucher, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(w->TransType, QStringLiteral("EDIT"));

    orltest::typeInto(w->txtVoucher, QStringLiteral("900"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000900."));
    QTest::keyClick(w->txtVoucher, Qt::Key_S, Qt::AltModifier);
    // The access key presses the button as a click does, after its animation.
    QTest::qWait(400);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount || '|' || Trade || '|' || Others FROM AP WHERE Voucher = '000102'")),
              QStringLiteral("50000000|0|0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VendorID || '|' || Trade || '|' || Others FROM AP WHERE Voucher = '000900'")),
              QStringLiteral("V010|1|1"));
    EXPECT_EQ(audit(), QStringLiteral("AP;000900;Added on AP voucher : 000900"));
    EXPECT_FALSE(ui.programEnded());
}

// The reference voucher of a journal line: a number typed over a checked one
// and Ok reached by its access key. The number typed is checked first: one
// not on file keeps the dialog open, another voucher brings its own vendor.
TEST_F(PayablesRegisterTest, ReferenceVoucherOkByItsAccessKeyChecksTheNumberTypedLast)
{
    struct Case {
        const char *typed, *message, *vendor;
    };
    const Case cases[] = {
        {"NOPE", "Voucher not on file.", nullptr},
        {"000104", nullptr, "V020"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        auto d = orltest::openActive<frmVoucher>();
        d->Form_Load();
        d->optSearch->setChecked(true);
        orltest::typeInto(d->txtVoucher, QStringLiteral("000102"));
        QTest::keyClick(d->txtVoucher, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(d->txtVendorID->text(), QStringLiteral("V010"));

        orltest::typeInto(d->txtVoucher, QString::fromLatin1(c.typed));
        if (c.message)
            ui.expectBox(QString::fromLatin1(c.message));
        QTest::keyClick(d->txtVoucher, Qt::Key_O, Qt::AltModifier);
        // The access key presses the button as a click does, after its animation.
        QTest::qWait(400);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(d->Valid, c.vendor != nullptr);
        if (c.vendor) {
            EXPECT_EQ(d->Voucher, QString::fromLatin1(c.typed));
            EXPECT_EQ(d->VendorID, QString::fromLatin1(c.vendor));
        } else {
            EXPECT_TRUE(d->isVisible());
        }
    }
}

} // namespace orltest_test_payables_register

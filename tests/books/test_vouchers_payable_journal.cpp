// Applying a journal batch's payable amount to AP vouchers picked vendor by
// vendor: each link under its voucher's own account, the batch's remainder
// linked and registered, and the refusals that keep links off the wrong batch.
#include "test_vouchers_payable_fixture.h"

#include "books/payables/frmJournEntryVP.h"
#include "platform/db/Connection.h"
#include "support/LocaleScope.h"

#include <QPlainTextEdit>
#include <QLabel>

namespace orltest_test_vouchers_payable_journal {

using orltest_vouchers_payable::VouchersPayableTest;

class JournalVoucherTest : public VouchersPayableTest {
protected:
    std::unique_ptr<frmJournEntryVP> open()
    {
        auto w = std::make_unique<frmJournEntryVP>();
        w->Form_Load();
        w->resize(900, 560);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static bool leaveBatch(frmJournEntryVP &w, const char *typed)
    {
        w.txtBatch->setText(QString::fromLatin1(typed));
        bool cancel = false;
        w.txtBatch_Validate(cancel);
        return !cancel;
    }
    // The vendor typed in a row's "Vendor" cell and one of its vouchers
    // picked in the "Unpaid Vouchers" listing.
    void pickVoucher(frmJournEntryVP &w, qint16 row, const char *vendor, const char *voucher)
    {
        const QString v = QString::fromLatin1(voucher);
        ui.expectModal(QStringLiteral("frmSearchVoucher"), [v](QDialog *d) { pick(d, v); });
        enter(w.grdVoucher, row, 2, QString::fromLatin1(vendor));
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
};

TEST_F(JournalVoucherTest, LinksPickedVouchersAndRegistersTheRemainder)
{
    auto w = open();
    ASSERT_TRUE(leaveBatch(*w, "JV-201"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_EQ(w->txtVPAmount->text(), amount("2500"));
    EXPECT_EQ(w->txtCVParticular->toPlainText(), QStringLiteral("OFFSET OF PAYABLES"));
    EXPECT_EQ(w->grdAccounts->GetText(2, 1), QStringLiteral("5101"));
    EXPECT_EQ(w->grdAccounts->GetText(2, 7), QStringLiteral("OFFICE SUPPLIES"));

    pickVoucher(*w, 1, "V010", "000102");
    EXPECT_EQ(w->grdVoucher->GetText(1, 2), QStringLiteral("V010"));
    EXPECT_EQ(w->grdVoucher->GetText(1, 3), QStringLiteral("000102"));
    EXPECT_EQ(w->grdVoucher->GetText(1, 7), amount("5000"));
    ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
    enter(w->grdVoucher, 1, 8, QStringLiteral("6000"));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    w->grdVoucher->txtEntry()->setText(QStringLiteral("2000"));
    QTest::keyClick(w->grdVoucher->txtEntry(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->txtTotal->text(), amount("2000"));
    EXPECT_EQ(w->grdVoucher->GetText(1, 9), amount("3000"));

    ui.expectBox(QStringLiteral("Journal Voucher has been saved!"));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The non-trade voucher is linked under its own account.
    EXPECT_EQ(links(QStringLiteral("JV-201")), QStringLiteral("000102:20000000:2011:JV,JVJV-201:5000000:2010:JV"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Voucher || ':' || Kind || ':' || Batch || ':' || VendorID || ':' || "
                                    "VoucherDate FROM tbVouchersPayable")),
              QStringLiteral("JVJV-201:JV:JV-201::2026-03-12"));
    EXPECT_EQ(audit(), QStringLiteral("APCDB;JVJV-201;Added on APCDB Voucher : JVJV-201"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Activity FROM tbUserLogs ORDER BY LogID DESC LIMIT 1")),
              QStringLiteral("Added on APCDB Voucher: JV-201"));
    EXPECT_TRUE(w->txtBatch->text().isEmpty());
    EXPECT_TRUE(w->grdVoucher->GetText(1, 3).isEmpty());

    // Applied in full the next time: the remainder goes, link and registration.
    ASSERT_TRUE(leaveBatch(*w, "JV-201"));
    pickVoucher(*w, 1, "V010", "000102");
    EXPECT_EQ(w->grdVoucher->GetText(1, 8), amount("2000"));
    enter(w->grdVoucher, 1, 8, QStringLiteral("2500"));
    ui.expectBox(QStringLiteral("Journal Voucher has been saved!"));
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(links(QStringLiteral("JV-201")), QStringLiteral("000102:25000000:2011:JV"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbVouchersPayable")), QStringLiteral("0"));
}

TEST_F(JournalVoucherTest, RefusesWhatWouldLinkToTheWrongBatch)
{
    auto w = open();
    // Nothing loaded yet.
    ui.expectBox(QStringLiteral("Please enter the batch to apply."));
    w->cmdOption0_Click();
    EXPECT_FALSE(leaveBatch(*w, "NOPE"));
    ui.expectBox(QStringLiteral("Batch was cancelled! Please enter another."));
    EXPECT_FALSE(leaveBatch(*w, "JV-202"));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    ASSERT_TRUE(leaveBatch(*w, "JV-201"));
    pickVoucher(*w, 1, "V010", "000102");
    // Another batch starts with no rows of the first one.
    db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Cancelled) VALUES "
                           "('JV-203', '2026-03-14', '202603', 'JV', 'OTHER', 0);"));
    ASSERT_TRUE(leaveBatch(*w, "JV-203"));
    EXPECT_TRUE(w->grdVoucher->GetText(1, 3).isEmpty());
    // A row without a voucher owes nothing, so it takes no amount.
    ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
    enter(w->grdVoucher, 1, 8, QStringLiteral("100"));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    w->grdVoucher->txtEntry()->clear();
    QTest::keyClick(w->grdVoucher->txtEntry(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB WHERE CvSeries = 'JV'")), QStringLiteral("0"));

    ui.expectBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes and close this window?"),
                 orl::forms::No);
    w->cmdOption2_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtBatch->text(), QStringLiteral("JV-203"));
}

// One voucher on several rows is paid by their sum, within its balance.
TEST_F(JournalVoucherTest, OneVoucherOnTwoRowsStaysWithinItsBalanceTogether)
{
    struct Case { const char *first, *second; bool accepted; };
    const Case cases[] = {
        {"3000", "3000", false},
        {"2000", "1000.01", false},
        {"2000", "1000", true},
        {"3000", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        db.exec(QStringLiteral("DELETE FROM APCDB WHERE CvSeries = 'JV';"));
        auto w = open();
        ASSERT_TRUE(leaveBatch(*w, "JV-201"));
        pickVoucher(*w, 1, "V020", "000104");
        ASSERT_EQ(w->grdVoucher->GetText(1, 7), amount("3000"));
        enter(w->grdVoucher, 1, 8, QString::fromLatin1(c.first));
        w->grdVoucher->setRows(3);
        pickVoucher(*w, 2, "V020", "000104");
        if (*c.second) {
            if (!c.accepted)
                ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
            enter(w->grdVoucher, 2, 8, QString::fromLatin1(c.second));
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            if (!c.accepted) {
                // Typed past the entry check, the save refuses the sum as well.
                w->grdVoucher->txtEntry()->clear();
                QTest::keyClick(w->grdVoucher->txtEntry(), Qt::Key_Return);
                QApplication::processEvents();
                w->grdVoucher->SetText(2, 8, amount(c.second));
                ui.expectBox(QStringLiteral("The balance of voucher 000104 is now ") + amount("3000") +
                             QStringLiteral(": ") +
                             module1::FormatAmount(orltest::m(c.first) + orltest::m(c.second)) +
                             QStringLiteral(" cannot be paid. Nothing was saved."));
                w->cmdOption0_Click();
                EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
                EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB WHERE CvSeries = 'JV'")), QStringLiteral("0"));
                w->grdVoucher->SetText(2, 8, QString());
                w->grdVoucher->SetText(1, 8, QString());
                continue;
            }
        } else {
            w->grdVoucher->SetText(2, 8, QString());
        }
        ui.expectBox(QStringLiteral("Journal Voucher has been saved!"));
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Amt_Paid) FROM APCDB WHERE CvSeries = 'JV' AND ApVoucher = '000104'")),
                  QStringLiteral("30000000"));
    }
}

// Two vouchers that each owe the largest amount a cell accepts: paying both,
// typed by keys under fr_FR, would take the total past the range. The second
// is refused in its cell, the total stays and nothing is linked.
TEST_F(JournalVoucherTest, ATotalPastTheRangeIsRefusedInTheCell)
{
    orltest::LocaleScope fr("fr_FR");
    const QString largest = QStringLiteral("500000000000");
    db.exec(QStringLiteral("UPDATE AP SET Amount = 5000000000000000 WHERE Voucher IN ('000102', '000104');"));
    auto w = open();
    ASSERT_TRUE(leaveBatch(*w, "JV-201"));
    w->grdVoucher->setRows(3);
    pickVoucher(*w, 1, "V010", "000102");
    enter(w->grdVoucher, 1, 8, largest);
    pickVoucher(*w, 2, "V020", "000104");
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtTotal->text(), amount("500000000000"));
    ui.expectBox(QStringLiteral("With this amount the total would be too large."));
    enter(w->grdVoucher, 2, 8, largest);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(w->grdVoucher->txtEntry()->text(), largest);
    EXPECT_EQ(w->txtTotal->text(), amount("500000000000"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB WHERE CvSeries = 'JV'")), QStringLiteral("0"));
}

// Another workstation's check voucher pays the voucher meanwhile: the batch's
// save reads the balance again.
TEST_F(JournalVoucherTest, ABalanceUsedMeanwhileStopsTheSave)
{
    orl::db::Connection other(QStringLiteral("orl-jvvp-other"));
    db.openAnother(other);
    auto w = open();
    ASSERT_TRUE(leaveBatch(*w, "JV-201"));
    pickVoucher(*w, 1, "V010", "000102");
    enter(w->grdVoucher, 1, 8, QStringLiteral("2500"));
    other.Execute(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct) VALUES "
                                 "('000102', '000777', 30000000, 'CV', '2011')"));
    ui.expectBox(QStringLiteral("The balance of voucher 000102 is now ") + amount("2000") + QStringLiteral(": ") +
                 amount("2500") + QStringLiteral(" cannot be paid. Nothing was saved."));
    w->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB WHERE CvSeries = 'JV'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbVouchersPayable")), QStringLiteral("0"));
    EXPECT_EQ(db.cn().transactionDepth(), 0);
    // The window keeps its rows to be mended.
    EXPECT_EQ(w->grdVoucher->GetText(1, 3), QStringLiteral("000102"));
}

} // namespace orltest_test_vouchers_payable_journal

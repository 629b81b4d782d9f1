// The cashier's receipt record and its item pick list, through their public
// members as a caller uses them.
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Seam.h"
#include "records/clsOfficialReceipt.h"
#include "records/clsReceiptDetails.h"
#include "records/frmReceiptDetails.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using orl::Money;

// Tests call the record classes directly on a fresh database, and a window opens only where
// Validate shows its pick list.
class BankReceipts : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        // The rows differ where reading can go wrong: a quote inside a number (OR'2), null amounts
        // and quantity, a principal receipt with a remittance (P-1), and one without a matching
        // row (P-NONE). Amounts are in ten-thousandths, so 15000000 is 1500.
        db.exec(QStringLiteral(
            "INSERT INTO BILLING.tbCashReceipts (RefNum, TransDate, Amount, CashAmount, CardAmount, PaymentFrom, PrincipalOR, DoctorsOR) VALUES "
            "  ('OR-1', '2024-07-15', 15000000, 10000000, NULL, 'DELA PAZ, MARIA', 'P-1', 'D-9'),"
            "  ('OR''2', '2024-07-15', 2500000, NULL, NULL, 'O''BRIEN', '', NULL),"
            "  ('OR-3', '2024-07-16', 1000000, 1000000, 0, 'REYES', 'P-NONE', NULL);"
            "INSERT INTO tbCashPrincipalOR (PrincipalOR, RemitDate) VALUES ('P-1', '2024-07-16');"
            "INSERT INTO BILLING.tbCashReceiptItems (RefNum, ItemKey, ChargeSlip, ExamName, Amount, DiscountAmount, NetAmount, Quantity, SeqNo) VALUES "
            "  ('OR-1', 'K1', 'CS-1', 'COMPLETE BLOOD COUNT', 12345000, 0, 12345000, 2, 1),"
            "  ('OR-1', 'K2', 'CS-1', 'URINALYSIS', 2655000, NULL, 2655000, NULL, 2),"
            "  ('OR-3', 'K7', 'CS-3', 'CHEST X-RAY', 1000000, 0, 1000000, 1, 1);"));
    }
    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(BankReceipts, RetrieveReceiptDescribesOnlyTheReceiptAskedFor)
{
    // Amounts here are whole units, turned into Money when compared.
    struct Case {
        const char *ref;
        bool found;
        const char *from, *remit, *doctor;
        qint64 amount, cash, card;
    };
    const Case cases[] = {
        {"OR-1", true, "DELA PAZ, MARIA", "2024-07-16", "D-9", 1500, 1000, 0},
        {"OR'2", true, "O'BRIEN", "", "", 250, 0, 0},          // no principal receipt, nulls
        {"OR-3", true, "REYES", "", "", 100, 100, 0},          // principal receipt not remitted
        {"OR-404", false, "", "", "", 0, 0, 0},
    };
    clsOfficialReceipt r;
    QObject summary;
    // The caller's object is held by pointer and must still be there after each retrieval, even
    // one that finds nothing.
    r.ReceiptSummary = QVariant::fromValue(&summary);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ref);
        // The record held the first receipt before each retrieval.
        r.RetrieveReceipt(QStringLiteral("OR-1"));
        const QString ref = QString::fromUtf8(c.ref);
        r.RetrieveReceipt(ref);
        // The caller's own string must come back unchanged, even when the record's RefNum is
        // emptied.
        EXPECT_EQ(ref, QString::fromUtf8(c.ref));
        EXPECT_EQ(r.ReceiptFound, c.found);
        // A receipt that is not found empties the record, number included; nulls in a found one
        // read as empty text or zero.
        EXPECT_EQ(r.RefNum, c.found ? ref : QString());
        EXPECT_EQ(r.PaymentFrom, QString::fromUtf8(c.from));
        EXPECT_EQ(r.RemitDate, QString::fromUtf8(c.remit));
        EXPECT_EQ(r.DoctorOR, QString::fromUtf8(c.doctor));
        EXPECT_EQ(r.Amount, Money::fromInt(c.amount));
        EXPECT_EQ(r.CashAmount, Money::fromInt(c.cash));
        EXPECT_EQ(r.CardAmount, Money::fromInt(c.card));
        EXPECT_EQ(r.ReceiptSummary.value<QObject *>(), &summary);
    }
}

TEST_F(BankReceipts, ValidatePicksOneOfTheReceiptsItems)
{
    clsReceiptDetails item;
    // A marker value: it must survive each Validate that returns false.
    item.ExamName = QStringLiteral("KEPT");
    // No items: said once, no list.
    ui.expectBox(QStringLiteral("Item does not exists."));
    EXPECT_FALSE(item.Validate(QStringLiteral("OR'2")));
    EXPECT_EQ(item.ExamName, QStringLiteral("KEPT"));
    // One item still opens the list; Cancel keeps the record.
    ui.expectModal(QStringLiteral("frmReceiptDetails"), [](QDialog *d) {
        auto *w = static_cast<frmReceiptDetails *>(d);
        EXPECT_EQ(w->grdDispWindow->rowCount(), 1);
        EXPECT_EQ(w->windowTitle(), QString());
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(item.Validate(QStringLiteral("OR-3")));
    EXPECT_EQ(item.ExamName, QStringLiteral("KEPT"));
    // The second row chosen by keys: Down into the list, Down, Enter.
    ui.expectModal(QStringLiteral("frmReceiptDetails"), [](QDialog *d) {
        auto *w = static_cast<frmReceiptDetails *>(d);
        ASSERT_EQ(w->grdDispWindow->rowCount(), 2);
        // The search box starts with the first row's name and follows the selection, so it shows
        // which row the keys have reached.
        EXPECT_EQ(w->txtSearchStr->text(), QStringLiteral("COMPLETE BLOOD COUNT"));
        // 12345000 is 1234.50, formatted under the French locale like the cell.
        EXPECT_EQ(w->grdDispWindow->item(0, 4)->text(), module1::FormatAmount(*Money::parse(QStringLiteral("1234.5"))));
        // The first Down moves from the search box into the list, still on the first row; the
        // second one reaches URINALYSIS.
        QTest::keyClick(w->txtSearchStr, Qt::Key_Down);
        QTest::keyClick(w->grdDispWindow, Qt::Key_Down);
        EXPECT_EQ(w->txtSearchStr->text(), QStringLiteral("URINALYSIS"));
        QTest::keyClick(w->grdDispWindow, Qt::Key_Return);
    });
    EXPECT_TRUE(item.Validate(QStringLiteral("OR-1")));
    EXPECT_EQ(item.ExamName, QStringLiteral("URINALYSIS"));
    // The chosen row is copied into the record: 2655000 becomes 265.50, and its null discount and
    // quantity become zero.
    EXPECT_EQ(item.NetAmount, *Money::parse(QStringLiteral("265.5")));
    EXPECT_EQ(item.DiscountAmount, Money());
    EXPECT_EQ(item.Quantity, 0.0f);
    // A showing closed by its window command reports no choice.
    ui.expectModal(QStringLiteral("frmReceiptDetails"), [](QDialog *d) { d->close(); });
    EXPECT_FALSE(item.Validate(QStringLiteral("OR-1")));
    // The earlier choice stays, so the false result is what tells the caller that nothing was
    // picked this time.
    EXPECT_EQ(item.ExamName, QStringLiteral("URINALYSIS"));
    // Confirms that the message and the three list showings all took place.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}
} // namespace

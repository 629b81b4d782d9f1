// The records through which other windows read saved AP vouchers.
#include "APVoucherFixture.h"

#include "books/payables/clsAP.h"
#include "books/payables/frmAPVCancel.h"
#include "platform/base/AppError.h"

namespace orltest_test_ap_voucher_records {

using orltest_apvoucher::APVoucherTest;

// Adds to the base fixture a cancelled voucher, 000201, whose payee and date are NULL, invoices of
// two vendors under it, and one invoice of CV-9, which gets no AP row here.
class APVoucherRecords : public APVoucherTest {
protected:
    void SetUp() override
    {
        APVoucherTest::SetUp();
        // The invoices go in first: the books take none for a cancelled voucher.
        db.exec(QStringLiteral(
            "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, SeqNo, Source) VALUES "
            "('000201', 'V001', 'A120', '2026-03-04', 1000000, 1, 'AP'), ('CV-9', 'V001', '0012', NULL, 0, 1, 'CD'),"
            "('000201', 'V002', 'B120', '2026-03-04', 5000, 2, 'AP'), ('000201', 'V001', '5512', '2026-03-04', 7, 3, 'AP');"
            "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Cancelled, APType) VALUES "
            "('000201', 'V001', NULL, NULL, 12345000, 1, 2);"
));
    }
};

// An unknown number leaves the fields empty. A found row overwrites what the object held: the NULL
// payee replaces "left over" with an empty text. 12345000 in ten-thousandths is 1234.5.
TEST_F(APVoucherRecords, VoucherHeaderReadsWhatTheRowHolds)
{
    clsAP missing;
    missing.Load(QStringLiteral("NOPE"));
    EXPECT_EQ(missing.Voucher, QString());
    EXPECT_FALSE(missing.VoucherDate.isValid());

    clsAP ap;
    ap.Payee = QStringLiteral("left over");
    ap.Load(QStringLiteral("000201"));
    EXPECT_EQ(ap.Voucher, QStringLiteral("000201"));
    EXPECT_EQ(ap.Payee, QString());
    EXPECT_FALSE(ap.VoucherDate.isValid());
    EXPECT_EQ(ap.Amount, orltest::m("1234.5"));
    EXPECT_TRUE(ap.Cancelled);
    EXPECT_EQ(ap.APType, 2);
}

// The part may stand anywhere: "12" is found in 0012, 5512 and A120. B120 holds it too but belongs
// to V002. The third field is 1 for an invoice without a date; a stored amount of 7 is 0.0007.
TEST_F(APVoucherRecords, VendorInvoicesFoundByPartOfTheirNumber)
{
    clsInvoiceCollection found;
    found.SearchVendorLikeInvoice(QStringLiteral("V001"), QStringLiteral("12"));
    QStringList numbers;
    for (const auto &[key, line] : found)
        numbers << line->Invoice + u':' + line->ApVoucher + u':' + (line->InvDate.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")) + u':' +
                       line->Amount.toPlain();
    numbers.sort();
    EXPECT_EQ(numbers.join(u','), QStringLiteral("0012:CV-9:1:0,5512:000201:0:0.0007,A120:000201:0:100"));
    // The line reaches its voucher; a line of no AP voucher gets an empty one.
    const QString firstKey = found.Item(1)->Key;
    for (const auto &[key, line] : found) {
        const QString expected = line->Invoice == u"0012" ? QString() : QStringLiteral("000201");
        EXPECT_EQ(line->AP()->Voucher, expected) << line->Invoice.toStdString();
    }
    found.SearchVendorLikeInvoice(QStringLiteral("V001"), QStringLiteral("A1"));
    // A search replaces the earlier result: the old key is gone, there is no second item, and
    // adding under a key already in use is refused.
    EXPECT_EQ(found.Count(), 1);
    EXPECT_THROW(found.Item(firstKey), orl::AppError);
    EXPECT_THROW(found.Item(2), orl::AppError);
    EXPECT_THROW(found.Add(found.Item(1), found.Item(1)->Key), orl::AppError);
    // The text's own % and _ are wildcards too.
    found.SearchVendorLikeInvoice(QStringLiteral("V001"), QStringLiteral("A_2"));
    // "_" stands for the 1 in A120, and "%" below for the 1 in 5512.
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.Item(1)->Invoice, QStringLiteral("A120"));
    found.SearchVendorLikeInvoice(QStringLiteral("V001"), QStringLiteral("55%2"));
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.Item(1)->Invoice, QStringLiteral("5512"));
}

TEST_F(APVoucherRecords, FinderClosedWithoutAChoiceGivesNothing)
{
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) { d->reject(); });
    clsAPVoucher finder;
    // Rejecting the dialog comes back as an empty string, so the caller can tell it from a voucher
    // number.
    EXPECT_EQ(finder.ListAPs(), QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APVoucherRecords, EscLeavesTheCancellationAsCloseDoesWithItsLogLine)
{
    struct Case { qint16 mode; const char *log; };
    for (const Case c : {Case{0, "Exit AP Voucher Cancellation"}, Case{1, "Exit Credit Memo Cancellation"}}) {
        SCOPED_TRACE(c.log);
        // Emptied for each mode, because the list of activities read at the end has to be the exit
        // line alone.
        db.exec(QStringLiteral("DELETE FROM tbUserLogs;"));
        frmAPVCancel w;
        w.CancelMode = c.mode;
        w.Form_Load();
        w.show();
        w.activateWindow();
        // The window is made active and its events processed before the key is sent, so that Esc
        // arrives at an open, active form.
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        QTest::keyClick(&w, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Activity) FROM tbUserLogs")), QString::fromLatin1(c.log));
    }
}

} // namespace orltest_test_ap_voucher_records

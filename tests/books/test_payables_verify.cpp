// Cancelling an AP voucher by keys: the number in the box is the one checked
// and cancelled, whichever way "O&k" is reached.
#include "test_ap_verify_fixture.h"

#include "books/payables/frmAPAdjust.h"
#include "books/payables/frmAPVCancel.h"
#include "books/payables/frmAPVVerify.h"
#include "support/Keys.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>

namespace orltest_test_payables_verify {

using orltest_apverify::APVerifyTest;

// A voucher checked and shown, then another number typed over it and "O&k"
// reached by its access key without leaving the box: the typed number is
// checked first, and the voucher shown before is not cancelled in its place.
TEST_F(APVerifyTest, OkByItsAccessKeyChecksTheNumberTypedLast)
{
    auto w = orltest::openActive<frmAPVCancel>();
    w->Form_Load();
    orltest::typeInto(w->txtAPVoucher, QStringLiteral("000102"));
    // Past the search button, which checks nothing, onto "O&k".
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_EQ(w->txtParticular->text(), QStringLiteral("REPAIRS"));
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());

    orltest::typeInto(w->txtAPVoucher, QStringLiteral("000104"));
    ui.expectBox(QStringLiteral("AP Voucher Number was cancelled! Please enter another."));
    QTest::keyClick(w->txtAPVoucher, Qt::Key_K, Qt::AltModifier);
    // The access key presses the button as a click does, after its animation.
    QTest::qWait(400);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ap("Cancelled", "000102"), QStringLiteral("0"));
    EXPECT_EQ(logs(QStringLiteral("Cancelled AP Voucher: %")), 0);
    EXPECT_FALSE(ui.programEnded());
}

// Two posted, unpaid vouchers with lines of their own; one checked in the
// adjustment window, then the other typed over it and "&Adjust Voucher"
// reached by its access key: the voucher adjusted is the one typed, with its
// own lines reversed, and the one checked before stays as it was.
TEST_F(APVerifyTest, AdjustByItsAccessKeyReversesTheVoucherTypedLast)
{
    db.exec(QStringLiteral(
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Cancelled) VALUES "
        "('000107', 'V001', 'ACME SUPPLY', '2026-03-09', 2500000, '202603', 0);"
        "INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Description, Debit, Credit, Period) VALUES "
        "('000102', 1, '', '5102', 'REPAIRS', 5000000, 0, '202603'),"
        "('000102', 2, NULL, '2020', 'OTHER PAYABLES', 0, 5000000, '202603'),"
        "('000107', 1, '', '5101', 'SUPPLIES', 2500000, 0, '202603'),"
        "('000107', 2, NULL, '2020', 'OTHER PAYABLES', 0, 2500000, '202603');"
        "UPDATE AP SET Posted = 1 WHERE Voucher IN ('000102', '000107');"));
    auto w = orltest::openActive<frmAPAdjust>();
    w->BatchNum = QStringLiteral("JV-0100");
    w->BatchPeriod = QStringLiteral("202603");
    w->Form_Load();
    orltest::typeInto(w->txtVoucher, QStringLiteral("000102"));
    QTest::keyClick(w->txtVoucher, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(w->grdAccounts->item(1, 0)->text(), QStringLiteral("5102"));

    orltest::typeInto(w->txtVoucher, QStringLiteral("000107"));
    QTest::keyClick(w->txtVoucher, Qt::Key_A, Qt::AltModifier);
    // The access key presses the button as a click does, after its animation.
    QTest::qWait(400);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ap("COALESCE(Batch, '')", "000102"), QString());
    EXPECT_EQ(ap("Batch", "000107"), QStringLiteral("JV-0100"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT Code || ':' || Debit || ':' || Credit "
                                       "AS x FROM JVDT WHERE Batch = 'JV-0100' ORDER BY SeqNo)")),
              QStringLiteral("2020:2500000:0,5101:0:2500000"));
    EXPECT_FALSE(ui.programEnded());
}

// A voucher verified, then a cancelled one's number typed over it and
// "&Approve for payment" reached by its access key: the number typed is
// checked first and nothing is approved, neither it nor the one shown before.
TEST_F(APVerifyTest, ApproveByItsAccessKeyChecksTheNumberTypedLast)
{
    auto w = orltest::openActive<frmAPVVerify>();
    w->Form_Load();
    orltest::typeInto(w->txtVoucher, QStringLiteral("000102"));
    w->cmdOK->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w->txtDescription->text(), QStringLiteral("REPAIRS"));
    ASSERT_TRUE(w->cmdApproveForPayment->isEnabled());

    orltest::typeInto(w->txtVoucher, QStringLiteral("000104"));
    ui.expectBox(QStringLiteral("AP Voucher was already cancelled!"));
    QTest::keyClick(w->txtVoucher, Qt::Key_A, Qt::AltModifier);
    // The access key presses the button as a click does, after its animation.
    QTest::qWait(400);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE ApprovedDate IS NOT NULL")), QStringLiteral("0"));
    EXPECT_FALSE(ui.programEnded());
}

// A voucher number typed and left by Enter, then another by Tab, then the
// first again: each is looked up and shown, every time, in the verification
// and in the cancellation window alike.
TEST_F(APVerifyTest, EnterAndTabLookUpTheNumberTypedEveryTime)
{
    const struct {
        const char *number;
        Qt::Key key;
        const char *shown;
    } steps[] = {{"000102", Qt::Key_Return, "REPAIRS"},
                 {"000101", Qt::Key_Tab, "OFFICE SUPPLIES"},
                 {"000102", Qt::Key_Tab, "REPAIRS"},
                 {"000101", Qt::Key_Enter, "OFFICE SUPPLIES"}};
    auto verify = orltest::openActive<frmAPVVerify>();
    verify->Form_Load();
    for (const auto &s : steps) {
        orltest::typeInto(verify->txtVoucher, QString::fromLatin1(s.number));
        QTest::keyClick(verify->txtVoucher, s.key);
        QApplication::processEvents();
        EXPECT_EQ(verify->txtDescription->text().toStdString(), s.shown) << s.number;
        EXPECT_EQ(verify->LoadedVoucher.toStdString(), s.number);
    }
    verify.reset();
    // The cancellation refuses a voucher with a check: another one it takes.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, Particular, VoucherDate, Amount, Period, Cancelled) "
                           "VALUES ('000101X', 'V001', 'ACME SUPPLY', 'OFFICE SUPPLIES', '2026-03-09', 2500000, '202603', 0)"));
    auto cancel = orltest::openActive<frmAPVCancel>();
    cancel->Form_Load();
    for (const auto &s : steps) {
        const QString number = QString::fromLatin1(s.number) + (s.number[5] == '1' ? QStringLiteral("X") : QString());
        orltest::typeInto(cancel->txtAPVoucher, number);
        QTest::keyClick(cancel->txtAPVoucher, s.key);
        QApplication::processEvents();
        EXPECT_EQ(cancel->txtParticular->text().toStdString(), s.shown) << s.number;
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_payables_verify

// Cancelling an AP voucher by keys: the number in the box is the one checked
// and cancelled, whichever way "O&k" is reached.
#include "test_ap_verify_fixture.h"

#include "books/payables/frmAPVCancel.h"
#include "support/Keys.h"

#include <QLineEdit>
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

} // namespace orltest_test_payables_verify

// The AP voucher form as a person sees it, over the window that opened it.
#include "APVoucherFixture.h"

#include "support/Screens.h"

#include <QMainWindow>

namespace orltest_test_ap_voucher_screens {

using orltest_apvoucher::APVoucherTest;

TEST_F(APVoucherTest, FormWithTwoInvoiceLinesOverTheBook)
{
    QMainWindow book;
    book.setWindowTitle(QStringLiteral("Accounts Payable Book"));
    book.resize(1280, 800);
    book.show();
    // The book is the form's parent. Being declared later, the form is destroyed first and leaves
    // its parent's list of children, so it is not deleted twice.
    auto w = std::make_unique<frmAPVEntry>(&book);
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    fillVoucher(*w, {{"1000", "12", "WC160"}, {"560", "12", "WC158"}});
    // Each tab is selected and its events processed before its picture is compared, so the drawing
    // shows that page; row 2 is the second of the two lines filled in.
    w->selectTab(frmAPVEntry::TabReferences);
    QApplication::processEvents();
    EXPECT_EQ(w->grdInvoice->GetText(2, 1), QStringLiteral("SI-2"));
    orltest::expectDrawn(w.get(), QStringLiteral("frmAPVEntry_invoices"));
    w->selectTab(frmAPVEntry::TabAccounts);
    QApplication::processEvents();
    orltest::expectDrawn(w.get(), QStringLiteral("frmAPVEntry_accounts"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_ap_voucher_screens

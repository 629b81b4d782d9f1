// The AP voucher pickers: the Reference Voucher dialog of a journal line and
// the vendor's vouchers open for payment.
#include "test_ap_purchase_fixture.h"

#include "books/payables/clsVoucher.h"
#include "books/payables/frmVoucher.h"
#include "platform/db/Registry.h"

#include <QRadioButton>

namespace orltest_test_ap_purchase_reference {
using orltest_appurchase::APPurchaseTest;

// Checks how a voucher gets picked, both in the dialog on its own and through clsVoucher, which
// shows it and takes over the answer. SetUp adds a voucher whose number has a quote in it, and the
// first two tests look it up or pass it in. The first test loads frmVoucher directly, the second
// answers it as a modal dialog, and the third swaps a database procedure for fixed rows to see how
// GetVouchersToPay turns them into items.
class APPurchaseReference : public APPurchaseTest {
protected:
    void SetUp() override
    {
        APPurchaseTest::SetUp();
        // The doubled quote is SQL escaping, so the stored number is AP'7. A lookup that pasted
        // the number unescaped into its SQL would break on it. Amounts are kept in
        // ten-thousandths: 10000 is 1.00.
        db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Amount) VALUES ('AP''7', 'V00001', 10000);"));
    }
};

TEST_F(APPurchaseReference, TheDialogOpensOnTheLinesOption)
{
    // chosen is a pointer to a member of frmVoucher, not to a button. Each row can name its radio
    // button before a dialog exists, and the loop applies it to the dialog it has just made.
    struct Case { const char *site, *option, *voucher, *vendor; QRadioButton *frmVoucher::*chosen; const char *box, *vendorBox; bool thisEnabled; };
    const Case cases[] = {
        {"", "NONE", "AP'7", "V00001", &frmVoucher::optNone, "", "", false},
        {"", "THIS", "", "V00001", &frmVoucher::optThis, "", "V00001", false},
        {"WKL", "THIS", "", "V00001", &frmVoucher::optThis, "", "V00001", true},
        {"", "", "AP'7", "V00001", &frmVoucher::optSearch, "AP'7", "V00001", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.site) + "/" + c.option);
        // Client is shared by the whole program, so it has to be set before Form_Load reads it.
        // Only the WKL row enables optThis, yet the row before it still finds that button checked
        // while disabled. The last row leaves Client empty for the dialog after the loop.
        module1::Client = QString::fromLatin1(c.site);
        frmVoucher d;
        d.Title = QStringLiteral("VOUCHERS PAYABLE");
        d.OptionSelect = QString::fromLatin1(c.option);
        d.Voucher = QString::fromLatin1(c.voucher);
        d.VendorID = QString::fromLatin1(c.vendor);
        d.Form_Load();
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Vouchers Payable"));
        EXPECT_TRUE((d.*(c.chosen))->isChecked());
        EXPECT_EQ(d.optThis->isEnabled(), c.thisEnabled);
        EXPECT_EQ(d.txtVoucher->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(d.txtVendorID->text(), QString::fromLatin1(c.vendorBox));
    }
    // A new line: the payee box says there is no such vendor.
    frmVoucher d;
    d.Form_Load();
    EXPECT_TRUE(d.optSearch->isChecked());
    EXPECT_EQ(d.txtPayee->text(), QStringLiteral("Vendor ID not found!"));
}

TEST_F(APPurchaseReference, OkHandsBackOptionVoucherAndVendorCancelNothing)
{
    clsVoucher picker;
    // The handler is registered before InputVoucherInfo is called, because that call returns only
    // after the dialog has closed. Everything inside the handler runs while the dialog is open.
    ui.expectModal(QStringLiteral("frmVoucher"), [this](QDialog *dialog) {
        auto *d = static_cast<frmVoucher *>(dialog);
        d->txtVoucher->setText(QStringLiteral("NOPE"));
        // txtVoucher_Validate answers through this reference. It starts false, and is set back to
        // false before the second try, so the value read afterwards comes from that call.
        bool cancel = false;
        ui.expectBox(QStringLiteral("Voucher not on file."));
        d->txtVoucher_Validate(cancel);
        EXPECT_TRUE(cancel);
        // A voucher with a quote is found as it is.
        d->txtVoucher->setText(QStringLiteral("AP'7"));
        cancel = false;
        d->txtVoucher_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(d->txtVendorID->text(), QStringLiteral("V00001"));
        EXPECT_EQ(d->txtPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
        d->cmdOk->click();
    });
    EXPECT_TRUE(picker.InputVoucherInfo(QString(), QString(), QStringLiteral("VOUCHERS PAYABLE"), QString()));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(picker.VoucherOption, QStringLiteral("SEARCH"));
    EXPECT_EQ(picker.Voucher, QStringLiteral("AP'7"));
    EXPECT_EQ(picker.VendorID, QStringLiteral("V00001"));

    // The same picker is used again on purpose. It still holds SEARCH and AP'7 from the first
    // round, so a cancelled dialog that wrote NONE or X into it would show up in the checks below.
    ui.expectModal(QStringLiteral("frmVoucher"), [](QDialog *dialog) {
        auto *d = static_cast<frmVoucher *>(dialog);
        d->optNone->setChecked(true);
        d->cmdCancel->click();
    });
    EXPECT_FALSE(picker.InputVoucherInfo(QStringLiteral("X"), QString(), QStringLiteral("T"), QStringLiteral("NONE")));
    EXPECT_EQ(picker.VoucherOption, QStringLiteral("SEARCH"));
    EXPECT_EQ(picker.Voucher, QStringLiteral("AP'7"));
}

TEST_F(APPurchaseReference, VouchersToPaySkipsSettledOnesAndFillsGaps)
{
    // replaceProcedure returns the procedure it displaces. That one is put back right after the
    // call under test and before the first ASSERT, so a failing check can't leave the fake rows in
    // place for later tests.
    const orl::db::Procedure inner = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Load_VouchersToPay"), [](orl::db::Connection &, const orl::db::Args &) {
            orl::db::Recordset rs(
                QStringList{QStringLiteral("ApVoucher"), QStringLiteral("Invoice"), QStringLiteral("APVDate"),
                            QStringLiteral("DueDate"), QStringLiteral("APVAmount"), QStringLiteral("APVBalance"),
                            QStringLiteral("AmtToPay"), QStringLiteral("Trade")},
                QStringList{QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT"),
                            QStringLiteral("MONEY"), QStringLiteral("MONEY"), QStringLiteral("MONEY"), QStringLiteral("INTEGER")},
                {});
            // The row with gaps: the number is padded with blanks, and invoice, due date and trade
            // flag are null. They come out as A1, an empty text, today's date and a non-trade item
            // marked NT. The balance is what remains after the amount to pay: 600000 less 100000
            // is 500000, or 50.00.
            rs.appendRow({QStringLiteral(" A1 "), QVariant(), QStringLiteral("2024-03-01"), QVariant(),
                          QVariant::fromValue<qint64>(1000000), QVariant::fromValue<qint64>(600000),
                          QVariant::fromValue<qint64>(100000), QVariant()});
            // This row has no gaps, so its zero balance is the reason it is left out of the list.
            rs.appendRow({QStringLiteral("A2"), QStringLiteral("SI-2"), QStringLiteral("2024-03-02"),
                          QStringLiteral("2024-04-01"), QVariant::fromValue<qint64>(50000), QVariant::fromValue<qint64>(0),
                          QVariant::fromValue<qint64>(0), QVariant::fromValue<qint64>(1)});
            return rs;
        });
    clsVoucher picker;
    const std::vector<clsVouchersToPayItem> list = picker.GetVouchersToPay(QStringLiteral("V00001"), QStringLiteral("CV-1"));
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Load_VouchersToPay"), inner);
    // ASSERT rather than EXPECT, since the lines below read list[0] and an empty list has no such
    // element.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].APVNo, QStringLiteral("A1"));
    EXPECT_EQ(list[0].Invoice, QString());
    EXPECT_EQ(list[0].Mark, QStringLiteral("NT"));
    EXPECT_FALSE(list[0].IsTrade);
    EXPECT_EQ(list[0].Balance, orl::Money::fromInt(50));
    EXPECT_EQ(list[0].APVDate.date(), QDate(2024, 3, 1));
    EXPECT_EQ(list[0].DueDate.date(), QDate::currentDate());
}

} // namespace orltest_test_ap_purchase_reference

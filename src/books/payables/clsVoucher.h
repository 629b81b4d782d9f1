#pragma once
// Picking an AP voucher for another window: a pending suppliers' voucher to
// edit, the reference voucher of a journal line (the "Reference Voucher"
// dialog), one of a vendor's unpaid vouchers for a paying document, or the
// vendor's vouchers open for payment as records. An operation sets only its
// own properties, and only when the user confirmed.
#include "platform/base/Money.h"

#include <QDateTime>
#include <QString>
#include <vector>

struct clsVouchersToPayItem {
    QString Mark;          // "T" trade, "NT" otherwise
    QString APVNo;
    QString Invoice;
    QDateTime APVDate;
    QDateTime DueDate;
    orl::Money OrigAmount;
    orl::Money APVBalance;
    orl::Money Amount;
    orl::Money Balance;
    bool IsTrade = false;
};

class clsVoucher {
public:
    QString VoucherInvoice;
    orl::Money VoucherPaid;
    orl::Money VoucherBalance;
    orl::Money VoucherAmount;
    QString VoucherDate;
    QString VoucherOption;
    QString VendorID;
    QString Voucher;

    // The pending AP vouchers made from purchase documents (true) or not;
    // the number chosen, or "".
    QString ListPending(bool fromPurchases);
    // True after "&Ok": Voucher, VendorID and VoucherOption then hold the dialog's answer.
    bool InputVoucherInfo(const QString &voucher, const QString &vendorID, const QString &title,
                          const QString &option);
    // The vendor's vouchers still open to the paying document; the number chosen, or "".
    QString ListUnpaid(const QString &vendorID, const QString &documentNo, const QString &sourceCode);
    std::vector<clsVouchersToPayItem> GetVouchersToPay(const QString &vendorID, const QString &cvNo);
};

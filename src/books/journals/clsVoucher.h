#pragma once
// The reference voucher of a journal line on a payables account: the
// "Reference Voucher" dialog and what it handed back.
#include <QString>

class clsVoucher {
public:
    // True after "&Ok" (the values below then hold the dialog's), false after "&Cancel".
    bool InputVoucherInfo(const QString &voucher, const QString &vendorID, const QString &title,
                          const QString &option);
    QString Voucher, VendorID, VoucherOption;
};

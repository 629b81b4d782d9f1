#pragma once
// The header of an AP voucher as the general and the suppliers' forms save
// it: the AP row, followed in the same transaction by its audit line
// ("Added" or "Edited on AP Voucher : " as the table stood before the row was
// written, naming the row's account) and by the AP2 row of its printed number.
#include "platform/base/Money.h"

#include <QDate>
#include <QString>

namespace payables {

struct VoucherHeader {
    QString vendor{}, voucher{};
    QDate date{};
    qint64 termsID = 0;
    QString dueDate{};   // "yyyy-MM-dd", or empty for none
    QString particulars{};
    orl::Money amount{};
    QString payee{}, period{};
    bool trade = false;
    qint64 payableType = 0;
    QString account{};   // the AP account the voucher names, empty for the books' own
    bool fromPurchases = false;
    QString department{}, storedTransDate{}, modeOfPayment{};
    bool documents[6] = {};   // the attached documents' boxes, in their order
    QString otherDocuments{};
    // The number was claimed as new (module1::ClaimNewNumber) in this save.
    bool claimedNew = false;
};

// The voucher's printed number and its parts, as AP2 keeps them.
struct PrintedNumber {
    QString printed{}, year{}, month{}, series{};
};

void writeVoucherHeader(const VoucherHeader &header, const PrintedNumber &number);

} // namespace payables

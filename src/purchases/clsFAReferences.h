#pragma once
// The amount lines of a fixed-asset delivery: one line per purchase account
// (compared letter for letter), in the order the accounts first appear among
// the item lines, with the totals and discounts of its item lines summed and
// the classification and VAT rate of its first one. Every line carries the
// settings' donations and free-goods accounts and no input VAT account.
#include "purchases/IInvReferences.h"

class clsFAReferences : public IInvReferences {
public:
    // Adds the amounts to the line of that purchase account when there is
    // one, and returns it; else a new line.
    clsInvReference &Add(const QString &recordNumber, const QString &itemClassificationID,
                         const QString &itemClassificationName, orl::Money rrTotal, orl::Money rrDiscount,
                         const QString &purchaseCode, double vatRate, const QString &inputTaxCode,
                         const QString &donationCode, const QString &freeGoodsCode,
                         const QString &key = QString()) override;
    // Uses the delivery number only.
    void Load(const QString &recordNumber, const QString &supplierID, const QString &summaryCode) override;
};

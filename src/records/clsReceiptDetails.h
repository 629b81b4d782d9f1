#pragma once
// One item of a cashier's official receipt, picked by the user from the
// receipt's items (frmReceiptDetails) and read from BILLING.
#include "platform/base/Money.h"

#include <QString>

class clsReceiptDetails {
public:
    QString LocationID, ReferenceCode, RequestDocID;
    // True when the user chose one of the receipt's items, which the record
    // then holds; otherwise the record is unchanged. The receipt has no items:
    // "Item does not exists.".
    bool Validate(const QString &referenceNumber);
    QString AssessID, ChargeSlip, RevenueID, ItemID, ExamName;
    orl::Money Amount;
    QString DiscountType;
    orl::Money DiscountAmount, NetAmount;
    QString IDNum;
    float Quantity = 0;
    QString SourceID;
};

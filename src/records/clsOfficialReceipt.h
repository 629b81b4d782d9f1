#pragma once
// One official receipt of the hospital's cashier, read from BILLING by its
// reference number, with the remit date of the principal receipt it belongs
// to. It only reads.
#include "platform/base/Money.h"

#include <QString>
#include <QVariant>

class clsOfficialReceipt {
public:
    QString RemitDate;
    bool ReceiptFound = false;
    // Whatever the caller attaches (a value, or an object through
    // QVariant::fromValue<QObject *>); a retrieval leaves it alone.
    QVariant ReceiptSummary;
    QString Batch, PrincipalOR, Shift, CancelDate, Status, PaymentFor, DoctorOR, PaymentCode, PaymentType, PaymentFrom,
        HospNum, IDNum, UserID;
    orl::Money PMOAmount;
    QString PMO;
    orl::Money CheckAmount;
    QString Bank, CheckNum;
    orl::Money CashAmount, Amount;
    QString CutOffDate, TransDate, RefNum;
    orl::Money CardAmount;
    QString AccountNum;

    // Describes the receipt of this reference number (the text is not
    // changed), or none with ReceiptFound false.
    void RetrieveReceipt(const QString &referenceNumber);

private:
    void clear();
};

#pragma once
// The amount lines of one purchase document, whichever system it comes from:
// an ordered collection of clsInvReference records, reached by position
// (from 1) or by an optional key, that each source fills with its own Load.
#include "platform/base/Money.h"
#include "records/HisCollection.h"

#include <QString>

struct clsInvReference {
    QString RecordNumber;             // the document the line belongs to
    QString ItemClassificationID;
    QString ItemClassificationName;
    orl::Money RRTotal;               // gross amount of the line
    orl::Money RRDiscount;
    QString PurchaseCode;             // the purchase (debit) account
    double VatRate = 0;               // per cent, as the source gives it
    QString InputTaxCode;
    QString DonationCode;
    QString FreeGoodsCode;
};

class IInvReferences : public HisCollection<clsInvReference> {
public:
    virtual ~IInvReferences() = default;

    // A new line with these values, under the key when it is not empty; the
    // line stored is returned.
    virtual clsInvReference &Add(const QString &recordNumber, const QString &itemClassificationID,
                                 const QString &itemClassificationName, orl::Money rrTotal, orl::Money rrDiscount,
                                 const QString &purchaseCode, double vatRate, const QString &inputTaxCode,
                                 const QString &donationCode, const QString &freeGoodsCode,
                                 const QString &key = QString());
    // Replaces the lines by those of the document.
    virtual void Load(const QString &recordNumber, const QString &supplierID, const QString &summaryCode) = 0;

protected:
    // Starts a loader's list afresh.
    void Clear() { clear(); }
};

#pragma once
// The amount lines of an inventory receiving report or return, one per row
// of the server's lines by location (when the inventory's accounts follow
// the locations) or by item classification, never merged. Lines by location
// carry no classification and no input VAT account: the voucher takes that
// from the header. A line without a donations or free-goods account of its
// own takes the settings' account.
#include "purchases/IInvReferences.h"

class clsInvReferences : public IInvReferences {
public:
    void Load(const QString &recordNumber, const QString &supplierID, const QString &summaryCode) override;
};

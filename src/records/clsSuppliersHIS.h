#pragma once
// The active inventory suppliers linked to one vendor (VENDSUPPLIER), read
// from the inventory's supplier table.
#include "records/HisCollection.h"

#include <QString>

struct clsSupplierHIS {
    QString SupplierID;
    QString TIN;
    QString Address1;
    QString Address2;
    QString ContactPerson;
    bool isVAT = false;
};

class clsSuppliersHIS : public HisCollection<clsSupplierHIS> {
public:
    // Replaces the contents by the vendor's linked suppliers whose status is
    // "A", in the order the database returns them.
    void LoadVendorLink(const QString &vendorID);
};

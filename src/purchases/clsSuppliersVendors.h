#pragma once
// The vendors an inventory supplier is linked to (VENDSUPPLIER), in the
// order the table gives them; each link offers the vendor record itself.
#include "records/HisCollection.h"

#include <QString>
#include <memory>

class clsVendor;

class clsSupplierVendor {
public:
    QString SupplierID;
    QString VendorID;
    // The linked vendor, searched again whenever its code is not the link's.
    clsVendor &Vendor();
    void setVendor(std::shared_ptr<clsVendor> vendor) { vendor_ = std::move(vendor); }

private:
    std::shared_ptr<clsVendor> vendor_;
};

class clsSuppliersVendors : public HisCollection<clsSupplierVendor> {
public:
    clsSupplierVendor &Add(const QString &vendorID, const QString &supplierID, const QString &key = QString());
    // Replaces the links by those of the supplier.
    void LoadVendors(const QString &supplierID);
};

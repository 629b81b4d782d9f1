#pragma once
// An inventory supplier (INVENTORY..tbInvSupplier) with the vendors linked
// to it: an exact supplier code at once, names beginning with the text
// through the "Supplier" listing.
#include "purchases/SupplierFields.h"

#include <QString>
#include <memory>

class clsSuppliersVendors;

class clsSupplier : public SupplierFields {
public:
    clsSupplier();
    ~clsSupplier();

    // True with the supplier found or chosen; "Item does not exists." when
    // the text is no code and begins no name. Found is left as it was.
    bool Validate(const QString &criteria);
    // The supplier of exactly this code; Found tells, and the fields keep
    // their values when there is none.
    void Search(const QString &criteria);
    // The supplier's vendor links, read again when they are not this
    // supplier's (so a supplier without links is read at every use).
    clsSuppliersVendors &Vendors();
    void setVendors(std::shared_ptr<clsSuppliersVendors> vendors);

private:
    QString sp_Search(int mode) const;
    std::shared_ptr<clsSuppliersVendors> vendors_;
};

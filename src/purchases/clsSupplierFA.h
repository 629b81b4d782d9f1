#pragma once
// A supplier of the fixed-asset system, through sp_Search_SupplierFA: an
// exact code at once, names beginning with the text through the
// "Supplier (F.A.)" listing.
#include "purchases/SupplierFields.h"

#include <QString>

class clsSupplierFA : public SupplierFields {
public:
    bool Validate(const QString &criteria);
    void Search(const QString &criteria);
};

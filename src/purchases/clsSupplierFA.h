#pragma once
// A supplier of the fixed-asset system, through sp_Search_SupplierFA: an
// exact code at once, names beginning with the text through the
// "Supplier (F.A.)" listing.
#include <QString>

class clsSupplierFA {
public:
    bool Found = false;
    QString SupplierName;
    QString SupplierID;

    bool Validate(const QString &criteria);
    void Search(const QString &criteria);
};

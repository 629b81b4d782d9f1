#pragma once
// The vendor (payee) lookup: an exact vendor ID, or the vendor listing over
// the names that start with the typed text.
#include <QString>

class clsVendor {
public:
    // True with the vendor found or chosen; "Item does not exists." when no
    // vendor's name starts with the text.
    bool Validate(QString &criteria, QString &vendorClass);
    // The VEND row of exactly this ID; Found tells.
    void Search(const QString &vendorID);

    bool Found = false;
    QString VendorID, Company, Addr1, Addr2, City, TIN, Class;
};

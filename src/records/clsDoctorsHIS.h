#pragma once
// The active hospital doctors linked to one vendor (VENDDOCTOR), read from
// the hospital's doctor table.
#include "records/HisCollection.h"

#include <QString>

struct clsDoctorHIS {
    QString DoctorID;
    double WithholdingTax = 0;
    double VAT = 0;
    QString TinNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

class clsDoctorsHIS : public HisCollection<clsDoctorHIS> {
public:
    // Replaces the contents by the vendor's linked doctors whose status is
    // "A", in the order the database returns them.
    void LoadVendorLink(const QString &vendorID);
};

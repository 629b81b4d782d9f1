#pragma once
// The hospital's registration with the tax authority, with the TIN split into
// the nine-digit number and the four-digit branch code.
#include <QString>

class clsBirSettings {
public:
    clsBirSettings();   // loads itself

    QString TIN;
    QString BranchCode;
    QString RegisteredName, LastName, FirstName, MiddleName, TradeName, Address1, Address2, RDOCode,
        Representative, RepresentativeTitle, ZipCode;

    void Load();
};

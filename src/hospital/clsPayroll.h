#pragma once
// The lookup of the payroll payable names: always opens the listing, whose
// "New Payable" button leads to the payroll links window's names tab.
#include <QString>

class clsPayroll {
public:
    bool Found = false;
    QString Description;
    QString Code;
    bool Search();
};

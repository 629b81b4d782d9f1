#pragma once
// The revenue-center lookup over REVCTR, the twin of clsCostCenter: an exact
// code at once, a description prefix through the "Revenue Center" listing.
#include "records/OrgUnitLookup.h"

class clsRevenueCenter : public orl::records::OrgUnitRecord {
public:
    clsRevenueCenter();
    // The name of the revenue center of that code (blanks around it
    // dropped); "" when there is none.
    QString Search_RevenueCenter(const QString &code) const { return nameOf(code, "Search_RevenueCenter"); }
};

#pragma once
// The department lookup over DEPARTMENTS: an exact code at once, a name
// prefix through the "Department" listing; Description is the name. Its
// failures reach the caller as they are.
#include "records/OrgUnitLookup.h"

class clsDepartment : public orl::records::OrgUnitRecord {
public:
    clsDepartment();
};

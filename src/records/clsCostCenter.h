#pragma once
// The cost-center lookup over CSTCTR: an exact code at once, a description
// prefix through the "Cost Center" listing; an empty text lists them all.
// Search settles an exact code without any dialog and tells through Found.
#include "records/OrgUnitLookup.h"

class clsCostCenter : public orl::records::OrgUnitRecord {
public:
    clsCostCenter();
    // The name of the cost center of that code (blanks around it dropped);
    // "" when there is none. Code and Description are not touched.
    QString Search_CostCenter(const QString &code) const { return nameOf(code, "Search_CostCenter"); }
    // An entry line's description: the account's title and " - " and the
    // found center's name, once; a title that already ends with the name
    // (an account kept for that one center) is left as it is.
    QString TitleWith(const QString &accountTitle) const;
};

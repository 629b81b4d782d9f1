#pragma once
// The cost-center lookup over CSTCTR: an exact code at once, a description
// prefix through the "Cost Center" listing; an empty text lists them all.
#include <QString>

class clsCostCenter {
public:
    QString Code;
    QString Description;

    // True with the cost center found or chosen; "Item does not exists." when
    // the text is no code and begins no description.
    bool Validate(const QString &criteria);
};

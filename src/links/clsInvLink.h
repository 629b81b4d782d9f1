#pragma once
// The name of an inventory location by its ID, for callers that hold a
// location's code; Found, Description and Code are the caller's to keep.
#include <QString>

class clsInvLink {
public:
    bool Found = false;
    QString Description;
    QString Code;

    // The location's name; "" when no location has the ID (blanks around it dropped).
    QString SearchInvLoc(const QString &locationID) const;
};

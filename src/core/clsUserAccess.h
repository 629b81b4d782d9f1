#pragma once
// The access rights of one user, loaded once and tested by access id.
#include <QString>
#include <vector>

class clsUserAccess {
public:
    void LoadSettings(const QString &userID);
    bool CanAccess(const QString &accessID) const;

private:
    struct Right { QString id; bool granted; };
    std::vector<Right> rights_;
};

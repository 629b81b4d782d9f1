#pragma once
// The access rights of one user, loaded once and tested by access id; the
// stored right can be read again where a right removed meanwhile matters.
#include <QString>
#include <vector>

class clsUserAccess {
public:
    void LoadSettings(const QString &userID);
    bool CanAccess(const QString &accessID) const;
    // The loaded right, and the stored one still grants it (one read by the
    // key): User Settings at another workstation may have taken it away.
    bool StillGranted(const QString &accessID) const;

private:
    struct Right { QString id; bool granted; };
    std::vector<Right> rights_;
    QString userID_;
};

#pragma once
// The GL group lookup over GLGROUP: an exact group code at once, a
// description prefix through the "G. L. Groups" listing.
#include <QString>

class clsGLGroup {
public:
    QString GroupClass;
    QString GroupType;
    // Set by Search only.
    bool Found = false;
    QString Description;
    QString GLGroup;

    // True with the group found or chosen; "Item does not exists." when the
    // text is no code and begins no description. The text is not trimmed.
    bool Validate(const QString &criteria);
    // The group of exactly this code; Found tells.
    void Search(const QString &criteria);

private:
    QString sp_Search(int mode, const QString &text) const;
};

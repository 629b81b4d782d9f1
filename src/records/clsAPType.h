#pragma once
// The payable type lookup over APTYPE: a number is tried as a code (any other
// text asks for the code "0"); otherwise the beginning of a description opens
// the "Payable Types" listing of the active types.
#include "records/CodeRecord.h"

#include <QString>

class clsAPType : public orl::records::CodeRecord {
public:
    // Code holds the type's number, as text.

    // True with a type found or chosen; the text is used as passed. When only
    // inactive types begin with it the listing opens empty.
    bool Validate(const QString &criteria);
    void Search(const QString &criteria);

private:
    QString sp_Search(qint16 mode, const QString &text) const;
    orl::db::Recordset exact(const QString &text) const;
};

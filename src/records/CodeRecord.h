#pragma once
// What a lookup of a code and its description hands back (the payable
// types, the ATC codes, the organisation units).
#include "platform/db/Recordset.h"

#include <QString>

namespace orl::records {

struct CodeRecord {
    // Set by Search only.
    bool Found = false;
    QString Description;
    QString Code;

    // Takes the code (under `codeColumn`) and the description of the row;
    // false past the last row.
    bool takeCode(const orl::db::Recordset &rs, const QString &codeColumn)
    {
        if (rs.eof())
            return false;
        Code = rs.text(codeColumn);
        Description = rs.text(QStringLiteral("Description"));
        return true;
    }
};

} // namespace orl::records

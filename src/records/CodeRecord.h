#pragma once
// What a lookup of a code and its description hands back (the payable
// types, the ATC codes, the organisation units).
#include <QString>

namespace orl::records {

struct CodeRecord {
    // Set by Search only.
    bool Found = false;
    QString Description;
    QString Code;
};

} // namespace orl::records

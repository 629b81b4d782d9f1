#pragma once
// The ATC lookup over tbATC: an exact code at once (whatever its status), the
// beginning of a description through the "ATC" listing of the active codes.
#include "records/CodeRecord.h"

#include <QString>

class clsATC : public orl::records::CodeRecord {
public:
    // True with one code found or chosen; the text is used as passed. Two rows
    // under one code are no exact match.
    bool Validate(const QString &criteria);
    void Search(const QString &criteria);

private:
    QString sp_Search(qint16 mode, const QString &text) const;
};

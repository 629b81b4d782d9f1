#pragma once
// Resolves a typed check number to one check: directly when one check
// matches, through the check listing when several do.
#include <QString>

class clsSearchCheck {
public:
    QString BankId;
    QString CheckNo;
    QString CVNo;
    // The row key of the check resolved, so a caller can address that very row.
    QString CheckId;

    // True when the text was resolved to one check, whose three properties
    // are then set.
    bool Validate(const QString &text);
    // The full list of checks through the voucher listing; the chosen value,
    // or the empty text.
    QString ListChecks();
};

#pragma once
// The lookup over the hospital's receivable (AR) codes: an exact code at
// once, a description prefix through the "AR Codes" listing. The link
// windows use Search to refuse a new code that is already an AR code.
#include <QString>

class clsARCode {
public:
    // True when the last Search found exactly one row; false before any.
    bool Found = false;
    QString Description;
    QString Code;

    // True with the code found or chosen (Code and Description then hold it);
    // "Item does not exists." when the text is no code and begins no
    // description. Found is not changed.
    bool Validate(const QString &criteria);
    // The code of exactly this text; Found tells, and Code and Description
    // keep their values when there is none.
    void Search(const QString &criteria);

private:
    // The statement of a mode: 1 exact, 2 count, 0 listing ("##" for the text).
    QString sp_Search(qint16 mode) const;
};

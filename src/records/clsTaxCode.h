#pragma once
// The withholding-tax code lookup over WTAXCODE: an exact code is taken at
// once; a text that is part of codes lists every code containing it in the
// "WITHHOLDING Tax CODES" listing. The account a code posts to is its own
// while codes carry accounts (EnableMultipleTaxCodes), else the default
// withholding-tax account.
#include <QString>

namespace orl::db {
class Recordset;
}

class clsTaxCode {
public:
    QString GLCode;
    // Set by Search only.
    bool Found = false;
    QString Description;
    QString TaxCode;
    // A rate in percent: 2 means 2 %.
    double TaxPercent = 0;

    // True with a code found or chosen; the text is used as passed. A text in
    // no code shows "Item does not exists."; false keeps the properties.
    bool Validate(const QString &criteria);
    // The code of exactly this text; Found tells, and the properties keep
    // their values when nothing is found.
    void Search(const QString &criteria);

private:
    QString sp_Search(int mode, const QString &text) const;
    bool fill(const orl::db::Recordset &rs);
};

namespace module1 {
// The GL account of a withholding-tax code: the code's own, else the default
// withholding-tax account (also for a code not on file).
QString GetGLCodeByTaxCode(const QString &taxCode);
} // namespace module1

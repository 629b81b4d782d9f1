// The code tables of payables: payment terms, payable types, modes of
// payment, and the list of alphanumeric tax codes. The withholding-tax codes
// themselves (WTAXCODE) are older than these and live with the listings.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

// Vendors, vouchers and check vouchers hold a term's code as a 16-bit number.
const MigrationDef payablesTerms("0600_payables_terms", R"SQL(
CREATE TABLE TERMS (
    TermsID INTEGER NOT NULL PRIMARY KEY CHECK (TermsID BETWEEN 0 AND 32767),
    Terms TEXT COLLATE CI,
    NoDays NUMERIC,
    Status TEXT NOT NULL DEFAULT 'A',
    PDC INTEGER
);
)SQL");

// Codes are whole numbers kept as text of digits; other tables hold them as
// 16-bit numbers.
const MigrationDef payablesTypes("0601_payables_aptype", R"SQL(
CREATE TABLE APTYPE (
    Code TEXT NOT NULL PRIMARY KEY COLLATE CI
        CHECK (Code <> '' AND ltrim(Code, '0123456789') = '' AND CAST(Code AS INTEGER) <= 32767),
    Description TEXT COLLATE CI,
    Status TEXT NOT NULL DEFAULT 'A',
    VATClass TEXT,
    AcctCode TEXT COLLATE CI,
    APAcct TEXT COLLATE CI,
    ITxAcctCode TEXT COLLATE CI,
    DisAcctCode TEXT COLLATE CI
);
)SQL");

const MigrationDef payablesModes("0602_payables_modesofpayment", R"SQL(
CREATE TABLE MODESOFPAYMENT (
    PaymentID TEXT NOT NULL PRIMARY KEY COLLATE CI CHECK (PaymentID <> '' AND ltrim(PaymentID, '0123456789') = ''),
    Modes TEXT COLLATE CI,
    Status TEXT NOT NULL DEFAULT 'A'
);
)SQL");

// Filled from outside the program; it only reads the list.
const MigrationDef payablesAtc("0603_payables_atc", R"SQL(
CREATE TABLE tbATC (
    ATC TEXT COLLATE CI,
    Description TEXT COLLATE CI,
    Status TEXT
);
CREATE INDEX tbATC_ATC ON tbATC (ATC);
)SQL");

} // namespace

void orl_register_payables_schema()
{
    orl::server::addMigration(payablesTerms);
    orl::server::addMigration(payablesTypes);
    orl::server::declareCodeColumns(payablesTypes, {
        {orl::server::CodeKind::Account, "APTYPE", "AcctCode", "Payable Type"},
        {orl::server::CodeKind::Account, "APTYPE", "APAcct", "Payable Type"},
        {orl::server::CodeKind::Account, "APTYPE", "ITxAcctCode", "Payable Type"},
        {orl::server::CodeKind::Account, "APTYPE", "DisAcctCode", "Payable Type"},
    });
    orl::server::declareNotCodes(payablesTypes, {
        {"APTYPE", "Code", "the payable types' own key"},
    });
    orl::server::addMigration(payablesModes);
    orl::server::addMigration(payablesAtc);
    orl::server::declareNotCodes(payablesAtc, {
        {"tbATC", "ATC", "the list of tax authority codes a tax code may carry, not a tax code of the books"},
    });
}

// Tables the listings and lookups read that no book of their own creates yet:
// checks, advances applied, vendors, tax codes, the chart of accounts and its
// groups, banks and the voucher payment links; and the view of all checks.
#include "platform/db/Connection.h"
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

const MigrationDef listingTables("0300_controls_tables", R"SQL(
CREATE TABLE CHECKS (
    CheckId INTEGER PRIMARY KEY AUTOINCREMENT,
    CVNo TEXT COLLATE CI,
    CheckNo TEXT COLLATE CI,
    ChkDate TEXT,
    Payee TEXT,
    Amount INTEGER NOT NULL DEFAULT 0,
    GlBank TEXT COLLATE CI,
    Period TEXT,
    Posted INTEGER NOT NULL DEFAULT 0,
    Cancelled INTEGER NOT NULL DEFAULT 0,
    Date_Cleared TEXT,
    ApVoucher TEXT COLLATE CI,
    Date_Adjusted TEXT,
    Batch TEXT COLLATE CI,
    BankId INTEGER,
    Date_Prepared TEXT,
    CheckType TEXT,
    Released INTEGER NOT NULL DEFAULT 0,
    Transfer TEXT,
    KeptByCashier TEXT,
    Date_Transfer TEXT,
    Encoder TEXT COLLATE CI,
    TransDate TEXT,
    EditEncoder TEXT COLLATE CI,
    EditTransDate TEXT,
    Cancelled_CvNo TEXT COLLATE CI,
    CvSeries TEXT COLLATE CI
);
CREATE INDEX CHECKS_CheckNo ON CHECKS (CheckNo, BankId);
CREATE INDEX CHECKS_CVNo ON CHECKS (CVNo);

CREATE TABLE ADVANCES (
    CVNO TEXT NOT NULL COLLATE CI,
    VOUCHER TEXT NOT NULL COLLATE CI,
    AMOUNT INTEGER NOT NULL DEFAULT 0,
    SEQNO INTEGER NOT NULL DEFAULT 0,
    CODE TEXT COLLATE CI,
    DOCSOURCE TEXT COLLATE CI
);
CREATE INDEX ADVANCES_Voucher ON ADVANCES (VOUCHER, SEQNO);
CREATE INDEX ADVANCES_CVNo ON ADVANCES (CVNO);

CREATE TABLE VEND (
    VendorID TEXT NOT NULL PRIMARY KEY COLLATE CI CHECK (length(VendorID) <= 8),
    Company TEXT COLLATE CI,
    Addr1 TEXT, Addr2 TEXT, Phone TEXT, VAT TEXT, City TEXT, PROV TEXT, ZIP TEXT,
    TIN TEXT, Contact TEXT, Fax TEXT,
    ACCT TEXT NOT NULL DEFAULT '',
    Class TEXT COLLATE CI,
    WTax TEXT COLLATE CI,
    LastName TEXT, FirstName TEXT, MiddleName TEXT,
    APType INTEGER NOT NULL DEFAULT 0,
    APTerm INTEGER NOT NULL DEFAULT 0,
    WTXRate REAL NOT NULL DEFAULT 0,
    VatRate REAL NOT NULL DEFAULT 0,
    INRate REAL NOT NULL DEFAULT 0,
    ATC TEXT COLLATE CI,
    Active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE WTAXCODE (
    TaxCode TEXT NOT NULL PRIMARY KEY COLLATE CI,
    TaxDesc TEXT,
    TaxPercent REAL,
    GLCode TEXT COLLATE CI
);

CREATE TABLE GLGROUP (
    GLGroup TEXT NOT NULL PRIMARY KEY COLLATE CI,
    Description TEXT COLLATE CI,
    Type TEXT COLLATE CI,
    Class TEXT COLLATE CI,
    MainGroup TEXT COLLATE CI
);

CREATE TABLE ACCTCODE (
    Code TEXT NOT NULL PRIMARY KEY COLLATE CI,
    Description TEXT COLLATE CI,
    Type TEXT COLLATE CI,
    Class TEXT COLLATE CI,
    GLGroup TEXT COLLATE CI,
    Mast_Dept TEXT COLLATE CI,
    Subsidiary INTEGER,
    DefaultDept TEXT COLLATE CI,
    Classification TEXT COLLATE CI,
    IsAPAccount INTEGER NOT NULL DEFAULT 0,
    BdgtCat TEXT,
    IsBankAcct INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE BANK (
    BankId INTEGER PRIMARY KEY CHECK (BankId BETWEEN -32768 AND 32767),
    Description TEXT COLLATE CI,
    Acct TEXT COLLATE CI,
    Status TEXT NOT NULL DEFAULT 'A' COLLATE CI,
    CheckNo INTEGER,
    ChkReportName TEXT
);

CREATE TABLE APCDB (
    ApVoucher TEXT NOT NULL COLLATE CI,
    CVNo TEXT NOT NULL COLLATE CI,
    Amt_Paid INTEGER NOT NULL DEFAULT 0,
    CvSeries TEXT COLLATE CI,
    Acct TEXT COLLATE CI,
    SeqNo INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX APCDB_ApVoucher ON APCDB (ApVoucher);
CREATE INDEX APCDB_CVNo ON APCDB (CVNo);

-- Every check with its release receipt; until the receipts have a table of
-- their own the receipt columns are empty.
CREATE VIEW ChecksAll AS
SELECT c.CheckNo AS Checkno, c.BankId AS BankID, c.CVNo, c.Cancelled, c.Posted, c.Payee, c.Amount,
       c.ChkDate, c.Date_Prepared, c.Date_Cleared, c.Date_Adjusted, c.Batch,
       NULL AS ORNo, NULL AS ORDate, NULL AS Receivedby
FROM CHECKS c;
)SQL");

// The listings of vendors and accounts are read in name order: the keys keep
// that order, so a long listing starts without sorting every row.
const MigrationDef listingKeys("0301_controls_listing_keys", R"SQL(
CREATE INDEX VEND_Company ON VEND (Company);
CREATE INDEX ACCTCODE_Description ON ACCTCODE (Description);
)SQL");

// The vouchers-to-pay listing reads, for each open voucher of the vendor,
// its printed number and its invoices: a probe of a key a voucher, two
// thousand of them for a busy supplier. On the server those keys are citext,
// whose ordered index lower-cases both sides of every comparison on the way
// down; a hash index lower-cases the voucher once and compares the few rows
// of its bucket. SQLite's keys of the CI collation compare in place, so its
// books keep the indexes they have.
const MigrationDef voucherLookupKeys("1042_controls_voucher_lookup_keys", [](orl::db::Connection &cn) {
    if (cn.backend() != orl::db::Backend::Postgres)
        return;
    cn.runScript(QStringLiteral("CREATE INDEX AP2_VoucherHash ON AP2 USING HASH (Voucher);"
                                "CREATE INDEX INVOICE_VoucherHash ON INVOICE USING HASH (APVoucher);"));
});

} // namespace

// The checks of one bank, by number: the bank's last issued check and a
// number's check read the bank's checks from the key, not every check.
const MigrationDef checksByBank("0302_controls_checks_by_bank", R"SQL(
CREATE INDEX IF NOT EXISTS CHECKS_Bank ON CHECKS (BankId, CheckNo);
)SQL");

// A check once printed is on paper whether or not it was handed out yet: the
// mark keeps its number and amount as printed.
const MigrationDef checksPrinted("0303_controls_checks_printed", R"SQL(
ALTER TABLE CHECKS ADD COLUMN Printed INTEGER NOT NULL DEFAULT 0;
)SQL");

// The account listing shows title, code and type in title order: a key of
// all three gives its rows without reading the table, and on the server in
// that order without sorting them. It serves the lookups by title as the key
// of the title alone did.
const MigrationDef accountListingKey("0304_controls_account_listing_key", R"SQL(
DROP INDEX ACCTCODE_Description;
CREATE INDEX ACCTCODE_Listing ON ACCTCODE (Description, Code, Type);
)SQL");

void orl_register_controls_schema()
{
    orl::server::addMigration(listingTables);
    orl::server::declareCodeColumns(listingTables, {
        {orl::server::CodeKind::Bank, "CHECKS", "BankId", "Cash Disbursement Book"},
        {orl::server::CodeKind::Account, "CHECKS", "GlBank", "Cash Disbursement Book"},
        {orl::server::CodeKind::Account, "ADVANCES", "CODE", "Advances"},
        {orl::server::CodeKind::Account, "VEND", "ACCT", "Vendors"},
        {orl::server::CodeKind::TaxCode, "VEND", "ATC", "Vendors"},
        {orl::server::CodeKind::PayableType, "VEND", "APType", "Vendors"},
        {orl::server::CodeKind::Account, "WTAXCODE", "GLCode", "Tax Account Codes"},
        {orl::server::CodeKind::CostCenter, "ACCTCODE", "DefaultDept", "Chart of Accounts"},
        {orl::server::CodeKind::Account, "BANK", "Acct", "Bank Accounts"},
        {orl::server::CodeKind::Account, "APCDB", "Acct", "Cash Disbursement Book"},
    });
    orl::server::declareNotCodes(listingTables, {
        {"VEND", "VendorID", "the vendors' own key"},
        {"VEND", "WTax", "whether the vendor is withheld, not a tax code"},
        {"WTAXCODE", "TaxCode", "the tax codes' own key"},
        {"ACCTCODE", "Code", "the chart's own key"},
        {"ACCTCODE", "Mast_Dept", "a mark of the account, not a cost center"},
        {"ACCTCODE", "IsAPAccount", "a mark"},
        {"ACCTCODE", "IsBankAcct", "a mark"},
        {"ACCTCODE", "GLGroup", "a group, not an account"},
        {"GLGROUP", "GLGroup", "the groups' own key"},
        {"BANK", "BankId", "the banks' own key"},
    });
    orl::server::addMigration(listingKeys);
    orl::server::addMigration(checksByBank);
    orl::server::addMigration(checksPrinted);
    orl::server::addMigration(accountListingKey);
    orl::server::addMigration(voucherLookupKeys);
}

// The books the voucher procedures write: AP vouchers with their printed
// numbers, journal lines and invoices; check vouchers; the receivable,
// cash-receipt and journal batches; fee transactions; the general ledger the
// closings fill; the period master; the links of staled and voided checks;
// the printed-number series.
//
// Money columns hold ten-thousandths (INTEGER); dates are "yyyy-MM-dd" text.
// The printed numbers are unique, so a save that finds its printed number
// taken by another document fails instead of sharing it.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

// AP and AP2 hold one row per voucher. Money follows the ten-thousandths rule, so 125.50 is stored
// as 1255000. sp_Update_AP does not name Paid, Balance, Posted or Cancelled, so a new voucher
// starts them at 0. The unique index on PrintVoucher leaves out blanks, so many vouchers may lack
// a printed number but no two share one. APDT and INVOICE have no unique key and no foreign key:
// the tables accept a repeated SeqNo, and lines without a header. Their indexes end in SeqNo to
// give a voucher's lines in order.
const MigrationDef payables("0200_core_payables", R"SQL(
CREATE TABLE AP (
    Voucher TEXT NOT NULL COLLATE CI PRIMARY KEY,
    VendorID TEXT COLLATE CI, Payee TEXT, VoucherDate TEXT, DueDate TEXT,
    Amount INTEGER NOT NULL DEFAULT 0, Paid INTEGER NOT NULL DEFAULT 0, Balance INTEGER NOT NULL DEFAULT 0,
    Particular TEXT, Period TEXT COLLATE CI, Posted INTEGER NOT NULL DEFAULT 0, Encoder TEXT COLLATE CI,
    Paidrep TEXT, Cancelled INTEGER NOT NULL DEFAULT 0, Terms TEXT, Trade INTEGER NOT NULL DEFAULT 0,
    Date_Adjusted TEXT, Batch TEXT COLLATE CI, TermsID INTEGER, APType INTEGER, Reference TEXT COLLATE CI,
    Others INTEGER NOT NULL DEFAULT 0, Acct TEXT COLLATE CI, FromRr INTEGER NOT NULL DEFAULT 0,
    Dept TEXT COLLATE CI, Spare TEXT, LastEdit TEXT, TransDate TEXT, Discount INTEGER NOT NULL DEFAULT 0,
    ApprovedDate TEXT, ApprovedBy TEXT, EditRemarks TEXT, PostedBy TEXT, PostedDate TEXT,
    ID INTEGER, HostName TEXT, EditEncoder TEXT,
    ModeOfPayment TEXT, isOrigBilling INTEGER NOT NULL DEFAULT 0, isAppCont INTEGER NOT NULL DEFAULT 0,
    isBIR INTEGER NOT NULL DEFAULT 0, isOrigRecpt INTEGER NOT NULL DEFAULT 0,
    isSuppComp INTEGER NOT NULL DEFAULT 0, isOthers INTEGER NOT NULL DEFAULT 0, DocOthers TEXT
);
CREATE INDEX AP_Period ON AP (Period);
CREATE INDEX AP_Vendor ON AP (VendorID);

CREATE TABLE AP2 (
    Voucher TEXT NOT NULL COLLATE CI PRIMARY KEY,
    PrintVoucher TEXT COLLATE CI, Division TEXT, APYear TEXT, APMonth TEXT, APSeries TEXT
);
CREATE UNIQUE INDEX AP2_PrintVoucher ON AP2 (PrintVoucher) WHERE PrintVoucher <> '';

CREATE TABLE APDT (
    Voucher TEXT NOT NULL COLLATE CI, SeqNo INTEGER,
    Acct TEXT COLLATE CI, Code TEXT COLLATE CI, Dept TEXT COLLATE CI, Description TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0, Period TEXT COLLATE CI
);
CREATE INDEX APDT_Voucher ON APDT (Voucher, SeqNo);

CREATE TABLE INVOICE (
    APVoucher TEXT NOT NULL COLLATE CI, VendorID TEXT COLLATE CI,
    Invoice TEXT COLLATE CI, PO TEXT COLLATE CI, RR TEXT COLLATE CI, InvDate TEXT,
    Amount INTEGER NOT NULL DEFAULT 0, Period TEXT COLLATE CI, SeqNo INTEGER, Source TEXT COLLATE CI DEFAULT 'AP',
    RecordNumber INTEGER, FGAmount INTEGER NOT NULL DEFAULT 0, FGRecordNumber INTEGER,
    AmountDiscount INTEGER NOT NULL DEFAULT 0, AmountVAT INTEGER NOT NULL DEFAULT 0,
    AmountDiscountRR INTEGER NOT NULL DEFAULT 0, AmountRR INTEGER NOT NULL DEFAULT 0,
    RRSource TEXT COLLATE CI, VatRate REAL NOT NULL DEFAULT 0, ItemClass TEXT COLLATE CI,
    DebitAcct TEXT COLLATE CI, CstCtr TEXT COLLATE CI
);
CREATE INDEX INVOICE_Voucher ON INVOICE (APVoucher, Source, SeqNo);
CREATE INDEX INVOICE_Vendor ON INVOICE (VendorID, Invoice);
)SQL");

// Laid out like the payables: CDB for the header, CDB2 for its printed number, unique unless
// blank, and CDBDT for the lines. VariousDr refuses Null, which is why sp_Insert_CDB sends 0 when
// its caller gives no value. Posted and Cancelled stand on header and line separately, and nothing
// in the tables keeps the two in step, so code that changes one must see to the other.
const MigrationDef disbursements("0201_core_disbursements", R"SQL(
CREATE TABLE CDB (
    CVNo TEXT NOT NULL COLLATE CI PRIMARY KEY,
    CVDate TEXT, CVAmt INTEGER NOT NULL DEFAULT 0, Particular TEXT, VendorID TEXT COLLATE CI, Payee TEXT,
    ApVoucher TEXT COLLATE CI, Period TEXT COLLATE CI,
    Posted INTEGER NOT NULL DEFAULT 0, PostedBy TEXT, PostedDate TEXT, Cancelled INTEGER NOT NULL DEFAULT 0,
    Encoder TEXT COLLATE CI, TransDate TEXT, EditEncoder TEXT COLLATE CI, EditTransDate TEXT,
    BankID INTEGER, APType INTEGER, VariousDr INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX CDB_Period ON CDB (Period);

CREATE TABLE CDB2 (
    CVNo TEXT NOT NULL COLLATE CI PRIMARY KEY,
    PrintCVNo TEXT COLLATE CI, Division TEXT, CVYear TEXT, CVMonth TEXT, CVSeries TEXT
);
CREATE UNIQUE INDEX CDB2_PrintCVNo ON CDB2 (PrintCVNo) WHERE PrintCVNo <> '';

CREATE TABLE CDBDT (
    CVNo TEXT NOT NULL COLLATE CI, SeqNo INTEGER,
    Code TEXT COLLATE CI, Dept TEXT COLLATE CI, Description TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0, Period TEXT COLLATE CI,
    Posted INTEGER NOT NULL DEFAULT 0, Cancelled INTEGER NOT NULL DEFAULT 0, Taxable TEXT,
    Spare1 TEXT, Spare2 TEXT
);
CREATE INDEX CDBDT_CVNo ON CDBDT (CVNo, SeqNo);
)SQL");

// The three journal books share one shape of header and of line.
const MigrationDef journals("0202_core_journals", R"SQL(
CREATE TABLE JV (
    Batch TEXT NOT NULL COLLATE CI PRIMARY KEY, BatchDate TEXT, Period TEXT COLLATE CI, BatchType TEXT COLLATE CI,
    Total INTEGER NOT NULL DEFAULT 0, Debits INTEGER NOT NULL DEFAULT 0, Credits INTEGER NOT NULL DEFAULT 0,
    Particular TEXT, Encoder TEXT COLLATE CI, Posted INTEGER NOT NULL DEFAULT 0, PostedBy TEXT, PostedDate TEXT,
    TransDate TEXT, Cancelled INTEGER NOT NULL DEFAULT 0, ReportDate TEXT, ReportType TEXT
);
CREATE TABLE CRB (
    Batch TEXT NOT NULL COLLATE CI PRIMARY KEY, BatchDate TEXT, Period TEXT COLLATE CI, BatchType TEXT COLLATE CI,
    Total INTEGER NOT NULL DEFAULT 0, Debits INTEGER NOT NULL DEFAULT 0, Credits INTEGER NOT NULL DEFAULT 0,
    Particular TEXT, Encoder TEXT COLLATE CI, Posted INTEGER NOT NULL DEFAULT 0, PostedBy TEXT, PostedDate TEXT,
    TransDate TEXT, Cancelled INTEGER NOT NULL DEFAULT 0, ReportDate TEXT, ReportType TEXT
);
CREATE TABLE AR (
    Batch TEXT NOT NULL COLLATE CI PRIMARY KEY, BatchDate TEXT, Period TEXT COLLATE CI, BatchType TEXT COLLATE CI,
    Total INTEGER NOT NULL DEFAULT 0, Debits INTEGER NOT NULL DEFAULT 0, Credits INTEGER NOT NULL DEFAULT 0,
    Particular TEXT, Encoder TEXT COLLATE CI, Posted INTEGER NOT NULL DEFAULT 0, PostedBy TEXT, PostedDate TEXT,
    TransDate TEXT, Cancelled INTEGER NOT NULL DEFAULT 0, ReportDate TEXT, ReportType TEXT
);
CREATE INDEX JV_Period ON JV (Period);
CREATE INDEX CRB_Period ON CRB (Period);
CREATE INDEX AR_Period ON AR (Period);

CREATE TABLE JV2 (
    Batch TEXT NOT NULL COLLATE CI PRIMARY KEY,
    PrintJVBatch TEXT COLLATE CI, Division TEXT, JVYear TEXT, JVMonth TEXT, JVSeries TEXT
);
CREATE UNIQUE INDEX JV2_PrintJVBatch ON JV2 (PrintJVBatch) WHERE PrintJVBatch <> '';

CREATE TABLE JVDT (
    Batch TEXT NOT NULL COLLATE CI, SeqNo INTEGER, Period TEXT COLLATE CI, Code TEXT COLLATE CI,
    Acct TEXT COLLATE CI, Dept TEXT COLLATE CI, BatchDate TEXT, ReportDate TEXT, Description TEXT, AcctName TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0, SubCode TEXT COLLATE CI,
    Voucher TEXT COLLATE CI, Posted INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE CRBDT (
    Batch TEXT NOT NULL COLLATE CI, SeqNo INTEGER, Period TEXT COLLATE CI, Code TEXT COLLATE CI,
    Acct TEXT COLLATE CI, Dept TEXT COLLATE CI, BatchDate TEXT, ReportDate TEXT, Description TEXT, AcctName TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0, SubCode TEXT COLLATE CI,
    Voucher TEXT COLLATE CI, Posted INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE ARDT (
    Batch TEXT NOT NULL COLLATE CI, SeqNo INTEGER, Period TEXT COLLATE CI, Code TEXT COLLATE CI,
    Acct TEXT COLLATE CI, Dept TEXT COLLATE CI, BatchDate TEXT, ReportDate TEXT, Description TEXT, AcctName TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0, SubCode TEXT COLLATE CI,
    Voucher TEXT COLLATE CI, Posted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX JVDT_Batch ON JVDT (Batch, SeqNo);
CREATE INDEX CRBDT_Batch ON CRBDT (Batch, SeqNo);
CREATE INDEX ARDT_Batch ON ARDT (Batch, SeqNo);
)SQL");

// The index on period and book lets the test for a closed book, say for period 202403, read only
// the matching entries. AUTOINCREMENT never gives an ID out twice, so rows deleted and filled
// again for a period get higher IDs than before. Period and BatchType refuse Null, since a row
// without them would belong to no closing.
const MigrationDef ledger("0203_core_ledger_periods", R"SQL(
-- Written only by the closing procedures; a book is closed for a period
-- while rows of that period and book are here.
CREATE TABLE GL (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Period TEXT NOT NULL COLLATE CI, BatchType TEXT NOT NULL COLLATE CI,
    Batch TEXT COLLATE CI, Voucher TEXT COLLATE CI, TransDate TEXT,
    Code TEXT COLLATE CI, Dept TEXT COLLATE CI, Description TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0,
    PostedBy TEXT, PostedDate TEXT
);
CREATE INDEX GL_PeriodBook ON GL (Period, BatchType);

CREATE TABLE PERIODS (
    Period TEXT NOT NULL COLLATE CI PRIMARY KEY,
    PD_Start TEXT, PD_END TEXT,
    APVoucher INTEGER
);
)SQL");

// sp_Insert_PFVoucherDetails fills only part of a fee row; columns without a default, such as
// PFVoucher, Tax and Net, stay Null until something else writes them. A check is known by bank and
// number together, so the same number at two banks makes two links. LastSeries starts at 0 for a
// new period, division and type. RevenueCode is created only if absent; a table already there is
// kept as it is and must have the CashAcct column declared below.
const MigrationDef feesAndLinks("0204_core_fees_links_series", R"SQL(
CREATE TABLE PFVoucherDetails (
    SEQNO INTEGER PRIMARY KEY AUTOINCREMENT,
    RefNum TEXT COLLATE CI, ReceiptNum TEXT COLLATE CI, ReceiptDate TEXT, Spare TEXT,
    DoctorID TEXT COLLATE CI, VendorID TEXT COLLATE CI, Doctor TEXT, Company TEXT, IDNum TEXT, Patient TEXT,
    Amount INTEGER NOT NULL DEFAULT 0, Withheld INTEGER NOT NULL DEFAULT 0, OtherAmount INTEGER NOT NULL DEFAULT 0,
    LineNo INTEGER, TransType TEXT COLLATE CI, TaxRate REAL NOT NULL DEFAULT 0, VatRate REAL NOT NULL DEFAULT 0,
    SC TEXT, Handling INTEGER NOT NULL DEFAULT 0, PHICID TEXT,
    PFVoucher TEXT COLLATE CI, Taxable INTEGER, VAT INTEGER, Tax INTEGER, BankChargeRate REAL, BankCharge INTEGER,
    Gross INTEGER, HandlingRate REAL, Net INTEGER, DrCode TEXT, AccountNum TEXT, DrShare INTEGER,
    IsHemoProcedure INTEGER NOT NULL DEFAULT 0, IsHouseCase INTEGER NOT NULL DEFAULT 0, HouseCase INTEGER
);
CREATE INDEX PFVoucherDetails_Ref ON PFVoucherDetails (RefNum);

-- Which document staled or voided a check: one link per check.
CREATE TABLE tbStaledCheckLink (
    BankID INTEGER NOT NULL, CheckNo TEXT NOT NULL COLLATE CI,
    Document TEXT NOT NULL COLLATE CI, AdjustDate TEXT, UserID TEXT COLLATE CI, Book TEXT COLLATE CI,
    LinkDate TEXT NOT NULL,
    PRIMARY KEY (BankID, CheckNo)
);

-- The printed-number series of each period and document type.
CREATE TABLE tbBatchNumbers (
    Period TEXT NOT NULL COLLATE CI, Division TEXT NOT NULL DEFAULT '' COLLATE CI,
    SeriesType TEXT NOT NULL COLLATE CI, LastSeries INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Period, Division, SeriesType)
);

-- The revenue-code link table, as far as the settings store reads it (the
-- doctors' payable account falls back to the cash account of code "MD").
CREATE TABLE IF NOT EXISTS RevenueCode (
    RevenueID TEXT NOT NULL COLLATE CI PRIMARY KEY,
    CashAcct TEXT COLLATE CI
);
)SQL");
// A new voucher takes the next row number of AP; without this index that is
// a read of every voucher of the books at every save.
const MigrationDef voucherRowNumbers("0205_core_voucher_row_numbers", R"SQL(
CREATE INDEX AP_ID ON AP (ID);
)SQL");
// The next voucher number of a period reads the numbers longer than a
// period's ten digits from their own small index (a month's sequence past
// 9999, a number typed by hand), so it never sorts the month; a save's check
// of its printed CV number finds the number by its key.
const MigrationDef numberLookups("0206_core_number_lookups", R"SQL(
CREATE INDEX IF NOT EXISTS AP_LongVoucher ON AP (Voucher) WHERE length(Voucher) > 10;
CREATE INDEX IF NOT EXISTS CDB2_PrintCVNoAll ON CDB2 (PrintCVNo);
)SQL");
// The next printed series of a month (printed-number templates) reads that
// month's series from the key, not every printed number of the books.
const MigrationDef seriesLookups("0207_core_series_lookups", R"SQL(
CREATE INDEX IF NOT EXISTS AP2_Series ON AP2 (APYear, APMonth, APSeries);
CREATE INDEX IF NOT EXISTS CDB2_Series ON CDB2 (CVYear, CVMonth, CVSeries);
CREATE INDEX IF NOT EXISTS JV2_Series ON JV2 (JVYear, JVMonth, JVSeries);
)SQL");
// The six-digit voucher series reads only the numbers of up to eight
// characters (its own, the credit memos and fee vouchers) from their index.
const MigrationDef shortNumbers("0208_core_short_voucher_numbers", R"SQL(
CREATE INDEX IF NOT EXISTS AP_ShortVoucher ON AP (Voucher) WHERE LENGTH(Voucher) <= 8;
)SQL");
// Each save of a document or master record from a window moves its stamp on;
// a window compares the stamp it read at load inside its save, so an older
// copy never replaces a later save. Kept apart from the records, so a save
// that writes its header again keeps the stamp.
const MigrationDef saveStamps("0209_core_save_stamps", R"SQL(
CREATE TABLE orl_save_stamps (
    RecordTable TEXT NOT NULL COLLATE CI, RecordKey TEXT NOT NULL COLLATE CI,
    Stamp INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (RecordTable, RecordKey)
);
)SQL");
} // namespace

// Adds the migrations in the order of their numbers, which is also the order they need: the index
// migrations from 0205 on name tables made by 0200 to 0202. Each table migration is followed by
// the declarations of its columns, which take the same definition. A new migration needs its
// constant above and a line here.
void orl_register_core_vouchers_schema()
{
    orl::server::addMigration(payables);
    // Table and column names are plain strings, so the compiler does not catch a misspelt one;
    // they must match the CREATE TABLE text. APDT lists both Acct and Code because sp_Insert_APDT
    // writes an account to each.
    orl::server::declareCodeColumns(payables, {
        {orl::server::CodeKind::Account, "AP", "Acct"},
        {orl::server::CodeKind::CostCenter, "AP", "Dept"},
        {orl::server::CodeKind::Vendor, "AP", "VendorID"},
        {orl::server::CodeKind::PayableType, "AP", "APType"},
        {orl::server::CodeKind::Account, "APDT", "Acct"},
        {orl::server::CodeKind::Account, "APDT", "Code"},
        {orl::server::CodeKind::CostCenter, "APDT", "Dept"},
        {orl::server::CodeKind::Vendor, "INVOICE", "VendorID"},
        {orl::server::CodeKind::Account, "INVOICE", "DebitAcct"},
        {orl::server::CodeKind::CostCenter, "INVOICE", "CstCtr"},
    });
    orl::server::addMigration(disbursements);
    // CDBDT has one account column, Code, so it has one account entry where APDT has two.
    orl::server::declareCodeColumns(disbursements, {
        {orl::server::CodeKind::Vendor, "CDB", "VendorID"},
        {orl::server::CodeKind::Bank, "CDB", "BankID"},
        {orl::server::CodeKind::PayableType, "CDB", "APType"},
        {orl::server::CodeKind::Account, "CDBDT", "Code"},
        {orl::server::CodeKind::CostCenter, "CDBDT", "Dept"},
    });
    orl::server::addMigration(journals);
    // The three line tables have the same columns, so each entry appears once per book; a code
    // column added to one belongs in all three groups.
    orl::server::declareCodeColumns(journals, {
        {orl::server::CodeKind::Account, "JVDT", "Acct"},
        {orl::server::CodeKind::Account, "JVDT", "Code"},
        {orl::server::CodeKind::CostCenter, "JVDT", "Dept"},
        {orl::server::CodeKind::Account, "CRBDT", "Acct"},
        {orl::server::CodeKind::Account, "CRBDT", "Code"},
        {orl::server::CodeKind::CostCenter, "CRBDT", "Dept"},
        {orl::server::CodeKind::Account, "ARDT", "Acct"},
        {orl::server::CodeKind::Account, "ARDT", "Code"},
        {orl::server::CodeKind::CostCenter, "ARDT", "Dept"},
        // The vendor of the AP voucher a line pays.
        {orl::server::CodeKind::Vendor, "JVDT", "SubCode"},
        {orl::server::CodeKind::Vendor, "CRBDT", "SubCode"},
        {orl::server::CodeKind::Vendor, "ARDT", "SubCode"},
    });
    // These columns carry "Acct" in their names but hold wording, not an account code; the third
    // text gives the reason.
    orl::server::declareNotCodes(journals, {
        {"JVDT", "AcctName", "the account's name as the line shows it"},
        {"CRBDT", "AcctName", "the account's name as the line shows it"},
        {"ARDT", "AcctName", "the account's name as the line shows it"},
    });
    orl::server::addMigration(ledger);
    // A ledger line has a single account column, unlike the journal lines, which carry Acct and
    // Code.
    orl::server::declareCodeColumns(ledger, {
        {orl::server::CodeKind::Account, "GL", "Code"},
        {orl::server::CodeKind::CostCenter, "GL", "Dept"},
    });
    orl::server::addMigration(feesAndLinks);
    // CashAcct is declared here even though RevenueCode may have been created elsewhere first.
    orl::server::declareCodeColumns(feesAndLinks, {
        {orl::server::CodeKind::Vendor, "PFVoucherDetails", "VendorID"},
        {orl::server::CodeKind::Bank, "tbStaledCheckLink", "BankID"},
        {orl::server::CodeKind::Account, "RevenueCode", "CashAcct"},
    });
    // Both look like codes of these books by name, but their values are the hospital's own.
    orl::server::declareNotCodes(feesAndLinks, {
        {"PFVoucherDetails", "DrCode", "the hospital's doctor code"},
        {"PFVoucherDetails", "AccountNum", "the patient's account number at the hospital"},
    });
    // Serves the MAX(ID) + 1 in sp_Update_AP: SQLite takes the largest value from the end of the
    // index, so 1200 gives 1201 without reading the table.
    orl::server::addMigration(voucherRowNumbers);
    // Period 202403 with sequence 9999 makes ten digits and stays out of the long-number index;
    // sequence 10000 makes eleven and goes in. SQLite uses a partial index only when the query's
    // own condition implies the index's, so a query must repeat length(Voucher) > 10.
    // CDB2_PrintCVNoAll has no condition, so a plain search by PrintCVNo can use it, which the
    // unique index on non-blank numbers does not allow.
    orl::server::addMigration(numberLookups);
    // Year and month lead the key, so one month's series lie together and in order. The series are
    // text and sort as text: "0010" follows "0009", but an unpadded "10" comes before "9".
    orl::server::addMigration(seriesLookups);
    // A six-digit number is in this index and a ten-digit one is not. A query must carry the same
    // length condition for SQLite to use it.
    orl::server::addMigration(shortNumbers);
    // The key joins table and record, so an AP voucher and a check voucher with the same number
    // have separate stamps. If a window loaded stamp 4 and another save has moved it to 5, the
    // comparison shows the window's copy is old.
    orl::server::addMigration(saveStamps);
}

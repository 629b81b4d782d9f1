// The tables of the periods and the closing: the fiscal years, the beginning
// balances the month's posting takes into the ledger, and the balances the
// financial preparation leaves for the general-ledger reports.
//
// Money columns hold ten-thousandths (INTEGER); dates are "yyyy-MM-dd" text.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

const MigrationDef periodsTables("0720_periods_tables", R"SQL(
CREATE TABLE FiscalYears (
    FiscalYear TEXT NOT NULL COLLATE CI PRIMARY KEY,
    StartDate TEXT, EndDate TEXT
);

-- The opening balance of an account (and department) for a period; the
-- posting of the period's beginning balances copies them into GL as "BB".
CREATE TABLE BegBalance (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Period TEXT NOT NULL COLLATE CI,
    Code TEXT NOT NULL COLLATE CI, Dept TEXT COLLATE CI, Description TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BegBalance_Period ON BegBalance (Period);

-- What the financial preparation of a period leaves: per account and
-- department the month's debits and credits, those of the year up to the
-- month, and the balance of everything posted up to the month.
CREATE TABLE FinanceBalance (
    Period TEXT NOT NULL COLLATE CI,
    Code TEXT NOT NULL COLLATE CI, Dept TEXT NOT NULL DEFAULT '' COLLATE CI,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0,
    YTDDebit INTEGER NOT NULL DEFAULT 0, YTDCredit INTEGER NOT NULL DEFAULT 0,
    Balance INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Period, Code, Dept)
);
)SQL");

// A closing asks of every document of the month whether the ledger holds it
// already, under whatever month: without these that is a scan of the whole
// ledger per document, and a year's closing takes hours.
const MigrationDef periodsLedgerDocuments("0721_periods_ledger_documents", R"SQL(
CREATE INDEX GL_BookVoucher ON GL (BatchType, Voucher);
CREATE INDEX GL_BookBatch ON GL (BatchType, Batch);
)SQL");
// Which years had their balances forwarded ("FB") and which are closed
// ("YE"). Kept with the periods, since every closing and reopening of a month
// asks whether its year is closed; the name is the one stored books know it by.
const MigrationDef periodsYearPostings("2142_ledger_yearpostings", R"SQL(
CREATE TABLE GLYearPosting (
    Year INTEGER NOT NULL,
    Kind TEXT NOT NULL COLLATE CI,
    Account TEXT COLLATE CI,
    PostedDate TEXT,
    PRIMARY KEY (Year, Kind)
);
)SQL");
// A month's activity: its GL rows less those that open or close a balance
// (the balances forwarded into a year, a month's beginning balances and the
// year-end closing). Every column of every statement of income or expense
// reads it, so the closing is never December's income nor the opening
// January's.
const MigrationDef periodsActivity("2102_ledger_activity", R"SQL(
CREATE VIEW GLActivity AS
SELECT * FROM GL WHERE upper(COALESCE(BatchType, '')) NOT IN ('FB', 'BB', 'YE');
)SQL");
} // namespace

void orl_register_periods_schema()
{
    orl::server::addMigration(periodsTables);
    orl::server::declareCodeColumns(periodsTables, {
        {orl::server::CodeKind::Account, "BegBalance", "Code", "Beginning Balances"},
        {orl::server::CodeKind::CostCenter, "BegBalance", "Dept", "Beginning Balances"},
        {orl::server::CodeKind::Account, "FinanceBalance", "Code", "General Ledger"},
        {orl::server::CodeKind::CostCenter, "FinanceBalance", "Dept", "General Ledger"},
    });
    orl::server::addMigration(periodsLedgerDocuments);
    orl::server::addMigration(periodsYearPostings);
    orl::server::addMigration(periodsActivity);
    orl::server::declareCodeColumns(periodsYearPostings, {
        {orl::server::CodeKind::Account, "GLYearPosting", "Account", "Year End Closing"},
    });
}

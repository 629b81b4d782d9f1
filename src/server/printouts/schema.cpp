// The bank reconciliation's own tables, and the one list of bank transactions
// the reconciliation printouts read.
//
// A transaction is a check (CHECKS, cleared through its own Date_Cleared) or
// a line of a cash-receipt or journal batch on the bank's GL account; those
// lines are cleared by a row of tbBankTransCleared keyed as the transaction
// list names them (source, original document, line).
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

const MigrationDef bankRecon("0440_printouts_bank_recon", R"SQL(
CREATE TABLE IF NOT EXISTS BANKRECON (
    Period TEXT NOT NULL COLLATE CI, GLBank TEXT NOT NULL COLLATE CI,
    BalancePerBook INTEGER, BalancePerBank INTEGER, OutstandingCheck INTEGER, DepositInTransit INTEGER,
    PreviousBalancePerBook INTEGER, Disbursements INTEGER,
    ReportDate TEXT, LastEdited TEXT, LastEditedBy TEXT COLLATE CI,
    PRIMARY KEY (Period, GLBank)
);

CREATE TABLE IF NOT EXISTS BANKRECONDT (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Period TEXT NOT NULL COLLATE CI, GLBank TEXT NOT NULL COLLATE CI,
    Batch TEXT COLLATE CI, Amount INTEGER NOT NULL DEFAULT 0, Particulars TEXT, ReportDate TEXT
);
CREATE INDEX IF NOT EXISTS BANKRECONDT_Account ON BANKRECONDT (Period, GLBank);

CREATE TABLE IF NOT EXISTS tbBankTransCleared (
    DocSource TEXT NOT NULL COLLATE CI, OrigDocNum TEXT NOT NULL COLLATE CI, SeqNo INTEGER NOT NULL,
    Date_Cleared TEXT NOT NULL,
    PRIMARY KEY (DocSource, OrigDocNum, SeqNo)
);

CREATE VIEW IF NOT EXISTS BankTransactions AS
SELECT c.GlBank AS GLBank, c.CheckNo AS DocNum, c.CVNo AS OrigDocNum, 'CHECK' AS DocSource,
       c.Payee AS Particular, 0 AS Debit, c.Amount AS Credit, substr(c.ChkDate, 1, 10) AS DocDate,
       substr(c.Date_Cleared, 1, 10) AS Date_Cleared, 0 AS SeqNo, c.BankId AS BankId
FROM CHECKS c
WHERE c.Cancelled = 0
UNION ALL
SELECT d.Code, h.Batch, h.Batch, 'CRB', coalesce(nullif(d.Description, ''), h.Particular),
       d.Debit, d.Credit, substr(coalesce(d.BatchDate, h.BatchDate), 1, 10), k.Date_Cleared, d.SeqNo, NULL
FROM CRBDT d JOIN CRB h ON h.Batch = d.Batch
LEFT JOIN tbBankTransCleared k ON k.DocSource = 'CRB' AND k.OrigDocNum = d.Batch AND k.SeqNo = d.SeqNo
WHERE h.Cancelled = 0
UNION ALL
SELECT d.Code, h.Batch, h.Batch, 'JV', coalesce(nullif(d.Description, ''), h.Particular),
       d.Debit, d.Credit, substr(coalesce(d.BatchDate, h.BatchDate), 1, 10), k.Date_Cleared, d.SeqNo, NULL
FROM JVDT d JOIN JV h ON h.Batch = d.Batch
LEFT JOIN tbBankTransCleared k ON k.DocSource = 'JV' AND k.OrigDocNum = d.Batch AND k.SeqNo = d.SeqNo
WHERE h.Cancelled = 0;
)SQL");

} // namespace

void orl_register_printouts_schema()
{
    orl::server::addMigration(bankRecon);
    orl::server::declareCodeColumns(bankRecon, {
        {orl::server::CodeKind::Account, "BANKRECON", "GLBank"},
        {orl::server::CodeKind::Account, "BANKRECONDT", "GLBank"},
    });
    orl::server::declareNotCodes(bankRecon, {
        {"BANKRECON", "BalancePerBank", "an amount"},
    });
}

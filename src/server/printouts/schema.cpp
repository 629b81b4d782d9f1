// The bank reconciliation's own tables, the bank's book side and the one list
// of bank transactions the reconciliation printouts read.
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

// The bank's book side: every line of every book on a bank's cash account,
// the one source of the balance per book, the book adjustments, the
// transactions to clear and the deposits in transit. Each line says whether
// the book balance counts it (InBook: a check from before the books does
// not, nor a journal batch not yet posted), whether it is an adjustment the
// accountant has raised (Adjustment: an unposted journal batch) and whether
// the bank ever sees it (AtBank: the journal batch that voids a check, like
// the check, never reaches it; neither does an AP voucher's line).
//   - a check voucher by its checks (a check stands for its voucher's line on
//     the account, dated when it is written);
//   - a debit memo (a check voucher with no live check) by its lines, dated
//     as the month's closing posts them;
//   - the lines of cash-receipt (deposits included), receivable and journal
//     batches and of AP vouchers, on the account the closing posts them to.
// BankTransactions is what the bank can see of it.
const MigrationDef bankBookSide("2200_bank_book_side", R"SQL(
DROP VIEW BankTransactions;
CREATE VIEW BankBookSide AS
SELECT c.GlBank AS GLBank, c.CheckNo AS DocNum, c.CVNo AS OrigDocNum, 'CHECK' AS DocSource,
       c.Payee AS Particular, 0 AS Debit, c.Amount AS Credit, substr(c.ChkDate, 1, 10) AS DocDate,
       substr(c.Date_Cleared, 1, 10) AS Date_Cleared, 0 AS SeqNo, c.BankId AS BankId,
       CASE WHEN COALESCE(c.Period, '') = '000000' THEN 0 ELSE 1 END AS InBook, 0 AS Adjustment, 1 AS AtBank
FROM CHECKS c
WHERE c.Cancelled = 0
UNION ALL
SELECT d.Code, h.CVNo, h.CVNo, 'CDB', coalesce(nullif(d.Description, ''), h.Particular),
       d.Debit, d.Credit, substr(h.CVDate, 1, 10), k.Date_Cleared, COALESCE(d.SeqNo, 0), h.BankID, 1, 0, 1
FROM CDBDT d JOIN CDB h ON h.CVNo = d.CVNo
LEFT JOIN tbBankTransCleared k ON k.DocSource = 'CDB' AND k.OrigDocNum = d.CVNo AND k.SeqNo = COALESCE(d.SeqNo, 0)
WHERE h.Cancelled = 0 AND d.Cancelled = 0
  AND NOT EXISTS (SELECT 1 FROM CHECKS c WHERE c.CVNo = h.CVNo AND c.Cancelled = 0)
UNION ALL
SELECT COALESCE(NULLIF(d.Code, ''), d.Acct), h.Batch, h.Batch, 'CRB', coalesce(nullif(d.Description, ''), h.Particular),
       d.Debit, d.Credit, substr(coalesce(d.BatchDate, h.BatchDate), 1, 10), k.Date_Cleared, d.SeqNo, NULL, 1, 0, 1
FROM CRBDT d JOIN CRB h ON h.Batch = d.Batch
LEFT JOIN tbBankTransCleared k ON k.DocSource = 'CRB' AND k.OrigDocNum = d.Batch AND k.SeqNo = d.SeqNo
WHERE h.Cancelled = 0
UNION ALL
SELECT COALESCE(NULLIF(d.Code, ''), d.Acct), h.Batch, h.Batch, 'AR', coalesce(nullif(d.Description, ''), h.Particular),
       d.Debit, d.Credit, substr(coalesce(d.BatchDate, h.BatchDate), 1, 10), k.Date_Cleared, d.SeqNo, NULL, 1, 0, 1
FROM ARDT d JOIN AR h ON h.Batch = d.Batch
LEFT JOIN tbBankTransCleared k ON k.DocSource = 'AR' AND k.OrigDocNum = d.Batch AND k.SeqNo = d.SeqNo
WHERE h.Cancelled = 0
UNION ALL
SELECT COALESCE(NULLIF(d.Code, ''), d.Acct), h.Batch, h.Batch, 'JV', coalesce(nullif(d.Description, ''), h.Particular),
       d.Debit, d.Credit, substr(coalesce(d.BatchDate, h.BatchDate), 1, 10), k.Date_Cleared, d.SeqNo, NULL,
       CASE WHEN h.Posted <> 0 THEN 1 ELSE 0 END, CASE WHEN h.Posted <> 0 THEN 0 ELSE 1 END,
       CASE WHEN EXISTS (SELECT 1 FROM CHECKS c WHERE c.Batch = h.Batch AND c.Cancelled = 0
                         AND COALESCE(c.Date_Adjusted, '') <> ''
                         AND c.GlBank = COALESCE(NULLIF(d.Code, ''), d.Acct)) THEN 0 ELSE 1 END
FROM JVDT d JOIN JV h ON h.Batch = d.Batch
LEFT JOIN tbBankTransCleared k ON k.DocSource = 'JV' AND k.OrigDocNum = d.Batch AND k.SeqNo = d.SeqNo
WHERE h.Cancelled = 0
UNION ALL
SELECT COALESCE(NULLIF(d.Code, ''), d.Acct), h.Voucher, h.Voucher, 'AP', coalesce(nullif(d.Description, ''), h.Particular),
       d.Debit, d.Credit, substr(h.VoucherDate, 1, 10), NULL, COALESCE(d.SeqNo, 0), NULL, 1, 0, 0
FROM APDT d JOIN AP h ON h.Voucher = d.Voucher
WHERE h.Cancelled = 0;

CREATE VIEW BankTransactions AS
SELECT t.GLBank, t.DocNum, t.OrigDocNum, t.DocSource, t.Particular, t.Debit, t.Credit, t.DocDate,
       t.Date_Cleared, t.SeqNo, t.BankId
FROM BankBookSide t
WHERE t.AtBank = 1;
)SQL");

} // namespace

void orl_register_printouts_schema()
{
    orl::server::addMigration(bankRecon);
    orl::server::addMigration(bankBookSide);
    orl::server::declareCodeColumns(bankRecon, {
        {orl::server::CodeKind::Account, "BANKRECON", "GLBank", "Bank Reconciliation Entry"},
        {orl::server::CodeKind::Account, "BANKRECONDT", "GLBank", "Bank Reconciliation Entry"},
    });
    orl::server::declareNotCodes(bankRecon, {
        {"BANKRECON", "BalancePerBank", "an amount"},
    });
}

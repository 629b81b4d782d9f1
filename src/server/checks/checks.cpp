// The checks after their voucher: the receipt a payee gives when a check is
// released to him, the view of every check with that receipt, the
// cancellation of a check that was never posted, the checks the cashier
// takes over from accounting on a day, and the work rows of the printed
// list of received checks.
#include "server/checks/checks.h"
#include "server/core/CodeColumns.h"

#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"
#include "server/disbursements/checkstate.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

// A receipt belongs to one check: its voucher, number and bank. The view
// shows each check with its receipt, and the columns the check windows
// address a check by (its row key, the hand-over to the cashier).
// The list of received checks is printed from rows kept per workstation
// session, so two workstations printing at once each print their own.
const MigrationDef checksReceipts("1040_checks_receipts", R"SQL(
CREATE TABLE CheckOR (
    CVNo TEXT NOT NULL DEFAULT '' COLLATE CI,
    CheckNo TEXT NOT NULL COLLATE CI,
    BankId INTEGER NOT NULL,
    ORNo TEXT,
    Receivedby TEXT,
    ORDate TEXT
);
CREATE UNIQUE INDEX CheckOR_Check ON CheckOR (CVNo, CheckNo, BankId);

DROP VIEW ChecksAll;
CREATE VIEW ChecksAll AS
SELECT c.CheckId, c.CheckNo AS Checkno, c.BankId AS BankID, c.CVNo, c.Cancelled, c.Posted, c.Payee, c.Amount,
       c.ChkDate, c.Date_Prepared, c.Date_Cleared, c.Date_Adjusted, c.Batch, c.GlBank, c.Released, c.Transfer,
       c.Date_Transfer, o.ORNo, o.ORDate, o.Receivedby
FROM CHECKS c
LEFT JOIN CheckOR o ON o.CVNo = COALESCE(c.CVNo, '') AND o.CheckNo = c.CheckNo AND o.BankId = c.BankId;

CREATE TABLE CheckCancellation (
    CheckId INTEGER NOT NULL PRIMARY KEY,
    CheckNo TEXT COLLATE CI,
    CVNo TEXT COLLATE CI,
    BankId INTEGER,
    APVouchers TEXT,
    Amount INTEGER NOT NULL DEFAULT 0,
    CancelledBy TEXT COLLATE CI,
    Reason TEXT NOT NULL,
    CancelledAt TEXT NOT NULL
);

CREATE TABLE TempOutstanding (
    Session TEXT NOT NULL,
    SeqNo INTEGER NOT NULL,
    CHECKNO TEXT COLLATE CI,
    PAYEE TEXT,
    Amount INTEGER NOT NULL DEFAULT 0,
    CHKDATE TEXT,
    CVNo TEXT COLLATE CI,
    APVOUCHER TEXT COLLATE CI,
    BankId INTEGER
);
CREATE INDEX TempOutstanding_Session ON TempOutstanding (Session, SeqNo);
)SQL");

// (check number, check voucher, AP vouchers, amount, employee, reason). The
// check is the live one of that number and voucher; a check that is gone,
// cancelled, posted or cleared is refused, so a second press changes nothing.
const ProcedureDef cancelCheck("sp_CancelCheck", [](Connection &cn, const Args &a) {
    requireArity(a, {6}, "sp_CancelCheck");
    const QString checkNo = a.trimmed(0);
    const QString cvNo = a.trimmed(1);
    if (checkNo.isEmpty())
        refuse(QStringLiteral("No check number was given to cancel."));
    orl::db::Transaction tx(cn);
    // A check is posted with its voucher: a posted voucher's check is posted
    // whatever its own flag says.
    Recordset rs = cn.Open(QStringLiteral("SELECT k.CheckId, k.BankId, k.Released, k.Date_Cleared, k.Date_Adjusted, k.Batch, "
                                          "CASE WHEN k.Posted <> 0 OR EXISTS (SELECT 1 FROM CDB d WHERE d.CVNo = k.CVNo "
                                          "AND d.Posted <> 0 AND d.Cancelled = 0) THEN 1 ELSE 0 END AS Posted, "
                                          "COALESCE(k.Date_Cleared, '') AS Cleared "
                                          "FROM CHECKS k WHERE k.CheckNo = ? AND "
                                          "COALESCE(k.CVNo, '') = ? AND k.Cancelled = 0 ORDER BY k.CheckId"),
                           {checkNo, cvNo});
    if (rs.RecordCount() == 0) {
        const bool any = cn.Open(QStringLiteral("SELECT CheckId FROM CHECKS WHERE CheckNo = ? AND COALESCE(CVNo, '') = ?"),
                                 {checkNo, cvNo})
                             .RecordCount() > 0;
        refuse(any ? QStringLiteral("Check %1 was already cancelled.").arg(checkNo)
                   : QStringLiteral("Check %1 of voucher %2 does not exist.").arg(checkNo, cvNo));
    }
    if (rs.RecordCount() > 1)
        refuse(QStringLiteral("Check %1 of voucher %2 is in more than one bank.").arg(checkNo, cvNo));
    // A void or a stale stands on the check: its document would be left
    // reversing a check that no longer exists.
    if (!rs.text(QStringLiteral("Date_Adjusted")).trimmed().isEmpty())
        refuse(QStringLiteral("Check %1 %2 by %3. Nothing was cancelled.")
                   .arg(checkNo, orl::server::disbursements::checkStateText(cn, rs),
                        rs.text(QStringLiteral("Batch")).trimmed()));
    if (rs.Fields(QStringLiteral("Posted")).toInt() != 0)
        refuse(QStringLiteral("Check %1 was already posted.").arg(checkNo));
    // The bank paid it: cancelling it would leave the reconciliation off by
    // its amount, as a cleared check's voucher is not cancelled either.
    if (!rs.text(QStringLiteral("Cleared")).trimmed().isEmpty())
        refuse(QStringLiteral("Check %1 has cleared the bank. Nothing was cancelled.").arg(checkNo));
    const qint64 checkId = rs.Fields(QStringLiteral("CheckId")).toInt();
    cn.Execute(QStringLiteral("UPDATE CHECKS SET Cancelled = 1 WHERE CheckId = ?"), {checkId});
    cn.Execute(QStringLiteral("INSERT INTO CheckCancellation (CheckId, CheckNo, CVNo, BankId, APVouchers, Amount, "
                              "CancelledBy, Reason, CancelledAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {checkId, checkNo, cvNo, rs.Fields(QStringLiteral("BankId")).Value(), a.text(2),
                QVariant::fromValue(a.money(3)), a.trimmed(4), a.trimmed(5), stamp()});
    tx.commit();
    return Recordset();
});

// A check looked up walks from the vendor to its AP vouchers, from each to
// the lines that paid it and from each line to its check voucher or batch,
// asking whether that document was cancelled, and from the voucher to its
// accounts: one probe of a key after another. On the server the keys are
// citext, whose ordered index lower-cases both sides of every comparison on
// the way down: a hash index lower-cases the key once and compares the few
// rows of its bucket, and the question whether a document was cancelled goes
// to an index of the cancelled ones alone, which are few. SQLite's keys of
// the CI collation compare in place, and its planner keeps to the unique
// keys for that question, so its books keep the indexes they have.
const MigrationDef checkLookupKeys("1041_checks_lookup_keys", [](orl::db::Connection &cn) {
    if (cn.backend() != orl::db::Backend::Postgres)
        return;
    cn.runScript(QStringLiteral("CREATE INDEX CDB_CancelledCVNo ON CDB (CVNo) WHERE COALESCE(Cancelled, 0) <> 0;"
                                "CREATE INDEX JV_CancelledBatch ON JV (Batch) WHERE COALESCE(Cancelled, 0) <> 0;"
                                "CREATE INDEX APCDB_ApVoucherHash ON APCDB USING HASH (ApVoucher);"
                                "CREATE INDEX APCDB_CVNoHash ON APCDB USING HASH (CVNo);"
                                "CREATE INDEX CDB_CVNoHash ON CDB USING HASH (CVNo);"
                                "CREATE INDEX AP_VendorHash ON AP USING HASH (VendorID);"
                                "CREATE INDEX ACCTCODE_CodeHash ON ACCTCODE USING HASH (Code);"
                                "CREATE INDEX VEND_VendorHash ON VEND USING HASH (VendorID);"));
});

// The check vouchers whose live check a journal batch voided: the void gives
// the payable back, so what they paid is open again; the links stay as they
// were written for the day the batch is cancelled.
const MigrationDef voidedCheckVouchers("2151_checks_voided_check_vouchers", R"SQL(
CREATE VIEW VoidedCheckVouchers AS
SELECT k.CVNo AS CVNo, k.CheckNo AS CheckNo, k.BankId AS BankId, k.Batch AS Batch
FROM CHECKS k JOIN JV j ON j.Batch = k.Batch
WHERE k.Cancelled = 0 AND COALESCE(k.CVNo, '') <> '' AND COALESCE(k.Date_Adjusted, '') <> ''
  AND COALESCE(j.Cancelled, 0) = 0;
)SQL");

const ProcedureDef takeBackAdjustment("sp_TakeBackCheckAdjustment", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_TakeBackCheckAdjustment");
    orl::server::checks::takeBackAdjustment(cn, a.trimmed(0), a.trimmed(1));
    return Recordset();
});
} // namespace

namespace orl::server::checks {

Recordset ReceivableChecks(Connection &cn, const QDate &day, const QString &bank)
{
    bool numeric = false;
    const int bankId = bank.trimmed().toInt(&numeric);
    if (!day.isValid())
        refuse(QStringLiteral("The receiving date is not valid."));
    // Checks handed over to the cashier by that day and not yet received,
    // and those received on that very day (a save takes them back first).
    return cn.Open(QStringLiteral(
                       "SELECT k.CheckNo, k.Date_Transfer, k.Payee, k.Amount, k.ChkDate, k.CVNo, "
                       "COALESCE(NULLIF(k.ApVoucher, ''), (SELECT MIN(p.ApVoucher) FROM APCDB p WHERE p.CVNo = k.CVNo)) "
                       "AS ApVoucher, k.CheckId "
                       "FROM CHECKS k WHERE k.BankId = ? AND k.Cancelled = 0 AND ("
                       "(k.Transfer = 'A' AND COALESCE(k.Date_Transfer, '') = '' AND COALESCE(k.Date_Adjusted, '') = '' "
                       "AND substr(COALESCE(k.Date_Prepared, k.ChkDate, ''), 1, 10) <= ?) "
                       "OR substr(COALESCE(k.Date_Transfer, ''), 1, 10) = ?) "
                       "ORDER BY k.CheckNo, k.CheckId"),
                   {numeric ? QVariant(bankId) : QVariant(), day.toString(QStringLiteral("yyyy-MM-dd")),
                    day.toString(QStringLiteral("yyyy-MM-dd"))});
}


void takeBackAdjustment(Connection &cn, const QString &document, const QString &book)
{
    if (document.isEmpty())
        return;
    const bool journal = book.compare(QStringLiteral("JV"), Qt::CaseInsensitive) == 0;
    orl::db::Transaction tx(cn);
    // The link names the book; a check adjusted before the links were kept
    // is the journal's when its batch is a journal batch.
    Recordset rs = cn.Open(QStringLiteral("SELECT k.CheckId, k.CheckNo, k.BankId, COALESCE(k.CVNo, '') AS CVNo, "
                                          "COALESCE(s.Book, CASE WHEN EXISTS (SELECT 1 FROM JV j WHERE j.Batch = k.Batch) "
                                          "THEN 'JV' ELSE 'AP' END) AS Book "
                                          "FROM CHECKS k LEFT JOIN tbStaledCheckLink s ON s.BankID = k.BankId "
                                          "AND s.CheckNo = k.CheckNo AND s.Document = k.Batch "
                                          "WHERE k.Batch = ? AND COALESCE(k.Date_Adjusted, '') <> '' AND k.Cancelled = 0 "
                                          "ORDER BY k.CheckId"),
                           {document});
    for (; !rs.eof(); rs.MoveNext()) {
        if ((rs.text(QStringLiteral("Book")).trimmed().compare(QStringLiteral("JV"), Qt::CaseInsensitive) == 0) != journal)
            continue;
        const QString checkNo = rs.text(QStringLiteral("CheckNo"));
        const QString cvNo = rs.text(QStringLiteral("CVNo"));
        if (journal && !cvNo.isEmpty()) {
            // The void opened the vouchers the check paid; taking it back pays
            // them again, which a payment made since must leave room for. A
            // link on a credit memo moves the balance of the voucher holding it.
            Recordset over = cn.Open(
                QStringLiteral("SELECT h.Voucher, h.Balance, SUM(l.Amt_Paid) AS Paid, MAX(h.Cancelled) AS Cancelled, "
                               "MAX(h.Adjusted) AS Adjusted "
                               "FROM APCDB l JOIN APOpenBalance o ON o.Voucher = l.ApVoucher "
                               "JOIN APOpenBalance h ON h.Voucher = o.Holder "
                               "WHERE l.CVNo = ? AND COALESCE(l.CvSeries, '') <> 'JV' "
                               "GROUP BY h.Voucher, h.Balance "
                               "HAVING MAX(h.Cancelled) <> 0 OR MAX(h.Adjusted) <> 0 "
                               "OR (SUM(l.Amt_Paid) > 0 AND h.Balance < SUM(l.Amt_Paid)) "
                               "OR (SUM(l.Amt_Paid) < 0 AND h.Balance > SUM(l.Amt_Paid)) "
                               "ORDER BY h.Voucher LIMIT 1"),
                {cvNo});
            if (!over.eof())
                refuse(QStringLiteral("Check %1 of check voucher %2 paid AP voucher %3, which owes %4 now: batch %5 "
                                      "cannot be cancelled while the voucher's later payment stands.")
                           .arg(checkNo, cvNo, over.text(QStringLiteral("Voucher")).trimmed(),
                                over.money(QStringLiteral("Balance")).toFixed(2), document));
        }
        cn.Execute(QStringLiteral("DELETE FROM tbStaledCheckLink WHERE BankID = ? AND CheckNo = ? AND Document = ?"),
                   {rs.Fields(QStringLiteral("BankId")).Value(), checkNo, document});
        cn.Execute(QStringLiteral("UPDATE CHECKS SET Batch = NULL, Date_Adjusted = NULL WHERE CheckId = ?"),
                   {rs.Fields(QStringLiteral("CheckId")).Value()});
    }
    // The batch that reversed an AP voucher gives the voucher back to the
    // payables as well: cancelled, it reverses nothing.
    if (journal)
        cn.Execute(QStringLiteral("UPDATE AP SET Date_Adjusted = NULL, Batch = NULL WHERE Batch = ? "
                                  "AND COALESCE(Date_Adjusted, '') <> '' AND Cancelled = 0"),
                   {document});
    tx.commit();
}

} // namespace orl::server::checks

void orl_register_checks_checks()
{
    orl::server::addMigration(checksReceipts);
    orl::server::addMigration(checkLookupKeys);
    orl::server::declareCodeColumns(checksReceipts, {
        {orl::server::CodeKind::Bank, "CheckOR", "BankId", "Check Release to Cashier"},
        {orl::server::CodeKind::Bank, "CheckCancellation", "BankId", "Check Cancellation"},
    });
    orl::server::declareNotCodes(checksReceipts, {
        {"TempOutstanding", "BankId", "work rows of one listing, rebuilt each time"},
    });
    orl::db::Registry::add(cancelCheck);
    orl::server::addMigration(voidedCheckVouchers);
    orl::db::Registry::add(takeBackAdjustment);
}

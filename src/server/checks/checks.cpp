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
    Recordset rs = cn.Open(QStringLiteral("SELECT CheckId, BankId, Posted, COALESCE(Date_Cleared, '') AS Cleared "
                                          "FROM CHECKS WHERE CheckNo = ? AND "
                                          "COALESCE(CVNo, '') = ? AND Cancelled = 0 ORDER BY CheckId"),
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

} // namespace orl::server::checks

void orl_register_checks_checks()
{
    orl::server::addMigration(checksReceipts);
    orl::server::addMigration(checkLookupKeys);
    orl::server::declareCodeColumns(checksReceipts, {
        {orl::server::CodeKind::Bank, "CheckOR", "BankId"},
        {orl::server::CodeKind::Bank, "CheckCancellation", "BankId"},
    });
    orl::server::declareNotCodes(checksReceipts, {
        {"TempOutstanding", "BankId", "work rows of one listing, rebuilt each time"},
    });
    orl::db::Registry::add(cancelCheck);
}

// AP - Others vouchers: the open items they settle and the two tables only
// their save writes. An open item is what one uncancelled batch of a journal
// book or check voucher credits to the other-payables account; its balance is
// that credit less what the other live AP - Others vouchers pay on it.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

// One row per open item a voucher settles; a save replaces all rows of its voucher.
const MigrationDef apOthersTable("0900_payables_apothers", R"SQL(
CREATE TABLE APOTHERS (
    ACCT TEXT NOT NULL COLLATE CI,
    BATCHTYPE TEXT NOT NULL COLLATE CI,
    BATCHNUM TEXT NOT NULL COLLATE CI,
    BATCHDATE TEXT,
    DEBIT INTEGER NOT NULL DEFAULT 0,
    CREDIT INTEGER NOT NULL DEFAULT 0,
    VOUCHER TEXT NOT NULL COLLATE CI,
    SEQNO INTEGER
);
CREATE INDEX APOTHERS_Voucher ON APOTHERS (VOUCHER, SEQNO);
CREATE INDEX APOTHERS_Item ON APOTHERS (ACCT, BATCHTYPE, BATCHNUM);
)SQL");

// One row per AP - Others voucher. Its "ROWID" column is the voucher's own
// count of open-item rows, so the table has a key of its own and the column
// is always named in quotes.
const MigrationDef vatTable("0901_payables_vat", R"SQL(
CREATE TABLE VAT (
    VATID INTEGER PRIMARY KEY AUTOINCREMENT,
    VOUCHER TEXT NOT NULL COLLATE CI,
    "ROWID" INTEGER,
    GROSS INTEGER NOT NULL DEFAULT 0,
    VRATE INTEGER NOT NULL DEFAULT 0,
    VAT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX VAT_Voucher ON VAT (VOUCHER);
)SQL");

// Voucher as typed and the account: the account's items as that voucher sees
// them, oldest first. O is the batch's credit to the account, a what is left
// of it after the other live vouchers, p what this voucher pays (nothing
// while it is not saved), B what is left after it. An item is listed while
// something is left before this voucher or this voucher pays on it.
const ProcedureDef loadAPOthers("sp_Load_AP_Others", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {2}, "sp_Load_AP_Others");
    const QString voucher = a.trimmed(0);
    const QString acct = a.trimmed(1);
    return cn.Open(
        QStringLiteral(
            "WITH items AS ("
            " SELECT 'JV' AS BatchType, h.Batch AS BatchNum, h.BatchDate AS BatchDate, SUM(d.Credit) AS O"
            " FROM JVDT d JOIN JV h ON h.Batch = d.Batch"
            " WHERE COALESCE(h.Cancelled, 0) = 0 AND COALESCE(NULLIF(d.Code, ''), d.Acct) = ? AND d.Credit > 0"
            " GROUP BY h.Batch, h.BatchDate"
            " UNION ALL"
            " SELECT 'CR', h.Batch, h.BatchDate, SUM(d.Credit)"
            " FROM CRBDT d JOIN CRB h ON h.Batch = d.Batch"
            " WHERE COALESCE(h.Cancelled, 0) = 0 AND COALESCE(NULLIF(d.Code, ''), d.Acct) = ? AND d.Credit > 0"
            " GROUP BY h.Batch, h.BatchDate"
            " UNION ALL"
            " SELECT 'AR', h.Batch, h.BatchDate, SUM(d.Credit)"
            " FROM ARDT d JOIN AR h ON h.Batch = d.Batch"
            " WHERE COALESCE(h.Cancelled, 0) = 0 AND COALESCE(NULLIF(d.Code, ''), d.Acct) = ? AND d.Credit > 0"
            " GROUP BY h.Batch, h.BatchDate"
            " UNION ALL"
            " SELECT 'CD', h.CVNo, h.CVDate, SUM(d.Credit)"
            " FROM CDBDT d JOIN CDB h ON h.CVNo = d.CVNo"
            " WHERE COALESCE(h.Cancelled, 0) = 0 AND d.Code = ? AND d.Credit > 0"
            " GROUP BY h.CVNo, h.CVDate),"
            " paid AS ("
            " SELECT o.BATCHTYPE, o.BATCHNUM,"
            "  SUM(CASE WHEN o.VOUCHER <> ? THEN o.DEBIT ELSE 0 END) AS Others,"
            "  SUM(CASE WHEN o.VOUCHER = ? THEN o.DEBIT ELSE 0 END) AS Mine"
            " FROM APOTHERS o JOIN AP v ON v.Voucher = o.VOUCHER"
            " WHERE o.ACCT = ? AND COALESCE(v.Cancelled, 0) = 0"
            " GROUP BY o.BATCHTYPE, o.BATCHNUM)"
            " SELECT i.BatchType, i.BatchNum, i.BatchDate, i.O,"
            "  i.O - COALESCE(q.Others, 0) AS a, COALESCE(q.Mine, 0) AS p,"
            "  i.O - COALESCE(q.Others, 0) - COALESCE(q.Mine, 0) AS B"
            " FROM items i LEFT JOIN paid q ON q.BATCHTYPE = i.BatchType AND q.BATCHNUM = i.BatchNum"
            " WHERE i.O - COALESCE(q.Others, 0) <> 0 OR COALESCE(q.Mine, 0) <> 0"
            " ORDER BY i.BatchDate, i.BatchType, i.BatchNum"),
        {acct, acct, acct, acct, voucher, voucher, acct});
});

} // namespace

void orl_register_payables_apothers()
{
    orl::server::addMigration(apOthersTable);
    orl::server::declareCodeColumns(apOthersTable, {
        {orl::server::CodeKind::Account, "APOTHERS", "ACCT", "Accounts Payable Book"},
    });
    orl::server::addMigration(vatTable);
    orl::db::Registry::add(loadAPOthers);
}

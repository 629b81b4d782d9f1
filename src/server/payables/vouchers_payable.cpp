// The vouchers payable register: the beginning balances of AP vouchers, the
// register itself (a view over the vouchers, their payment links, the
// registered remainders and the beginning balances), and the list of check
// vouchers whose debit on the payables account is still to be applied.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

// A voucher's movements: its own amount (a credit), every payment link to it
// (a debit, dated by the paying check voucher or batch), a registered
// remainder with the amount its paying document links to it, and the typed
// beginning-balance rows ("BB"). Cancelled documents are left out.
const MigrationDef registerSchema("0990_payables_vouchers_payable", R"SQL(
CREATE TABLE VouchersPayableBegin (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Voucher TEXT NOT NULL COLLATE CI,
    RowNo INTEGER,
    Debit INTEGER NOT NULL DEFAULT 0,
    Credit INTEGER NOT NULL DEFAULT 0,
    Acct TEXT COLLATE CI,
    ReportDate TEXT,
    Particulars TEXT
);
CREATE INDEX VouchersPayableBegin_Voucher ON VouchersPayableBegin (Voucher, ReportDate);

CREATE VIEW VouchersPayable AS
SELECT b.Voucher AS Voucher, b.ReportDate AS ReportDate, 'BB' AS Source, b.Particulars AS Particulars,
       b.Debit AS Debit, b.Credit AS Credit
FROM VouchersPayableBegin b
UNION ALL
SELECT ap.Voucher, ap.VoucherDate, 'AP', ap.Particular, 0, ap.Amount
FROM AP ap WHERE ap.Cancelled = 0
UNION ALL
SELECT l.ApVoucher, c.CVDate, 'CD', c.Particular, l.Amt_Paid, 0
FROM APCDB l JOIN AP ap ON ap.Voucher = l.ApVoucher JOIN CDB c ON c.CVNo = l.CVNo
WHERE COALESCE(l.CvSeries, 'CV') <> 'JV' AND c.Cancelled = 0 AND ap.Cancelled = 0
UNION ALL
SELECT l.ApVoucher, j.BatchDate, 'JV', j.Particular, l.Amt_Paid, 0
FROM APCDB l JOIN AP ap ON ap.Voucher = l.ApVoucher JOIN JV j ON j.Batch = l.CVNo
WHERE l.CvSeries = 'JV' AND j.Cancelled = 0 AND ap.Cancelled = 0
UNION ALL
SELECT r.Voucher, r.VoucherDate, r.Kind,
       COALESCE((SELECT c.Particular FROM CDB c WHERE c.CVNo = r.Batch AND r.Kind <> 'JV'),
                (SELECT j.Particular FROM JV j WHERE j.Batch = r.Batch AND r.Kind = 'JV')),
       COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDB l WHERE l.ApVoucher = r.Voucher AND l.CVNo = r.Batch), 0), 0
FROM tbVouchersPayable r;
)SQL");

// The register reads what pays a voucher from the live links, the one rule
// of every reader: a remainder's paying batch or check voucher that was
// cancelled pays nothing either.
const MigrationDef registerLive("0991_payables_vouchers_payable_live", R"SQL(
DROP VIEW VouchersPayable;
CREATE VIEW VouchersPayable AS
SELECT b.Voucher AS Voucher, b.ReportDate AS ReportDate, 'BB' AS Source, b.Particulars AS Particulars,
       b.Debit AS Debit, b.Credit AS Credit
FROM VouchersPayableBegin b
UNION ALL
SELECT ap.Voucher, ap.VoucherDate, 'AP', ap.Particular, 0, ap.Amount
FROM AP ap WHERE ap.Cancelled = 0
UNION ALL
SELECT l.ApVoucher, c.CVDate, 'CD', c.Particular, l.Amt_Paid, 0
FROM APCDBLive l JOIN AP ap ON ap.Voucher = l.ApVoucher JOIN CDB c ON c.CVNo = l.CVNo
WHERE COALESCE(l.CvSeries, 'CV') <> 'JV' AND ap.Cancelled = 0
UNION ALL
SELECT l.ApVoucher, j.BatchDate, 'JV', j.Particular, l.Amt_Paid, 0
FROM APCDBLive l JOIN AP ap ON ap.Voucher = l.ApVoucher JOIN JV j ON j.Batch = l.CVNo
WHERE l.CvSeries = 'JV' AND ap.Cancelled = 0
UNION ALL
SELECT r.Voucher, r.VoucherDate, r.Kind,
       COALESCE((SELECT c.Particular FROM CDB c WHERE c.CVNo = r.Batch AND r.Kind <> 'JV'),
                (SELECT j.Particular FROM JV j WHERE j.Batch = r.Batch AND r.Kind = 'JV')),
       COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDBLive l WHERE l.ApVoucher = r.Voucher AND l.CVNo = r.Batch), 0), 0
FROM tbVouchersPayable r;
)SQL");

// What an AP voucher still owes, defined once: its amount, less its live
// payments and applications (check vouchers, debit memos, journal batches),
// plus its live credit memos (a memo whose Reference is the voucher, each
// less what applied it), plus its beginning balances. A cancelled voucher,
// or one an adjustment batch reversed, owes nothing. A credit memo on a live
// voucher is held inside that voucher's balance (Holder names it) and has
// none of its own, so the balances add up to the payable once; any other
// memo holds its own negative balance. Every window, procedure, report and
// check reads a balance from here.
const MigrationDef openBalance("0992_payables_voucher_balance", R"SQL(
CREATE INDEX AP_Reference ON AP (Reference);
CREATE VIEW APOpenBalance AS
SELECT ap.Voucher AS Voucher, ap.Amount AS Amount,
       COALESCE(h.Voucher, ap.Voucher) AS Holder,
       CASE WHEN ap.Cancelled <> 0 THEN 1 ELSE 0 END AS Cancelled,
       CASE WHEN COALESCE(ap.Date_Adjusted, '') <> '' THEN 1 ELSE 0 END AS Adjusted,
       CASE WHEN ap.Cancelled <> 0 OR COALESCE(ap.Date_Adjusted, '') <> '' OR h.Voucher IS NOT NULL THEN 0
            ELSE ap.Amount
                 - COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDBLive l WHERE l.ApVoucher = ap.Voucher), 0)
                 + COALESCE((SELECT SUM(m.Amount - COALESCE((SELECT SUM(q.Amt_Paid) FROM APCDBLive q
                                                              WHERE q.ApVoucher = m.Voucher), 0))
                             FROM AP m WHERE m.Reference = ap.Voucher AND ap.Amount > 0 AND m.Voucher <> ap.Voucher
                             AND m.Amount < 0 AND m.Cancelled = 0 AND COALESCE(m.Date_Adjusted, '') = ''), 0)
                 + COALESCE((SELECT SUM(b.Credit - b.Debit) FROM VouchersPayableBegin b
                             WHERE b.Voucher = ap.Voucher), 0)
       END AS Balance
FROM AP ap
LEFT JOIN AP h ON ap.Amount < 0 AND ap.Cancelled = 0 AND COALESCE(ap.Date_Adjusted, '') = ''
     AND h.Voucher = ap.Reference AND h.Voucher <> ap.Voucher AND h.Amount > 0
     AND h.Cancelled = 0 AND COALESCE(h.Date_Adjusted, '') = '';
)SQL");

// The register reads the one balance: a voucher's rows add up to its open
// balance. A credit memo on a live voucher is a row of that voucher ("CM"),
// and so are the links that applied the memo; a cancelled voucher, or one an
// adjustment batch reversed, has no rows, its beginning balances included.
const MigrationDef registerBalance("0993_payables_vouchers_payable_balance", R"SQL(
DROP VIEW VouchersPayable;
CREATE VIEW VouchersPayable AS
SELECT b.Voucher AS Voucher, b.ReportDate AS ReportDate, 'BB' AS Source, b.Particulars AS Particulars,
       b.Debit AS Debit, b.Credit AS Credit
FROM VouchersPayableBegin b
WHERE NOT EXISTS (SELECT 1 FROM APOpenBalance o WHERE o.Voucher = b.Voucher AND (o.Cancelled <> 0 OR o.Adjusted <> 0))
UNION ALL
SELECT o.Holder, ap.VoucherDate, CASE WHEN o.Holder <> ap.Voucher THEN 'CM' ELSE 'AP' END, ap.Particular, 0, ap.Amount
FROM AP ap JOIN APOpenBalance o ON o.Voucher = ap.Voucher WHERE o.Cancelled = 0 AND o.Adjusted = 0
UNION ALL
SELECT o.Holder, c.CVDate, 'CD', c.Particular, l.Amt_Paid, 0
FROM APCDBLive l JOIN APOpenBalance o ON o.Voucher = l.ApVoucher JOIN CDB c ON c.CVNo = l.CVNo
WHERE COALESCE(l.CvSeries, 'CV') <> 'JV' AND o.Cancelled = 0 AND o.Adjusted = 0
UNION ALL
SELECT o.Holder, j.BatchDate, 'JV', j.Particular, l.Amt_Paid, 0
FROM APCDBLive l JOIN APOpenBalance o ON o.Voucher = l.ApVoucher JOIN JV j ON j.Batch = l.CVNo
WHERE l.CvSeries = 'JV' AND o.Cancelled = 0 AND o.Adjusted = 0
UNION ALL
SELECT r.Voucher, r.VoucherDate, r.Kind,
       COALESCE((SELECT c.Particular FROM CDB c WHERE c.CVNo = r.Batch AND r.Kind <> 'JV'),
                (SELECT j.Particular FROM JV j WHERE j.Batch = r.Batch AND r.Kind = 'JV')),
       COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDBLive l WHERE l.ApVoucher = r.Voucher AND l.CVNo = r.Batch), 0), 0
FROM tbVouchersPayable r;
)SQL");

// A payment whose check a journal batch voided pays nothing: the void gave
// the payable back, so the vouchers it paid are open again (and may be paid
// anew). Its links stay, for the day the batch is cancelled. The view keeps
// its columns, so the views and triggers reading it stand as they are.
const char *kLivePayments = R"SQL(
SELECT l.* FROM APCDB l
WHERE NOT EXISTS (SELECT 1 FROM CDB c WHERE COALESCE(l.CvSeries, '') <> 'JV' AND c.CVNo = l.CVNo
                  AND COALESCE(c.Cancelled, 0) <> 0)
  AND NOT EXISTS (SELECT 1 FROM JV j WHERE l.CvSeries = 'JV' AND j.Batch = l.CVNo
                  AND COALESCE(j.Cancelled, 0) <> 0)
  AND NOT EXISTS (SELECT 1 FROM VoidedCheckVouchers v WHERE COALESCE(l.CvSeries, '') <> 'JV' AND v.CVNo = l.CVNo)
)SQL";
const MigrationDef voidedPayments("2152_payables_voided_payments", [](orl::db::Connection &cn) {
    if (cn.backend() == orl::db::Backend::Postgres)
        cn.runScript(QStringLiteral("CREATE OR REPLACE VIEW APCDBLive AS ") + QString::fromLatin1(kLivePayments) +
                     QStringLiteral(";"));
    else
        cn.runScript(QStringLiteral("DROP VIEW APCDBLive; CREATE VIEW APCDBLive AS ") +
                     QString::fromLatin1(kLivePayments) + QStringLiteral(";"));
});

// Few vouchers name another; where the books' statistics were gathered while
// none did, SQLite judges the index of the references useless and reads every
// voucher for each voucher's credit memos. An index of the named ones alone
// is what a balance looks in.
const MigrationDef namedReferences("2154_payables_named_references", R"SQL(
CREATE INDEX AP_ReferenceNamed ON AP (Reference) WHERE Reference IS NOT NULL;
)SQL");

// A balance is read beside the voucher it belongs to: the readers join the
// view back to AP by the voucher's key, once a listed voucher, and the view
// looks up a credit memo's holder by the same key. On the server the key is
// citext, whose ordered index lower-cases both sides of each comparison on
// the way down; a hash index lower-cases the key once (as for the payment
// links' keys). SQLite's CI keys compare in place, so its books keep theirs.
const MigrationDef voucherKeyHash("3040_payables_voucher_key_hash", [](orl::db::Connection &cn) {
    if (cn.backend() != orl::db::Backend::Postgres)
        return;
    cn.runScript(QStringLiteral("CREATE INDEX AP_VoucherHash ON AP USING HASH (Voucher);"));
});

// The check vouchers whose net debit on the account is not wholly linked to
// AP vouchers: what is left to apply is the Debit (a negative figure when
// more was applied than the voucher debits).
const ProcedureDef listCredits("sp_List_AP_CreditsToApply", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_List_AP_CreditsToApply");
    const QString account = a.trimmed(0);
    return cn.Open(QStringLiteral(
                       "SELECT 'CD' AS Source, v.CVNo AS Document, "
                       "COALESCE((SELECT k.CheckNo FROM CHECKS k WHERE k.CVNo = v.CVNo AND k.Cancelled = 0 "
                       "ORDER BY k.CheckId LIMIT 1), v.CVNo) AS Voucher, "
                       "v.CVDate AS ReportDate, v.Particular AS Particulars, v.Payable - v.Linked AS Debit, "
                       "NULL AS Credit FROM ("
                       "SELECT c.CVNo, c.CVDate, c.Particular, "
                       "(SELECT SUM(d.Debit - d.Credit) FROM CDBDT d WHERE d.CVNo = c.CVNo AND d.Code = ?) AS Payable, "
                       "COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDBLive l JOIN AP ap ON ap.Voucher = l.ApVoucher "
                       "WHERE l.CVNo = c.CVNo AND COALESCE(l.CvSeries, 'CV') <> 'JV'), 0) AS Linked "
                       "FROM CDB c WHERE c.Cancelled = 0) v "
                       "WHERE v.Payable IS NOT NULL AND v.Payable <> v.Linked ORDER BY v.CVDate, v.CVNo"),
                   {account});
});

// The beginning balance of a voucher is replaced as a whole up to the
// cut-off date; rows dated after it stay.
const ProcedureDef initBegin("sp_Init_VouchersPayableBegin", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {2}, "sp_Init_VouchersPayableBegin");
    const QVariant cutoff = isoDate(a, 1);
    if (cutoff.isNull())
        orl::server::core::refuse(QStringLiteral("The cut-off date '%1' is not valid.").arg(a.text(1)));
    cn.Execute(QStringLiteral("DELETE FROM VouchersPayableBegin WHERE Voucher = ? AND "
                              "(ReportDate IS NULL OR ReportDate <= ?)"),
               {a.trimmed(0), cutoff});
    return Recordset();
});

// Voucher, row, debit, credit, account, date, particulars.
const ProcedureDef insertBegin("sp_Insert_VouchersPayableBegin", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {7}, "sp_Insert_VouchersPayableBegin");
    const QString voucher = a.trimmed(0);
    if (voucher.isEmpty())
        orl::server::core::refuse(QStringLiteral("A beginning balance needs its voucher."));
    const QVariant date = isoDate(a, 5);
    if (date.isNull())
        orl::server::core::refuse(QStringLiteral("The date '%1' of a beginning balance is not valid.").arg(a.text(5)));
    cn.Execute(QStringLiteral("INSERT INTO VouchersPayableBegin (Voucher, RowNo, Debit, Credit, Acct, ReportDate, "
                              "Particulars) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {voucher, a.integerOrNull(1), QVariant::fromValue(a.money(2)), QVariant::fromValue(a.money(3)),
                a.trimmed(4), date, a.text(6)});
    return Recordset();
});
} // namespace

void orl_register_payables_vouchers_payable()
{
    orl::server::addMigration(registerSchema);
    orl::server::declareCodeColumns(registerSchema, {
        {orl::server::CodeKind::Account, "VouchersPayableBegin", "Acct", "Accounts Payable Book"},
    });
    orl::server::addMigration(registerLive);
    orl::server::addMigration(openBalance);
    orl::server::addMigration(registerBalance);
    orl::server::addMigration(voidedPayments);
    orl::server::addMigration(namedReferences);
    orl::server::addMigration(voucherKeyHash);
    orl::db::Registry::add(listCredits);
    orl::db::Registry::add(initBegin);
    orl::db::Registry::add(insertBegin);
}

// The journal books' own server objects: the daily tables of the cash and
// receivable books, the hospital-day links, the vouchers-payable entries a
// batch opens, and the procedures the batch entry calls.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

// Both daily tables have the same columns and are indexed by Batch without a unique key, so a
// batch can hold many rows, even equal ones. Only tbVouchersPayable has a natural key, the
// voucher, which is why sp_Insert_Vouchers must clear an entry before it writes it again.
const orl::server::MigrationDef journalsSchema("0760_journals_daily", R"SQL(
CREATE TABLE tbDailyCollection (
    Batch TEXT NOT NULL COLLATE CI, RefNum TEXT COLLATE CI, Period TEXT COLLATE CI, Code TEXT COLLATE CI,
    DatePosted TEXT, TransDate TEXT, Side TEXT, DRCR TEXT, DrCode TEXT COLLATE CI, CrCode TEXT COLLATE CI,
    Amount INTEGER NOT NULL DEFAULT 0, GLGroup TEXT COLLATE CI
);
CREATE INDEX tbDailyCollection_Batch ON tbDailyCollection (Batch);
CREATE TABLE tbDailyCharges (
    Batch TEXT NOT NULL COLLATE CI, RefNum TEXT COLLATE CI, Period TEXT COLLATE CI, Code TEXT COLLATE CI,
    DatePosted TEXT, TransDate TEXT, Side TEXT, DRCR TEXT, DrCode TEXT COLLATE CI, CrCode TEXT COLLATE CI,
    Amount INTEGER NOT NULL DEFAULT 0, GLGroup TEXT COLLATE CI
);
CREATE INDEX tbDailyCharges_Batch ON tbDailyCharges (Batch);
CREATE TABLE tbAcctgLink (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    BatchNo TEXT COLLATE CI, Status TEXT, BatchDate TEXT, BatchType TEXT COLLATE CI
);
-- One entry per voucher: a batch saved again keeps its one entry.
CREATE TABLE tbVouchersPayable (
    Voucher TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Kind TEXT COLLATE CI, Batch TEXT COLLATE CI, VendorID TEXT COLLATE CI, VoucherDate TEXT
);
)SQL");

// The detail table of a book code; the only tables these procedures name.
QString journalsDetailTable(const QString &book)
{
    // The result is pasted into SQL text, since a table name cannot be a bound parameter. Only the
    // literals here may therefore be returned, never the book itself. The comparison is exact:
    // "ar", an empty book or an unknown one falls through to JVDT.
    if (book == u"AR")
        return QStringLiteral("ARDT");
    if (book == u"CR")
        return QStringLiteral("CRBDT");
    return QStringLiteral("JVDT");
}

// The lines of a batch with the reference voucher each carries: the APCDB
// link of the same batch, book and line.
const ProcedureDef loadBatchDT("sp_Load_BatchDT", [](Connection &cn, const Args &a) {
    // The book is used twice: it picks the detail table and it is the series the links are matched
    // on.
    const QString book = a.trimmed(0);
    const QString batch = a.trimmed(1);
    // The placeholder for the series stands before the one for the batch in the text, hence the
    // order of the values. LIMIT 1 keeps the subquery to a single value, and a line without a link
    // still comes back, with a null Voucher. Links written by the four-value form of
    // sp_Insert_APCDB have series "CV", so they do not show up under a batch of another book.
    return cn.Open(QStringLiteral("SELECT d.Code, d.Dept, d.Description, d.Debit, d.Credit, "
                                  "(SELECT l.ApVoucher FROM APCDB l WHERE l.CVNo = d.Batch AND l.CvSeries = ? "
                                  "AND l.SeqNo = d.SeqNo LIMIT 1) AS Voucher, d.SubCode "
                                  "FROM %1 d WHERE d.Batch = ? ORDER BY d.SeqNo")
                       .arg(journalsDetailTable(book)),
                   {book, batch});
});

// The batch comes first and the book second here, the reverse of sp_Load_BatchDT. sp_Insert_APCDB
// only adds rows, so a batch saved again needs this call first or its old links would remain
// beside the new ones. Matching the series as well leaves another book's links under the same
// number alone.
const ProcedureDef initAPCDB("sp_Init_APCDB", [](Connection &cn, const Args &a) {
    cn.ExecuteQueued(QStringLiteral("DELETE FROM APCDB WHERE CVNo = ? AND CvSeries = ?"), {a.trimmed(0), a.trimmed(1)});
    return Recordset();
});

// Six values from the journal books (voucher, batch, amount, account, book,
// line); four from the check vouchers (voucher, check voucher, amount, account),
// whose links carry the series "CV" so that a batch of the same number keeps its own.
const ProcedureDef insertAPCDB("sp_Insert_APCDB", [](Connection &cn, const Args &a) {
    requireArityTooMany(a, {6, 4}, "sp_Insert_APCDB");
    // The number of values alone tells the two callers apart.
    const bool book = a.size() == 6;
    cn.ExecuteQueued(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries, SeqNo) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {a.trimmed(0), a.trimmed(1), QVariant::fromValue(a.money(2)), a.trimmed(3),
                      book ? QVariant(a.trimmed(4)) : QVariant(QStringLiteral("CV")), book ? a.integer(5) : qint64(0)});
    return Recordset();
});

const ProcedureDef insertVouchers("sp_Insert_Vouchers", [](Connection &cn, const Args &a) {
    const QString voucher = a.trimmed(0);
    // This has to come before the delete and the insert: NOT NULL on the column would still accept
    // an empty string as a key.
    if (voucher.isEmpty())
        throw orl::AppError(515, QStringLiteral("SQLite"), QStringLiteral("A vouchers-payable entry needs its voucher."));
    // The voucher is the primary key, so the old entry must go before the new one can be inserted.
    // The last save wins, even when it comes from a different batch.
    cn.Execute(QStringLiteral("DELETE FROM tbVouchersPayable WHERE Voucher = ?"), {voucher});
    const QDate date = a.date(4);
    // A date that is not valid is stored as null rather than as empty text. A valid one is written
    // year first, 7 March 2024 as 2024-03-07, so that text order is date order.
    cn.Execute(QStringLiteral("INSERT INTO tbVouchersPayable (Voucher, Kind, Batch, VendorID, VoucherDate) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {voucher, a.trimmed(1), a.trimmed(2), a.trimmed(3),
                date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant()});
    return Recordset();
});

const ProcedureDef insertJV2("sp_Insert_JV2", [](Connection &cn, const Args &a) {
    // The same trimmed batch serves the delete and the insert; otherwise a batch sent with stray
    // blanks would leave its earlier row in place.
    const QString batch = a.trimmed(0);
    cn.Execute(QStringLiteral("DELETE FROM JV2 WHERE Batch = ?"), {batch});
    cn.Execute(QStringLiteral("INSERT INTO JV2 (Batch, PrintJVBatch, Division, JVYear, JVMonth, JVSeries) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {batch, a.trimmed(1), a.text(2), a.text(3), a.text(4), a.text(5)});
    return Recordset();
});

// The AP voucher a journal line names, with its payee.
const ProcedureDef loadAP("sp_Load_AP", [](Connection &cn, const Args &a) {
    // The left joins keep the voucher when its vendor, AP2 row or type is absent. MIN yields one
    // invoice without multiplying the row, and an invoice with no Source counts as AP. Type codes
    // are text, so '03' is cast to match type 3; text that is not a number casts to 0, and the
    // test on APType keeps a voucher of type 0 from matching it.
    return cn.Open(QStringLiteral("SELECT ap.Voucher, ap.VendorID, v.Company, ap.Amount, ap.Particular, "
                                  "t.Description AS APTypeDesc, p.PrintVoucher, "
                                  "(SELECT MIN(i.Invoice) FROM INVOICE i WHERE i.APVoucher = ap.Voucher "
                                  "  AND COALESCE(i.Source, 'AP') = 'AP') AS Invoice "
                                  "FROM AP ap LEFT JOIN VEND v ON v.VendorID = ap.VendorID "
                                  "LEFT JOIN AP2 p ON p.Voucher = ap.Voucher "
                                  "LEFT JOIN APTYPE t ON CAST(t.Code AS INTEGER) = ap.APType AND ap.APType <> 0 "
                                  "WHERE ap.Voucher = ?"),
                   {a.trimmed(0)});
});
} // namespace

void orl_register_journals_journals()
{
    orl::server::addMigration(journalsSchema);
    // These columns hold codes of the chart of accounts or the vendor file; a new column of that
    // kind in the schema above belongs in this list.
    orl::server::declareCodeColumns(journalsSchema, {
        {orl::server::CodeKind::Account, "tbDailyCollection", "DrCode", "Hospital Uploads"},
        {orl::server::CodeKind::Account, "tbDailyCollection", "CrCode", "Hospital Uploads"},
        {orl::server::CodeKind::Account, "tbDailyCharges", "DrCode", "Hospital Uploads"},
        {orl::server::CodeKind::Account, "tbDailyCharges", "CrCode", "Hospital Uploads"},
        {orl::server::CodeKind::Vendor, "tbVouchersPayable", "VendorID", "Cash Disbursement Book"},
    });
    // Code here is not an account, although other tables use that name for one; the accounts of a
    // row are in DrCode and CrCode.
    orl::server::declareNotCodes(journalsSchema, {
        {"tbDailyCollection", "Code", "the hospital's revenue code of the row"},
        {"tbDailyCharges", "Code", "the hospital's revenue code of the row"},
        {"tbDailyCollection", "GLGroup", "a group"},
        {"tbDailyCharges", "GLGroup", "a group"},
    });
    orl::db::Registry::add(loadBatchDT);
    orl::db::Registry::add(initAPCDB);
    orl::db::Registry::add(insertAPCDB);
    orl::db::Registry::add(insertVouchers);
    orl::db::Registry::add(insertJV2);
    orl::db::Registry::add(loadAP);
}

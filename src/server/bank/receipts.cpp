// The cashier's official receipts in BILLING and their items, as the receipt
// record and its item pick list read them; the principal receipts' remit
// dates, which the record reads by plain name from ACCOUNTING.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QDate>

namespace {
using namespace orl::server::core;

// Holds receipts, their items and remit dates in three tables, fills them with demo rows, and
// answers two read-only lookups. RefNum ties the items to their receipt, and PrincipalOR leads
// from a receipt to its remit date; no foreign key enforces either link, so code that writes or
// deletes receipts must keep the rows in step. One lookup returns the whole receipt row, the other
// its items as a count, a list or a single item, depending on a mode. The schema has to be in
// place before the demo rows go in, and both lookups read the BILLING tables alone.
const orl::server::MigrationDef receiptsSchema("0822_bank_receipts", R"SQL(
CREATE TABLE BILLING.tbCashReceipts (
    RefNum TEXT NOT NULL COLLATE CI PRIMARY KEY, TransDate TEXT, CutOffDate TEXT,
    Amount INTEGER, CashAmount INTEGER, CardAmount INTEGER, CheckNum TEXT, Bank TEXT, CheckAmount INTEGER,
    PMO TEXT, PMOAmount INTEGER, UserID TEXT COLLATE CI, IDNum TEXT COLLATE CI, HospNum TEXT COLLATE CI,
    PaymentFrom TEXT, PaymentType TEXT, PrintType TEXT, PaymentFor TEXT, Status TEXT, CancelDate TEXT,
    Shift TEXT, PrincipalOR TEXT COLLATE CI, Batch TEXT, AccountNum TEXT, DoctorsOR TEXT
);
CREATE TABLE BILLING.tbCashReceiptItems (
    RefNum TEXT NOT NULL COLLATE CI, ItemKey TEXT COLLATE CI, AssessID TEXT, ChargeSlip TEXT, RevenueID TEXT,
    ItemID TEXT, ExamName TEXT, Amount INTEGER, DiscountType TEXT, DiscountAmount INTEGER, NetAmount INTEGER,
    IDNum TEXT, Quantity REAL, SourceID TEXT, RequestDocID TEXT, ReferenceCode TEXT, LocationID TEXT,
    SeqNo INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BILLING.tbCashReceiptItems_RefNum ON tbCashReceiptItems (RefNum, SeqNo);
CREATE TABLE tbCashPrincipalOR (
    PrincipalOR TEXT NOT NULL COLLATE CI PRIMARY KEY, RemitDate TEXT
);
)SQL");

// Yesterday's receipts of the demo collections, with their items.
const orl::server::MigrationDef receiptsDemo("0823_bank_receipts_demo", [](Connection &cn) {
    // Reckoned the same way as the day of the demo collections in 0821, so when both run on one
    // date the receipts fall on the day of those collections.
    const QString day = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The four day values are TransDate and CutOffDate of the first receipt, then of the second.
    // RefNum and Amount repeat the two CASH collections of 0821, so a change to one must be made
    // in the other.
    cn.Execute(QStringLiteral(
        "INSERT INTO BILLING..tbCashReceipts (RefNum, TransDate, CutOffDate, Amount, CashAmount, CardAmount, CheckAmount, "
        "PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType, PaymentFor, Status, Shift, PrincipalOR, "
        "Batch) VALUES "
        "('OR-100231', ?, ?, 125000000, 125000000, 0, 0, 0, 'CASHIER1', '240001', 'H-0001', 'DELA PAZ, MARIA', 'OP', 'C', "
        " 'LABORATORY', 'A', '1', 'OR-100231', '1'), "
        "('OR-100232', ?, ?, 48050000, 48050000, 0, 0, 0, 'CASHIER1', '240002', 'H-0002', 'REYES, JOSE', 'OP', 'C', "
        " 'RADIOLOGY', 'A', '1', NULL, '1')"),
        {day, day, day, day});
    // The items add up to their receipt: 50000000 + 75000000 = 125000000 for OR-100231, and the
    // single 48050000 for OR-100232.
    cn.Execute(QStringLiteral(
        "INSERT INTO BILLING..tbCashReceiptItems (RefNum, ItemKey, AssessID, ChargeSlip, RevenueID, ItemID, ExamName, "
        "Amount, DiscountType, DiscountAmount, NetAmount, IDNum, Quantity, SourceID, SeqNo) VALUES "
        "('OR-100231', '1', 'A-1', 'CS-501', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 50000000, '', 0, 50000000, '240001', 1, 'LAB', 1), "
        "('OR-100231', '2', 'A-1', 'CS-501', 'LB', 'FBS', 'FASTING BLOOD SUGAR', 75000000, '', 0, 75000000, '240001', 1, 'LAB', 2), "
        "('OR-100232', '1', 'A-2', 'CS-502', 'XR', 'CXR', 'CHEST X-RAY', 48050000, '', 0, 48050000, '240002', 1, 'XRAY', 1)"));
    // OR-100231 names itself as its principal receipt and so gets a remit date, one day after its
    // own; OR-100232 has a null PrincipalOR and needs no row here.
    cn.Execute(QStringLiteral("INSERT INTO tbCashPrincipalOR (PrincipalOR, RemitDate) VALUES ('OR-100231', ?)"), {today});
}, true);

// RefNum is the primary key, so the result is one row at most; an unknown number gives an empty
// recordset, not an error.
const ProcedureDef loadReceipt("spCash_LoadReceiptDetails", [](Connection &cn, const Args &a) {
    return cn.Open(QStringLiteral("SELECT RefNum, TransDate, CutOffDate, Amount, CashAmount, CardAmount, CheckNum, Bank, "
                                  "CheckAmount, PMO, PMOAmount, UserID, IDNum, HospNum, PaymentFrom, PaymentType, PrintType, "
                                  "PaymentFor, Status, CancelDate, Shift, PrincipalOR, Batch, AccountNum, DoctorsOR "
                                  "FROM BILLING..tbCashReceipts WHERE RefNum = ?"),
                   {a.text(0)});
});

// Mode "2": the number of the receipt's items; "0": the items, key first,
// name third, amounts fourth to sixth ("0" lists all, any other criteria the
// names that begin with it); "1": one item by its key.
const ProcedureDef searchItems("spCash_SearchReceiptDetails", [](Connection &cn, const Args &a) {
    const QString mode = a.trimmed(0), ref = a.text(1), third = a.text(2);
    // A count yields a row even when nothing matches, so a receipt without items answers 0.
    if (mode == u"2")
        return cn.Open(QStringLiteral("SELECT COUNT(*) AS RecCount FROM BILLING..tbCashReceiptItems WHERE RefNum = ?"),
                       {ref});
    // The third argument is bound twice, once for the test against '0' and once as the prefix. For
    // OR-100231, '0' lists both items and 'FASTING' only the blood sugar. The '0' branch also
    // keeps items whose ExamName is null, which LIKE would drop.
    if (mode == u"0")
        return cn.Open(QStringLiteral("SELECT ItemKey AS [Key], ChargeSlip AS [Charge Slip], ExamName AS [Description], "
                                      "Amount, DiscountAmount AS Discount, NetAmount AS [Net Amount] "
                                      "FROM BILLING..tbCashReceiptItems WHERE RefNum = ? "
                                      "AND (? = '0' OR ExamName LIKE ? || '%') ORDER BY SeqNo"),
                       {ref, third, third});
    // COALESCE lets an empty key find an item stored with a null ItemKey, since null equals
    // nothing in SQL. The table does not keep RefNum and ItemKey unique, so several rows can come
    // back.
    if (mode == u"1")
        return cn.Open(QStringLiteral("SELECT AssessID, ChargeSlip, RevenueID, ItemID, ExamName, Amount, DiscountType, "
                                      "DiscountAmount, NetAmount, IDNum, Quantity, SourceID, RequestDocID, ReferenceCode, "
                                      "LocationID FROM BILLING..tbCashReceiptItems WHERE RefNum = ? "
                                      "AND COALESCE(ItemKey, '') = ?"),
                       {ref, third});
    // Reached by any mode but the three above, a blank one included; an empty recordset instead
    // would look like a receipt without items.
    throw orl::AppError(50000, QStringLiteral("spCash_SearchReceiptDetails"), QStringLiteral("Unknown mode %1.").arg(mode));
});
} // namespace

void orl_register_bank_receipts()
{
    orl::server::addMigration(receiptsSchema);
    // Both columns hold free text about the payer, unlike BankID of the deposit slips, which is
    // declared as a Bank code.
    orl::server::declareNotCodes(receiptsSchema, {
        {"BILLING.tbCashReceipts", "Bank", "the bank a payer's check is drawn on, as the cashier wrote it"},
        {"BILLING.tbCashReceipts", "AccountNum", "the payer's account number at the hospital"},
    });
    // Comes after the schema because its inserts need those tables.
    orl::server::addMigration(receiptsDemo);
    orl::db::Registry::add(loadReceipt);
    orl::db::Registry::add(searchItems);
}

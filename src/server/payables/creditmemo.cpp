// The server's side of the credit memos for returns to suppliers: the item
// lines a return's memo credits, and the demo returns. The memo itself is an
// AP row like any voucher and is written by the books.
#include "server/core/standin_util.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"

#include <optional>

namespace {
using namespace orl::server::core;
using orl::server::MigrationDef;

std::optional<qint64> creditMemoRecord(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// (return record number, free-goods record number), either blank: one row per
// item line of the two returns, the return's first, on the purchase account
// of the item's classification (else of its location), with the line's VAT
// rate and discount: its net cost includes the VAT and is net of the discount.
const ProcedureDef loadRRDetails("sp_Load_RRDetails", [](Connection &cn, const Args &a) -> Recordset {
    orl::server::core::requireArity(a, {2}, "sp_Load_RRDetails");
    const std::optional<qint64> ret = creditMemoRecord(a.text(0));
    const std::optional<qint64> free = creditMemoRecord(a.text(1));
    const QVariant r = ret ? QVariant(*ret) : QVariant();
    const QVariant f = free ? QVariant(*free) : QVariant();
    return cn.Open(
        QStringLiteral(
            "SELECT COALESCE(NULLIF(c.PurchaseCode, ''), "
            "(SELECT k.PurchaseCode FROM CSTCTRLOCATION k WHERE k.LocationID = h.LocationID ORDER BY k.CstCtr "
            "LIMIT 1), '') AS PurchaseCode, d.TotalNetCost AS TotalNetCost, COALESCE(d.Discount, 0) AS Discount, "
            "COALESCE(d.VAT, 0) AS VAT, "
            "COALESCE(c.ItemClassificationName, '') AS ItemClassificationName, COALESCE(l.Location, '') AS Location "
            "FROM INVENTORY.tbInvRRDetails d JOIN INVENTORY.tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
            "LEFT JOIN INVENTORY.tbInvItemClassification c ON c.ItemClassificationID = d.ItemClassificationID "
            "LEFT JOIN INVENTORY.tbInvLocation l ON l.LocationID = h.LocationID "
            "WHERE d.RecordNumber = ? OR d.RecordNumber = ? "
            "ORDER BY CASE WHEN d.RecordNumber = ? THEN 0 ELSE 1 END, d.RecordNumber, d.SeqNo"),
        {r, f, r});
});

// Two more returns to suppliers: one of goods bought on a paid receiving
// report, with the free goods that came with it.
const MigrationDef demoReturns("0980_demo_returns", R"SQL(
INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, TransDate, InvoiceDate,
    PONumber, RRNumber, DocNum, LocationID, PU_ID, TermsID, Status, Remarks, PORecordNumber, Voucher) VALUES
 (40108, 'S002', 'RS', '0043', '2024-03-14', '2024-03-14', 'SI-5490', 'RS-0043', 'D-0108', 'PH', 1, 2,
  'P', 'Expired paracetamol returned', 9000, NULL),
 (40109, 'S002', 'RS', '0043', '2024-03-14', '2024-03-14', '', 'RS-0044', 'D-0109', 'PH', 3, NULL,
  'P', 'Free goods of the returned lot', NULL, '');

INSERT INTO INVENTORY.tbInvRRDetails (RecordNumber, SeqNo, ItemID, ItemName, ItemDesc, ItemClassificationID,
    Quantity, ListCost, Discount, VAT, TotalNetCost) VALUES
 (40108, 1, 'M-101', 'PARACETAMOL 500MG', 'BOX OF 100', 'MED', 2, 1800000, 0, 12, 3600000),
 (40109, 1, 'M-101', 'PARACETAMOL 500MG', 'BOX OF 100', 'MED', 1, 1800000, 0, 0, 1800000);
)SQL",
                                     true);

// The demo return RS-0043 named its purchase by the invoice of a receiving
// report stamped by a voucher of the books kept before these, which is not
// on file: the return credits no voucher of these books, and its memo holds
// its own balance for a payment to apply.
const MigrationDef demoReturnsCredited("0981_demo_returns_credited", R"SQL(
UPDATE INVENTORY.tbInvRRHeader SET PONumber = ''
WHERE RecordNumber = 40108 AND PONumber = 'SI-5490' AND NULLIF(Voucher, '') IS NULL
  AND NOT EXISTS (SELECT 1 FROM AP WHERE Voucher = '202402-0007');
)SQL",
                                              true);

} // namespace

void orl_register_payables_creditmemo()
{
    orl::db::Registry::add(loadRRDetails);
    orl::server::addMigration(demoReturns);
    orl::server::addMigration(demoReturnsCredited);
}

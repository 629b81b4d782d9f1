/*
 * Lists the documents waiting for a voucher as records to select from. The three inventory loaders
 * share inventoryRows and differ in the procedure call and in how the total and the number are
 * formed; fixed-asset deliveries have other columns and are read by a loop of their own. RRSource,
 * IN or FA, later decides which header clsRR::Header builds, and the prefix of Key keeps equal
 * numbers of different kinds apart.
 */
#include "purchases/clsInventory.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"

namespace {
// A number in the regional form without grouping.
QString inventoryPlainAmount(orl::Money m)
{
    QString s = m.toPlain();
    // The full stop is swapped for the regional sign: where that is a comma, 1234.50 becomes
    // 1234,50.
    s.replace(u'.', module1::Regional().decimalPoint());
    return s;
}

QString inventoryFormatted(const orl::db::Field &f)
{
    // A null gives blank text rather than a zero amount.
    return f.IsNull() ? QString() : module1::FormatAmount(f.toMoney());
}

// A date column in the regional short form; another text as it stands.
QString inventoryDate(const orl::db::Field &f)
{
    if (f.IsNull())
        return QString();
    const QDate d = orl::controls::readDate(f.toString());
    return d.isValid() ? orl::controls::shortDate(d) : f.toString();
}

// Which list is being read, and so how the total and the receiving report number of a record are
// made.
enum class InventoryList { Pending, BySupplier, Returns };

clsRRCollection inventoryRows(const orl::db::Recordset &result, InventoryList kind)
{
    clsRRCollection out;
    // Stepping through the rows changes the recordset, and the parameter is const, so a copy is
    // stepped.
    orl::db::Recordset rs = result;
    for (; !rs.eof(); rs.MoveNext()) {
        auto rr = std::make_shared<clsRR>();
        rr->RecordNumber = rs.text(QStringLiteral("RecordNumber"));
        rr->RRSource = QStringLiteral("IN");
        rr->Location = rs.text(QStringLiteral("Location"));
        rr->SupplierName = rs.text(QStringLiteral("Supplier Name"));
        rr->DocNum = rs.text(QStringLiteral("Doc. #"));
        rr->TransDate = inventoryDate(rs.Fields(QStringLiteral("Trans. Date")));
        const orl::db::Field total = rs.Fields(QStringLiteral("Total Cost"));
        switch (kind) {
        case InventoryList::Pending:
            // This total carries no grouping, while the list by supplier does: 1234.50 here
            // against 1,234.50 there in a region with those signs.
            rr->Total_Cost = total.IsNull() ? QString() : inventoryPlainAmount(total.toMoney());
            rr->RRNumber = rs.text(QStringLiteral("RR #"));
            break;
        case InventoryList::BySupplier:
            rr->Total_Cost = inventoryFormatted(total);
            rr->RRNumber = rs.text(QStringLiteral("RR #"));
            break;
        case InventoryList::Returns: {
            const orl::db::Field net = rs.Fields(QStringLiteral("TotalNetCost"));
            // Turning the sign needs a value, so a null net cost stops the whole list with error
            // 94, Visual Basic's "Invalid use of Null", where the other kinds show a blank total.
            if (net.IsNull())
                throw orl::AppError(94, QStringLiteral("Orlanbrooke"), QStringLiteral("Invalid use of Null"));
            // A return of 500 net is listed as -500, the same sign clsInvHeader::Load gives its
            // amount.
            rr->Total_Cost = inventoryPlainAmount(-net.toMoney());
            rr->RRNumber = QStringLiteral("CM") + rs.text(QStringLiteral("TransNum"));
            break;
        }
        }
        rr->SupplierID = rs.text(QStringLiteral("SupplierID"));
        rr->PO_Inv = rs.text(QStringLiteral("PO Inv"));
        rr->Remarks = rs.text(QStringLiteral("Remarks"));
        rr->PORecordNumber = rs.text(QStringLiteral("PORecordNumber"));
        rr->PU_ID = rs.text(QStringLiteral("PU_ID"));
        rr->TransNum = rs.text(QStringLiteral("TransNum"));
        // Record 15 gets the key PU15 or RS15, so a receiving report and a return with the same
        // number never share a key.
        rr->Key = (kind == InventoryList::Returns ? QStringLiteral("RS") : QStringLiteral("PU")) + rr->RecordNumber;
        out.Add(rr, rr->Key);
    }
    return out;
}
} // namespace

namespace clsInventory {

clsRRCollection GetPendingRR(const QString &text)
{
    ORL_PROC("clsInventory.GetPendingRR");
    return inventoryRows(module1::Connection->Call(QStringLiteral("sp_Filter_Inv_RR_Ver2"), {text.trimmed()}),
                         InventoryList::Pending);
    ORL_RAISES;
}

clsRRCollection GetPendingRrBySupplier(const QString &supplierID)
{
    ORL_PROC("clsInventory.GetPendingRrBySupplier");
    return inventoryRows(module1::Connection->Call(QStringLiteral("sp_Filter_Inv_RR_Ver3"), {supplierID}),
                         InventoryList::BySupplier);
    ORL_RAISES;
}

clsRRCollection GetPendingReturnsBySupplier(const QString &supplierID)
{
    ORL_PROC("clsInventory.GetPendingReturnsBySupplier");
    // The same procedure as for the receiving reports of a supplier; the second argument, RS, asks
    // it for returns.
    return inventoryRows(
        module1::Connection->Call(QStringLiteral("sp_Filter_Inv_RR_Ver3"), {supplierID, QStringLiteral("RS")}),
        InventoryList::Returns);
    ORL_RAISES;
}

clsRRCollection GetPendingRrFromFixedAssetBySupplier(const QString &supplier)
{
    ORL_PROC("clsInventory.GetPendingRrFromFixedAssetBySupplier");
    clsRRCollection out;
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_GetFixedAssetDeliveriesForApBySupplier"), {supplier.trimmed()});
    for (; !rs.eof(); rs.MoveNext()) {
        auto rr = std::make_shared<clsRR>();
        rr->RecordNumber = rs.text(QStringLiteral("CANum"));
        // CANum serves as both numbers; as RecordNumber it is what clsFixedAssetData::Load looks
        // the delivery up by.
        rr->RRNumber = rr->RecordNumber;
        rr->RRSource = QStringLiteral("FA");
        rr->SupplierName = rs.text(QStringLiteral("SupplierName"));
        rr->DocNum = rs.text(QStringLiteral("IVNum"));
        rr->TransNum = rr->DocNum;
        rr->TransDate = inventoryDate(rs.Fields(QStringLiteral("TransDate")));
        rr->Total_Cost = inventoryFormatted(rs.Fields(QStringLiteral("TotalCost")));
        rr->SupplierID = rs.text(QStringLiteral("SupplierID"));
        rr->PO_Inv = rs.text(QStringLiteral("PONum"));
        rr->Location = rs.text(QStringLiteral("Location"));
        rr->Key = QStringLiteral("FA") + rr->RecordNumber;
        out.Add(rr, rr->Key);
    }
    return out;
    ORL_RAISES;
}

} // namespace clsInventory

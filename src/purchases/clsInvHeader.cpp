/*
 * Loads an inventory document with what the voucher takes from it, and ties it to a voucher. Load
 * reads the row first, then the supplier's and the location's links, then the server's amount and
 * the optional particulars, because the later steps use codes the row supplied. CurrentVoucher and
 * MarkAsPaid work from the stored RecordNumber but ask the database afresh, so they see a voucher
 * set since the load.
 */
#include "purchases/clsInvHeader.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "purchases/PurchaseValues.h"
#include "purchases/clsInvLocation.h"
#include "purchases/clsInvReferences.h"
#include "purchases/clsSupplier.h"
#include "purchases/clsSuppliersVendors.h"
#include "records/clsVendor.h"

std::shared_ptr<IInvReferences> clsInvHeader::makeReferences() const
{
    return std::make_shared<clsInvReferences>();
}

void clsInvHeader::Load(orl::db::Connection &conn, const QString &recordNumber)
{
    ORL_PROC("clsInvHeader.IInvHeader_Load");
    reset();
    const std::optional<qint64> key = purchases::recordNumber(recordNumber);
    orl::db::Recordset rs;
    if (key)
        rs = conn.Open(QStringLiteral("select H.* from INVENTORY..tbInvRRHeader H where RecordNumber = ?"), {*key});
    // Without a usable number no query was opened, so key is tested before rs is asked. The rest
    // of the method relies on refuse not returning.
    if (!key || rs.eof())
        orl::trail::refuse(QStringLiteral("The receiving report (Record Number: %1) does not exist.").arg(recordNumber));

    RecordNumber = recordNumber;
    SupplierID = rs.text(QStringLiteral("SupplierID"));
    SummaryCode = rs.text(QStringLiteral("SummaryCode"));
    TransNum = rs.text(QStringLiteral("TransNum"));
    // Return 1024 becomes CM/1024, which sets it apart from a receiving report's transaction
    // number.
    if (SummaryCode == u"RS")
        TransNum = QStringLiteral("CM/") + TransNum;
    InvoiceDate = rs.Fields(QStringLiteral("InvoiceDate")).IsNull() ? QDate()
                                                                     : rs.Fields(QStringLiteral("InvoiceDate")).toDate();
    PONumber = rs.text(QStringLiteral("PONumber"));
    RRNumber = rs.text(QStringLiteral("RRNumber"));
    LocationID = rs.text(QStringLiteral("LocationID"));
    PUID = purchases::toInt32(rs.Fields(QStringLiteral("PU_ID")));
    // Null terms become -1, which keeps them apart from a stored 0.
    TermsID = rs.Fields(QStringLiteral("TermsID")).IsNull() ? -1 : purchases::toInt32(rs.Fields(QStringLiteral("TermsID")));

    // The supplier's and the location's links count only when the lookups
    // found this supplier and this location.
    clsSupplier &supplier = Supplier();
    if (supplier.SupplierID == SupplierID) {
        SupplierName = supplier.SupplierName;
        clsSuppliersVendors &links = supplier.Vendors();
        if (links.Count() > 0) {
            // Item counts from 1, and the check on Count makes sure there is a first link.
            VendorID = links.Item(1).VendorID;
            ATC = links.Item(1).Vendor().ATC;
        }
    }
    clsInvLocation &location = Location();
    if (location.LocationID == LocationID) {
        LocationName = location.Location;
        clsCostCentersLocations &centers = location.CostCenters();
        if (centers.Count() > 0) {
            CstCtr = centers.Item(1).CstCtr;
            InputTaxCode = centers.Item(1).InputTaxCode;
        }
    }

    orl::db::Recordset amount =
        conn.Call(QStringLiteral("sp_Filter_Inv_Amount"), {RecordNumber, SupplierID, SummaryCode});
    // PU takes RRTotal as it is; any other code takes the net cost with its sign turned, so a
    // return of 500 gives -500. Without a row Amount stays as reset left it.
    if (!amount.eof())
        Amount = SummaryCode == u"PU" ? amount.money(QStringLiteral("RRTotal"))
                                      : -amount.money(QStringLiteral("TotalNetCost"));

    if (module1::Parameters().APSuppliersParticulars() == u"1") {
        orl::db::Recordset p = conn.Open(
            QStringLiteral("SELECT dbo.fn_APSuppliersParticulars_Ver1(?, '') as Particulars FROM SYS"), {RecordNumber});
        if (!p.eof())
            Description = p.text(QStringLiteral("Particulars"));
    }
    ORL_RAISES;
}

QString clsInvHeader::CurrentVoucher(orl::db::Connection &conn) const
{
    const std::optional<qint64> key = purchases::recordNumber(RecordNumber);
    // A RecordNumber that gives no key is answered as having no voucher, whereas MarkAsPaid raises
    // an error for it.
    if (!key)
        return QString();
    orl::db::Recordset rs =
        conn.Open(QStringLiteral("SELECT Voucher FROM INVENTORY..tbInvRRHeader where RecordNumber = ?"), {*key});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Voucher")).trimmed();
}

void clsInvHeader::MarkAsPaid(orl::db::Connection &conn, const QString &voucher)
{
    const std::optional<qint64> key = purchases::recordNumber(RecordNumber);
    if (!key)
        orl::trail::raiseOwn(QStringLiteral("No receiving report is loaded to be marked as paid."));
    // The test for a free document and the write are one statement, so of two users posting the
    // same report only one changes the row. NULLIF lets an empty voucher count as free, just like
    // a null one.
    const int changed = conn.Execute(QStringLiteral("UPDATE INVENTORY..tbInvRRHeader set Voucher = ? "
                                                    "where NULLIF(Voucher, '') IS NULL AND RecordNumber = ?"),
                                     {voucher, *key});
    if (changed == 1)
        return;
    // Nothing was changed, so the row is read again only to name the voucher that holds it.
    orl::db::Recordset rs =
        conn.Open(QStringLiteral("SELECT Voucher FROM INVENTORY..tbInvRRHeader where RecordNumber = ?"), {*key});
    const QString held = rs.eof() ? QString() : rs.text(QStringLiteral("Voucher"));
    if (!held.isEmpty())
        orl::trail::refuse(QStringLiteral("This invoice (Record Number: %1) was already processed in a previous "
                                          "voucher (%2).")
                               .arg(RecordNumber, held));
    orl::trail::refuse(QStringLiteral("This invoice was already processed in a previous voucher."));
}

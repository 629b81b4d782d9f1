/*
 * Reads a fixed asset delivery into the common invoice header and records on it the voucher that
 * pays it. Load must come first, because CurrentVoucher and MarkAsPaid find the delivery by the
 * RecordNumber it stores. Only the header query uses the connection passed to Load; the
 * department, the description and the voucher steps go through the program's own.
 */
#include "purchases/clsFAHeader.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "purchases/PurchaseValues.h"
#include "purchases/clsFAReferences.h"

// Supplies the fixed asset kind of line collection, still empty; its own Load fills it.
std::shared_ptr<IInvReferences> clsFAHeader::makeReferences() const
{
    return std::make_shared<clsFAReferences>();
}

void clsFAHeader::Load(orl::db::Connection &conn, const QString &recordNumber)
{
    ORL_PROC("clsFAHeader.IInvHeader_Load");
    // Clears what an earlier delivery left, since some fields below are set only under a
    // condition.
    reset();
    // The left joins keep a delivery that has no purchase order, supplier record or linked vendor;
    // the fields from those tables are then null.
    orl::db::Recordset rs = conn.Open(QStringLiteral("select A.*, P.TermsID, V.VendorID, V.ATC, S.SupplierName "
                                                     "from FIXEDASSET..tbFACAHeader A "
                                                     "left join FIXEDASSET..tbFAPOHeader P on A.PONum = P.PONum "
                                                     "left join FIXEDASSET..tbFASupplier S on A.SupplierID = S.SupplierID "
                                                     "left join VENDSUPPLIERFA Vx on A.SupplierID = Vx.SupplierID "
                                                     "left join VEND V on V.VENDORID = Vx.VendorID "
                                                     "where A.CANum = ?"),
                                      {recordNumber});
    if (rs.eof())
        orl::trail::refuse(QStringLiteral("The delivery %1 does not exist.").arg(recordNumber));

    RecordNumber = recordNumber;
    SupplierID = rs.text(QStringLiteral("SupplierID"));
    TransNum = rs.text(QStringLiteral("IVNum"));
    PONumber = rs.text(QStringLiteral("PONum"));
    RRNumber = rs.text(QStringLiteral("CANum"));
    VendorID = rs.text(QStringLiteral("VendorID"));
    ATC = rs.text(QStringLiteral("ATC"));
    SupplierName = rs.text(QStringLiteral("SupplierName"));
    SummaryCode = QStringLiteral("PU");
    PUID = 0;
    InvoiceDate = rs.Fields(QStringLiteral("IVDate")).IsNull() ? QDate() : rs.Fields(QStringLiteral("IVDate")).toDate();
    const orl::db::Field terms = rs.Fields(QStringLiteral("TermsID"));
    // No terms gives -1, which stays distinct from terms numbered 0. A text that is no number
    // gives 0, "30" gives 30, and a value beyond 32 bits raises the overflow error.
    TermsID = terms.IsNull() ? -1 : purchases::toInt32(module1::NumericValue(terms.toString()).value_or(0.0));
    // The amount is gross: a cost of 1,000.00 with VAT of 120.00 gives 1,120.00.
    Amount = rs.money(QStringLiteral("TotalCost")) + rs.money(QStringLiteral("VAT"));

    // One department stands for the whole delivery: that of the lowest SeqNo among the lines that
    // name one. Its cost centre may still be missing, because the mapping is left joined.
    orl::db::Recordset dept = module1::Connection->Open(
        QStringLiteral("SELECT E.DeptID, C.CSTCTR, E.Department FROM FIXEDASSET..tbFACADetail D "
                       "LEFT JOIN FIXEDASSET..tbFADepartment E ON D.DeptID = E.DeptID "
                       "LEFT JOIN FADepartmentCstCtr DX ON D.DeptID = DX.DeptID "
                       "LEFT JOIN CSTCTR C ON DX.CstCtr = C.CSTCTR "
                       "Where D.CANum = ? AND COALESCE(D.DeptID, '') <> '' ORDER BY D.SeqNo LIMIT 1"),
        {recordNumber});
    if (!dept.eof()) {
        LocationID = dept.text(QStringLiteral("DeptID"));
        LocationName = dept.text(QStringLiteral("Department"));
        CstCtr = dept.text(QStringLiteral("CSTCTR"));
    }
    clsParameters &settings = module1::Parameters();
    // The code is left empty unless the setting for VAT in the fixed asset entry is on.
    InputTaxCode = settings.EnableVatInFixedAssetsApJournalEntry() ? settings.CapitalGoodsInputTaxCode() : QString();
    Description = GetDescription(recordNumber, *module1::Connection);
    ORL_RAISES;
}

// Gives an empty text unless the setting is exactly "1" and the database has the function. The
// check comes before the query, which would fail without it.
QString clsFAHeader::GetDescription(const QString &deliveryNumber, orl::db::Connection &conn) const
{
    ORL_PROC("clsFAHeader.GetDescription");
    if (module1::Parameters().APSuppliersParticulars() != u"1")
        return QString();
    if (!module1::ObjectExists(QStringLiteral("fn_APSuppliersParticulars_FA_Ver1")))
        return QString();
    orl::db::Recordset rs = conn.Open(
        QStringLiteral("SELECT dbo.fn_APSuppliersParticulars_FA_Ver1(?, '') as Particulars FROM SYS"), {deliveryNumber});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Particulars"));
    ORL_RAISES;
}

// Asks the database each time, so a voucher set since Load is seen. Blank, null and a vanished
// delivery all give an empty text.
QString clsFAHeader::CurrentVoucher(orl::db::Connection &) const
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Voucher FROM FIXEDASSET..tbFACAHeader where CANum = ?"), {RecordNumber});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Voucher")).trimmed();
}

// On the program's own connection, which the voucher's save transaction
// holds, whatever connection is passed.
void clsFAHeader::MarkAsPaid(orl::db::Connection &, const QString &voucher)
{
    // Test and write are one statement: the row changes only while its voucher is null or empty,
    // so of two savings only one can claim the delivery.
    const int changed =
        module1::Connection->Execute(QStringLiteral("UPDATE FixedAsset..tbFACAHeader set Voucher = ? "
                                                    "where CANum = ? and NULLIF(Voucher, '') IS NULL"),
                                     {voucher, RecordNumber});
    // One changed row means the delivery was claimed; 0 means its voucher was already filled or no
    // such row exists.
    if (changed != 1)
        orl::trail::refuse(QStringLiteral("This invoice was already processed in a previous voucher."));
}

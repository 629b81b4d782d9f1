/*
 * Fills the collection with one element for each row that joins the vendor's links to the
 * inventory's supplier table. The old contents go before the query runs, so a failed query does
 * not leave another vendor's suppliers behind.
 */
#include "records/clsSuppliersHIS.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"

void clsSuppliersHIS::LoadVendorLink(const QString &vendorID)
{
    ORL_PROC("clsSuppliersHIS.LoadVendorLink");
    clear();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select D.* from VENDSUPPLIER V inner join INVENTORY..tbInvSupplier D "
                       "on V.SupplierID = D.SupplierID where D.Status = 'A' and V.VendorID = ?"),
        {vendorID});
    for (; !rs.eof(); rs.MoveNext()) {
        clsSupplierHIS s;
        s.SupplierID = rs.text(QStringLiteral("SupplierID"));
        s.TIN = rs.text(QStringLiteral("TIN"));
        s.Address1 = rs.text(QStringLiteral("Address1"));
        s.Address2 = rs.text(QStringLiteral("Address2"));
        s.ContactPerson = rs.text(QStringLiteral("ContactPerson"));
        const orl::db::Field vat = rs.Fields(QStringLiteral("isVAT"));
        // Null counts as false, and a number other than 0, such as 1 or -1, as true.
        s.isVAT = !vat.IsNull() && vat.toDouble() != 0;
        Add(s);
    }
    rs.Close();
    ORL_RAISES;
}

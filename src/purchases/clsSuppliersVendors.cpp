/*
 * Keeps a supplier's vendor links and reads a vendor's own record only when its link is asked for
 * it.
 */
#include "purchases/clsSuppliersVendors.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "records/clsVendor.h"

clsVendor &clsSupplierVendor::Vendor()
{
    if (!vendor_)
        vendor_ = std::make_shared<clsVendor>();
    if (vendor_->VendorID != VendorID)
        vendor_->Search(VendorID);
    return *vendor_;
}

clsSupplierVendor &clsSuppliersVendors::Add(const QString &vendorID, const QString &supplierID, const QString &key)
{
    ORL_PROC("clsSuppliersVendors.Add");
    clsSupplierVendor link;
    link.VendorID = vendorID;
    link.SupplierID = supplierID;
    HisCollection<clsSupplierVendor>::Add(link, key);
    // The local link ends with this call, so the caller gets the stored one, the last of the
    // collection, which counts from 1.
    return Item(int(Count()));
    ORL_RAISES;
}

void clsSuppliersVendors::LoadVendors(const QString &supplierID)
{
    ORL_PROC("clsSuppliersVendors.LoadVendors");
    // Clearing comes before the query, so supplierID must not refer to a field of a link held
    // here.
    clear();
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT * FROM VENDSUPPLIER WHERE SupplierID = ?"), {supplierID});
    // Each link gets the code that was asked for, not the row's, so the comparison in
    // clsSupplier::Vendors holds even if the database matched the code in another case.
    for (; !rs.eof(); rs.MoveNext())
        Add(rs.text(QStringLiteral("VendorID")), supplierID);
    ORL_RAISES;
}

#pragma once
// A hospital file's entries linked to vendors (the inventory's and the fixed
// assets' suppliers, the doctors): the one link of an entry as the link
// windows list it and as they write it.
#include "platform/db/Connection.h"

namespace orl::server::vendors {

// Every supplier of `suppliers` (SupplierName, SupplierID, Status) with the
// first vendor its links in `links` (SupplierID, VendorID) name and that
// vendor's company, by supplier name.
db::Recordset supplierVendorLinks(db::Connection &cn, const QString &suppliers, const QString &links);

// Writes the link of the code (value 0) to the vendor (value 1) in `links`,
// keyed by `codeColumn`: a blank vendor removes it. A code `file` does not
// hold under `fileColumn`, or a vendor the vendor file does not, is refused.
void storeVendorLink(db::Connection &cn, const QString &links, const QString &codeColumn, const QString &file,
                     const QString &fileColumn, const db::Args &a);

} // namespace orl::server::vendors

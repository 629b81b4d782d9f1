/*
 * Reads and writes the links between entries of a hospital file and vendors, for whichever tables
 * the caller names. Table and column names are placed into the SQL text, so they must be fixed
 * names of the program, while codes are bound. Writing replaces all links of a code, and reading
 * still copes with several.
 */
#include "server/vendors/vendor_links.h"

#include "server/core/standin_util.h"

namespace orl::server::vendors {
using namespace orl::server::core;

Recordset supplierVendorLinks(Connection &cn, const QString &suppliers, const QString &links)
{
    // Blank links are dropped before MIN picks the lowest vendor code, so a blank row cannot hide
    // a real one. The left joins keep suppliers without a link, with a null vendor and company.
    return cn.Open(QStringLiteral("SELECT s.SupplierName AS SupplierName, s.SupplierID AS SupplierID, "
                                  "k.VendorID AS VendorID, v.Company AS Company, s.Status AS Status FROM %1 s "
                                  "LEFT JOIN (SELECT x.SupplierID AS SupplierID, MIN(x.VendorID) AS VendorID FROM %2 x "
                                  "  WHERE COALESCE(x.VendorID, '') <> '' GROUP BY x.SupplierID) k "
                                  "ON k.SupplierID = s.SupplierID "
                                  "LEFT JOIN VEND v ON v.VendorID = k.VendorID ORDER BY s.SupplierName")
                       .arg(suppliers, links));
}

void storeVendorLink(Connection &cn, const QString &links, const QString &codeColumn, const QString &file,
                     const QString &fileColumn, const Args &a)
{
    const QString code = a.text(0);
    const QString vendor = a.text(1);
    if (!hasRow(cn, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(file, fileColumn), code))
        refuseUnknownItem();
    if (!vendor.trimmed().isEmpty() && !hasRow(cn, QStringLiteral("SELECT 1 FROM VEND WHERE VendorID = ?"), vendor))
        refuseUnknownItem();
    // Both checks come before this delete, so a refused call leaves the old link in place.
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(links, codeColumn), {code});
    if (!vendor.trimmed().isEmpty())
        cn.Execute(QStringLiteral("INSERT INTO %1 (%2, VendorID) VALUES (?, ?)").arg(links, codeColumn), {code, vendor});
}

} // namespace orl::server::vendors

// The links of the hospital's doctors and inventory suppliers to vendors:
// the lists the link windows show and the procedures that write one link. A
// blank vendor removes the link; a code the hospital's file does not hold,
// or a vendor the vendor file does not, is refused.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"
#include "server/vendors/vendor_links.h"

namespace {
using namespace orl::server::core;
using orl::server::vendors::storeVendorLink;
using orl::server::vendors::supplierVendorLinks;

// Every doctor, with the vendor of its link; a doctor whose status is "I"
// is an inactive one.
const ProcedureDef vendorLinksLoadDoctors("sp_Load_Doctors", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral(
        "SELECT TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') || ' ' || "
        "COALESCE(d.MiddleName, '')) AS Doctor, d.DoctorID AS DoctorID, k.VendorID AS VendorID, v.Company AS Company, "
        "d.Status AS Status, CASE WHEN d.Status = 'I' THEN 0 ELSE 1 END AS Active "
        "FROM BUILD_FILE.tbCoDoctor d "
        "LEFT JOIN (SELECT x.DoctorID AS DoctorID, MIN(x.VendorID) AS VendorID FROM VENDDOCTOR x "
        "  WHERE COALESCE(x.VendorID, '') <> '' GROUP BY x.DoctorID) k ON k.DoctorID = d.DoctorID "
        "LEFT JOIN VEND v ON v.VendorID = k.VendorID ORDER BY d.LastName, d.FirstName"));
});

const ProcedureDef vendorLinksLoadSuppliers("sp_Load_Suppliers", [](Connection &cn, const Args &) {
    return supplierVendorLinks(cn, QStringLiteral("INVENTORY.tbInvSupplier"), QStringLiteral("VENDSUPPLIER"));
});

const ProcedureDef vendorLinksUpdateDoctor("sp_Update_Vend_Doctor", [](Connection &cn, const Args &a) {
    storeVendorLink(cn, QStringLiteral("VENDDOCTOR"), QStringLiteral("DoctorID"),
                    QStringLiteral("BUILD_FILE.tbCoDoctor"), QStringLiteral("DoctorID"), a);
    return Recordset();
});

const ProcedureDef vendorLinksUpdateSupplier("sp_Update_Vend_Supplier", [](Connection &cn, const Args &a) {
    storeVendorLink(cn, QStringLiteral("VENDSUPPLIER"), QStringLiteral("SupplierID"),
                    QStringLiteral("INVENTORY.tbInvSupplier"), QStringLiteral("SupplierID"), a);
    return Recordset();
});
} // namespace

void orl_register_hospital_vendorlinks()
{
    for (const ProcedureDef *p :
         {&vendorLinksLoadDoctors, &vendorLinksLoadSuppliers, &vendorLinksUpdateDoctor, &vendorLinksUpdateSupplier})
        orl::db::Registry::add(*p);
}

// The links of the hospital's doctors and inventory suppliers to vendors:
// the lists the link windows show and the procedures that write one link. A
// blank vendor removes the link; a code the hospital's file does not hold,
// or a vendor the vendor file does not, is refused.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

void vendorLinksStore(Connection &cn, const QString &table, const QString &codeColumn, const QString &file,
                      const QString &fileColumn, const Args &a)
{
    const QString code = a.text(0);
    const QString vendor = a.text(1);
    if (cn.Open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(file, fileColumn), {code}).eof())
        refuseUnknownItem();
    if (!vendor.trimmed().isEmpty() &&
        cn.Open(QStringLiteral("SELECT 1 FROM VEND WHERE VendorID = ?"), {vendor}).eof())
        refuseUnknownItem();
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, codeColumn), {code});
    if (!vendor.trimmed().isEmpty())
        cn.Execute(QStringLiteral("INSERT INTO %1 (%2, VendorID) VALUES (?, ?)").arg(table, codeColumn), {code, vendor});
}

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
    return cn.Open(QStringLiteral(
        "SELECT s.SupplierName AS SupplierName, s.SupplierID AS SupplierID, k.VendorID AS VendorID, "
        "v.Company AS Company, s.Status AS Status FROM INVENTORY.tbInvSupplier s "
        "LEFT JOIN (SELECT x.SupplierID AS SupplierID, MIN(x.VendorID) AS VendorID FROM VENDSUPPLIER x "
        "  WHERE COALESCE(x.VendorID, '') <> '' GROUP BY x.SupplierID) k ON k.SupplierID = s.SupplierID "
        "LEFT JOIN VEND v ON v.VendorID = k.VendorID ORDER BY s.SupplierName"));
});

const ProcedureDef vendorLinksUpdateDoctor("sp_Update_Vend_Doctor", [](Connection &cn, const Args &a) {
    vendorLinksStore(cn, QStringLiteral("VENDDOCTOR"), QStringLiteral("DoctorID"),
                     QStringLiteral("BUILD_FILE.tbCoDoctor"), QStringLiteral("DoctorID"), a);
    return Recordset();
});

const ProcedureDef vendorLinksUpdateSupplier("sp_Update_Vend_Supplier", [](Connection &cn, const Args &a) {
    vendorLinksStore(cn, QStringLiteral("VENDSUPPLIER"), QStringLiteral("SupplierID"),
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

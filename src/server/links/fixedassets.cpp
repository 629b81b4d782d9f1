// The fixed-asset system's categories, major categories and sections as the
// link windows list them, the books' links of categories and major
// categories to their purchase, depreciation and accumulated-depreciation
// accounts, of departments and sections to cost centers and of suppliers to
// vendors, and the procedures that list and write them. Every value arrives
// bound; a code the fixed-asset system does not hold is refused.
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;
using orl::server::MigrationDef;

const MigrationDef linksFixedAssets("0997_links_fixedassets", R"SQL(
CREATE TABLE FIXEDASSET.tbFACategory (
    CategoryID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    Category TEXT COLLATE CI,
    Active INTEGER
);
CREATE TABLE FIXEDASSET.tbFAMajorCategory (
    MajorCategoryID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    MajorCategory TEXT COLLATE CI,
    Active INTEGER
);
CREATE TABLE FIXEDASSET.tbFASection (
    SecID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    Section TEXT COLLATE CI,
    Status INTEGER
);
ALTER TABLE FIXEDASSET.tbFADepartment ADD COLUMN Status INTEGER;

CREATE TABLE FACategoryLink (
    CategoryID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    PurchaseCode TEXT,
    DepCode TEXT,
    AccDepCode TEXT
);
CREATE TABLE FAMajorCategoryLink (
    CategoryID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    PurchaseCode TEXT,
    DepCode TEXT,
    AccDepCode TEXT
);
)SQL");

const MigrationDef linksFixedAssetsDemo("0998_demo_links_fixedassets", R"SQL(
INSERT INTO FIXEDASSET.tbFACategory (CategoryID, Category, Active) VALUES
 ('MED', 'MEDICAL EQUIPMENT', 1),
 ('OFF', 'OFFICE EQUIPMENT', 1),
 ('VEH', 'VEHICLES', 0);
INSERT INTO FIXEDASSET.tbFAMajorCategory (MajorCategoryID, MajorCategory, Active) VALUES
 ('EQP', 'EQUIPMENT', 1),
 ('BLD', 'BUILDINGS', 1),
 ('TRN', 'TRANSPORTATION', NULL);
INSERT INTO FIXEDASSET.tbFASection (SecID, Section, Status) VALUES
 ('S-HEM', 'HEMATOLOGY', 1),
 ('S-ACC', 'ACCOUNTING', 1);
UPDATE FIXEDASSET.tbFADepartment SET Status = 1;
INSERT INTO FACategoryLink (CategoryID, PurchaseCode, DepCode, AccDepCode) VALUES ('MED', '1520', '6640', '1610');
INSERT INTO FAMajorCategoryLink (CategoryID, PurchaseCode, DepCode, AccDepCode) VALUES ('EQP', '1520', '6640', '1610');
)SQL",
                                        true);

// One link row per code, holding what was sent; made when there is none.
void linksFaStoreAccounts(Connection &cn, const QString &table, const Args &a)
{
    const QString code = a.text(0);
    const int changed =
        cn.Execute(QStringLiteral("UPDATE %1 SET PurchaseCode = ?, DepCode = ?, AccDepCode = ? WHERE CategoryID = ?")
                       .arg(table),
                   {a.text(1), a.text(2), a.text(3), code});
    if (changed == 0)
        cn.Execute(QStringLiteral("INSERT INTO %1 (CategoryID, PurchaseCode, DepCode, AccDepCode) VALUES (?, ?, ?, ?)")
                       .arg(table),
                   {code, a.text(1), a.text(2), a.text(3)});
}

const ProcedureDef linksLoadFACategories("sp_Load_FACategories", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral("SELECT c.Category AS Category, c.CategoryID AS CategoryID, l.PurchaseCode AS "
                                  "PurchaseCode, l.DepCode AS DepCode, l.AccDepCode AS AccDepCode, c.Active AS Active "
                                  "FROM FIXEDASSET.tbFACategory c LEFT JOIN FACategoryLink l "
                                  "ON l.CategoryID = c.CategoryID ORDER BY c.Category"));
});

const ProcedureDef linksUpdateFACategoryLink("sp_Update_FACategoryLink", [](Connection &cn, const Args &a) {
    if (!hasRow(cn, QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFACategory WHERE CategoryID = ?"), a.text(0)))
        refuseUnknownItem();
    linksFaStoreAccounts(cn, QStringLiteral("FACategoryLink"), a);
    return Recordset();
});

const ProcedureDef linksLoadFAMajorCategories("sp_Load_FAMajorCategories", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral("SELECT c.MajorCategory AS Category, c.MajorCategoryID AS CategoryID, "
                                  "l.PurchaseCode AS PurchaseCode, l.DepCode AS DepCode, l.AccDepCode AS AccDepCode, "
                                  "c.Active AS Active FROM FIXEDASSET.tbFAMajorCategory c "
                                  "LEFT JOIN FAMajorCategoryLink l ON l.CategoryID = c.MajorCategoryID "
                                  "ORDER BY c.MajorCategory"));
});

const ProcedureDef linksUpdateFAMajorCategoryLink("sp_Update_FAMajorCategoryLink", [](Connection &cn, const Args &a) {
    if (!hasRow(cn, QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFAMajorCategory WHERE MajorCategoryID = ?"),
                    a.text(0)))
        refuseUnknownItem();
    linksFaStoreAccounts(cn, QStringLiteral("FAMajorCategoryLink"), a);
    return Recordset();
});

const ProcedureDef linksLoadFADepartments("sp_Load_FADepartments", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral("SELECT d.Department AS PDept, d.DeptID AS PDeptID, "
                                  "(SELECT MIN(k.CstCtr) FROM FADepartmentCstCtr k WHERE k.DeptID = d.DeptID) AS CstCtr, d.Status AS Status "
                                  "FROM FIXEDASSET.tbFADepartment d ORDER BY d.Department"));
});

const ProcedureDef linksLoadFASections("sp_Load_FASections", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral("SELECT s.Section AS Section, s.SecID AS SecID, "
                                  "(SELECT MIN(k.CstCtr) FROM FADepartmentCstCtr k WHERE k.DeptID = s.SecID) AS CstCtr, s.Status AS Status "
                                  "FROM FIXEDASSET.tbFASection s ORDER BY s.Section"));
});

// One row per department or section code: added when there is none,
// otherwise its cost center replaced.
const ProcedureDef linksUpdateFADepartmentCstCtr("sp_Update_FADepartmentCstCtr", [](Connection &cn, const Args &a) {
    const QString code = a.text(0);
    if (!hasRow(cn, QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFADepartment WHERE DeptID = ?"), code) &&
        !hasRow(cn, QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFASection WHERE SecID = ?"), code))
        refuseUnknownItem();
    // Any other rows of the code (left by earlier imports) go with the old one.
    cn.Execute(QStringLiteral("DELETE FROM FADepartmentCstCtr WHERE DeptID = ?"), {code});
    cn.Execute(QStringLiteral("INSERT INTO FADepartmentCstCtr (DeptID, CstCtr) VALUES (?, ?)"), {code, a.text(1)});
    return Recordset();
});

const ProcedureDef linksLoadFASuppliers("sp_Load_FA_Suppliers", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral("SELECT s.SupplierName AS SupplierName, s.SupplierID AS SupplierID, "
                                  "k.VendorID AS VendorID, v.Company AS Company, s.Status AS Status "
                                  "FROM FIXEDASSET.tbFASupplier s "
                                  "LEFT JOIN (SELECT x.SupplierID AS SupplierID, MIN(x.VendorID) AS VendorID FROM VENDSUPPLIERFA x "
                                  "  WHERE COALESCE(x.VendorID, '') <> '' GROUP BY x.SupplierID) k "
                                  "ON k.SupplierID = s.SupplierID "
                                  "LEFT JOIN VEND v ON v.VendorID = k.VendorID ORDER BY s.SupplierName"));
});

// A blank vendor removes the supplier's link; any other names the one vendor.
const ProcedureDef linksUpdateVendSupplierFA("sp_Update_Vend_Supplier_FA", [](Connection &cn, const Args &a) {
    const QString code = a.text(0);
    const QString vendor = a.text(1);
    if (!hasRow(cn, QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFASupplier WHERE SupplierID = ?"), code))
        refuseUnknownItem();
    if (!vendor.trimmed().isEmpty() && !hasRow(cn, QStringLiteral("SELECT 1 FROM VEND WHERE VendorID = ?"), vendor))
        refuseUnknownItem();
    cn.Execute(QStringLiteral("DELETE FROM VENDSUPPLIERFA WHERE SupplierID = ?"), {code});
    if (!vendor.trimmed().isEmpty())
        cn.Execute(QStringLiteral("INSERT INTO VENDSUPPLIERFA (SupplierID, VendorID) VALUES (?, ?)"), {code, vendor});
    return Recordset();
});
} // namespace

void orl_register_links_fixedassets()
{
    orl::server::addMigration(linksFixedAssets);
    orl::server::declareCodeColumns(linksFixedAssets, {
        {orl::server::CodeKind::Account, "FACategoryLink", "PurchaseCode"},
        {orl::server::CodeKind::Account, "FACategoryLink", "DepCode"},
        {orl::server::CodeKind::Account, "FACategoryLink", "AccDepCode"},
        {orl::server::CodeKind::Account, "FAMajorCategoryLink", "PurchaseCode"},
        {orl::server::CodeKind::Account, "FAMajorCategoryLink", "DepCode"},
        {orl::server::CodeKind::Account, "FAMajorCategoryLink", "AccDepCode"},
    });
    orl::server::addMigration(linksFixedAssetsDemo);
    for (const ProcedureDef *p :
         {&linksLoadFACategories, &linksUpdateFACategoryLink, &linksLoadFAMajorCategories,
          &linksUpdateFAMajorCategoryLink, &linksLoadFADepartments, &linksLoadFASections,
          &linksUpdateFADepartmentCstCtr, &linksLoadFASuppliers, &linksUpdateVendSupplierFA})
        orl::db::Registry::add(*p);
}

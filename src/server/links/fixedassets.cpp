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
#include "server/vendors/vendor_links.h"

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

// The categories (or major categories) of the fixed-asset file `file`, named
// by `nameColumn` and keyed by `idColumn`, each with its row of `links`.
Recordset linksFaCategories(Connection &cn, const QString &file, const QString &nameColumn, const QString &idColumn,
                            const QString &links)
{
    return cn.Open(QStringLiteral("SELECT c.%2 AS Category, c.%3 AS CategoryID, l.PurchaseCode AS PurchaseCode, "
                                  "l.DepCode AS DepCode, l.AccDepCode AS AccDepCode, c.Active AS Active "
                                  "FROM %1 c LEFT JOIN %4 l ON l.CategoryID = c.%3 ORDER BY c.%2")
                       .arg(file, nameColumn, idColumn, links));
}

// The link of a code the file holds under `idColumn`; any other is refused.
void linksFaStoreCategory(Connection &cn, const QString &file, const QString &idColumn, const QString &links,
                          const Args &a)
{
    if (!hasRow(cn, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(file, idColumn), a.text(0)))
        refuseUnknownItem();
    linksFaStoreAccounts(cn, links, a);
}

const ProcedureDef linksLoadFACategories("sp_Load_FACategories", [](Connection &cn, const Args &) {
    return linksFaCategories(cn, QStringLiteral("FIXEDASSET.tbFACategory"), QStringLiteral("Category"),
                             QStringLiteral("CategoryID"), QStringLiteral("FACategoryLink"));
});

const ProcedureDef linksUpdateFACategoryLink("sp_Update_FACategoryLink", [](Connection &cn, const Args &a) {
    linksFaStoreCategory(cn, QStringLiteral("FIXEDASSET.tbFACategory"), QStringLiteral("CategoryID"),
                         QStringLiteral("FACategoryLink"), a);
    return Recordset();
});

const ProcedureDef linksLoadFAMajorCategories("sp_Load_FAMajorCategories", [](Connection &cn, const Args &) {
    return linksFaCategories(cn, QStringLiteral("FIXEDASSET.tbFAMajorCategory"), QStringLiteral("MajorCategory"),
                             QStringLiteral("MajorCategoryID"), QStringLiteral("FAMajorCategoryLink"));
});

const ProcedureDef linksUpdateFAMajorCategoryLink("sp_Update_FAMajorCategoryLink", [](Connection &cn, const Args &a) {
    linksFaStoreCategory(cn, QStringLiteral("FIXEDASSET.tbFAMajorCategory"), QStringLiteral("MajorCategoryID"),
                         QStringLiteral("FAMajorCategoryLink"), a);
    return Recordset();
});

// The departments (or sections) of the fixed-asset file `file` under the
// columns the link window reads, each with the first cost center of its code.
Recordset linksFaUnits(Connection &cn, const QString &file, const QString &nameColumn, const QString &idColumn,
                       const QString &nameAs, const QString &idAs)
{
    return cn.Open(QStringLiteral("SELECT d.%2 AS %4, d.%3 AS %5, "
                                  "(SELECT MIN(k.CstCtr) FROM FADepartmentCstCtr k WHERE k.DeptID = d.%3) AS CstCtr, "
                                  "d.Status AS Status FROM %1 d ORDER BY d.%2")
                       .arg(file, nameColumn, idColumn, nameAs, idAs));
}

const ProcedureDef linksLoadFADepartments("sp_Load_FADepartments", [](Connection &cn, const Args &) {
    return linksFaUnits(cn, QStringLiteral("FIXEDASSET.tbFADepartment"), QStringLiteral("Department"),
                        QStringLiteral("DeptID"), QStringLiteral("PDept"), QStringLiteral("PDeptID"));
});

const ProcedureDef linksLoadFASections("sp_Load_FASections", [](Connection &cn, const Args &) {
    return linksFaUnits(cn, QStringLiteral("FIXEDASSET.tbFASection"), QStringLiteral("Section"),
                        QStringLiteral("SecID"), QStringLiteral("Section"), QStringLiteral("SecID"));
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
    return orl::server::vendors::supplierVendorLinks(cn, QStringLiteral("FIXEDASSET.tbFASupplier"),
                                                     QStringLiteral("VENDSUPPLIERFA"));
});

// A blank vendor removes the supplier's link; any other names the one vendor.
const ProcedureDef linksUpdateVendSupplierFA("sp_Update_Vend_Supplier_FA", [](Connection &cn, const Args &a) {
    orl::server::vendors::storeVendorLink(cn, QStringLiteral("VENDSUPPLIERFA"), QStringLiteral("SupplierID"),
                                          QStringLiteral("FIXEDASSET.tbFASupplier"), QStringLiteral("SupplierID"), a);
    return Recordset();
});
} // namespace

void orl_register_links_fixedassets()
{
    orl::server::addMigration(linksFixedAssets);
    orl::server::declareCodeColumns(linksFixedAssets, {
        {orl::server::CodeKind::Account, "FACategoryLink", "PurchaseCode", "Fixed Asset Categories"},
        {orl::server::CodeKind::Account, "FACategoryLink", "DepCode", "Fixed Asset Categories"},
        {orl::server::CodeKind::Account, "FACategoryLink", "AccDepCode", "Fixed Asset Categories"},
        {orl::server::CodeKind::Account, "FAMajorCategoryLink", "PurchaseCode", "Fixed Asset Categories"},
        {orl::server::CodeKind::Account, "FAMajorCategoryLink", "DepCode", "Fixed Asset Categories"},
        {orl::server::CodeKind::Account, "FAMajorCategoryLink", "AccDepCode", "Fixed Asset Categories"},
    });
    orl::server::addMigration(linksFixedAssetsDemo);
    for (const ProcedureDef *p :
         {&linksLoadFACategories, &linksUpdateFACategoryLink, &linksLoadFAMajorCategories,
          &linksUpdateFAMajorCategoryLink, &linksLoadFADepartments, &linksLoadFASections,
          &linksUpdateFADepartmentCstCtr, &linksLoadFASuppliers, &linksUpdateVendSupplierFA})
        orl::db::Registry::add(*p);
}

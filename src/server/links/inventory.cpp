// The books' links of the inventory system's locations, item classifications
// and location-classification pairs to a cost center and accounts, and the
// procedures that list and write them. Every value arrives bound; a code the
// inventory does not hold is refused, so no link names a location or a
// classification that does not exist.
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;
using orl::server::MigrationDef;

// CSTCTRLOCATION keeps the purchase account in PurchaseCode, where the
// voucher builders already read it; the expense, cost and retail accounts
// join it here. The classifications are offered under the name the link
// windows read them by.
const MigrationDef linksInventory("0995_links_inventory", R"SQL(
ALTER TABLE CSTCTRLOCATION ADD COLUMN GLCODE TEXT;
ALTER TABLE CSTCTRLOCATION ADD COLUMN COSTCODE TEXT;
ALTER TABLE CSTCTRLOCATION ADD COLUMN RetailCode TEXT;

CREATE VIEW INVENTORY.tbInvClassification AS
SELECT ItemClassificationID, ItemClassificationName FROM tbInvItemClassification;

CREATE TABLE tbinvclass_Link (
    ClassID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    ClassDesc TEXT,
    Code TEXT NOT NULL DEFAULT '',
    CodeDesc TEXT NOT NULL DEFAULT '',
    PurchaseCode TEXT,
    RetailCode TEXT,
    ExpenseCode TEXT,
    CostCode TEXT,
    FreeGoodsCode TEXT,
    DonationCode TEXT,
    InputTaxCode TEXT
);

CREATE TABLE tbInvClass_Matrix (
    LocationID TEXT NOT NULL COLLATE CI,
    ItemClassificationID TEXT NOT NULL COLLATE CI,
    PurchaseCode TEXT,
    RetailCode TEXT,
    ExpenseCode TEXT,
    CostCode TEXT,
    InputTaxCode TEXT,
    PRIMARY KEY (LocationID, ItemClassificationID)
);
)SQL");

const MigrationDef linksInventoryDemo("0996_demo_links_inventory", R"SQL(
UPDATE CSTCTRLOCATION SET GLCODE = '6110', COSTCODE = '6110', RetailCode = '4021' WHERE LocationID = 'CS';
UPDATE CSTCTRLOCATION SET GLCODE = '6210', COSTCODE = '6210', RetailCode = '4020' WHERE LocationID = 'PH';
INSERT INTO tbinvclass_Link (ClassID, ClassDesc, Code, CodeDesc, PurchaseCode, RetailCode, ExpenseCode, CostCode,
                             FreeGoodsCode, DonationCode, InputTaxCode) VALUES
 ('MED', 'MEDICINES', '', '', '1200', '4020', '6210', '6210', '4540', '4530', '1310');
INSERT INTO tbInvClass_Matrix (LocationID, ItemClassificationID, PurchaseCode, RetailCode, ExpenseCode, CostCode,
                               InputTaxCode) VALUES
 ('PH', 'MED', '1200', '4020', '6210', '6210', '1310');
)SQL",
                                      true);

// One row per location, made when it has none: value 2 goes to the cost
// center, 3 expense, 4 free goods, 5 donation, 6 purchase, 7 cost, 8 input
// tax, 9 retail. A Null value keeps what the row holds, so a caller that does
// not show an account leaves it as it is.
const ProcedureDef linksUpdateCstCtrLoc("sp_Update_CSTCTRLOC", [](Connection &cn, const Args &a) -> Recordset {
    const QString location = a.text(0);
    if (cn.Open(QStringLiteral("SELECT 1 FROM INVENTORY.tbInvLocation WHERE LocationID = ?"), {location}).eof())
        refuseUnknownItem();
    // The row as it stands (the first, should earlier imports have left
    // more), each Null value taken from it; then the location's one row.
    const char *const columns[] = {"CstCtr", "GLCODE", "FreeGoodsCode", "DonationCode",
                                   "PurchaseCode", "COSTCODE", "InputTaxCode", "RetailCode"};
    Recordset stored = cn.Open(QStringLiteral("SELECT CstCtr, GLCODE, FreeGoodsCode, DonationCode, PurchaseCode, "
                                              "COSTCODE, InputTaxCode, RetailCode FROM CSTCTRLOCATION "
                                              "WHERE LocationID = ? ORDER BY CstCtr"),
                               {location});
    QVariantList values{location};
    for (int i = 0; i < 8; ++i) {
        if (!a.isNull(i + 1))
            values << a.text(i + 1);
        else
            values << (stored.eof() ? QVariant() : stored.Fields(QString::fromLatin1(columns[i])).Value());
    }
    cn.Execute(QStringLiteral("DELETE FROM CSTCTRLOCATION WHERE LocationID = ?"), {location});
    cn.Execute(QStringLiteral("INSERT INTO CSTCTRLOCATION (LocationID, CstCtr, GLCODE, FreeGoodsCode, DonationCode, "
                              "PurchaseCode, COSTCODE, InputTaxCode, RetailCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
    return Recordset();
});

// Every pair of a location and a classification, with the pair's own
// accounts (Null while it has no row) and, as its defaults, the accounts of
// the classification's link or else of the location's.
const ProcedureDef linksLoadInvClassLocation("sp_Load_InvClassLocation", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral(
        "SELECT l.LocationID AS LocationID, l.Location AS Location, c.ItemClassificationID AS ItemClassificationID, "
        "c.ItemClassificationName AS ItemClassificationName, m.PurchaseCode AS PurchaseCode, "
        "m.RetailCode AS RetailCode, m.ExpenseCode AS ExpenseCode, m.CostCode AS CostCode, "
        "COALESCE(NULLIF(k.PurchaseCode, ''), (SELECT MIN(x.PurchaseCode) FROM CSTCTRLOCATION x "
        "  WHERE x.LocationID = l.LocationID)) AS DefaultPurchaseCode, "
        "COALESCE(NULLIF(k.RetailCode, ''), (SELECT MIN(x.RetailCode) FROM CSTCTRLOCATION x "
        "  WHERE x.LocationID = l.LocationID)) AS DefaultRetailCode, "
        "COALESCE(NULLIF(k.ExpenseCode, ''), (SELECT MIN(x.GLCODE) FROM CSTCTRLOCATION x "
        "  WHERE x.LocationID = l.LocationID)) AS DefaultExpenseCode, "
        "COALESCE(NULLIF(k.CostCode, ''), (SELECT MIN(x.COSTCODE) FROM CSTCTRLOCATION x "
        "  WHERE x.LocationID = l.LocationID)) AS DefaultCostCode, "
        "m.InputTaxCode AS InputTaxCode "
        "FROM INVENTORY.tbInvLocation l CROSS JOIN INVENTORY.tbInvClassification c "
        "LEFT JOIN tbInvClass_Matrix m ON m.LocationID = l.LocationID "
        "  AND m.ItemClassificationID = c.ItemClassificationID "
        "LEFT JOIN tbinvclass_Link k ON k.ClassID = c.ItemClassificationID "
        "ORDER BY l.LocationID, c.ItemClassificationID"));
});
} // namespace

void orl_register_links_inventory()
{
    orl::server::addMigration(linksInventory);
    orl::server::declareCodeColumns(linksInventory, {
        {orl::server::CodeKind::Account, "tbinvclass_Link", "PurchaseCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "tbinvclass_Link", "RetailCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "tbinvclass_Link", "ExpenseCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "tbinvclass_Link", "CostCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "tbinvclass_Link", "FreeGoodsCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "tbinvclass_Link", "DonationCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "tbinvclass_Link", "InputTaxCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "tbInvClass_Matrix", "PurchaseCode", "Inventory Classification/Locations"},
        {orl::server::CodeKind::Account, "tbInvClass_Matrix", "RetailCode", "Inventory Classification/Locations"},
        {orl::server::CodeKind::Account, "tbInvClass_Matrix", "ExpenseCode", "Inventory Classification/Locations"},
        {orl::server::CodeKind::Account, "tbInvClass_Matrix", "CostCode", "Inventory Classification/Locations"},
        {orl::server::CodeKind::Account, "tbInvClass_Matrix", "InputTaxCode", "Inventory Classification/Locations"},
        {orl::server::CodeKind::Account, "CSTCTRLOCATION", "GLCODE", "Inventory Locations"},
        {orl::server::CodeKind::Account, "CSTCTRLOCATION", "COSTCODE", "Inventory Locations"},
        {orl::server::CodeKind::Account, "CSTCTRLOCATION", "RetailCode", "Inventory Locations"},
    });
    orl::server::declareNotCodes(linksInventory, {
        {"tbinvclass_Link", "Code", "the inventory class of the link"},
        {"tbinvclass_Link", "CodeDesc", "a name"},
    });
    orl::server::addMigration(linksInventoryDemo);
    orl::db::Registry::add(linksUpdateCstCtrLoc);
    orl::db::Registry::add(linksLoadInvClassLocation);
}

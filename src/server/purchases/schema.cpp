// The purchase documents of the hospital's inventory and fixed-asset systems
// as the books read them (the receiving reports and returns, the deliveries,
// their suppliers, locations and departments), and the link tables that
// attach those suppliers, locations and departments to vendors and cost
// centers. The books write only the Voucher column of the two document
// headers. Amounts are INTEGER ten-thousandths, rates REAL percents.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

// No table here declares a foreign key, so the database accepts a detail line without a header or
// a location nobody defined, and the queries have to allow for it. Voucher has no default: both
// NULL and '' mean the document is still pending, and a new query must test for both.
// CSTCTRLOCATION has an index but no unique key, so a location may have several rows; the amounts
// by location take the one with the lowest CstCtr. ActiveSuppliers reads tbInvSupplier, which this
// script does not create, so that table must exist before the view is read.
const MigrationDef purchasesInventory("0870_purchases_inventory", R"SQL(
CREATE TABLE INVENTORY.tbInvLocation (
    LocationID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    Location TEXT COLLATE CI
);

-- The classifications of the items, with the accounts the inventory books
-- their purchases on when the accounts follow the classification.
CREATE TABLE INVENTORY.tbInvItemClassification (
    ItemClassificationID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    ItemClassificationName TEXT COLLATE CI,
    PurchaseCode TEXT,
    InputTaxCode TEXT,
    DonationCode TEXT,
    FreeGoodsCode TEXT
);

CREATE TABLE INVENTORY.tbInvRRHeader (
    RecordNumber INTEGER NOT NULL PRIMARY KEY,
    SupplierID TEXT COLLATE CI,
    SummaryCode TEXT NOT NULL DEFAULT 'PU',
    TransNum TEXT,
    TransDate TEXT,
    InvoiceDate TEXT,
    PONumber TEXT,
    RRNumber TEXT,
    DocNum TEXT,
    LocationID TEXT COLLATE CI,
    PU_ID INTEGER,
    TermsID INTEGER,
    Status TEXT NOT NULL DEFAULT 'P',
    CorrectionEntry INTEGER NOT NULL DEFAULT 0,
    Remarks TEXT,
    PORecordNumber INTEGER,
    Voucher TEXT
);

-- One row per item line; Quantity x ListCost is the line's gross amount,
-- less Discount its net cost. VAT is the line's rate in per cent.
CREATE TABLE INVENTORY.tbInvRRDetails (
    RecordNumber INTEGER NOT NULL,
    SeqNo INTEGER NOT NULL,
    ItemID TEXT,
    ItemName TEXT,
    ItemDesc TEXT,
    ItemClassificationID TEXT COLLATE CI,
    Quantity REAL NOT NULL DEFAULT 0,
    ListCost INTEGER NOT NULL DEFAULT 0,
    Discount INTEGER NOT NULL DEFAULT 0,
    VAT REAL,
    TotalNetCost INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (RecordNumber, SeqNo)
);

-- The items of an inventory document, as the voucher's items tab shows them.
-- A view may read only its own database's tables, so the two views over the
-- inventory live in it; their names are found without the database's.
CREATE VIEW INVENTORY.vwRRDetails AS
SELECT d.RecordNumber, h.TransNum, h.TransDate, d.ItemName, d.ItemDesc, d.ListCost, d.Quantity, d.TotalNetCost
FROM tbInvRRDetails d JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber;

-- Links of inventory locations to a cost center, the input VAT account and
-- the accounts purchases of the location are booked on.
CREATE TABLE CSTCTRLOCATION (
    LocationID TEXT NOT NULL COLLATE CI,
    CstCtr TEXT COLLATE CI,
    InputTaxCode TEXT,
    PurchaseCode TEXT,
    DonationCode TEXT,
    FreeGoodsCode TEXT
);
CREATE INDEX CSTCTRLOCATION_Location ON CSTCTRLOCATION (LocationID);

-- The suppliers offered for recording purchases: every active inventory
-- supplier, under its own code.
CREATE VIEW INVENTORY.ActiveSuppliers AS
SELECT s.SupplierID AS Code, s.SupplierID, s.SupplierName, 'IN' AS Source,
       s.SupplierName || ' (' || s.SupplierID || ')' AS DisplayName
FROM tbInvSupplier s
WHERE s.Status = 'A';
)SQL");

const MigrationDef purchasesFixedAssets("0871_purchases_fixedassets", R"SQL(
CREATE TABLE FIXEDASSET.tbFASupplier (
    SupplierID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    SupplierName TEXT COLLATE CI,
    Status TEXT NOT NULL DEFAULT 'A'
);

CREATE TABLE FIXEDASSET.tbFADepartment (
    DeptID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    Department TEXT COLLATE CI
);

CREATE TABLE FIXEDASSET.tbFAPOHeader (
    PONum TEXT NOT NULL PRIMARY KEY COLLATE CI,
    PODate TEXT,
    SupplierID TEXT COLLATE CI,
    TermsID INTEGER
);

CREATE TABLE FIXEDASSET.tbFACAHeader (
    CANum TEXT NOT NULL PRIMARY KEY COLLATE CI,
    TransDate TEXT,
    SupplierID TEXT COLLATE CI,
    IVNum TEXT,
    IVDate TEXT,
    PONum TEXT COLLATE CI,
    TotalCost INTEGER,
    VAT INTEGER,
    Discount INTEGER,
    Status TEXT NOT NULL DEFAULT 'P',
    Voucher TEXT
);

-- One row per asset delivered; Account is the asset account, VatRate the
-- line's rate in per cent.
CREATE TABLE FIXEDASSET.tbFACADetail (
    CANum TEXT NOT NULL COLLATE CI,
    SeqNo INTEGER NOT NULL,
    Item TEXT,
    ClassificationID TEXT,
    Classification TEXT,
    Quantity REAL,
    UnitCost INTEGER,
    Discount INTEGER,
    Account TEXT,
    DeptID TEXT COLLATE CI,
    VatRate REAL,
    PRIMARY KEY (CANum, SeqNo)
);

CREATE TABLE VENDSUPPLIERFA (
    SupplierID TEXT NOT NULL COLLATE CI,
    VendorID TEXT NOT NULL DEFAULT '' COLLATE CI
);
CREATE INDEX VENDSUPPLIERFA_Supplier ON VENDSUPPLIERFA (SupplierID);

CREATE TABLE FADepartmentCstCtr (
    DeptID TEXT NOT NULL COLLATE CI,
    CstCtr TEXT COLLATE CI
);
CREATE INDEX FADepartmentCstCtr_Dept ON FADepartmentCstCtr (DeptID);
)SQL");

// The demo books: two linked suppliers, one without a link, locations with
// cost centers, receiving reports of each purchase type (regular 1,
// emergency 2, free goods 3, donation 4), a return, one report already
// taken up by a voucher, and two deliveries of fixed assets.
const MigrationDef purchasesDemo("0890_demo_purchases", R"SQL(
INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES
 ('CS', 'CENTRAL SUPPLY'),
 ('PH', 'PHARMACY'),
 ('LB', 'LABORATORY');

INSERT INTO INVENTORY.tbInvItemClassification
 (ItemClassificationID, ItemClassificationName, PurchaseCode, InputTaxCode, DonationCode, FreeGoodsCode) VALUES
 ('MED', 'MEDICINES', '1200', '1310', NULL, NULL),
 ('SUP', 'MEDICAL SUPPLIES', '1210', '1310', NULL, NULL),
 ('REA', 'LABORATORY REAGENTS', '1220', '1310', NULL, NULL);

INSERT INTO CSTCTRLOCATION (LocationID, CstCtr, InputTaxCode, PurchaseCode, DonationCode, FreeGoodsCode) VALUES
 ('CS', 'ADM', '1310', '1210', NULL, NULL),
 ('PH', 'PHA', '1310', '1200', NULL, NULL),
 ('LB', 'LAB', '1310', '1220', NULL, NULL);

INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, TransDate, InvoiceDate,
    PONumber, RRNumber, DocNum, LocationID, PU_ID, TermsID, Status, Remarks, PORecordNumber, Voucher) VALUES
 (40101, 'S001', 'PU', 'SI-8801', '2024-03-04', '2024-03-02', 'PO-2024-031', 'RR-0101', 'D-0101', 'CS', 1, 3,
  'P', 'Monthly supplies', 9001, NULL),
 (40102, 'S001', 'PU', 'SI-8815', '2024-03-06', '2024-03-06', 'PO-2024-033', 'RR-0102', 'D-0102', 'PH', 2, 3,
  'P', 'Emergency order', 9003, ''),
 (40103, 'S002', 'PU', 'SI-5520', '2024-03-07', '2024-03-05', 'PO-2024-035', 'RR-0103', 'D-0103', 'PH', 1, 2,
  'P', '', 9005, NULL),
 (40104, 'S002', 'PU', 'SI-5521', '2024-03-08', '2024-03-08', '', 'RR-0104', 'D-0104', 'PH', 3, NULL,
  'P', 'Free goods with SI-5520', NULL, NULL),
 (40105, 'S003', 'PU', 'DN-0007', '2024-03-11', NULL, '', 'RR-0105', 'D-0105', 'LB', 4, NULL,
  'P', 'Donated reagents', NULL, NULL),
 (40106, 'S001', 'RS', '0042', '2024-03-12', '2024-03-12', 'PO-2024-031', 'RS-0042', 'D-0106', 'CS', 1, 3,
  'P', 'Damaged gloves returned', 9001, NULL),
 (40107, 'S002', 'PU', 'SI-5490', '2024-02-20', '2024-02-19', 'PO-2024-020', 'RR-0090', 'D-0090', 'PH', 1, 2,
  'P', '', 9000, '202402-0007');

INSERT INTO INVENTORY.tbInvRRDetails (RecordNumber, SeqNo, ItemID, ItemName, ItemDesc, ItemClassificationID,
    Quantity, ListCost, Discount, VAT, TotalNetCost) VALUES
 (40101, 1, 'G-100', 'EXAM GLOVES', 'BOX OF 100', 'SUP', 20, 3500000, 0, 12, 70000000),
 (40101, 2, 'S-210', 'SYRINGE 5CC', 'BOX OF 100', 'SUP', 10, 4200000, 200000, 12, 41800000),
 (40102, 1, 'M-330', 'CEFTRIAXONE 1G VIAL', 'VIAL', 'MED', 50, 950000, 0, 12, 47500000),
 (40103, 1, 'M-101', 'PARACETAMOL 500MG', 'BOX OF 100', 'MED', 30, 1800000, 0, 12, 54000000),
 (40103, 2, 'M-140', 'AMOXICILLIN 500MG', 'BOX OF 100', 'MED', 15, 4500000, 500000, 12, 67000000),
 (40104, 1, 'M-101', 'PARACETAMOL 500MG', 'BOX OF 100', 'MED', 3, 1800000, 0, 0, 5400000),
 (40105, 1, 'R-010', 'CBC REAGENT KIT', 'KIT', 'REA', 4, 6250000, 0, 0, 25000000),
 (40106, 1, 'G-100', 'EXAM GLOVES', 'BOX OF 100', 'SUP', 2, 3500000, 0, 12, 7000000),
 (40107, 1, 'M-101', 'PARACETAMOL 500MG', 'BOX OF 100', 'MED', 10, 1800000, 0, 12, 18000000);

INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('S003', 'V00004');

INSERT INTO FIXEDASSET.tbFASupplier (SupplierID, SupplierName, Status) VALUES
 ('FA01', 'MERCADO MEDICAL SUPPLY', 'A'),
 ('FA02', 'CITYLINE OFFICE SYSTEMS', 'A');

INSERT INTO FIXEDASSET.tbFADepartment (DeptID, Department) VALUES
 ('D-LAB', 'LABORATORY'),
 ('D-ADM', 'ADMINISTRATION');

INSERT INTO FADepartmentCstCtr (DeptID, CstCtr) VALUES ('D-LAB', 'LAB'), ('D-ADM', 'ADM');

INSERT INTO VENDSUPPLIERFA (SupplierID, VendorID) VALUES ('FA01', 'V00001');

INSERT INTO FIXEDASSET.tbFAPOHeader (PONum, PODate, SupplierID, TermsID) VALUES
 ('FPO-0011', '2024-02-26', 'FA01', 3),
 ('FPO-0012', '2024-03-01', 'FA02', NULL);

INSERT INTO FIXEDASSET.tbFACAHeader (CANum, TransDate, SupplierID, IVNum, IVDate, PONum, TotalCost, VAT, Discount,
    Status, Voucher) VALUES
 ('CA-0031', '2024-03-05', 'FA01', 'SI-9010', '2024-03-04', 'FPO-0011', 1120000000, 120000000, 10000000, 'P', NULL),
 ('CA-0032', '2024-03-09', 'FA02', 'SI-3301', '2024-03-08', 'FPO-0012', 560000000, NULL, NULL, 'P', NULL);

INSERT INTO FIXEDASSET.tbFACADetail (CANum, SeqNo, Item, ClassificationID, Classification, Quantity, UnitCost,
    Discount, Account, DeptID, VatRate) VALUES
 ('CA-0031', 1, 'HEMATOLOGY ANALYZER', 'MED', 'MEDICAL EQUIPMENT', 1, 1008000000, 10000000, '1520', 'D-LAB', 12),
 ('CA-0031', 2, 'LAB REFRIGERATOR', 'MED', 'MEDICAL EQUIPMENT', 1, 112000000, NULL, '1520', 'D-LAB', 12),
 ('CA-0032', 1, 'DESKTOP COMPUTER', 'OFF', 'OFFICE EQUIPMENT', 2, 280000000, NULL, '1520', 'D-ADM', 12);
)SQL",
                                    true);

} // namespace

// Stands outside the unnamed namespace so that other sources can call it, while the three
// migration definitions stay private to this one. A migration defined above takes part only once
// it is added here. The order follows the numbers in the names, 0870, 0871 and 0890: both sets of
// tables come before the demo rows that fill them. Each declaration of columns names the migration
// that creates their tables, so a column added by a later migration belongs in a declaration for
// that one.
void orl_register_purchases_schema()
{
    // The scripts use plain CREATE without IF NOT EXISTS, so running one a second time on the same
    // database fails at its first table. A change for databases that already have these tables
    // therefore needs a migration of its own, in the way BankTransactions is dropped and created
    // again by a later one.
    orl::server::addMigration(purchasesInventory);
    // Each entry gives the kind of code, the table, the column and a label. The columns are plain
    // TEXT with no reference to an accounts or cost center table, so the schema itself does not
    // tie them to one. The names are strings the compiler cannot check against the SQL: renaming a
    // column means changing it in both places. Tables created in INVENTORY carry that prefix;
    // CSTCTRLOCATION is created without one and is named without one.
    orl::server::declareCodeColumns(purchasesInventory, {
        {orl::server::CodeKind::Account, "INVENTORY.tbInvItemClassification", "PurchaseCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "INVENTORY.tbInvItemClassification", "InputTaxCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "INVENTORY.tbInvItemClassification", "DonationCode", "Inventory Classification"},
        {orl::server::CodeKind::Account, "INVENTORY.tbInvItemClassification", "FreeGoodsCode", "Inventory Classification"},
        {orl::server::CodeKind::CostCenter, "CSTCTRLOCATION", "CstCtr", "Inventory Locations"},
        {orl::server::CodeKind::Account, "CSTCTRLOCATION", "InputTaxCode", "Inventory Locations"},
        {orl::server::CodeKind::Account, "CSTCTRLOCATION", "PurchaseCode", "Inventory Locations"},
        {orl::server::CodeKind::Account, "CSTCTRLOCATION", "DonationCode", "Inventory Locations"},
        {orl::server::CodeKind::Account, "CSTCTRLOCATION", "FreeGoodsCode", "Inventory Locations"},
    });
    // This script uses nothing from the inventory script, but the demo rows need the tables of
    // both, so it has to be added before purchasesDemo.
    orl::server::addMigration(purchasesFixedAssets);
    // Only columns that hold the books' own codes belong here: the asset account of a delivered
    // item, the vendor a supplier is linked to and the cost center of a department. VendorID may
    // be '' and CstCtr may be NULL, both meaning that no link has been made yet.
    orl::server::declareCodeColumns(purchasesFixedAssets, {
        {orl::server::CodeKind::Account, "FIXEDASSET.tbFACADetail", "Account", "Purchase Recording"},
        {orl::server::CodeKind::Vendor, "VENDSUPPLIERFA", "VendorID", "Fixed Asset Suppliers"},
        {orl::server::CodeKind::CostCenter, "FADepartmentCstCtr", "CstCtr", "Fixed Asset Departments"},
    });
    // These three are all the DeptID columns of this migration. Their values come from
    // tbFADepartment and are not cost centers, although they lead to one: the demo department
    // D-LAB reaches cost center LAB only through its row in FADepartmentCstCtr. Declaring DeptID
    // as a cost center would mix up the two sets of codes.
    orl::server::declareNotCodes(purchasesFixedAssets, {
        {"FIXEDASSET.tbFADepartment", "DeptID", "the fixed assets' own departments, linked through FADepartmentCstCtr"},
        {"FIXEDASSET.tbFACADetail", "DeptID", "a fixed-asset department"},
        {"FADepartmentCstCtr", "DeptID", "a fixed-asset department"},
    });
    // The rows also serve as worked cases. Document 40101 has net lines of 70,000,000 and
    // 41,800,000 and a discount of 200,000, so sp_Filter_Inv_Amount answers gross 112,000,000, net
    // 111,800,000 and VAT 7,500,000 + 4,478,571 = 11,978,571. An empty search in
    // sp_Filter_Inv_RR_Ver2 lists 40101 to 40105: 40102 counts as pending with its '' voucher,
    // 40106 is a return and 40107 already has a voucher. The script also inserts into
    // VENDSUPPLIER, which neither migration above creates, so that table must exist first.
    orl::server::addMigration(purchasesDemo);
}

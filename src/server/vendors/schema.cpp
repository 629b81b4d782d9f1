// The vendor file's own tables beside VEND: the vendor classes, the links of
// vendors to the hospital's doctors and inventory suppliers, the inventory
// supplier table as far as the links read it, and the view of the vendor list.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

// The classes are data of the installation; "A" marks inventory suppliers,
// "D" doctors (unless the settings name another class) and "C" disbursing
// officers.
const MigrationDef vendorsTables("0510_vendors_tables", R"SQL(
CREATE TABLE VendClass (
    ClassCode TEXT NOT NULL PRIMARY KEY CHECK (length(ClassCode) = 1),
    Description TEXT
);
INSERT INTO VendClass (ClassCode, Description) VALUES
 ('A', 'SUPPLIERS'),
 ('C', 'DISBURSING OFFICERS'),
 ('D', 'DOCTORS'),
 ('P', 'OTHER PAYEES');

CREATE TABLE VENDDOCTOR (
    DoctorID TEXT NOT NULL COLLATE CI,
    VendorID TEXT NOT NULL DEFAULT '' COLLATE CI
);
CREATE INDEX VENDDOCTOR_Vendor ON VENDDOCTOR (VendorID);

CREATE TABLE VENDSUPPLIER (
    SupplierID TEXT NOT NULL COLLATE CI,
    VendorID TEXT NOT NULL DEFAULT '' COLLATE CI
);
CREATE INDEX VENDSUPPLIER_Vendor ON VENDSUPPLIER (VendorID);
CREATE INDEX VENDSUPPLIER_Supplier ON VENDSUPPLIER (SupplierID);

CREATE TABLE INVENTORY.tbInvSupplier (
    SupplierID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    SupplierName TEXT COLLATE CI,
    Status TEXT NOT NULL DEFAULT 'A',
    TIN TEXT,
    Address1 TEXT,
    Address2 TEXT,
    ContactPerson TEXT,
    isVAT INTEGER
);

-- What the vendor links take over from a doctor.
ALTER TABLE BUILD_FILE.tbCoDoctor ADD COLUMN Status TEXT NOT NULL DEFAULT 'A';
ALTER TABLE BUILD_FILE.tbCoDoctor ADD COLUMN WithholdingTax REAL;
ALTER TABLE BUILD_FILE.tbCoDoctor ADD COLUMN VAT REAL;
ALTER TABLE BUILD_FILE.tbCoDoctor ADD COLUMN TinNum TEXT;

CREATE VIEW vwVENDOR AS
SELECT VendorID, Company AS Vendor, Addr1, Addr2, Phone, Active, LastName, FirstName, MiddleName
FROM VEND;
)SQL");

const MigrationDef demoVendors("0560_demo_vendors", R"SQL(
INSERT INTO VEND (VendorID, Company, Addr1, Addr2, Phone, VAT, TIN, Contact, Fax, Class, LastName, FirstName,
                  MiddleName, APType, APTerm, WTXRate, VatRate, INRate, ATC, Active) VALUES
 ('V00001', 'MERCADO MEDICAL SUPPLY', '12 Rizal Street', 'Sta. Cruz, Manila', '02-555-0101', 'VAT REG', '123-456-789-000',
  'Liza Mercado', '02-555-0102', 'A', '', '', '', 2, 3, 1, 12, 0, 'WI 158', 1),
 ('V00002', 'NORTHSTAR PHARMA DISTRIBUTORS', '88 Aurora Blvd.', 'Quezon City', '02-555-0201', 'VAT REG', '234-567-890-000',
  'Ramon Cruz', '', 'A', '', '', '', 1, 3, 1, 12, 0, 'WI 158', 1),
 ('V00003', 'ALCANTARA, BENIGNO S.', '', '', '', '', '', '', '', 'D', 'ALCANTARA', 'BENIGNO', 'SALAS',
  6, 1, 10, 0, 0, 'WI 151', 1),
 ('V00004', 'BAYVIEW POWER AND LIGHT', '1 Harbor Road', 'Pasay City', '02-555-0401', 'VAT REG', '345-678-901-000',
  '', '', 'P', '', '', '', 4, 2, 2, 12, 0, 'WI 160', 1),
 ('V00005', 'SANTOS, MARIA L.', 'Cashier Office', '', '', '', '456-789-012-000', '', '', 'C', 'SANTOS', 'MARIA',
  'LOPEZ', 0, 0, 0, 0, 0, '', 1),
 ('V00006', 'OLD CITY OFFICE SUPPLIES', '5 Quiapo Street', 'Manila', '', '', '', '', '', 'P', '', '', '',
  7, 6, 0, 12, 0, '', 0);

INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName, Status, TIN, Address1, Address2, ContactPerson, isVAT)
VALUES
 ('S001', 'MERCADO MEDICAL SUPPLY', 'A', '123-456-789-000', '12 Rizal Street, Brgy. 301', 'Sta. Cruz, Manila',
  'Liza Mercado', 1),
 ('S002', 'NORTHSTAR PHARMA DISTRIBUTORS', 'A', '', '88 Aurora Blvd.', 'Cubao, Quezon City', 'Ramon Cruz', 1),
 ('S003', 'GREENLEAF LABORATORY REAGENTS', 'A', '567-890-123-000', '3 Shaw Blvd.', 'Mandaluyong City', 'Ana Reyes', 1),
 ('S004', 'EASTWIND SURGICAL', 'I', '678-901-234-000', '20 Ortigas Ave.', 'Pasig City', '', 0);

INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('S001', 'V00001'), ('S002', 'V00002'), ('S004', '');

UPDATE BUILD_FILE.tbCoDoctor SET WithholdingTax = 10, VAT = 0, TinNum = '111-222-333-000' WHERE DoctorID = '1001';
UPDATE BUILD_FILE.tbCoDoctor SET WithholdingTax = 5, VAT = 0, TinNum = '222-333-444-000' WHERE DoctorID = '1002';
INSERT INTO VENDDOCTOR (DoctorID, VendorID) VALUES ('1001', 'V00003');
)SQL",
                                     true);

} // namespace

// Hands over the tables first and the demo rows last, since the demo rows fill VENDSUPPLIER,
// VENDDOCTOR and INVENTORY.tbInvSupplier and set doctor columns that vendorsTables adds.
void orl_register_vendors_schema()
{
    orl::server::addMigration(vendorsTables);
    // Both link tables hold vendor codes of their own, so they are declared under the Vendor kind,
    // the kind by which the vendor procedures test, merge and delete a code. A table added to this
    // migration with a vendor code in it needs an entry here as well. The view vwVENDOR has a
    // VendorID too, but it only shows VEND's own key and stores nothing.
    orl::server::declareCodeColumns(vendorsTables, {
        {orl::server::CodeKind::Vendor, "VENDDOCTOR", "VendorID", "Doctors"},
        {orl::server::CodeKind::Vendor, "VENDSUPPLIER", "VendorID", "Suppliers"},
    });
    orl::server::addMigration(demoVendors);
}

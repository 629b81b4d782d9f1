// The hospital's doctor table, as far as the doctor lookup and the fee
// remittance read it, with a few demo doctors.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

// Creates the doctor table and its name index, then fills it with demo rows; the register function
// hands over both migrations and declares the vendor column. Only DoctorID is required, so a
// doctor may have no vendor and missing name parts.
const MigrationDef doctors("0480_links_doctors", R"SQL(
CREATE TABLE BUILD_FILE.tbCoDoctor (
    DoctorID TEXT NOT NULL COLLATE CI PRIMARY KEY,
    LastName TEXT COLLATE CI,
    FirstName TEXT COLLATE CI,
    MiddleName TEXT COLLATE CI,
    VendorID TEXT COLLATE CI
);
CREATE INDEX BUILD_FILE.tbCoDoctor_Name ON tbCoDoctor (LastName, FirstName, MiddleName);
)SQL");

// Plain inserts with fixed keys: a row already holding one of 1001 to 1005 makes the statement
// fail.
const MigrationDef demoDoctors("0490_demo_doctors", R"SQL(
INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, VendorID) VALUES
 ('1001', 'Alcantara', 'Benigno', 'Salas', NULL),
 ('1002', 'Alvarado', 'Corazon', 'Reyes', NULL),
 ('1003', 'Buenaflor', 'Danilo', 'Cruz', NULL),
 ('1004', 'Dela Paz', 'Estrella', 'Mendoza', NULL),
 ('1005', 'Villareal', 'Fermin', 'Ocampo', NULL);
)SQL",
                              true);
} // namespace

void orl_register_links_doctors()
{
    orl::server::addMigration(doctors);
    // The table puts no foreign key on VendorID; this entry, matched by table and column name as
    // text, marks it as a vendor code, so a rename must be made here too.
    orl::server::declareCodeColumns(doctors, {
        {orl::server::CodeKind::Vendor, "BUILD_FILE.tbCoDoctor", "VendorID", "Doctors"},
    });
    // These rows need the table made by the doctors migration.
    orl::server::addMigration(demoDoctors);
}

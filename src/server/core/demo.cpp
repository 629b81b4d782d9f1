// The demo books of a first run: one hospital, its settings and periods.
#include "platform/server/Schema.h"

namespace {
using orl::server::MigrationDef;

// The two UPDATEs have no WHERE: they fill rows that must already exist, and add none. The INSERTs
// do not look for earlier rows, so the step is meant for books that have not had it. The clerk set
// in SYS, E1002, is also the first of the staff rows below, so the two must change together. Of
// those four rows three are of department 55, while N2001 is of 21 and has blank rights. Step ids
// are compared as text in the code checks, so the leading zero matters: "0150" sorts before
// "3010".
const MigrationDef demoHospital("0150_demo_hospital", R"SQL(
UPDATE SYS SET Company = 'Saint Aldric Medical Center',
               Address1 = '14 Harbor Road, Calderon City',
               Client = 'SAMC',
               PreparedBy = 'Lorna D. Abad', PostedBy = 'Ramon T. Villaflor',
               VerifiedBy = 'Celia M. Ortega', ApprovedBy = 'Dr. Anselmo R. Quirino',
               CDBClerk = 'E1002', CDBClerkName = 'MARITES P. CRUZ';
UPDATE PATIENT_DATA.tbhospitalinfo SET HospitalName = 'Saint Aldric Medical Center',
               Address = '14 Harbor Road, Calderon City';
INSERT INTO tbBIRRegistration (TIN, RegisteredName, TradeName, Address1, Address2, RDOCode,
                               Representative, RepresentativeTitle, RepresentativeTIN, ZipCode)
VALUES ('004512987000', 'SAINT ALDRIC MEDICAL CENTER INC.', 'SAINT ALDRIC MEDICAL CENTER',
        '14 Harbor Road', 'Calderon City', '049', 'Dr. Anselmo R. Quirino', 'President', '112233445000', '4023');
INSERT INTO PARAMETERS (Code, ParamValue, Description, Client) VALUES
 ('CHECKFORMAT', '000000', 'Check number format', NULL),
 ('CVFORMAT', '000000', 'Check voucher number format', NULL),
 ('ENABLETRANSACTIONPOSTING', 'Y', 'Post transactions before closing', 'SAMC'),
 -- Discounts, donations and free goods of the receiving reports are booked on
 -- lines of their own (ENABLEDISCOUNTACCOUNTSINAP is on by default): each
 -- needs its account, or no voucher from such a report can be saved.
 ('PURCHASEDISCOUNTCODE', '4520', 'Purchase discount account', NULL),
 ('DONATIONCODE', '4530', 'Donations account', NULL),
 ('FREEGOODSCODE', '4540', 'Free goods account', NULL);
-- Staff of the hospital system; those of department 55 may be given rights
-- here. They log in once the hospital system has given them a password.
INSERT INTO PASSWORD.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DeptCode, UserRights) VALUES
 ('E1002', 'CRUZ', 'MARITES', 'PASCUAL', '55', 'A'),
 ('E1003', 'ORTEGA', 'CELIA', 'MENDOZA', '55', 'A'),
 ('E1004', 'VILLAFLOR', 'RAMON', 'TAN', '55', 'A'),
 ('N2001', 'SANTOS', 'ELMER', 'REYES', '21', '');
)SQL", true);
} // namespace

// The constant above only describes the step; it joins the schema steps when this function is
// called.
void orl_register_core_demo()
{
    orl::server::addMigration(demoHospital);
}

// The demo books of a first run: one hospital, its settings and periods.
#include "platform/server/Schema.h"

namespace {
using orl::server::RegisterMigration;

// Both UPDATEs have no WHERE: they change every row already in SYS and tbhospitalinfo and add
// none, so an earlier step must have made those rows. Ids are applied in text order, which puts
// 0150 after 0100. Once a folder has recorded this id, edits to the script no longer reach it. The
// posting parameter carries the same SAMC that SYS.Client gets; the two number formats have a NULL
// client.
RegisterMigration demoHospital("0150_demo_hospital", R"SQL(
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
 ('ENABLETRANSACTIONPOSTING', 'Y', 'Post transactions before closing', 'SAMC');
)SQL", true);
} // namespace

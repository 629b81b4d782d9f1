// The demo hospital's payables code tables: its terms (one for post-dated
// checks), payable types with their accounts, withholding-tax codes and modes
// of payment.
#include "platform/server/Schema.h"

namespace {
using orl::server::MigrationDef;

const MigrationDef demoPayables("0640_demo_payables", R"SQL(
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES
 (1, 'CASH ON DELIVERY', 0, 'A', 0),
 (2, '15 DAYS', 15, 'A', 0),
 (3, '30 DAYS', 30, 'A', 0),
 (4, '60 DAYS', 60, 'A', 0),
 (5, '30 DAYS POST-DATED CHECK', 30, 'A', 1),
 (6, '90 DAYS', 90, 'I', 0);

INSERT INTO APTYPE (Code, Description, Status, VATClass, AcctCode, APAcct, ITxAcctCode, DisAcctCode) VALUES
 ('1', 'TRADE - MEDICINES', 'A', '0', '1200', '2010', '1310', ''),
 ('2', 'TRADE - MEDICAL SUPPLIES', 'A', '0', '1210', '2010', '1310', ''),
 ('3', 'TRADE - LABORATORY REAGENTS', 'A', '0', '1220', '2010', '1310', ''),
 ('4', 'NON-TRADE - UTILITIES', 'A', '0', '6610', '2020', '1310', ''),
 ('5', 'NON-TRADE - REPAIRS AND MAINTENANCE', 'A', '0', '6630', '2020', '1310', ''),
 ('6', 'PROFESSIONAL FEES', 'A', '0', '5030', '2030', '', ''),
 ('7', 'OFFICE SUPPLIES (OLD)', 'I', '0', '6650', '2020', '1310', '');

INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES
 ('WI 150', 'Professional fees - individuals, gross income up to the threshold', 5, '2105'),
 ('WI 151', 'Professional fees - individuals, gross income above the threshold', 10, '2105'),
 ('WC 150', 'Professional fees - juridical persons, gross income up to the threshold', 10, '2105'),
 ('WC 151', 'Professional fees - juridical persons, gross income above the threshold', 15, '2105'),
 ('WI 100', 'Rentals of real property - individuals', 5, '2105'),
 ('WC 100', 'Rentals of real property - juridical persons', 5, '2105'),
 ('WI 120', 'Contractors and subcontractors - individuals', 2, '2105'),
 ('WC 120', 'Contractors and subcontractors - juridical persons', 2, '2105'),
 ('WI 158', 'Purchases of goods from regular suppliers', 1, '2105'),
 ('WI 160', 'Purchases of services from regular suppliers', 2, '2105');

INSERT INTO MODESOFPAYMENT (PaymentID, Modes, Status) VALUES
 ('1', 'CHECK', 'A'),
 ('2', 'CASH', 'A'),
 ('3', 'BANK TRANSFER', 'A'),
 ('4', 'DEBIT MEMO', 'I');
)SQL", true);

// The month's accrual of light, power and water is an other payable of the
// power company, so that AP - Others has an account and an open item to
// settle on the demo books.
const MigrationDef demoOtherPayables("3035_demo_other_payables", R"SQL(
INSERT INTO ACCTVEND (Acct, VendorID) VALUES ('2210', 'V00004');
)SQL", true);

} // namespace

void orl_register_payables_demo()
{
    orl::server::addMigration(demoPayables);
    orl::server::addMigration(demoOtherPayables);
}

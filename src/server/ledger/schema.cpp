// The general ledger's tables and rights: "ATL" grants the audit trail of the
// General Ledger window. Books made before get it too, so that User
// Settings can grant it there.
#include "platform/server/Schema.h"

namespace {
using orl::server::MigrationDef;

const MigrationDef ledgerAccessTypes("2100_ledger_accesstypes", R"SQL(
INSERT INTO ACCESSTYPES (Sequence, AccessID, Description)
SELECT 18, 'ATL', 'Audit Trail (General Ledger)'
WHERE NOT EXISTS (SELECT 1 FROM ACCESSTYPES WHERE AccessID = 'ATL');
)SQL");
// The balance sheet's totals per account type: "CY" those of the prepared
// month, "LY" those of the month it is compared with. The procedures that
// fill them derive them from the books alone, so whichever workstation ran
// them last leaves the same figures for the same month.
const MigrationDef ledgerBSTotals("2101_ledger_bstotals", R"SQL(
CREATE TABLE BSTotals (
    Kind TEXT NOT NULL COLLATE CI,
    Period TEXT NOT NULL COLLATE CI,
    Type TEXT NOT NULL COLLATE CI,
    Amount INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Kind, Type)
);
)SQL");
} // namespace

void orl_register_ledger_schema()
{
    orl::server::addMigration(ledgerAccessTypes);
    orl::server::addMigration(ledgerBSTotals);
}

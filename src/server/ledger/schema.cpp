// The general ledger's own rights: "ATL" grants the audit trail of the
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
} // namespace

void orl_register_ledger_schema()
{
    orl::server::addMigration(ledgerAccessTypes);
}

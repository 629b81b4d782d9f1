// Tables the period and withholding reports read that no entry form of the
// system has created yet. The AP voucher save writes one withholding row per
// invoice line; until that form exists the reports print whatever rows are
// here. Created only when missing, so the voucher entry's own definition
// wins wherever it comes first.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

const MigrationDef apWithholding("0420_reportdata_ap_withholding", R"SQL(
-- Gross and Amount in ten-thousandths; TaxRate a fraction (2 % is 0.02).
CREATE TABLE IF NOT EXISTS APWTAX (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Voucher TEXT NOT NULL COLLATE CI,
    TaxCode TEXT COLLATE CI,
    Gross INTEGER NOT NULL DEFAULT 0,
    TaxRate REAL NOT NULL DEFAULT 0,
    Amount INTEGER NOT NULL DEFAULT 0,
    SSS INTEGER,
    Medicare INTEGER,
    SeqNo INTEGER
);
CREATE INDEX IF NOT EXISTS APWTAX_Voucher ON APWTAX (Voucher, SeqNo);
)SQL");

} // namespace

void orl_register_reportdata_schema()
{
    orl::server::addMigration(apWithholding);
    orl::server::declareCodeColumns(apWithholding, {
        {orl::server::CodeKind::TaxCode, "APWTAX", "TaxCode", "Accounts Payable Book"},
    });
}

// The tables of the chart of accounts that the account and group tables of
// the listings do not already hold: classifications, the yearly equity
// figures and the one vendor an account may be linked to.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

namespace {
using orl::server::MigrationDef;

const MigrationDef mastersTables("0500_masters_tables", R"SQL(
CREATE TABLE AcctCodeClass (
    ClassID TEXT NOT NULL PRIMARY KEY COLLATE CI,
    Classification TEXT,
    Status TEXT NOT NULL DEFAULT 'A'
);

-- Figures in ten-thousandths, like every amount of the books.
CREATE TABLE EQUITY (
    ReportYear TEXT NOT NULL PRIMARY KEY COLLATE CI,
    CapitalStock INTEGER,
    Authorized INTEGER,
    Issued INTEGER,
    Subscribed INTEGER,
    Treasury INTEGER
);

CREATE TABLE ACCTVEND (
    Acct TEXT NOT NULL PRIMARY KEY COLLATE CI,
    VendorID TEXT NOT NULL COLLATE CI
);
)SQL");

} // namespace

void orl_register_masters_schema()
{
    orl::server::addMigration(mastersTables);
    orl::server::declareCodeColumns(mastersTables, {
        {orl::server::CodeKind::Vendor, "ACCTVEND", "VendorID", "Chart of Accounts"},
    });
    orl::server::declareNotCodes(mastersTables, {
        {"ACCTVEND", "Acct", "the vendor link of an account, deleted with it"},
    });
}

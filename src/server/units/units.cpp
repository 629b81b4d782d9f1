// The organisation units and cash accounts: the cost centers, the account
// titles the bank reports read, and the last check issued on a bank.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"
#include "platform/server/Schema.h"

namespace {
using orl::db::Args;
using orl::db::Connection;
using orl::db::FunctionDef;
using orl::db::Recordset;
using orl::server::MigrationDef;

const MigrationDef unitsTables("0700_units_tables", R"SQL(
CREATE TABLE CSTCTR (
    CstCtr TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Description TEXT COLLATE CI
);

-- The account titles by code, as the bank reports look them up.
CREATE VIEW acct AS
SELECT Code AS acct, Description FROM ACCTCODE;
)SQL");

const MigrationDef unitsDemo("0710_demo_units", R"SQL(
INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES
 (1, 'Harbor Savings Bank - Current', '1020', 'A', 100001, ''),
 (2, 'Calderon Commercial Bank - Current', '1022', 'A', 500001, NULL);

INSERT INTO CSTCTR (CstCtr, Description) VALUES
 ('ADM', 'Administration'),
 ('LAB', 'Laboratory'),
 ('RAD', 'Radiology'),
 ('PHA', 'Pharmacy'),
 ('NUR', 'Nursing Service');
)SQL",
                            true);

// The highest check number written on the bank, cancelled checks included
// (their numbers are used up); 0 when the bank has issued none. Check numbers
// are kept as text, so only the wholly numeric ones count.
const FunctionDef lastIssuedCheck("fn_GetLastIssuedCheck", [](Connection &cn, const Args &a) -> QVariant {
    Recordset rs = cn.Open(QStringLiteral("SELECT COALESCE(MAX(CAST(TRIM(CheckNo) AS INTEGER)), 0) FROM CHECKS "
                                          "WHERE BankId = ? AND ") +
                               orl::db::sqlAllDigits(QStringLiteral("TRIM(CheckNo)")),
                           {a.integer(0)});
    return rs.eof() ? QVariant(qint64(0)) : QVariant(rs.Fields(0).toInt());
});
} // namespace

void orl_register_units_units()
{
    orl::server::addMigration(unitsTables);
    orl::server::addMigration(unitsDemo);
    orl::db::Registry::add(lastIssuedCheck);
}

// The organisation units and cash accounts: the cost centers, the account
// titles the bank reports read, the demo units, and the last check issued on
// a bank.
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;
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

// The demo hospital's departments, the departments of its cost centers, its
// revenue centers and two petty-cash funds.
const MigrationDef unitsDemoCenters("0711_demo_units_centers", R"SQL(
INSERT INTO DEPARTMENTS (Code, Department) VALUES
 ('1', 'ANCILLIARY SERVICES'),
 ('2', 'ADMINISTRATION & OPERATIONS'),
 ('3', 'NURSING SERVICES');

UPDATE CSTCTR SET DeptCode = CASE CstCtr WHEN 'ADM' THEN '2' WHEN 'NUR' THEN '3' ELSE '1' END;

INSERT INTO REVCTR (RevCtr, Description, Division, DeptCode) VALUES
 ('ROOM', 'Room and Board', '', '3'),
 ('LAB', 'Laboratory Services', '', '1'),
 ('RAD', 'Radiology Services', '', '1'),
 ('PHA', 'Pharmacy Sales', '', '1');

INSERT INTO PC_FundCodes (code, description, oTaxacct) VALUES
 ('1', 'ADMINISTRATION PETTY CASH FUND', '2110'),
 ('2', 'NURSING STATION REVOLVING FUND', '2110');
)SQL",
                                  true);

// The highest check number written on the bank, cancelled checks included
// (their numbers are used up); Null when the bank has issued none. Check
// numbers are kept as text, so only the wholly numeric ones count, compared
// as numbers of any length (by their digits without leading zeros, the longer
// the higher), never through a cast that stops at 19 digits.
const FunctionDef lastIssuedCheck("fn_GetLastIssuedCheck", [](Connection &cn, const Args &a) -> QVariant {
    Recordset rs = cn.Open(QStringLiteral("SELECT n FROM (SELECT CASE WHEN ltrim(TRIM(CheckNo), '0') = '' THEN '0' "
                                          "ELSE ltrim(TRIM(CheckNo), '0') END AS n FROM CHECKS "
                                          "WHERE BankId = ? AND ") +
                               orl::db::sqlAllDigits(QStringLiteral("TRIM(CheckNo)")) +
                               QStringLiteral(") d ORDER BY length(n) DESC, n DESC LIMIT 1"),
                           {a.integer(0)});
    return rs.eof() || rs.Fields(0).IsNull() ? QVariant() : QVariant(rs.text(QStringLiteral("n")));
}, orl::db::ServerFunction::sql(R"SQL(
CREATE OR REPLACE FUNCTION fn_GetLastIssuedCheck(bank bigint) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT n FROM (SELECT CASE WHEN ltrim(btrim(CheckNo), '0') = '' THEN '0' ELSE ltrim(btrim(CheckNo), '0') END AS n
                   FROM CHECKS WHERE BankId = $1 AND btrim(CheckNo) <> ''
                   AND btrim(btrim(CheckNo), '0123456789') = '') d
    ORDER BY length(n) DESC, n COLLATE "C" DESC LIMIT 1
$$;
)SQL"));
} // namespace

void orl_register_units_units()
{
    orl::server::addMigration(unitsTables);
    orl::server::declareNotCodes(unitsTables, {
        {"CSTCTR", "CstCtr", "the cost centers' own key"},
    });
    orl::server::addMigration(unitsDemo);
    orl::server::addMigration(unitsDemoCenters);
    orl::db::Registry::add(lastIssuedCheck);
}

// The demo books' periods: the twelve months of the year the folder is made in.
#include "platform/server/Schema.h"

namespace {
const orl::server::MigrationDef demoPeriods("0250_demo_periods", R"SQL(
WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m WHERE n < 12),
     y(first) AS (SELECT date('now', 'localtime', 'start of year'))
INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher)
SELECT strftime('%Y%m', date(first, '+' || (n - 1) || ' months')),
       date(first, '+' || (n - 1) || ' months'),
       date(first, '+' || n || ' months', '-1 day'),
       0
FROM m, y;
)SQL", true);
} // namespace

void orl_register_core_demo_periods()
{
    orl::server::addMigration(demoPeriods);
}

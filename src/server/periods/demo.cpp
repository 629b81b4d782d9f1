// The demo books' periods of the year before the one the folder is made in,
// and the current month as the current period of every book.
#include "platform/server/Schema.h"
#include "server/core/demo_periods.h"

#include <QDate>

namespace {
const orl::server::MigrationDef periodsDemoPreviousYear(
    "0750_demo_periods_previous_year",
    [](orl::db::Connection &cn) {
        orl::server::core::addDemoYearPeriods(cn, QDate::currentDate().year() - 1);
        const QString current = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        cn.Execute(QStringLiteral("UPDATE SYS SET APPeriod = ?, CDBPeriod = ?, GLPeriod = ?"),
                   {current, current, current});
    },
    true);
} // namespace

void orl_register_periods_demo()
{
    orl::server::addMigration(periodsDemoPreviousYear);
}

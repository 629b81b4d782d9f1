// The demo books' periods: the twelve months of the year the folder is made in.
#include "server/core/demo_periods.h"
#include "platform/server/Schema.h"

#include <QDate>

namespace orl::server::core {

void addDemoYearPeriods(db::Connection &cn, int year)
{
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        cn.Execute(QStringLiteral("INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES (?, ?, ?, 0)"),
                   {first.toString(QStringLiteral("yyyyMM")), first, first.addMonths(1).addDays(-1)});
    }
}

} // namespace orl::server::core

namespace {
const orl::server::MigrationDef demoPeriods(
    "0250_demo_periods",
    [](orl::db::Connection &cn) { orl::server::core::addDemoYearPeriods(cn, QDate::currentDate().year()); },
    true);
} // namespace

void orl_register_core_demo_periods()
{
    orl::server::addMigration(demoPeriods);
}

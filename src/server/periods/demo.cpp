// The demo books' periods of the year before the one the folder is made in,
// and the current month as the current period of every book.
#include "platform/server/Schema.h"

#include <QDate>

namespace {
const orl::server::MigrationDef periodsDemoPreviousYear(
    "0750_demo_periods_previous_year",
    [](orl::db::Connection &cn) {
        const int year = QDate::currentDate().year() - 1;
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            cn.Execute(QStringLiteral("INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES (?, ?, ?, 0)"),
                       {first.toString(QStringLiteral("yyyyMM")), first, first.addMonths(1).addDays(-1)});
        }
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

// The user-log report of the main window's "User Logs" menu: the range and
// the user asked for, then the report shown. A failure is raised on to the
// menu's handler, which shows it and lets the program go on.
#include "core/module1.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectDateMisc.h"
#include "reports/modReports.h"

namespace {
const orl::forms::WindowDef UserLogsReportWindow("UserLogsReport", {"UL", "the User Logs"}, [](QWidget *parent) {
    QString startDate, endDate, userId;
    {
        frmSelectDateMisc dialog(parent);
        if (!dialog.ShowDialogUser(startDate, endDate, userId))
            return;
    }
    const module1::ReportValues values{module1::Company, module1::Address1, startDate, endDate, userId};
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("UserLogs.rpt")), values);
    module1::ShowReportViewer(true, QStringLiteral("User Logs.rpt"), false, QString(), QString(), 100, false, QString());
});
} // namespace

void orl_register_reports_UserLogsReport()
{
    orl::forms::registerWindow(UserLogsReportWindow);
}

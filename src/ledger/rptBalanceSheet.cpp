// The balance sheets of the General Ledger window, as of the month of the
// last financial report preparation. The Original Format has the server
// total the month and the month it is compared with before its template
// opens; the template reads those totals. A failure shows the "Application
// Error" box and returns to the window.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "ledger/frmGL.h"
#include "reports/modReports.h"

#include <QDate>

bool orl_ledger_preparedMonth();

QString frmGL::ComparisonPeriod(const QString &period, const QString &compare)
{
    const int year = period.left(4).toInt();
    QString c;
    if (period == u"200101")
        c = QStringLiteral("200012");
    else if (period.endsWith(QStringLiteral("01")))
        c = QString::number(year - 1) + QStringLiteral("12");
    else
        c = QString::number(period.toInt() - 1);
    if (compare == u"1")
        c = QString::number(year - 1) + period.right(2);
    return c;
}

void frmGL::mnuBSOriginal_Click()
{
    ORL_PROC("frmGL.mnuBSOriginal_Click");
    if (!orl_ledger_preparedMonth())
        return;
    BSReport(module1::rptpdEnd.trimmed());
    ORL_ENDS;
}

void frmGL::BSReport(const QString &period)
{
    ORL_PROC("frmGL.BSReport");
    module1::Connection->Call(QStringLiteral("sp_BSTotals"));
    module1::Connection->Call(QStringLiteral("sp_BSLYTotals"), {ComparisonPeriod(period, module1::sw_Compare)});
    const QDate end = module1::GetPeriodEndDate(period);
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("BS.rpt")),
                            {module1::Company, module1::Address1,
                             QStringLiteral("As of ") + end.toString(QStringLiteral("MMMM yyyy")), period,
                             module1::ProfitLoss});
    module1::ShowReportViewer(QStringLiteral(" Balance Sheet"));
    ORL_RETURNS();
}

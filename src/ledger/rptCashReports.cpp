// The income, cash and flux reports of the General Ledger window: the
// account detail over a month range, the cash flow of a month, the monthly
// flux and the monthly receipts and disbursements of a year, and the income
// reports of a month or a date range. Each asks its dialog, hands its
// template the values in the template's order and shows it; none writes
// anything. A failure of the report work shows the "Application Error" box
// and returns to the window.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "ledger/frmGL.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Seam.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"

#include <QDate>

namespace glcash {

// The first and last day of a period's row in PERIODS; invalid dates when
// the period has no row.
struct PeriodRow {
    QDate start, end;
    bool found = false;
};

PeriodRow periodRow(const QString &period)
{
    PeriodRow row;
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT PD_Start, PD_END FROM PERIODS WHERE Period = ?"), {period});
    if (!rs.eof()) {
        row.found = true;
        row.start = rs.Fields(QStringLiteral("PD_Start")).toDate();
        row.end = rs.Fields(QStringLiteral("PD_END")).toDate();
    }
    return row;
}

// The month name and year of a day; empty for no day.
QString monthText(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("MMMM yyyy")) : QString();
}

QString isoDay(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void viewer(bool groupTree, const QString &caption)
{
    module1::ShowReportViewer(groupTree, caption, false, QString(), QString(), 100, false, QString());
}

// The month the user picks; false after Cancel.
bool askPeriod(QWidget *parent, QString &period)
{
    period.clear();
    frmSelectPeriod dialog(parent);
    return dialog.ShowDialog(period);
}

// The year of the plain year dialog; false unless it was closed with OK.
bool askYear(QWidget *parent, QString &year)
{
    frmSelectYear dialog(parent);
    dialog.setTask(0);
    orl::forms::ShowModal(&dialog);
    if (!dialog.Valid())
        return false;
    year = dialog.Year();
    return true;
}

// A year report: the hourglass while the template is found and opened,
// the normal pointer again before the viewer.
void yearReport(const QString &file, const QString &year, const QString &caption)
{
    {
        orl::forms::Hourglass busy;
        module1::OpenMainReport(module1::ReportPath(file), {module1::Company, module1::Address1, year});
    }
    viewer(false, caption);
}

// The two income reports: the period, "2", the address, the month of the
// period's first day, the company.
void incomeReport(QWidget *parent, const QString &file, const QString &caption)
{
    QString period;
    if (!askPeriod(parent, period))
        return;
    const PeriodRow row = periodRow(period);
    module1::OpenMainReport(module1::ReportPath(file),
                            {period, QStringLiteral("2"), module1::Address1, monthText(row.start), module1::Company});
    viewer(true, caption);
}

} // namespace glcash

void frmGL::mnuReport4_Click()
{
    ORL_PROC("frmGL.mnuReport4_Click");
    QString first, last, account, costCenter;
    if (frmSelectPeriodAccountCstCtr::Default().ShowDialog(first, last, account, costCenter) != 1)
        return;
    rptAcctDetail(first, last, account, costCenter);
    ORL_ENDS;
}

void frmGL::rptAcctDetail(const QString &firstPeriod, const QString &lastPeriod, const QString &account,
                          const QString &costCenter)
{
    ORL_PROC("frmGL.rptAcctDetail");
    const QDate start = module1::GetPeriodStartDate(firstPeriod);
    const QDate end = module1::GetPeriodEndDate(lastPeriod);
    // The months as they were chosen: a last month before the first is not refused.
    QString range;
    if (start.year() == end.year() && start.month() == end.month())
        range = end.toString(QStringLiteral("MMM yyyy"));
    else if (start.year() == end.year())
        range = start.toString(QStringLiteral("MMM")) + QStringLiteral(" to ") +
                end.toString(QStringLiteral("MMM yyyy"));
    else
        range = start.toString(QStringLiteral("MMM yyyy")) + QStringLiteral(" to ") +
                end.toString(QStringLiteral("MMM yyyy"));
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("AcctDetailDept.rpt")),
                            {range, module1::Company, module1::Address1, firstPeriod, lastPeriod, account, costCenter});
    glcash::viewer(false, QStringLiteral("Account Detail"));
    ORL_RETURNS();
}

void frmGL::mnuCashFlow_Click()
{
    ORL_PROC("frmGL.mnuCashFlow_Click");
    QString period;
    if (!glcash::askPeriod(this, period))
        return;
    const glcash::PeriodRow row = glcash::periodRow(period);
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportCashFlowStandard.rpt")),
                            {period, module1::Company, module1::Address1, glcash::monthText(row.start),
                             module1::Company});
    glcash::viewer(true, QStringLiteral("Cash Flow Report"));
    ORL_RETURNS();
}

void frmGL::mnuReport9_Click()
{
    ORL_PROC("frmGL.mnuReport9_Click");
    module1::PendingTask.task = 0;
    Report_MonthlyFlux();
    ORL_ENDS;
}

void frmGL::Report_MonthlyFlux()
{
    ORL_PROC("frmGL.Report_MonthlyFlux");
    QString year;
    if (!glcash::askYear(this, year))
        return;
    glcash::yearReport(QStringLiteral("GLMonthlyFlux.rpt"), year, QStringLiteral("Monthly Flux Report"));
    ORL_RETURNS();
}

void frmGL::mnuReceiptsMonth_Click()
{
    ORL_PROC("frmGL.mnuReceiptsMonth_Click");
    QString year;
    if (!glcash::askYear(this, year))
        return;
    glcash::yearReport(QStringLiteral("GLReceiptsDisbursement.rpt"), year,
                       QStringLiteral("Monthly Receipts and Disbursement"));
    ORL_RETURNS();
}

void frmGL::mnuIncomerep_Click()
{
    ORL_PROC("frmGL.mnuIncomerep_Click");
    glcash::incomeReport(this, QStringLiteral("Report_Monthly_Income.rpt"), QStringLiteral("Monthly of Income Report"));
    ORL_RETURNS();
}

void frmGL::mnuIncomerepDet_Click()
{
    ORL_PROC("frmGL.mnuIncomerepDet_Click");
    glcash::incomeReport(this, QStringLiteral("Report_Monthly_Income_Detailed.rpt"),
                 QStringLiteral("Monthly of Income Report - Detailed"));
    ORL_RETURNS();
}

void frmGL::mnuPackageRep_Click()
{
    ORL_PROC("frmGL.mnuPackageRep_Click");
    QString period;
    if (!glcash::askPeriod(this, period))
        return;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportPackageIncome.rpt")),
                            {period, module1::Address1, glcash::monthText(module1::GetPeriodStartDate(period)),
                             module1::Company});
    glcash::viewer(true, QStringLiteral("Monthly of Package Income Report"));
    ORL_RETURNS();
}

void frmGL::mnuCashPayment_Click()
{
    ORL_PROC("frmGL.mnuCashPayment_Click");
    QString period;
    if (!glcash::askPeriod(this, period))
        return;
    // A month the books do not know prints nothing.
    const glcash::PeriodRow row = glcash::periodRow(period);
    if (!row.found)
        return;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Report_Cash_Payments.rpt")),
                            {glcash::isoDay(row.start), glcash::isoDay(row.end), module1::Address1, module1::Company});
    glcash::viewer(true, QStringLiteral("Cash Payments Report"));
    ORL_RETURNS();
}

void frmGL::mnuPatientNotDischarged_Click()
{
    ORL_PROC("frmGL.mnuPatientNotDischarged_Click");
    QString start, end;
    frmSelectDate dialog(this);
    if (!dialog.ShowDialog(start, end, false))
        return;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Report_PatientsNotDischarged.rpt")),
                            {start, end, module1::Company, module1::Address1});
    glcash::viewer(true, QStringLiteral("Patients Not Discharged Accounts Report.rpt"));
    ORL_RETURNS();
}

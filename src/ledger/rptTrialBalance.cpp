// The trial balances and ledger reports of the General Ledger window. Each
// takes its range from a report dialog or from the month of the last
// financial report preparation, hands its template the values in the
// template's order or by name, and shows it. A failure of the report work
// shows the "Application Error" box and returns to the window.
#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "ledger/frmGL.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Seam.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/frmSelectRange.h"
#include "reports/modReports.h"

#include <QDate>
#include <QRegularExpression>

namespace {

using module1::CompanyValues;
using module1::NamedReportValues;
using module1::ReportValues;

bool isPeriod(const QString &period)
{
    static const QRegularExpression six(QStringLiteral("^[0-9]{6}$"));
    return six.match(period).hasMatch();
}

} // namespace

// The reports of the prepared month need one: without it they say so and
// print nothing, rather than ending the program on an empty period.
bool orl_ledger_preparedMonth()
{
    const QString p = module1::rptpdEnd.trimmed();
    const int month = p.mid(4, 2).toInt();
    if (isPeriod(p) && month >= 1 && month <= 12)
        return true;
    orl::forms::MsgBox(QStringLiteral("Please run Financial Report Preparation first."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    return false;
}

namespace {

// First and last value joined by the em dash, without blanks.
QString rangeHeading(const QString &first, const QString &last)
{
    return first + QChar(0x2014) + last;
}

} // namespace

void frmGL::mnuTrialBalance2_Click()
{
    ORL_PROC("frmGL.mnuTrialBalance2_Click");
    if (!orl_ledger_preparedMonth())
        return;
    const QString period = module1::rptpdEnd.trimmed();
    rptTrialBalance_2(module1::GetPeriodEndDate(period).toString(QStringLiteral("yyyy-MM-dd")), period);
    ORL_ENDS;
}

// The heading and the figures name the same month: the template reads the
// balances of the period handed to it, never the books' shared last
// preparation, which another workstation may have moved meanwhile.
void frmGL::rptTrialBalance_2(const QString &reportDate, const QString &period)
{
    ORL_PROC("frmGL.rptTrialBalance_2");
    const QDate date = QDate::fromString(reportDate, QStringLiteral("yyyy-MM-dd"));
    const QDate monthBefore = QDate(date.year(), date.month(), 1).addDays(-1);
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("TrialBalance_PELR.rpt")),
                            CompanyValues({date.toString(QStringLiteral("MMMM dd, yyyy")).toUpper(),
                                      date.toString(QStringLiteral("MMMM")).toUpper(),
                                      monthBefore.toString(QStringLiteral("MMMM dd, yyyy")).toUpper(), period}));
    module1::ShowReportViewer(QStringLiteral("Trial Balance"));
    ORL_RETURNS();
}

void frmGL::mnuTrialBalance1_Click()
{
    ORL_PROC("frmGL.mnuTrialBalance1_Click");
    frmEntPeriod dialog(this);
    dialog.ShowDialog(11, 1, QStringLiteral("Trial Balance Report"));
    ORL_ENDS;
}

void frmGL::mnuTBperBook_Click()
{
    ORL_PROC("frmGL.mnuTBperBook_Click");
    const QString period = module1::rptpdEnd;
    QString heading;
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT PD_END FROM PERIODS WHERE Period = ?"),
                                                      {period});
    if (!rs.eof()) {
        const QDate end = rs.Fields(QStringLiteral("PD_END")).toDate();
        if (end.isValid())
            heading = QStringLiteral("For the month ending ") + end.toString(QStringLiteral("MMMM d, yyyy"));
    }
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportTrialBalanceBookCrossTab.rpt")),
                            CompanyValues({period, heading}));
    module1::ShowReportViewer(QStringLiteral("Trial Balance"));
    ORL_RETURNS();
}

void frmGL::mnuTrialBalance3_Click()
{
    ORL_PROC("frmGL.mnuTrialBalance3_Click");
    QString first = module1::rptpdEnd, last = module1::rptpdEnd;
    frmSelectRange dialog(this);
    if (!dialog.ShowDialog(5, first, last))
        return;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportTrialBalancePeriodsCrossTab.rpt")),
                            CompanyValues({rangeHeading(first, last), first, last}));
    module1::ShowReportViewer(QStringLiteral("Trial Balance"));
    ORL_RETURNS();
}

void frmGL::mnuTrialBalance4_Click()
{
    ORL_PROC("frmGL.mnuTrialBalance4_Click");
    QString first = module1::rptpdEnd.left(4), last = module1::rptpdEnd.left(4);
    frmSelectRange dialog(this);
    if (!dialog.ShowDialog(6, first, last))
        return;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportTrialBalanceYearsCrossTab.rpt")),
                            CompanyValues({rangeHeading(first, last), first, last}));
    module1::ShowReportViewer(QStringLiteral("Trial Balance"));
    ORL_RETURNS();
}

void frmGL::mnuGLDetailed_Click()
{
    ORL_PROC("frmGL.mnuGLDetailed_Click");
    QString first, last, account, costCenter;
    if (frmSelectPeriodAccountCstCtr::Default().ShowDialog(first, last, account, costCenter) != 1)
        return;
    const QString range = module1::GetPeriodEndDate(first).toString(QStringLiteral("MMM yyyy")) +
                          QStringLiteral(" to ") + module1::GetPeriodEndDate(last).toString(QStringLiteral("MMM yyyy"));
    // The cost center chosen is not the template's: it lists every one.
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportGLDetailed_Ver2.rpt")),
                             NamedReportValues{{QStringLiteral("@Code"), account},
                                               {QStringLiteral("Hospital"), module1::Company},
                                               {QStringLiteral("Address"), module1::Address1},
                                               {QStringLiteral("@Period1"), first},
                                               {QStringLiteral("@Period2"), last},
                                               {QStringLiteral("Range"), range}});
    module1::ShowReportViewer(QStringLiteral("General Ledger Detailed Report"));
    ORL_RETURNS();
}

void frmGL::mnuAudit_Click()
{
    // The hourglass from before the dialog to the end of the routine.
    orl::forms::Hourglass hourglass;
    ORL_PROC("frmGL.mnuAudit_Click_Err");
    // The item shows only for the right; the click asks again.
    if (!module1::UserAccess->CanAccess(QStringLiteral("ATL")))
        return;
    QString first, last, account, title;
    if (!frmSelectDateEntity::Default().ShowDialogAccount(first, last, account, title))
        return;
    if (account.isEmpty())
        title.clear();
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("AuditTrailLogs.rpt")),
                            CompanyValues({first, last, account, title}));
    module1::ShowReportViewer(true, QStringLiteral("Audit Trail Logs.rpt"), false, QString(), QString(), 100, false,
                              QString());
    ORL_RETURNS();
}

void frmGL::mnuSL_Click()
{
    ORL_PROC("frmGL.mnuSL_Click");
    frmSelectDate dialog(this);
    if (!dialog.ShowDialog(PeriodStartDate, PeriodEndDate, false))
        return;
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportSL.rpt")),
                             NamedReportValues{{QStringLiteral("@ReportDate1"), PeriodStartDate},
                                               {QStringLiteral("@ReportDate2"), PeriodEndDate},
                                               {QStringLiteral("Hospital"), module1::Company},
                                               {QStringLiteral("Address"), module1::Address1}});
    module1::ShowReportViewer(QStringLiteral("Subsidiary Ledger"));
    ORL_RETURNS();
}

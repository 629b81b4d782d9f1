// The non-profit statements of income, expenses and expenditure (as of the
// prepared month, for a month, for a quarter) and the site YAR's cash
// reconciliation, statements of comprehensive income and daily revenue.
// Each hands its template periods and texts and shows it; the templates
// read the figures. A failure shows the "Application Error" box and returns
// to the window.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "ledger/frmGL.h"
#include "platform/forms/Hourglass.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectRange.h"
#include "reports/modReports.h"

#include <QDate>
#include <QLocale>

// Only the as-of statement and the cash reconciliation call this test; the other items let the
// user choose the period in a dialog.
bool orl_ledger_preparedMonth();

namespace glnp {

// Fixes the remaining arguments of the long ShowReportViewer form, so the statements below differ
// only in group tree and caption.
void viewer(bool groupTree, const QString &caption)
{
    module1::ShowReportViewer(groupTree, caption, false, QString(), QString(), 100, false, QString());
}

} // namespace glnp

// The three income and expense statements tell their templates apart by report type: "1" here, "2"
// for a month and "3" for a quarter. Year and quarter are 0 because the period alone fixes this
// one. An end date of 31 March 2024 prints as "As of 31 March 2024".
void frmGL::mnuIEE_AsOf_Click()
{
    ORL_PROC("frmGL.mnuIEE_AsOf_Click");
    if (!orl_ledger_preparedMonth())
        return;
    const QString period = module1::rptpdEnd.trimmed();
    const QDate end = module1::GetPeriodEndDate(period);
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportStatementIncomeExpensesExpenditures.rpt")),
                             {{QStringLiteral("@Period"), period},
                              {QStringLiteral("@ReportType"), QStringLiteral("1")},
                              {QStringLiteral("@Year"), 0},
                              {QStringLiteral("@Quarter"), 0},
                              {QStringLiteral("Hospital"), module1::Company},
                              {QStringLiteral("Address"), module1::Address1},
                              {QStringLiteral("Range"),
                               QStringLiteral("As of ") + end.toString(QStringLiteral("dd MMMM yyyy"))}});
    glnp::viewer(false, QStringLiteral("Statement of Income, Expenses, and Expenditures"));
    ORL_RETURNS();
}

void frmGL::mnuIEE_Period_Click()
{
    ORL_PROC("frmGL.mnuIEE_Period_Click");
    QString period;
    frmSelectPeriod dialog(this);
    // The dialog fills the period; when it answers false the routine ends before any report is
    // opened.
    if (!dialog.ShowDialog(period))
        return;
    // The heading shows only month and year, so the first day of the period serves as well as the
    // last.
    const QDate first = module1::GetPeriodStartDate(period);
    // The same seven values as in mnuIEE_AsOf_Click, here by position: period, type, year,
    // quarter, company, address and heading.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportStatementIEE_Period.rpt")),
                            {period, QStringLiteral("2"), 0, 0, module1::Company, module1::Address1,
                             first.toString(QStringLiteral("MMMM yyyy"))});
    // The one statement in this group that opens the viewer with its group tree.
    glnp::viewer(true, QStringLiteral("Statement of Income, Expenses, and Expenditures - Period"));
    ORL_RETURNS();
}

void frmGL::mnuIEE_Quarter_Click()
{
    ORL_PROC("frmGL.mnuIEE_Quarter_Click");
    // A shared dialog taken by reference, not a local one, so year and quarter are read from it
    // after it closes.
    frmSelectQuarter &dialog = frmSelectQuarter::Default();
    // Valid() is asked only once the dialog has been accepted; either answer being false prints
    // nothing.
    if (!dialog.ShowDialog(2) || !dialog.Valid())
        return;
    const QString year = dialog.Year().trimmed();
    const QString quarter = QString::number(dialog.Quarter());
    // Until the viewer is closed.
    orl::forms::Hourglass hourglass;
    // Period and heading go empty, as year and quarter choose the figures here; their places must
    // still be filled to keep the later values in position.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportStatementIEE_Quarter.rpt")),
                            {QString(), QStringLiteral("3"), year, quarter, module1::Company, module1::Address1,
                             QString()});
    glnp::viewer(false, QStringLiteral("Statement of Income, Expenses, and Expenditures - Quarterly"));
    ORL_RETURNS();
}

// Hands over the same four kinds of value as mnuISDOMSK_Click, but with the period trimmed. An end
// date of 30 June 2024 gives "FOR THE SIXTH MONTH ENDED JUNE, 2024" and "JUNE".
void frmGL::mnuISCashRecon_Click()
{
    ORL_PROC("frmGL.mnuISCashRecon_Click");
    if (!orl_ledger_preparedMonth())
        return;
    const QString period = module1::rptpdEnd.trimmed();
    const QDate end = module1::GetPeriodEndDate(period);
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Report_GL_CashRecon.rpt")),
                            {period, module1::Company, MonthOrdinalTitle(end),
                             end.toString(QStringLiteral("MMMM")).toUpper()});
    glnp::viewer(false, QString());
    ORL_RETURNS();
}

void frmGL::mnuISCompInc_Click()
{
    ORL_PROC("frmGL.mnuISCompInc_Click");
    // The prepared month goes into the dialog as both ends of the range, without the test for a
    // valid one.
    QString first = module1::rptpdEnd, last = module1::rptpdEnd;
    frmSelectRange dialog(this);
    if (!dialog.ShowDialog(5, first, last))
        return;
    // The months as a reader names them, one month alone or the range.
    const auto month = [](const QString &period) {
        // The C locale keeps the month names English whatever the workstation's language.
        return QLocale::c().toString(module1::GetPeriodStartDate(period.trimmed()), QStringLiteral("MMMM yyyy"));
    };
    // Both ends are trimmed before comparing, so stray blanks cannot turn one month into a range.
    // January to March 2024 gives "For the periods January 2024 to March 2024"; equal ends give
    // "For the month of January 2024".
    const QString heading = first.trimmed() == last.trimmed()
                                ? QStringLiteral("For the month of ") + month(first)
                                : QStringLiteral("For the periods ") + month(first) + QStringLiteral(" to ") + month(last);
    // The template gets first and last as the dialog left them; trimming serves the heading only.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Report_GL_CompInc.rpt")),
                            {module1::Company, module1::Address1, first, last, heading});
    glnp::viewer(false, QStringLiteral("Statements of Comprehensive Income"));
    ORL_RETURNS();
}

void frmGL::mnuISDailyRevReport_Click()
{
    ORL_PROC("frmGL.mnuISDailyRevReport_Click");
    QString period;
    frmSelectPeriod dialog(this);
    if (!dialog.ShowDialog(period))
        return;
    rptDailyRevenue(period);
    ORL_RETURNS();
}

// Takes the period as a parameter and asks nothing, leaving the choice of month to its caller.
void frmGL::rptDailyRevenue(const QString &period)
{
    ORL_PROC("frmGL.rptDailyRevenue");
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("Report_GL_DailyRev.rpt")),
                             {{QStringLiteral("Hospital"), module1::Company},
                              {QStringLiteral("Address"), module1::Address1},
                              {QStringLiteral("@Period"), period}});
    glnp::viewer(false, QStringLiteral("Daily Revenue Report"));
    ORL_RETURNS();
}

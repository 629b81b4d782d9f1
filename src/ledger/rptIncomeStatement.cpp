// The income statements of the General Ledger window, all on the month of
// the last financial report preparation. Each hands its template the periods
// and heading texts it prints; the templates read the figures themselves.
// Without a prepared month an item says so and prints nothing. A failure of
// a statement's own work shows the "Application Error" box and returns to
// the window.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "ledger/frmGL.h"
#include "platform/forms/Seam.h"
#include "records/clsCostCenter.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"

#include <QDate>

// Trims module1::rptpdEnd and accepts only six digits whose last two are 01 to 12, so 202412
// passes while 202413 or an empty period is refused. The message box is shown inside it, which is
// why each caller here simply returns on false. The definition stands in rptTrialBalance.cpp and
// this declaration has to match it.
bool orl_ledger_preparedMonth();

namespace {

// "MMM dd, yyyy" and "MMMM, yyyy" in capitals; "MMMM yyyy" as it is.
QString upperDate(const QDate &d, const char *format)
{
    // An invalid date formats to an empty string, so a heading built from one comes out blank
    // rather than failing.
    return d.toString(QString::fromLatin1(format)).toUpper();
}

QString monthYear(const QDate &d)
{
    return d.toString(QStringLiteral("MMMM yyyy"));
}

// The day is dropped: an end date of 31 March 2024 gives "For Period Ended March 2024".
QString periodEnded(const QString &period)
{
    return QStringLiteral("For Period Ended ") + monthYear(module1::GetPeriodEndDate(period));
}

} // namespace

// Picks the ordinal by the calendar month of the end date and puts the month and year in capitals
// after it. The cash reconciliation in rptNonProfit.cpp uses the same title.
QString frmGL::MonthOrdinalTitle(const QDate &end)
{
    // The spellings are those the statements have always printed.
    static const char *const ordinals[12] = {"FIRST", "SECOND", "THIRD",  "FORTH", "FIFTH",    "SIXTH",
                                             "SEVENTH", "EIGTH", "NINTH", "TENTH", "ELEVENTH", "TWELFTH"};
    // This test must stay ahead of the lookup: month() is 0 for an invalid date, which would index
    // the array at -1.
    if (!end.isValid())
        return QString();
    // For 31 March 2024 the index is 3 - 1 = 2, giving "FOR THE THIRD MONTH ENDED MARCH, 2024".
    return QStringLiteral("FOR THE %1 MONTH ENDED ").arg(QString::fromLatin1(ordinals[end.month() - 1])) +
           upperDate(end, "MMMM, yyyy");
}

void frmGL::mnuISDOMSK_Click()
{
    ORL_PROC("frmGL.mnuISDOMSK_Click");
    if (!orl_ledger_preparedMonth())
        return;
    const QString period = module1::rptpdEnd;
    // Only the date lookup gets the trimmed period; the template receives rptpdEnd as it stands.
    const QDate end = module1::GetPeriodEndDate(period.trimmed());
    // OpenMainReport takes its values by position, without names, so their order here has to stay
    // the template's own.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("IS_DOMSK.rpt")),
                            {period, module1::Company, MonthOrdinalTitle(end), upperDate(end, "MMMM")});
    module1::ShowReportViewer(QString());
    ORL_RETURNS();
}

void frmGL::mnuISExpDOMSK_Click()
{
    ORL_PROC("frmGL.mnuISExpDOMSK_Click");
    if (!orl_ledger_preparedMonth())
        return;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ISExp_DOMSK.rpt")),
                            {module1::rptpdEnd, module1::Company});
    module1::ShowReportViewer(QStringLiteral("Schedule of Operational, General and Administrative Expenses"));
    ORL_RETURNS();
}

// Trims the period once and derives both comparison periods from that copy, so the three values
// handed on belong together.
void frmGL::mnuISRep0_Click()
{
    ORL_PROC("frmGL.mnuISRep0_Click");
    if (!orl_ledger_preparedMonth())
        return;
    const QString period = module1::rptpdEnd.trimmed();
    const QString comparison = module1::GetLastPeriod(period);
    const QString lastYear = module1::GetLastYearPeriod(period);
    // All three arguments are strings, so a swap of the month before and the year before would
    // compile unnoticed.
    rptIncomeStatement(period, comparison, lastYear);
    ORL_RETURNS();
}

void frmGL::mnuISRep1_Click()
{
    ORL_PROC("frmGL.mnuISRep1_Click");
    if (!orl_ledger_preparedMonth())
        return;
    const QString period = module1::rptpdEnd.trimmed();
    // The empty cost center is what sets this item apart from mnuISRep2_Click, which prints the
    // same template for a chosen one.
    rptISDeptal(period, module1::GetLastYearPeriod(period), QString());
    ORL_ENDS;
}

void frmGL::mnuISRep2_Click()
{
    ORL_PROC("frmGL.mnuISRep2_Click");
    if (!orl_ledger_preparedMonth())
        return;
    clsCostCenter cc;
    // cc.Code is read only after Validate has returned true; on false nothing is printed.
    if (!cc.Validate(QString()))
        return;
    const QString period = module1::rptpdEnd.trimmed();
    rptISDeptal(period, module1::GetLastYearPeriod(period), cc.Code);
    ORL_ENDS;
}

void frmGL::mnuISRep4_Click()
{
    ORL_PROC("frmGL.mnuISRep4_Click");
    if (!orl_ledger_preparedMonth())
        return;
    const QString period = module1::rptpdEnd.trimmed();
    rptIncomeSched(period, module1::GetLastPeriod(period), module1::GetLastYearPeriod(period));
    ORL_ENDS;
}

// Makes no test for a prepared month, unlike the other menu items here. The task has to be set
// before the dialog is shown, since ShowModal returns only when the user is done with it.
void frmGL::mnuISRep5_Click()
{
    ORL_PROC("frmGL.mnuISRep5_Click");
    // The year dialog prints the comparison itself on each OK.
    frmSelectYear dialog(this);
    dialog.setTask(1);
    orl::forms::ShowModal(&dialog);
    ORL_ENDS;
}

void frmGL::mnuDep_Click(int index)
{
    ORL_PROC("frmGL.mnuDep_Click");
    if (!orl_ledger_preparedMonth())
        return;
    // Index 0 becomes kind 4, the report for the month; any other index becomes kind 5, the "As
    // of" report.
    rptISIncExp(index == 0 ? 4 : 5, module1::rptpdEnd);
    ORL_ENDS;
}

// Values go by name here, so their order is free but the spelling of each name counts. Company and
// address are handed over twice under different names. The end date also appears in two forms: 31
// March 2024 gives "MAR 31, 2024" as ReportDate and "For Period Ended March 2024" as dEnd.
void frmGL::rptIncomeStatement(const QString &period, const QString &comparison, const QString &lastYear)
{
    ORL_PROC("frmGL.rptIncomeStatement");
    const QDate end = module1::GetPeriodEndDate(period);
    const QDate before = module1::GetPeriodEndDate(comparison);
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("IS_PELR.rpt")),
                             {{QStringLiteral("Hospital"), module1::Company},
                              {QStringLiteral("Address"), module1::Address1},
                              {QStringLiteral("ReportDate"), upperDate(end, "MMM dd, yyyy")},
                              {QStringLiteral("PreviousDate"), upperDate(before, "MMM dd, yyyy")},
                              {QStringLiteral("@Division"), QString()},
                              {QStringLiteral("dEnd"), QStringLiteral("For Period Ended ") + monthYear(end)},
                              {QStringLiteral("HospitalName"), module1::Company},
                              {QStringLiteral("HospAddress"), module1::Address1},
                              {QStringLiteral("@Period"), period},
                              {QStringLiteral("@LYPeriod"), lastYear},
                              {QStringLiteral("@Compariod"), comparison}});
    module1::ShowReportViewer(QStringLiteral("Income Statement"));
    ORL_RETURNS();
}

// Both callers pass the trimmed prepared month as the period, and only the heading is made from
// it; the fourth value is module1::rptpdEnd itself. An empty cost center comes from
// mnuISRep1_Click.
void frmGL::rptISDeptal(const QString &period, const QString &lastYear, const QString &costCenter)
{
    ORL_PROC("frmGL.rptISDeptal");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ISDeptal.rpt")),
                            {periodEnded(period), module1::Company, module1::Address1, module1::rptpdEnd, lastYear,
                             costCenter});
    module1::ShowReportViewer(QStringLiteral("Departmental Income Statement"));
    ORL_RETURNS();
}

void frmGL::rptISIncExp(int kind, const QString &period)
{
    ORL_PROC("frmGL.rptISIncExp");
    const QDate end = module1::GetPeriodEndDate(module1::ATrim(period));
    // One flag chooses both the template and the first word of the heading, so the two cannot
    // disagree: "For March 2024" goes with ISIncExp.rpt, "As of March 2024" with ISIncExpAsOf.rpt.
    const bool forTheMonth = kind == 4;
    module1::OpenMainReport(module1::ReportPath(forTheMonth ? QStringLiteral("ISIncExp.rpt")
                                                            : QStringLiteral("ISIncExpAsOf.rpt")),
                            {(forTheMonth ? QStringLiteral("For ") : QStringLiteral("As of ")) + monthYear(end),
                             module1::Company, module1::Address1, module1::rptpdEnd, period});
    module1::ShowReportViewer(QStringLiteral("Income / Expense Report"));
    ORL_RETURNS();
}

// The parameters come with the month before ahead of the year before, the reverse of their order
// in the list below.
void frmGL::rptIncomeSched(const QString &period, const QString &previous, const QString &lastYear)
{
    ORL_PROC("frmGL.rptIncomeSched");
    // The template takes the year before fifth and the month before sixth.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("IncomeSched.rpt")),
                            {periodEnded(period), module1::Company, module1::Address1, module1::rptpdEnd, lastYear,
                             previous});
    module1::ShowReportViewer(QStringLiteral("Departmental Income/Expense Report"));
    ORL_RETURNS();
}

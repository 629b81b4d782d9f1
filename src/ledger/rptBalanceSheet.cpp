// The balance sheets of the General Ledger window, as of the month this
// workstation prepared. The Original Format has the server total the month
// and the month it is compared with before its template opens; the template
// is handed both months and totals them from the same books. A failure shows the "Application
// Error" box and returns to the window.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "ledger/frmGL.h"
#include "records/clsGLGroup.h"
#include "reports/modReports.h"

#include <QDate>

// Each menu handler below calls this first and returns without opening a report when it is false.
// The report methods rely on that check and read module1::rptpdEnd without testing it again.
bool orl_ledger_preparedMonth();

// Works on periods written as yyyyMM. The month before is found first, then replaced when compare
// is "1". For 202403 the result is 202402, or 202303 with "1"; for 202401 it is 202312, or 202301
// with "1". Any other compare value keeps the month before.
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
    // The prepared month is passed as an argument, so the totals, the heading and the template in
    // BSReport all work from the same value.
    BSReport(module1::rptpdEnd.trimmed());
    ORL_ENDS;
}

// Totals first, template second: both procedures must have finished before the report opens. With
// 202403 prepared and compare not "1", sp_BSTotals gets 202403 and sp_BSLYTotals gets 202402, so
// the second call does not always concern last year, despite its name.
void frmGL::BSReport(const QString &period)
{
    ORL_PROC("frmGL.BSReport");
    const QString compared = ComparisonPeriod(period, module1::sw_Compare);
    module1::Connection->Call(QStringLiteral("sp_BSTotals"), {period});
    module1::Connection->Call(QStringLiteral("sp_BSLYTotals"), {compared});
    const QDate end = module1::GetPeriodEndDate(period);
    // The template is handed both months: the totals kept on the server are
    // whichever workstation's ran last.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("BS.rpt")),
                            {module1::Company, module1::Address1,
                             QStringLiteral("As of ") + end.toString(QStringLiteral("MMMM yyyy")), period,
                             module1::ProfitLoss, compared});
    module1::ShowReportViewer(QStringLiteral(" Balance Sheet"));
    ORL_RETURNS();
}

void frmGL::mnuReport3_Click()
{
    ORL_PROC("frmGL.mnuReport3_Click");
    if (!orl_ledger_preparedMonth())
        return;
    BSReport1();
    ORL_ENDS;
}

void frmGL::mnuBS3_Click()
{
    ORL_PROC("frmGL.mnuBS3_Click");
    if (!orl_ledger_preparedMonth())
        return;
    BSReport3();
    ORL_ENDS;
}

// Differs from BSReport3 only in the template; heading, values and viewer caption are shared
// through financialPosition.
void frmGL::BSReport1()
{
    ORL_PROC("frmGL.BSReport1");
    financialPosition(QStringLiteral("BS_PELR.rpt"), QStringLiteral("Balance Sheet"));
    ORL_RETURNS();
}

void frmGL::BSReport3()
{
    ORL_PROC("frmGL.BSReport3");
    financialPosition(QStringLiteral("BS_Detailed.rpt"), QStringLiteral("Balance Sheet"));
    ORL_RETURNS();
}

void frmGL::mnuBS2_Click()
{
    ORL_PROC("frmGL.mnuBS2_Click");
    if (!orl_ledger_preparedMonth())
        return;
    BSReport2();
    ORL_ENDS;
}

namespace {
// Share counts whole, amounts with two decimals, both grouped as the
// workstation writes numbers.
QString shareForm(double value)
{
    // Zero decimals rounds to a whole number, so 12500.4 becomes 12,500 where the regional
    // settings group with a comma.
    return module1::Regional().toString(value, 'f', 0);
}

// The first row of one part of the equity, or nothing when the server has none.
orl::db::Recordset equityPart(const char *code)
{
    // The code picks which set of columns comes back: "3" gives the equity amounts, "4" the share
    // counts and "5" the liabilities. A caller must test eof before reading a field.
    return module1::Connection->Call(QStringLiteral("sp_BS_DOMSK"), {QString::fromLatin1(code), module1::rptpdEnd.trimmed()});
}
} // namespace

// Gathers the equity figures in three server calls, then opens the main template and fills its
// EQUITY subreport. The figures are turned into text here, so the subreport receives them already
// formatted.
void frmGL::BSReport2()
{
    ORL_PROC("frmGL.BSReport2");
    const QDate end = module1::GetPeriodEndDate(module1::rptpdEnd.trimmed());
    // Year labels for the two years before the prepared one: a month ending 2024-03-31 gives 2023
    // and 2022.
    const QString y1 = end.addYears(-1).toString(QStringLiteral("yyyy"));
    const QString y2 = end.addYears(-2).toString(QStringLiteral("yyyy"));

    orl::Money issuedAmount, subscribedAmount, receivableAmount, treasuryAmount, retainedAmount, liabilities;
    // Share counts start at 0 and keep that value when the server returns no row, so the report
    // still opens and prints zeros for them.
    double capitalStock = 0, authorized = 0, issued = 0, subscribed = 0, treasury = 0, issuedLY = 0, subscribedLY = 0;
    {
        // Each recordset lives in its own block, so it is destroyed before the next call on the
        // same connection.
        orl::db::Recordset rs = equityPart("3");
        if (!rs.eof()) {
            issuedAmount = rs.money(QStringLiteral("IssuedAmount"));
            subscribedAmount = rs.money(QStringLiteral("SubscribedAmount"));
            receivableAmount = rs.money(QStringLiteral("ReceivableAmount"));
            treasuryAmount = rs.money(QStringLiteral("TreasuryAmount"));
            retainedAmount = rs.money(QStringLiteral("RetainedAmount"));
        }
    }
    {
        orl::db::Recordset rs = equityPart("4");
        if (!rs.eof()) {
            capitalStock = rs.Fields(QStringLiteral("CapitalStock")).toDouble();
            authorized = rs.Fields(QStringLiteral("Authorized")).toDouble();
            issued = rs.Fields(QStringLiteral("Issued")).toDouble();
            subscribed = rs.Fields(QStringLiteral("Subscribed")).toDouble();
            treasury = rs.Fields(QStringLiteral("Treasury")).toDouble();
            issuedLY = rs.Fields(QStringLiteral("IssuedLY")).toDouble();
            subscribedLY = rs.Fields(QStringLiteral("SubscribedLY")).toDouble();
        }
    }
    {
        orl::db::Recordset rs = equityPart("5");
        if (!rs.eof())
            liabilities = rs.money(QStringLiteral("Liabilities"));
    }

    module1::OpenMainReport(module1::ReportPath(QStringLiteral("BS_DOMSK.rpt")),
                            {module1::Company, module1::Address1,
                             QStringLiteral("As of ") + end.toString(QStringLiteral("MMMM yyyy")), QStringLiteral("1"),
                             module1::rptpdEnd.trimmed()});
    // The subreport belongs to the main report opened just above, so this call has to follow it
    // and come before the viewer. Values go by position: each of issued and subscribed is followed
    // by its LY count, which is not the order in which they were read.
    module1::OpenSubReport(QStringLiteral("EQUITY"),
                           {QStringLiteral("2"), y1, y2, shareForm(capitalStock), shareForm(authorized),
                            shareForm(issued), shareForm(issuedLY), shareForm(subscribed), shareForm(subscribedLY),
                            shareForm(treasury), module1::FormatAmount(issuedAmount),
                            module1::FormatAmount(subscribedAmount), module1::FormatAmount(receivableAmount),
                            module1::FormatAmount(treasuryAmount), module1::FormatAmount(retainedAmount),
                            module1::FormatAmount(liabilities)});
    module1::ShowReportViewer(QStringLiteral("Balance Sheet"));
    ORL_RETURNS();
}

void frmGL::mnuISFinancePos_Click()
{
    ORL_PROC("frmGL.mnuISFinancePos_Click");
    if (!orl_ledger_preparedMonth())
        return;
    financialPosition(QStringLiteral("Report_GL_FinancialPOS.rpt"), QStringLiteral("Statements of Financial Position"));
    ORL_RETURNS();
}

// The heading and the figures come from one read of the prepared month:
// the template is handed the period rather than reading the books' shared
// last preparation, which another workstation may have moved meanwhile.
void frmGL::financialPosition(const QString &file, const QString &caption)
{
    const QString period = module1::rptpdEnd.trimmed();
    const QDate end = module1::GetPeriodEndDate(period);
    // Counted from the first of the month, so every month end is treated alike: 2024-03-31 becomes
    // 2024-03-01 and then February 2024.
    const QDate monthBefore = QDate(end.year(), end.month(), 1).addMonths(-1);
    // The two headings differ: the prepared month goes in bare, as "March 2024", while the month
    // before carries its prefix, as "As of February 2024".
    module1::OpenMainReport(module1::ReportPath(file),
                            {module1::Company, module1::Address1, end.toString(QStringLiteral("MMMM yyyy")),
                             QStringLiteral("As of ") + monthBefore.toString(QStringLiteral("MMMM yyyy")), period});
    module1::ShowReportViewer(caption);
}

namespace {
// "As of " and the last day of the prepared month with its day.
QString asOfDay()
{
    // A prepared month of March 2024 reads "As of 31 March 2024", while the other balance sheets
    // here show no day.
    return QStringLiteral("As of ") +
           module1::GetPeriodEndDate(module1::rptpdEnd.trimmed()).toString(QStringLiteral("dd MMMM yyyy"));
}
} // namespace

// Passes its values by name instead of by position, so each name has to match one in the template.
// The period goes in trimmed, as in the other reports.
void frmGL::mnuNP_FP_Click()
{
    ORL_PROC("frmGL.mnuNP_FP_Click");
    if (!orl_ledger_preparedMonth())
        return;
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportStatementFinancialPosition.rpt")),
                             {{QStringLiteral("@Period"), module1::rptpdEnd.trimmed()},
                              {QStringLiteral("Hospital"), module1::Company},
                              {QStringLiteral("Address"), module1::Address1},
                              {QStringLiteral("Range"), asOfDay()}});
    module1::ShowReportViewer(QStringLiteral("Statement of Financial Position"));
    ORL_RETURNS();
}

// Needs a GL group as well as a prepared month. The month is checked first, so the user is not
// asked for a group when there is nothing to report on.
void frmGL::mnuNP_BSS_Click()
{
    ORL_PROC("frmGL.mnuNP_BSS_Click");
    if (!orl_ledger_preparedMonth())
        return;
    clsGLGroup group;
    // Without a chosen group the method ends quietly and no report opens.
    if (!group.Validate(QString()))
        return;
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportBalanceSheetSchedule.rpt")),
                             {{QStringLiteral("@Period"), module1::rptpdEnd.trimmed()},
                              {QStringLiteral("@GLGroup"), group.GLGroup},
                              {QStringLiteral("Hospital"), module1::Company},
                              {QStringLiteral("Address"), module1::Address1},
                              {QStringLiteral("Range"), asOfDay()}});
    // The viewer is captioned with the description of the chosen group, so schedules of different
    // groups can be told apart on screen.
    module1::ShowReportViewer(group.Description);
    ORL_RETURNS();
}

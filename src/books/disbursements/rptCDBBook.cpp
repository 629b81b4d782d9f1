// The book's "&Reports" menu outside the withholding tax. Most items open a
// report dialog or the Period Selection dialog with the book's option; the
// dialog asks and prints. The others ask through a dialog and print a report
// of their own: the values in the template's order, then the viewer.
//
// The own reports by position, the endorsement and the detailed cross-tab
// show a failure and return to the book; every other item ends the program.
#include "books/disbursements/CDBHandover.h"
#include "books/disbursements/frmCDB.h"
#include "books/periods/frmEntPeriod.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmRepDate.h"
#include "reports/frmRepPrd.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectDateRangeBank.h"
#include "reports/frmSelectRange.h"
#include "reports/modReports.h"

#include <QLocale>

namespace {

using module1::CompanyValues;
using module1::NamedReportValues;
using module1::ReportValues;

// Resolves the template's name to its path and opens the report with the values. It does not show
// anything; each caller follows it with ShowReportViewer and the title.
void cdbBookOpen(const QString &file, const ReportValues &values)
{
    module1::OpenMainReport(module1::ReportPath(file), values);
}

// Accepts only the form yyyy-MM-dd: 2024-03-05 becomes 5 March 2024 and is then written in the
// program's short date format. Other text parses to an invalid QDate.
QString cdbShort(const QString &isoDate)
{
    return orl::controls::shortDate(QDate::fromString(isoDate, QStringLiteral("yyyy-MM-dd")));
}

} // namespace

// ---- Dialogs that print by themselves --------------------------------------------

void frmCDB::periodDialog(qint16 option)
{
    // This helper and the next have no ORL_PROC of their own, so a failure is reported under the
    // name of the menu item that called them.
    frmEntPeriod dialog(this);
    dialog.ShowDialog(option, 0, QString());
}

void frmCDB::periodRangeDialog(qint16 option, qint16 subOption)
{
    frmRepPrd dialog(this);
    dialog.ShowDialog(option, subOption, QString());
}

// Defines one complete menu handler per line. The #handler part turns the name into text, so the
// trail entry for the first line is "frmCDB.mnurpt4_Click" and cannot drift from the method's real
// name. The macro is undefined again after its last use.
#define CDB_BOOK_PERIOD_ITEM(handler, option)     \
    void frmCDB::handler()                        \
    {                                             \
        ORL_PROC("frmCDB." #handler);             \
        periodDialog(option);                     \
        ORL_ENDS;                                 \
    }

CDB_BOOK_PERIOD_ITEM(mnurpt4_Click, 91)
CDB_BOOK_PERIOD_ITEM(mnurpt8_Click, 102)
CDB_BOOK_PERIOD_ITEM(mnuCDBSundrySummary_Click, 107)
CDB_BOOK_PERIOD_ITEM(mnurpt10_Click, 104)
CDB_BOOK_PERIOD_ITEM(mnurpt5_Click, 34)
CDB_BOOK_PERIOD_ITEM(mnuReportRepairMaintenance_Click, 111)

#undef CDB_BOOK_PERIOD_ITEM

void frmCDB::mnurpt0_Click()
{
    ORL_PROC("frmCDB.mnurpt0_Click");
    frmRepDate dialog(this);
    dialog.ShowDialog(31);
    ORL_ENDS;
}

void frmCDB::mnurpt1_Click()
{
    ORL_PROC("frmCDB.mnurpt1_Click");
    // openWindow receives only a window name and a parent, so the option travels through this
    // shared variable and must be set before the call.
    cdbbook::Handover = {32, QString(), QString(), QString()};
    orl::forms::openWindow(QStringLiteral("frmCheckRange"), this);
    ORL_ENDS;
}

void frmCDB::mnurpt2_Click()
{
    ORL_PROC("frmCDB.mnurpt2_Click");
    periodRangeDialog(35, 35);
    ORL_ENDS;
}

void frmCDB::mnurpt9_Click()
{
    ORL_PROC("frmCDB.mnurpt9_Click");
    frmRepDate dialog(this);
    dialog.ShowDialog(103);
    ORL_ENDS;
}

void frmCDB::mnuAsset0_Click()
{
    ORL_PROC("frmCDB.mnuAsset0_Click");
    // Shared state that the report side reads, so it is set before the dialog opens. It is not put
    // back afterwards.
    module1::FixedAssetReportBook = QStringLiteral("CV");
    periodRangeDialog(8, 10);
    ORL_ENDS;
}

void frmCDB::mnurpt3_Click()
{
    ORL_PROC("frmCDB.mnurpt3_Click");
    // The setting picks between two different reports: when on, the period dialog with option 90;
    // when off, the cross-tab that asks for a date range of its own.
    if (module1::Parameters().EnableCDBDetailedSundry())
        periodDialog(90);
    else
        CDBDetailedCrossTab();
    ORL_ENDS;
}

void frmCDB::mnuCheckEndorsement_Click()
{
    ORL_PROC("frmCDB.mnuCheckEndorsement_Click");
    Report_CheckEndorsement();
    ORL_ENDS;
}

// ---- The book's own reports ----------------------------------------------------------

void frmCDB::CDBDetailedCrossTab()
{
    ORL_PROC("frmCDB.CDBDetailedCrossTab");
    QString start, end;
    frmSelectDate dialog(this);
    // A false result means the user cancelled, and the handler leaves before any report is opened.
    // The other reports below follow the same pattern.
    if (!dialog.ShowDialog(start, end, false))
        return;
    cdbBookOpen(QStringLiteral("ReportCDDetailed_CrossTab.rpt"), CompanyValues({start, end}));
    module1::ShowReportViewer(QStringLiteral("CDB Detailed"));
    // This ending, in place of ORL_ENDS, belongs to the items that show a failure and go back to
    // the book. A new report has to choose between the two deliberately.
    ORL_RETURNS();
}

void frmCDB::Report_CheckEndorsement()
{
    ORL_PROC("frmCDB.Report_CheckEndorsement");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT CheckNo FROM SYS"));
    const orl::db::Field counter = rs.Fields(QStringLiteral("CheckNo"));
    // The counter holds the next check number to be issued. A null counter counts as 1, which
    // makes the last check 0 and the suggested number 000000.
    const qint64 next = counter.IsNull() ? 1 : counter.toInt();
    rs.Close();
    // The last check issued; the format pads, it never cuts.
    const qint64 last = next - 1;
    // The width of six applies to the digits alone, with the sign put in front: a counter of 1235
    // gives 001234, a counter of 0 gives -000001, and 1234567 keeps its seven digits.
    QString start = (last < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(qAbs(last), 6, 10, QChar(u'0'));
    // Both ends start at the last check, so accepting the dialog unchanged prints the endorsement
    // for that single check.
    QString end = start;
    frmSelectRange range(this);
    if (!range.ShowDialog(2, start, end))
        return;
    const QString path = module1::ReportPath(QStringLiteral("ChkEndorsement.rpt"));
    // Created only after the range is confirmed, so it does not cover the time the user spends in
    // the dialog. It lasts until the method ends.
    orl::forms::Hourglass busy;
    const clsParameters &p = module1::Parameters();
    // The endorsement prints the name and city of one site's hospital; each
    // site keeps its own in its settings.
    const ReportValues values = CompanyValues(
        {p.value(QStringLiteral("CHECKENDORSEMENTHOSPITAL")), p.value(QStringLiteral("CHECKENDORSEMENTCITY")),
         QLocale::c().toString(module1::ServerDate().date(), QStringLiteral("MMMM dd, yyyy")), start, end});
    // The date among these values comes from the server, not the workstation, and the C locale
    // writes its month in English whatever the local settings are, as in "March 05, 2024".
    module1::OpenMainReport(path, values);
    module1::ShowReportViewer(QStringLiteral("CheckEndorsement"));
    ORL_RETURNS();
}

void frmCDB::mnuReportAnalysisAccount_Click()
{
    ORL_PROC("frmCDB.mnuReportAnalysisAccount_Click");
    QString date1, date2, code, title;
    // Default() gives a shared dialog instead of a local one. The account and payee reports use
    // the same dialog class through different calls.
    if (!frmSelectDateEntity::Default().ShowDialogAccount(date1, date2, code, title))
        return;
    // The values are matched by position, so the empty fourth one has to stay: without it the
    // title would move from fifth to fourth place.
    cdbBookOpen(QStringLiteral("ReportAnalysisPerAccountTitleCDB.rpt"),
                CompanyValues({date1, date2, code, QString(), title}));
    module1::ShowReportViewer(QStringLiteral("Analysis per Account Title"));
    ORL_RETURNS();
}

void frmCDB::mnuReportAnalysisPayee_Click()
{
    ORL_PROC("frmCDB.mnuReportAnalysisPayee_Click");
    QString date1, date2, vendor, name;
    if (!frmSelectDateEntity::Default().ShowDialogVend(date1, date2, vendor, name))
        return;
    // Same layout as the account analysis, with the vendor third, an empty fourth value and the
    // name fifth.
    cdbBookOpen(QStringLiteral("ReportAnalysisPerPayeeCDB.rpt"),
                CompanyValues({date1, date2, vendor, QString(), name}));
    module1::ShowReportViewer(QStringLiteral("Analysis per Payee"));
    ORL_RETURNS();
}

void frmCDB::mnuReportJournalBook_Click()
{
    ORL_PROC("frmCDB.mnuReportJournalBook_Click");
    QString start, end;
    frmSelectDate dialog(this);
    if (!dialog.ShowDialog(start, end, false))
        return;
    // The two empty strings hold the places of the third and fourth values.
    cdbBookOpen(QStringLiteral("ReportJournalBookCDB.rpt"), CompanyValues({start, end, QString(), QString()}));
    module1::ShowReportViewer(QStringLiteral("Journal Book"));
    ORL_RETURNS();
}

void frmCDB::mnuReportSummaryPostDatedChecks_Click()
{
    ORL_PROC("frmCDB.mnuReportSummaryPostDatedChecks_Click");
    QString date, description, account;
    qint16 bank = 0;
    if (!frmSelectDateBank::Default().ShowDialog(date, bank, description, account))
        return;
    // This template takes the bank before the date. The dialog also returns a description and an
    // account, which are not needed here.
    cdbBookOpen(QStringLiteral("ReportSummaryPostDatedChecks.rpt"), CompanyValues({QString::number(bank), date}));
    module1::ShowReportViewer(QString());
    ORL_RETURNS();
}

void frmCDB::mnuReportChecksForRelease_Click()
{
    ORL_PROC("frmCDB.mnuReportChecksForRelease_Click");
    QString date, description, account;
    qint16 bank = 0;
    if (!frmSelectDateBank::Default().ShowDialog(date, bank, description, account))
        return;
    // Here the date comes first, then the bank and its description, the reverse of the post-dated
    // and unreleased reports. Copying a value list from one to another would mix up the
    // parameters.
    cdbBookOpen(QStringLiteral("ReportChecksForRelease.rpt"),
                CompanyValues({date, QString::number(bank), description}));
    module1::ShowReportViewer(QStringLiteral("Summary of Checks for Release"));
    ORL_RETURNS();
}

void frmCDB::mnuReportUnreleasedChecks_Click()
{
    ORL_PROC("frmCDB.mnuReportUnreleasedChecks_Click");
    QString date, description, account;
    qint16 bank = 0;
    if (!frmSelectDateBank::Default().ShowDialog(date, bank, description, account))
        return;
    // Bank first, then date, as for the post-dated checks.
    cdbBookOpen(QStringLiteral("ReportUnreleasedChecks.rpt"), CompanyValues({QString::number(bank), date}));
    module1::ShowReportViewer(QStringLiteral("Summary of Unreleased Checks"));
    ORL_RETURNS();
}

void frmCDB::mnuReportReleasedChecks_Click()
{
    ORL_PROC("frmCDB.mnuReportReleasedChecks_Click");
    QString start, end;
    qint16 bank = 0;
    if (!frmSelectDateRangeBank::Default().ShowDialog(start, end, bank))
        return;
    // Text for display only, in short dates. The unformatted start and end are passed separately
    // as the third and fourth values, after the range text and the bank.
    const QString range = QStringLiteral("From ") + cdbShort(start) + QStringLiteral(" To ") + cdbShort(end);
    cdbBookOpen(QStringLiteral("ReportReleasedChecks.rpt"), CompanyValues({range, QString::number(bank), start, end}));
    module1::ShowReportViewer(QStringLiteral("Summary of Released Checks"));
    ORL_RETURNS();
}

void frmCDB::mnuCancelledChecks_Click()
{
    ORL_PROC("frmCDB.mnuCancelledChecks_Click");
    QString start, end;
    frmSelectDate dialog(this);
    if (!dialog.ShowDialog(start, end, false))
        return;
    // This report takes its values by name, so the keys must match the template's own spelling,
    // including the @ on the two dates. The company name and address are added by hand, since
    // CompanyValues builds the positional kind.
    NamedReportValues v;
    v.insert(QStringLiteral("Hospital"), module1::Company);
    v.insert(QStringLiteral("Address"), module1::Address1);
    v.insert(QStringLiteral("@ReportDate1"), start);
    v.insert(QStringLiteral("@ReportDate2"), end);
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportCancelledChecks.rpt")), v);
    module1::ShowReportViewer(QStringLiteral("Cancelled Checks"));
    ORL_ENDS;
}

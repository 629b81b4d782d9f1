// The AP book's "&Reports" menu and its Form 2307 item. Most items open a
// report dialog or the Period Selection dialog with the AP book's codes; the
// dialog asks and prints. The others ask through a dialog and print a report
// of their own: the values in the template's order, then the viewer.
//
// Six of the own reports ("Cancelled Vouchers", "Approved for Check
// Preparation", both analyses, the due-date list and the journal book) show
// a failure and return to the book; every other item ends the program.
//
// A Form 2307 run owns the work rows of its run id from the server's
// preparation to the end of the viewer and removes them whatever happens
// after the preparation; it is logged only when a range was printed.
#include "books/payables/frmAP.h"
#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "reports/frmRepDate.h"
#include "reports/frmRepPrd.h"
#include "reports/frmRepVend.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectDateWType.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectPeriodRange.h"
#include "reports/frmSelectRange.h"
#include "reports/frmSelectReportDate.h"
#include "reports/frmSelectWTPeriod.h"
#include "reports/frmVATReport.h"
#include "reports/modReports.h"

namespace {

using module1::CompanyValues;
using module1::NamedReportValues;
using module1::ReportValues;

// Resolves the bare template name through ReportPath and hands the values over by position, so a
// value added to or dropped from a call's list shifts those after it. It only opens the report;
// the caller shows it afterwards with ShowReportViewer or ShowFormViewer.
void apBookOpen(const QString &file, const ReportValues &values)
{
    module1::OpenMainReport(module1::ReportPath(file), values);
}

// Sets the task alone and leaves the rest of PendingTask as an earlier item left it, unlike
// mnuAPVVendor_Click, which assigns the whole of it.
void apBookMarkTask()
{
    module1::PendingTask.task = 8;
}

} // namespace

// ---- Dialogs that print by themselves ----------------------------------------

void frmAP::periodDialog(qint16 task, qint16 report)
{
    frmEntPeriod dialog(this);
    dialog.ShowDialog(task, report, QString());
}

// The range counterpart of periodDialog. A report code means something only together with its
// dialog: the pair 8, 6 goes to this one from mnuRep7_Click and to frmEntPeriod from
// mnuVAT0_Click.
void frmAP::periodRangeDialog(qint16 task, qint16 report)
{
    frmRepPrd dialog(this);
    dialog.ShowDialog(task, report, QString());
}

// Writes one guarded click handler per menu item. The handler's name is also turned into text for
// the error trail, so mnuRep1_Click is reported as "frmAP.mnuRep1_Click"; the dialog argument is
// the name of one of the two methods above.
#define AP_BOOK_PERIOD_ITEM(handler, dialog, task, report) \
    void frmAP::handler()                                  \
    {                                                      \
        ORL_PROC("frmAP." #handler);                       \
        dialog(task, report);                              \
        ORL_ENDS;                                          \
    }

// Each entry gives the handler, the dialog method, the task and the report. The entries with a
// task other than 8 pass report 0, as their task number alone picks the report.
AP_BOOK_PERIOD_ITEM(mnuRegister2_Click, periodRangeDialog, 8, 0)
AP_BOOK_PERIOD_ITEM(mnuRep1_Click, periodRangeDialog, 8, 1)
AP_BOOK_PERIOD_ITEM(mnuRep7_Click, periodRangeDialog, 8, 6)
AP_BOOK_PERIOD_ITEM(mnuAsset1_Click, periodRangeDialog, 8, 12)
AP_BOOK_PERIOD_ITEM(mnuRep2_Click, periodDialog, 8, 2)
AP_BOOK_PERIOD_ITEM(mnuRep5_Click, periodDialog, 8, 7)
AP_BOOK_PERIOD_ITEM(mnuRep4_Click, periodDialog, 8, 4)
AP_BOOK_PERIOD_ITEM(mnuRep16_Click, periodDialog, 8, 14)
AP_BOOK_PERIOD_ITEM(mnuRep14_Click, periodDialog, 8, 11)
AP_BOOK_PERIOD_ITEM(mnuVAT0_Click, periodDialog, 8, 6)
AP_BOOK_PERIOD_ITEM(mnuVAT1_Click, periodDialog, 8, 66)
AP_BOOK_PERIOD_ITEM(mnuOutput_Click, periodDialog, 8, 660)
AP_BOOK_PERIOD_ITEM(mnuDetailed_Click, periodDialog, 8, 661)
AP_BOOK_PERIOD_ITEM(mnuRep9_Click, periodDialog, 95, 0)
AP_BOOK_PERIOD_ITEM(mnuRep10_Click, periodDialog, 101, 0)
AP_BOOK_PERIOD_ITEM(mnuRep11_Click, periodDialog, 8, 8)
AP_BOOK_PERIOD_ITEM(mnuRep15_Click, periodDialog, 8, 13)
AP_BOOK_PERIOD_ITEM(mnuReportPharamcyInventory_Click, periodDialog, 109, 0)
AP_BOOK_PERIOD_ITEM(mnuReportInventoryCSR_Click, periodDialog, 112, 0)
AP_BOOK_PERIOD_ITEM(mnuReportRepairMaintenance_Click, periodDialog, 110, 0)

#undef AP_BOOK_PERIOD_ITEM

void frmAP::mnuRep0_Click()
{
    ORL_PROC("frmAP.mnuRep0_Click");
    apBookMarkTask();
    ORL_ENDS;
}

void frmAP::mnuRep6_Click()
{
    ORL_PROC("frmAP.mnuRep6_Click");
    apBookMarkTask();
    ORL_ENDS;
}

void frmAP::mnuRep13_Click()
{
    ORL_PROC("frmAP.mnuRep13_Click");
    apBookMarkTask();
    ORL_ENDS;
}

void frmAP::mnuAsset0_Click()
{
    ORL_PROC("frmAP.mnuAsset0_Click");
    // The codes 8 and 10 do not tell the book, so it goes into this shared variable before the
    // dialog runs. It keeps the value after the handler returns.
    module1::FixedAssetReportBook = QStringLiteral("APV");
    periodRangeDialog(8, 10);
    ORL_ENDS;
}

void frmAP::mnuAPVVendor_Click()
{
    ORL_PROC("frmAP.mnuAPVVendor_Click");
    // The dialog is shown without arguments, so task and report are put in the shared PendingTask
    // before it is built.
    module1::PendingTask = {8, 1};
    frmRepVend dialog(this);
    orl::forms::ShowModal(&dialog);
    ORL_ENDS;
}

void frmAP::mnuRep3_Click()
{
    ORL_PROC("frmAP.mnuRep3_Click");
    // The parameter picks between the Period Selection dialog and the book's own aging report.
    // Report_APAging raises its failures instead of showing them, so they arrive at this handler's
    // ORL_ENDS.
    if (module1::Parameters().EnableTradeReport())
        periodDialog(8, 3);
    else
        Report_APAging();
    ORL_ENDS;
}

void frmAP::mnuRep8_Click()
{
    ORL_PROC("frmAP.mnuRep8_Click");
    // The same kind of choice as in mnuRep3_Click: task 94 through the period dialog, or the
    // book's own cross-tab over two dates.
    if (module1::Parameters().EnableAPDetailedSundry())
        periodDialog(94, 0);
    else
        APDetailedCrossTab();
    ORL_ENDS;
}

void frmAP::mnuRep12_Click()
{
    ORL_PROC("frmAP.mnuRep12_Click");
    frmRepDate dialog(this);
    dialog.ShowDialog(8);
    ORL_ENDS;
}

void frmAP::mnuVATMonthlyDisk_Click()
{
    ORL_PROC("frmAP.mnuVATMonthlyDisk_Click");
    apBookMarkTask();
    // Default() hands out a shared window that outlives this handler, so it may still hold the
    // range of its last opening. Both VAT items therefore set ReportRange before they call Show().
    frmVATReport &vat = frmVATReport::Default();
    vat.ReportRange = QStringLiteral("MONTH");
    vat.Show();
    ORL_ENDS;
}

void frmAP::mnuVATQuarterDisk_Click()
{
    ORL_PROC("frmAP.mnuVATQuarterDisk_Click");
    frmVATReport &vat = frmVATReport::Default();
    vat.ReportRange = QStringLiteral("QUARTER");
    vat.Show();
    ORL_ENDS;
}

void frmAP::mnuWTaxRep_Click()
{
    ORL_PROC("frmAP.mnuWTaxRep_Click");
    frmSelectWTPeriod dialog(this);
    orl::forms::ShowModal(&dialog);
    ORL_ENDS;
}

void frmAP::mnuRegister0_Click()
{
    ORL_PROC("frmAP.mnuRegister0_Click");
    Report_APVRegister();
    ORL_ENDS;
}

void frmAP::mnuRegister1_Click()
{
    ORL_PROC("frmAP.mnuRegister1_Click");
    Report_APVRegisterAlpha();
    ORL_ENDS;
}

// ---- The book's own reports ----------------------------------------------------

void frmAP::mnuCancelledVouchers_Click()
{
    ORL_PROC("frmAP.mnuCancelledVouchers_Click");
    QString start, end;
    frmSelectPeriodRange dialog(this);
    if (!dialog.ShowDialog(start, end))
        return;
    // The heading takes the range as one text joined by an en dash, also when both ends are the
    // same. The two ends follow as values of their own.
    const QString range = start + QChar(0x2013) + end;
    apBookOpen(QStringLiteral("ReportListCancelledVouchers.rpt"), CompanyValues({range, start, end}));
    module1::ShowReportViewer(QString());
    ORL_RETURNS();
}

void frmAP::mnuReportVouchersApproved_Click()
{
    ORL_PROC("frmAP.mnuReportVouchersApproved_Click");
    QString date1, date2, vendor, name;
    if (!frmSelectDateEntity::Default().ShowDialogVend(date1, date2, vendor, name))
        return;
    // These values are matched by name, so the order of the inserts is free, but each name must
    // agree with the template's, with or without the leading "@". Company and address are inserted
    // by hand because CompanyValues is not used here.
    NamedReportValues v;
    v.insert(QStringLiteral("@ReportDate1"), date1);
    v.insert(QStringLiteral("@ReportDate2"), date2);
    v.insert(QStringLiteral("@VendorID"), vendor);
    v.insert(QStringLiteral("Hospital"), module1::Company);
    v.insert(QStringLiteral("Address"), module1::Address1);
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportVouchersApprovedForCheckPreparation.rpt")), v);
    module1::ShowReportViewer(QString());
    ORL_RETURNS();
}

void frmAP::mnuReportAnalysisAccount_Click()
{
    ORL_PROC("frmAP.mnuReportAnalysisAccount_Click");
    QString date1, date2, code, title;
    if (!frmSelectDateEntity::Default().ShowDialogAccount(date1, date2, code, title))
        return;
    // The empty fourth value holds a place: without it the title would slide from fifth to fourth
    // in the list.
    apBookOpen(QStringLiteral("ReportAnalysisPerAccountTitleAP.rpt"),
               CompanyValues({date1, date2, code, QString(), title}));
    module1::ShowReportViewer(QStringLiteral("Analysis per Account Title"));
    ORL_RETURNS();
}

void frmAP::mnuReportAnalysisPayee_Click()
{
    ORL_PROC("frmAP.mnuReportAnalysisPayee_Click");
    QString date1, date2, vendor, name;
    if (!frmSelectDateEntity::Default().ShowDialogVend(date1, date2, vendor, name))
        return;
    // The same layout as the analysis per account title, with the vendor in third place and the
    // name in fifth.
    apBookOpen(QStringLiteral("ReportAnalysisPerPayeeAP.rpt"), CompanyValues({date1, date2, vendor, QString(), name}));
    module1::ShowReportViewer(QStringLiteral("Analysis per Payee"));
    ORL_RETURNS();
}

void frmAP::mnuReportAPDueDate_Click()
{
    ORL_PROC("frmAP.mnuReportAPDueDate_Click_Err");
    QString start, end, type;
    frmSelectDateWType dialog(this);
    if (!dialog.ShowDialog(start, end, type, false))
        return;
    apBookOpen(QStringLiteral("APVPerDueDate.rpt"), CompanyValues({start, end, type}));
    module1::ShowReportViewer(QStringLiteral("AP Vouchers Per Due Date"));
    ORL_RETURNS();
}

void frmAP::mnuReportJournalBook_Click()
{
    ORL_PROC("frmAP.mnuReportJournalBook_Click");
    QString start, end;
    frmSelectDate dialog(this);
    if (!dialog.ShowDialog(start, end, false))
        return;
    apBookOpen(QStringLiteral("ReportJournalBookAP.rpt"), CompanyValues({start, end, QString(), QString()}));
    module1::ShowReportViewer(QStringLiteral("Journal Book"));
    ORL_RETURNS();
}

// Run by mnuRegister0_Click. A failure is passed up from here, and that handler's ORL_ENDS decides
// what becomes of it; the other Report_ methods and APDetailedCrossTab work the same way.
void frmAP::Report_APVRegister()
{
    ORL_PROC("frmAP.Report_APVRegister");
    QString start, end;
    frmSelectDate dialog(this);
    if (!dialog.ShowDialog(start, end, false))
        return;
    // A single day is shown once: equal start and end give just that date, while different ones
    // are joined with " - ".
    const QString range = start == end ? start : start + QStringLiteral(" - ") + end;
    apBookOpen(QStringLiteral("ReportAPVRegister.rpt"), CompanyValues({range, start, end}));
    module1::ShowReportViewer(QStringLiteral("Accounts Payable Register"));
    ORL_RAISES;
}

void frmAP::Report_APVRegisterAlpha()
{
    ORL_PROC("frmAP.Report_APVRegisterAlpha");
    // The book's current period goes in as the proposal, and the same variable holds the chosen
    // period afterwards.
    QString period = module1::BookPeriod;
    frmSelectPeriod dialog(this);
    if (!dialog.ShowDialog(period))
        return;
    // Set only once the dialog has been accepted, so the early return above cannot leave the wait
    // cursor on the window.
    setCursor(Qt::WaitCursor);
    // English month names under every regional setting, as the heading has always read.
    const QString month = module1::GetPeriodEndDate(period).toString(QStringLiteral("MMMM yyyy")).toUpper();
    // For period 202601 the list holds "JANUARY 2026" for the heading and then 202601 itself.
    apBookOpen(QStringLiteral("APVRegisterAlpha.rpt"), CompanyValues({month, period}));
    module1::ShowReportViewer(QStringLiteral("List of Vouchers"));
    unsetCursor();
    ORL_RAISES;
}

void frmAP::Report_APAging()
{
    ORL_PROC("frmAP.Report_APAging");
    QString date;
    frmSelectReportDate dialog(this);
    if (!dialog.ShowDialog(date, false))
        return;
    // The date is parsed only to word the heading: 2026-01-05 becomes "As of January 05, 2026".
    // The report receives the original text as its second value.
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    const QString asOf = QStringLiteral("As of ") + day.toString(QStringLiteral("MMMM dd, yyyy"));
    // A bare file name of the report folders only: ReportPath refuses any other.
    apBookOpen(module1::Parameters().ReportAccountsPayableAging(), CompanyValues({asOf, date}));
    module1::ShowReportViewer(QStringLiteral("Accounts Payable Aging"));
    ORL_RAISES;
}

void frmAP::APDetailedCrossTab()
{
    ORL_PROC("frmAP.APDetailedCrossTab");
    QString start, end;
    frmSelectDate dialog(this);
    if (!dialog.ShowDialog(start, end, false))
        return;
    apBookOpen(QStringLiteral("ReportAPDetailed_CrossTab.rpt"), CompanyValues({start, end}));
    module1::ShowReportViewer(QStringLiteral("AP Detailed"));
    ORL_RAISES;
}

// ---- Form 2307 ----------------------------------------------------------------

void frmAP::mnuForm2307Voucher_Click()
{
    ORL_PROC("frmAP.mnuForm2307Voucher_Click");
    QString from, to;
    frmSelectRange dialog(this);
    if (!dialog.ShowDialog(0, from, to))
        return;
    // Trimmed before both uses, so the range in the log line is the very text the procedure was
    // given.
    from = from.trimmed();
    to = to.trimmed();
    Form2307(from, to);
    module1::SaveUserLog(QStringLiteral("Print Form2307: ") + from + QStringLiteral(" - ") + to);
    ORL_ENDS;
}

void frmAP::Form2307(const QString &fromVoucher, const QString &toVoucher)
{
    ORL_PROC("frmAP.Form2307");
    // The new id marks this run's rows in PRINT_2307, so the delete by BatchKey below cannot touch
    // the rows of another run.
    const QString runId = module1::GUID();
    module1::Connection->Call(QStringLiteral("sp_Retrieve_Form2307_APVoucher_Range"), {fromVoucher, toVoucher, runId});
    // The run's rows go whatever happens from here on.
    auto removeRows = [&runId] {
        module1::Connection->Execute(QStringLiteral("DELETE FROM PRINT_2307 WHERE BatchKey = ?"), {runId});
    };
    // The viewer is inside the try as well, because the report is opened with nothing but the run
    // id and the rows behind that id have to stay until the viewer returns.
    try {
        apBookOpen(QStringLiteral("Form2307.rpt"), {runId});
        module1::ShowFormViewer(QStringLiteral("Form 2307"));
    } catch (...) {
        try {
            removeRows();
        } catch (...) {
            // The first failure is the one reported.
        }
        // The inner handler is finished by now, so the bare throw sends on the failure of the
        // report or viewer, not one from the delete.
        throw;
    }
    // After a normal viewing a failed delete is not swallowed: it is raised to
    // mnuForm2307Voucher_Click, which then writes no log line.
    removeRows();
    ORL_RAISES;
}

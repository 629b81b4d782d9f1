// The books' period reports that the Period Selection dialog prints on OK:
// the AP schedules and book, the cash disbursement book, the summaries and
// detailed sheets of the receipts, receivable and journal voucher books, the
// VAT and withholding-tax reports, the inventories, the GL group schedule and
// the check-status reports.
//
// Every routine follows the same steps: the chosen month, its heading, the
// server's preparation where the report needs one, the template's path, the
// values in the template's order, the viewer under the report's caption. A
// failure shows the "Application Error" box and the dialog stays open,
// except for the two reports whose failure ends the program (the AP
// subsidiary ledger, by way of OK, and the CSR inventory).
//
// Sheet and page numbers enter a file name only as whole numbers inside the
// range the dialog offers; a template named by a setting must be a bare
// ".rpt" name (the report folders are the only place it is looked for).
#include "books/periods/PeriodReports.h"
#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "reports/modReports.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace rptPeriodBooks {

using module1::NamedReportValues;
using module1::ReportValues;
using orl::Money;

// This hospital's data, as the reports have always used it: the account the
// complete withholding-tax report of all payees reads, and the site whose
// receivable book keeps detailed sheets of its own.
const QString kBooksCompleteWTaxAccount = QStringLiteral("5112.08.");
const QString kBooksSheetSite = QStringLiteral("BZN");

// Works from the shared module1::SelectedPeriod, not from the dialog's date boxes, so the selected
// period has to be set before a report routine runs. Most headings and every month-end value below
// start from this date.
QDate booksLastDay()
{
    return module1::GetPeriodEndDate(module1::SelectedPeriod);
}

// Reads the same shared period as booksLastDay, so the two dates bound one month as long as
// SelectedPeriod does not change between the calls.
QDate booksFirstDay()
{
    return module1::GetPeriodStartDate(module1::SelectedPeriod);
}

// Takes any day of the month, since only month and year are printed: 2024-01-31 gives "For the
// month of January, 2024". The comma sets it apart from the other month headings.
QString booksMonthHeading(const QDate &last)
{
    return QStringLiteral("For the month of ") + last.toString(QStringLiteral("MMMM, yyyy"));
}

// Prints the full day, as in "As of January 31, 2024". An invalid date formats to an empty text
// and would leave a bare "As of ", so a caller whose date may be invalid has to test it first, as
// rptAPSchedAging does.
QString booksAsOfDay(const QDate &day)
{
    return QStringLiteral("As of ") + day.toString(QStringLiteral("MMMM dd, yyyy"));
}

// The month-only form without a comma: 2024-01-31 gives "As of January 2024".
QString booksAsOfMonth(const QDate &last)
{
    return QStringLiteral("As of ") + last.toString(QStringLiteral("MMMM yyyy"));
}

// The "FOR " headings of the VAT reports: one form under every regional setting.
QString booksForDay(const QDate &last)
{
    // The slashes and the order of the parts are fixed in the pattern, so 2024-01-31 gives "FOR
    // 01/31/2024".
    return QStringLiteral("FOR ") + last.toString(QStringLiteral("MM/dd/yyyy"));
}

// The form in which dates go to the templates and to the server as text; it sorts and reads the
// same everywhere. An invalid date becomes an empty text.
QString booksIso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The beginning page: the whole number 1 for a blank box, else the box's
// number written as a whole number ("007" gives "7").
QVariant booksBeginningPage(const frmEntPeriod &dialog)
{
    QString text = dialog.txtPage->text();
    // Trailing spaces are cut first, so a box holding only spaces counts as blank and gives 1.
    // Leading spaces are left for PageNumber to judge.
    while (text.endsWith(u' '))
        text.chop(1);
    if (text.isEmpty())
        return 1;
    // A Money keeps four decimals in its raw value, so dividing by 10000 after the rounding yields
    // the whole number: "12" is 120000 raw and gives "12", while "2.5" rounds to the even 2. A
    // text that PageNumber rejects falls back to page 1. The result here is a text, unlike the
    // number 1 of a blank box.
    return QString::number(frmEntPeriod::PageNumber(text).value_or(orl::Money::fromInt(1)).roundHalfEven(0).raw() / 10000);
}

// The number of the page-number box, rounded (a half to the even
// neighbour); 0 for a blank box.
qint64 booksPageBoxNumber(const frmEntPeriod &dialog)
{
    // Reads txtEntity, the box that doubles as the page-number box, and not txtPage, which holds
    // the beginning page. A rejected text also gives 0, so a caller cannot tell it from a blank
    // box. Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4.
    return frmEntPeriod::PageNumber(dialog.txtEntity->text()).value_or(orl::Money()).roundHalfEven(0).raw() / 10000;
}

// A sheet number that goes into a file name: within 1 to `sheets`.
QString booksSheet(qint64 sheet, int sheets)
{
    // Both ends are included: with 4 sheets, 1 and 4 pass while 0 and 5 raise. The raise has to
    // leave the function, as nothing after it keeps the number out of the file name.
    if (sheet < 1 || sheet > sheets)
        orl::trail::raiseOwn(QStringLiteral("Invalid page number!"));
    return QString::number(sheet);
}

// A template named by a setting: a bare ".rpt" name (ReportPath refuses
// anything that is not a bare name).
QString booksSettingTemplate(const QString &name)
{
    // The ending is compared without regard to case, so "Aging.RPT" passes. An empty setting has
    // no such ending and raises here, before any path is built.
    if (!name.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
        orl::trail::raiseOwn(QStringLiteral("The report file name \"") + name +
                             QStringLiteral("\" is not a file name of the report folders."));
    return module1::ReportPath(name);
}

QString booksTrade(const frmEntPeriod &dialog)
{
    // The order must match the radio buttons of optTrade, because the index links the two: button
    // 1, "Suppliers", sends "TRADE" and button 2, "Others", sends "NON-TRADE". The templates
    // receive these words, not the captions.
    static const char *const trades[] = {"ALL", "TRADE", "NON-TRADE", "DOCTORS"};
    for (int i = 0; i < 4; ++i)
        if (dialog.optTrade[i]->isChecked())
            return QString::fromLatin1(trades[i]);
    // With no button checked the template gets an empty text rather than "ALL".
    return QString();
}

// Shows the report that was opened last, so it has to follow booksOpen or one of the module1 open
// calls in the same routine. Only the caption and the group tree vary between the reports here;
// the other viewer settings are fixed.
void booksShow(const QString &caption, bool groupTree = false)
{
    module1::ShowReportViewer(groupTree, caption, false, QString(), QString(), 100, false, QString());
}

// For templates with a fixed file name. The values are matched by position, so a changed order in
// a caller's list puts a value into the wrong field of the template with no complaint from the
// compiler.
void booksOpen(const char *file, const ReportValues &values)
{
    module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
}

// ---- The AP schedules and book ---------------------------------------------

void rptAPSchedule(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPSchedule");
    const QDate last = booksLastDay();
    // Passes the last day twice over in effect: as the printed heading and, through
    // SelectedPeriod, as the period the template selects by. The trade word comes last.
    booksOpen("APSchedule.rpt", {module1::Company, module1::Address1, booksAsOfDay(last), module1::SelectedPeriod,
                                 booksTrade(dialog)});
    booksShow(QStringLiteral("AP SCHEDULE"));
    ORL_RETURNS();
}

void rptAPSchedAging(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPSchedAging");
    // The one report here that is dated by the dialog's own report date instead of the end of the
    // selected month.
    const QDate day = dialog.dtpReportDate->date();
    // The template name comes from a setting and so passes through booksSettingTemplate. An
    // invalid date gives an empty heading and an empty ISO text, so no half-finished "As of " is
    // printed.
    module1::OpenMainReport(booksSettingTemplate(module1::Parameters().ReportAccountsPayableAging()),
                            {module1::Company, module1::Address1, day.isValid() ? booksAsOfDay(day) : QString(),
                             booksIso(day), booksTrade(dialog)});
    booksShow(QStringLiteral("AP Schedule With Aging"));
    ORL_RETURNS();
}

// Raises its failure: OK shows it and the program ends.
void rptAPSchedSL(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPSchedSL");
    const QString vendor = dialog.txtEntity->text();
    // Without a vendor nothing is opened and no message appears; this is not treated as a failure.
    if (vendor.isEmpty())
        return;
    const QDate last = booksLastDay();
    QString path;
    // The check box wins over the sub-option: when it is checked, sub-option 14 makes no
    // difference. Each branch has its own value list because the templates take different values:
    // the first only SelectedPeriod, the second SelectedPeriodTo and then SelectedPeriod, the
    // third only SelectedPeriodTo.
    if (dialog.chkForThePeriod->isChecked()) {
        path = module1::ReportPath(QStringLiteral("APSchedSL_Period.rpt"));
        module1::OpenMainReport(path, {module1::Company, module1::Address1,
                                       QStringLiteral("For the Period Ending ") +
                                           last.toString(QStringLiteral("MMMM dd, yyyy")),
                                       module1::SelectedPeriod, vendor});
    } else if (dialog.SubOption == 14) {
        path = module1::ReportPath(QStringLiteral("APSchedSL_Ver4.rpt"));
        module1::OpenMainReport(path, {module1::Company, module1::Address1, booksAsOfDay(last),
                                       module1::SelectedPeriodTo, module1::SelectedPeriod, vendor});
    } else {
        // The setting changes the template but not the values, so Ver2 and Ver3 have to keep the
        // same order of values.
        path = module1::ReportPath(module1::Parameters().UsePrintVoucher() ? QStringLiteral("APSchedSL_Ver2.rpt")
                                                                           : QStringLiteral("APSchedSL_Ver3.rpt"));
        module1::OpenMainReport(path, {module1::Company, module1::Address1, booksAsOfDay(last),
                                       module1::SelectedPeriodTo, vendor});
    }
    // Ver3 is the one template of the four that gets no "Invoice" subreport values. The path is
    // compared with a freshly built one, so the test holds whichever branch ran. The subreport
    // belongs to the main report just opened, hence the order: main report, subreport, viewer.
    if (path != module1::ReportPath(QStringLiteral("APSchedSL_Ver3.rpt")))
        module1::OpenSubReport(QStringLiteral("Invoice"), {vendor, module1::SelectedPeriod});
    booksShow(QStringLiteral("AP Schedule Subsidiary Ledger"));
    // The closing macro decides what a failure does: ORL_RAISES hands it on to the caller, where
    // ORL_RETURNS in the other routines ends it here.
    ORL_RAISES;
}

void rptAPDetailed_Paid(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPDetailed_Paid");
    const QDate last = booksLastDay();
    // APAcct, the last value, goes along because this template takes the payable account as a
    // value; rptAPSummary does the same.
    booksOpen("APDetailed_Paid.rpt", {module1::Company, module1::Address1, booksMonthHeading(last),
                                      module1::SelectedPeriod, module1::APAcct});
    booksShow(QStringLiteral("AP Detailed-Settled"));
    ORL_RETURNS();
}

void rptAPDetailed(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPDetailed");
    const QDate last = booksLastDay();
    // The server prepares the book for the period before the template is opened, since the report
    // is to show what this call has prepared. It runs before the sheet number is checked, so a
    // refused number still leaves the preparation done.
    module1::Connection->Call(QStringLiteral("sp_Retrieve_APBook"), {module1::SelectedPeriod});
    const int pages = module1::Parameters().ReportAPDetailedPages();
    QString file = QStringLiteral("ReportAPDetailed.rpt");
    // With a setting of 1 the whole book is in one template and the page box is ignored. Otherwise
    // each sheet has a template of its own: with 4 pages, "3" opens ReportAPDetailed_Sheet_3.rpt,
    // a blank box or 0 opens sheet 1, and "5" raises. A setting below 1 is raised to 1, which
    // leaves sheet 1 as the sole choice.
    if (pages != 1) {
        const qint64 sheet = booksPageBoxNumber(dialog);
        file = QStringLiteral("ReportAPDetailed_Sheet_") + booksSheet(sheet == 0 ? 1 : sheet, std::max(pages, 1)) +
               QStringLiteral(".rpt");
    }
    module1::OpenMainReport(module1::ReportPath(file), {module1::Company, module1::Address1, booksMonthHeading(last),
                                                        booksBeginningPage(dialog), module1::SelectedPeriod});
    booksShow(QStringLiteral("AP Detailed"));
    ORL_RETURNS();
}

void rptAPSummary(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPSummary");
    const QDate last = booksLastDay();
    // The heading and the beginning page stand before the period here, while the sundry reports
    // take the period first; the order follows the template, not a common rule.
    booksOpen("APSummary.rpt", {module1::Company, module1::Address1, booksMonthHeading(last),
                                booksBeginningPage(dialog), module1::SelectedPeriod, module1::APAcct});
    booksShow(QStringLiteral("AP Summary"));
    ORL_RETURNS();
}

void rptAPBookSundry(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPBookSundry");
    const QDate last = booksLastDay();
    booksOpen("ReportAPDetailedSundry.rpt",
              {module1::Company, module1::Address1, module1::SelectedPeriod, booksMonthHeading(last)});
    booksShow(QStringLiteral("AP Book Sundry"));
    ORL_RETURNS();
}

// ---- The cash disbursement book --------------------------------------------

void rptCDBDetailed(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCDBDetailed");
    const QDate last = booksLastDay();
    // A setting of 0 or less counts as 1, so the file name always carries a number from 1 up.
    const int pages = std::max<int>(module1::Parameters().ReportCDDetailedPages(), 1);
    // The number in the name is the count of pages from the setting, not a sheet the user picked:
    // a setting of 3 opens ReportCDDetailed3.rpt. The page box is not read for this report.
    const QString file = QStringLiteral("ReportCDDetailed") + QString::number(pages) + QStringLiteral(".rpt");
    // As with the AP book, the preparation must come before the report is opened. The file name is
    // already settled by then, but the file itself is only looked for afterwards.
    module1::Connection->Call(QStringLiteral("sp_Retrieve_CDBook"), {module1::SelectedPeriod});
    module1::OpenMainReport(module1::ReportPath(file), {module1::Company, module1::Address1, booksMonthHeading(last),
                                                        booksBeginningPage(dialog), module1::SelectedPeriod});
    booksShow(QStringLiteral("CDB Detailed"));
    ORL_RETURNS();
}

void rptCDBSummary(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCDBSummary");
    const QDate last = booksLastDay();
    // The last value is a fixed text, not an account from module1 as in rptAPSummary.
    // rptCDBSummarySundry sends the same text.
    booksOpen("CDBSummary.rpt", {module1::Company, module1::Address1, booksMonthHeading(last),
                                 booksBeginningPage(dialog), module1::SelectedPeriod,
                                 QStringLiteral("VOUCHER PAYABLE")});
    booksShow(QStringLiteral("CDB Summary"));
    ORL_RETURNS();
}

void rptCDBookSundry(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCDBookSundry");
    const QDate last = booksLastDay();
    // Takes no beginning page, so the dialog is not read at all; the month comes from the shared
    // period.
    booksOpen("ReportCDBDetailedSundry.rpt",
              {module1::Company, module1::Address1, module1::SelectedPeriod, booksMonthHeading(last)});
    booksShow(QStringLiteral("CD Book Sundry"));
    ORL_RETURNS();
}

void rptCheckVoucherSummary(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCheckVoucherSummary");
    const QDate last = booksLastDay();
    booksOpen("CheckVoucherSum.rpt",
              {module1::Company, module1::Address1, module1::SelectedPeriod, booksMonthHeading(last)});
    booksShow(QStringLiteral("Check Voucher Summary"));
    ORL_RETURNS();
}

// ---- Receipts, receivables, journal vouchers -------------------------------

// The detailed sheets of all pages: address before company, the page box's
// number as an amount.
void booksDetailedAll(frmEntPeriod &dialog, const char *file)
{
    // These templates select by the first and last day as ISO texts and not by SelectedPeriod, so
    // both ends of the month are sent.
    const QDate first = booksFirstDay();
    const QDate last = booksLastDay();
    booksOpen(file, {booksIso(first), booksIso(last), booksMonthHeading(last), module1::Address1, module1::Company,
                     QVariant::fromValue(module1::Value(dialog.txtEntity->text()))});
}

void rptCRBDetailed_all(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCRBDetailed_all");
    booksDetailedAll(dialog, "CRBDetailed_All.rpt");
    booksShow(QStringLiteral("CRB Detailed"));
    ORL_RETURNS();
}

void rptARDetailed_all(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptARDetailed_all");
    booksDetailedAll(dialog, "ARBDetailed_All.rpt");
    booksShow(QStringLiteral("ARB Detailed"));
    ORL_RETURNS();
}

// Shared by the book reports that take exactly these five values: receipts, receivable and journal
// voucher summaries, the JV sheets and the AP adjustments. A template that needs another value
// must get its own list, or the others would be fed wrongly.
void booksMonthReport(frmEntPeriod &dialog, const char *file)
{
    const QDate last = booksLastDay();
    booksOpen(file, {module1::Company, module1::Address1, booksMonthHeading(last), booksBeginningPage(dialog),
                     module1::SelectedPeriod});
}

void rptARDetailed(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptARDetailed");
    const QDate last = booksLastDay();
    QString sheet;
    // A blank box is a choice of its own here: it leaves the sheet empty and opens ARDetailed.rpt,
    // unlike rptAPDetailed, where a blank box means sheet 1.
    if (!module1::ATrim(dialog.txtEntity->text()).isEmpty()) {
        const std::optional<double> n = module1::NumericValue(module1::ATrim(dialog.txtEntity->text()));
        const qint64 whole = n ? qint64(*n) : 0;
        // A fraction is refused instead of rounded. For "2.5" the whole part is 2, which differs
        // from 2.5, so it raises; "2" passes and, with at least 2 pages set, opens
        // ARDetailed2.rpt. A text that is no number raises as well.
        if (!n || double(whole) != *n)
            orl::trail::raiseOwn(QStringLiteral("Invalid page number!"));
        // The upper end is the setting as it stands, so with a setting of 0 each number is refused
        // and only the blank box works.
        sheet = booksSheet(whole, module1::Parameters().ReportARDetailedPages());
    }
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ARDetailed") + sheet + QStringLiteral(".rpt")),
                            {module1::Company, module1::Address1, booksMonthHeading(last), booksBeginningPage(dialog),
                             module1::SelectedPeriod});
    booksShow(QStringLiteral("AR Detailed"));
    ORL_RETURNS();
}

void rptCRBSummary(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCRBSummary");
    booksMonthReport(dialog, "CRBSummary.rpt");
    booksShow(QStringLiteral("CRB Summary"));
    ORL_RETURNS();
}

void rptARSummary(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptARSummary");
    booksMonthReport(dialog, "ARSummary.rpt");
    booksShow(QStringLiteral("AR Summary"));
    ORL_RETURNS();
}

void rptJVDetailed(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptJVDetailed");
    booksMonthReport(dialog, "JVDetailed.rpt");
    booksShow(QStringLiteral("JV Detailed"));
    ORL_RETURNS();
}

void rptJVSummary(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptJVSummary");
    booksMonthReport(dialog, "JVSummary.rpt");
    booksShow(QStringLiteral("JV Summary"));
    ORL_RETURNS();
}

// ---- VAT -------------------------------------------------------------------

void rptVAT(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptVAT");
    const QDate last = booksLastDay();
    // This template takes its values by name, so the order of the inserts is free but the keys
    // must match the template's field names exactly, including the "@" of its parameters.
    NamedReportValues values;
    values.insert(QStringLiteral("HospitalName"), module1::Company);
    values.insert(QStringLiteral("HospAddress"), module1::Address1);
    values.insert(QStringLiteral("Range"), booksForDay(last));
    values.insert(QStringLiteral("@Period"), module1::SelectedPeriod);
    // The account goes out as VATCode with a "%" behind it, whereas rptVATSched sends the bare
    // code. The two templates therefore expect different forms of the same value.
    values.insert(QStringLiteral("@Acct"), module1::VATCode + u'%');
    module1::OpenMainReport2(booksSettingTemplate(module1::Parameters().ReportVAT()), values);
    booksShow(QStringLiteral("VAT Report"));
    ORL_RETURNS();
}

void rptVATSched(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptVATSched");
    const QDate last = booksLastDay();
    booksOpen("VATSched.rpt",
              {module1::Company, module1::Address1, booksForDay(last), module1::SelectedPeriod, module1::VATCode});
    booksShow(QStringLiteral("VAT Schedule Report"));
    ORL_RETURNS();
}

// Takes the first row that the query returns; a table without rows gives an empty TIN and no
// failure, so the VAT report still opens. The text is copied out before the recordset is closed.
QString booksHospitalTin()
{
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT TIN FROM tbBIRRegistration"));
    const QString tin = rs.eof() ? QString() : rs.Fields(QStringLiteral("TIN")).toString();
    rs.Close();
    return tin;
}

void booksOutputVat(const char *file)
{
    // Both output VAT reports are bounded by the month's first and last day in ISO form and get no
    // period value. The approver and the TIN close the list, so the two templates must share this
    // order.
    const QDate last = booksLastDay();
    const QDate first = booksFirstDay();
    const QString tin = booksHospitalTin();
    booksOpen(file, {module1::Company, module1::Address1, booksIso(first), booksIso(last), module1::ApprovedBy, tin});
}

void rptVAToutput(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptVAToutput");
    booksOutputVat("ReportVAT_output.rpt");
    booksShow(QStringLiteral("Output VAT Report"));
    ORL_RETURNS();
}

void rptVAToutput_detailed(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptVAToutput_detailed");
    booksOutputVat("ReportVAT_output_details.rpt");
    // The only report here shown with the viewer's group tree, by the second argument.
    booksShow(QStringLiteral("Output VAT Report - Detailed"), true);
    ORL_RETURNS();
}

// ---- AP summaries ----------------------------------------------------------

void rptAPSchedSum(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPSchedSum");
    const QDate last = booksLastDay();
    booksOpen("ReportAPSchedSum.rpt", {module1::Company, module1::Address1, booksAsOfMonth(last),
                                       module1::SelectedPeriod, booksTrade(dialog)});
    booksShow(QStringLiteral(" AP Schedule Summary"));
    ORL_RETURNS();
}

// Prints "For January 2024", without "the month of" and without a comma, and sends the period
// last. The AP voucher and credit memo summaries differ only in file and caption.
void booksForMonth(const char *file)
{
    const QDate last = booksLastDay();
    booksOpen(file, {module1::Company, module1::Address1,
                     QStringLiteral("For ") + last.toString(QStringLiteral("MMMM yyyy")), module1::SelectedPeriod});
}

void rptAPVSummary(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAPVSummary");
    booksForMonth("APVoucherSum.rpt");
    booksShow(QStringLiteral("AP Voucher Summary"));
    ORL_RETURNS();
}

void rptCMSummary(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCMSummary");
    booksForMonth("CMSummary.rpt");
    booksShow(QStringLiteral("Credit Memo Summary"));
    ORL_RETURNS();
}

// ---- Inventories and repairs -----------------------------------------------

void booksInventory(const char *file)
{
    const QDate last = booksLastDay();
    booksOpen(file, {module1::Company, module1::Address1, module1::SelectedPeriod,
                     QStringLiteral("For the month of ") + last.toString(QStringLiteral("MMMM, yyyy"))});
}

void rptPharmacyInventory(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptPharmacyInventory");
    booksInventory("ReportPharmacyInventory.rpt");
    booksShow(QStringLiteral("Inventories - Pharmacy"));
    ORL_RETURNS();
}

// Its failure ends the program after the box.
void rptCSRInventory(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCSRInventory");
    booksInventory("ReportCSRInventory.rpt");
    booksShow(QStringLiteral("Inventories - CSR"));
    // ORL_ENDS in place of ORL_RETURNS is what makes a failure here end the program; the pharmacy
    // report, with the same values, keeps the dialog open.
    ORL_ENDS;
}

// The only routine that uses its second argument: the book name is passed on to the template
// between the period and the heading. The others leave that argument unnamed.
void rptRepairMaintenance(frmEntPeriod &, const QString &book)
{
    ORL_PROC("frmEntPeriod.rptRepairMaintenance");
    const QDate last = booksLastDay();
    booksOpen("ReportRepairMaintenance.rpt", {module1::Company, module1::Address1, module1::SelectedPeriod, book,
                                              booksMonthHeading(last)});
    booksShow(QStringLiteral("Schedule of Repairs and Maintenance"));
    ORL_RETURNS();
}

// ---- Checks and withholding tax --------------------------------------------

void rptUnreleasedChk(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptUnreleasedChk");
    const QDate last = booksLastDay();
    booksOpen("ChkUnreleased.rpt",
              {module1::Company, module1::Address1, booksAsOfMonth(last), module1::SelectedPeriod});
    booksShow(QStringLiteral("Summary of Unreleased Checks"));
    ORL_RETURNS();
}

// Fixes the order of the seven values that the WTax and Commission templates share. An empty
// vendor stands for a report on all payees, and the scope tells apart reports that use the same
// template.
void booksWTax(const char *file, const QString &heading, const QString &account, const QString &vendor,
               const QString &scope)
{
    booksOpen(file, {module1::Company, module1::Address1, heading, module1::SelectedPeriod, account, vendor, scope});
}

// Differs from booksMonthHeading in the capital "Month" and the missing comma: "For the Month of
// January 2024".
QString booksForTheMonthOf(const QDate &last)
{
    return QStringLiteral("For the Month of ") + last.toString(QStringLiteral("MMMM yyyy"));
}

void rptWTax(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptWTax");
    const QDate last = booksLastDay();
    // Two options share this routine and one template. Option 35 reads the account in EWTax with
    // an empty scope; any other option code gets the complete report with the fixed account and
    // the scope "ALL".
    if (dialog.OptionCode == 35) {
        booksWTax("WTax.rpt", booksForTheMonthOf(last), module1::EWTax, QString(), QString());
        booksShow(QStringLiteral("WTax Prof Fee Report - All"));
    } else {
        booksWTax("WTax.rpt", booksForTheMonthOf(last), kBooksCompleteWTaxAccount, QString(), QStringLiteral("ALL"));
        booksShow(QStringLiteral("Complete WTax Report - All"));
    }
    ORL_RETURNS();
}

void rptWTaxSpecific(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptWTaxSpecific");
    const QDate last = booksLastDay();
    // The same split as in rptWTax, but here the account is WTax in both cases, so only the scope
    // and the caption differ. The vendor is the entity text as typed, and nothing here refuses an
    // empty one.
    if (dialog.OptionCode == 36) {
        booksWTax("WTaxSpecific.rpt", booksAsOfMonth(last), module1::WTax, dialog.txtEntity->text(), QString());
        booksShow(QStringLiteral("WTax Prof Fee Report - Specific"));
    } else {
        booksWTax("WTaxSpecific.rpt", booksAsOfMonth(last), module1::WTax, dialog.txtEntity->text(),
                  QStringLiteral("ALL"));
        booksShow(QStringLiteral("Complete WTax Report - Specific"));
    }
    ORL_RETURNS();
}

void rptCommission(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCommission");
    // The empty scope is what separates this report from rptWTaxOthers, which opens the same
    // Commission.rpt with the scope "OTHERS".
    booksWTax("Commission.rpt", booksAsOfMonth(booksLastDay()), module1::WTax, QString(), QString());
    booksShow(QStringLiteral("WTax Commission Report - All"));
    ORL_RETURNS();
}

void rptCommissionSpecific(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCommissionSpecific");
    // The entity text goes in as the vendor, in the place that rptCommission leaves empty.
    booksWTax("CommissionSpecific.rpt", booksAsOfMonth(booksLastDay()), module1::WTax, dialog.txtEntity->text(),
              QString());
    booksShow(QStringLiteral("WTax Commission Report - Specific"));
    ORL_RETURNS();
}

void rptWTaxOthers(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptWTaxOthers");
    booksWTax("Commission.rpt", booksAsOfMonth(booksLastDay()), module1::WTax, QString(), QStringLiteral("OTHERS"));
    booksShow(QStringLiteral("WTax Report - Others"));
    ORL_RETURNS();
}

// ---- Summaries with a beginning page ---------------------------------------

void rptCDBSummarySundry(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptCDBSummarySundry");
    const QDate last = booksLastDay();
    // Sends the same six values in the same order as rptCDBSummary; only the template differs.
    booksOpen("ReportCDBSummarySundry.rpt", {module1::Company, module1::Address1, booksMonthHeading(last),
                                             booksBeginningPage(dialog), module1::SelectedPeriod,
                                             QStringLiteral("VOUCHER PAYABLE")});
    booksShow(QStringLiteral("CDB Summary - Sundry"));
    ORL_RETURNS();
}

void rptAdjustemntOfAP(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptAdjustemntOfAP");
    booksMonthReport(dialog, "ReportAdjustmentOfAP.rpt");
    booksShow(QStringLiteral("Adjustement of APV Summary"));
    ORL_RETURNS();
}

// ---- GL group schedule -----------------------------------------------------

void GLGroupSched(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.GLGroupSched");
    const QDate last = booksLastDay();
    // The group is trimmed once, and the same text is used for the lookup and for "@GLGroup", so
    // the template is chosen for exactly the group it will show.
    const QString group = module1::ATrim(dialog.txtEntity->text());
    // The group is bound as a parameter and never becomes part of the SQL text, so quotes in it do
    // no harm to the statement.
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT Type FROM GLGROUP WHERE GLGroup = ?"), {group});
    const QString type = rs.eof() ? QString() : rs.Fields(QStringLiteral("Type")).toString();
    rs.Close();
    // Types AS, LI and EQ take the balance sheet template and everything else the other one. A
    // group that is not found has an empty type and so opens GLGrpSchedule_IS.rpt. The comparison
    // is case-sensitive.
    const bool balanceSheet = type == u"AS" || type == u"LI" || type == u"EQ";
    NamedReportValues values;
    values.insert(QStringLiteral("HospitalName"), module1::Company);
    // The key is "HospitalAddress" here but "HospAddress" in rptVAT; each follows its own
    // template, so they cannot be unified on this side alone.
    values.insert(QStringLiteral("HospitalAddress"), module1::Address1);
    values.insert(QStringLiteral("dEnd"), booksAsOfMonth(last));
    values.insert(QStringLiteral("@Period"), module1::SelectedPeriod);
    values.insert(QStringLiteral("@GLGroup"), group);
    module1::OpenMainReport2(module1::ReportPath(balanceSheet ? QStringLiteral("GLGrpSchedule_BS.rpt")
                                                              : QStringLiteral("GLGrpSchedule_IS.rpt")),
                             values);
    booksShow(QStringLiteral("GL Group Schedules"));
    ORL_RETURNS();
}

// ---- Check status ----------------------------------------------------------

void booksPrepareChecks(const QDate &last, const char *mode)
{
    module1::Connection->Call(QStringLiteral("sp_GetOutCheck"),
                              {module1::SelectedPeriod, booksIso(last), QString::fromLatin1(mode)});
}

void rptOutstandingCheck(frmEntPeriod &dialog, const QString &)
{
    ORL_PROC("frmEntPeriod.rptOutstandingCheck");
    const QDate last = booksLastDay();
    // Option 31 prepares mode "2", option 32 mode "3", and any other code mode "4". The tests
    // further down must split the options the same way, or the title would not fit the prepared
    // checks.
    const char *mode = dialog.OptionCode == 31 ? "2" : dialog.OptionCode == 32 ? "3" : "4";
    booksPrepareChecks(last, mode);
    QString title, heading;
    const char *file = "ChkCleared.rpt";
    // Outstanding checks have their own template and an "As of" heading. Cleared and staled checks
    // share ChkCleared.rpt and differ in the prepared mode and in the title, which also serves as
    // the viewer's caption.
    if (dialog.OptionCode == 31) {
        title = QStringLiteral("OUTSTANDING CHECKS");
        heading = booksAsOfMonth(last);
        file = "ChkOutstanding.rpt";
    } else {
        title = dialog.OptionCode == 32 ? QStringLiteral("CLEARED CHECKS") : QStringLiteral("STALED CHECKS");
        heading = QStringLiteral("For the month of ") + last.toString(QStringLiteral("MMMM yyyy"));
    }
    booksOpen(file, {module1::Company, module1::Address1, heading, title});
    booksShow(title);
    ORL_RETURNS();
}

void rptBankRecon(frmEntPeriod &, const QString &)
{
    ORL_PROC("frmEntPeriod.rptBankRecon");
    const QDate last = booksLastDay();
    // Uses the same mode as the outstanding checks report, so the reconciliation starts from the
    // same prepared checks.
    booksPrepareChecks(last, "2");
    // The heading is the bare month, as in "January, 2024", and the fourth value is a fixed text
    // rather than a number.
    booksOpen("BankRecon.rpt", {module1::Company, module1::Address1, last.toString(QStringLiteral("MMMM, yyyy")),
                                QStringLiteral("0.00"), module1::SelectedPeriod});
    booksShow(QStringLiteral("Bank Recon"));
    ORL_RETURNS();
}

} // namespace rptPeriodBooks

// Hands each routine to PeriodReports under a text name. This has to run before the dialog asks
// for a report by name.
void orl_register_books_rptPeriodBooks()
{
    using namespace rptPeriodBooks;
    // All routines share one signature, so a new report needs a function of that form and a row
    // here. The compiler does not compare the name with the function beside it; a changed
    // spelling, even of an odd name such as "rptAdjustemntOfAP", must be changed wherever the name
    // is asked for.
    const struct {
        const char *name;
        PeriodReports::Routine routine;
    } routines[] = {
        {"rptAPSchedule", rptAPSchedule},
        {"rptAPSchedAging", rptAPSchedAging},
        {"rptAPSchedSL", rptAPSchedSL},
        {"rptAPDetailed_Paid", rptAPDetailed_Paid},
        {"rptAPDetailed", rptAPDetailed},
        {"rptAPSummary", rptAPSummary},
        {"rptAPBookSundry", rptAPBookSundry},
        {"rptCDBDetailed", rptCDBDetailed},
        {"rptCDBSummary", rptCDBSummary},
        {"rptCDBookSundry", rptCDBookSundry},
        {"rptCheckVoucherSummary", rptCheckVoucherSummary},
        {"rptCRBDetailed_all", rptCRBDetailed_all},
        {"rptCRBSummary", rptCRBSummary},
        {"rptARDetailed_all", rptARDetailed_all},
        {"rptARDetailed", rptARDetailed},
        {"rptARSummary", rptARSummary},
        {"rptJVDetailed", rptJVDetailed},
        {"rptJVSummary", rptJVSummary},
        {"rptVAT", rptVAT},
        {"rptVATSched", rptVATSched},
        {"rptVAToutput", rptVAToutput},
        {"rptVAToutput_detailed", rptVAToutput_detailed},
        {"rptAPSchedSum", rptAPSchedSum},
        {"rptAPVSummary", rptAPVSummary},
        {"rptCMSummary", rptCMSummary},
        {"rptPharmacyInventory", rptPharmacyInventory},
        {"rptCSRInventory", rptCSRInventory},
        {"rptRepairMaintenance", rptRepairMaintenance},
        {"rptUnreleasedChk", rptUnreleasedChk},
        {"rptWTax", rptWTax},
        {"rptWTaxSpecific", rptWTaxSpecific},
        {"rptCommission", rptCommission},
        {"rptCommissionSpecific", rptCommissionSpecific},
        {"rptWTaxOthers", rptWTaxOthers},
        {"rptCDBSummarySundry", rptCDBSummarySundry},
        {"rptAdjustemntOfAP", rptAdjustemntOfAP},
        {"GLGroupSched", GLGroupSched},
        {"rptOutstandingCheck", rptOutstandingCheck},
        {"rptBankRecon", rptBankRecon},
    };
    for (const auto &r : routines)
        PeriodReports::setRoutine(QString::fromLatin1(r.name), r.routine);
}

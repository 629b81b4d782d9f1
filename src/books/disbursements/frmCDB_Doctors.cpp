// The book's "Doctors" menu: the professional-fee and readers'-fee windows
// behind their account checks, the printouts of their vouchers, the PF
// withholding-tax reports and certificates, and the bank remittance rows of
// one check voucher.
//
// The report items other than the quarterly certificate show a failure and
// return to the book; every other item ends the program.
#include "books/disbursements/frmCDB.h"
#include "books/disbursements/frmSelectCDB.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmExportGrid.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/modPrintouts.h"
#include "reports/modReports.h"

#include <QLocale>
#include <optional>
#include <utility>

namespace {

using module1::ReportValues;

void drInfo(const char *text)
{
    // The text is read as Latin-1, so a message with other characters would come out garbled.
    orl::forms::MsgBox(QString::fromLatin1(text), orl::forms::OKOnly, orl::forms::Icon::Information);
}

// The values are matched by position and the order differs from report to report: some take the
// company first, others the dates. Keep each caller's list in the order its own file expects.
void drReport(const char *file, const ReportValues &values, const QString &caption)
{
    module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
    // Takes nothing but a caption, so it relies on the report opened by the line before; the two
    // calls belong together in this order.
    module1::ShowReportViewer(caption);
}

// A certificate form: one page per doctor, or the box saying there is none.
void drCertificate(const char *file, const ReportValues &values, const QString &caption)
{
    module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
    // The one difference from drReport is the viewer, so a certificate sent through drReport would
    // lose the box for an empty result.
    module1::ShowFormViewer(caption);
}

QString drIso(const QDate &d)
{
    // A fixed pattern, independent of the workstation's date settings: March 5, 2024 gives
    // "2024-03-05". An invalid date gives an empty string.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The withholding agent's TIN on the certificates: a site setting.
QString drAgentTIN()
{
    return module1::Parameters().value(QStringLiteral("PFWITHHOLDINGAGENTTIN"));
}

// The month picked, as its first and last day; nothing when none was.
std::optional<std::pair<QDate, QDate>> drPickMonth(QWidget *parent)
{
    QString period;
    frmSelectPeriod dialog(parent);
    if (!dialog.ShowDialog(period))
        return std::nullopt;
    return std::pair{module1::GetPeriodStartDate(period), module1::GetPeriodEndDate(period)};
}

// Holds the days as "MM/dd/yyyy" text and the year as typed, unlike drPickMonth, which returns
// real dates for drIso to format.
struct DrQuarter {
    QString first, last;
    qint16 quarter;
    QString year;
};

// The quarter picked, with its first and last day; nothing when none was.
std::optional<DrQuarter> drPickQuarter(QWidget *parent)
{
    frmSelectQuarter dialog(parent);
    // Accepting the dialog is not enough; its input must be valid too.
    if (!dialog.ShowDialog(2) || !dialog.Valid())
        return std::nullopt;
    const QStringList bounds = frmCDB::QuarterBounds(dialog.Quarter(), dialog.Year());
    // Must stay ahead of the indexing below, because QuarterBounds returns an empty list for a
    // quarter outside 1 to 4.
    if (bounds.isEmpty())
        return std::nullopt;
    return DrQuarter{bounds[0], bounds[1], dialog.Quarter(), dialog.Year()};
}

// The range of days picked, as the dialog gives it; nothing when none was.
std::optional<std::pair<QString, QString>> drPickDays(QWidget *parent)
{
    QString start, end;
    frmSelectDate dialog(parent);
    if (!dialog.ShowDialog(start, end, false))
        return std::nullopt;
    return std::pair{start, end};
}

} // namespace

// Joins a fixed month and day to the year text: quarter 2 of "2024" gives "04/01/2024" and
// "06/30/2024". No quarter ends in February, so leap years need no care. The year is not checked;
// "24" would give "04/01/24".
QStringList frmCDB::QuarterBounds(qint16 quarter, const QString &year)
{
    static const char *const first[4] = {"01/01/", "04/01/", "07/01/", "10/01/"};
    static const char *const last[4] = {"03/31/", "06/30/", "09/30/", "12/31/"};
    // Guards the two arrays, which are indexed by quarter - 1.
    if (quarter < 1 || quarter > 4)
        return {};
    return {QString::fromLatin1(first[quarter - 1]) + year, QString::fromLatin1(last[quarter - 1]) + year};
}

// Stops at the first missing account, so the user sees one message at a time. The messages are
// shown here, and callers just return on false.
bool frmCDB::ValidateDoctorCodes()
{
    ORL_PROC("frmCDB.ValidateDoctorCodes");
    const clsParameters &p = module1::Parameters();
    if (p.DrPayableCode().isEmpty()) {
        drInfo("Please set the account for doctors' payable under Program Settings.");
        return false;
    }
    if (p.DrWTaxCode().isEmpty()) {
        drInfo("Please set the account for doctors' withholding Tax under Program Settings.");
        return false;
    }
    return true;
    ORL_ENDS_OR(false);
}

QString frmCDB::GetCashAcctByRevenueID(const QString &revenueID)
{
    ORL_PROC("frmCDB.GetCashAcctByRevenueID");
    // The code's own row: an item of the code may carry a cash account of
    // its own, which is not the code's.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT CashAcct FROM RevenueCode WHERE RevenueID = ? AND ItemID = '' LIMIT 1"), {revenueID});
    // No matching row and a blank account look alike to a caller that tests isEmpty, as
    // mnuPFV1_Click does.
    return rs.eof() ? QString() : rs.text(QStringLiteral("CashAcct"));
    ORL_ENDS_OR(QString());
}

void frmCDB::mnuPFV1_Click()
{
    ORL_PROC("frmCDB.mnuPFV1_Click");
    if (!mayChangeBook())
        return;
    // Needs the cash account of the "MD" revenue code before the upload window may open; a missing
    // row stops it just as a blank account does.
    if (GetCashAcctByRevenueID(QStringLiteral("MD")).isEmpty()) {
        drInfo("Please asssign account code for professional fee payments first.");
        return;
    }
    const clsParameters &p = module1::Parameters();
    // The house-case account is demanded only while that setting is on; otherwise a blank code
    // does not hold up the upload.
    if (p.EnablePFHouseCase() && p.PFHouseCaseCode().isEmpty()) {
        drInfo("Please asssign account code for professional fee house case first.");
        return;
    }
    orl::forms::openWindow(QStringLiteral("frmPFVDetail"), this);
    ORL_ENDS;
}

void frmCDB::mnuPFV0_Click()
{
    ORL_PROC("frmCDB.mnuPFV0_Click");
    if (!mayChangeBook())
        return;
    // The reason has already been shown by ValidateDoctorCodes, so this returns without a message.
    if (!ValidateDoctorCodes())
        return;
    orl::forms::openWindow(QStringLiteral("frmPFVEntry"), this);
    ORL_ENDS;
}

void frmCDB::mnuRFV_Click()
{
    ORL_PROC("frmCDB.mnuRFV_Click");
    if (!mayChangeBook())
        return;
    // The readers' fee needs just this one account, so it does not go through ValidateDoctorCodes.
    if (module1::Parameters().ReadersFeeAPCode().isEmpty()) {
        drInfo("Please set the readers fee accounts payable code in 'Program Settings'.");
        return;
    }
    orl::forms::openWindow(QStringLiteral("frmRFVDetail"), this);
    ORL_ENDS;
}

void frmCDB::mnuRFV2_Click()
{
    ORL_PROC("frmCDB.mnuRFV2_Click");
    if (!mayChangeBook())
        return;
    module1::PrintRFVoucher();
    ORL_ENDS;
}

void frmCDB::mnuBankRemittanceExport_Click()
{
    ORL_PROC("frmCDB.mnuBankRemittanceExport_Click");
    if (!mayChangeBook())
        return;
    // Declared outside the inner block because it must outlive the picker, which is destroyed at
    // the end of that block, before the grid opens.
    QString cvNo;
    {
        frmSelectCDB picker(this);
        if (!picker.ShowDialog(cvNo))
            return;
    }
    // The number goes into the statement as a quoted literal, so a quote inside it has to be
    // doubled: CV'1 becomes 'CV''1'. Otherwise it would end the literal early.
    QString quoted = cvNo;
    quoted.replace(u'\'', QStringLiteral("''"));
    frmExportGrid grid(this);
    grid.ShowDialog(QStringLiteral("Bank Remittance Export"),
                    QStringLiteral("sp_PFBankRemittanceExport '") + quoted + u'\'');
    ORL_ENDS;
}

void frmCDB::mnuPFV2_Click()
{
    ORL_PROC("frmCDB.mnuPFV2_Click");
    QString date;
    // Covers both the view-only check and the date dialog.
    if (!reportDateChosen(date))
        return;
    drReport("ReportPFVoucher.rpt", {module1::Company, module1::Address1, date},
             QStringLiteral("Accounts Payable Aging"));
    // ORL_RETURNS, in place of ORL_ENDS, is what brings the user back to the book after a failure.
    ORL_RETURNS();
}

void frmCDB::mnuReportPFMonthly_Click()
{
    ORL_PROC("frmCDB.mnuReportPFMonthly_Click");
    if (!mayChangeBook())
        return;
    const auto month = drPickMonth(this);
    if (!month)
        return;
    // The month's name in the report's own language, whatever the workstation's.
    const QString title = QStringLiteral("FOR THE MONTH OF ") +
                          QLocale(QLocale::English).monthName(month->first.month(), QLocale::LongFormat).toUpper();
    // The dates come first here, in ISO form, and the company after them. For March the title
    // reads "FOR THE MONTH OF MARCH".
    drReport("ReportPFMonthly.rpt",
             {drIso(month->first), drIso(month->second), module1::Company, module1::Address1, title}, QString());
    ORL_RETURNS();
}

void frmCDB::mnuReportPFQuarterly_Click()
{
    ORL_PROC("frmCDB.mnuReportPFQuarterly_Click");
    if (!mayChangeBook())
        return;
    const auto q = drPickQuarter(this);
    if (!q)
        return;
    // The quarter is wrapped explicitly as a qint16, so it reaches the report as a number of that
    // type, while the year stays text.
    drReport("ReportPFQuarterly.rpt",
             {q->first, q->last, module1::Company, module1::Address1, QVariant::fromValue<qint16>(q->quarter), q->year},
             QStringLiteral("Quarterly Expanded Withholding Tax"));
    ORL_RETURNS();
}

void frmCDB::mnuReportPFCertificateMonth_Click()
{
    ORL_PROC("frmCDB.mnuReportPFCertificateMonth_Click");
    if (!mayChangeBook())
        return;
    const auto month = drPickMonth(this);
    if (!month)
        return;
    // Takes ISO dates from drIso; the quarterly certificate below takes the "MM/dd/yyyy" texts of
    // QuarterBounds. The two are not interchangeable without the report files.
    drCertificate("ReportPFCertificateMonth.rpt",
             {drIso(month->first), drIso(month->second), module1::Company, module1::Address1, drAgentTIN()},
             QStringLiteral("Certificate of Creditable Tax Withheld"));
    ORL_RETURNS();
}

void frmCDB::mnuReportPFCertificate_Click()
{
    ORL_PROC("frmCDB.mnuReportPFCertificate_Click");
    if (!mayChangeBook())
        return;
    const auto q = drPickQuarter(this);
    if (!q)
        return;
    drCertificate("ReportPFCertificate.rpt", {q->first, q->last, module1::Company, module1::Address1, drAgentTIN()},
             QStringLiteral("Certificate of Creditable Tax Withheld"));
    // Closed with ORL_ENDS, unlike the other report items of this menu, so a failure here does not
    // return to the book.
    ORL_ENDS;
}

void frmCDB::mnuRFV3_Click()
{
    ORL_PROC("frmCDB.mnuRFV3_Click");
    if (!mayChangeBook())
        return;
    const auto days = drPickDays(this);
    if (!days)
        return;
    // The days go on exactly as the dialog returned them, after the company and address.
    drReport("ReportRFVoucher.rpt", {module1::Company, module1::Address1, days->first, days->second},
             QStringLiteral("Readers Fee"));
    ORL_RETURNS();
}

void frmCDB::mnuRFV4_Click()
{
    ORL_PROC("frmCDB.mnuRFV4_Click");
    if (!mayChangeBook())
        return;
    const auto days = drPickDays(this);
    if (!days)
        return;
    // Same values in the same order as mnuRFV3_Click; only the report file and the caption differ.
    drReport("ReportRFUploaded.rpt", {module1::Company, module1::Address1, days->first, days->second},
             QStringLiteral("Readers Fee Uploaded Report"));
    ORL_RETURNS();
}

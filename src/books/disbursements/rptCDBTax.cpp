// The book's "Withholding Tax Report" menu, its Form 2307 item of "&Data
// Entry" and the monthly alphalist file. The hospital's registration is read
// again at every run.
//
// A Form 2307 run by check-voucher range owns the work rows of its batch key
// from the server's preparation to the end of the viewer and removes them
// whatever happens after the preparation.
#include "books/disbursements/frmCDB.h"
#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Seam.h"
#include "reports/frmExportTextFile.h"
#include "reports/frmRepPrd.h"
#include "reports/frmSelectDateVend.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectRange.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"
#include "server/tax/TaxFileText.h"


namespace {

using module1::NamedReportValues;
using module1::ReportValues;

// Prints the withholding tax alphalists and Form 2307, and exports the monthly alphalist. A
// handler combines the registration with what a dialog picked, passes the values to an
// OpenMainReport call and shows a viewer; a cancelled dialog ends the run before a report is
// opened. The alphalists and the quarterly form pass their values by position, so the order of
// those lists must match the .rpt file, while the dated form passes them by name. The voucher form
// differs: a server procedure fills work rows under a batch key, and the report receives just that
// key.
struct CDBRegistration {
    QString name, trade, address, tin, zip, representative, title;
};

[[noreturn]] void cdbNullError()
{
    throw orl::AppError(94, QStringLiteral("Orlanbrooke"), QStringLiteral("Invalid use of Null"));
}

// The one registration row; every value empty without one. Strict reads
// refuse a Null in the fields they name.
CDBRegistration cdbRegistration(std::initializer_list<const char *> strict = {})
{
    CDBRegistration r;
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM tbBIRRegistration"));
    // Without a row the function returns before the strict loop, so strict callers also get empty
    // values here and no error.
    if (rs.eof())
        return r;
    for (const char *name : strict)
        if (rs.Fields(QString::fromLatin1(name)).IsNull())
            cdbNullError();
    r.name = rs.text(QStringLiteral("RegisteredName"));
    r.trade = rs.text(QStringLiteral("TradeName"));
    r.address = rs.text(QStringLiteral("Address1")) + QStringLiteral(", ") + rs.text(QStringLiteral("Address2"));
    r.tin = rs.text(QStringLiteral("TIN"));
    r.zip = rs.text(QStringLiteral("ZipCode"));
    r.representative = rs.text(QStringLiteral("Representative"));
    r.title = rs.text(QStringLiteral("RepresentativeTitle"));
    rs.Close();
    return r;
}

// The TIN arrives by value, so the removal works on a copy: "123-456-789-000" comes back as
// "123456789000".
QString cdbNoDashes(QString tin)
{
    return tin.remove(u'-');
}

QString cdbIso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// ---- Alphalists -------------------------------------------------------------------

void frmCDB::alphalistMonthly(const char *file, const char *caption, bool strict)
{
    // Read before the dialog, so a Null in a strict field is reported before the user is asked for
    // a period. The plain monthly report skips that check.
    const CDBRegistration r = strict ? cdbRegistration({"RegisteredName", "TradeName", "TIN"}) : cdbRegistration();
    QString period;
    frmSelectPeriod dialog(this);
    if (!dialog.ShowDialog(period))
        return;
    // The order is the contract with the report: period start, period end, name, trade name,
    // address, TIN. The three monthly files share it, so a value added here has to be added to all
    // three.
    const ReportValues values{cdbIso(module1::GetPeriodStartDate(period)), cdbIso(module1::GetPeriodEndDate(period)),
                              r.name, r.trade, r.address, r.tin};
    module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
    module1::ShowReportViewer(QString::fromLatin1(caption));
}

void frmCDB::alphalistAnnual(const char *file, const char *caption)
{
    const CDBRegistration r = cdbRegistration({"RegisteredName", "TradeName", "TIN"});
    frmSelectYear dialog(this);
    // Set ahead of ShowModal, so the dialog already has it when it opens. Valid is asked
    // afterwards and decides whether a report is opened.
    dialog.setTask(-1);
    orl::forms::ShowModal(&dialog);
    if (!dialog.Valid())
        return;
    module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)),
                            {dialog.Year(), r.name, r.trade, r.address, r.tin});
    module1::ShowReportViewer(QString::fromLatin1(caption));
}

void frmCDB::mnuReportAlphalistMonthly_Click()
{
    ORL_PROC("frmCDB.mnuReportAlphalistMonthly_Click");
    alphalistMonthly("ReportAlphalistMonthly.rpt", "Alphalist - Monthly", false);
    ORL_ENDS;
}

void frmCDB::mnuAlphalistSuppliers_Click()
{
    ORL_PROC("frmCDB.mnuAlphalistSuppliers_Click");
    alphalistMonthly("ReportAlphalistMonthlySuppliers.rpt", "Alphalist - Monthly(Suppliers)", true);
    ORL_RETURNS();
}

void frmCDB::mnuAlphalistDoctors_Click()
{
    ORL_PROC("frmCDB.mnuAlphalistDoctors_Click");
    alphalistMonthly("ReportAlphalistMonthlyDoctors.rpt", "Alphalist - Monthly(Doctors)", true);
    ORL_RETURNS();
}

void frmCDB::mnuAnnualSum_Click()
{
    ORL_PROC("frmCDB.mnuAnnualSum_Click");
    alphalistAnnual("ReportAlphalistAnnual.rpt", "Alphalist - Annual");
    ORL_RETURNS();
}

void frmCDB::mnuAnnualSup_Click()
{
    ORL_PROC("frmCDB.mnuAnnualSup_Click");
    alphalistAnnual("ReportAlphalistAnnualSuppliers.rpt", "Alphalist - Annual(Suppliers)");
    ORL_RETURNS();
}

void frmCDB::mnuAnnualDoc_Click()
{
    ORL_PROC("frmCDB.mnuAnnualDoc_Click");
    alphalistAnnual("ReportAlphalistAnnualDoctors.rpt", "Alphalist - Annual(Doctors)");
    ORL_RETURNS();
}

// ---- The reports by kind of income: the period dialogs print them ----------------------

#define CDB_TAX_PERIOD_ITEM(handler, code)     \
    void frmCDB::handler()                     \
    {                                          \
        ORL_PROC("frmCDB." #handler);          \
        periodDialog(code);                    \
        ORL_ENDS;                              \
    }

// The codes do not follow the item numbers: items 0 and 1 pass 40 and 41, items 2 to 6 pass 35 to
// 39. #handler puts the method's name in the trail text, so mnuWTax2_Click gives
// "frmCDB.mnuWTax2_Click" and calls periodDialog(35).
CDB_TAX_PERIOD_ITEM(mnuWTax0_Click, 40)
CDB_TAX_PERIOD_ITEM(mnuWTax1_Click, 41)
CDB_TAX_PERIOD_ITEM(mnuWTax2_Click, 35)
CDB_TAX_PERIOD_ITEM(mnuWTax3_Click, 36)
CDB_TAX_PERIOD_ITEM(mnuWTax4_Click, 37)
CDB_TAX_PERIOD_ITEM(mnuWTax5_Click, 38)
CDB_TAX_PERIOD_ITEM(mnuWTax6_Click, 39)

#undef CDB_TAX_PERIOD_ITEM

void frmCDB::mnuWTax7_Click()
{
    ORL_PROC("frmCDB.mnuWTax7_Click");
    periodRangeDialog(40, 0);
    ORL_ENDS;
}

// ---- Form 2307 ------------------------------------------------------------------------

void frmCDB::mnuForm2307Voucher_Click()
{
    ORL_PROC("frmCDB.mnuForm2307Voucher_Click");
    // Form2307 makes no such check of its own, though it has work rows written and deleted, so
    // another caller has to ask first.
    if (!mayChangeBook())
        return;
    QString first, last;
    frmSelectRange dialog(this);
    if (!dialog.ShowDialog(3, first, last))
        return;
    Form2307(first.trimmed(), last.trimmed());
    ORL_ENDS;
}

void frmCDB::Form2307(const QString &firstCV, const QString &lastCV)
{
    ORL_PROC("frmCDB.Form2307");
    // The procedure, the report and the DELETE share this key, which keeps the clean-up away from
    // the rows of another run.
    const QString batch = module1::GUID();
    module1::Connection->Call(QStringLiteral("sp_Retrieve_Form2307_CheckVoucherRange"), {firstCV, lastCV, batch});
    // The batch's rows go whatever happens from here on.
    struct RemoveRows {
        // A reference is enough because batch is declared earlier and so is destroyed after this
        // object.
        const QString &batch;
        ~RemoveRows()
        {
            // A destructor is noexcept by default, so an exception leaving it would end the
            // program. A failed DELETE is therefore swallowed, and its rows stay in the table.
            try {
                module1::Connection->Execute(QStringLiteral("DELETE FROM PRINT_2307 WHERE BatchKey = ?"), {batch});
            } catch (...) {
                // The run's own failure, if any, is the one reported.
            }
        }
    } removeRows{batch};
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Form2307.rpt")), {batch});
    // removeRows lives until the function ends, so the rows are deleted after this call returns.
    // If it returned with the viewer still reading, the rows would vanish under it.
    module1::ShowFormViewer(QStringLiteral("Form 2307"));
    ORL_RETURNS();
}

void frmCDB::mnuBIR2307_Click()
{
    ORL_PROC("frmCDB.mnuBIR2307_Click");
    QString first, last, vendor;
    frmSelectDateVend dialog(this);
    if (!dialog.ShowDialog(first, last, vendor))
        return;
    rptWTaxMonth(first, last, vendor);
    ORL_ENDS;
}

void frmCDB::rptWTaxMonth(const QString &firstDate, const QString &lastDate, const QString &vendorID)
{
    ORL_PROC("frmCDB.rptWTaxMonth");
    const CDBRegistration r = cdbRegistration({"RegisteredName"});
    const QString path = module1::ReportPath(QStringLiteral("2307_Ver2.rpt"));
    NamedReportValues v;
    // These values go by name: their order is free, but the keys must match the names the report
    // uses. The TIN loses its dashes here, while the alphalists pass it as stored.
    v.insert(QStringLiteral("Hospital"), r.name);
    v.insert(QStringLiteral("Address"), r.address);
    v.insert(QStringLiteral("HospitalTIN"), cdbNoDashes(r.tin));
    v.insert(QStringLiteral("HospitalZIP"), r.zip);
    v.insert(QStringLiteral("Representative"), r.representative);
    v.insert(QStringLiteral("Position"), r.title);
    v.insert(QStringLiteral("@ReportDate1"), firstDate);
    v.insert(QStringLiteral("@ReportDate2"), lastDate);
    v.insert(QStringLiteral("@VendorID"), vendorID);
    orl::forms::Hourglass busy;
    module1::OpenMainReport2(path, v);
    module1::ShowFormViewer(QStringLiteral("Form 2307"));
    ORL_RETURNS();
}

void frmCDB::mnuWTax8_Click()
{
    ORL_PROC("frmCDB.mnuWTax8_Click");
    WTaxQuarterly();
    ORL_ENDS;
}

void frmCDB::WTaxQuarterly()
{
    ORL_PROC("frmCDB.WTaxQuarterly");
    const CDBRegistration r = cdbRegistration({"RegisteredName"});
    const QString path = module1::ReportPath(QStringLiteral("2307_Quarter.rpt"));
    frmSelectQuarter dialog(this);
    if (!dialog.ShowDialog(1) || !dialog.Valid())
        return;
    orl::forms::Hourglass busy;
    // Positional again: year, quarter and supplier come first, then the registration with the TIN
    // stripped of dashes.
    const ReportValues values{dialog.Year(), QString::number(dialog.Quarter()), dialog.Supplier(), r.name, r.address,
                              cdbNoDashes(r.tin), r.zip, r.representative, r.title};
    module1::OpenMainReport(path, values);
    module1::ShowFormViewer(QStringLiteral("Form 2307"));
    ORL_ENDS;
}

// ---- The monthly alphalist file ---------------------------------------------------------

QString frmCDB::AlphalistFileName(const QString &tin, const QString &branchCode, const QString &period)
{
    // The period is yyyyMM and its halves are swapped: TIN 123456789, branch 0000 and period
    // 202403 give 12345678900000320241601EQ.dat.
    return tin + branchCode + period.right(2) + period.left(4) + QStringLiteral("1601EQ.dat");
}

QString frmCDB::AlphalistDataProblems(const QString &first, const QString &last)
{
    // The check reads sp_Report_Alphalist_Monthly, whereas the export runs
    // sp_Report_Alphalist_Monthly_FILE. Both get the same dates, so the warning fits the file as
    // far as the two procedures pick the same rows.
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Report_Alphalist_Monthly"), {first, last});
    QStringList problems;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString who = (rs.text(QStringLiteral("VendorID")) + u' ' + rs.text(QStringLiteral("Payee"))).trimmed();
        int digits = 0;
        // QChar::isDigit also accepts digits of other scripts, so the limit of 128 keeps the count
        // to 0 to 9. Dashes are passed over: "123-456-789" counts nine and is accepted, "12-345"
        // counts five and is listed as having no TIN.
        for (const QChar c : rs.text(QStringLiteral("TIN")))
            digits += c.isDigit() && c.unicode() < 128 ? 1 : 0;
        if (digits < 9)
            problems << who + QStringLiteral(": no TIN");
        for (const char *column : {"Company", "LastName", "FirstName", "MiddleName"})
            if (orl::taxFileLosesLetters(rs.text(QString::fromLatin1(column)))) {
                problems << who + QStringLiteral(": the file cannot hold every letter of the name");
                break;
            }
    }
    // A payee with several rows in the month can yield the same line again; the first one is kept
    // and the order stays.
    problems.removeDuplicates();
    return problems.join(u'\n');
}

void frmCDB::mnuReportAlphalistMonthlyFile_Click()
{
    ORL_PROC("frmCDB.mnuReportAlphalistMonthlyFile_Click");
    QString period;
    frmSelectPeriod dialog(this);
    if (!dialog.ShowDialog(period))
        return;
    const QString first = cdbIso(module1::GetPeriodStartDate(period));
    const QString last = cdbIso(module1::GetPeriodEndDate(period));
    // The name is built of the TIN's digits only: what the registration
    // holds never reaches the path as it stands.
    QString digits;
    for (const QChar c : cdbRegistration().tin)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    if (digits.size() < 9) {
        orl::forms::MsgBox(QStringLiteral("Please enter the hospital's TIN in Program Settings first."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    const QString tin = digits.left(9);
    // Up to five digits after the ninth are padded with zeros and cut to the last four:
    // "123456789" gives 0000, "123456789001" gives 0001 and "12345678900012" gives 0012.
    const QString branch = (QStringLiteral("0000") + digits.mid(9, 5)).right(4);
    // Told before the file is made, as the VAT file tells its own.
    if (const QString problems = AlphalistDataProblems(first, last);
        !problems.isEmpty() &&
        orl::forms::MsgBox(QStringLiteral("Data Problems:\n") + problems +
                               QStringLiteral("\n\nThe file will be written with these. Continue?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation) !=
            orl::forms::Yes)
        return;
    // A call text is parsed into the procedure and its values, never run as SQL.
    const QString query = QStringLiteral("sp_Report_Alphalist_Monthly_FILE '") + first + QStringLiteral("', '") + last +
                          QStringLiteral("'");
    // The exporter receives the call as text, for example sp_Report_Alphalist_Monthly_FILE
    // '2024-03-01', '2024-03-31'. The dates come from cdbIso and not from typed text, so no quote
    // mark turns up inside the quotes.
    frmExportTextFile exporter(this);
    exporter.ShowDialog(query, AlphalistFileName(tin, branch, period));
    ORL_ENDS;
}

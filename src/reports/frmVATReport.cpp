/*
 * Builds the VAT purchases of one month or quarter as comma-separated text, a header record and
 * then one record per supplier row, and lets the user print the matching reports or save the text.
 * Show clears what the last opening left, asks for the period, has the server prepare the user's
 * rows and then reads them back. The order matters: the period text must be set before the
 * registration is read, because the file name is made from both, and the registration before the
 * rows, because its TIN ends up in the detail records. The click handlers work from the members
 * filled on the way.
 */
#include "reports/frmVATReport.h"
#include "reports/WindowHeading.h"
#include "server/tax/TaxFileText.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_periods.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Export.h"
#include "platform/report/Format.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Opening by name goes through the same instance as Default(), so it uses whatever ReportRange and
// Period that instance holds at the time.
const orl::forms::WindowDef frmVATReportWindow("frmVATReport", [](QWidget *) { frmVATReport::Default().Show(); });

// Goes between records and between notes, not after the last one.
const QString kCrLf = QStringLiteral("\r\n");
// Fills the amount columns for which this report has no figure; the columns must still be there to
// keep the later ones in position.
const QString kZero = QStringLiteral("0.00");

// Both boxes are read-only views. Saving takes its text from data_, not from the box.
QPlainTextEdit *newBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    // Without wrapping, one record stays on one visible line, however long it is.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}
} // namespace

frmVATReport::frmVATReport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVATReport"));
    setWindowTitle(QStringLiteral("Report"));
    auto *layout = new QVBoxLayout(this);
    lblHeading =
        modReports::newHeading(this, QStringLiteral("lblHeading"), QStringLiteral("VAT Report Printing/Downloading"));
    layout->addWidget(lblHeading);

    tabSSTab1 = new QTabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    txtData = newBox(tabSSTab1, "txtData");
    txtProblem = newBox(tabSSTab1, "txtProblem");
    tabSSTab1->addTab(txtData, QStringLiteral("Downloaded Data"));
    tabSSTab1->addTab(txtProblem, QStringLiteral("Data Problems"));
    layout->addWidget(tabSSTab1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Pairs the address of each button member with its name and caption, so the loop can create
    // the button and store it in the member. The connect calls below need those members filled.
    const struct { QPushButton **button; const char *name, *caption; } defs[] = {
        {&cmdPrint, "cmdPrint", "&Print"},
        {&cmdPrintDetails, "cmdPrintDetails", "&Print Details"},
        {&cmdDownload, "cmdDownload", "&Save to Disk"},
        {&cmdClose, "cmdClose", "&Close"},
    };
    // Auto-default is switched off because QDialog would otherwise let Enter press one of these
    // buttons.
    for (const auto &d : defs) {
        *d.button = new QPushButton(QString::fromLatin1(d.caption), this);
        (*d.button)->setObjectName(QString::fromLatin1(d.name));
        (*d.button)->setAutoDefault(false);
        buttons->addWidget(*d.button);
    }
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintDetails, &QPushButton::clicked, this, [this] { cmdPrintDetails_Click(); });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Kept for the life of the window and reused at each monthly opening; as a child of this
    // dialog it is deleted with it.
    periodDialog_ = new frmSelectPeriod(this);
    resize(820, 520);
}

frmVATReport::~frmVATReport() = default;

// Created on first use and kept until the program ends, so a QApplication must exist by then.
// Because one instance serves each opening by name, Form_Load has to start with Clear.
frmVATReport &frmVATReport::Default()
{
    static frmVATReport *w = new frmVATReport;
    return *w;
}

void frmVATReport::Show()
{
    ORL_PROC("frmVATReport.Show");
    // When the user cancels the period dialog, Form_Load returns early and the window still opens,
    // empty and with printing and saving disabled.
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

// Nothing of an earlier opening survives into this one, so that a cancelled
// dialog or a missing registration can never save or print another month's
// data under its name.
void frmVATReport::Clear()
{
    taxableMonth_.clear();
    rangeText_.clear();
    year_ = 0;
    quarter_ = 0;
    // ReportRange and Period are not in this list: they are the caller's input and must survive
    // into Form_Load, which reads them right after clearing.
    for (QString *s : {&ownTin_, &registeredName_, &lastName_, &firstName_, &middleName_, &tradeName_, &address1_,
                       &address2_, &rdoCode_, &fileName_, &data_, &problems_})
        s->clear();
    txtData->clear();
    txtProblem->clear();
    tabSSTab1->setCurrentIndex(0);
    // The three buttons stay disabled until LoadData has called the server for the new period.
    cmdDownload->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdPrintDetails->setEnabled(false);
}

void frmVATReport::Form_Load()
{
    ORL_PROC("frmVATReport.Form_Load");
    Clear();
    // The comparison is exact, so "quarter" in lower case leads to the monthly branch.
    if (ReportRange != QStringLiteral("QUARTER")) {
        if (!periodDialog_->ShowDialog(Period))
            return;
        // The monthly date is written as "2026-03-31", the quarterly one as "03/31/2026". Both go
        // into the records as they stand, and LoadBIRRegistration has to be able to read either
        // form.
        taxableMonth_ = module1::GetPeriodEndDate(Period).toString(QStringLiteral("yyyy-MM-dd"));
        rangeText_ = QStringLiteral("For Month Ending ") + taxableMonth_;
        // Created after the dialog has closed, so the wait cursor covers the server call and not
        // the time the user spends choosing.
        const orl::forms::Hourglass hourglass;
        module1::Connection->Call(QStringLiteral("spLoad_VATMonthly"), {module1::EmployeeCode, Period, QString()});
    } else {
        frmSelectQuarter &dialog = frmSelectQuarter::Default();
        orl::forms::ShowModal(&dialog);
        if (!dialog.Valid())
            return;
        // A year that is not a number becomes 0, which QuarterReportDate writes as "0000".
        year_ = qint16(dialog.Year().toInt());
        quarter_ = dialog.Quarter();
        taxableMonth_ = QuarterReportDate(quarter_, year_);
        rangeText_ = QStringLiteral("For Quarter Ending ") + taxableMonth_;
        const orl::forms::Hourglass hourglass;
        module1::Connection->Call(QStringLiteral("spLoad_VATQuarterly"),
                                  {module1::EmployeeCode, year_, quarter_, QString()});
    }
    const orl::forms::Hourglass hourglass;
    LoadData();
    ORL_ENDS;
}

// Quarter 2 of 2026 gives "06/30/2026", while quarter 5 gives "2026". The bare year reads as no
// date in LoadBIRRegistration, so no file name is made and saving stays disabled. The year is
// padded to four digits to fit the "yyyy" of that reading.
QString frmVATReport::QuarterReportDate(qint16 quarter, qint16 year)
{
    static const char *const ends[] = {"03/31/", "06/30/", "09/30/", "12/31/"};
    const QString y = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return quarter >= 1 && quarter <= 4 ? QString::fromLatin1(ends[quarter - 1]) + y : y;
}

// "123-456-789" becomes nine digits in quotes, 11 characters in all. A text without digits becomes
// the two quotes alone; LoadData relies on these lengths to find missing and overlong numbers.
QString frmVATReport::CleanTIN(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            d += c;
    return u'"' + d + u'"';
}

QString frmVATReport::CleanName(const QString &text, int length)
{
    return orl::taxFileName(text, length);
}

// Takes the first registration row. Without a row the header fields and the file name stay empty,
// so the data can be viewed but not saved.
void frmVATReport::LoadBIRRegistration()
{
    ORL_PROC("frmVATReport.LoadBIRRegistration");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("select * from tbBIRRegistration"));
    if (rs.eof())
        return;
    const QString tin = rs.text(QStringLiteral("TIN"));
    ownTin_ = CleanTIN(tin);
    registeredName_ = CleanName(rs.text(QStringLiteral("RegisteredName")), 50);
    lastName_ = CleanName(rs.text(QStringLiteral("LastName")), 30);
    firstName_ = CleanName(rs.text(QStringLiteral("FirstName")), 30);
    middleName_ = CleanName(rs.text(QStringLiteral("MiddleName")), 30);
    tradeName_ = CleanName(rs.text(QStringLiteral("TradeName")), 50);
    address1_ = CleanName(rs.text(QStringLiteral("Address1")), 30);
    address2_ = CleanName(rs.text(QStringLiteral("Address2")), 30);
    rdoCode_ = rs.text(QStringLiteral("RDOCode"));
    // The name is made of digits only; without any the file cannot be named.
    const QString digits = ownTin_.mid(1, ownTin_.size() - 2).left(9);
    // Tries the monthly form first, then the quarterly one.
    QDate month = QDate::fromString(taxableMonth_, QStringLiteral("yyyy-MM-dd"));
    if (!month.isValid())
        month = QDate::fromString(taxableMonth_, QStringLiteral("MM/dd/yyyy"));
    // The quotes are taken off the TIN and at most nine digits kept: 123-456-789-000 with a month
    // ending 2026-03-31 gives "123456789P032026.DAT".
    if (!digits.isEmpty() && month.isValid())
        fileName_ = digits + u'P' + month.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".DAT");
    rs.Close();
    ORL_ENDS;
}

void frmVATReport::AddNote(const QString &note)
{
    ORL_PROC("frmVATReport.AddNote");
    // The separator goes before a note, so the first one starts the text and no blank line ends
    // it.
    if (!problems_.isEmpty())
        problems_ += kCrLf;
    problems_ += note;
    ORL_ENDS;
}

void frmVATReport::LoadData()
{
    ORL_PROC("frmVATReport.LoadData");
    LoadBIRRegistration();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("spReport_VAT"), {module1::EmployeeCode});
    // Printing is enabled before the row check because the reports are opened with the employee
    // code and do not need the text built here. Saving does need it, so an empty result leaves
    // that disabled.
    cmdPrint->setEnabled(true);
    cmdPrintDetails->setEnabled(true);
    if (rs.eof()) {
        cmdDownload->setEnabled(false);
        return;
    }
    problems_.clear();
    // Columns are read by position, so the order in which spReport_VAT returns them matters. A
    // null becomes an empty text.
    const auto col = [&rs](int i) { return rs.Fields(i).IsNull() ? QString() : rs.Fields(i).toString(); };
    QStringList details;
    orl::Money purchases, tax;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString tin = CleanTIN(col(1));
        const QString name = CleanName(col(2), 50);
        const QString address1 = CleanName(col(6), 30);
        // A supplier's month: a total of its documents.
        const orl::Money amount = module1::FigureValue(col(8));
        const orl::Money vat = module1::FigureValue(col(9));
        purchases += amount;
        tax += vat;
        // The field order is the record layout. Names and addresses need no escaping, since
        // CleanName drops commas and quotes before adding its own pair.
        details << QStringList{QStringLiteral("D"), QStringLiteral("P"), tin, name, CleanName(col(3), 30),
                               CleanName(col(4), 30), CleanName(col(5), 30), address1, CleanName(col(7), 30),
                               kZero, kZero, kZero, kZero, amount.toFixed(2), vat.toFixed(2), ownTin_, taxableMonth_}
                       .join(u',');
        // The lengths include the two quotes: 2 means no digits at all, and more than 11 means
        // more than nine digits, as with a 12-digit number of length 14. The notes do not keep the
        // row out of the data.
        if (tin.size() == 2)
            AddNote(name + QStringLiteral(" does not have a TIN."));
        else if (tin.size() > 11)
            AddNote(QStringLiteral("TIN of ") + name + QStringLiteral(" has greater than 9 digits."));
        if (address1.size() == 2)
            AddNote(QStringLiteral("Address of ") + name + QStringLiteral(" is required."));
    }
    // Built after the loop because it carries the totals: rows of 100.00 and 50.50 give purchases
    // of "150.50". The tax total fills two columns.
    const QString header =
        QStringList{QStringLiteral("H"), QStringLiteral("P"), ownTin_, registeredName_, lastName_, firstName_,
                    middleName_, tradeName_, address1_, address2_, kZero, kZero, kZero, kZero, purchases.toFixed(2),
                    tax.toFixed(2), tax.toFixed(2), kZero, rdoCode_, taxableMonth_, QStringLiteral("12")}
            .join(u',');
    data_ = header + kCrLf + details.join(kCrLf);
    txtData->setPlainText(data_);
    txtProblem->setPlainText(problems_);
    // Problems do not disable saving; cmdDownload_Click asks about them instead.
    cmdDownload->setEnabled(!fileName_.isEmpty());
    rs.Close();
    ORL_ENDS;
}

QString frmVATReport::OutputFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to a Documents folder under the home directory when the platform reports none.
    if (documents.isEmpty())
        documents = QDir(QDir::homePath()).filePath(QStringLiteral("Documents"));
    return QDir(documents).filePath(QStringLiteral("BIR"));
}

void frmVATReport::cmdDownload_Click()
{
    ORL_PROC("frmVATReport.cmdDownload_Click");
    // The handler is public and can be called without the button, so it checks for itself that
    // there is a name and a text.
    if (fileName_.isEmpty() || data_.isEmpty())
        return;
    const QString folder = OutputFolder();
    // mkpath also succeeds when the folder is already there, so this fails only if it cannot be
    // made.
    if (!QDir().mkpath(folder))
        orl::trail::raiseOwn(QStringLiteral("Path not found: ") + folder, 76);
    const QString path = QDir(folder).filePath(fileName_);
    // Brings the problem list to the front before asking, so the user can see what the question is
    // about. No is the default answer here and in the overwrite question.
    if (!problems_.isEmpty()) {
        tabSSTab1->setCurrentIndex(1);
        if (orl::forms::MsgBox(QStringLiteral("There are problems encountered while processing the report. Do you still "
                                              "want to continue to save the report to disk?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Question) != orl::forms::Yes)
            return;
    }
    if (QFileInfo::exists(path) &&
        orl::forms::MsgBox(QStringLiteral("A file has already been created for this report. Overwrite the existing file?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Question) != orl::forms::Yes)
        return;
    // The file is written in the single-byte Windows-1252 encoding, not in UTF-8.
    orl::report::writeFile(path, orl::report::toWindows1252(data_));
    orl::forms::MsgBox(QStringLiteral("The report has been saved to ") + path + u'.', orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    ORL_ENDS;
}

void frmVATReport::PrintReport(const QString &fileName)
{
    ORL_PROC("frmVATReport.PrintReport");
    const QString path = module1::ReportPath(fileName);
    // The values are matched by position, so their order must follow the parameters of the layout.
    // The period travels only as heading text, such as "For Month Ending 2026-03-31".
    module1::OpenMainReport(path, {module1::EmployeeCode, module1::Company, module1::Address1, rangeText_});
    module1::ShowReportViewer(false, QStringLiteral("VAT Report"), false, QString(), QString(), 100, false, QString());
    ORL_RETURNS();
}

void frmVATReport::cmdPrint_Click()
{
    PrintReport(QStringLiteral("ReportVAT.rpt"));
}

void frmVATReport::cmdPrintDetails_Click()
{
    PrintReport(QStringLiteral("ReportVAT_NUVAT.rpt"));
}

void frmVATReport::cmdClose_Click()
{
    ORL_PROC("frmVATReport.cmdClose_Click");
    accept();
    ORL_ENDS;
}

void orl_register_reports_frmVATReport()
{
    orl::forms::registerWindow(frmVATReportWindow);
}

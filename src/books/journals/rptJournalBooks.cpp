// The "&Reports" menu of the journal book window: the batch register, the
// detailed and summary books, the daily receivable summaries, the analysis
// per account, the journal book, the adjustment of payables, the cashier
// verification and the receivable reports.
//
// The month books go through the Period Selection dialog, which prints them
// itself; the other items ask their own dialog, open their template and show
// it. Items whose failure leaves the books in doubt (the register, the
// detailed, summary and adjustment books, the income report) end the program
// after the "Application Error" box; the others show it and return.
#include "books/journals/JournalBook.h"
#include "books/journals/frmGeneral.h"
#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Hourglass.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectPeriodRange.h"
#include "reports/frmSelectPeriodRangeType.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modReports.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// Takes no report argument, so the report must have been opened before this call. Only the caption
// and the group tree differ between the items; the other viewer settings are the same for all of
// them.
void journalReportsShow(const QString &caption, bool groupTree)
{
    module1::ShowReportViewer(groupTree, caption, false, QString(), QString(), 100, false, QString());
}

// The values go to the template by position, not by name. Their order belongs to each template and
// differs between them, so a list cannot be copied from one item to another.
void journalReportsOpen(const char *file, const module1::ReportValues &values)
{
    module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
}

// The option number tells the dialog which book to print. The callers pass 92 and 93 for CR, 96
// and 97 for AR, 98 and 99 for the other books, and 105 for the adjustment of payables.
void journalReportsPeriodDialog(QWidget *parent, qint16 option)
{
    frmEntPeriod dialog(parent);
    dialog.ShowDialog(option, 0, QString());
}

// Accepts one or more of the digits 0 to 9 and nothing else: "202401" passes, "2024-01" and an
// empty text do not. The length and the month are not looked at.
bool journalReportsIsPeriod(const QString &p)
{
    if (p.isEmpty())
        return false;
    for (QChar c : p)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A date range from the date dialog, both ends empty on entry.
bool journalReportsDates(QWidget *parent, QString &start, QString &end)
{
    start.clear();
    end.clear();
    frmSelectDate dialog(parent);
    return dialog.ShowDialog(start, end, false);
}

} // namespace

// Adds every item whatever the book, in the order they appear on screen. shapeReportsMenu then
// works on the actions stored here, so this has to run first.
void frmGeneral::buildReportsMenu()
{
    mnuReportS = menuBar()->addMenu(QStringLiteral("&Reports"));
    // Each click calls its method through guarded, so an error raised in a report does not escape
    // into Qt's event loop.
    auto item = [this](const QString &text, void (frmGeneral::*slot)()) {
        QAction *a = mnuReportS->addAction(text);
        connect(a, &QAction::triggered, this, orl::trail::guarded([this, slot](auto &&...) { (this->*slot)(); }));
        return a;
    };
    mnuReport0 = item(QStringLiteral("&Batch Register"), &frmGeneral::mnuReport0_Click);
    mnuReport1 = item(QStringLiteral("&Detailed Report"), &frmGeneral::mnuReport1_Click);
    mnuReport2 = item(QStringLiteral("&Summary Report"), &frmGeneral::mnuReport2_Click);
    mnuReportARSummaryCharges =
        item(QStringLiteral("&Summary Report - Daily Charges"), &frmGeneral::mnuReportARSummaryCharges_Click);
    mnuReportARSummaryDischarges =
        item(QStringLiteral("&Summary Report - Daily Discharges"), &frmGeneral::mnuReportARSummaryDischarges_Click);
    mnuSep3 = mnuReportS->addSeparator();
    mnuReportAnalysisAccount = item(QStringLiteral("Analysis per Account Title"), &frmGeneral::mnuReportAnalysisAccount_Click);
    mnuReportJournalBook = item(QStringLiteral("Journal Book"), &frmGeneral::mnuReportJournalBook_Click);
    mnuSep2 = mnuReportS->addSeparator();
    mnuReportAdjustmentAP =
        item(QStringLiteral("Adjustment of Accounts Payable Summary"), &frmGeneral::mnuReportAdjustmentAP_Click);
    mnuVerify_Cash = item(QStringLiteral("Verify Cashier Collection"), &frmGeneral::mnuVerify_Cash_Click);
    mnuARPrelim = item(QStringLiteral("A/R Income Report - &Preliminary Journal"), &frmGeneral::mnuARPrelim_Click);
    mnuReportARPatients = item(QStringLiteral("A/R Patients Report"), &frmGeneral::mnuReportARPatients_Click);
}

// Which items the book offers; fixed while the window is open.
void frmGeneral::shapeReportsMenu()
{
    // Everything that depends on the book is hidden first, and each branch shows only its own.
    // Items not named here, such as the batch register and the journal book, stay for every book.
    // A new item for one book has to be added to this list as well as to its branch.
    for (QAction *a : {mnuReportAdjustmentAP, mnuARPrelim, mnuReportARPatients, mnuReportARSummaryCharges,
                       mnuReportARSummaryDischarges, mnuSep3, mnuVerify_Cash})
        a->setVisible(false);
    if (BookCode == u"CR") {
        mnuVerify_Cash->setVisible(true);
    } else if (BookCode == u"AR") {
        // The patients report depends on a parameter as well as on the book; the two daily
        // summaries come with AR alone.
        mnuReportARPatients->setVisible(module1::Parameters().EnableReportARPatients());
        mnuReportARSummaryCharges->setVisible(true);
        mnuReportARSummaryDischarges->setVisible(true);
    } else if (BookCode == u"JV") {
        mnuReportAdjustmentAP->setVisible(true);
        mnuSep3->setVisible(true);
    }
}

// ---- The month books, through the Period Selection dialog -------------------

void frmGeneral::mnuReport0_Click()
{
    ORL_PROC("frmGeneral.mnuReport0_Click");
    // Both ends start at the current ledger period, so the dialog opens on a single month.
    QString start = module1::GLPeriod, end = module1::GLPeriod, type;
    frmSelectPeriodRangeType dialog(this);
    if (!dialog.ShowDialog(start, end, type))
        return;
    RptBatchRegister(start, end, type);
    ORL_ENDS;
}

void frmGeneral::mnuReport1_Click()
{
    ORL_PROC("frmGeneral.mnuReport1_Click");
    // Version "1" of the CR and AR books prints by month through the period dialog. Any other
    // version goes to a method that asks for a date range and picks the template from the version.
    if (BookCode == u"CR") {
        const QString version = module1::Parameters().CRBDetailedReportVersion();
        if (version == u"1")
            journalReportsPeriodDialog(this, 92);
        else
            CRBDetailed(version);
    } else if (BookCode == u"AR") {
        const QString version = module1::Parameters().ARDetailedReportVersion();
        if (version == u"1")
            journalReportsPeriodDialog(this, 96);
        else
            ARBDetailed(version);
    } else {
        // The remaining books have no version setting and print by month.
        journalReportsPeriodDialog(this, 98);
    }
    ORL_ENDS;
}

void frmGeneral::mnuReport2_Click()
{
    ORL_PROC("frmGeneral.mnuReport2_Click");
    // The summary number is one above the detailed number of the same book: 92 and 93 for CR, 96
    // and 97 for AR, 98 and 99 for the rest.
    journalReportsPeriodDialog(this, BookCode == u"CR" ? 93 : BookCode == u"AR" ? 97 : 99);
    ORL_ENDS;
}

void frmGeneral::mnuReportAdjustmentAP_Click()
{
    ORL_PROC("frmGeneral.mnuReportAdjustmentAP_Click");
    journalReportsPeriodDialog(this, 105);
    ORL_ENDS;
}

// ---- The batch register ------------------------------------------------------

void frmGeneral::RptBatchRegister(const QString &startPeriod, const QString &endPeriod, const QString &batchType)
{
    ORL_PROC("frmGeneral.RptBatchRegister");
    // Both periods are checked before anything is read, since the period dates and the query below
    // are built from them.
    if (!journalReportsIsPeriod(startPeriod)) {
        orl::forms::MsgBox(QStringLiteral("Invalid start period."), orl::forms::OKOnly, orl::forms::Icon::Information);
        return;
    }
    if (!journalReportsIsPeriod(endPeriod)) {
        orl::forms::MsgBox(QStringLiteral("Invalid end period."), orl::forms::OKOnly, orl::forms::Icon::Information);
        return;
    }
    // The heading runs from the first day of the start period to the last day of the end period,
    // so a single month still gives two dates to print from.
    const QDate first = module1::GetPeriodStartDate(startPeriod);
    const QDate last = module1::GetPeriodEndDate(endPeriod);
    // The total of the batches the register lists: this book's, of the type
    // chosen (every type when none), cancelled ones left out.
    const journals::BookTables &book = journals::bookTables(BookCode);
    // The table name cannot be a bound value, so it is put into the text from the book's own table
    // entry; what the user chose is bound. The batch type is passed twice because each question
    // mark takes its own value.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT sum(Total) AS Amount FROM %1 WHERE Period >= ? AND Period <= ? AND Cancelled = 0 "
                       "AND (? = '' OR BatchType = ?)")
            .arg(book.header),
        {startPeriod, endPeriod, batchType, batchType});
    orl::Money total;
    // A sum over no rows still returns one row, holding null. It is skipped, and the total stays
    // at zero.
    for (; !rs.eof(); rs.MoveNext())
        if (!rs.Fields(QStringLiteral("Amount")).IsNull())
            total += rs.money(QStringLiteral("Amount"));
    rs.Close();
    module1::NamedReportValues values;
    values.insert(QStringLiteral("HospitalName"), module1::Company);
    values.insert(QStringLiteral("HospAddress"), module1::Address1);
    values.insert(QStringLiteral("PdRange"), QStringLiteral("From ") + modDialogDates::monthText(first) +
                                                 QStringLiteral(" To ") + modDialogDates::monthText(last));
    // The total is worked out here and handed to the template as text with two decimals. A change
    // to the filter above has to match what the template lists, or the total will not agree with
    // the rows.
    values.insert(QStringLiteral("totBatch"), total.toFixed(2));
    values.insert(QStringLiteral("@PdStart"), startPeriod);
    values.insert(QStringLiteral("@PdEnd"), endPeriod);
    // The two names are easily confused: @BatchType carries the code of the book, and @BatchType2
    // the type of batch chosen in the dialog.
    values.insert(QStringLiteral("@BatchType"), BookCode);
    values.insert(QStringLiteral("@BatchType2"), batchType);
    // The Ver2 template is used where it is installed; otherwise the plain one is opened with the
    // same named values.
    QString path = module1::ReportPath(QStringLiteral("BatchRegister_Ver2.rpt"));
    if (!QFileInfo::exists(path))
        path = module1::ReportPath(QStringLiteral("BatchRegister.rpt"));
    module1::OpenMainReport2(path, values);
    journalReportsShow(QStringLiteral("Batch Register"), false);
    ORL_ENDS;
}

// ---- The detailed books by date range ------------------------------------------

void frmGeneral::CRBDetailed(const QString &version)
{
    ORL_PROC("frmGeneral.CRBDetailed");
    // Version "1" never gets here from the menu, as mnuReport1_Click handles it. "2" and "3" have
    // their own templates, and any other value, a blank one included, falls to Ver4.
    const char *file = version == u"2"   ? "CRBDetailed_All_Ver2.rpt"
                       : version == u"3" ? "CRBDetailed_All_Ver3.rpt"
                                         : "CRBDetailed_All_Ver4.rpt";
    QString start, end;
    if (!journalReportsDates(this, start, end))
        return;
    // The fifth value is the range as one text for the heading, beside the two separate dates the
    // template also receives.
    journalReportsOpen(file, {start, end, module1::Company, module1::Address1, start + QStringLiteral(" - ") + end});
    journalReportsShow(QStringLiteral("CRB Detailed"), true);
    ORL_RETURNS();
}

void frmGeneral::ARBDetailed(const QString &version)
{
    ORL_PROC("frmGeneral.ARBDetailed");
    // Chosen as in CRBDetailed: "2" and "3" by name, everything else Ver4.
    const char *file = version == u"2"   ? "ARBDetailed_All_Ver2.rpt"
                       : version == u"3" ? "ARBDetailed_All_Ver3.rpt"
                                         : "ARBDetailed_All_Ver4.rpt";
    QString start, end;
    if (!journalReportsDates(this, start, end))
        return;
    journalReportsOpen(file, {start, end, module1::Company, module1::Address1, start + QStringLiteral(" to ") + end});
    journalReportsShow(QStringLiteral("ARB Detailed"), false);
    ORL_RETURNS();
}

// ---- Items with a dialog and a template of their own ----------------------------

namespace {
// Serves both daily summaries, which differ only in their template. The five values and their
// order are those of ARBDetailed.
void journalReportsDaily(QWidget *parent, const char *file)
{
    QString start, end;
    if (!journalReportsDates(parent, start, end))
        return;
    journalReportsOpen(file, {start, end, module1::Company, module1::Address1, start + QStringLiteral(" to ") + end});
    journalReportsShow(QStringLiteral("ARB Detailed"), false);
}
} // namespace

void frmGeneral::mnuReportARSummaryCharges_Click()
{
    ORL_PROC("frmGeneral.mnuReportARSummaryCharges_Click");
    journalReportsDaily(this, "ARBDetailed_All_Charges.rpt");
    ORL_RETURNS();
}

void frmGeneral::mnuReportARSummaryDischarges_Click()
{
    ORL_PROC("frmGeneral.mnuReportARSummaryDischarges_Click");
    journalReportsDaily(this, "ARBDetailed_All_Discharges.rpt");
    ORL_RETURNS();
}

void frmGeneral::mnuReportAnalysisAccount_Click()
{
    ORL_PROC("frmGeneral.mnuReportAnalysisAccount_Click");
    QString date1, date2, code, title;
    // This item uses the Default() instance of its dialog, where the others build a new one for
    // each click. Cancel leaves before a template is chosen.
    if (!frmSelectDateEntity::Default().ShowDialogAccount(date1, date2, code, title))
        return;
    const char *file = BookCode == u"CR"   ? "ReportAnalysisPerAccountTitleCRB.rpt"
                       : BookCode == u"AR" ? "ReportAnalysisPerAccountTitleAR.rpt"
                                           : "ReportAnalysisPerAccountTitleJV.rpt";
    // The empty sixth value holds its place so that the title arrives as the seventh.
    journalReportsOpen(file, {module1::Company, module1::Address1, date1, date2, code, QString(), title});
    journalReportsShow(QStringLiteral("Analysis per Account Title"), false);
    ORL_RETURNS();
}

void frmGeneral::mnuReportJournalBook_Click()
{
    ORL_PROC("frmGeneral.mnuReportJournalBook_Click");
    QString start, end;
    if (!journalReportsDates(this, start, end))
        return;
    // One template serves every book, despite the JV in its name; the book code in the last place
    // tells it which book to print. The two empty values before it keep that place.
    journalReportsOpen("ReportJournalBookJV.rpt",
                       {module1::Company, module1::Address1, start, end, QString(), QString(), BookCode});
    journalReportsShow(QStringLiteral("Journal Book ") + BookCode, false);
    ORL_RETURNS();
}

void frmGeneral::mnuVerify_Cash_Click()
{
    ORL_PROC("frmGeneral.mnuVerify_Cash_Click");
    // The general period range dialog is refitted before it is shown: the end box and its label
    // are turned on, the entity box and its label are turned off, and the titles speak of O.R. The
    // changes last only as long as this local dialog.
    frmSelectPeriodRange dialog(this);
    dialog.lblRep[0]->setText(QStringLiteral("Start :"));
    dialog.lblRep[1]->setText(QStringLiteral("End :"));
    dialog.lblRep[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dialog.lblRep[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dialog.lblRep[1]->setVisible(true);
    dialog.dtpEnd->setVisible(true);
    dialog.txtEntity->setVisible(false);
    dialog.lblRep[2]->setVisible(false);
    dialog.fraPeriod->setTitle(QStringLiteral("Search O.R."));
    dialog.setWindowTitle(QStringLiteral("Search O.R. Ranged"));
    QString start, end;
    if (!dialog.ShowDialog(start, end))
        return;
    // The address comes before the company name in this one.
    journalReportsOpen("Report_VerifyCashier_perOR.rpt", {module1::Address1, module1::Company, start, end});
    journalReportsShow(QString(), false);
    ORL_RETURNS();
}

void frmGeneral::mnuReportARPatients_Click()
{
    ORL_PROC("frmGeneral.mnuReportARPatients_Click");
    QString start, end;
    if (!journalReportsDates(this, start, end))
        return;
    // This template takes the two dates alone, with no company or address.
    journalReportsOpen("ReportAccountsReceivablesPatients.rpt", {start, end});
    journalReportsShow(QStringLiteral("Accounts Receivable Report"), false);
    ORL_RETURNS();
}

void frmGeneral::mnuARPrelim_Click()
{
    ORL_PROC("frmGeneral.mnuARPrelim_Click");
    // Kind 1 selects the journal template; kind 0 would select the detailed one.
    LoadARReport(1);
    ORL_ENDS;
}

void frmGeneral::LoadARReport(int kind)
{
    ORL_PROC("frmGeneral.LoadARReport");
    const QString path =
        module1::ReportPath(kind == 0 ? QStringLiteral("LinkARDetailed.rpt") : QStringLiteral("LinkARJournal.rpt"));
    // The template is looked for before the date is asked, so the user does not fill in a dialog
    // for a report that cannot be opened.
    if (!QFileInfo::exists(path)) {
        orl::forms::MsgBox(QStringLiteral("Cannot load report because the file ") + path +
                               QStringLiteral(" does not exists. Please contact EDP."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    QString reportDate;
    frmSelectReportDate dialog(this);
    if (!dialog.ShowDialog(reportDate, false))
        return;
    // Made only after the date dialog has closed, so the busy sign does not cover the question; it
    // lasts until the method returns.
    orl::forms::Hourglass busy;
    module1::OpenMainReport(path, {module1::Company, module1::Address1, reportDate});
    // Only the detailed kind, 0, is shown with the group tree.
    journalReportsShow(QStringLiteral("A/R Income Report"), kind == 0);
    ORL_RETURNS();
}

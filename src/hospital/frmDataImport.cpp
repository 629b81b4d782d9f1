/*
 * Brings a day's hospital data into the books in two stages. Retrieval runs an extraction
 * procedure for the chosen upload type, which stages the data, then reads it back into the grid
 * and adds up both sides; posting checks the staging again and exports it inside one transaction.
 * The type number in type_ and the day in day_ are shared by nearly all steps, so both must be set
 * before the checks run. A single day waits for the user to review and post it, while a batch run
 * retrieves, checks and posts day after day without a review. Changing the type or the start date
 * withdraws the retrieved data.
 */
#include "hospital/frmDataImport.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "hospital/frmDataImportFixers.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using orl::Money;

namespace {
// The day travels as text in this form, both as a parameter to the database and back into a QDate.
// Writing and parsing must use the same pattern, or the parsed date would be invalid.
const QString kIso = QStringLiteral("yyyy-MM-dd");
// The stock-issuance option of the extraction: no site sets one.
const QString kStockIssuanceOption;

// The type number is more than a list key: it is stored as BatchType in the books and passed to
// the upload procedures. The access text is the right that CanAccess is asked for.
struct UploadType {
    int type;
    const char *caption;
    const char *access;
};
// The order of the rows is the order of the choices on screen. The lookups below search by number,
// so rows can be moved, but a number must stay unique because the first match wins.
const UploadType kTypes[] = {
    {1, "Daily Charges", "IS1"},
    {19, "Daily Charges (Grouped by Revenue)", "IS2"},
    {2, "Discharged Patient", "IS3"},
    {4, "Cashier Collection", "IS4"},
    {20, "Cashier Collection (Grouped by Revenue)", "IS5"},
    {15, "Pharmacy Cash Collection", "IS6"},
    {29, "Bank Deposit - JV", "IS7"},
    {12, "Bank Deposit - CRB", "IS8"},
    {13, "Inventory Stock Issuance (Retail)", "IS9"},
    {14, "Inventory Stock Issuance (Consumption)", "IS10"},
    {11, "Cost of Sales", "IS11"},
    {10, "Payroll", "IS12"},
    {21, "Readers Fee", "IS13"},
    {25, "Depreciation", "IS14"},
};

// Tells whether the site's settings call for a type, apart from the user's rights. Types 29 and 12
// are the two homes of a bank deposit and read the same setting in opposite ways, so exactly one
// of them is offered. Types without a setting fall through to true.
bool offered(int type)
{
    clsParameters &p = module1::Parameters();
    switch (type) {
    case 1: return p.EnableRevenueUpload();
    case 19: return p.EnableRevenueGroupUpload();
    case 4: return p.EnableCollectionUpload();
    case 20: return p.EnableCollectionGroupUpload();
    case 15: return p.EnablePharmacyCollectionUpload();
    case 29: return p.IsBankDepositInJV();
    case 12: return !p.IsBankDepositInJV();
    case 21: return p.EnableReadersFee().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    case 25: return !p.DepreciationCode().trimmed().isEmpty();
    default: return true;
    }
}

// A type not in the table gives a null pointer, which canUpload takes as a refusal.
const char *accessOf(int type)
{
    for (const UploadType &t : kTypes)
        if (t.type == type)
            return t.access;
    return nullptr;
}

// The locale is fixed to English so that month names in messages do not follow the language of the
// workstation.
QString dmy(const QDate &d) { return QLocale(QLocale::English).toString(d, QStringLiteral("d MMM yyyy")); }

// The two roads of the same day's data: one of them may reach the books.
int siblingOf(int type)
{
    // The pairs are 1 with 19 and 4 with 20, and each must name the other, since either may be the
    // one posted first. 0 means there is no counterpart, and SaveBook then skips that query.
    switch (type) {
    case 1: return 19;
    case 19: return 1;
    case 4: return 20;
    case 20: return 4;
    default: return 0;
    }
}

// An unknown type gives an empty text. otherChargeRoad passes this caption on and SaveBook reads
// an empty one as no conflict, so types 1, 2 and 19 must keep a caption in the table.
QString captionOf(int type)
{
    for (const UploadType &t : kTypes)
        if (t.type == type)
            return QString::fromLatin1(t.caption);
    return QString();
}

// Refuses when the type has no right listed, when no access object is loaded, or when the right is
// not held. Form_Load uses it to build the list, and the retrieval asks it again.
bool canUpload(int type)
{
    const char *id = accessOf(type);
    return id && module1::UserAccess && module1::UserAccess->CanAccess(QString::fromLatin1(id));
}
} // namespace

frmDataImport::frmDataImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDataImport"));
    setWindowTitle(QStringLiteral("Hospital Links - from Hospital System"));
    auto *top = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral(" Parameters "));
    auto *p = new QGridLayout(Frame1);
    p->addWidget(new QLabel(QStringLiteral("Select hospital data to import")), 0, 0, 1, 3);
    cmbParameters = new QComboBox;
    cmbParameters->setMinimumWidth(orl::forms::tx(3435));
    p->addWidget(cmbParameters, 1, 0, 1, 2);
    chkBatchPosting = new QCheckBox(QStringLiteral("Batch Posting"));
    p->addWidget(chkBatchPosting, 1, 2);
    lblReportDate1 = new QLabel(QStringLiteral("Report Date :"));
    dtpReportDate1 = new QDateEdit;
    lblReportDate2 = new QLabel(QStringLiteral("End Date :"));
    dtpReportDate2 = new QDateEdit;
    for (QDateEdit *d : {dtpReportDate1, dtpReportDate2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    p->addWidget(lblReportDate1, 2, 0);
    p->addWidget(dtpReportDate1, 2, 1);
    p->addWidget(lblReportDate2, 2, 2);
    p->addWidget(dtpReportDate2, 2, 3);
    // The end date belongs to a batch run, so it stays hidden until chkBatchPosting_Click shows
    // it.
    lblReportDate2->hide();
    dtpReportDate2->hide();
    left->addWidget(Frame1);
    stabData = new QGroupBox(QStringLiteral("Details"));
    auto *d = new QGridLayout(stabData);
    mshList_1 = new QTableWidget;
    // The grid is for review. The totals come from amounts kept behind the cells, so typed changes
    // would alter neither the totals nor what is posted.
    mshList_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshList_1->verticalHeader()->hide();
    d->addWidget(mshList_1, 0, 0, 1, 5);
    txtDebit = new QLineEdit;
    txtCredit = new QLineEdit;
    txtDifference = new QLineEdit;
    for (QLineEdit *t : {txtDebit, txtCredit, txtDifference}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
    d->addWidget(new QLabel(QStringLiteral("Grand Total ")), 1, 0);
    d->addWidget(txtDebit, 1, 1);
    d->addWidget(txtCredit, 1, 2);
    d->addWidget(new QLabel(QStringLiteral("Difference ")), 2, 0);
    d->addWidget(txtDifference, 2, 1);
    cmdCheck = new QPushButton(QStringLiteral("Check missing GL codes"));
    cmdCheckIncomplete = new QPushButton(QStringLiteral("Check for incomplete data..."));
    d->addWidget(cmdCheck, 1, 4);
    d->addWidget(cmdCheckIncomplete, 2, 4);
    // This button appears when IsEnablePostToBook finds that a discharge upload does not balance.
    cmdCheckIncomplete->hide();
    left->addWidget(stabData, 1);
    lblStatus = new QLabel;
    left->addWidget(lblStatus);
    top->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addSpacing(orl::forms::ty(1900));
    // The position of a caption is the button's index, which cmdUpload_Click switches on and the
    // rest of the class uses to enable buttons: 0 retrieves, 1 posts, 2 exits, 3 prints and 4
    // prints details. The loop below places them on screen in another order, so the layout can
    // change without touching the indexes.
    const char *captions[] = {"&Retrieve Data", "Post to Book", "E&xit", "Print", "Print Details"};
    for (int i = 0; i < 5; ++i)
        cmdUpload[i] = new QPushButton(QString::fromLatin1(captions[i]));
    for (int i : {0, 1, 4, 3, 2}) {
        cmdUpload[i]->setMinimumSize(orl::forms::tx(1815), orl::forms::ty(480));
        right->addWidget(cmdUpload[i]);
        connect(cmdUpload[i], &QPushButton::clicked, this, orl::trail::guarded([this, i](auto &&...) { cmdUpload_Click(i); }));
    }
    right->addStretch();
    top->addLayout(right);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Exit must work even when the field being left would not pass its check.
    orl::forms::setCausesValidation(cmdUpload[2], false);
    mnuCollection = new QMenu(QStringLiteral("Collection"), this);
    mnuCollection->setObjectName(QStringLiteral("mnuCollection"));
    mnuRevenue = new QMenu(QStringLiteral("Revenue"), this);
    mnuRevenue->setObjectName(QStringLiteral("mnuRevenue"));
    QAction *byReceipt = mnuCollection->addAction(QStringLiteral("by Receipt"));
    QAction *collByAccount = mnuCollection->addAction(QStringLiteral("by Account"));
    QAction *byPatient = mnuRevenue->addAction(QStringLiteral("by Patient"));
    QAction *revByAccount = mnuRevenue->addAction(QStringLiteral("by Account"));
    byReceipt->setObjectName(QStringLiteral("mnuCollectionReceipt"));
    collByAccount->setObjectName(QStringLiteral("mnuCollectionAccount"));
    byPatient->setObjectName(QStringLiteral("mnuRevenuePatient"));
    revByAccount->setObjectName(QStringLiteral("mnuRevenueAccount"));
    // The actions are numbered 0 to 3 in the order of this list, and printMenu chooses its report
    // by that number. Moving an action here means moving its case there.
    int item = 0;
    for (QAction *a : {byReceipt, collByAccount, byPatient, revByAccount}) {
        const int n = item++;
        connect(a, &QAction::triggered, this, orl::trail::guarded([this, n](auto &&...) { printMenu(n); }));
    }
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the list in Form_Load does not run the handler. It also fires when the same entry is picked
    // again, which clears the grid and allows another retrieval.
    connect(cmbParameters, &QComboBox::activated, this, orl::trail::guarded([this](auto &&...) { cmbParameters_Click(); }));
    connect(dtpReportDate1, &QDateEdit::dateChanged, this, orl::trail::guarded([this](auto &&...) { dtpReportDate1_Change(); }));
    // The toggled signal follows changes made by code as well. When depreciation unticks the box,
    // the label and end date are put back without further work.
    connect(chkBatchPosting, &QCheckBox::toggled, this, orl::trail::guarded([this](auto &&...) { chkBatchPosting_Click(); }));
    connect(cmdCheck, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCheck_Click(); }));
    connect(cmdCheckIncomplete, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCheckIncomplete_Click(); }));
    resize(orl::forms::tx(12855), orl::forms::ty(6795));
    // Runs last because it sets and enables controls that must all exist by now.
    Form_Load();
}

// The result is placed straight into SQL text as a table name, so it must remain one of these
// fixed names and not come from input. Types not listed, among them payroll, cost of sales and
// bank deposit 29, go to JV.
QString frmDataImport::bookOf(int type)
{
    if (type == 1 || type == 2 || type == 19)
        return QStringLiteral("AR");
    if (type == 4 || type == 12 || type == 15 || type == 20)
        return QStringLiteral("CRB");
    return QStringLiteral("JV");
}

// The check for an open book knows the cash receipts book as CR, while its table is CRB. The other
// two names serve for both.
QString frmDataImport::bookCodeOf(int type)
{
    const QString b = bookOf(type);
    return b == u"CRB" ? QStringLiteral("CR") : b;
}

// A hidden box counts as unticked. isHidden is used because isVisible would also be false whenever
// the window itself is not on screen.
bool frmDataImport::batchPosting() const { return !chkBatchPosting->isHidden() && chkBatchPosting->isChecked(); }

void frmDataImport::Form_Load()
{
    ORL_PROC("frmDataImport.Form_Load");
    // The parameters are loaded first, since both the batch box and the list of types are decided
    // from them.
    module1::Parameters().LoadParameters(module1::Client);
    chkBatchPosting->setVisible(module1::Parameters().EnableHospitalBatchUpload(module1::Client));
    chkBatchPosting->setChecked(false);
    cmbParameters->clear();
    // A type needs both the user's right and the site's setting to be listed. Its number is stored
    // with a K in front, so 19 becomes K19, and cmdUpload_Click drops that first character to get
    // 19 back.
    for (const UploadType &t : kTypes)
        if (canUpload(t.type) && offered(t.type))
            cmbParameters->addItem(QString::fromLatin1(t.caption), QStringLiteral("K%1").arg(t.type));
    // No type is chosen at the start, so a retrieval without a choice ends with type 0 and does
    // nothing.
    cmbParameters->setCurrentIndex(-1);
    cmdUpload[1]->setEnabled(false);
    cmdUpload[3]->setEnabled(false);
    cmdUpload[4]->setEnabled(false);
    // Setting the date would otherwise run dtpReportDate1_Change while the form is still being set
    // up. The block lasts until the end of this method.
    const QSignalBlocker block(dtpReportDate1);
    dtpReportDate1->setDate(QDate::currentDate());
    dtpReportDate2->setDate(QDate::currentDate());
    ClearForm();
    ORL_ENDS;
}

// Column 0 is the tag and the fields of the review start at column 1, which puts debit in 3 and
// credit in 4. The filling loop and ComputeGrandTotal depend on these positions.
void frmDataImport::Initialize_Details()
{
    mshList_1->setColumnCount(8);
    mshList_1->setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("AccountCode"), QStringLiteral("AccountName"),
                                          QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("DueDate"),
                                          QStringLiteral("TaxDate"), QStringLiteral("CostingCode")});
    const int widths[] = {400, 1200, 5000, 1300, 1300, 1250, 1250, 1000};
    for (int c = 0; c < 8; ++c)
        mshList_1->setColumnWidth(c, orl::forms::tx(widths[c]));
}

void frmDataImport::Initialize_Grids()
{
    // Clearing a QTableWidget removes its headings along with the cells, which is why
    // Initialize_Details has to run again afterwards.
    mshList_1->clear();
    mshList_1->setRowCount(0);
    Initialize_Details();
    txtDebit->clear();
    txtCredit->clear();
    txtDifference->clear();
    // The totals are reset with the grid, so figures from an earlier retrieval cannot stand in for
    // the next one.
    debit_ = credit_ = Money();
}

// Renews headings and widths but keeps the rows and totals. After a save the posted data therefore
// stays on show until a new choice or retrieval empties the grid.
void frmDataImport::ClearForm() { Initialize_Details(); }

// What the grid held belongs to the earlier type, so posting and printing are switched off until
// the next retrieval. type_ itself changes at the retrieval, not here.
void frmDataImport::cmbParameters_Click()
{
    ORL_PROC("frmDataImport.cmbParameters_Click");
    cmdUpload[0]->setEnabled(true);
    cmdUpload[1]->setEnabled(false);
    cmdUpload[3]->setEnabled(false);
    cmdUpload[4]->setEnabled(false);
    Initialize_Grids();
    if (cmbParameters->currentIndex() >= 0) {
        // Depreciation is extracted by month, so a run over single days does not apply. The box is
        // unticked before it is disabled, since batchPosting reads the tick even on a disabled
        // box.
        if (cmbParameters->currentData().toString() == u"K25") {
            chkBatchPosting->setChecked(false);
            chkBatchPosting->setEnabled(false);
        } else {
            chkBatchPosting->setEnabled(true);
        }
    }
    ORL_ENDS;
}

// A new date makes the retrieved rows those of another day, so Post goes off with them. That is
// why posting can take its day from the picker and still mean the day retrieved.
void frmDataImport::dtpReportDate1_Change()
{
    ORL_PROC("frmDataImport.dtpReportDate1_Change");
    cmdUpload[0]->setEnabled(true);
    cmdUpload[1]->setEnabled(false);
    cmdUpload[3]->setEnabled(false);
    cmdUpload[4]->setEnabled(false);
    Initialize_Grids();
    ORL_ENDS;
}

void frmDataImport::chkBatchPosting_Click()
{
    ORL_PROC("frmDataImport.chkBatchPosting_Click");
    const bool on = chkBatchPosting->isChecked();
    lblReportDate1->setText(on ? QStringLiteral("Start Date:") : QStringLiteral("Report Date:"));
    lblReportDate2->setVisible(on);
    dtpReportDate2->setVisible(on);
    ORL_ENDS;
}

void frmDataImport::cmdUpload_Click(int index)
{
    ORL_PROC("frmDataImport.cmdUpload_Click");
    switch (index) {
    case 0: {
        cmdCheckIncomplete->hide();
        day_ = dtpReportDate1->date().toString(kIso);
        if (cmbParameters->currentIndex() >= 0) {
            // The type and its title are fixed here for all later steps: checks, posting and
            // prints work from type_ rather than from the list.
            type_ = cmbParameters->currentData().toString().mid(1).toInt();
            title_ = cmbParameters->currentText();
        } else {
            type_ = 0;
            title_ = QStringLiteral("0");
        }
        // Depreciation is booked on the last day of its month, so a picked 10 April becomes 30
        // April. The signal is blocked because the change handler would clear the grid and reset
        // the buttons in the middle of the retrieval.
        if (type_ == 25) {
            const QDate d = dtpReportDate1->date();
            const QSignalBlocker block(dtpReportDate1);
            dtpReportDate1->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
        }
        if (type_ == 0)
            return;
        // The right is asked again at the retrieval, whoever opened the console.
        if (!canUpload(type_)) {
            orl::forms::MsgBox(QStringLiteral("You have no access to the upload of ") + title_ + QStringLiteral("."),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return;
        }
        if (batchPosting())
            BatchPosting();
        else
            SinglePosting();
        break;
    }
    case 1: {
        const QString day = dtpReportDate1->date().toString(kIso);
        uploadNo_ = 1;
        // The exact sums are compared, not the rounded text in the boxes. A difference of a
        // fraction of a cent can show as zero and still refuse the posting.
        if (debit_ != credit_) {
            orl::forms::MsgBox(QStringLiteral("Cannot save imported data into the books\n\nThe data may be incomplete."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            return;
        }
        SaveBook(day, uploadNo_);
        break;
    }
    case 2:
        close();
        break;
    case 3:
        print();
        break;
    case 4:
        printDetails();
        break;
    }
    ORL_ENDS;
}

// The order of the steps matters. IsExtractData switches Post on when it finds rows, and
// IsEnablePostToBook afterwards switches it off again if codes are missing. An empty day ends
// before that check, and the user has been told by then.
void frmDataImport::SinglePosting()
{
    ORL_PROC("frmDataImport.SinglePosting");
    uploadNo_ = 1;
    // The date is read again because cmdUpload_Click may have moved it to the end of the month
    // after it first set day_.
    day_ = dtpReportDate1->date().toString(kIso);
    // A posted day is not retrieved again: its batch can no longer change.
    if (IsPosted(day_)) {
        orl::forms::MsgBox(QStringLiteral("Data for ") + dmy(QDate::fromString(day_, kIso)) +
                               QStringLiteral(" is already posted. This will not be re-uploaded."),
                           orl::forms::OKOnly, orl::forms::Icon::Information, QStringLiteral("Validation"));
        return;
    }
    bool found = false;
    if (!IsExtractData(uploadNo_, day_, found) || !found)
        return;
    EnablePrintDetails();
    IsEnablePostToBook();
    ORL_RAISES;
}

void frmDataImport::EnablePrintDetails()
{
    // These are the types printDetails has a case for. The bank deposits, 12 and 29, have no
    // detailed print, so the button stays off for them. A type added there needs to be added here
    // too.
    static const int withDetails[] = {1, 2, 4, 10, 11, 13, 14, 15, 19, 20, 21, 25};
    cmdUpload[4]->setEnabled(std::find(std::begin(withDetails), std::end(withDetails), type_) != std::end(withDetails));
}

// Runs the whole road for each day from start to end, both included; equal dates give one day.
// SaveBook commits each day by itself, so when a later day stops the run the earlier ones remain
// in the books. A posted or empty day is passed over, while a refusal, missing codes or an
// imbalance ends the run.
void frmDataImport::BatchPosting()
{
    ORL_PROC("frmDataImport.BatchPosting");
    uploadNo_ = 1;
    const QDate start = dtpReportDate1->date(), end = dtpReportDate2->date();
    if (start > end) {
        orl::forms::MsgBox(QStringLiteral("The Start Date must not be greater than End Date."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        return;
    }
    bool stopped = false;
    for (QDate d = start; d <= end && !stopped; d = d.addDays(1)) {
        day_ = d.toString(kIso);
        if (IsPosted(day_)) {
            orl::forms::MsgBox(QStringLiteral("Data for ") + dmy(d) + QStringLiteral(" is already posted. This will not be re-uploaded."),
                               orl::forms::OKOnly, orl::forms::Icon::Information, QStringLiteral("Validation"));
            continue;
        }
        repaint();
        lblStatus->setText(QStringLiteral("Extracting... ") + day_);
        bool found = false;
        if (!IsExtractData(uploadNo_, day_, found)) {
            stopped = true;
            break;
        }
        // A day the hospital has nothing of is no batch, and no reason to stop.
        QString empty;
        // An empty day and an unbalanced one both return false and are told apart by the wording
        // of the reason. This text must match the one in stagingBalanced to the letter, or an
        // empty day would no longer be skipped here. An unbalanced day goes on and is stopped by
        // the next check.
        if (!stagingBalanced(&empty) && empty == QStringLiteral("There is no data to upload on this date."))
            continue;
        if (!IsEnablePostToBook()) {
            orl::forms::MsgBox(QStringLiteral("There is an issue uploading data for ") + dmy(d) + QStringLiteral(". Please review."),
                               orl::forms::OKOnly, orl::forms::Icon::Information, QStringLiteral("Validation"));
            stopped = true;
            break;
        }
        lblStatus->setText(QStringLiteral("Saving... ") + day_);
        // SaveBook shows its own reason for a refusal, so all that remains here is to end the loop
        // and hold back the closing message.
        if (!SaveBook(day_, uploadNo_))
            stopped = true;
    }
    lblStatus->clear();
    if (!stopped)
        orl::forms::MsgBox(QStringLiteral("Data from ") + dmy(start) + QStringLiteral(" to ") + dmy(end) +
                               QStringLiteral(" is successfully uploaded."),
                           orl::forms::OKOnly, orl::forms::Icon::Information, QStringLiteral("Validation"));
    ORL_RAISES;
}

// Looks for a batch of this day and type that has not been cancelled and reads its Posted mark. No
// row, a null or a zero means not posted, so a batch that was uploaded but not yet posted does not
// block another retrieval. The book name is put into the SQL text, while the day and type go as
// parameters in the order of the question marks.
bool frmDataImport::IsPosted(const QString &day)
{
    ORL_PROC("frmDataImport.IsPosted");
    orl::db::Connection &cn = *module1::Connection;
    orl::db::Recordset rs;
    // A bank deposit lands in the CRB or the JV book as the site was set when
    // it was posted: either posted makes the day posted. A batch cancelled in
    // the journal is no longer the day's: its re-upload is.
    if (type_ == 12 || type_ == 29)
        rs = cn.Open(QStringLiteral("SELECT Posted FROM CRB WHERE BatchDate = ? AND BatchType = '12' AND Posted <> 0 "
                                    "AND COALESCE(Cancelled, 0) = 0 "
                                    "UNION ALL SELECT Posted FROM JV WHERE BatchDate = ? AND BatchType = '29' AND Posted <> 0 "
                                    "AND COALESCE(Cancelled, 0) = 0 "
                                    "UNION ALL SELECT Posted FROM %1 WHERE BatchDate = ? AND BatchType = ? AND COALESCE(Cancelled, 0) = 0")
                         .arg(bookOf(type_)),
                     {day, day, day, QString::number(type_)});
    else
        rs = cn.Open(QStringLiteral("SELECT Posted FROM %1 WHERE BatchDate = ? AND BatchType = ? AND COALESCE(Cancelled, 0) = 0")
                         .arg(bookOf(type_)),
                     {day, QString::number(type_)});
    if (rs.eof())
        return false;
    return !rs.Fields(QStringLiteral("Posted")).IsNull() && rs.Fields(QStringLiteral("Posted")).toInt() != 0;
    ORL_RAISES;
}

// Returns the procedure that stages the type and fills its arguments, or an empty name for an
// unknown type, which the caller skips. A grouped type runs the same procedure as its ungrouped
// counterpart, as do the two bank deposits. Retail and consumption issuance also share one and
// differ in the last argument, Y or N. Depreciation passes year and month without the day.
QString frmDataImport::extractionCall(QVariantList &args) const
{
    const QString month = QDate::fromString(day_, kIso).toString(QStringLiteral("yyyyMM"));
    switch (type_) {
    case 1:
    case 19: args = {day_, day_, module1::ARAcct}; return QStringLiteral("sp_IncomeUpload");
    case 2: args = {day_}; return QStringLiteral("sp_DischargedUpload");
    case 4:
    case 20: args = {day_, module1::CRBAcct}; return QStringLiteral("sp_CollectionUpload");
    case 15: args = {day_, module1::CRBAcct}; return QStringLiteral("sp_PharmacyCollectionUpload");
    case 12:
    case 29: args = {day_}; return QStringLiteral("sp_BankDeposit_Upload");
    case 13: args = {day_, kStockIssuanceOption, QStringLiteral("Y")}; return QStringLiteral("sp_Upload_Inv_StockIssuance_Daily");
    case 14: args = {day_, kStockIssuanceOption, QStringLiteral("N")}; return QStringLiteral("sp_Upload_Inv_StockIssuance_Daily");
    case 11: args = {day_}; return QStringLiteral("sp_COSUpload");
    case 10: args = {day_}; return QStringLiteral("sp_payroll_Upload");
    case 21: args = {day_}; return QStringLiteral("sp_ReadersFeeUpload");
    case 25: args = {month}; return QStringLiteral("sp_DepreciationUpload");
    default: return QString();
    }
}

// A false return means the user chose not to go on. True means the extraction ran, and found then
// tells whether the review has rows. In a batch the method returns before the review is read and
// leaves found alone, so BatchPosting looks at the staging instead.
bool frmDataImport::IsExtractData(qint16 uploadNo, const QString &day, bool &found)
{
    ORL_PROC("frmDataImport.IsExtractData");
    orl::db::Connection &cn = *module1::Connection;
    const bool batch = batchPosting();
    day_ = day;
    if (!batch) {
        orl::db::Recordset log = cn.Call(QStringLiteral("Reports..spReports_LoadLogFile"),
                                         {QString::number(type_), QString::number(uploadNo), day});
        // The question is put when the log entry is of the same type and was made today by the
        // server's date, so the clock of the workstation plays no part. A batch run skips it, as
        // it would come up for day after day.
        if (!log.eof() && log.text(QStringLiteral("ReportType")).trimmed() == QString::number(type_) &&
            log.Fields(QStringLiteral("UploadDate")).toDateTime().date() == module1::ServerDate().date()) {
            if (orl::forms::MsgBox(QStringLiteral("A FILE for the set parameters has been generated last ") +
                                       log.text(QStringLiteral("TransDate")) + QStringLiteral("\n by ") +
                                       log.text(QStringLiteral("UserName")) + QStringLiteral(". Do you wish to continue?"),
                                   orl::forms::YesNo, orl::forms::Icon::Information, QStringLiteral("Warning!")) == orl::forms::No)
                return false;
        }
    }
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack up in Qt, so each one set needs one restore. The destructor does that
    // on every way out, including the exception and the early returns below.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The closing account is an argument of the income extraction, so the missing setting is
    // reported before anything is staged.
    if ((type_ == 1 || type_ == 19) && module1::ARAcct.trimmed().isEmpty())
        throw orl::AppError(qint32(0x80040001), QStringLiteral("Data import"),
                            QStringLiteral("Accounts receivable closing account is not yet set."));
    // Payroll is expected on the 15th or on the last day of the month: 30 April passes, 30 May
    // brings up the question. The second button is the default, so a quick Enter answers No and
    // ends the retrieval. In a batch that answer ends the whole run.
    if (type_ == 10) {
        const QDate d = QDate::fromString(day, kIso);
        if (d.day() != 15 && d.day() != d.daysInMonth() &&
            orl::forms::MsgBox(QStringLiteral("The usual payroll date is the 15th and end of the month. Are you sure the payroll "
                                              "date you entered is correct?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Information) == orl::forms::No)
            return false;
    }
    QVariantList args;
    const QString proc = extractionCall(args);
    if (!proc.isEmpty())
        cn.Call(proc, args);
    if (batch)
        return true;
    // Cost of sales has its own review procedure, which takes the day alone. stagingBalanced makes
    // the same choice, and the two must stay in step because SaveBook compares its figures with
    // those shown here.
    orl::db::Recordset rs = type_ == 11 ? cn.Call(QStringLiteral("sp_UploadReport_COS"), {day})
                                        : cn.Call(QStringLiteral("sp_UploadReport"), {QString::number(type_), day});
    Initialize_Grids();
    if (rs.eof()) {
        orl::forms::MsgBox(QStringLiteral("There is no data to upload on this date."), orl::forms::OKOnly,
                           orl::forms::Icon::Information, QStringLiteral("Message"));
        txtDebit->setText(QStringLiteral("0.00"));
        txtCredit->setText(QStringLiteral("0.00"));
        txtDifference->setText(QStringLiteral("0.00"));
    } else {
        mshList_1->setRowCount(rs.RecordCount());
        for (int r = 0; !rs.eof(); rs.MoveNext(), ++r) {
            // Fields 0 to 6 land in columns 1 to 7, one to the right, because the tag column is
            // not filled. Fields 2 and 3 are the amounts and arrive in the debit and credit
            // columns. A result with fewer fields leaves the remaining columns empty.
            for (int c = 0; c < 7 && c < rs.FieldCount(); ++c) {
                const orl::db::Field f = rs.Fields(c);
                QString text = (c == 2 || c == 3) ? module1::FormatAmount(f.toMoney()) : f.toString();
                auto *item = new QTableWidgetItem(text);
                // The cell shows the formatted amount, while the exact one is kept in the user
                // data for adding up. Other cells get an invalid value there.
                item->setData(Qt::UserRole, c == 2 || c == 3 ? QVariant::fromValue(f.toMoney()) : QVariant());
                if (c == 2 || c == 3)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                mshList_1->setItem(r, c + 1, item);
            }
        }
        ComputeGrandTotal();
        found = true;
    }
    // After a find the Retrieve button is switched off until the type or date changes, so the same
    // day is not staged again by a second click. When nothing is found it stays on.
    cmdUpload[0]->setEnabled(!found);
    cmdUpload[1]->setEnabled(found);
    cmdUpload[3]->setEnabled(found);
    repaint();
    return true;
    ORL_RETURNS(false);
}

void frmDataImport::ComputeGrandTotal()
{
    // The amounts are added as the review gave them, to the cent and beyond:
    // what the boxes show is rounded, what is compared is not.
    debit_ = credit_ = Money();
    for (int r = 0; r < mshList_1->rowCount(); ++r) {
        for (int c : {3, 4}) {
            QTableWidgetItem *item = mshList_1->item(r, c);
            // Cells that were not filled or carry no amount are passed over, so a short review
            // still adds up.
            if (!item || !item->data(Qt::UserRole).isValid())
                continue;
            (c == 3 ? debit_ : credit_) += item->data(Qt::UserRole).value<Money>();
        }
    }
    txtDebit->setText(module1::FormatAmount(debit_));
    txtCredit->setText(module1::FormatAmount(credit_));
    txtDifference->setText(module1::FormatAmount(debit_ - credit_));
}

// Reads the staging of type_ and day_ afresh, so day_ must already be the day meant. Each pointer
// may be null. The totals and the line count are handed out before the verdict, which gives the
// caller the figures of an unbalanced day too. The reason is written on a false result and left
// alone on a true one; SaveBook relies on that, since an empty refusal means it may post.
bool frmDataImport::stagingBalanced(QString *reason, Money *debits, Money *credits, int *count)
{
    // The day's own staging only: other days of the type may be staged at
    // other workstations.
    orl::db::Recordset rs = type_ == 11 ? module1::Connection->Call(QStringLiteral("sp_UploadReport_COS"), {day_})
                                        : module1::Connection->Call(QStringLiteral("sp_UploadReport"), {QString::number(type_), day_});
    Money d, c;
    int lines = 0;
    for (; !rs.eof(); rs.MoveNext(), ++lines) {
        d += rs.Fields(2).toMoney();
        c += rs.Fields(3).toMoney();
    }
    if (debits)
        *debits = d;
    if (credits)
        *credits = c;
    if (count)
        *count = lines;
    if (lines == 0) {
        if (reason)
            *reason = QStringLiteral("There is no data to upload on this date.");
        return false;
    }
    if (d != c) {
        if (reason)
            *reason = QStringLiteral("Cannot save imported data into the books\n\nThe data may be incomplete.");
        return false;
    }
    return true;
}

// Decides whether the retrieved day may be posted. The check procedure of the type returns a row
// for what is still missing, so any row at all blocks. Post is switched on first and taken back on
// a finding, which also clears the state left by an earlier check.
bool frmDataImport::IsEnablePostToBook()
{
    ORL_PROC("frmDataImport.IsEnablePostToBook");
    QString call;
    QVariantList args;
    // The day retrieved goes with each check: the codes pending for other
    // days and types, retrieved at other workstations, are theirs.
    args = {day_};
    // The default check serves several types and therefore takes the type number before the day.
    // The others are made for their own data and take the day alone. cmdCheck_Click groups the
    // types in the same way to choose the matching list of missing codes.
    switch (type_) {
    case 2: call = QStringLiteral("sp_CheckUpload_Discharged"); break;
    case 10: call = QStringLiteral("sp_CheckUploadPayroll"); break;
    case 11: call = QStringLiteral("sp_CheckUpload_COS"); break;
    case 13:
    case 14: call = QStringLiteral("sp_CheckUpload_WD"); break;
    case 25: call = QStringLiteral("sp_CheckUpload_Depreciation"); break;
    default: call = QStringLiteral("sp_CheckUpload"); args = {QString::number(type_), day_}; break;
    }
    cmdUpload[1]->setEnabled(true);
    cmdCheck->hide();
    bool ok = true;
    // The check button appears together with the block, so the user can see which codes to link
    // before retrieving again.
    if (!module1::Connection->Call(call, args).eof()) {
        cmdUpload[1]->setEnabled(false);
        cmdCheck->show();
        ok = false;
    }
    // Discharges can be incomplete without a missing code, which shows as a difference between the
    // two sides. The button opened here leads to the window that lists such discharges.
    if (type_ == 2 && debit_ != credit_) {
        cmdCheckIncomplete->show();
        ok = false;
    }
    // A batch has no review: its day must balance to be posted.
    if (ok && batchPosting() && !stagingBalanced(nullptr))
        ok = false;
    return ok;
    ORL_RAISES;
}

// Returns the caption of the road that already took one of this day's charges, or an empty text
// when none did. The sibling types 1 and 19 are not compared here, as SaveBook checks them through
// siblingOf.
QString frmDataImport::otherChargeRoad(const QString &day) const
{
    // A charge reaches income by the daily road or the discharge road, never
    // both: the staging names the charges it took.
    QString others;
    if (type_ == 1 || type_ == 19)
        others = QStringLiteral("'2'");
    else if (type_ == 2)
        others = QStringLiteral("'1', '19'");
    else
        return QString();
    // k holds the charges staged for this type and day, o the same charges staged by the other
    // road, and b the AR batch that o went into, unless cancelled. The match is by charge, not by
    // day: a charge uploaded with the daily charges of the 3rd is found when its patient's
    // discharge of the 5th is posted. The list of types is made of fixed literals, so it may be
    // put into the text.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT MIN(o.UploadType) AS Road FROM tbUploadStagedCharges k JOIN tbUploadStagedCharges o "
                       "ON o.ChargeID = k.ChargeID AND o.UploadType IN (%1) JOIN AR b ON b.BatchDate = o.TransDate "
                       "AND b.BatchType = o.UploadType AND COALESCE(b.Cancelled, 0) = 0 "
                       "WHERE k.UploadType = ? AND k.TransDate = ?")
            .arg(others),
        {QString::number(type_), day});
    // MIN without a grouping returns one row even when nothing matches, with a null in it. The
    // null test is what recognises a free day.
    if (rs.eof() || rs.Fields(QStringLiteral("Road")).IsNull())
        return QString();
    return captionOf(rs.text(QStringLiteral("Road")).toInt());
}

// Posts one day and tells whether it went in. The refusal text doubles as the verdict: the checks
// run in turn, the first that objects fills it, and an empty text at the end lets the export run.
// Checks and export share one transaction, so what was verified and what is written belong
// together.
bool frmDataImport::SaveBook(const QString &day, qint16 uploadNo)
{
    ORL_PROC("frmDataImport.SaveBook");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString refusal;
    {
        // Declared before the transaction, so it is destroyed after it. Both are gone when this
        // block ends, and the message further down does not hold a transaction open while it waits
        // for the user.
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        const QDate d = QDate::fromString(day, kIso);
        // stagingBalanced reads the day from this member rather than from an argument.
        day_ = day;
        // What the posting relies on, read again: another workstation may have
        // closed the month, posted the day or used up its staging since.
        if (!module1::IsBookOpen(bookCodeOf(type_), module1::GetPeriod(d)))
            refusal = QStringLiteral("Book is already closed.");
        else if (IsPosted(day))
            refusal = QStringLiteral("Data for ") + dmy(d) + QStringLiteral(" is already posted. This will not be re-uploaded.");
        else if (const int other = siblingOf(type_);
                 other != 0 && !cn.Open(QStringLiteral("SELECT 1 FROM %1 WHERE BatchDate = ? AND BatchType = ? AND COALESCE(Cancelled, 0) = 0")
                                            .arg(bookOf(type_)),
                                        {day, QString::number(other)})
                                 .eof())
            // The same charges or collections, grouped otherwise, are in the books already.
            refusal = QStringLiteral("Data for ") + dmy(d) + QStringLiteral(" is already uploaded as ") + captionOf(other) +
                      QStringLiteral(".");
        else if (const QString road = otherChargeRoad(day); !road.isEmpty())
            // The charges went in by the other road since this retrieval.
            refusal = QStringLiteral("Charges of ") + dmy(d) + QStringLiteral(" are already uploaded as ") + road +
                      QStringLiteral(". Please retrieve the data again.");
        else {
            // What is posted must be the day and the figures the review showed:
            // the staging may have been posted or retrieved again elsewhere.
            Money debits, credits;
            int lines = 0;
            // The refusal may be filled here for an empty or unbalanced staging. For a single day
            // the totals and line count must also equal those reviewed: if 3 lines of 500 in all
            // were shown and the staging now has 4 lines of the same 500, the count alone refuses.
            // A batch has shown nothing to compare with, so there the balance decides.
            const bool balanced = stagingBalanced(&refusal, &debits, &credits, &lines);
            const bool reviewed = !batchPosting();
            if ((!balanced && refusal == QStringLiteral("There is no data to upload on this date.")) ||
                (reviewed && (debits != debit_ || credits != credit_ || lines != mshList_1->rowCount())))
                refusal = QStringLiteral("The data of ") + dmy(d) +
                          QStringLiteral(" has changed since it was retrieved. Please retrieve it again.");
        }
        if (refusal.isEmpty()) {
            const QString type = QString::number(type_);
            // The export, its receivables and receipts step and the log entry stand under one
            // commit. If one of them throws, the commit is not reached, so the log does not claim
            // an upload the books did not get.
            cn.Call(QStringLiteral("sp_ExportReport"), {type, day, module1::EmployeeCode});
            cn.Call(QStringLiteral("sp_Export_ARCR"), {type, day, module1::EmployeeCode});
            // The log takes the signed-in user's code when there is one and the general employee
            // code otherwise. IsExtractData reads this log later to warn about a repeated
            // retrieval.
            const QString employee = module1::CurrentUser ? module1::CurrentUser->EmployeeCode() : module1::EmployeeCode;
            cn.Call(QStringLiteral("Reports..spUpload_SaveLogFile"), {type, QString::number(uploadNo), day, employee});
            tx.commit();
        }
    }
    // Post goes off after a refusal as well as after a success. The figures on show have either
    // been used or can no longer be relied on, so a new retrieval must come first.
    cmdUpload[1]->setEnabled(false);
    cmdUpload[3]->setEnabled(false);
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Information, QStringLiteral("Validation"));
        return false;
    }
    // A batch run gives one message at its end instead of stopping for a click after each day.
    if (!(batchPosting()))
        orl::forms::MsgBox(QStringLiteral("Files were successfully saved."), orl::forms::OKOnly, orl::forms::Icon::Information,
                           QStringLiteral("Message"));
    ClearForm();
    return true;
    ORL_RAISES;
}

// The common road to the viewer for prints with unnamed values. They go to the report as a plain
// list, so the order in each call is part of the agreement with the report file and must not be
// rearranged to look alike.
void frmDataImport::report(const QString &file, const QVariantList &values, bool groupTree, const QString &caption, bool exportCsv,
                           const QString &exportQuery)
{
    ORL_PROC("frmDataImport.Report");
    module1::OpenMainReport(module1::ReportPath(file), values);
    module1::ShowReportViewer(groupTree, caption, false, QString(), QString(), 100, exportCsv, exportQuery);
    ORL_RETURNS();
}

void frmDataImport::print()
{
    const QString date = dtpReportDate1->date().toString(kIso);
    const QString caption = cmbParameters->currentIndex() >= 0 ? cmbParameters->currentText() : QStringLiteral("0");
    const QString title = caption + QStringLiteral(" (") + date + QStringLiteral(")");
    // Cost of sales has a report of its own, in line with its separate review procedure.
    if (type_ == 11) {
        report(QStringLiteral("UploadedDataCOS.rpt"), {title, module1::Company, date}, false, title);
        return;
    }
    // This report takes its parameters by name, which report() does not do, so the viewer is
    // opened here directly. The lambda gives the trail macros a function scope of their own.
    [&] {
        ORL_PROC("frmDataImport.cmdUpload_Click");
        module1::OpenMainReport2(module1::ReportPath(QStringLiteral("UploadedData.rpt")),
                                 {{QStringLiteral("@ReportType"), QString::number(type_)},
                                  {QStringLiteral("Title"), title},
                                  {QStringLiteral("HospitalName"), module1::Company}});
        module1::ShowReportViewer(false, title, false, QString(), QString(), 100, false, QString());
        ORL_RETURNS();
    }();
}

void frmDataImport::printDetails()
{
    const QString date = dtpReportDate1->date().toString(kIso);
    // The title is kept in the member because printMenu needs it later, after this method has
    // returned.
    title_ = cmbParameters->currentIndex() >= 0 ? cmbParameters->currentText() : QStringLiteral("0");
    const QString type = QString::number(type_);
    const QString no = QString::number(uploadNo_);
    switch (type_) {
    case 10: report(QStringLiteral("UploadedDataDetailed_PAYROLL.rpt"), {date, module1::Company, title_, type}, true, title_); break;
    // Collections and revenue have several detailed layouts, so a menu opens at the lower left
    // corner of the button. popup returns at once; the choice arrives through the action's signal
    // in printMenu.
    case 4:
    case 15:
    case 20: mnuCollection->popup(cmdUpload[4]->mapToGlobal(QPoint(0, cmdUpload[4]->height()))); break;
    case 1:
    case 2:
    case 19: mnuRevenue->popup(cmdUpload[4]->mapToGlobal(QPoint(0, cmdUpload[4]->height()))); break;
    case 11:
        report(QStringLiteral("UploadedDataDetailedCOS.rpt"), {date, module1::Company, title_, module1::Address1, date}, true, title_);
        break;
    case 13:
    case 14:
        report(QStringLiteral("UploadedDataDetailedStockIssuance.rpt"), {date, module1::Company, title_, module1::Address1, date}, true,
               title_);
        break;
    case 21: report(QStringLiteral("UploadedDataDetailedReadersFee.rpt"), {date, module1::Company, title_, no}, false, title_); break;
    case 25:
        report(QStringLiteral("UploadedDataDetailedDepreciation.rpt"), {type, date, module1::Company, title_, no}, false, title_);
        break;
    default: break;
    }
}

// Prints the layout picked from either menu; the numbers are those given in the constructor. Items
// 0 and 1 belong to collections, 2 and 3 to revenue. The type and upload number are those of the
// last retrieval, not of the current choice in the list.
void frmDataImport::printMenu(int item)
{
    const QString date = dtpReportDate1->date().toString(kIso);
    const QString type = QString::number(type_);
    const QString no = QString::number(uploadNo_);
    switch (item) {
    case 0:
        report(QStringLiteral("UploadedDataDetailedDiscount_byDocument.rpt"), {type, date, module1::Company, title_, no}, false, title_);
        break;
    case 1: {
        const QString caption = cmbParameters->currentIndex() >= 0 ? cmbParameters->currentText() : QStringLiteral("0");
        // This layout can also be exported, and the query for that is built as text. Its variable
        // part comes from an integer, so it cannot carry quotes into the statement.
        report(QStringLiteral("UploadedDataDetailed_Ver4.rpt"), {date, module1::Company, caption, module1::Address1, type}, true, caption,
               true, QStringLiteral("sp_UploadReportDetail '") + type + QStringLiteral("'"));
        break;
    }
    case 2:
        report(QStringLiteral("UploadedDataDetailedDiscount_byPatient.rpt"), {type, date, module1::Company, title_, no}, false, title_);
        break;
    case 3:
        report(QStringLiteral("UploadedDataDetailedDiscount_byAccount.rpt"), {type, date, module1::Company, title_, no}, true, title_);
        break;
    }
}

// Shows what stopped the posting. For payroll it opens a window where the missing codes are dealt
// with, while the other types get a report. Cost of sales and the two stock issuances pass the day
// to theirs, and the rest take no parameters.
void frmDataImport::cmdCheck_Click()
{
    const QString date = dtpReportDate1->date().toString(kIso);
    switch (type_) {
    case 11: report(QStringLiteral("MissingGL_COS.rpt"), {date}, true, QString()); break;
    case 13:
    case 14: report(QStringLiteral("MissingGL_WD.rpt"), {date}, true, QString()); break;
    case 10: {
        ORL_PROC("frmDataImport.cmdCheck_Click");
        frmDataImportMissingCodesPayroll w(this);
        orl::forms::ShowModal(&w);
        // With the code linked, the day is retrieved again from here.
        cmdUpload[0]->setEnabled(true);
        ORL_ENDS;
        break;
    }
    case 2: report(QStringLiteral("MissingGL_Discharged.rpt"), {}, false, QString()); break;
    case 25: report(QStringLiteral("MissingGL_Depreciation.rpt"), {}, false, QString()); break;
    default: report(QStringLiteral("MissingGL.rpt"), {}, false, QString()); break;
    }
}

// Reached through a button that is shown for unbalanced discharges and hidden again at the start
// of the next retrieval.
void frmDataImport::cmdCheckIncomplete_Click()
{
    ORL_PROC("frmDataImport.cmdCheckIncomplete_Click");
    frmDataImportDischarges w(this);
    orl::forms::ShowModal(&w);
    ORL_ENDS;
}

namespace {
// The console is built on the stack for each opening, so its type, day and totals do not carry
// over from one showing to the next.
const orl::forms::WindowDef consoleWindow("frmDataImport", {"HLINK", "the Hospital Uploads"}, [](QWidget *parent) {
    frmDataImport w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

// The definition registered here has file scope, so it exists for the whole run and not just while
// a console is open.
void orl_register_hospital_frmDataImport()
{
    orl::forms::registerWindow(consoleWindow);
}

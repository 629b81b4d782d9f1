/*
 * Moves readers' fees onto a voucher: fees on no voucher are loaded into the upper list, one
 * doctor's rows pass to the lower list, and the ticked ones are saved under a voucher number.
 * Validating the number field settles whether the voucher is new or existing; an existing one
 * brings its own fees, its save stamp and its posted state. Two hidden cells carry the state of a
 * row between the methods: the transaction number identifies the fee, and a voucher number on a
 * row in the upper list marks a fee to be released. Nothing the user moves or ticks reaches the
 * database until the save, which hands its checks, guard and writes as callbacks to
 * books::saveDocument.
 */
#include "hospital/frmRFVDetail.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_numbers.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "hospital/FeeVoucherParts.h"
#include "platform/base/Money.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "books/DocumentSave.h"
#include "books/payables/VoucherParts.h"
#include "reports/modPrintouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// One column of both lists. The width goes through orl::forms::tx before use, and a width of 0
// hides the column while its text stays readable to the code.
struct RFColumn {
    const char *header;
    int width;
    bool right;
};
// The order must follow the Column enum in the header, since rows are filled by those indexes and
// headers and widths by position here. A new column also needs the literal 11 changed in the
// constructor and in rowFrom.
const RFColumn kRFColumns[11] = {
    {"Patient", 2880, false}, {"Trans #", 0, false},     {"Date", 1440, false},   {"Code", 750, false},
    {"Doctor", 3000, false},  {"ReceiptNum", 1200, false}, {"Amount", 1440, true}, {"VoucherNum", 0, false},
    {"SC/PWD", 500, false},   {"VAT", 1440, true},       {"Tax", 1440, true},
};

// A box with only an OK button. The icon defaults to the exclamation mark, which suits refusals;
// ordinary outcomes pass Information.
void rfSay(const QString &text, Icon icon = Icon::Exclamation)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
}
} // namespace

// Builds the widgets and wires them; the database is not touched before a button or a validator
// runs. The Qt parents own the widgets, so the member pointers are never deleted by hand.
frmRFVDetail::frmRFVDetail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRFVDetail"));
    setWindowTitle(QStringLiteral("RF Vouchers"));
    auto named = [](QWidget *w, const char *name) { w->setObjectName(QString::fromLatin1(name)); };
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    txtVoucherNum = new QLineEdit(this);
    named(txtVoucherNum, "txtVoucherNum");
    txtReportDate = new QDateEdit(this);
    named(txtReportDate, "txtReportDate");
    txtReportDate->setCalendarPopup(true);
    cmdLoad = new QPushButton(QStringLiteral("&Load Unassigned"), this);
    named(cmdLoad, "cmdLoad");
    cmdRetrieve = new QPushButton(QStringLiteral("&Retrieve Transactions"), this);
    named(cmdRetrieve, "cmdRetrieve");
    top->addWidget(new QLabel(QStringLiteral("Voucher #"), this));
    top->addWidget(txtVoucherNum);
    top->addWidget(new QLabel(QStringLiteral("Report Date"), this));
    top->addWidget(txtReportDate);
    top->addStretch();
    top->addWidget(cmdLoad);
    top->addWidget(cmdRetrieve);
    root->addLayout(top);

    auto *fraUnassigned = new QGroupBox(QStringLiteral("Unassigned Transactions"), this);
    auto *ul = new QVBoxLayout(fraUnassigned);
    lvwUnallocated = new QTreeWidget(fraUnassigned);
    named(lvwUnallocated, "lvwUnallocated");
    txtBatch = new QLineEdit(fraUnassigned);
    named(txtBatch, "txtBatch");
    // Alt+S is Save's.
    cmdBatch = new QPushButton(QStringLiteral("Select &This Doctor"), fraUnassigned);
    named(cmdBatch, "cmdBatch");
    ul->addWidget(lvwUnallocated);
    auto *bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(txtBatch);
    bl->addWidget(cmdBatch);
    ul->addLayout(bl);
    root->addWidget(fraUnassigned, 3);

    auto *fraAssigned = new QGroupBox(QStringLiteral("Assigned Transactions"), this);
    auto *al = new QVBoxLayout(fraAssigned);
    lvwAllocated = new QTreeWidget(fraAssigned);
    named(lvwAllocated, "lvwAllocated");
    chkSelectAll = new QCheckBox(QStringLiteral("Select All"), fraAssigned);
    named(chkSelectAll, "chkSelectAll");
    cmdRemove = new QPushButton(QStringLiteral("&Remove"), fraAssigned);
    named(cmdRemove, "cmdRemove");
    al->addWidget(lvwAllocated);
    auto *rl = new QHBoxLayout;
    rl->addWidget(chkSelectAll);
    rl->addStretch();
    rl->addWidget(cmdRemove);
    al->addLayout(rl);
    root->addWidget(fraAssigned, 2);

    auto *bottom = new QHBoxLayout;
    lblNote = new QLabel(this);
    named(lblNote, "lblNote");
    pBar = new QProgressBar(this);
    named(pBar, "pBar");
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    named(cmdSave, "cmdSave");
    named(cmdIgnore, "cmdIgnore");
    named(cmdClose, "cmdClose");
    bottom->addWidget(lblNote);
    bottom->addWidget(pBar, 1);
    for (QPushButton *b : {cmdSave, cmdIgnore, cmdClose})
        bottom->addWidget(b);
    root->addLayout(bottom);
    // Push buttons in a QDialog are auto-default, so Enter in a field would click one of them.
    // Here Enter has to move to the next field instead. The loop finds only buttons that already
    // exist, so it stays after the last one is created.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    resize(orl::forms::tx(13560), orl::forms::ty(8415));

    mnuUnassigned = new QMenu(QStringLiteral("Unassigned"), this);
    // Revoking an entry has no action yet: offered, not available.
    mnuUnassigned->addAction(QStringLiteral("Revoke Entry"))->setEnabled(false);

    // Both lists get the same columns, so a row can be moved from one to the other as it is,
    // without rebuilding its cells.
    for (QTreeWidget *l : {lvwUnallocated, lvwAllocated}) {
        l->setColumnCount(11);
        QStringList headers;
        for (const RFColumn &c : kRFColumns)
            headers << QString::fromLatin1(c.header);
        l->setHeaderLabels(headers);
        l->setRootIsDecorated(false);
        l->setAllColumnsShowFocus(true);
        for (int c = 0; c < 11; ++c) {
            if (kRFColumns[c].width == 0)
                l->setColumnHidden(c, true);
            else
                l->setColumnWidth(c, orl::forms::tx(kRFColumns[c].width));
        }
        l->header()->setSectionsClickable(true);
        connect(l->header(), &QHeaderView::sectionClicked, this, [this, l](int c) { sortOnClick(l, c); });
    }
    // Mouse events of an item view arrive at its viewport, not at the tree widget, so the filter
    // has to sit there.
    lvwUnallocated->viewport()->installEventFilter(this);
    // A single click only copies the doctor's code into the box; the rows move when cmdBatch_Click
    // runs, by its button or by a double click.
    connect(lvwUnallocated, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { txtBatch->setText(item->text(colCode)); });

    orl::forms::setKeyFilter(txtVoucherNum, orl::forms::upperCaseKey);
    orl::forms::enterMovesNext(txtVoucherNum);
    orl::forms::enterMovesNext(txtReportDate);
    orl::forms::enterMovesNext(txtBatch);
    orl::forms::enterMovesNext(cmdLoad);
    orl::forms::setValidator(txtVoucherNum, [this](bool &cancel) { txtVoucherNum_Validate(cancel); });
    // Leaving the picker settles the date until the window is cleared.
    orl::forms::setValidator(txtReportDate, [this](bool &) { module1::LockDTPicker(txtReportDate, true); });
    // Ignore and Close must work while the voucher number is one the validator refuses; otherwise
    // the user could not get away from it.
    for (QPushButton *b : {cmdIgnore, cmdClose})
        orl::forms::setCausesValidation(b, false);

    connect(cmdRetrieve, &QPushButton::clicked, this, [this] { cmdRetrieve_Click(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdBatch, &QPushButton::clicked, this, [this] { cmdBatch_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(chkSelectAll, &QCheckBox::clicked, this, [this] { chkSelectAll_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// The base class deletes the child widgets after this part of the object is gone. A signal or
// event sent during that teardown would still reach the lambdas and eventFilter, so filters and
// connections are cut here first.
frmRFVDetail::~frmRFVDetail()
{
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

// Turns a left double click in the upper list into "select this doctor" and a right press into the
// context menu. Both are swallowed by returning true; all other events go on to QDialog.
bool frmRFVDetail::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouse = event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress;
    if (watched == lvwUnallocated->viewport() && mouse) {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton) {
            // A double click below the last row finds no item and leaves the box alone, so the
            // batch then runs with whatever code the box already holds.
            if (QTreeWidgetItem *item = lvwUnallocated->itemAt(me->position().toPoint()))
                txtBatch->setText(item->text(colCode));
            cmdBatch_Click();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::RightButton) {
            mnuUnassigned->popup(me->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Sets the starting state, after the caller has filled VoucherNum and ReportDate. With "(NEW)"
// preset, the number and the date are fixed by the caller and both fields are disabled; a
// ReportDate that is not in yyyy-MM-dd form leaves today's date standing.
void frmRFVDetail::Form_Load()
{
    ORL_PROC("frmRFVDetail.Form_Load");
    module1::Parameters().LoadParameters(module1::Client);
    txtVoucherNum->setText(QStringLiteral("NEW"));
    txtReportDate->setDate(QDate::currentDate());
    pBar->hide();
    lblNote->hide();
    if (VoucherNum == u"(NEW)") {
        txtVoucherNum->setText(VoucherNum);
        const QDate d = QDate::fromString(ReportDate, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            txtReportDate->setDate(d);
        txtVoucherNum->setEnabled(false);
        txtReportDate->setEnabled(false);
    }
    ORL_ENDS;
}

// Takes the VAT out of an amount that already includes it: the net is the amount divided by one
// plus the rate, and the VAT is the rest, so the two add up to the amount. For 1,120.00 at 12
// percent the net is 1,000.00 and the VAT 120.00; at rate 0 the VAT is 0.
QString frmRFVDetail::VatText(const QString &amountText, double ratePercent)
{
    const Money amount = module1::Value(amountText);
    const Money net = amount.dividedBy(1.0 + ratePercent / 100.0, orl::Rounding::HalfEven);
    return module1::GeneralNumber(amount - net);
}

// Searches both lists by transaction number, so a fee counts as listed whichever side it is on.
bool frmRFVDetail::listed(const QString &seqNo) const
{
    for (QTreeWidget *l : {lvwUnallocated, lvwAllocated})
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            if (l->topLevelItem(r)->text(colTrans) == seqNo)
                return true;
    return false;
}

// Builds one row from either result of sp_Load_RFVoucherDetails. The assigned and unassigned
// results name the same facts differently, such as DoctorID against ReaderID or Amount against
// ReadersFee, and the flag picks the field. The row belongs to no list yet; the caller must add it
// to one, which then owns it.
QTreeWidgetItem *frmRFVDetail::rowFrom(const orl::db::Recordset &rs, bool assigned, const QString &key)
{
    auto *item = new QTreeWidgetItem;
    auto text = [&rs](const char *name) { return rs.text(QString::fromLatin1(name)); };
    const QDate date = rs.Fields(QString::fromLatin1(assigned ? "ReceiptDate" : "ResultDate")).toDate();
    item->setText(colPatient, text("Patient"));
    item->setText(colTrans, text("SeqNo"));
    item->setText(colDate, date.isValid() ? orl::controls::shortDate(date) : QString());
    item->setText(colCode, text(assigned ? "DoctorID" : "ReaderID"));
    item->setText(colDoctor, text("Doctor"));
    item->setText(colReceipt, text(assigned ? "ReceiptNum" : "RefNum"));
    item->setText(colAmount, module1::FormatAmount(rs.money(QString::fromLatin1(assigned ? "Amount" : "ReadersFee"))));
    item->setText(colVoucher, text(assigned ? "PFVoucher" : "Voucher"));
    item->setText(colSC, text("SC_PWD"));
    // Works from the text of the amount cell, so that cell has to be filled before this line.
    item->setText(colVat, VatText(item->text(colAmount), rs.Fields(QStringLiteral("VatRate")).toDouble()));
    item->setText(colTax, module1::GeneralNumber(rs.money(QStringLiteral("Tax"))));
    for (int c = 0; c < 11; ++c)
        item->setTextAlignment(c, kRFColumns[c].right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    item->setData(0, Qt::UserRole, key);
    // Only assigned rows carry a check box. cmdBatch_Click adds one to a row that moves down, and
    // cmdRemove_Click takes it away again.
    if (assigned) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    return item;
}

void frmRFVDetail::sortOnClick(QTreeWidget *list, int column)
{
    // Sorting stays switched on after the first click, so rows added later are placed in sorted
    // position and not at the end. Enabling it also shows the sort arrow, which is why the arrow
    // is hidden afterwards.
    list->setSortingEnabled(true);
    list->header()->setSortIndicatorShown(false);
    list->sortByColumn(column, Qt::AscendingOrder);
}

void frmRFVDetail::cmdRetrieve_Click()
{
    ORL_PROC("frmRFVDetail.cmdRetrieve_Click");
    orl::db::Connection &cn = *module1::Connection;
    // A fee qualifies when at least one of the three flags is 0 or null; it is left out only when
    // all three are set. DISTINCT gives each IDNum once, however many fees it has.
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT DISTINCT IDNum FROM tbDailyReadersFee WHERE "
                                                   "COALESCE(IsCash, 0) = 0 OR COALESCE(IsPHIC, 0) = 0 OR "
                                                   "COALESCE(IsHospital, 0) = 0"));
    if (rs.eof())
        return rfSay(QStringLiteral("No data to retrieve"), Icon::Information);
    // The numbers are collected before the first procedure call, because the progress bar needs
    // the total and the result is then read to its end before the updates start.
    QStringList ids;
    for (; !rs.eof(); rs.MoveNext())
        ids << rs.text(QStringLiteral("IDNum"));
    lblNote->show();
    pBar->show();
    pBar->setMaximum(int(ids.size()));
    pBar->setValue(0);
    for (const QString &id : ids) {
        pBar->setValue(pBar->value() + 1);
        lblNote->setText(id);
        cn.Call(QStringLiteral("sp_Update_DailyReadersFee_ForPayment"), {id});
    }
    lblNote->hide();
    pBar->hide();
    rfSay(QStringLiteral("Readers fee transactions are now marked for voucher preparation."), Icon::Information);
    ORL_ENDS;
}

// Has the server prepare the voucher details, then lists the unassigned fees ("U", with no voucher
// number). Rows already shown are replaced, except those waiting to be released from a voucher.
void frmRFVDetail::cmdLoad_Click()
{
    ORL_PROC("frmRFVDetail.cmdLoad_Click");
    module1::LockDTPicker(txtReportDate, true);
    orl::forms::Hourglass wait;
    pBar->setMinimum(0);
    pBar->show();
    orl::db::Connection &cn = *module1::Connection;
    cn.Call(QStringLiteral("sp_Process_PFVoucherDetails"));
    orl::db::Recordset rs = cn.Call(QStringLiteral("sp_Load_RFVoucherDetails"), {QStringLiteral("U"), QString()});
    if (!rs.eof()) {
        pBar->setMaximum(rs.RecordCount());
        // Fees taken off a voucher wait here for the save that releases
        // them: a reload keeps them.
        std::vector<QTreeWidgetItem *> kept;
        // takeTopLevelItem gives up ownership of the row, so each one taken must be either deleted
        // or put back. Calling clear() would delete the waiting rows as well.
        while (lvwUnallocated->topLevelItemCount() > 0) {
            QTreeWidgetItem *item = lvwUnallocated->takeTopLevelItem(0);
            if (item->text(colVoucher).trimmed().isEmpty())
                delete item;
            else
                kept.push_back(item);
        }
        // The kept rows go back before the new ones are read, so that listed() finds them and a
        // fee that is also in the result does not appear twice.
        for (QTreeWidgetItem *item : kept)
            lvwUnallocated->addTopLevelItem(item);
        // Counts the rows read, including skipped ones, because it drives the progress bar as well
        // as the row keys. If the second of three rows is already listed, the keys are U1 and U3.
        qint32 n = 0;
        for (; !rs.eof(); rs.MoveNext()) {
            pBar->setValue(++n);
            // A fee already in the assigned list is not listed twice.
            if (listed(rs.text(QStringLiteral("SeqNo"))))
                continue;
            lvwUnallocated->addTopLevelItem(rowFrom(rs, false, QStringLiteral("U") + QString::number(n)));
        }
    }
    rs.Close();
    pBar->hide();
    ORL_ENDS;
}

// Moves all fees whose doctor code equals the text in the box to the assigned list. It does
// nothing while that list holds a row, which keeps a second doctor's fees from being added to the
// first one's.
void frmRFVDetail::cmdBatch_Click()
{
    ORL_PROC("frmRFVDetail.cmdbatch_Click");
    if (txtBatch->text().isEmpty() || lvwAllocated->topLevelItemCount() > 0)
        return;
    orl::forms::Hourglass wait;
    // The matches are collected first, since taking a row out shifts the indexes of those behind
    // it and a single pass would skip some.
    std::vector<QTreeWidgetItem *> moved;
    for (int r = 0; r < lvwUnallocated->topLevelItemCount(); ++r)
        if (lvwUnallocated->topLevelItem(r)->text(colCode) == txtBatch->text())
            moved.push_back(lvwUnallocated->topLevelItem(r));
    for (QTreeWidgetItem *item : moved) {
        lvwUnallocated->takeTopLevelItem(lvwUnallocated->indexOfTopLevelItem(item));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Rows arrive unticked. The user still has to tick them, one by one or with Select All,
        // because only ticked rows are saved.
        item->setCheckState(0, Qt::Unchecked);
        lvwAllocated->addTopLevelItem(item);
    }
    ORL_ENDS;
}

// Sends the ticked rows back to the upper list. Their voucher cell is left as it is: a fee that
// came from a saved voucher keeps that number, and WriteVoucher releases it on that account.
void frmRFVDetail::cmdRemove_Click()
{
    ORL_PROC("frmRFVDetail.cmdRemove_Click");
    orl::forms::Hourglass wait;
    const std::vector<QTreeWidgetItem *> moved = hospital::fees::checkedRows(lvwAllocated);
    for (QTreeWidgetItem *item : moved) {
        lvwAllocated->takeTopLevelItem(lvwAllocated->indexOfTopLevelItem(item));
        // An empty value removes the check box altogether; setting the state to Unchecked would
        // leave an empty box drawn in the upper list.
        item->setData(0, Qt::CheckStateRole, QVariant());
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        lvwUnallocated->addTopLevelItem(item);
    }
    ORL_ENDS;
}

void frmRFVDetail::chkSelectAll_Click()
{
    ORL_PROC("frmRFVDetail.chkSelectAll_Click");
    for (int r = 0; r < lvwAllocated->topLevelItemCount(); ++r)
        lvwAllocated->topLevelItem(r)->setCheckState(0, chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked);
    ORL_ENDS;
}

// Settles which voucher the window works on. A blank number passes here and is caught by
// SaveChecks. A new number unlocks the date and sets it to today. An existing one must be on file
// and must not be a doctors' voucher; otherwise cancel is set and no fees are loaded.
void frmRFVDetail::txtVoucherNum_Validate(bool &cancel)
{
    ORL_PROC("frmRFVDetail.txtVoucherNum_Validate");
    const QString text = txtVoucherNum->text();
    if (text.trimmed().isEmpty())
        return;
    if (hospital::fees::isNewNumber(text)) {
        txtReportDate->setDate(QDate::currentDate());
        module1::LockDTPicker(txtReportDate, false);
        module1::LockTextBox(txtVoucherNum, true);
        stamp_.clear();
        return;
    }
    // Read before the voucher, so a save made elsewhere while it loads still counts.
    stamp_.load(text.trimmed());
    // Kept for the save: refusalInside passes it on as the posted state the user saw when the
    // voucher was opened.
    postedAtLoad_ = hospital::fees::postedNow(*module1::Connection, text.trimmed());
    orl::db::Recordset pf = module1::Connection->Open(
        QStringLiteral("SELECT PFVoucher, ReportDate FROM PFVoucher WHERE PFVoucher = ?"), {text.trimmed()});
    if (pf.eof()) {
        rfSay(QStringLiteral("PF Voucher is not found on file."));
        cancel = true;
        return;
    }
    if (hospital::fees::kindOf(*module1::Connection, text.trimmed()) == hospital::fees::VoucherKind::Doctors) {
        rfSay(text.trimmed() + QStringLiteral(" is a PF voucher."));
        cancel = true;
        return;
    }
    const QDate d = pf.Fields(QStringLiteral("ReportDate")).toDate();
    if (d.isValid())
        txtReportDate->setDate(d);
    // From here on the number is locked, so that the stamp, the posted state and the rows loaded
    // next all belong to the voucher that will be saved.
    module1::LockTextBox(txtVoucherNum, true);
    LoadAllocatedTrans();
    ORL_ENDS;
}

void frmRFVDetail::LoadAllocatedTrans()
{
    ORL_PROC("frmRFVDetail.LoadAllocatedTrans");
    orl::forms::Hourglass wait;
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_RFVoucherDetails"),
                                                      {QStringLiteral("A"), txtVoucherNum->text().trimmed()});
    lvwAllocated->clear();
    qint32 n = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        ++n;
        // Each fee stands in one list only.
        const QString seq = rs.text(QStringLiteral("SeqNo"));
        // Runs backwards because deleting a row moves the later ones up. After row 3 of five is
        // deleted, the old row 4 stands at 3, but it has already been looked at.
        for (int r = lvwUnallocated->topLevelItemCount() - 1; r >= 0; --r)
            if (lvwUnallocated->topLevelItem(r)->text(colTrans) == seq)
                delete lvwUnallocated->topLevelItem(r);
        lvwAllocated->addTopLevelItem(rowFrom(rs, true, QStringLiteral("A") + QString::number(n)));
    }
    ORL_RAISES;
}

// Returns the window to an untouched new voucher, after a save or on Ignore. Clearing the upper
// list also drops the rows waiting for release, so on Ignore those fees stay on their voucher in
// the database.
void frmRFVDetail::Clear_Form()
{
    ORL_PROC("frmRFVDetail.Clear_Form");
    stamp_.clear();
    txtVoucherNum->setText(QStringLiteral("NEW"));
    txtReportDate->setDate(QDate::currentDate());
    txtBatch->clear();
    lvwUnallocated->clear();
    lvwAllocated->clear();
    // A disabled widget cannot take the focus, and Form_Load may have disabled this one, so
    // enabling comes first.
    txtVoucherNum->setEnabled(true);
    txtVoucherNum->setFocus();
    module1::LockTextBox(txtVoucherNum, false);
    orl::forms::markValidated(txtVoucherNum);
    module1::LockDTPicker(txtReportDate, false);
    ORL_RAISES;
}

void frmRFVDetail::cmdIgnore_Click()
{
    ORL_PROC("frmRFVDetail.cmdIgnore_Click");
    Clear_Form();
    ORL_ENDS;
}

void frmRFVDetail::cmdClose_Click()
{
    ORL_PROC("frmRFVDetail.cmdClose_Click");
    done(0);
    ORL_ENDS;
}

// What another workstation changed since the lists were loaded, read inside
// the save's transaction; empty when the save may go on.
QString frmRFVDetail::refusalInside(const QString &voucher, bool isNew)
{
    orl::db::Connection &cn = *module1::Connection;
    // A result of 2 stands for a closed month. The report date is tested for new and existing
    // vouchers alike.
    if (modPeriod::CheckPeriodDate(txtReportDate->date(), 0) == 2)
        return QStringLiteral("This month is already closed. Please use current date.");
    // A new voucher has no number at this point, and the caller passes an empty one, so the checks
    // on the stored voucher apply to existing ones only.
    if (!isNew) {
        // The voucher as the books hold it now: still a readers' fee voucher,
        // neither posted, cancelled nor paid, and of an open month (a voucher
        // of a closed month is not redated out of it either).
        if (hospital::fees::kindOf(cn, voucher) == hospital::fees::VoucherKind::Doctors)
            return voucher + QStringLiteral(" is a PF voucher. Nothing was saved.");
        if (const QString c =
                payables::changedMeanwhile(voucher, QStringLiteral("Voucher ") + voucher, QStringLiteral("paid"),
                                           postedAtLoad_);
            !c.isEmpty())
            return c;
    }
    // Rows in the upper list that still name a voucher are about to be released, so they are
    // compared with the database just like the ticked ones.
    std::vector<const QTreeWidgetItem *> released;
    hospital::fees::addReleasedRows(released, lvwUnallocated, colVoucher);
    const auto name = [](const QTreeWidgetItem *item) {
        return QStringLiteral("The readers fee of ") + item->text(colPatient);
    };
    // Tells the shared check how to read a fee's present voucher and which cells hold its key and
    // the voucher it had when listed. COALESCE makes a fee on no voucher come back as empty text
    // instead of null.
    const hospital::fees::FeeRows fees{
        "SELECT COALESCE(Voucher, '') AS Voucher FROM tbDailyReadersFee WHERE SeqNo = ?", colTrans, colVoucher, name,
        name};
    return hospital::fees::feesChangedMeanwhile(cn, fees, hospital::fees::checkedRows(lvwAllocated), released,
                                                voucher, isNew);
}

// The field checks of a save, each with its own box.
bool frmRFVDetail::SaveChecks()
{
    // The checks run from the general to the particular and stop at the first failure, before
    // anything is written.
    if (hospital::fees::viewOnly()) {
        rfSay(hospital::fees::viewOnlyRefusal());
        return false;
    }
    if (!orl::forms::validateFields(this))
        return false;
    if (txtVoucherNum->text().trimmed().isEmpty()) {
        rfSay(QStringLiteral("Please enter PF Voucher number."));
        txtVoucherNum->setFocus();
        return false;
    }
    if (lvwAllocated->topLevelItemCount() == 0)
        return false;
    // Having rows is not enough: at least one must be ticked, since unticked ones are left out of
    // the writes.
    if (hospital::fees::checkedRows(lvwAllocated).empty()) {
        rfSay(QStringLiteral("Nothing was selected."));
        return false;
    }
    clsParameters &p = module1::Parameters();
    // Parameters are loaded again so that account codes changed while the window was open are
    // picked up. WriteVoucher later passes both codes to the server from this same object, which
    // is why neither may be blank.
    p.LoadParameters(module1::Client);
    if (p.DrWTaxCode().trimmed().isEmpty()) {
        rfSay(QStringLiteral("Please set the account for doctors' withholding Tax under Program Settings."));
        return false;
    }
    if (p.ReadersFeeAPCode().trimmed().isEmpty()) {
        rfSay(QStringLiteral("Please set the readers fee accounts payable code in 'Program Settings'."));
        return false;
    }
    return true;
}

// Describes the save as a set of callbacks and lets books::saveDocument run them. They share date
// and isNew by reference: checks fills both, and guard, number and write rely on them, so checks
// has to come first and the callbacks must not outlive this call.
void frmRFVDetail::cmdSave_Click()
{
    ORL_PROC("frmRFVDetail.cmdSave_Click");
    QDate date;
    bool isNew = false;
    // Deferred: the wait cursor appears only once the checks have passed, so their message boxes
    // show with the normal pointer. The refused and saved callbacks restore it before opening
    // their own boxes.
    orl::forms::Hourglass busy(orl::forms::Hourglass::Deferred);
    books::DocumentSave save;
    save.checks = [&] {
        if (!SaveChecks())
            return false;
        date = txtReportDate->date();
        isNew = hospital::fees::isNewNumber(txtVoucherNum->text());
        if (isNew)
            stamp_.clear();
        busy.show();
        return true;
    };
    save.guard = [&] { return refusalInside(isNew ? QString() : txtVoucherNum->text().trimmed(), isNew); };
    save.stamp = &stamp_;
    save.number = [&] {
        // A new number is claimed for the year and month of the report date, not of today; a date
        // in March gives the year followed by 03.
        return isNew ? hospital::fees::claimNewVoucher(*module1::Connection, date.toString(QStringLiteral("yyyyMM")),
                                                       module1::Parameters().UseSeparatePFSeries())
                     : txtVoucherNum->text().trimmed();
    };
    save.write = [&](const QString &voucher) {
        WriteVoucher(voucher, date);
        return QString();
    };
    save.refused = [&](const QString &refusal) {
        busy.restore();
        rfSay(refusal);
    };
    save.saved = [&](const QString &voucher) {
        busy.restore();
        // The number comes in as a parameter because the field may still read NEW. The form is
        // cleared only after the print question, whichever answer is given.
        if (orl::forms::MsgBox(QStringLiteral("RF Voucher has been saved.\n\nDo you want to print the voucher now?"),
                               orl::forms::YesNo, Icon::Information) == orl::forms::Yes)
            module1::rptAPVoucher(voucher, voucher);
        Clear_Form();
    };
    books::saveDocument(save);
    ORL_ENDS;
}

// The fees released and ticked, and the voucher itself, under its number.
void frmRFVDetail::WriteVoucher(const QString &voucher, const QDate &date)
{
    // Writes in three steps: release, assign, then the voucher itself. An error has to leave none
    // of them behind, so this must run inside the transaction of the save.
    const clsParameters &p = module1::Parameters();
    orl::db::Connection &cn = *module1::Connection;
    pBar->setMinimum(0);
    pBar->setMaximum(lvwUnallocated->topLevelItemCount() + lvwAllocated->topLevelItemCount());
    pBar->setValue(0);
    pBar->show();
    for (int r = 0; r < lvwUnallocated->topLevelItemCount(); ++r) {
        pBar->setValue(pBar->value() + 1);
        const QTreeWidgetItem *item = lvwUnallocated->topLevelItem(r);
        // A voucher number on an unassigned row means the fee was taken off that voucher, so its
        // link is set to null. Rows without one were never assigned and need no write.
        if (!item->text(colVoucher).trimmed().isEmpty())
            cn.Call(QStringLiteral("sp_Update_RFVoucherDetails"), {item->text(colTrans), QVariant()});
    }
    pBar->setValue(0);
    for (int r = 0; r < lvwAllocated->topLevelItemCount(); ++r) {
        pBar->setValue(pBar->value() + 1);
        const QTreeWidgetItem *item = lvwAllocated->topLevelItem(r);
        // Unticked rows are passed over, not released: with five assigned rows and three ticked,
        // three updates are sent and the other two fees stay as the database has them.
        if (item->checkState(0) == Qt::Checked)
            cn.Call(QStringLiteral("sp_Update_RFVoucherDetails"), {item->text(colTrans), voucher});
    }
    pBar->hide();
    // No fee or amount goes with this call. The fees are tied to the voucher only by the number
    // written in the loop above, so the updates come first.
    cn.Call(QStringLiteral("sp_Insert_RFVoucher"),
            {voucher, date.toString(QStringLiteral("yyyy-MM-dd")), module1::EmployeeCode,
             p.ReadersFeeAPCode().trimmed(), p.DrWTaxCode().trimmed()});
}

namespace {
// Ties the window's name to the function that opens it. It has static storage, so it is still
// there after the registration below has returned.
const orl::forms::WindowDef rfvDetailWindow("frmRFVDetail", &hospital::fees::openFeeWindow<frmRFVDetail>);
} // namespace

// Stands outside the unnamed namespace so that other units can call it; the definition it
// registers is visible only here.
void orl_register_hospital_frmRFVDetail()
{
    orl::forms::registerWindow(rfvDetailWindow);
}

/*
 * Enters and edits credit memos, which are kept as AP rows with a negative amount, journal lines
 * in APDT and invoice lines in INVOICE. Leaving the number box decides between a new memo and a
 * stored one, which LoadMemo then reads in; TransType and checkedNumber_ remember that decision,
 * and stamp_ the state the memo was read in. Save passes SaveChecks to SaveMemo, which describes
 * the whole save as a set of steps and hands them to books::saveDocument. Conditions the user was
 * told about in SaveChecks are tested again in the guard step, because the books may have changed
 * since. Form_Load has to run before the window is used, as it fills the grids' layout and the two
 * lists.
 */
#include "books/payables/frmCreditMemoEntry.h"

#include "books/MoneyTotals.h"
#include "books/payables/APBookWindow.h"
#include "books/payables/VoucherChecks.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherJournal.h"
#include "books/payables/VoucherBalance.h"
#include "books/payables/VoucherParts.h"
#include "books/payables/VendorBox.h"

#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/Module2.h"
#include "core/clsUserAccess.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsVendor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSysInfo>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {

// The books keep 40 characters of an invoice number.
constexpr int kInvoiceLength = 40;

// Maps an apostrophe to the null character and anything else to upper case. "cm12" is thus entered
// as "CM12", which matters because the prefix test in MemoHeaderChecked is case-sensitive.
QChar memoKey(QChar c)
{
    return c == u'\'' ? QChar() : c.toUpper();
}

// Accepts what either reading takes: an amount in the regional format, or plain numeric text.
bool isNumber(const QString &text)
{
    return module1::RegionalAmount(text.trimmed()).has_value() || module1::IsNumeric(text);
}

// Cuts trailing blanks and keeps leading ones, unlike trimmed(): "CM12  " becomes "CM12", while "
// CM12" stays as it is. The number and the reference go through it before they are looked up in
// AP.
QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

// Builds the widgets and connects them without reading the books. The References page is always
// built here; Form_Load takes it out of the tabs where it is not wanted.
frmCreditMemoEntry::frmCreditMemoEntry(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCreditMemoEntry"));
    setWindowTitle(QStringLiteral("Data Entry"));
    auto *outer = new QVBoxLayout(this);
    const payables::ToolsMenu tools = payables::addToolsMenu(this, outer);
    QAction *mnuAccount = tools.accounts;
    QAction *mnuVendors = tools.vendors;

    auto *band = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Credit Memo"), this);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    title->setFont(tf);
    lblTransType = new QLabel(this);
    lblTransType->setObjectName(QStringLiteral("lblTransType"));
    lblTransType->setFont(tf);
    lblTransType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band->addWidget(title);
    band->addWidget(lblTransType, 1);
    outer->addLayout(band);

    auto *top = top_ = new QHBoxLayout;
    auto *frame = new QGroupBox(this);
    auto *g = new QGridLayout(frame);
    const payables::FrameBoxes box{frame};
    // Dates are shown in the short format of the application's default locale, with a pop-up
    // calendar.
    auto date = [frame](const char *name) {
        auto *d = new QDateTimeEdit(frame);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
        return d;
    };
    txtVoucher = box.line("txtVoucher");
    chkNew = new QCheckBox(QStringLiteral("&Next number"), frame);
    chkNew->setObjectName(QStringLiteral("chkNew"));
    auto *cm = new QHBoxLayout;
    cm->addWidget(txtVoucher);
    cm->addWidget(chkNew);
    g->addWidget(box.label("CM No."), 0, 0);
    g->addLayout(cm, 0, 1);
    txtReference = box.line("txtReference");
    g->addWidget(box.label("Voucher No."), 1, 0);
    g->addWidget(txtReference, 1, 1);
    cboType = new QComboBox(frame);
    cboType->setObjectName(QStringLiteral("cboType"));
    g->addWidget(box.label("Payable Type"), 1, 2);
    g->addWidget(cboType, 1, 3);
    dtpInvDate = date("dtpInvDate");
    g->addWidget(box.label("Date"), 2, 0);
    g->addWidget(dtpInvDate, 2, 1);
    cboTerms = new QComboBox(frame);
    cboTerms->setObjectName(QStringLiteral("cboTerms"));
    g->addWidget(box.label("Terms"), 2, 2);
    g->addWidget(cboTerms, 2, 3);
    txtAmount = box.line("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    g->addWidget(box.label("Amount"), 3, 0);
    g->addWidget(txtAmount, 3, 1);
    dtpDueDate = date("dtpDueDate");
    g->addWidget(box.label("Due Date"), 3, 2);
    g->addWidget(dtpDueDate, 3, 3);
    txtVendorID = box.line("txtVendorID");
    cmdVendID = new QPushButton(QStringLiteral("..."), frame);
    cmdVendID->setObjectName(QStringLiteral("cmdVendID"));
    cmdVendID->setFixedWidth(28);
    cmdVendID->setFocusPolicy(Qt::ClickFocus);
    cmdVendID->setAutoDefault(false);
    auto *vend = new QHBoxLayout;
    vend->addWidget(txtVendorID);
    vend->addWidget(cmdVendID);
    g->addWidget(box.label("Vendor ID"), 4, 0);
    g->addLayout(vend, 4, 1);
    txtPayee = box.line("txtPayee");
    // The payee is not typed: it follows from the vendor, from the credited voucher or from the
    // loaded memo.
    txtPayee->setEnabled(false);
    g->addWidget(box.label("Payee"), 4, 2);
    g->addWidget(txtPayee, 4, 3);
    txtDescription = new QPlainTextEdit(frame);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setMaximumHeight(60);
    // Tab leaves the text instead of going into it. Enter is handled in eventFilter.
    txtDescription->setTabChangesFocus(true);
    g->addWidget(box.label("Particulars"), 5, 0, Qt::AlignTop);
    g->addWidget(txtDescription, 5, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    top->addWidget(frame, 1);
    auto *buttons = buttons_ = new QVBoxLayout;
    const char *caps[3] = {"&Save", "&Ignore", "&Close"};
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(caps[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
        cmdOption[i]->setMinimumWidth(100);
        buttons->addWidget(cmdOption[i]);
    }
    buttons->addStretch();
    top->addLayout(buttons);
    outer->addLayout(top);

    tabVoucher = new QTabWidget(this);
    tabVoucher->setObjectName(QStringLiteral("tabVoucher"));
    fraReferences = new QWidget(tabVoucher);
    auto *v1 = new QVBoxLayout(fraReferences);
    grdInvoice = new ctlGrid(fraReferences);
    grdInvoice->setObjectName(QStringLiteral("grdInvoice"));
    grdInvoice->setMinimumSize(640, 160);
    v1->addWidget(grdInvoice, 1);
    auto *tot = new QHBoxLayout;
    tot->addStretch();
    tot->addWidget(new QLabel(QStringLiteral("  Total Invoices"), fraReferences));
    lblTotInvoice = new QLabel(QStringLiteral("0.00"), fraReferences);
    lblTotInvoice->setObjectName(QStringLiteral("lblTotInvoice"));
    lblTotInvoice->setMinimumWidth(110);
    lblTotInvoice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotInvoice->setFrameShape(QFrame::Panel);
    tot->addWidget(lblTotInvoice);
    v1->addLayout(tot);
    tabVoucher->addTab(fraReferences, QStringLiteral("References"));
    fraAccounts = new QWidget(tabVoucher);
    auto *v2 = new QVBoxLayout(fraAccounts);
    grdAccounts = new ctlGrid(fraAccounts);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setMinimumSize(640, 160);
    v2->addWidget(grdAccounts, 1);
    tabVoucher->addTab(fraAccounts, QStringLiteral("Account Entries"));
    outer->addWidget(tabVoucher, 1);

    // Each call puts its second widget directly after its first, so the chain comes out right only
    // if the pairs run in this order. After the journal grid the focus goes to Close, then Ignore,
    // then Save.
    setTabOrder(txtVoucher, txtReference);
    setTabOrder(txtReference, dtpInvDate);
    setTabOrder(dtpInvDate, txtAmount);
    setTabOrder(txtAmount, txtVendorID);
    setTabOrder(txtVendorID, txtDescription);
    setTabOrder(txtDescription, cboType);
    setTabOrder(cboType, cboTerms);
    setTabOrder(cboTerms, dtpDueDate);
    setTabOrder(dtpDueDate, grdInvoice);
    setTabOrder(grdInvoice, grdAccounts);
    setTabOrder(grdAccounts, cmdOption[2]);
    setTabOrder(cmdOption[2], cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[0]);
    setTabOrder(cmdOption[0], chkNew);

    for (QLineEdit *e : {txtVoucher, txtReference, txtVendorID})
        orl::forms::setKeyFilter(e, memoKey);
    for (QWidget *w : std::initializer_list<QWidget *>{txtVoucher, txtReference, txtAmount, txtVendorID, cboType,
                                                       cboTerms, dtpInvDate, dtpDueDate})
        orl::forms::enterMovesNext(w);
    // The Enter typed in Particulars stays in the text, then the focus moves on.
    txtDescription->installEventFilter(this);
    txtVendorID->installEventFilter(this);

    orl::forms::setValidator(txtVoucher, [this](bool &c) { txtVoucher_Validate(c); });
    // The flag is read each time the check runs, not when it is installed. While fromReturn_ is
    // set, the reference check cannot replace the vendor and payee, and the amount check cannot
    // rewrite the amount.
    orl::forms::setValidator(txtReference, [this](bool &c) {
        if (!fromReturn_)
            txtReference_Validate(c);
    });
    orl::forms::setValidator(txtVendorID, [this](bool &c) { txtVendorID_Validate(c); });
    orl::forms::setValidator(txtAmount, [this](bool &c) {
        if (!fromReturn_)
            txtAmount_Validate(c);
    });
    orl::forms::setValidator(dtpInvDate, [this](bool &c) { dtpInvDate_Validate(c); });
    orl::forms::setValidator(dtpDueDate, [this](bool &c) { dtpDueDate_Validate(c); });
    // This check takes no cancel: leaving the terms box recalculates the due date and cannot be
    // refused.
    orl::forms::setValidator(cboTerms, [this](bool &) { cboTerms_Validate(); });
    // Ignore and Close can always be pressed; the vendor's "..." searches
    // what was typed and leaves the vendor's check due until it passes.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdOption[1], cmdOption[2]})
        orl::forms::setCausesValidation(w, false);
    orl::forms::setLookupButton(txtVendorID, cmdVendID);

    // The menu actions open their windows straight from a lambda, with no ORL_PROC of their own,
    // and are therefore wrapped one by one.
    auto guarded = [](auto f) { return orl::trail::guarded(f); };
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_0_Click(); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_1_Click(); });
    connect(cmdOption[2], &QPushButton::clicked, this, [this] { cmdOption_2_Click(); });
    connect(cmdVendID, &QPushButton::clicked, this, [this] { cmdVendID_Click(); });
    connect(chkNew, &QCheckBox::clicked, this, [this] { chkNew_Click(); });
    // tabBarClicked reports the user's clicks, so the page chosen by code in Form_Load does not
    // pull the focus into the invoice grid. A click beside the tabs gives index -1, for which
    // widget() returns null and nothing happens.
    connect(tabVoucher, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (tabVoucher->widget(index) == fraReferences)
            grdInvoice->setFocus();
    });
    connect(mnuAccount, &QAction::triggered, this, guarded([this](auto &&...) {
                orl::forms::openWindow(QStringLiteral("frmBuildAcct"), this);
            }));
    connect(mnuVendors, &QAction::triggered, this, guarded([this](auto &&...) {
                orl::forms::openWindow(QStringLiteral("frmBuildVendors"), this);
            }));
    connect(grdInvoice, &ctlGrid::ValidateEntry, this, [this](bool &c) { grdInvoice_ValidateEntry(c); });
    connect(grdInvoice, &ctlGrid::AfterValidate, this, [this] { grdInvoice_AfterValidate(); });
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, [this](bool &c) { grdAccounts_ValidateEntry(c); });
    connect(grdAccounts, &ctlGrid::FocusEntry, this, [this] { grdAccounts_FocusEntry(); });
}

frmCreditMemoEntry::~frmCreditMemoEntry() = default;

// The line break is inserted by hand because returning true keeps the key from the text box, which
// would otherwise add its own. F10 in the vendor box opens the vendor window, and other keys go on
// to QDialog.
bool frmCreditMemoEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == txtDescription && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            txtDescription->insertPlainText(QStringLiteral("\n"));
            orl::forms::moveToNext(txtDescription);
            return true;
        }
        if (watched == txtVendorID && k->key() == Qt::Key_F10) {
            orl::trail::guarded([this] { orl::forms::openWindow(QStringLiteral("frmBuildVendors"), this); })();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tells whether the page is still among the tabs: indexOf gives -1 once it was removed. Removing a
// tab does not delete the page, so grdInvoice remains usable and is still loaded and saved.
bool frmCreditMemoEntry::referencesShown() const
{
    return tabVoucher->indexOf(fraReferences) >= 0;
}

// The grids and lists are set up first because Clear_Values writes into row 1 of both grids and
// selects the first entry of both lists.
void frmCreditMemoEntry::Form_Load()
{
    ORL_PROC("frmCreditMemoEntry.Form_Load");
    InitGridInvoice();
    InitGrdAccounts();
    InitTerms();
    InitAPType();
    Clear_Values();
    grdAccounts->setRows(2);
    // Invoice lines are kept at one site only.
    if (module1::Client.trimmed().toUpper() != u"QEX" && referencesShown())
        tabVoucher->removeTab(tabVoucher->indexOf(fraReferences));
    tabVoucher->setCurrentWidget(fraAccounts);
    txtVoucher->setFocus();
    ORL_ENDS;
}

// Row 0 carries the captions and row 1 is the first line to fill. The number filter covers the
// amounts; invoice numbers and dates are judged by grdInvoice_ValidateEntry.
void frmCreditMemoEntry::InitGridInvoice()
{
    ORL_PROC("frmCreditMemoEntry.InitGridInvoice");
    grdInvoice->setCols(6);
    grdInvoice->setRows(2);
    grdInvoice->SetColWidth(0, 250);
    grdInvoice->SetColWidth(invNo, 2000);
    grdInvoice->SetColWidth(invDate, 1800);
    grdInvoice->SetColWidth(invAmount, 2000);
    grdInvoice->SetText(0, invNo, QStringLiteral("Invoice #"));
    grdInvoice->SetText(0, invDate, QStringLiteral("Date"));
    grdInvoice->SetText(0, invAmount, QStringLiteral("Amount"));
    grdInvoice->SetColumnFilter(invAmount, ctlGrid::FilterNumber);
    ORL_RAISES;
}

// Widths and captions are read by column number, so a change of columns has to be made in both
// arrays and in the count above them.
void frmCreditMemoEntry::InitGrdAccounts()
{
    ORL_PROC("frmCreditMemoEntry.InitGrdAccounts");
    grdAccounts->setCols(5);
    grdAccounts->setRows(2);
    const qint16 widths[5] = {0, 1440, 5490, 1545, 1530};
    const char *caps[5] = {"", "Account Code", "Description", "Debit", "Credit"};
    for (qint16 c = 0; c < 5; ++c) {
        grdAccounts->SetColWidth(c, widths[c]);
        grdAccounts->SetText(0, c, QString::fromLatin1(caps[c]));
    }
    grdAccounts->SetColumnFilter(acCode, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(acDesc, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(acDebit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnFilter(acCredit, ctlGrid::FilterNumber);
    ORL_RAISES;
}

// PaymentTerms must stay in the order of the box: SaveMemo uses the box's current index directly
// as an index into it. Index 0 stands for "not chosen" and is refused at the save.
void frmCreditMemoEntry::InitTerms()
{
    ORL_PROC("frmCreditMemoEntry.InitTerms");
    PaymentTerms = payables::fillTermsBox(cboTerms);
    ORL_RAISES;
}

// PayableTypes runs parallel to its box in the same way, and SaveMemo takes the stored code from
// it by index.
void frmCreditMemoEntry::InitAPType()
{
    ORL_PROC("frmCreditMemoEntry.InitAPType");
    PayableTypes = payables::fillPayableTypeBox(cboType, false);
    ORL_RAISES;
}

void frmCreditMemoEntry::SetTerm(const QString &termsID)
{
    payables::selectTerm(cboTerms, PaymentTerms, termsID);
}

void frmCreditMemoEntry::SetType(qint16 code)
{
    payables::selectPayableType(cboType, PayableTypes, code);
}

// Besides the boxes this forgets the last number decision and the stamp, so the next number typed
// is judged afresh and no earlier memo is compared. ShowNextNumber must come last, since
// ClearHeader empties the label it writes to.
void frmCreditMemoEntry::Clear_Values()
{
    ORL_PROC("frmCreditMemoEntry.Clear_Values");
    stamp_.clear();
    for (QLineEdit *e : {txtReference, txtVoucher, txtVendorID, txtAmount, txtPayee})
        e->clear();
    TransType.clear();
    checkedNumber_.clear();
    ClearHeader();
    ClearRow(grdInvoice, {invNo, invDate, invAmount});
    ClearRow(grdAccounts, {acCode, acDesc, acDebit, acCredit});
    ShowNextNumber();
    ORL_RAISES;
}

// Both lists go back to entry 0, which MemoHeaderChecked refuses, so terms and type have to be
// chosen for the next memo or come from its vendor. Both dates start at the present moment.
void frmCreditMemoEntry::ClearHeader()
{
    txtDescription->clear();
    lblTransType->clear();
    cboType->setCurrentIndex(0);
    cboTerms->setCurrentIndex(0);
    const QDateTime now = QDateTime::currentDateTime();
    dtpInvDate->setDateTime(now);
    dtpDueDate->setDateTime(now);
}

// Cutting the grid to two rows drops the later lines but leaves the text of row 1, which is why
// its cells are blanked one by one.
void frmCreditMemoEntry::ClearRow(ctlGrid *grid, std::initializer_list<qint16> cols)
{
    grid->setRows(2);
    grid->setRow(1);
    for (qint16 c : cols)
        grid->SetText(1, c, QString());
}

// The number in brackets is a preview and is not reserved. The number actually used is drawn
// during the save and can differ if another memo was saved in the meantime.
void frmCreditMemoEntry::ShowNextNumber()
{
    if (chkNew->isChecked())
        lblTransType->setText(QStringLiteral("(") + module1::GetNextCreditMemo() + QStringLiteral(")"));
}

// With the box ticked no number is typed: the field is emptied and locked, and txtVoucher_Validate
// returns at once. Clearing the tick opens the field again and removes the preview.
void frmCreditMemoEntry::chkNew_Click()
{
    ORL_PROC("frmCreditMemoEntry.chkNew_Click");
    if (chkNew->isChecked()) {
        txtVoucher->clear();
        lblTransType->setText(QStringLiteral("(") + module1::GetNextCreditMemo() + QStringLiteral(")"));
        module1::LockTextBox(txtVoucher, true);
    } else {
        lblTransType->clear();
        module1::LockTextBox(txtVoucher, false);
    }
    ORL_ENDS;
}

// ---- Header fields ----------------------------------------------------------

void frmCreditMemoEntry::txtReference_Validate(bool &cancel)
{
    // A blank reference is accepted, as a memo need not credit a particular voucher. Otherwise the
    // voucher must be on file and not cancelled, or the entry is refused.
    ORL_PROC("frmCreditMemoEntry.txtReference_Validate");
    if (txtReference->text().isEmpty())
        return;
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT VendorID, Payee, Cancelled FROM AP WHERE Voucher = ?"), {rtrim(txtReference->text())});
    if (rs.eof()) {
        orl::forms::MsgBox(QStringLiteral("APV Number does not exist! Please enter another."), orl::forms::OKOnly,
                           Icon::Exclamation);
        cancel = true;
        return;
    }
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
        orl::forms::MsgBox(QStringLiteral("Voucher number was already cancelled! Please enter another."),
                           orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    // The credited voucher's vendor replaces whatever was typed, because SaveChecks refuses a memo
    // whose vendor differs from it.
    txtVendorID->setText(rs.text(QStringLiteral("VendorID")));
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    ORL_ENDS;
}

// Only a new memo takes over the vendor's usual type and terms; a memo being edited keeps those it
// was stored with. The due date is not moved here but when the terms box is left.
void frmCreditMemoEntry::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmCreditMemoEntry.txtVendorID_Validate");
    clsVendor vendor;
    if (payables::vendorLeft(txtVendorID, txtPayee, vendor, cancel) && TransType == u"NEW") {
        SetType(vendor.APType);
        SetTerm(QString::number(vendor.APTerm));
    }
    ORL_ENDS;
}

// Searches with what is already in the box. Focus goes back to the vendor box because this method
// sets neither type nor terms: leaving the box does that, through txtVendorID_Validate.
void frmCreditMemoEntry::cmdVendID_Click()
{
    ORL_PROC("frmCreditMemoEntry.cmdVendID_Click");
    clsVendor vendor;
    if (payables::vendorPicked(txtVendorID, txtPayee, vendor, txtVendorID->text()))
        txtVendorID->setFocus();
    ORL_ENDS;
}

// For a new memo the due date first follows the memo's date; cboTerms_Validate then adds the days
// of the terms. An edited memo keeps its stored due date.
void frmCreditMemoEntry::dtpInvDate_Validate(bool &)
{
    if (TransType == u"NEW")
        dtpDueDate->setDateTime(dtpInvDate->dateTime());
}

// A memo dated 15 March with terms of 30 days falls due on 14 April. The count starts from the
// memo's date, not from the present due date, so leaving the box twice does not add the days
// twice.
void frmCreditMemoEntry::cboTerms_Validate()
{
    if (TransType != u"NEW")
        return;
    dtpDueDate->setDateTime(dtpInvDate->dateTime().addDays(payables::chosenTermDays(cboTerms, PaymentTerms)));
}

void frmCreditMemoEntry::dtpDueDate_Validate(bool &cancel)
{
    if (!payables::dueDateAccepted(dtpInvDate, dtpDueDate))
        cancel = true;
}

// Blank is let through here and stopped at the save, where the amount must be greater than zero.
// An accepted amount is rewritten in the standard format.
void frmCreditMemoEntry::txtAmount_Validate(bool &cancel)
{
    ORL_PROC("frmCreditMemoEntry.txtAmount_Validate");
    if (txtAmount->text().isEmpty())
        return;
    if (!isNumber(txtAmount->text())) {
        orl::forms::MsgBox(QStringLiteral("Invalid amount!"), orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    txtAmount->setText(module1::FormatAmount(module1::Value(txtAmount->text())));
    ORL_ENDS;
}

// ---- Grids ------------------------------------------------------------------

void frmCreditMemoEntry::grdInvoice_ValidateEntry(bool &cancel)
{
    // Each column has its own rule, and the cell is refused by setting cancel. Blank entries pass
    // in all three columns.
    ORL_PROC("frmCreditMemoEntry.grdInvoice_ValidateEntry");
    const QString entry = grdInvoice->TextEntry();
    switch (grdInvoice->Col()) {
    case invNo: {
        const int len = int(rtrim(entry).size());
        // A numeric invoice number is looked up for this vendor and refused if another voucher
        // holds it; a hit on the memo's own number is allowed, so an edited memo can keep its
        // lines. Other numbers are limited to 25 characters. A numeric one of 30 digits therefore
        // passes, while 30 characters with letters do not.
        if (!entry.trimmed().isEmpty() && module1::IsNumeric(entry)) {
            orl::db::Recordset rs =
                module1::Connection->Call(QStringLiteral("sp_Load_Invoice"), {entry, rtrim(txtVendorID->text())});
            if (!rs.eof() && rs.text(QStringLiteral("ApVoucher")) != txtVoucher->text()) {
                orl::forms::MsgBox(QStringLiteral("Invoice number was already used by APV ") +
                                       rs.text(QStringLiteral("ApVoucher")) + QStringLiteral("."),
                                   orl::forms::OKOnly, Icon::Information);
                cancel = true;
                break;
            }
        } else if (len > 25) {
            orl::forms::MsgBox(QStringLiteral("Please limit length to 25 chars."), orl::forms::OKOnly,
                               Icon::Information);
            cancel = true;
            break;
        }
        // A longer number would be cut by the save without a word.
        if (len > kInvoiceLength) {
            orl::forms::MsgBox(QStringLiteral("Please limit length to 40 chars."), orl::forms::OKOnly,
                               Icon::Information);
            cancel = true;
        }
        break;
    }
    case invDate:
        if (!entry.trimmed().isEmpty() && !module1::ValidDate(entry))
            cancel = true;
        break;
    case invAmount:
        if (!entry.trimmed().isEmpty() && !isNumber(entry)) {
            orl::forms::MsgBox(QStringLiteral("Invalid amount!"), orl::forms::OKOnly, Icon::Exclamation);
            cancel = true;
        } else if (const std::optional<Money> typed = books::typedAmount(entry)) {
            // The total is worked out as if the typed amount were already in its row, so one that
            // would leave the range is refused before it gets into the grid.
            books::refusedInCell(invoiceTotalWith(grdInvoice->Row(), *typed).has_value(), cancel);
        }
        break;
    default:
        break;
    }
    ORL_ENDS;
}

// A line given a number but no date takes the memo's date; a date already there is kept. The total
// is then refreshed, which also rewrites the memo's amount.
void frmCreditMemoEntry::grdInvoice_AfterValidate()
{
    ORL_PROC("frmCreditMemoEntry.grdInvoice_AfterValidate");
    const qint16 r = grdInvoice->Row();
    if (grdInvoice->Col() == invNo && grdInvoice->GetText(r, invDate).isEmpty())
        grdInvoice->SetText(r, invDate, orl::controls::shortDate(dtpInvDate->date()));
    DisplayTotInvoice();
    ORL_ENDS;
}

// The invoices' total with `value` as the amount of row `row` (0: as the
// grid stands), or nothing past the range. The row being typed counts even
// before its number is in.
std::optional<Money> frmCreditMemoEntry::invoiceTotalWith(qint16 row, Money value) const
{
    std::optional<Money> total = Money();
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r) {
        const QString amount = grdInvoice->GetText(r, invAmount);
        // Rows start at 1, so passing row 0 replaces nothing. Rows of 100.00, 200.00 without an
        // invoice number, and 300.00 add up to 400.00; if the second is the row being typed, its
        // new value counts as well.
        if (r == row)
            total = books::added(total, value);
        else if (!grdInvoice->GetText(r, invNo).trimmed().isEmpty() && isNumber(amount))
            total = books::added(total, module1::Value(amount));
    }
    return total;
}

// The invoice total also becomes the memo's amount, replacing whatever was in that box. A caller
// that must keep the amount, as LoadMemo does for a memo without invoices, has to skip this call.
void frmCreditMemoEntry::DisplayTotInvoice()
{
    const Money total = books::fitting(invoiceTotalWith(0, Money()));
    totInvoice_ = total;
    lblTotInvoice->setText(module1::FormatAmount(total));
    txtAmount->setText(module1::FormatAmount(total));
}

void frmCreditMemoEntry::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmCreditMemoEntry.grdAccounts_ValidateEntry");
    const qint16 c = grdAccounts->Col();
    // The amount columns of this grid's layout: the returns memo's differ.
    if (c == colDebit_ || c == colCredit_) {
        if (const std::optional<Money> typed = books::typedAmount(grdAccounts->TextEntry())) {
            const qint16 r = grdAccounts->Row();
            // The entry is put in place of the old value in its own column, and both column totals
            // are then required to be within range.
            books::refusedInCell(books::columnTotalWith(*grdAccounts, colDebit_, r, c, *typed) &&
                                     books::columnTotalWith(*grdAccounts, colCredit_, r, c, *typed),
                                 cancel);
        }
        return;
    }
    // A blank code passes here. If its line carries an amount, MemoAccountsNamed catches it at the
    // save.
    if (c != acCode || grdAccounts->TextEntry().trimmed().isEmpty())
        return;
    clsAccount account;
    if (!payables::acceptAccountCell(grdAccounts, colDesc_, account))
        cancel = true;
    ORL_ENDS;
}

// Entering the debit cell on the payables account's line fills in the memo's amount, as a credit
// memo debits that account. This happens at each visit, so a different figure typed there is
// replaced the next time the cell gets the focus.
void frmCreditMemoEntry::grdAccounts_FocusEntry()
{
    const qint16 r = grdAccounts->Row();
    if (grdAccounts->Col() == colDebit_ && grdAccounts->GetText(r, acCode).trimmed() == module1::APAcct)
        grdAccounts->SetText(r, colDebit_, module1::FormatAmount(module1::Value(txtAmount->text())));
}

// ---- Number box and loading ---------------------------------------------------

void frmCreditMemoEntry::txtVoucher_Validate(bool &cancel)
{
    // Decides whether the number starts a new memo or opens a stored one. The refusals come in a
    // fixed order: paid, cancelled, posted, month closed; only then is the user asked about
    // editing. SaveChecks runs the field checks again, so each path must also cope with a second
    // pass over the same number.
    ORL_PROC("frmCreditMemoEntry.txtVoucher_Validate");
    if (chkNew->isChecked())
        return;
    // The paid amount goes into a module-wide variable, not a local one, so each check of a number
    // replaces its value.
    module1::AmountPaid = module1::GetAPVPaid(txtVoucher->text());
    if (!module1::AmountPaid.isZero()) {
        orl::forms::MsgBox(QStringLiteral("Check has been prepared for the Credit Memo Number. You can no longer edit it."),
                           orl::forms::OKOnly, Icon::Information);
        cancel = true;
        return;
    }
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT Posted, Cancelled FROM AP WHERE Voucher = ?"),
                                                      {rtrim(txtVoucher->text())});
    const QString number = rtrim(txtVoucher->text());
    if (rs.eof()) {
        // Checked again at the save, a number already found new keeps the
        // terms and due date chosen since; a memo of a return keeps the return's.
        const bool again = TransType == u"NEW" && checkedNumber_ == number;
        TransType = QStringLiteral("NEW");
        checkedNumber_ = number;
        // A new memo has no stored state to compare with, so a stamp left from an earlier one is
        // dropped.
        stamp_.clear();
        lblTransType->setText(QStringLiteral("New Credit Memo"));
        if (again || fromReturn_)
            return;
        cboTerms->setCurrentIndex(0);
        dtpDueDate->setDateTime(QDateTime::currentDateTime());
        return;
    }
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
        orl::forms::MsgBox(QStringLiteral("Credit Memo number was cancelled! Please enter another."), orl::forms::OKOnly,
                           Icon::Exclamation);
        cancel = true;
        return;
    }
    if (rs.Fields(QStringLiteral("Posted")).toInt() != 0) {
        orl::forms::MsgBox(QStringLiteral("Credit Memo number was already posted! Please enter another."),
                           orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    rs.Close();
    // A closed month is closed: its memo is neither edited nor redated.
    if (StoredMonthClosed(rtrim(txtVoucher->text()))) {
        orl::forms::MsgBox(QStringLiteral("Credit Memo ") + rtrim(txtVoucher->text()) +
                               QStringLiteral(" belongs to a closed month and can no longer be edited."),
                           orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    // Checked again at the save, the memo open for editing is not asked for and loaded again.
    if (TransType == u"EDIT" && checkedNumber_ == number)
        return;
    // Any answer but Yes refuses the number, and the window keeps what it held before.
    if (orl::forms::MsgBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::YesNo,
                           Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes) {
        cancel = true;
        return;
    }
    LoadMemo(rtrim(txtVoucher->text()));
    ORL_ENDS;
}

// Replaces the header and both grids with the stored memo. txtVoucher_Validate calls it after
// finding the row and ruling out a paid, cancelled, posted or closed memo, and none of that is
// tested again here.
void frmCreditMemoEntry::LoadMemo(const QString &number)
{
    ORL_PROC("frmCreditMemoEntry.LoadMemo");
    orl::db::Connection &cn = *module1::Connection;
    // Read before the memo, so a save made elsewhere while it loads still counts.
    stamp_.load(number);
    orl::db::Recordset ap = cn.Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {number});
    TransType = QStringLiteral("EDIT");
    checkedNumber_ = number;
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    txtReference->setText(ap.text(QStringLiteral("Reference")));
    txtVendorID->setText(ap.text(QStringLiteral("VendorID")));
    txtPayee->setText(ap.text(QStringLiteral("Payee")));
    txtDescription->setPlainText(ap.text(QStringLiteral("Particular")));
    // Ten characters hold the "yyyy-MM-dd" part. If no date can be read, the picker keeps its
    // present value.
    const QDate date = orl::controls::readDate(ap.text(QStringLiteral("VoucherDate")).left(10));
    if (date.isValid())
        dtpInvDate->setDate(date);
    const QDate due = orl::controls::readDate(ap.text(QStringLiteral("DueDate")).left(10));
    if (due.isValid())
        dtpDueDate->setDate(due);
    // AP keeps the memo's amount negative: a stored -1,500.00 is shown as 1,500.00, and SaveMemo
    // turns the sign back.
    txtAmount->setText(module1::FormatAmount(-ap.Fields(QStringLiteral("Amount")).toMoney()));
    SetTerm(ap.text(QStringLiteral("TermsID")));
    SetType(qint16(ap.Fields(QStringLiteral("APType")).toInt()));

    // Row 1 is blanked before the lines are read, so a memo without journal lines does not show
    // those of the one before. The loop relies on acCode to acCredit being consecutive columns.
    grdAccounts->setRows(2);
    for (qint16 c = acCode; c <= acCredit; ++c)
        grdAccounts->SetText(1, c, QString());
    qint32 r = 0;
    orl::db::Recordset dt = cn.Open(
        QStringLiteral("SELECT Code, Description, Debit, Credit FROM APDT WHERE Voucher = ? ORDER BY SeqNo"),
        {number.trimmed()});
    for (; !dt.eof(); dt.MoveNext()) {
        ++r;
        if (r >= grdAccounts->Rows())
            grdAccounts->setRows(qint16(r + 1));
        grdAccounts->SetText(qint16(r), acCode, dt.text(QStringLiteral("Code")));
        grdAccounts->SetText(qint16(r), acDesc, dt.text(QStringLiteral("Description")));
        grdAccounts->SetText(qint16(r), acDebit, module1::FormatAmount(dt.Fields(QStringLiteral("Debit")).toMoney()));
        grdAccounts->SetText(qint16(r), acCredit, module1::FormatAmount(dt.Fields(QStringLiteral("Credit")).toMoney()));
    }
    grdAccounts->setRow(1);

    grdInvoice->setRows(2);
    for (qint16 c : {invNo, invDate, invAmount})
        grdInvoice->SetText(1, c, QString());
    r = 0;
    orl::db::Recordset inv = cn.Open(
        QStringLiteral("SELECT Invoice, InvDate, Amount FROM INVOICE WHERE APVoucher = ? ORDER BY SeqNo"), {number});
    for (; !inv.eof(); inv.MoveNext()) {
        ++r;
        if (r >= grdInvoice->Rows())
            grdInvoice->setRows(qint16(r + 1));
        grdInvoice->SetText(qint16(r), invNo, inv.text(QStringLiteral("Invoice")));
        const QDate d = orl::controls::readDate(inv.text(QStringLiteral("InvDate")).left(10));
        grdInvoice->SetText(qint16(r), invDate, d.isValid() ? orl::controls::shortDate(d) : QString());
        grdInvoice->SetText(qint16(r), invAmount, module1::FormatAmount(inv.Fields(QStringLiteral("Amount")).toMoney()));
    }
    grdInvoice->setRow(1);
    // Without invoice lines the total would be 0.00 and would wipe out the amount just loaded, so
    // it is worked out only if there was at least one.
    if (r > 0)
        DisplayTotInvoice();
    ORL_RAISES;
}

// ---- Ignore, Close, Save ------------------------------------------------------

void frmCreditMemoEntry::cmdOption_1_Click()
{
    // Drops the entries without asking and logs that it was done. Nothing in the books has to be
    // undone, since the memo is written only by the save.
    ORL_PROC("frmCreditMemoEntry.cmdOption_1_Click");
    module1::SaveUserLog(QStringLiteral("Ignore changes in Credit Memo"));
    Clear_Values();
    txtVoucher->setFocus();
    ORL_ENDS;
}

// The qualified name runs QDialog's own reject even if a derived class overrides it.
void frmCreditMemoEntry::cmdOption_2_Click()
{
    QDialog::reject();
}

// The three locals link the two halves of the save: SaveChecks fills them, and SaveMemo reads them
// through references once the checks have run. The window is cleared only after success, so a
// refused memo can be corrected and saved again.
void frmCreditMemoEntry::cmdOption_0_Click()
{
    ORL_PROC("frmCreditMemoEntry.cmdOption_0_Click");
    orl::forms::Hourglass cursor(orl::forms::Hourglass::Deferred);
    QString typed;
    bool exists = false, editing = false;
    if (!SaveMemo([&] { return SaveChecks(cursor, typed, exists, editing); }, typed, exists, editing))
        return;
    Clear_Values();
    txtVoucher->setFocus();
    ORL_ENDS;
}

// Makes the tests that can be settled with the user before anything is written. It returns true to
// go on, and by then it has set typed, exists and editing for the steps in SaveMemo.
bool frmCreditMemoEntry::SaveChecks(orl::forms::Hourglass &cursor, QString &typed, bool &exists, bool &editing)
{
    ORL_PROC("frmCreditMemoEntry.SaveChecks");
    if (!payables::mayChangeAPBook(true))
        return false;
    // Runs the boxes' own checks again, which is why txtVoucher_Validate has branches for a number
    // it has already decided on.
    if (!orl::forms::validateFields(this))
        return false;
    const QDate date = dtpInvDate->date();
    // A missing number and an empty journal are both reported before the save stops, so the user
    // learns of the two at once.
    bool failed = false;
    if (txtVoucher->text().trimmed().isEmpty() && !chkNew->isChecked()) {
        payables::refused(QStringLiteral("Please check CM No. It should not be blank."),
                          Icon::Exclamation, grdAccounts);
        failed = true;
    }
    if (grdAccounts->GetText(1, acCode).trimmed().isEmpty()) {
        payables::refused(QStringLiteral("Please Account Entries! It should not be blank."),
                          Icon::Exclamation, grdAccounts);
        failed = true;
    }
    if (failed)
        return false;
    // The "CM" prefix is asked of a typed number and not of one still to be drawn.
    if (!MemoHeaderChecked(!chkNew->isChecked()) || !MemoAccountsNamed(acCode, acDebit, acCredit))
        return false;
    // Lines typed before their totals were checked, or loaded, are tested
    // again: a total past the range is refused, never saved.
    const Money debits = books::fitting(books::columnTotalWith(*grdAccounts, acDebit, 0, 0, Money()));
    const Money credits = books::fitting(books::columnTotalWith(*grdAccounts, acCredit, 0, 0, Money()));
    if (debits != credits)
        return payables::refused(QStringLiteral("Total Debit and and Total Credit do not tally!"),
                                 Icon::Exclamation, grdAccounts);
    // A credit memo lowers the payable: a nil or negative one would not.
    if (module1::Value(txtAmount->text()) <= Money())
        return payables::refused(QStringLiteral("The credit memo amount must be greater than zero."),
                                 Icon::Exclamation, txtAmount);
    // A memo in a closed month would never reach the ledger.
    if (modPeriod::CheckPeriodDate(date, 0) == 2)
        return payables::refused(QStringLiteral("This period is already closed. Please use current date."),
                                 Icon::Information);
    const QString reference = rtrim(txtReference->text());
    if (!reference.isEmpty()) {
        // Checked again although the reference box has its own check: that one is skipped for a
        // memo of a return, and the vendor may have been changed after the reference filled it in.
        // The vendors are compared without regard to case or outer blanks.
        orl::db::Recordset ref = module1::Connection->Open(
            QStringLiteral("SELECT VendorID, Cancelled FROM AP WHERE Voucher = ?"), {reference});
        if (ref.eof())
            return payables::refused(QStringLiteral("APV Number does not exist! Please enter another."),
                                     Icon::Exclamation,
                                     txtReference);
        if (ref.Fields(QStringLiteral("Cancelled")).toInt() != 0)
            return payables::refused(QStringLiteral("Voucher number was already cancelled! Please enter another."),
                                     Icon::Exclamation, txtReference);
        if (ref.text(QStringLiteral("VendorID")).trimmed().compare(txtVendorID->text().trimmed(), Qt::CaseInsensitive) != 0)
            return payables::refused(QStringLiteral("The credited voucher belongs to another vendor."),
                                     Icon::Exclamation,
                                     txtVendorID);
    }

    // The deferred hourglass appears from here on, after the messages of the checks above.
    cursor.show();
    typed = rtrim(txtVoucher->text());
    // With the next number asked for, text in the number box does not count and exists stays
    // false. A memo opened for editing is on file, so its save asks before overwriting too.
    exists = !chkNew->isChecked() && !typed.isEmpty() &&
                        !module1::Connection->Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {typed}).eof();
    if (exists && orl::forms::MsgBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"),
                                     orl::forms::YesNo, Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes) {
        grdAccounts->setFocus();
        return false;
    }
    // A memo opened for editing that is gone by now is not saved as a new one.
    editing = exists || (TransType == u"EDIT" && !chkNew->isChecked() && !typed.isEmpty());
    return true;
    ORL_RAISES;
}

// Builds the first day of the stored period: "202403" becomes "20240301", read as 1 March 2024,
// and code 2 from CheckPeriodDate means closed. The stored period is used because the date in the
// window may already have been changed. An unknown number or an unreadable period counts as not
// closed.
bool frmCreditMemoEntry::StoredMonthClosed(const QString &number)
{
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT Period FROM AP WHERE Voucher = ?"), {number});
    if (rs.eof())
        return false;
    const QDate first = QDate::fromString(rs.text(QStringLiteral("Period")) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return first.isValid() && modPeriod::CheckPeriodDate(first, 0) == 2;
}

// Serves the guard step for an edited memo. An empty text means that it may still be saved.
QString frmCreditMemoEntry::MemoChangedMeanwhile(const QString &number)
{
    return payables::changedMeanwhile(number, QStringLiteral("Credit Memo ") + number,
                                      QStringLiteral("applied to a payment"));
}

// Repeats, in the guard step, what SaveChecks found out about the credited voucher, since another
// user may have deleted, cancelled or reassigned it in between. Empty means unchanged; a blank
// reference has nothing to test, and a blank vendor leaves out the vendor comparison.
QString frmCreditMemoEntry::CreditedChangedMeanwhile(const QString &reference, const QString &vendor)
{
    if (reference.isEmpty())
        return QString();
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT VendorID, Cancelled FROM AP WHERE Voucher = ?"), {reference});
    const QString named = QStringLiteral("AP Voucher ") + reference;
    if (rs.eof())
        return named + QStringLiteral(" was deleted by another user. Nothing was saved.");
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return named + QStringLiteral(" was cancelled by another user. Nothing was saved.");
    if (!vendor.trimmed().isEmpty() &&
        rs.text(QStringLiteral("VendorID")).trimmed().compare(vendor.trimmed(), Qt::CaseInsensitive) != 0)
        return named + QStringLiteral(" now belongs to another vendor. Nothing was saved.");
    return QString();
}

// With 1,000.00 left on the credited voucher, a memo of 1,000.00 passes and one of 1,200.00 is
// refused with both figures. The guard passes the memo's own number when it is being edited and an
// empty one when it is new. A memo without a reference has no balance to respect.
QString frmCreditMemoEntry::CreditBeyondBalance(const QString &reference, const QString &memo, Money amount)
{
    if (reference.trimmed().isEmpty())
        return QString();
    const Money left = payables::leftToCredit(*module1::Connection, reference, memo);
    if (payables::paysWithinBalance(amount, left))
        return QString();
    return QStringLiteral("This memo of %1 would take voucher %2 below zero: its balance is %3. Nothing was saved.")
        .arg(payables::regionalAmount(amount), reference.trimmed(), payables::regionalAmount(left));
}

// Looks in AP as a whole, because vouchers and credit memos share that table and a number may be
// held by either.
QString frmCreditMemoEntry::NumberTaken(const QString &number)
{
    if (module1::Connection->Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {number}).eof())
        return QString();
    return QStringLiteral("Credit Memo number ") + number +
           QStringLiteral(" is already used by another document. Nothing was saved.");
}

// Stops at the first thing missing. In both lists index 0 is the entry for "not chosen" and -1
// means no selection, so either is refused.
bool frmCreditMemoEntry::MemoHeaderChecked(bool typed)
{
    if (typed && !txtVoucher->text().startsWith(QStringLiteral("CM")))
        return payables::refused(QStringLiteral("Credit Memo Number must begin with \"CM\"."), Icon::Exclamation);
    if (!payables::filledIn(txtVendorID, QStringLiteral("Please enter vendor code.")))
        return false;
    if (cboType->currentIndex() <= 0)
        return payables::refused(QStringLiteral("Select the appropriate Payable Type for this voucher."),
                                 Icon::Information);
    if (cboTerms->currentIndex() <= 0)
        return payables::refused(QStringLiteral("Select the Terms for this voucher."), Icon::Information);
    return true;
}

// The columns are parameters because the journal grid does not have the same layout in each memo
// window. A line blank throughout passes and is later skipped by the save.
bool frmCreditMemoEntry::MemoAccountsNamed(qint16 codeCol, qint16 debitCol, qint16 creditCol)
{
    // A line with an amount and no account would leave the stored journal unbalanced.
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        if (grdAccounts->GetText(r, codeCol).trimmed().isEmpty() &&
            (!module1::Value(grdAccounts->GetText(r, debitCol)).isZero() ||
             !module1::Value(grdAccounts->GetText(r, creditCol)).isZero()))
            return payables::refused(QStringLiteral("Please enter an account for line #") + QString::number(r) +
                                         QStringLiteral("."),
                                     Icon::Information, grdAccounts);
    }
    return true;
}

// Removes the memo's invoice lines and writes the grid's afresh, which also covers lines the user
// deleted or emptied. The grid row becomes SeqNo, so skipped rows leave gaps but LoadMemo still
// reads the lines back in order. A date that cannot be read is stored as NULL, and amounts are
// rounded half-even to two decimals.
void frmCreditMemoEntry::WriteMemoInvoices(const QString &number, const QString &period, qint16 noCol, qint16 dateCol,
                                           qint16 amountCol)
{
    orl::db::Connection &cn = *module1::Connection;
    cn.Execute(QStringLiteral("DELETE FROM INVOICE WHERE APVoucher = ?"), {number});
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r) {
        const QString invoice = grdInvoice->GetText(r, noCol);
        if (invoice.trimmed().isEmpty())
            continue;
        const QDate d = orl::controls::readDate(grdInvoice->GetText(r, dateCol).trimmed());
        cn.Execute(QStringLiteral("INSERT INTO INVOICE (APVoucher, Invoice, RR, PO, InvDate, Amount, Period, VendorID, "
                                  "SeqNo, Source) VALUES (?, ?, '', '', ?, ?, ?, ?, ?, 'AP')"),
                   {number, invoice.left(kInvoiceLength).trimmed(),
                    d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(),
                    QVariant::fromValue(module1::Value(grdInvoice->GetText(r, amountCol)).roundHalfEven(2)), period,
                    txtVendorID->text().trimmed(), QVariant::fromValue<qint64>(r)});
    }
}

// Only describes the save: the steps run when saveDocument is called at the end. exists and
// editing come in as references because SaveChecks sets them during that call; copies taken here
// would still hold their first values.
bool frmCreditMemoEntry::SaveMemo(const std::function<bool()> &checks, const QString &typed, const bool &exists,
                                  const bool &editing)
{
    ORL_PROC("frmCreditMemoEntry.SaveMemo");
    orl::db::Connection &cn = *module1::Connection;
    books::DocumentSave save;
    save.checks = checks;
    // A memo opened for editing that is gone by now is not saved as a new one.
    save.guard = [&] {
        // A new memo compares no stamp; one opened for editing, the stamp it was read with.
        if (!editing)
            stamp_.clear();
        if (editing)
            if (QString changed = MemoChangedMeanwhile(typed); !changed.isEmpty())
                return changed;
        // Runs for new and edited memos alike, before the balance is tested, so a voucher that is
        // gone is reported as such and not as a matter of amounts.
        if (QString gone = CreditedChangedMeanwhile(rtrim(txtReference->text()), txtVendorID->text()); !gone.isEmpty())
            return gone;
        return CreditBeyondBalance(rtrim(txtReference->text()), editing ? typed : QString(),
                                   module1::Value(txtAmount->text()));
    };
    save.stamp = &stamp_;
    save.right = QStringLiteral("AP");
    // The number is drawn inside the transaction, so two saves never share it,
    // and a new memo never replaces a document that holds the number.
    save.number = [&] {
        // Only an edited memo keeps the number in the box; any other takes the next one from
        // GetNextCreditMemo. That number is tested against AP before it is claimed.
        if (editing)
            return typed;
        const QString number = module1::GetNextCreditMemo();
        if (const QString taken = NumberTaken(number); !taken.isEmpty())
            books::refuseSave(taken);
        module1::ClaimNewNumber(module1::NumberedBook::APVoucher, number);
        return number;
    };
    save.write = [&](const QString &number) {
        const QDate date = dtpInvDate->date();
        const QString period = module1::GetPeriod(date);
        // An index of -1 would become a huge number as size_t, so it is raised to 0 first. The
        // bounds tests below then store NULL terms or type 0 when the list has no such entry.
        const size_t term = size_t(std::max(0, cboTerms->currentIndex()));
        const size_t type = size_t(std::max(0, cboType->currentIndex()));
        const QVariant termsID = term < PaymentTerms.size() ? QVariant(PaymentTerms[term].TermsID) : QVariant();
        const qint64 apType = type < PayableTypes.size() ? PayableTypes[type].Code : 0;
        // Apostrophes in the particulars are stored as backquotes, character 96, so a text read
        // back by LoadMemo shows the replaced character.
        QString particular = txtDescription->toPlainText().trimmed();
        particular.replace(u'\'', QChar(96));
        // Stored with the opposite sign: 1,500.00 in the box becomes -1,500.00 in AP. The journal
        // and invoice lines keep the signs they have in the grids.
        const Money amount = -module1::Value(txtAmount->text());
        // The memo counts as trade as soon as one journal line is on the main payables account.
        bool trade = false;
        for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
            if (grdAccounts->GetText(r, acCode) == module1::APAcct)
                trade = true;

        // Asked before the row is inserted, while AP still shows whether this number was on file.
        const QString action = Module2::APAuditAction(number);
        // The order must match the placeholders of the UPDATE below, with the number last for its
        // WHERE.
        const QVariantList values{txtVendorID->text(),
                                  txtReference->text(),
                                  date.toString(QStringLiteral("yyyy-MM-dd")),
                                  termsID,
                                  dtpDueDate->date().toString(QStringLiteral("yyyy-MM-dd")),
                                  particular,
                                  QVariant::fromValue(amount),
                                  txtPayee->text(),
                                  period,
                                  module1::EmployeeCode,
                                  trade ? 1 : 0,
                                  apType,
                                  number};
        // A new memo gets a bare row first, and the UPDATE after it fills the row in, so new and
        // edited memos share one list of columns. The ID is one above the highest: 42 after 41,
        // and 1 in an empty table.
        if (!editing)
            cn.Execute(QStringLiteral("INSERT INTO AP (Voucher, Paid, TransDate, ID, HostName) VALUES (?, 0, ?, "
                                      "(SELECT COALESCE(MAX(ID), 0) + 1 FROM AP), ?)"),
                       {number, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        QSysInfo::machineHostName()});
        // Saving also sets Posted, Cancelled and Others back to 0, whatever the row held before.
        cn.Execute(QStringLiteral("UPDATE AP SET VendorID = ?, Reference = ?, VoucherDate = ?, TermsID = ?, DueDate = ?, "
                                  "Particular = ?, Amount = ?, Payee = ?, Period = ?, Encoder = ?, Trade = ?, APType = ?, "
                                  "Posted = 0, Cancelled = 0, Others = 0 WHERE Voucher = ?"),
                   values);
        module1::Save_AuditLog_Err(QStringLiteral("AP"), module1::APAcct, number, action);

        // The journal is replaced as a whole, and lines without an account are left out.
        // MemoAccountsNamed has already made sure that such lines carry no amount, so leaving them
        // out keeps the stored journal in balance.
        Module2::Query_Delete_APDT(number).Execute();
        for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
            if (grdAccounts->GetText(r, acCode).trimmed().isEmpty())
                continue;
            Module2::Query_Insert_APDT(number, grdAccounts->GetText(r, acCode), QString(), grdAccounts->GetText(r, acDesc),
                                       module1::Value(grdAccounts->GetText(r, acDebit)),
                                       module1::Value(grdAccounts->GetText(r, acCredit)), period, r)
                .Execute();
        }
        WriteMemoInvoices(number, period, invNo, invDate, invAmount);
        // The part after "CM" gives the counter: "CM000123" is read as 123, and 124 is stored as
        // the next number. An edited memo leaves the counter alone, or an old number would set it
        // back.
        if (!editing)
            cn.Execute(QStringLiteral("UPDATE SYS SET CreditMemo = ?"), {QVariant::fromValue<qint64>(number.mid(2).toLongLong() + 1)});
        return QString();
    };
    // The log wording follows exists, the answer found by SaveChecks, and the message names the
    // number actually used, which a user who asked for the next one has not seen yet.
    save.saved = [&](const QString &saved) {
        module1::SaveUserLog((exists ? QStringLiteral("Edited Credit Memo: ") : QStringLiteral("Created Credit Memo: ")) +
                             saved);
        orl::forms::MsgBox(saved + QStringLiteral(" successfully saved."), orl::forms::OKOnly, Icon::Information);
    };
    return books::saveDocument(save);
    ORL_RAISES;
}

// ---- Registration -----------------------------------------------------------

namespace {
// Ties the name "frmCreditMemoEntry" to this class, so that the window can be opened by name.
const orl::forms::WindowDef creditMemoWindow = payables::apBookWindow<frmCreditMemoEntry>("frmCreditMemoEntry");
} // namespace

// Has to be called once at start-up, before the window is first opened by name.
void orl_register_books_frmCreditMemoEntry()
{
    orl::forms::registerWindow(creditMemoWindow);
}

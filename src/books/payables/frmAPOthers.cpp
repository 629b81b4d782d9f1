/*
 * Enters or edits an AP voucher that settles open items of one account for one vendor. Locking an
 * account-vendor pair opens the two frames, and the check of the voucher number then decides
 * between a new voucher and an edit, which governs the defaults filled in later. Payments typed
 * against the open items add up to the voucher amount, and for a new voucher that total also fills
 * the first two journal lines. Save compares items, amount and journal, tests the voucher again
 * against the books and then replaces its stored lines. SelectedAccount, TransType, stamp_ and
 * settingUp_ carry the state between these steps, so Clear_Values has to run before the next
 * voucher starts.
 */
#include "books/payables/frmAPOthers.h"

#include "books/GridHeadings.h"
#include "books/payables/APBookWindow.h"
#include "books/payables/EntryWindow.h"
#include "books/payables/VoucherChecks.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherJournal.h"
#include "books/payables/VoucherParts.h"
#include "books/payables/VendorBox.h"

#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/Module2.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsVendor.h"

#include <QApplication>
#include <QHash>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;
using payables::fieldText;

namespace {
// Columns of the references grid, in the order of the headings in InitGridVoucher; column 0 has no
// width, so data starts at 1. The last two are zero wide as well: they keep batch type and batch
// number apart, and the save and overpaidItem read them from there instead of splitting the joined
// text in apoVouNo.
enum ApoVouCol : qint16 { apoVouNo = 1, apoVouDate, apoVouOrig, apoVouOpen, apoVouPay, apoVouBalance, apoVouType, apoVouNum };
// Columns of the journal grid. The values must follow the heading order in InitGrdAccounts, or
// amounts would be read from the wrong column.
enum ApoAcctCol : qint16 { apoAcCode = 1, apoAcDesc, apoAcDebit, apoAcCredit };
// The values are the positions in which the constructor adds the pages, so a page put in between
// must be reflected here.
enum ApoTab { apoTabReferences = 0, apoTabAccounts = 1 };

// Voucher numbers are digits only: a text that a number reader would also
// take ("1e5", "-3", "1,000") is not one.
bool apoDigitsOnly(const QString &s)
{
    // Static, so the pattern is compiled once. At least one digit is required, which makes an
    // empty text fail too.
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

// The next number of the same width ("000123" -> "000124").
QString apoNextNumber(const QString &digits)
{
    // Counts on the text itself rather than through an integer, so a long number cannot overflow
    // and leading zeros survive.
    QString out = digits;
    int i = int(out.size()) - 1;
    // Adds one from the right with a carry: in "000199" both nines turn to zero, the 1 becomes 2
    // and the loop stops, giving "000200".
    for (; i >= 0; --i) {
        if (out[i] == u'9') {
            out[i] = u'0';
        } else {
            out[i] = QChar(out[i].unicode() + 1);
            break;
        }
    }
    // The index drops below zero only when no digit could take the carry: "999" has become "000"
    // by now and gets a 1 in front, "1000", so the width grows by one. An empty text comes out as
    // "1".
    return i < 0 ? u'1' + out : out;
}

// Drops spaces at the end only; leading spaces stay, which trimmed() would remove as well.
QString apoTrimEnd(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}
} // namespace

// Builds the form from top to bottom, then attaches the field checks and the signals. The grids
// and lists are still empty afterwards; Form_Load fills them.
frmAPOthers::frmAPOthers(QWidget *parent) : EntryWindow(QStringLiteral("frmAPOthers"), parent)
{
    auto *pick = new QHBoxLayout;
    cboAccounts = new QComboBox(this);
    cboAccounts->setObjectName(QStringLiteral("cboAccounts"));
    cboAccounts->setEditable(false);
    cboAccounts->setMinimumWidth(320);
    cmdLock = new QPushButton(QStringLiteral("..."), this);
    cmdLock->setObjectName(QStringLiteral("cmdLock"));
    cmdLock->setFixedWidth(28);
    // In a Qt dialog Enter can press an auto-default button, so the small picker buttons opt out
    // of that role.
    cmdLock->setAutoDefault(false);
    pick->addWidget(cboAccounts, 1);
    pick->addWidget(cmdLock);
    main->addLayout(pick);

    auto *band = new QHBoxLayout;
    auto *Frame7 = new QGroupBox(this);
    auto *b7 = new QVBoxLayout(Frame7);
    lblFormName = new QLabel(QStringLiteral("lblFormName"), Frame7);
    lblFormName->setObjectName(QStringLiteral("lblFormName"));
    QFont tf = lblFormName->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    lblFormName->setFont(tf);
    b7->addWidget(lblFormName);
    band->addWidget(Frame7, 2);
    auto *Frame6 = new QGroupBox(this);
    auto *b6 = new QVBoxLayout(Frame6);
    lblTransType = new QLabel(Frame6);
    lblTransType->setObjectName(QStringLiteral("lblTransType"));
    lblTransType->setFont(tf);
    b6->addWidget(lblTransType);
    band->addWidget(Frame6, 1);
    main->addLayout(band);

    fraInvoice = new QGroupBox(this);
    fraInvoice->setObjectName(QStringLiteral("fraInvoice"));
    auto *g = new QGridLayout(fraInvoice);
    const payables::FrameBoxes box{fraInvoice};
    g->addWidget(box.label("Vendor ID"), 0, 0);
    auto *vend = new QHBoxLayout;
    txtVendorID = box.line("txtVendorID");
    cmdVendID = new QPushButton(QStringLiteral("..."), fraInvoice);
    cmdVendID->setFixedWidth(28);
    cmdVendID->setAutoDefault(false);
    vend->addWidget(txtVendorID);
    vend->addWidget(cmdVendID);
    g->addLayout(vend, 0, 1);
    g->addWidget(box.label("Payee"), 1, 0);
    txtPayee = box.line("txtPayee");
    g->addWidget(txtPayee, 1, 1, 1, 3);
    g->addWidget(box.label("Voucher No."), 2, 0);
    txtVoucher = box.line("txtVoucher");
    g->addWidget(txtVoucher, 2, 1);
    g->addWidget(box.label("Date"), 3, 0);
    dtpInvDate = box.date("dtpInvDate");
    g->addWidget(dtpInvDate, 3, 1);
    g->addWidget(box.label("Due Date"), 4, 0);
    dtpDueDate = box.date("dtpDueDate");
    g->addWidget(dtpDueDate, 4, 1);
    g->addWidget(box.label("Terms"), 2, 2);
    cboTerms = new QComboBox(fraInvoice);
    cboTerms->setObjectName(QStringLiteral("cboTerms"));
    g->addWidget(cboTerms, 2, 3);
    g->addWidget(box.label("Payable Type"), 3, 2);
    cboType = new QComboBox(fraInvoice);
    cboType->setObjectName(QStringLiteral("cboType"));
    g->addWidget(cboType, 3, 3);
    g->addWidget(box.label("Amount"), 4, 2);
    txtAmount = box.line("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    g->addWidget(txtAmount, 4, 3);
    g->addWidget(box.label("Particulars"), 5, 0);
    txtDescription = box.line("txtDescription");
    g->addWidget(txtDescription, 5, 1, 1, 3);
    auto *frame3 = new QGroupBox(QStringLiteral("Totals"), fraInvoice);
    auto *t3 = new QGridLayout(frame3);
    // Builds a read-only, right-aligned total box. DisplayDebitCredit writes these boxes and
    // Clear_Values empties them; the user cannot type in them.
    auto total = [frame3](const char *name) {
        auto *e = new QLineEdit(frame3);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        return e;
    };
    t3->addWidget(new QLabel(QStringLiteral("Debits"), frame3), 0, 0);
    txtDebits = total("txtDebits");
    t3->addWidget(txtDebits, 0, 1);
    t3->addWidget(new QLabel(QStringLiteral("Credits"), frame3), 1, 0);
    txtCredits = total("txtCredits");
    t3->addWidget(txtCredits, 1, 1);
    t3->addWidget(new QLabel(QStringLiteral("Difference"), frame3), 2, 0);
    txtDifference = total("txtDifference");
    t3->addWidget(txtDifference, 2, 1);
    g->addWidget(frame3, 0, 4, 6, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    main->addWidget(fraInvoice);

    fraEntry = new QGroupBox(this);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    auto *ve = new QVBoxLayout(fraEntry);
    tabVoucher = new QTabWidget(fraEntry);
    tabVoucher->setObjectName(QStringLiteral("tabVoucher"));
    const payables::GridPage references =
        payables::addGridPage(tabVoucher, QStringLiteral("grdVoucher"), QSize(720, 150), QStringLiteral("Total"));
    grdVoucher = references.grid;
    lblTotInvoice = references.total;
    references.layout->addLayout(references.totals);
    tabVoucher->addTab(references.page, QStringLiteral("References"));
    auto *Frame5 = new QWidget(tabVoucher);
    auto *v5 = new QVBoxLayout(Frame5);
    grdAccounts = new ctlGrid(Frame5);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setMinimumSize(720, 150);
    v5->addWidget(grdAccounts, 1);
    tabVoucher->addTab(Frame5, QStringLiteral("Account Entries"));
    ve->addWidget(tabVoucher);
    main->addWidget(fraEntry, 1);

    addEntryCommands();

    for (QWidget *w : std::initializer_list<QWidget *>{cboAccounts, txtVoucher, dtpInvDate, dtpDueDate, txtAmount,
                                                       txtVendorID, txtPayee, txtDescription, cboTerms, cboType})
        w->installEventFilter(this);
    // Each box's check, run by the shared field checks on leaving it and
    // again at Save while it is pending. A voucher left as it was accepted is
    // not loaded (nor asked about) again.
    orl::forms::setValidator(txtVoucher, [this](bool &cancel) {
        if (!acceptedVoucher_.isEmpty() && txtVoucher->text().trimmed() == acceptedVoucher_)
            return;
        txtVoucher_Validate(cancel);
        // The text is read again here because the check may have padded it: "123" is remembered as
        // "000123", which is what the box holds the next time it is left.
        if (!cancel)
            acceptedVoucher_ = txtVoucher->text().trimmed();
    });
    // The checks of the voucher date and of the terms only derive the due date, so they ignore the
    // cancel flag. The due date and the amount can be refused.
    orl::forms::setValidator(dtpInvDate, [this](bool &) { dtpInvDate_Validate(); });
    orl::forms::setValidator(dtpDueDate, [this](bool &cancel) { dtpDueDate_Validate(cancel); });
    orl::forms::setValidator(cboTerms, [this](bool &) { cboTerms_Validate(); });
    orl::forms::setValidator(txtAmount, [this](bool &cancel) { txtAmount_Validate(cancel); });
    orl::forms::setLookupButton(txtVendorID, cmdVendID);
    // Ignore and Close discard; the row buttons act on the grid only; the
    // account's "..." takes the pair chosen in the list.
    for (QPushButton *b : {cmdOption1, cmdOption2, cmdOption3, cmdOption4, cmdLock})
        orl::forms::setCausesValidation(b, false);

    connectEntryCommands();
    connect(cmdLock, &QPushButton::clicked, this, [this] { cmdLock_Click(); });
    connect(cmdVendID, &QPushButton::clicked, this, [this] { cmdVendID_Click(); });
    // The guard keeps tab changes made while the form is being set up from writing journal lines.
    connect(tabVoucher, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!settingUp_)
            tabVoucher_Click(tab);
    });
    connect(grdVoucher, &ctlGrid::FocusEntry, this, [this] { grdVoucher_FocusEntry(); });
    connect(grdVoucher, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdVoucher_ValidateEntry(cancel); });
    connect(grdVoucher, &ctlGrid::AfterValidate, this, [this] { grdVoucher_AfterValidate(); });
    connect(grdAccounts, &ctlGrid::FocusEntry, this, [this] { grdAccounts_FocusEntry(); });
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdAccounts_ValidateEntry(cancel); });
    connect(grdAccounts, &ctlGrid::AfterValidate, this, [this] { grdAccounts_AfterValidate(); });
    // Only the header boxes are watched here. The grids call markChanged from their own
    // AfterValidate handlers.
    payables::watchChanges(this, {txtVoucher, txtAmount, txtVendorID, txtPayee, txtDescription, cboType, cboTerms,
                                  dtpInvDate, dtpDueDate},
                           [this] { markChanged(); });
}

// ---- Opening and clearing ----------------------------------------------------

void frmAPOthers::Form_Load()
{
    ORL_PROC("frmAPOthers.Form_Load");
    settingUp_ = true;
    // The lists and grid headings must be in place before Clear_Values runs, because it selects
    // the first terms and type entries and blanks the grids column by column.
    InitList();
    InitGridVoucher();
    InitGrdAccounts();
    InitTerms();
    InitAPType();
    Clear_Values();
    Changed = false;
    settingUp_ = false;
    ORL_ENDS;
}

// Fills the box and two parallel lists in one pass: entry i of the box stands for AccountList[i]
// and VendorList[i], so the box must not be sorted or shortened on its own. When the procedure
// returns no rows, the former entries stay.
void frmAPOthers::InitList()
{
    ORL_PROC("frmAPOthers.InitList");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AcctVend"));
    if (!rs.eof()) {
        cboAccounts->clear();
        AccountList.clear();
        VendorList.clear();
        for (; !rs.eof(); rs.MoveNext()) {
            cboAccounts->addItem(fieldText(rs, "Description"));
            AccountList << fieldText(rs, "Acct");
            VendorList << fieldText(rs, "VendorID");
        }
    }
    // Nothing is preselected, so cmdLock_Click refuses until the user has chosen a pair.
    cboAccounts->setCurrentIndex(-1);
    ORL_ENDS;
}

void frmAPOthers::InitTerms()
{
    ORL_PROC("frmAPOthers.InitTerms");
    // TermsList runs parallel to the box; the save and the due date use the box's current index on
    // it.
    TermsList = payables::fillTermsBox(cboTerms);
    ORL_ENDS;
}

void frmAPOthers::InitAPType()
{
    ORL_PROC("frmAPOthers.InitAPType");
    // TypeList runs parallel to the box in the same way, and the save takes the type's code from
    // it by index.
    TypeList = payables::fillPayableTypeBox(cboType, false);
    ORL_ENDS;
}

void frmAPOthers::InitGrdAccounts()
{
    ORL_PROC("frmAPOthers.InitGrdAccounts");
    books::setHeadings(grdAccounts,
                       {{"", 0}, {"Account Code", 1440}, {"Description", 5490}, {"Debit", 1545}, {"Credit", 1530}});
    // The filters act while typing. They do not replace grdAccounts_ValidateEntry, which still
    // checks the finished amount or account code.
    grdAccounts->SetColumnFilter(apoAcCode, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(apoAcDesc, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(apoAcDebit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnFilter(apoAcCredit, ctlGrid::FilterNumber);
    ORL_ENDS;
}

void frmAPOthers::InitGridVoucher()
{
    ORL_PROC("frmAPOthers.InitGridVoucher");
    books::setHeadings(grdVoucher, {{"", 0}, {"APV No.", 1530}, {"APV Date", 1500}, {"Orig. Amount", 1500},
                                    {"APV Balance", 1500}, {"Amount to Pay", 1500}, {"Balance", 1500}, {"", 0},
                                    {"", 0}});
    grdVoucher->setRows(2);
    // Only Amount to Pay can be typed into. The other columns are loaded with the open items, and
    // grdVoucher_AfterValidate recomputes the balance.
    for (qint16 c : {apoVouNo, apoVouDate, apoVouOrig, apoVouOpen, apoVouBalance, apoVouType, apoVouNum})
        grdVoucher->SetColumnLock(c, true);
    grdVoucher->SetColumnFilter(apoVouPay, ctlGrid::FilterNumber);
    ORL_ENDS;
}

// Puts the form back to the point where a pair has to be locked: frames off, pair box on, amounts
// and lines empty. It leaves the selected pair and the vendor boxes alone, since cmdLock_Click
// sets the pair anew.
void frmAPOthers::Clear_Values()
{
    ORL_PROC("frmAPOthers.Clear_Values");
    stamp_.clear();
    // The former value is put back at the end instead of false, because Form_Load calls this while
    // its own setup is still running.
    const bool was = settingUp_;
    settingUp_ = true;
    fraInvoice->setEnabled(false);
    fraEntry->setEnabled(false);
    txtVoucher->clear();
    txtAmount->setText(QStringLiteral("0.00"));
    txtDescription->clear();
    Changed = false;
    TransType.clear();
    lblTransType->clear();
    cboType->setCurrentIndex(0);
    cboTerms->setCurrentIndex(0);
    dtpInvDate->setDateTime(QDateTime::currentDateTime());
    dtpDueDate->setDateTime(QDateTime::currentDateTime());
    lblTotInvoice->setText(QStringLiteral("0.00"));
    txtDebits->clear();
    txtCredits->clear();
    txtDifference->clear();
    TotalDebit = TotalCredit = Money();
    // Two rows are the heading and one line. Shrinking drops the lines below, but the first line
    // survives it and has to be blanked cell by cell.
    for (ctlGrid *grid : {grdAccounts, grdVoucher}) {
        grid->setRows(2);
        grid->setRow(1);
        for (qint16 c = 1; c < grid->Cols(); ++c)
            grid->SetText(1, c, QString());
    }
    // One heading row and three empty lines to type in.
    grdAccounts->setRows(4);
    cboAccounts->setEnabled(true);
    // Otherwise the same number entered for the next voucher would count as accepted, and neither
    // TransType nor the references would be set for it.
    acceptedVoucher_.clear();
    settingUp_ = was;
    ORL_ENDS;
}

// ---- The account-vendor pair -------------------------------------------------

void frmAPOthers::cmdLock_Click()
{
    // Fixes the account and vendor for the voucher being entered and opens the frames. The pair
    // box is disabled at the end so that the account cannot change under the references, the
    // journal and the save, which all use SelectedAccount.
    ORL_PROC("frmAPOthers.cmdLock_Click");
    const int i = cboAccounts->currentIndex();
    // An index of -1 means that nothing is chosen. The test also keeps both parallel lists from
    // being read past their end.
    if (i < 0 || i >= AccountList.size()) {
        orl::forms::MsgBox(QStringLiteral("There is no Account Specified!"), orl::forms::OKOnly, Icon::Critical,
                           QStringLiteral("MESSAGE"));
        return;
    }
    SelectedVendor = VendorList[i];
    SelectedAccount = AccountList[i];
    LoadVendor();
    lblFormName->setText(module1::GetAcctName(SelectedAccount, QString()));
    fraInvoice->setEnabled(true);
    fraEntry->setEnabled(true);
    cboAccounts->setEnabled(false);
    ORL_ENDS;
}

void frmAPOthers::cboAccounts_Enter()
{
    if (cboAccounts->currentIndex() >= 1)
        cmdLock_Click();
}

void frmAPOthers::LoadVendor()
{
    ORL_PROC("frmAPOthers.LoadVendor");
    clsVendor vendor;
    // A vendor that fails validation leaves the boxes as they are; cmdLock_Click then carries on
    // with the account.
    if (!vendor.Validate(SelectedVendor, QString()))
        return;
    const bool was = settingUp_;
    settingUp_ = true;
    txtVendorID->setText(vendor.VendorID);
    txtPayee->setText(vendor.Company);
    // The vendor's type and terms are defaults for a new voucher only. For an edit, the values
    // stored with the voucher must not be overwritten.
    if (TransType == u"NEW") {
        SetType(vendor.APType);
        SetTerm(QString::number(vendor.APTerm));
    }
    settingUp_ = was;
    ORL_RAISES;
}

void frmAPOthers::cmdVendID_Click()
{
    ORL_PROC("frmAPOthers.cmdVendID_Click");
    clsVendor vendor;
    // Only an actual pick marks the voucher as changed and returns the focus to the vendor box;
    // leaving the picker without one changes neither.
    if (payables::vendorPicked(txtVendorID, txtPayee, vendor, txtVendorID->text())) {
        markChanged();
        txtVendorID->setFocus();
    }
    ORL_ENDS;
}

void frmAPOthers::SetTerm(const QString &termsID)
{
    ORL_PROC("frmAPOthers.SetTerm");
    payables::selectTerm(cboTerms, TermsList, termsID);
    ORL_ENDS;
}

void frmAPOthers::SetType(qint16 code)
{
    ORL_PROC("frmAPOthers.SetType");
    payables::selectPayableType(cboType, TypeList, code);
    ORL_ENDS;
}

// ---- Header fields -------------------------------------------------------------

void frmAPOthers::dtpInvDate_Validate()
{
    ORL_PROC("frmAPOthers.dtpInvDate_Validate");
    // The due date of a new voucher starts again at the voucher date, and cboTerms_Validate then
    // counts the days of the terms from there. An edited voucher keeps its stored due date.
    if (TransType == u"NEW")
        dtpDueDate->setDateTime(dtpInvDate->dateTime());
    ORL_ENDS;
}

void frmAPOthers::cboTerms_Validate()
{
    ORL_PROC("frmAPOthers.cboTerms_Validate");
    if (TransType != u"NEW")
        return;
    // Always counted from the voucher date, not from the due date shown, so repeated checks do not
    // add up: a voucher dated the 1st of a 31-day month on 30 days falls due on the 31st, however
    // often the box is left.
    dtpDueDate->setDateTime(dtpInvDate->dateTime().addDays(payables::chosenTermDays(cboTerms, TermsList)));
    ORL_ENDS;
}

void frmAPOthers::dtpDueDate_Validate(bool &cancel)
{
    ORL_PROC("frmAPOthers.dtpDueDate_Validate");
    // The flag is only ever raised here, never lowered, so a refusal already set by the caller
    // stands.
    if (!payables::dueDateAccepted(dtpInvDate, dtpDueDate))
        cancel = true;
    ORL_ENDS;
}

void frmAPOthers::txtAmount_Validate(bool &cancel)
{
    ORL_PROC("frmAPOthers.txtAmount_Validate");
    if (!payables::amountBoxLeft(txtAmount, QStringLiteral("Invalid amount!")))
        cancel = true;
    ORL_ENDS;
}

void frmAPOthers::mnuAccount_Click()
{
    ORL_PROC("frmAPOthers.mnuAccount_Click");
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"), this);
    ORL_ENDS;
}

void frmAPOthers::mnuVendors_Click()
{
    ORL_PROC("frmAPOthers.mnuVendors_Click");
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), this);
    ORL_ENDS;
}

bool frmAPOthers::enterTaken(QObject *box)
{
    // The pair box alone has an Enter action of its own on this form; for every other box the
    // answer is false.
    if (box != cboAccounts)
        return false;
    cboAccounts_Enter();
    return true;
}

// ---- The voucher number --------------------------------------------------------

QString frmAPOthers::refusalOf(const QString &voucher, bool &information)
{
    // Tells why a voucher on file may not be edited here; an empty text means that it may, and a
    // number not on file is not refused. txtVoucher_Validate and the guard in Save_Routine both
    // ask this method, so typing and saving follow the same rules. The second argument only
    // selects the icon for the message.
    ORL_PROC("frmAPOthers.refusalOf");
    information = false;
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {voucher});
    if (rs.eof())
        return QString();
    using enum payables::EditHold;
    if (const auto refusal = payables::editRefusal(rs, {Cancelled, Posted, MonthClosed, Trade})) {
        information = refusal->icon == Icon::Information;
        return refusal->text;
    }
    // Set ahead of the account test, so that a refusal over the account shows the information
    // icon; it is lowered again when nothing is refused.
    information = true;
    const orl::db::Field acct = rs.Fields(QStringLiteral("Acct"));
    // A voucher stored without an account passes. One held by another account is refused, because
    // the save hands SelectedAccount to sp_Update_AP and would rebook it under the wrong account.
    if (!acct.IsNull() && acct.toString() != SelectedAccount)
        return QStringLiteral("Voucher was used for ") + acct.toString() + QStringLiteral(" account.");
    information = false;
    return QString();
    ORL_RAISES;
}

void frmAPOthers::txtVoucher_Validate(bool &cancel)
{
    // Settles whether the number starts a new voucher or edits one on file, and sets TransType,
    // the stamp and the references to match. Each refusal returns before TransType is touched.
    ORL_PROC("frmAPOthers.txtVoucher_Validate");
    const QString typed = txtVoucher->text().trimmed();
    // Brings digits to a width of six: "00123" is stripped to "123" and padded to "000123", "0"
    // becomes "000000", and "1234567" keeps its seven digits. Any other text is left as typed here
    // and turned down by SaveChecks.
    if (apoDigitsOnly(typed)) {
        QString digits = typed;
        digits.remove(QRegularExpression(QStringLiteral("^0+")));
        txtVoucher->setText(digits.rightJustified(6, u'0'));
    }
    const QString voucher = apoTrimEnd(txtVoucher->text());
    // Payment is tested before anything else, so a voucher that already has a check is refused
    // without first asking whether to edit it.
    module1::AmountPaid = module1::GetAPVPaid(voucher);
    if (!module1::AmountPaid.isZero()) {
        orl::forms::MsgBox(QStringLiteral("Check has been prepared for the AP Voucher Number. You can no longer edit it."),
                           orl::forms::OKOnly, Icon::Information);
        cancel = true;
        return;
    }
    const bool exists =
        !module1::Connection->Open(QStringLiteral("SELECT Voucher FROM AP WHERE Voucher = ?"), {voucher}).eof();
    if (!exists) {
        TransType = QStringLiteral("NEW");
        lblTransType->setText(QStringLiteral("New Voucher"));
        // Drops the stamp of a voucher loaded earlier, since the save is handed this same stamp.
        stamp_.clear();
    } else {
        bool information = false;
        // The reasons against an edit come before the question, so the user is not asked about a
        // voucher that cannot be opened.
        const QString refusal = refusalOf(voucher, information);
        if (!refusal.isEmpty()) {
            orl::forms::MsgBox(refusal, orl::forms::OKOnly, information ? Icon::Information : Icon::Exclamation);
            cancel = true;
            return;
        }
        if (orl::forms::MsgBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::YesNo,
                               Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes) {
            cancel = true;
            return;
        }
        TransType = QStringLiteral("EDIT");
        lblTransType->setText(QStringLiteral("Edit Voucher"));
        // Read before the voucher, so a save made elsewhere while it loads still counts.
        stamp_.load(voucher, txtVoucher->text());
        LoadVoucher(voucher);
    }
    // Runs last and for both cases, as the items depend on the padded number in the box as well as
    // on SelectedAccount.
    LoadReferences();
    ORL_ENDS;
}

// Fills the header and the journal from the books. The caller must have made sure that the voucher
// exists, because the header row is read without a test for an empty result.
void frmAPOthers::LoadVoucher(const QString &voucher)
{
    ORL_PROC("frmAPOthers.LoadVoucher");
    const bool was = settingUp_;
    settingUp_ = true;
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {voucher});
    // Only the first ten characters, the date part, are read. A date that cannot be read leaves
    // the picker as it was.
    const QDate date = orl::controls::readDate(fieldText(rs, "VoucherDate").left(10));
    if (date.isValid())
        dtpInvDate->setDateTime(date.startOfDay());
    txtVendorID->setText(fieldText(rs, "VendorID"));
    txtPayee->setText(fieldText(rs, "Payee"));
    txtAmount->setText(payables::regionalAmount(rs.Fields(QStringLiteral("Amount")).toMoney()));
    txtDescription->setText(fieldText(rs, "Particular"));
    SetTerm(fieldText(rs, "TermsID"));
    const orl::db::Field apType = rs.Fields(QStringLiteral("APType"));
    // A voucher stored without a type is treated as type 0.
    SetType(apType.IsNull() ? 0 : qint16(apType.toInt()));
    const QDate due = orl::controls::readDate(fieldText(rs, "DueDate").left(10));
    if (due.isValid())
        dtpDueDate->setDateTime(due.startOfDay());

    // Clears the journal first, so that a shorter voucher does not keep lines of the one before
    // below its own.
    grdAccounts->setRows(2);
    grdAccounts->setRow(1);
    for (qint16 c = 1; c < grdAccounts->Cols(); ++c)
        grdAccounts->SetText(1, c, QString());
    orl::db::Recordset lines = module1::Connection->Open(
        QStringLiteral("SELECT ACCT, DESCRIPTION, Debit, Credit FROM APDT WHERE Voucher = ? ORDER BY SeqNo"),
        {voucher.trimmed()});
    int r = 1;
    for (; !lines.eof(); lines.MoveNext(), ++r) {
        // Row 0 holds the headings, so n lines need n + 1 rows: the second line finds two rows and
        // makes them three, and the third makes them four.
        if (r >= grdAccounts->Rows())
            grdAccounts->setRows(qint16(r + 1));
        grdAccounts->SetText(qint16(r), apoAcCode, fieldText(lines, "ACCT"));
        grdAccounts->SetText(qint16(r), apoAcDesc, fieldText(lines, "DESCRIPTION"));
        grdAccounts->SetText(qint16(r), apoAcDebit, payables::regionalAmount(lines.Fields(QStringLiteral("Debit")).toMoney()));
        grdAccounts->SetText(qint16(r), apoAcCredit, payables::regionalAmount(lines.Fields(QStringLiteral("Credit")).toMoney()));
    }
    if (r > 1)
        DisplayDebitCredit();
    settingUp_ = was;
    ORL_RAISES;
}

void frmAPOthers::GetNextVoucher()
{
    // Proposes a number by the sw_APVNo setting: "0" counts on from the highest number in the
    // period of the voucher date, "1" takes the number kept in Sys, and any other value leaves the
    // box alone. It only proposes; the number is checked when the box is left and again at Save.
    ORL_PROC("frmAPOthers.GetNextVoucher");
    const QString P = module1::GetPeriod(dtpInvDate->date());
    QString proposal;
    if (module1::sw_APVNo == u"0") {
        orl::db::Recordset rs =
            module1::Connection->Open(QStringLiteral("SELECT Voucher FROM AP WHERE Period = ?"), {P});
        QString highest;
        for (; !rs.eof(); rs.MoveNext()) {
            QString v = fieldText(rs, "Voucher").trimmed();
            // Numbers containing anything but digits cannot be counted on and take no part in the
            // search.
            if (!apoDigitsOnly(v))
                continue;
            // Strips leading zeros but keeps the last digit, so "000" becomes "0". Length followed
            // by text order then ranks numbers of any size without converting them: "1000" beats
            // "999" by length, and "1240" beats "1239" by text.
            v.remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            if (highest.isEmpty() || v.size() > highest.size() || (v.size() == highest.size() && v > highest))
                highest = v;
        }
        // The first voucher of a period gets the period text followed by 0001.
        proposal = highest.isEmpty() ? P + QStringLiteral("0001") : apoNextNumber(highest);
    } else if (module1::sw_APVNo == u"1") {
        orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("Select * from Sys"));
        proposal = fieldText(rs, "Voucher").remove(u' ');
        // A short number is padded to the six digits that txtVoucher_Validate would give it, so
        // "42" is looked up below as "000042".
        if (!proposal.isEmpty() && proposal.size() < 6)
            proposal = proposal.rightJustified(6, u'0');
    } else {
        return;
    }
    // A number another voucher holds is never proposed: saving under it would
    // replace that voucher.
    if (apoDigitsOnly(proposal)) {
        // Steps on until a number is free: with 000124 and 000125 on file, a proposal of 000124
        // ends as 000126.
        while (!module1::Connection->Open(QStringLiteral("SELECT Voucher FROM AP WHERE Voucher = ?"), {proposal}).eof())
            proposal = apoNextNumber(proposal);
    }
    const bool was = settingUp_;
    settingUp_ = true;
    txtVoucher->setText(proposal);
    settingUp_ = was;
    ORL_ENDS;
}

// ---- Open items ------------------------------------------------------------------

void frmAPOthers::LoadReferences()
{
    // Rebuilds the references from the books for the number in the box and the locked account.
    // Whatever was typed as Amount to Pay before is replaced by what the procedure returns.
    ORL_PROC("frmAPOthers.LoadReferences");
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_AP_Others"), {txtVoucher->text(), SelectedAccount});
    grdVoucher->setRows(2);
    grdVoucher->setRow(1);
    for (qint16 c = 1; c < grdVoucher->Cols(); ++c)
        grdVoucher->SetText(1, c, QString());
    int n = 1;
    for (; !rs.eof(); rs.MoveNext(), ++n) {
        // The grid grows one row at a time as items arrive; with none, a single blank line
        // remains.
        if (n >= grdVoucher->Rows())
            grdVoucher->setRows(qint16(n + 1));
        const qint16 r = qint16(n);
        const QString type = fieldText(rs, "BatchType");
        const QString num = fieldText(rs, "BatchNum");
        const QDate date = orl::controls::readDate(fieldText(rs, "BatchDate").left(10));
        // This joined text is for display and becomes the invoice number in the save. The two
        // parts are stored separately below for anything that has to identify the item.
        grdVoucher->SetText(r, apoVouNo, type + u' ' + num);
        grdVoucher->SetText(r, apoVouDate, date.isValid() ? orl::controls::shortDate(date) : QString());
        grdVoucher->SetText(r, apoVouOrig, payables::regionalAmount(rs.Fields(QStringLiteral("O")).toMoney()));
        grdVoucher->SetText(r, apoVouOpen, payables::regionalAmount(rs.Fields(QStringLiteral("a")).toMoney()));
        grdVoucher->SetText(r, apoVouPay, payables::regionalAmount(rs.Fields(QStringLiteral("p")).toMoney()));
        grdVoucher->SetText(r, apoVouBalance, payables::regionalAmount(rs.Fields(QStringLiteral("B")).toMoney()));
        grdVoucher->SetText(r, apoVouType, type);
        grdVoucher->SetText(r, apoVouNum, num);
    }
    ORL_RAISES;
}

void frmAPOthers::grdVoucher_FocusEntry()
{
    ORL_PROC("frmAPOthers.grdVoucher_FocusEntry");
    if (grdVoucher->Col() != apoVouPay)
        return;
    const qint16 r = grdVoucher->Row();
    // Offers the full open amount, but only on the first line and only while its cell is empty, so
    // a payment already entered is not replaced. An item open for 800.00 is offered as 800.00.
    if (r == 1 && grdVoucher->GetText(r, apoVouPay).isEmpty())
        grdVoucher->SetText(r, apoVouPay, payables::regionalAmount(module1::Value(grdVoucher->GetText(r, apoVouOpen))));
    ORL_ENDS;
}

void frmAPOthers::grdVoucher_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmAPOthers.grdVoucher_ValidateEntry");
    if (grdVoucher->Col() != apoVouPay)
        return;
    const QString entry = grdVoucher->TextEntry();
    // An empty entry is let through without the amount checks, so a payment can be taken back.
    if (entry.trimmed().isEmpty())
        return;
    const auto pay = payables::typedAmount(entry);
    if (!pay) {
        orl::forms::MsgBox(payables::amountRefusal(entry, QStringLiteral("Invalid amount!")), orl::forms::OKOnly,
                           Icon::Exclamation);
        cancel = true;
        return;
    }
    // An item is settled up to what is left of it, never beyond.
    if (!payables::paysWithinBalance(*pay, module1::Value(grdVoucher->GetText(grdVoucher->Row(), apoVouOpen)))) {
        orl::forms::MsgBox(QStringLiteral("Amount to Pay should not be greater than Voucher Balance."),
                           orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
    }
    ORL_ENDS;
}

void frmAPOthers::grdVoucher_AfterValidate()
{
    ORL_PROC("frmAPOthers.grdVoucher_AfterValidate");
    markChanged();
    const qint16 r = grdVoucher->Row();
    // An item open for 1,000.00 with 400.00 to pay shows a balance of 600.00. The open amount
    // itself stays unchanged, as later entries on the line are checked against it.
    grdVoucher->SetText(r, apoVouBalance,
                        payables::regionalAmount(module1::Value(grdVoucher->GetText(r, apoVouOpen)) -
                                    module1::Value(grdVoucher->GetText(r, apoVouPay))));
    // The sum of all lines goes into both the total label and the Amount box, replacing an amount
    // typed by hand. SaveChecks compares these two.
    const Money total = ComputeTotalVouchers();
    lblTotInvoice->setText(payables::regionalAmount(total));
    txtAmount->setText(payables::regionalAmount(total));
    ORL_ENDS;
}

Money frmAPOthers::ComputeTotalVouchers() const
{
    Money total;
    for (int r = 1; r < grdVoucher->Rows(); ++r)
        total += module1::Value(grdVoucher->GetText(qint16(r), apoVouPay));
    return total;
}

// ---- The journal -------------------------------------------------------------------

void frmAPOthers::tabVoucher_Click(int tab)
{
    ORL_PROC("frmAPOthers.tabVoucher_Click");
    if (tab != apoTabAccounts)
        return;
    if (TransType == u"NEW") {
        const QString total = payables::regionalAmount(ComputeTotalVouchers());
        // Two lines and the heading need three rows.
        if (grdAccounts->Rows() < 3)
            grdAccounts->setRows(3);
        grdAccounts->SetText(1, apoAcCode, SelectedAccount);
        grdAccounts->SetText(1, apoAcDesc, module1::GetAcctName(SelectedAccount, QString()));
        grdAccounts->SetText(1, apoAcDebit, total);
        // The opposite side of each line is blanked, so that an amount left there cannot throw off
        // the totals.
        grdAccounts->SetText(1, apoAcCredit, QString());
        grdAccounts->SetText(2, apoAcCode, module1::APAcct);
        grdAccounts->SetText(2, apoAcDesc, module1::GetAcctName(module1::APAcct, QString()));
        grdAccounts->SetText(2, apoAcDebit, QString());
        grdAccounts->SetText(2, apoAcCredit, total);
        DisplayDebitCredit();
    }
    // The box opens on the current cell with its text, also when the page
    // gave the grid the focus before its lines were written.
    grdAccounts->setFocus();
    grdAccounts->ShowEntry();
    ORL_ENDS;
}

void frmAPOthers::grdAccounts_FocusEntry()
{
    // Fills in defaults as a cell is entered. The cell is written back in every case, and with its
    // own text when no default applies.
    ORL_PROC("frmAPOthers.grdAccounts_FocusEntry");
    const qint16 r = grdAccounts->Row();
    const qint16 c = grdAccounts->Col();
    QString text = grdAccounts->GetText(r, c);
    const QString code = grdAccounts->GetText(r, apoAcCode).trimmed();
    // The description is looked up again from the code on each entry, so the account's name
    // replaces other wording in the cell.
    if (c == apoAcDesc && !code.isEmpty())
        text = module1::GetAcctName(code, QString());
    if (text.trimmed().isEmpty() && r == 1 && c == apoAcDebit)
        text = payables::regionalAmount(module1::Value(txtAmount->text()));
    // Unlike the debit default above, this replaces a filled cell as well, so the credit to APAcct
    // follows the Amount box, with which SaveChecks requires the net credit to agree.
    if (c == apoAcCredit && code == module1::APAcct)
        text = payables::regionalAmount(module1::Value(txtAmount->text()));
    grdAccounts->SetText(r, c, text);
    ORL_ENDS;
}

void frmAPOthers::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmAPOthers.grdAccounts_ValidateEntry");
    // Debit and credit are checked as amounts, the code against the accounts; a description passes
    // unchecked.
    if (grdAccounts->Col() == apoAcDebit || grdAccounts->Col() == apoAcCredit) {
        if (!payables::amountAccepted(grdAccounts->TextEntry(), QStringLiteral("Invalid amount!")))
            cancel = true;
        return;
    }
    if (grdAccounts->Col() != apoAcCode)
        return;
    clsAccount account;
    if (!payables::acceptAccountCell(grdAccounts, apoAcDesc, account))
        cancel = true;
    ORL_ENDS;
}

void frmAPOthers::grdAccounts_AfterValidate()
{
    ORL_PROC("frmAPOthers.grdAccounts_AfterValidate");
    markChanged();
    if (grdAccounts->Col() == apoAcDebit || grdAccounts->Col() == apoAcCredit)
        DisplayDebitCredit();
    ORL_ENDS;
}

// Adds up the lines that have an account code and shows both sides with their difference. Lines
// without a code are left out, as the save does not write them either. Debits of 500.00 against
// credits of 450.00 show 50.00, so a positive difference means that credits are short.
void frmAPOthers::DisplayDebitCredit()
{
    ORL_PROC("frmAPOthers.DisplayDebitCredit");
    TotalDebit = TotalCredit = Money();
    for (int r = 1; r < grdAccounts->Rows(); ++r) {
        const qint16 row = qint16(r);
        if (grdAccounts->GetText(row, apoAcCode).trimmed().isEmpty())
            continue;
        TotalDebit += module1::Value(grdAccounts->GetText(row, apoAcDebit));
        TotalCredit += module1::Value(grdAccounts->GetText(row, apoAcCredit));
    }
    txtDebits->setText(payables::regionalAmount(TotalDebit));
    txtCredits->setText(payables::regionalAmount(TotalCredit));
    txtDifference->setText(payables::regionalAmount(TotalDebit - TotalCredit));
    ORL_ENDS;
}

// The net credit on APAcct, over as many lines as carry it: a credit of 1,000.00 on one line and a
// debit of 100.00 on another give 900.00. SaveChecks requires this to equal the voucher amount.
Money frmAPOthers::APVAcctAmount() const
{
    Money net;
    for (int r = 1; r < grdAccounts->Rows(); ++r) {
        const qint16 row = qint16(r);
        if (grdAccounts->GetText(row, apoAcCode) == module1::APAcct)
            net += module1::Value(grdAccounts->GetText(row, apoAcCredit)) -
                   module1::Value(grdAccounts->GetText(row, apoAcDebit));
    }
    return net;
}

// ---- Buttons ----------------------------------------------------------------------

void frmAPOthers::cmdOption1_Click()
{
    ORL_PROC("frmAPOthers.cmdOption1_Click");
    if (Changed) {
        // No keeps the voucher on the form.
        if (!discardAsked())
            return;
        module1::SaveUserLog(QStringLiteral("Ignore changes in AP Others Data Entry"));
    }
    // The order matters: clearing empties the number box and sets the voucher date to today, and
    // GetNextVoucher then takes the period from that date and fills the box.
    Clear_Values();
    GetNextVoucher();
    tabVoucher->setCurrentIndex(apoTabReferences);
    ORL_ENDS;
}

void frmAPOthers::cmdOption2_Click()
{
    ORL_PROC("frmAPOthers.cmdOption2_Click");
    // The question and the log entry apply only to unsaved changes; an untouched form closes at
    // once.
    if (Changed) {
        if (!discardAsked())
            return;
        module1::SaveUserLog(QStringLiteral("Exit AP - Others Data Entry"));
    }
    leave(false);
    ORL_ENDS;
}

void frmAPOthers::cmdOption3_Click()
{
    ORL_PROC("frmAPOthers.cmdOption3_Click");
    // Lines can be deleted from the journal page only, and never the heading in row 0. The
    // references come from the books and are left out by entering no payment.
    if (tabVoucher->currentIndex() != apoTabAccounts || grdAccounts->Row() < 1)
        return;
    if (orl::forms::MsgBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::YesNo, Icon::Question,
                           QStringLiteral("Warning!")) != orl::forms::Yes)
        return;
    grdAccounts->RemoveRow(grdAccounts->Row());
    // The totals follow the lines left.
    DisplayDebitCredit();
    markChanged();
    ORL_ENDS;
}

void frmAPOthers::cmdOption4_Click()
{
    ORL_PROC("frmAPOthers.cmdOption4_Click");
    grdAccounts->InsertRow(grdAccounts->Row());
    Changed = true;
    ORL_ENDS;
}

// ---- Save -------------------------------------------------------------------------

void frmAPOthers::cmdOption0_Click()
{
    ORL_PROC("frmAPOthers.cmdOption0_Click");
    // Starts deferred, and SaveChecks shows it once the checks on the form are through.
    orl::forms::Hourglass cursor(orl::forms::Hourglass::Deferred);
    bool trade = false;
    // trade is handed on by reference because SaveChecks sets it while Save_Routine is already
    // running; a copy would still hold false when the voucher is written. When the save does not
    // go through, the entry stays on the form.
    if (!Save_Routine([this, &trade, &cursor] { return SaveChecks(trade, cursor); }, trade))
        return;
    Clear_Values();
    GetNextVoucher();
    tabVoucher->setCurrentIndex(apoTabReferences);
    ORL_ENDS;
}

bool frmAPOthers::SaveChecks(bool &trade, orl::forms::Hourglass &cursor)
{
    // Returns true only when the form may be written. The checks run one after another and the
    // first failure ends them, so the user gets one message at a time.
    ORL_PROC("frmAPOthers.SaveChecks");
    // Runs first because a pending check can still change what is read below, for instance by
    // padding the voucher number or by asking about an existing voucher.
    if (!orl::forms::validateFields(this))
        return false;
    if (!payables::mayChangeAPBook(true))
        return false;
    auto stop = [](const char *text, Icon icon, QWidget *focus = nullptr) {
        return payables::refused(QString::fromLatin1(text), icon, focus);
    };
    const QString voucher = txtVoucher->text().trimmed();
    if (!payables::voucherAndJournalNamed(txtVoucher, grdAccounts))
        return false;
    // Needed here as well, because leaving the voucher box pads numbers made of digits but does
    // not refuse other texts.
    if (!apoDigitsOnly(voucher))
        return stop("Invalid Voucher Number. ", Icon::Exclamation, txtVoucher);
    if (txtAmount->text().trimmed().isEmpty())
        return stop("Please enter Voucher Amount.", Icon::Exclamation, txtAmount);
    if (!payables::filledIn(txtVendorID, QStringLiteral("Please enter vendor code.")))
        return false;
    // Both sides are rounded to cents before they are compared, so a hidden fraction cannot make
    // equal amounts differ. Half a cent goes to the even cent: 10.125 becomes 10.12.
    const Money amount = module1::Value(txtAmount->text()).roundHalfEven(2);
    const Money invoices = module1::Value(lblTotInvoice->text()).roundHalfEven(2);
    // A total of zero is not compared, which lets a voucher through that was entered by amount and
    // journal without payments against items.
    if (!invoices.isZero() && invoices != amount)
        return stop("The total of invoices must be equal to the amount of the AP Voucher.", Icon::Critical);
    // With an amount of 1,000.00, a credit of 1,000.00 and a debit of 50.00 on APAcct net to
    // 950.00, and the voucher is refused.
    if (amount != APVAcctAmount().roundHalfEven(2)) {
        orl::forms::MsgBox(QStringLiteral("The Account ") + module1::APAcct +
                               QStringLiteral(" must be equal to Voucher Amount."),
                           orl::forms::OKOnly, Icon::Exclamation);
        return false;
    }
    // Entry 0, which Clear_Values selects, counts as no choice for the type and for the terms
    // below.
    if (cboType->currentIndex() <= 0)
        return stop("Select the appropriate Payable Type for this voucher.", Icon::Information);
    if (cboTerms->currentIndex() <= 0)
        return stop("Select the Terms for this voucher.", Icon::Information);
    Money debits, credits;
    trade = false;
    // Lines without an account code count here, unlike in DisplayDebitCredit: a stray 50.00 debit
    // on such a line stops an otherwise balanced journal instead of being dropped silently by the
    // save.
    for (int r = 1; r < grdAccounts->Rows(); ++r) {
        const qint16 row = qint16(r);
        debits += module1::Value(grdAccounts->GetText(row, apoAcDebit));
        credits += module1::Value(grdAccounts->GetText(row, apoAcCredit));
        if (grdAccounts->GetText(row, apoAcCode) == module1::APAcct)
            trade = true;
    }
    if (debits != credits)
        return stop("Total Debit and and Total Credit do not tally!", Icon::Exclamation, grdAccounts);
    // A voucher dated in a month whose AP book is closed would change that book.
    if (modPeriod::CheckPeriodDate(dtpInvDate->dateTime(), 0) == 2)
        return stop("This report month is already closed. Please use current date.", Icon::Information);

    cursor.show();
    // Asked after the other checks, so nobody confirms an overwrite that the form itself would
    // then prevent. A voucher opened for editing is on file and so gets this question too.
    if (!module1::Connection->Open(QStringLiteral("SELECT Voucher FROM AP WHERE Voucher = ?"), {voucher}).eof() &&
        orl::forms::MsgBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::YesNo,
                           Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes) {
        grdAccounts->setFocus();
        return false;
    }
    return true;
    ORL_RAISES;
}

bool frmAPOthers::Save_Routine(const std::function<bool()> &checks, const bool &trade)
{
    // Puts together the steps that books::saveDocument runs. They share date, P, shown and
    // information by reference, so they must not be kept beyond this call, and the checks must
    // pass before the other steps because they fill the first three.
    ORL_PROC("frmAPOthers.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    QDate date;
    QString P, shown;
    // Starts true, so the refusal over a prepared check shows the information icon. refusalOf then
    // sets it for its own reasons and leaves it false when it finds none, which gives a closed
    // month or an overpaid item the exclamation icon.
    bool information = true;
    books::DocumentSave save;
    save.checks = [&] {
        if (!checks())
            return false;
        // Taken only after the checks have passed, as these can still change the boxes. The number
        // and the period written to the books come from these values.
        date = dtpInvDate->date();
        P = module1::GetPeriod(date);
        shown = txtVoucher->text();
        return true;
    };
    // The checks of the voucher box once more, on the books as they are now:
    // a proposal never left, or a voucher another user changed meanwhile,
    // must not be replaced.
    save.guard = [&] {
        const QString voucher = shown.trimmed();
        QString refusal;
        if (!module1::GetAPVPaid(voucher).isZero())
            refusal = QStringLiteral("Check has been prepared for the AP Voucher Number. You can no longer edit it.");
        else
            refusal = refusalOf(voucher, information);
        // Each further test runs only while there is no refusal yet, so the first reason found is
        // the one reported.
        if (refusal.isEmpty() && modPeriod::CheckPeriodDate(dtpInvDate->dateTime(), 0) == 2)
            refusal = QStringLiteral("This report month is already closed. Please use current date.");
        if (refusal.isEmpty())
            refusal = overpaidItem(voucher);
        return refusal;
    };
    // Loaded by txtVoucher_Validate for an edit and cleared for a new voucher.
    save.stamp = &stamp_;
    save.right = QStringLiteral("AP");
    save.number = [&] { return shown.trimmed(); };
    save.write = [&](const QString &voucher) {
        // An index of -1 would turn into a huge unsigned value, so it is raised to 0. An index
        // beyond the list falls back to empty terms or type 0 in the call below.
        const size_t term = size_t(std::max(0, cboTerms->currentIndex()));
        const size_t type = size_t(std::max(0, cboType->currentIndex()));
        // Determined before sp_Update_AP changes the voucher, and written to the audit log after
        // it.
        const QString auditAction = Module2::APAuditAction(voucher);
        auto money2 = [](Money m) { return QVariant::fromValue(m.roundHalfEven(2)); };
        cn.Call(QStringLiteral("sp_Update_AP"),
                {txtVendorID->text(), shown, date.toString(QStringLiteral("yyyy-MM-dd")),
                 term < TermsList.size() ? TermsList[term].TermsID : QString(),
                 dtpDueDate->date().toString(QStringLiteral("yyyy-MM-dd")), txtDescription->text().trimmed(),
                 money2(module1::Value(txtAmount->text())), txtPayee->text().trimmed(), P, module1::EmployeeCode,
                 QVariant::fromValue<qint64>(trade ? 1 : 0),
                 QVariant::fromValue<qint64>(type < TypeList.size() ? TypeList[type].Code : 0),
                 QVariant::fromValue<qint64>(1), SelectedAccount});
        module1::Save_AuditLog_Err(QStringLiteral("AP"), SelectedAccount, voucher, auditAction);

        // The journal is replaced as a whole, so a line removed on the form disappears from the
        // books as well.
        cn.Execute(QStringLiteral("DELETE FROM APDT WHERE Voucher = ?"), {voucher});
        for (int r = 1; r < grdAccounts->Rows(); ++r) {
            const qint16 row = qint16(r);
            if (grdAccounts->GetText(row, apoAcCode).trimmed().isEmpty())
                continue;
            // The grid row goes along as the line's number. Skipped rows leave gaps: with row 3
            // empty, the lines are numbered 1, 2 and 4.
            cn.Call(QStringLiteral("sp_Insert_APDT"),
                    {shown, grdAccounts->GetText(row, apoAcCode).trimmed(), grdAccounts->GetText(row, apoAcDesc).trimmed(),
                     money2(module1::Value(grdAccounts->GetText(row, apoAcDebit))),
                     money2(module1::Value(grdAccounts->GetText(row, apoAcCredit))), P, QVariant::fromValue<qint64>(r)});
        }
        // Only the voucher's own invoice lines: a check voucher of the same number keeps its lines.
        cn.Execute(QStringLiteral("DELETE FROM INVOICE WHERE APVoucher = ? AND COALESCE(Source, 'AP') = 'AP'"), {voucher});
        // Without this, saving an edited voucher again would record each settled item twice.
        cn.Execute(QStringLiteral("DELETE FROM APOTHERS WHERE VOUCHER = ?"), {voucher});
        for (int r = 1; r < grdVoucher->Rows(); ++r) {
            const qint16 row = qint16(r);
            // Only items with a payment are recorded. The test follows the rounding, so 0.004
            // counts as nothing.
            const Money pay = module1::Value(grdVoucher->GetText(row, apoVouPay)).roundHalfEven(2);
            if (pay.isZero())
                continue;
            const QDate itemDate = orl::controls::readDate(grdVoucher->GetText(row, apoVouDate));
            // A date that cannot be read is stored as null rather than as text.
            const QVariant iso = itemDate.isValid() ? QVariant(itemDate.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
            // Every paid item goes into two tables: INVOICE gets it as a line of the voucher under
            // its joined number, and APOTHERS as a debit to the selected account under separate
            // batch type and number. Both carry the same rounded amount and grid row.
            cn.Execute(QStringLiteral("INSERT INTO INVOICE (APVoucher, Invoice, RR, PO, InvDate, Amount, Period, VendorID, "
                                      "SeqNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {voucher, grdVoucher->GetText(row, apoVouNo).trimmed(), QString(""), QString(""), iso,
                        QVariant::fromValue(pay), P, txtVendorID->text().trimmed(), QVariant::fromValue<qint64>(r)});
            cn.Execute(QStringLiteral("INSERT INTO APOTHERS (ACCT, BATCHTYPE, BATCHNUM, BATCHDATE, DEBIT, CREDIT, VOUCHER, "
                                      "SEQNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {SelectedAccount, grdVoucher->GetText(row, apoVouType), grdVoucher->GetText(row, apoVouNum), iso,
                        QVariant::fromValue(pay), QVariant::fromValue(Money()), voucher, QVariant::fromValue<qint64>(r)});
        }
        // One row per voucher, holding the amount as gross with a rate and tax of zero; the old
        // row goes first so that saving again does not add a second.
        cn.Execute(QStringLiteral("DELETE FROM VAT WHERE VOUCHER = ?"), {voucher});
        cn.Execute(QStringLiteral("INSERT INTO VAT (VOUCHER, \"ROWID\", GROSS, VRATE, VAT) VALUES (?, ?, ?, ?, ?)"),
                   {voucher, QVariant::fromValue<qint64>(grdVoucher->Rows()), money2(module1::Value(txtAmount->text())),
                    QVariant::fromValue(Money()), QVariant::fromValue(Money())});
        return QString();
    };
    // The user log is part of the save: busy books then save neither.
    save.log = [&](const QString &) { module1::SaveUserLog(QStringLiteral("Saved AP Voucher: ") + shown); };
    save.refused = [&information](const QString &refusal) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, information ? Icon::Information : Icon::Exclamation);
    };
    return books::saveDocument(save);
    ORL_RAISES;
}

QString frmAPOthers::overpaidItem(const QString &voucher)
{
    // Returns a message about the first item that is paid beyond what is open, or an empty text
    // when every payment fits. If 500.00 was open when the form loaded and 200.00 has been settled
    // elsewhere since, 300.00 is left and a payment of 400.00 is refused.
    ORL_PROC("frmAPOthers.overpaidItem");
    // What is left of each item after the other live vouchers, as the books
    // hold it now: another workstation may have settled part of it meanwhile.
    QHash<QString, Money> open;
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AP_Others"), {voucher, SelectedAccount});
    for (; !rs.eof(); rs.MoveNext())
        open.insert(fieldText(rs, "BatchType") + u' ' + fieldText(rs, "BatchNum"),
                    rs.Fields(QStringLiteral("a")).toMoney());
    rs.Close();
    for (int r = 1; r < grdVoucher->Rows(); ++r) {
        const qint16 row = qint16(r);
        // Must be put together exactly like the key above, type, one space, number, or the item
        // would not be found.
        const QString item = grdVoucher->GetText(row, apoVouType) + u' ' + grdVoucher->GetText(row, apoVouNum);
        const Money pay = module1::Value(grdVoucher->GetText(row, apoVouPay)).roundHalfEven(2);
        if (pay.isZero())
            continue;
        // An item that is no longer open is missing from the table and yields a default amount for
        // the message; the separate contains test is what refuses it.
        const Money left = open.value(item);
        if (!open.contains(item) || !payables::paysWithinBalance(pay, left))
            return QStringLiteral("Item ") + item + QStringLiteral(" is open for ") + payables::regionalAmount(left) +
                   QStringLiteral(", less than the ") + payables::regionalAmount(pay) +
                   QStringLiteral(" to pay. Nothing was saved.");
    }
    return QString();
    ORL_RAISES;
}

// ---- Registration ---------------------------------------------------------------

namespace {
// Only describes the window; it is made known when the function below is called.
const orl::forms::WindowDef apOthersWindow = payables::apBookWindow<frmAPOthers>("frmAPOthers");
} // namespace

void orl_register_books_frmAPOthers()
{
    orl::forms::registerWindow(apOthersWindow);
}

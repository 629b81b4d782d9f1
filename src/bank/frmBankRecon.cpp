/*
 * Runs the modal window that reconciles one bank account for one month. ShowDialog keeps the
 * period and account, loads the figures into recon_, shows the window and drops the record once it
 * closes. The boxes and the grid are filled from that record, but both adjusted balances are
 * worked out from the text on screen, so a box must be filled before the total that reads it.
 * Typed amounts stay on screen until Save, which checks them, copies them into the record, stores
 * it and then prints the report.
 */
#include "bank/frmBankRecon.h"
#include "bank/ReconFigures.h"
#include "books/GridHeadings.h"

#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectPeriodBank.h"
#include "reports/modPrintouts.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;

namespace {
// Shown by readPrevious when the text is no number; a number that is too large gets its own
// message.
const QString kReconInvalidAmount = QStringLiteral("Invalid amount. Please check your entry.");
} // namespace

// Builds the controls and wires their handlers without loading figures; those come with Form_Load,
// once ShowDialog has set the period and the account.
frmBankRecon::frmBankRecon(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBankRecon"));
    setWindowTitle(QStringLiteral("Bank Reconciliation Entry"));
    auto *top = new QVBoxLayout(this);

    frame1 = new QGroupBox;
    auto *f1 = new QGridLayout(frame1);
    txtPeriod = new QLineEdit;
    txtBank = new QLineEdit;
    lblLastEdited = new QLabel(QStringLiteral("Last Edited:"));
    f1->addWidget(new QLabel(QStringLiteral("Period")), 0, 0);
    f1->addWidget(txtPeriod, 0, 1);
    f1->addWidget(new QLabel(QStringLiteral("Account")), 1, 0);
    f1->addWidget(txtBank, 1, 1, 1, 2);
    f1->addWidget(lblLastEdited, 0, 2);
    top->addWidget(frame1);

    sstabRecon = new QTabWidget;
    auto *book = new QWidget;
    auto *bl = new QGridLayout(book);
    txtPreviousBalancePerBook = reconfigures::amountBox();
    // The window labels this figure "Transactions this month", and it is subtracted from the
    // previous balance to give the balance per book.
    txtDisbursements = reconfigures::amountBox();
    txtBookBalance = reconfigures::amountBox();
    bl->addWidget(new QLabel(QStringLiteral("Previous book balance")), 0, 0);
    bl->addWidget(txtPreviousBalancePerBook, 0, 2);
    bl->addWidget(new QLabel(QStringLiteral("Transactions this month")), 1, 0);
    bl->addWidget(txtDisbursements, 1, 2);
    reconfigures::addBookRows(bl, 2, txtBookBalance);
    grdRecon = new ctlGrid;
    grdRecon->setObjectName(QStringLiteral("grdRecon"));
    bl->addWidget(grdRecon, 4, 0, 1, 3);
    bl->setRowStretch(4, 1);
    auto *bank = new QWidget;
    auto *kl = new QGridLayout(bank);
    txtBankBalance = reconfigures::amountBox();
    txtDeposit = reconfigures::amountBox();
    txtDeposit->setObjectName(QStringLiteral("txtDeposit"));
    txtOutstanding = reconfigures::amountBox();
    txtOutstanding->setObjectName(QStringLiteral("txtOutstanding"));
    cmdDepositInTransit = new QPushButton(QStringLiteral("..."));
    cmdOutstanding = new QPushButton(QStringLiteral("..."));
    reconfigures::addBankRows(kl, txtBankBalance, txtDeposit, cmdDepositInTransit, txtOutstanding, cmdOutstanding);
    // The order of these two calls fixes the page numbers, Book 0 and Bank 1, which eventFilter
    // and cmdSave_Click use as bare numbers.
    sstabRecon->addTab(book, QStringLiteral("Book"));
    sstabRecon->addTab(bank, QStringLiteral("Bank"));
    top->addWidget(sstabRecon);

    auto *totals = new QGridLayout;
    txtBookAdj = reconfigures::amountBox();
    txtBankAdj = reconfigures::amountBox();
    txtBookAdj->setReadOnly(true);
    txtBankAdj->setReadOnly(true);
    totals->addWidget(new QLabel(QStringLiteral("Adjusted Book Balance")), 0, 0);
    totals->addWidget(txtBookAdj, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Adjusted Bank Balance")), 0, 2);
    totals->addWidget(txtBankAdj, 0, 3);
    top->addLayout(totals);
    auto *buttons = new QHBoxLayout;
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"));
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"));
    buttons->addStretch();
    for (QPushButton *b : {cmdRefresh, cmdSave, cmdCancel})
        buttons->addWidget(b);
    top->addLayout(buttons);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one instead of
    // moving on. The loop has to follow the layouts above, because findChildren sees a button only
    // after its layout has given it a parent inside this window.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Closing must stay possible while a field holds an entry its validator refuses.
    orl::forms::setCausesValidation(cmdCancel, false);
    // Refresh replaces what was typed, so a refused entry does not hold it up.
    orl::forms::setCausesValidation(cmdRefresh, false);

    for (QLineEdit *t : {txtPeriod, txtBankBalance, txtDeposit, txtPreviousBalancePerBook})
        orl::forms::enterMovesNext(t);
    // These are the boxes eventFilter knows how to match to a page; a box added there needs the
    // filter installed here as well.
    for (QLineEdit *t : {txtBookBalance, txtBookAdj, txtBankBalance, txtDeposit, txtOutstanding, txtBankAdj})
        t->installEventFilter(this);
    orl::forms::setValidator(txtBankBalance, [this](bool &cancel) { txtBankBalance_Validate(cancel); });
    orl::forms::setValidator(txtPreviousBalancePerBook,
                             [this](bool &cancel) { txtPreviousBalancePerBook_Validate(cancel); });

    connect(cmdRefresh, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdRefresh_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    connect(cmdOutstanding, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { cmdOutstanding_Click(); }));
    connect(cmdDepositInTransit, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { cmdDepositInTransit_Click(); }));
    resize(orl::forms::tx(8400), orl::forms::ty(6600));
}

frmBankRecon::~frmBankRecon() = default;

// Loads before showing, so the window opens with its figures in place, and returns after the modal
// window has closed.
qint16 frmBankRecon::ShowDialog(const QString &period, const QString &glBank)
{
    ORL_PROC("frmBankRecon.ShowDialog");
    period_ = period;
    glBank_ = glBank;
    Form_Load();
    orl::forms::ShowModal(this);
    // A later ShowDialog then starts from a new record. The reference given by record() must not
    // be used after this point.
    recon_.reset();
    return 0;
    ORL_ENDS_OR(0);
}

// Brings forward the page that belongs to the box receiving focus. The two adjusted totals sit
// below the tabs, so entering one of them turns to the page its figures come from. The event is
// passed on, so the box still handles its focus as usual.
bool frmBankRecon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtBookBalance || watched == txtBookAdj)
            sstabRecon->setCurrentIndex(0);
        else if (watched == txtBankBalance || watched == txtDeposit || watched == txtOutstanding || watched == txtBankAdj)
            sstabRecon->setCurrentIndex(1);
    }
    return QDialog::eventFilter(watched, event);
}

// Locks the boxes that are computed or fixed by the caller. The previous book balance is missing
// from the list because LoadReconDetails decides its lock from the value loaded, and the bank
// balance stays open for typing. Initgrid comes first, since loading writes into the columns it
// sets up.
void frmBankRecon::Form_Load()
{
    ORL_PROC("frmBankRecon.Form_Load");
    for (QLineEdit *t : {txtPeriod, txtBank, txtDisbursements, txtBookBalance, txtDeposit, txtOutstanding})
        module1::LockTextBox(t, true);
    txtPeriod->setText(period_);
    txtBank->setText(module1::GetCodeAndDescription(glBank_, QStringLiteral("ACCT")));
    Initgrid();
    LoadReconDetails(false);
    ORL_RAISES;
}

void frmBankRecon::Initgrid()
{
    ORL_PROC("frmBankRecon.Initgrid");
    books::setHeadings(grdRecon, {{"", 250}, {"Batch", 1275}, {"Amount", 1470}, {"Description", 4500}});
    grdRecon->setRows(2);
    // Columns 1 to 3 hold the batch, amount and description. They are locked because the
    // adjustments come from the record and are not entered here.
    for (qint16 c = 1; c < 4; ++c)
        grdRecon->SetColumnLock(c, true);
    ORL_RAISES;
}

// Fills the window from the record, either as Load gives it or, with refresh true, after Refresh
// has recomputed it. Both ways overwrite whatever was typed in the boxes.
void frmBankRecon::LoadReconDetails(bool refresh)
{
    ORL_PROC("frmBankRecon.LoadReconDetails");
    const orl::forms::Hourglass hourglass;
    // The record is made on the first load and reused by a later Refresh, so Refresh works on the
    // same object that Load filled.
    if (!recon_)
        recon_ = std::make_unique<clsBankRecon>();
    if (refresh)
        recon_->Refresh(glBank_, period_);
    else
        recon_->Load(glBank_, period_);
    const clsBankRecon &r = *recon_;
    txtPreviousBalancePerBook->setText(module1::FormatAmount(r.PreviousBalancePerBook));
    txtDisbursements->setText(module1::FormatAmount(r.Disbursements));
    txtBookBalance->setText(module1::FormatAmount(r.BalancePerBook));
    txtBankBalance->setText(module1::FormatAmount(r.BalancePerBank));
    txtOutstanding->setText(module1::FormatAmount(r.OutstandingCheck));
    txtDeposit->setText(module1::FormatAmount(r.DepositInTransit));
    // A month never saved has no time of saving to show.
    QString caption = QStringLiteral("Last edited ");
    if (r.LastEdited.isValid())
        caption += module1::Regional().toString(r.LastEdited, QLocale::ShortFormat) + QStringLiteral(" by ") +
                   module1::GetEmployeeName(r.LastEditedBy);
    lblLastEdited->setText(caption);
    // After a Refresh the grid still holds the rows of the earlier load; they are dropped here so
    // that they do not mix with the new ones or count in the adjusted balance.
    grdRecon->setRows(2);
    grdRecon->RemoveRow(1);
    qint16 n = 0;
    for (const clsBankReconAdjustment &a : r.Adjustments.items()) {
        // Row numbers are qint16, which ends at 32767. Stopping once n is 32765 keeps n + 1 and
        // the row count within that range.
        if (n >= 32765)
            break;
        ++n;
        // Grows the grid by one row as needed, so that row n exists before its cells are written.
        if (n + 1 >= grdRecon->Rows())
            grdRecon->setRows(qint16(grdRecon->Rows() + 1));
        grdRecon->SetText(n, 1, a.Batch);
        grdRecon->SetText(n, 2, module1::FormatAmount(a.Amount));
        grdRecon->SetText(n, 3, a.Particulars);
    }
    // A month already reconciled changed since: this one starts from it as
    // the books hold it now, and says so.
    if (const Money change = r.PreviousMonthChange(); change != Money())
        orl::forms::MsgBox(QStringLiteral("The adjusted book balance of the month before has changed by %1 since it was "
                                          "reconciled: a transaction dated in it was entered or changed since. This month "
                                          "starts from the balance as the books hold it now.")
                               .arg(module1::FormatAmount(change)),
                           orl::forms::OKOnly, orl::forms::Icon::Information);
    // A previous balance of zero is taken as not known: the box is unlocked and emptied for
    // typing. With another value it is locked, and cmdSave_Click then keeps the record's figure.
    const bool previousKnown = r.PreviousBalancePerBook != Money();
    module1::LockTextBox(txtPreviousBalancePerBook, previousKnown);
    if (!previousKnown)
        txtPreviousBalancePerBook->clear();
    // Zero is shown as an empty box, so a balance not yet entered does not look like one that was.
    if (r.BalancePerBank == Money())
        txtBankBalance->clear();
    // Comes last because the totals are read back from the boxes and the grid filled above.
    showAdjusted();
    ORL_RAISES;
}

// Starts at row 1, below the headings. With no adjustments listed the result is empty.
QStringList frmBankRecon::reconItems() const
{
    QStringList amounts;
    for (qint16 r = 1; r < grdRecon->Rows(); ++r)
        amounts << grdRecon->GetText(r, 2);
    return amounts;
}

// Takes the book balance as an argument instead of reading its box, so readPrevious can test a
// typed figure before it is shown.
std::optional<Money> frmBankRecon::adjustedFrom(const Money &book) const
{
    return reconfigures::bookWithItems(book, reconItems());
}

Money frmBankRecon::AdjustedBookBalance()
{
    ORL_PROC("frmBankRecon.AdjustedBookBalance");
    return reconfigures::adjustedBookBalance(txtBookBalance, reconItems());
    ORL_RAISES;
}

Money frmBankRecon::AdjustedBankBalance()
{
    ORL_PROC("frmBankRecon.AdjustedBankBalance");
    return reconfigures::adjustedBankBalance(txtBankBalance, txtDeposit, txtOutstanding);
    ORL_RAISES;
}

void frmBankRecon::showAdjusted()
{
    txtBookAdj->setText(module1::FormatAmount(AdjustedBookBalance()));
    txtBankAdj->setText(module1::FormatAmount(AdjustedBankBalance()));
}

// On a refusal the adjusted bank balance is left as it was. cmdSave_Click also calls this
// directly, so it must work without a change of focus.
void frmBankRecon::txtBankBalance_Validate(bool &cancel)
{
    ORL_PROC("frmBankRecon.txtBankBalance_Validate");
    if (!reconfigures::bankBalanceTaken(txtBankBalance, txtDeposit, txtOutstanding)) {
        cancel = true;
        return;
    }
    txtBankAdj->setText(module1::FormatAmount(AdjustedBankBalance()));
    ORL_ENDS;
}

// Accepts the typed balance only if the figures derived from it fit too. With 1,000.00 typed,
// 250.00 in Disbursements and one adjustment of -50.00, it tests 750.00 and then 700.00. When it
// returns false, value is left untouched.
bool frmBankRecon::readPrevious(Money &value)
{
    const QString text = txtPreviousBalancePerBook->text();
    // An empty box counts as zero and is accepted.
    if (text.trimmed().isEmpty()) {
        value = Money();
        return true;
    }
    const auto read = module1::ReadAmount(text);
    // Stays empty when the subtraction does not fit, which the second check below reports apart
    // from unreadable text.
    std::optional<Money> book;
    if (read.ok())
        book = read.value.minus(recon_ ? recon_->Disbursements : Money());
    if (!read.ok()) {
        orl::forms::MsgBox(read.status == orl::NumberStatus::NotANumber ? kReconInvalidAmount : orl::amountTooLargeMessage(),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // The balance per book and the adjusted one must both fit.
    if (!book || !adjustedFrom(*book)) {
        orl::forms::MsgBox(QStringLiteral("With this amount the total would be too large."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        return false;
    }
    value = read.value;
    return true;
}

void frmBankRecon::txtPreviousBalancePerBook_Validate(bool &cancel)
{
    ORL_PROC("frmBankRecon.txtPreviousBalancePerBook_Validate");
    Money previous;
    if (!readPrevious(previous)) {
        cancel = true;
        return;
    }
    // readPrevious has already tested this difference for a typed amount. The box must be set
    // before the next line, because AdjustedBookBalance reads it. The record itself is not changed
    // until Save.
    txtBookBalance->setText(module1::FormatAmount(previous - recon_->Disbursements));
    txtBookAdj->setText(module1::FormatAmount(AdjustedBookBalance()));
    ORL_ENDS;
}

void frmBankRecon::cmdRefresh_Click()
{
    ORL_PROC("frmBankRecon.cmdRefresh_Click");
    LoadReconDetails(true);
    ORL_ENDS;
}

// Works in a fixed order: check the fields, read the typed amounts, copy them into the record,
// store it, print. The record stays unchanged until both typed amounts have passed, and the window
// stays open afterwards.
void frmBankRecon::cmdSave_Click()
{
    ORL_PROC("frmBankRecon.cmdSave_Click");
    if (!orl::forms::validateFields(this))
        return;
    // The bank balance is checked whether or not it was typed into: an empty
    // statement balance is no reconciliation.
    bool cancel = false;
    txtBankBalance_Validate(cancel);
    if (cancel) {
        // The page is turned first so that the box receiving focus is visible.
        sstabRecon->setCurrentIndex(1);
        txtBankBalance->setFocus();
        return;
    }
    clsBankRecon &r = *recon_;
    // Used as it stands when the box is locked; the text is read only when the user could have
    // typed it.
    Money previous = r.PreviousBalancePerBook;
    if (!txtPreviousBalancePerBook->isReadOnly()) {
        if (!readPrevious(previous)) {
            sstabRecon->setCurrentIndex(0);
            txtPreviousBalancePerBook->setFocus();
            return;
        }
    }
    r.PreviousBalancePerBook = previous;
    r.BalancePerBook = previous - r.Disbursements;
    // The result is dereferenced without a test, which relies on txtBankBalance_Validate having
    // accepted this text above.
    r.BalancePerBank = *module1::ReadAmount(txtBankBalance->text());
    txtBookBalance->setText(module1::FormatAmount(r.BalancePerBook));
    showAdjusted();
    // An empty string means the record was stored. Otherwise the text is shown and nothing is
    // printed.
    const QString refusal = r.Save();
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    module1::PrintBankReconReport(r.Period, r.GlBank);
    ORL_ENDS;
}

void frmBankRecon::cmdCancel_Click()
{
    ORL_PROC("frmBankRecon.cmdCancel_Click");
    close();
    ORL_ENDS;
}

void frmBankRecon::cmdOutstanding_Click()
{
    ORL_PROC("frmBankRecon.cmdOutstanding_Click");
    module1::PrintOutstandingChecks(txtPeriod->text(), glBank_, QString());
    ORL_ENDS;
}

void frmBankRecon::cmdDepositInTransit_Click()
{
    ORL_PROC("frmBankRecon.cmdDepositInTransit_Click");
    // The list takes a date and not a month, so the period is turned into its end date.
    module1::ReconDepositInTransitByDate(glBank_, module1::GetPeriodEndDate(period_));
    ORL_ENDS;
}

namespace {
// The book's "&Bank Reconciliation Adjustments Entry": the month and the bank
// first.
const orl::forms::WindowDef bankReconWindow("frmBankRecon", [](QWidget *parent) {
    // The book's reconciliation items are closed to view-only users; so is
    // the window, whoever opens it.
    if (module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    QString period, glBank;
    // Filled by the selection dialog but not passed on: the window works from the GL account
    // alone.
    qint16 bankId = 0;
    if (!frmSelectPeriodBank::Default().ShowDialog(period, glBank, bankId))
        return;
    // Can live on the stack because ShowDialog returns only after the window has closed.
    frmBankRecon window(parent);
    window.ShowDialog(period, glBank);
});
} // namespace

// bankReconWindow is local to this source file, so registering it has to go through a function
// that can be called from outside.
void orl_register_bank_frmBankRecon()
{
    orl::forms::registerWindow(bankReconWindow);
}

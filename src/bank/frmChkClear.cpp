/*
 * Shows the transactions of one bank account as of a date with their clearing state, next to the
 * book and bank figures of its reconciliation. PeriodDate and BankAcct drive the queries; the
 * first showing loads everything, and coming back from another window of the program loads it
 * again. Stored figures are put in first and then replaced by recomputed ones, except the bank
 * balance. The adjusted totals are worked out from the text in the boxes and the adjustment list,
 * so they must be refreshed after any of those change. Save closes the window without writing
 * anything.
 */
#include "bank/frmChkClear.h"
#include "core/clsUserAccess.h"

#include "bank/ChkClearList.h"
#include "bank/ReconFigures.h"
#include "bank/frmChkOutstanding.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modPrintouts.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

using orl::Money;

namespace {
// With no user access object loaded this answers false, so the window then behaves as for a user
// who may make changes. Opening, reloading and saving all ask it.
bool clearingViewOnly() { return module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AV")); }
} // namespace

// Builds and wires the controls without reading data. PeriodDate and BankAcct have to be set
// before the window is first shown, because showEvent loads from them.
frmChkClear::frmChkClear(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkClear"));
    setWindowTitle(QStringLiteral("Cleared Checks Data Entry"));
    auto *outer = new QHBoxLayout(this);
    auto *top = new QVBoxLayout;
    frame1 = new QGroupBox;
    auto *f1 = new QGridLayout(frame1);
    txtPeriodDate = new QLineEdit;
    txtBank = new QLineEdit;
    f1->addWidget(new QLabel(QStringLiteral("Period")), 0, 0);
    f1->addWidget(txtPeriodDate, 0, 1);
    f1->addWidget(new QLabel(QStringLiteral("Account")), 1, 0);
    f1->addWidget(txtBank, 1, 1);
    top->addWidget(frame1);

    auto *bookTab = new QWidget;
    auto *bt = new QVBoxLayout(bookTab);
    fraBook = new QGroupBox;
    auto *fb = new QGridLayout(fraBook);
    txtBookBalance = reconfigures::amountBox();
    lvwRecon = new QTreeWidget;
    lvwRecon->setRootIsDecorated(false);
    lvwRecon->setColumnCount(4);
    lvwRecon->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Batch"), QStringLiteral("Amount"),
                               QStringLiteral("Particulars")});
    // addItem leaves column 0 blank; the batch, amount and particulars are in columns 1 to 3.
    lvwRecon->setColumnHidden(0, true);
    lvwRecon->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    reconfigures::addBookRows(fb, 0, txtBookBalance);
    fb->addWidget(lvwRecon, 2, 0, 1, 3);
    bt->addWidget(fraBook);
    sstabRecon->addTab(bookTab, QStringLiteral("Book"));
    auto *bankTab = new QWidget;
    auto *kt = new QVBoxLayout(bankTab);
    fraBank = new QGroupBox;
    auto *fk = new QGridLayout(fraBank);
    txtBankBalance = reconfigures::amountBox();
    txtDeposit = reconfigures::amountBox();
    txtOutstanding = reconfigures::amountBox();
    cmdDeposit = new QPushButton(QStringLiteral("&View"));
    cmdOutstanding = new QPushButton(QStringLiteral("&View"));
    cmdAddOutstanding = new QPushButton(QStringLiteral("&Add"));
    reconfigures::addBankRows(fk, txtBankBalance, txtDeposit, cmdDeposit, txtOutstanding, cmdOutstanding);
    fk->addWidget(cmdAddOutstanding, 2, 4);
    kt->addWidget(fraBank);
    sstabRecon->addTab(bankTab, QStringLiteral("Bank"));
    top->addWidget(sstabRecon, 1);
    fraTotals = new QGroupBox;
    auto *ft = new QGridLayout(fraTotals);
    txtBankAdj = reconfigures::amountBox();
    txtBookAdj = reconfigures::amountBox();
    ft->addWidget(new QLabel(QStringLiteral("Adjusted Bank Balance")), 0, 0);
    ft->addWidget(txtBankAdj, 0, 1);
    ft->addWidget(new QLabel(QStringLiteral("Adjusted Book Balance")), 0, 2);
    ft->addWidget(txtBookAdj, 0, 3);
    top->addWidget(fraTotals);
    outer->addLayout(top, 1);
    addSaveCancel(outer);
    // Stops Enter in a field from pressing a button, since buttons in a QDialog are auto-default.
    // It runs after the layouts are in place, because findChildren finds only buttons that already
    // have a parent in this window.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // These can be pressed while a field holds an entry its validator refuses. Save is not among
    // them.
    for (QPushButton *b : {cmdCancel, cmdDeposit, cmdOutstanding, cmdAddOutstanding})
        orl::forms::setCausesValidation(b, false);

    orl::forms::enterMovesNext(txtPeriodDate);
    orl::forms::enterMovesNext(txtBankBalance);
    orl::forms::enterMovesNext(txtDeposit);
    orl::forms::setValidator(txtPeriodDate, [this](bool &c) { txtPeriodDate_Validate(c); });
    orl::forms::setValidator(txtBankBalance, [this](bool &c) { txtBankBalance_Validate(c); });
    // textChanged fires for setText as well as for typing, so the amounts loaded by the program
    // pass through txtDeposit_Change too.
    connect(txtDeposit, &QLineEdit::textChanged, this, [this] { txtDeposit_Change(); });
    connect(cmdSave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    connect(cmdAddOutstanding, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { cmdAddOutstanding_Click(); }));
    connect(cmdOutstanding, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { cmdOutstanding_Click(); }));
    connect(cmdDeposit, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdDeposit_Click(); }));
    connect(lvwChecks->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { orl::trail::guarded([this, c](auto &&...) { lvwChecks_ColumnClick(c); })(); });
    resize(orl::forms::tx(10560), orl::forms::ty(6810));
}

// The period box holds the period of the date, the key the period check and
// the figures' procedures take; the date goes to them apart.
QString frmChkClear::period() const { return PeriodDate.toString(QStringLiteral("yyyyMM")); }

// Runs once, before the first load. The period box and the account box are locked later, in
// LoadReportDetails.
void frmChkClear::Form_Load()
{
    ORL_PROC("frmChkClear.Form_Load");
    txtPeriodDate->setText(period());
    txtBank->setText(BankAcct);
    // Headings and widths pair up by position, so a column added to one list needs its place in
    // the other. The columns given width 0 still carry values that LoadOrders writes.
    chkclear::setColumns(lvwChecks,
                         {"", "Payee / Memo", "Check Date", "Check No", "Outflow", "Inflow", "Date Cleared**",
                          "Date Cleared", "Source", "Document", "Seq #", "Bank ID"},
                         {300, 5900, 1300, 1500, 1700, 1700, 0, 1440, 0, 0, 0, 0});
    // The bank balance is left out because it is the figure to be typed from the statement.
    for (QLineEdit *t : {txtBookAdj, txtBankAdj, txtBookBalance, txtDeposit, txtOutstanding})
        module1::LockTextBox(t, true);
    ORL_ENDS;
}

// A window can get more than one show event in its life, so shown_ keeps the setup and the first
// load to the first of them.
void frmChkClear::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // The book's reconciliation items are closed to view-only users; so is
    // the window, whoever opens it.
    if (clearingViewOnly()) {
        // Queued so that the window closes after this show event has been dealt with and not in
        // the middle of it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    orl::trail::guarded([this](auto &&...) {
        Form_Load();
        LoadReportDetails();
    })();
}

// Reloads when the user comes back from another window of this program, where the books may have
// changed. Leaving sets leftForWindow_ and returning uses it up: std::exchange clears the flag on
// an activation even when the tests after it stop the reload.
bool frmChkClear::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // The program's window taking over is already the active one. A
        // message box is part of what this window is doing, and another
        // program's window is no window of this one's books.
        QWidget *now = QApplication::activeWindow();
        // activeWindow is null when another program has taken over, so switching to a different
        // program and back does not reload. Neither does answering a message box.
        leftForWindow_ = now && now != this && !qobject_cast<QMessageBox *>(now);
    } else if (event->type() == QEvent::WindowActivate && std::exchange(leftForWindow_, false) && shown_ &&
               !clearingViewOnly()) {
        orl::trail::guarded([this](auto &&...) { LoadReportDetails(); })();
    }
    return QDialog::event(event);
}

// The order matters: LoadReconDetails puts in the stored figures, and the steps after it replace
// the book balance, deposits, outstanding checks and adjustments with recomputed ones. No later
// step touches the bank balance, so the stored one stays.
void frmChkClear::LoadReportDetails()
{
    ORL_PROC("frmChkClear.LoadReportDetails");
    LoadOrders();
    module1::LockTextBox(txtPeriodDate, true);
    module1::LockTextBox(txtBank, true);
    LoadReconDetails();
    LoadBankBalance();
    LoadDepositInTransit();
    LoadOutstandingChecks();
    // Has to follow LoadReconDetails because it empties lvwRecon first. Until then the list holds
    // the stored adjustments just appended and, on a reload, the rows of the earlier pass as well.
    LoadBookAllAdjustments();
    ORL_RAISES;
}

// Fills the list with one item for each record passed to the callback, which reads the current row
// of rs and adds its item to the list itself.
void frmChkClear::LoadOrders()
{
    ORL_PROC("frmChkClear.LoadOrders");
    const orl::forms::Hourglass hourglass;
    const QString d = PeriodDate.toString(chkclear::kIso);
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("fn_BankTransactions"), {BankAcct, d, d, 1});
    chkclear::fillList(lvwChecks, rs, {ColTick, ColOutflow, ColInflow, ColSeq, ColBankId}, [&](QTreeWidgetItem *item) {
        const QString source = rs.text(QStringLiteral("DocSource"));
        item->setText(ColParticular, rs.text(QStringLiteral("Particular")));
        item->setText(ColCheckDate, chkclear::dateText(rs.Fields(QStringLiteral("DocDate"))));
        // The Check No column is filled for checks alone, while the Document column takes the
        // number for any source. Number 1045 from a CHECK shows in both; from another source it is
        // in Document only.
        item->setText(ColCheckNo, source == u"CHECK" ? rs.text(QStringLiteral("DocNum")) : QString());
        const QString cleared = chkclear::dateText(rs.Fields(QStringLiteral("Date_Cleared")));
        // Both clearing columns start with the same text.
        item->setText(ColClearedHidden, cleared);
        item->setText(ColCleared, cleared);
        item->setText(ColSource, source);
        item->setText(ColDocument, rs.text(QStringLiteral("DocNum")));
        lvwChecks->addTopLevelItem(item);
        // Text that is no ISO date gives an invalid QDate, which is what markClearing then
        // receives.
        chkclear::markClearing(item, QDate::fromString(cleared, chkclear::kIso), PeriodDate, ColumnCount);
    });
    ORL_RAISES;
}

void frmChkClear::lvwChecks_ColumnClick(int column)
{
    ORL_PROC("frmChkClear.lvwChecks_ColumnClick");
    sortOnHeading(column);
    ORL_ENDS;
}

void frmChkClear::txtPeriodDate_Validate(bool &cancel)
{
    ORL_PROC("frmChkClear.txtPeriodDate_Validate");
    // Locked once loaded: what it shows is no one's typing.
    const QString text = txtPeriodDate->text().trimmed();
    if (text.isEmpty() || txtPeriodDate->isReadOnly())
        return;
    // Any matching row is enough, so the query selects a constant; no row means the period is
    // unknown and the user is kept in the box.
    if (module1::Connection->Open(QStringLiteral("SELECT 1 FROM PERIODS WHERE Period = ?"), {text}).eof()) {
        orl::forms::MsgBox(QStringLiteral("Period not on file!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        cancel = true;
    }
    ORL_ENDS;
}

// A refused balance keeps the user in the box and leaves the adjusted total as it was; an accepted
// one refreshes it, reading the same three boxes.
void frmChkClear::txtBankBalance_Validate(bool &cancel)
{
    ORL_PROC("frmChkClear.txtBankBalance_Validate");
    if (!reconfigures::bankBalanceTaken(txtBankBalance, txtDeposit, txtOutstanding)) {
        cancel = true;
        return;
    }
    showBankAdj();
    ORL_ENDS;
}

// Rewrites a readable amount in the standard format and then refreshes the bank total. Text that
// cannot be read is left alone, and the total with it.
void frmChkClear::txtDeposit_Change()
{
    const QString text = txtDeposit->text();
    const auto read = module1::ReadAmount(text);
    if (!read.ok())
        return;
    const QString shown = module1::FormatAmount(read.value);
    if (shown != text) {
        // setText fires textChanged and so calls this method again. If "1500" is formatted as
        // "1,500.00", the inner call finds the text already in shape and refreshes the total, so
        // the outer call returns without doing it twice. This relies on formatted text reading
        // back to the same amount.
        txtDeposit->setText(shown);
        return;
    }
    showBankAdj();
}

// The text in column 2 is also what AdjustedBookBalance adds up, so it has to stay in a form that
// can be read back as an amount. The list takes ownership of the item.
void frmChkClear::addItem(const QString &batch, Money amount, const QString &particular)
{
    auto *item = new QTreeWidgetItem;
    item->setText(1, batch);
    item->setText(2, module1::FormatAmount(amount));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(3, particular);
    lvwRecon->addTopLevelItem(item);
}

// Shows what was stored for this date and account. With no stored row the four boxes keep what
// they held. The adjustments are appended without clearing the list.
void frmChkClear::LoadReconDetails()
{
    ORL_PROC("frmChkClear.LoadReconDetails");
    const orl::forms::Hourglass hourglass;
    const QString d = PeriodDate.toString(chkclear::kIso);
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT * FROM BANKRECON WHERE ReportDate = ? AND GLBank = ?"), {d, BankAcct});
    if (!rs.eof()) {
        txtBookBalance->setText(module1::FormatAmount(rs.money(QStringLiteral("BalancePerBook"))));
        txtBankBalance->setText(module1::FormatAmount(rs.money(QStringLiteral("BalancePerBank"))));
        txtOutstanding->setText(module1::FormatAmount(rs.money(QStringLiteral("OutstandingCheck"))));
        txtDeposit->setText(module1::FormatAmount(rs.money(QStringLiteral("DepositInTransit"))));
    }
    // The left join keeps an adjustment whose batch has no entry in JV; its description is then
    // null. Ordering by ID gives a steady sequence.
    orl::db::Recordset items = module1::Connection->Open(
        QStringLiteral("SELECT a.*, b.Particular AS Description FROM BANKRECONDT a LEFT JOIN JV b ON a.Batch = b.Batch "
                       "WHERE a.ReportDate = ? AND a.GLBank = ? ORDER BY a.ID"),
        {d, BankAcct});
    for (; !items.eof(); items.MoveNext())
        addItem(items.text(QStringLiteral("Batch")), items.money(QStringLiteral("Amount")),
                items.text(QStringLiteral("Description")));
    showBookAdj();
    showBankAdj();
    ORL_RAISES;
}

// The three figure procedures share this call: the period as "yyyyMM", the account and the full
// date, answered by a row with an Amount. No row counts as zero.
Money frmChkClear::procedureAmount(const QString &procedure)
{
    orl::db::Recordset rs =
        module1::Connection->Call(procedure, {period(), BankAcct, PeriodDate.toString(chkclear::kIso)});
    return rs.eof() ? Money() : rs.money(QStringLiteral("Amount"));
}

// Reads the figure without touching the window; LoadBankBalance puts it in the box.
Money frmChkClear::RecomputeBookBalance()
{
    ORL_PROC("frmChkClear.RecomputeBookBalance");
    return procedureAmount(QStringLiteral("sp_ReconBookBalance"));
    ORL_RAISES;
}

Money frmChkClear::RecomputeDepositInTransit()
{
    ORL_PROC("frmChkClear.RecomputeDepositInTransit");
    return procedureAmount(QStringLiteral("sp_ReconDepositInTransit"));
    ORL_RAISES;
}

Money frmChkClear::RecomputeOutstandingChecks()
{
    ORL_PROC("frmChkClear.RecomputeOutstandingChecks");
    return procedureAmount(QStringLiteral("sp_ReconOutstandingChecks"));
    ORL_RAISES;
}

// Fills the balance per book, despite its name; the bank balance box is not touched here.
void frmChkClear::LoadBankBalance()
{
    ORL_PROC("frmChkClear.LoadBankBalance");
    txtBookBalance->setText(module1::FormatAmount(RecomputeBookBalance()));
    showBookAdj();
    ORL_RAISES;
}

void frmChkClear::LoadDepositInTransit()
{
    ORL_PROC("frmChkClear.LoadDepositInTransit");
    txtDeposit->setText(module1::FormatAmount(RecomputeDepositInTransit()));
    // Needed even though the box has a change handler: when the new text equals the old,
    // textChanged does not fire.
    showBankAdj();
    showBookAdj();
    ORL_RAISES;
}

void frmChkClear::LoadOutstandingChecks()
{
    ORL_PROC("frmChkClear.LoadOutstandingChecks");
    // This box has no change handler, so the bank total has to be refreshed by the call that
    // follows.
    txtOutstanding->setText(module1::FormatAmount(RecomputeOutstandingChecks()));
    showBankAdj();
    ORL_RAISES;
}

// Replaces the listed adjustments with those the procedure finds now. The total is shown after the
// loop, so it takes in the whole list.
void frmChkClear::LoadBookAllAdjustments()
{
    ORL_PROC("frmChkClear.LoadBookAllAdjustments");
    lvwRecon->clear();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_ReconBookAdjustments"),
                                                      {period(), BankAcct, PeriodDate.toString(chkclear::kIso)});
    for (; !rs.eof(); rs.MoveNext())
        addItem(rs.text(QStringLiteral("Batch")), rs.money(QStringLiteral("Amount")), rs.text(QStringLiteral("Particular")));
    showBookAdj();
    ORL_RAISES;
}

// Adds up the amounts as the list shows them, starting from the text of the book balance box, so
// both must be filled before the call.
Money frmChkClear::AdjustedBookBalance()
{
    ORL_PROC("frmChkClear.AdjustedBookBalance");
    QStringList items;
    for (int i = 0; i < lvwRecon->topLevelItemCount(); ++i)
        items << lvwRecon->topLevelItem(i)->text(2);
    return reconfigures::adjustedBookBalance(txtBookBalance, items);
    ORL_RAISES;
}

Money frmChkClear::AdjustedBankBalance()
{
    ORL_PROC("frmChkClear.AdjustedBankBalance");
    return reconfigures::adjustedBankBalance(txtBankBalance, txtDeposit, txtOutstanding);
    ORL_RAISES;
}

// The two totals are refreshed apart, so a step that changes one side can leave the other alone.
void frmChkClear::showBookAdj() { txtBookAdj->setText(module1::FormatAmount(AdjustedBookBalance())); }
void frmChkClear::showBankAdj() { txtBankAdj->setText(module1::FormatAmount(AdjustedBankBalance())); }

// Nothing is kept, so nothing is reported as saved.
void frmChkClear::cmdSave_Click()
{
    ORL_PROC("frmChkClear.cmdSave_Click");
    // A view-only user gets the message and the window stays open.
    if (clearingViewOnly()) {
        orl::forms::MsgBox(QStringLiteral("You have no access to change the journal books."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        return;
    }
    close();
    ORL_ENDS;
}

void frmChkClear::cmdCancel_Click()
{
    ORL_PROC("frmChkClear.cmdCancel_Click");
    // Without the confirmation the window stays as it is.
    if (chkclear::confirmCancel())
        close();
    ORL_ENDS;
}

void frmChkClear::cmdAddOutstanding_Click()
{
    ORL_PROC("frmChkClear.cmdAddOutstanding_Click");
    {
        // The inner block destroys the entry window before the reload below. Since it lives on the
        // stack, Show must not return until the user is done with it.
        frmChkOutstanding entry(this);
        entry.TransType = QStringLiteral("AUTO");
        entry.BankID_ = BankId;
        entry.BankName = Bank;
        entry.Show();
    }
    // A check added there shows in the list and the figures, once.
    LoadReportDetails();
    // Opening the entry window may have set the flag through event(). Clearing it keeps a later
    // activation from loading the same data a second time.
    leftForWindow_ = false;
    ORL_ENDS;
}

void frmChkClear::cmdOutstanding_Click()
{
    ORL_PROC("frmChkClear.cmdOutstanding_Click");
    // The printout is given the exact date along with the month, so it can follow the same date as
    // the figure on screen.
    module1::PrintOutstandingChecks(txtPeriodDate->text(), BankAcct, PeriodDate.toString(chkclear::kIso));
    ORL_ENDS;
}

// The deposits in transit as of the date, the list behind the figure.
void frmChkClear::cmdDeposit_Click()
{
    ORL_PROC("frmChkClear.cmdDeposit_Click");
    module1::ReconDepositInTransitByDate(BankAcct, PeriodDate);
    ORL_ENDS;
}

/*
 * Lists the checks of one bank for the receiving date in a non-modal window, with those already
 * received ticked, and lets the user change the ticks, save them or print the ticked ones. A Load
 * remembers its bank and date along with the rows, and saving and printing go by these, since the
 * current choices may have changed. Each row carries its check id in a hidden column and its state
 * at the Load in an item role. Saving compares that state with the tick to see which receipts to
 * record and which to take back, in one transaction.
 */
#include "books/checks/frmChkReceive.h"

#include "books/checks/CheckText.h"
#include "books/disbursements/CDBHandover.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The stored values behind the shown texts, for the printed list.
constexpr int receiveAmountRole = Qt::UserRole;
constexpr int receiveDateRole = Qt::UserRole + 1;
// Whether the Load found the check received that day.
constexpr int receivedRole = Qt::UserRole + 2;
}

frmChkReceive::frmChkReceive(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmChkReceive"));
    setWindowTitle(QStringLiteral("Receive Checks from Accounting"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    auto *banner = new QHBoxLayout;
    banner->setSpacing(0);
    fraTopLeft = new QFrame(this);
    fraTopLeft->setObjectName(QStringLiteral("fraTopLeft"));
    fraTopLeft->setAutoFillBackground(true);
    QPalette dark = fraTopLeft->palette();
    dark.setColor(QPalette::Window, QColor(0, 0, 128));
    dark.setColor(QPalette::WindowText, Qt::white);
    fraTopLeft->setPalette(dark);
    auto *tl = new QHBoxLayout(fraTopLeft);
    lblLabel15 = new QLabel(QStringLiteral("Receive Checks"), fraTopLeft);
    QFont big = lblLabel15->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    lblLabel15->setFont(big);
    tl->addWidget(lblLabel15);
    fraTopRight = new QFrame(this);
    fraTopRight->setObjectName(QStringLiteral("fraTopRight"));
    fraTopRight->setAutoFillBackground(true);
    fraTopRight->setPalette(dark);
    banner->addWidget(fraTopLeft);
    banner->addWidget(fraTopRight, 1);
    v->addLayout(banner);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    auto *left = new QVBoxLayout;
    auto *bankRow = new QHBoxLayout;
    lblLabel7 = new QLabel(QStringLiteral("Account"), this);
    cmbAccount = new QComboBox(this);
    cmbAccount->setObjectName(QStringLiteral("cmbAccount"));
    cmbAccount->setEditable(false);
    cmbAccount->setMinimumWidth(orl::forms::tx(3500));
    cmdLoad = new QPushButton(QStringLiteral("&Load"), this);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    bankRow->addWidget(lblLabel7);
    bankRow->addWidget(cmbAccount);
    bankRow->addWidget(cmdLoad);
    bankRow->addSpacing(20);
    bankRow->addWidget(new QLabel(QStringLiteral("Search"), this));
    bankRow->addWidget(txtSearch);
    bankRow->addStretch(1);
    left->addLayout(bankRow);

    lvwChecks = new QTreeWidget(this);
    lvwChecks->setObjectName(QStringLiteral("lvwChecks"));
    lvwChecks->setRootIsDecorated(false);
    lvwChecks->setAllColumnsShowFocus(true);
    lvwChecks->setColumnCount(7);
    lvwChecks->setHeaderLabels({QStringLiteral("Check No."), QStringLiteral("Payee"), QStringLiteral("Amount"),
                                QStringLiteral("Chk. Date"), QStringLiteral("Disb. No."), QStringLiteral("Voucher"),
                                QStringLiteral("Check ID")});
    const int widths[7] = {1300, 3500, 1440, 1440, 1440, 1440, 0};
    for (int c = 0; c < 7; ++c)
        lvwChecks->setColumnWidth(c, orl::forms::tx(widths[c]));
    // Hidden, yet needed: saving finds the row in CHECKS by the id held here, not by the check
    // number.
    lvwChecks->setColumnHidden(colCheckId, true);
    lvwChecks->header()->setSectionsClickable(true);
    lvwChecks->header()->setSortIndicatorShown(true);
    // A Load sorts by the column this indicator shows, so it also sets the first sort column.
    lvwChecks->header()->setSortIndicator(colCheckNo, Qt::AscendingOrder);
    left->addWidget(lvwChecks, 1);
    body->addLayout(left, 1);

    fraOptions = new QFrame(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    fraOptions->setFrameShape(QFrame::StyledPanel);
    auto *opts = new QVBoxLayout(fraOptions);
    cmdList = new QPushButton(QStringLiteral("Chk&List"), fraOptions);
    cmdSave = new QPushButton(QStringLiteral("&Save"), fraOptions);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), fraOptions);
    for (auto [b, name] : {std::pair{cmdList, "cmdList"}, std::pair{cmdSave, "cmdSave"}, std::pair{cmdCancel, "cmdCancel"}}) {
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(orl::forms::tx(1200));
        opts->addWidget(b);
    }
    opts->addStretch(1);
    body->addWidget(fraOptions);
    v->addLayout(body, 1);

    connect(cmdLoad, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdLoad_Click(); }));
    connect(cmdList, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdList_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    connect(lvwChecks->header(), &QHeaderView::sectionClicked, this,
            orl::trail::guarded([this](int c) { lvwChecks_ColumnClick(c); }));
    connect(txtSearch, &QLineEdit::textChanged, this, orl::trail::guarded([this](auto &&...) { txtSearch_Change(); }));
}

// Called by the opener for a newly made window only; calling it again would refill the banks and
// disable Save even with a list loaded.
void frmChkReceive::Form_Load()
{
    ORL_PROC("frmChkReceive.Form_Load");
    LoadBankAccounts();
    txtSearch->setEnabled(false);
    // Nothing to save or print for before a Load.
    cmdSave->setEnabled(false);
    ORL_ENDS;
}

// Fills the combo and bankIds_ side by side, so that an index in the one is the same bank in the
// other; a change to either must be made to both.
void frmChkReceive::LoadBankAccounts()
{
    ORL_PROC("frmChkReceive.LoadBankAccounts");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT BankId, Description, Acct FROM BANK"));
    cmbAccount->clear();
    bankIds_.clear();
    int chosen = 0;
    // The bank of the site's cash-in-bank account, the last that has it.
    for (; !rs.eof(); rs.MoveNext()) {
        // Without the test for empty, a site with no such account would match banks whose Acct is
        // blank. The count is taken before the row is added, so it is the index the row is about
        // to get: with two banks added, the third gets 2.
        if (!module1::CSHAcct.isEmpty() &&
            module1::ATrim(rs.text(QStringLiteral("Acct"))).compare(module1::ATrim(module1::CSHAcct), Qt::CaseInsensitive) == 0)
            chosen = cmbAccount->count();
        cmbAccount->addItem(rs.text(QStringLiteral("Description")));
        bankIds_ << rs.text(QStringLiteral("BankId"));
    }
    if (cmbAccount->count() > 0)
        cmbAccount->setCurrentIndex(chosen);
    cmdLoad->setEnabled(cmbAccount->count() > 0);
    ORL_RAISES;
}

// Replaces the list with the checks the server returns for the chosen bank and ReceiveDate.
// Unsaved ticks are lost without a question, as the rows are built anew.
void frmChkReceive::LoadOrders()
{
    ORL_PROC("frmChkReceive.LoadOrders");
    const int index = cmbAccount->currentIndex();
    if (index < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on each way out, including an error thrown by the server call;
    // otherwise the wait cursor would stay for the whole application.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QString bank = bankIds_.value(index);
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_GetOutCheck"), {QString(), ReceiveDate, QStringLiteral("4"), QString(), bank});
    // Set only after the call has returned, so a failed Load leaves the old rows together with
    // their own bank and date. Saving and printing work from these three.
    loadedBank_ = bank;
    loadedBankName_ = cmbAccount->currentText();
    loadedDate_ = ReceiveDate;
    cmdSave->setEnabled(true);
    lvwChecks->clear();
    const bool any = rs.RecordCount() > 0;
    lvwChecks->setEnabled(any);
    txtSearch->setEnabled(any);
    for (; !rs.eof(); rs.MoveNext()) {
        // A row without a check number is passed over. RecordCount still counts it, so the list
        // may be enabled with nothing in it.
        if (rs.Fields(QStringLiteral("CheckNo")).IsNull())
            continue;
        auto *item = new QTreeWidgetItem(lvwChecks);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool received =
            !rs.Fields(QStringLiteral("Date_Transfer")).IsNull() && !rs.text(QStringLiteral("Date_Transfer")).isEmpty();
        item->setCheckState(colCheckNo, received ? Qt::Checked : Qt::Unchecked);
        // The tick can change, this copy does not: saving needs it to tell a receipt taken back
        // from a check that was not received.
        item->setData(colCheckNo, receivedRole, received);
        item->setText(colCheckNo, rs.text(QStringLiteral("CheckNo")));
        item->setText(colPayee, rs.text(QStringLiteral("Payee")));
        item->setText(colAmount, checktext::amount(rs.Fields(QStringLiteral("Amount"))));
        item->setTextAlignment(colAmount, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(colAmount, receiveAmountRole, QVariant::fromValue(rs.Fields(QStringLiteral("Amount")).toMoney()));
        item->setText(colChkDate, checktext::shortDate(rs.Fields(QStringLiteral("ChkDate"))));
        item->setData(colChkDate, receiveDateRole, rs.Fields(QStringLiteral("ChkDate")).toDate());
        item->setText(colCVNo, rs.text(QStringLiteral("CVNo")));
        item->setText(colVoucher, rs.text(QStringLiteral("ApVoucher")));
        item->setText(colCheckId, rs.text(QStringLiteral("CheckId")));
    }
    // Sorted once after filling, by the column last clicked and in the direction last used, so a
    // new Load keeps the user's order.
    lvwChecks->sortItems(lvwChecks->header()->sortIndicatorSection(), order_);
    ORL_ENDS;
}

// The direction turns over on each click, whichever column it is on: after an ascending sort by
// check number, a click on Payee sorts the payees descending.
void frmChkReceive::lvwChecks_ColumnClick(int column)
{
    ORL_PROC("frmChkReceive.lvwChecks_ColumnClick");
    order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwChecks->header()->setSortIndicator(column, order_);
    lvwChecks->sortItems(column, order_);
    ORL_ENDS;
}

// Selects the first row, in the current sort order, whose number begins with the trimmed text: 12
// finds 1205 but not 312. No match leaves the selection as it is, and emptied text selects the
// first row, since any string starts with the empty one.
void frmChkReceive::txtSearch_Change()
{
    ORL_PROC("frmChkReceive.txtSearch_Change");
    if (!txtSearch->isEnabled())
        return;
    const QString text = module1::ATrim(txtSearch->text());
    for (int i = 0; i < lvwChecks->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwChecks->topLevelItem(i);
        if (item->text(colCheckNo).startsWith(text)) {
            lvwChecks->setCurrentItem(item);
            lvwChecks->scrollToItem(item);
            return;
        }
    }
    ORL_ENDS;
}

void frmChkReceive::cmdSave_Click()
{
    ORL_PROC("frmChkReceive.cmdSave_Click");
    if (loadedDate_.isEmpty())
        return;
    // What the Load listed: each check ticked now, and each one shown as
    // received that day and no longer ticked, which this save takes back. A
    // check the list never showed is another cashier's to change.
    QStringList ticked, takenBack;
    // Kept in step with ticked, so that the number for the refusal message stands at the same
    // index as the id.
    std::vector<QString> tickedNumbers;
    for (int i = 0; i < lvwChecks->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwChecks->topLevelItem(i);
        // A ticked row is recorded whether it was received before or not, so an unchanged receipt
        // is written and logged again. An unticked row that was not received at the Load goes in
        // neither list and is not touched.
        if (item->checkState(colCheckNo) == Qt::Checked) {
            ticked << item->text(colCheckId);
            tickedNumbers.push_back(item->text(colCheckNo));
        } else if (item->data(colCheckNo, receivedRole).toBool()) {
            takenBack << item->text(colCheckId);
        }
    }
    const QVariant bank = loadedBank_.toInt();
    // Taking back and recording succeed or fail together: the updates up to the commit are undone
    // when one ticked check can no longer be recorded.
    orl::db::Transaction tx(*module1::Connection);
    // Taken back only while the stored date is still the loaded one; just its first 10 characters
    // count, so a time after the date does not matter. If another user has changed it, no row is
    // updated, nothing is logged and the save goes on.
    for (const QString &id : takenBack)
        if (module1::Connection->Execute(
                QStringLiteral("UPDATE CHECKS SET Transfer = NULL, Date_Transfer = NULL "
                               "WHERE CheckId = ? AND BankId = ? AND substr(Date_Transfer, 1, 10) = ?"),
                {id.toLongLong(), bank, loadedDate_}) == 1)
            module1::SaveUserLog(QStringLiteral("Cancel Received Check: ") + id);
    for (qsizetype i = 0; i < ticked.size(); ++i) {
        const QString &id = ticked.at(i);
        // Another workstation may have cancelled, voided or staled it since the Load.
        if (module1::Connection->Execute(
                QStringLiteral("UPDATE CHECKS SET Transfer = 'A', Date_Transfer = ? WHERE CheckId = ? AND BankId = ? "
                               "AND Cancelled = 0 AND COALESCE(Date_Adjusted, '') = ''"),
                {loadedDate_, id.toLongLong(), bank}) != 1) {
            // Rolled back before the message, so the transaction is not held open while the user
            // reads it. The receipts taken back above are restored too, and the window stays open
            // for another Load.
            tx.rollback();
            orl::forms::MsgBox(QStringLiteral("Check %1 was cancelled, voided or staled by another user. Nothing was saved.")
                                   .arg(tickedNumbers[size_t(i)]),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return;
        }
        module1::SaveUserLog(QStringLiteral("Recieved Check: ") + id);
    }
    tx.commit();
    orl::forms::MsgBox(QStringLiteral("Cleared checks successfully saved!"), orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    close();
    ORL_ENDS;
}

// Prints the ticked rows as they stand now, saved or not, in the order of the list.
void frmChkReceive::cmdList_Click()
{
    ORL_PROC("frmChkReceive.cmdList_Click");
    // All three follow the same test, so that date, bank name and bank id belong together. Before
    // the first Load they come from the window's current choices, and there are no rows to print.
    const QString date = loadedDate_.isEmpty() ? ReceiveDate : loadedDate_;
    const QString bankName = loadedDate_.isEmpty() ? cmbAccount->currentText() : loadedBankName_;
    const QString bankId = loadedDate_.isEmpty() ? bankIds_.value(cmbAccount->currentIndex()) : loadedBank_;
    // This workstation's rows only: another one printing at once keeps its own.
    const QString ownRows = QStringLiteral("DELETE FROM TempOutstanding WHERE Session = fn_WorkSession()");
    {
        orl::db::Transaction tx(*module1::Connection);
        // Also clears rows left behind when an earlier printing broke off before its own deletion
        // at the end.
        module1::Connection->Execute(ownRows);
        // Counts printed rows only: if just the first and third rows are ticked, they get 1 and 2.
        int seq = 0;
        for (int i = 0; i < lvwChecks->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = lvwChecks->topLevelItem(i);
            if (item->checkState(colCheckNo) != Qt::Checked)
                continue;
            const QDate chkDate = item->data(colChkDate, receiveDateRole).toDate();
            module1::Connection->Execute(
                QStringLiteral("INSERT INTO TempOutstanding (Session, SeqNo, CHECKNO, PAYEE, Amount, CHKDATE, CVNo, "
                               "APVOUCHER, BankId) VALUES (fn_WorkSession(), ?, ?, ?, ?, ?, ?, ?, ?)"),
                {++seq, item->text(colCheckNo), module1::ATrim(item->text(colPayee)), item->data(colAmount, receiveAmountRole),
                 chkDate.isValid() ? QVariant(chkDate.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(),
                 item->text(colCVNo), item->text(colVoucher), bankId.toInt()});
        }
        tx.commit();
    }
    const QString title = QStringLiteral("Received Checks (") + bankName + QStringLiteral(")");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ChkCleared.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("For ") + date, title});
    module1::ShowReportViewer(title);
    // The rows served this printing only.
    module1::Connection->Execute(ownRows);
    ORL_ENDS;
}

// Asks even when no tick was changed, as nothing here compares the ticks with the Load. Any answer
// but Yes leaves the window open and logs nothing.
void frmChkReceive::cmdCancel_Click()
{
    ORL_PROC("frmChkReceive.cmdCancel_Click");
    if (orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), orl::forms::YesNo,
                           orl::forms::Icon::Question, QStringLiteral("Warning")) != orl::forms::Yes)
        return;
    module1::SaveUserLog(QStringLiteral("Ignore changes in Receive Checks"));
    close();
    ORL_ENDS;
}

// Escape alone acts as Cancel, with its question, and the event stops here. Other keys, and Escape
// with a modifier, go to the base class.
void frmChkReceive::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {
// Not modal: opened again, the open window takes the new date and comes forward.
const orl::forms::WindowDef chkReceiveWindow("frmChkReceive", [](QWidget *parent) {
    QWidget *main = parent ? parent : module1::MainWindow();
    // Set by the factory below when it has to build the window, which tells a new window from one
    // that was already open.
    bool fresh = false;
    QWidget *w = orl::forms::showMdiChild(main, QStringLiteral("frmChkReceive"), [main, &fresh] {
        fresh = true;
        return new frmChkReceive(main);
    });
    auto *receive = static_cast<frmChkReceive *>(w);
    // A window already open gets the new date for its next Load only: its rows keep loadedDate_,
    // so a save before that still goes to the old date.
    receive->ReceiveDate = cdbbook::Handover.date;
    if (!fresh)
        return;
    receive->Form_Load();
    // Inside the MDI area the frame around the widget is what has to be maximized; without such a
    // frame the widget itself is.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->showMaximized();
    else
        w->showMaximized();
});
} // namespace

void orl_register_books_frmChkReceive()
{
    orl::forms::registerWindow(chkReceiveWindow);
}

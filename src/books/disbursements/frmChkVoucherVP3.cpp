/*
 * Edits how much one saved check voucher pays on each AP voucher, and shows its header and journal
 * around that. The opener sets CVNo and the count of paid vouchers, then calls Form_Load, which
 * clears the window, reads the voucher and shows one of the two tabs. Ticks and the change button
 * alter the amount column, from which the total is summed. Save checks header and journal first;
 * SaveVoucher then tests the voucher's state and the payable balances inside a transaction before
 * the links are rewritten. The ticking_ flag keeps cell changes made by code from being taken for
 * a user's tick.
 */
#include "books/disbursements/frmChkVoucherVP3.h"

#include "books/disbursements/DisbursementEntry.h"
#include "books/disbursements/PaidBalances.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAPType.h"
#include "records/clsAccount.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

frmChkVoucherVP3::frmChkVoucherVP3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkVoucherVP3"));
    setWindowTitle(QStringLiteral("Disbursement Voucher"));
    auto *main = new QVBoxLayout(this);
    auto *banner = new QLabel(QStringLiteral("Disbursement Voucher Preparation"), this);
    QFont bf = banner->font();
    bf.setBold(true);
    bf.setPointSize(bf.pointSize() + 3);
    banner->setFont(bf);
    lblTransType = new QLabel(this);
    auto *top = new QHBoxLayout;
    top->addWidget(banner, 1);
    top->addWidget(lblTransType);
    main->addLayout(top);

    fraCV = new QGroupBox(QStringLiteral("Check Voucher"), this);
    auto *g = new QGridLayout(fraCV);
    const payables::FrameBoxes box{this};
    txtCVNO = box.line("txtCVNO");
    dtpCVDate = new QDateEdit(this);
    dtpCVDate->setObjectName(QStringLiteral("dtpCVDate"));
    dtpCVDate->setCalendarPopup(true);
    txtVendorID = box.line("txtVendorID");
    txtCVAmount = box.line("txtCVAmount");
    txtCVAmount->setAlignment(Qt::AlignRight);
    txtCVPayee = box.line("txtCVPayee");
    txtCVParticular = box.line("txtCVParticular");
    txtCategoryID = box.line("txtCategoryID");
    txtCategory = box.line("txtCategory");
    txtCategory->setReadOnly(true);
    box.place(g, {{"CV No.", txtCVNO, 0, 0},
                  {"CV Date", dtpCVDate, 0, 2},
                  {"Vendor ID", txtVendorID, 1, 0},
                  {"CV Amount", txtCVAmount, 1, 2},
                  {"Payee", txtCVPayee, 2, 0, 1, 3},
                  {"Particulars", txtCVParticular, 3, 0, 1, 3},
                  {"Category", txtCategoryID, 4, 0}});
    g->addWidget(txtCategory, 4, 2, 1, 2);
    main->addWidget(fraCV);

    tabVoucher = new QTabWidget(this);
    tabVoucher->setObjectName(QStringLiteral("tabVoucher"));
    auto *tab0 = new QWidget(tabVoucher);
    auto *t0 = new QVBoxLayout(tab0);
    fraVoucher = new QGroupBox(tab0);
    auto *fv = new QVBoxLayout(fraVoucher);
    lvwVoucher = new QTreeWidget(fraVoucher);
    lvwVoucher->setObjectName(QStringLiteral("lvwVoucher"));
    lvwVoucher->setRootIsDecorated(false);
    lvwVoucher->setAllColumnsShowFocus(true);
    lvwVoucher->setHeaderLabels({QString(), QStringLiteral("APV No."), QStringLiteral("Invoice"),
                                 QStringLiteral("APV Date"), QStringLiteral("Due Date"), QStringLiteral("Orig. Amount"),
                                 QStringLiteral("APV Balance"), QStringLiteral("Amount to pay"), QStringLiteral("Balance"),
                                 QStringLiteral("AP Acct")});
    // Widths in twips, one per column: 0 hides the column and -1 leaves a visible one at its
    // default width. APV No. and AP Acct are hidden this way, yet the save reads both from the
    // rows, so they must stay filled.
    const int vw[10] = {300, 0, 1400, 1300, 1300, 1500, 1500, -1, 1600, 0};
    for (int c = 0; c < 10; ++c) {
        lvwVoucher->setColumnHidden(c, vw[c] == 0);
        if (vw[c] > 0)
            lvwVoucher->setColumnWidth(c, orl::forms::tx(vw[c]));
    }
    for (int c : {vcOrig, vcAPVBalance, vcToPay, vcLeft})
        lvwVoucher->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    fv->addWidget(lvwVoucher, 1);
    auto *totals = new QHBoxLayout;
    cmdChangeAmount = new QPushButton(QStringLiteral("Change amount to pay"), fraVoucher);
    cmdChangeAmount->setAutoDefault(false);
    txtAmountAP = new QLineEdit(fraVoucher);
    txtAmountAP->setObjectName(QStringLiteral("txtAmountAP"));
    txtAmountAP->setReadOnly(true);
    txtAmountAP->setAlignment(Qt::AlignRight);
    totals->addWidget(cmdChangeAmount);
    totals->addStretch(1);
    totals->addWidget(txtAmountAP);
    fv->addLayout(totals);
    t0->addWidget(fraVoucher);
    tabVoucher->addTab(tab0, QStringLiteral("AP Vouchers To Pay"));

    auto *tab1 = new QWidget(tabVoucher);
    auto *t1 = new QVBoxLayout(tab1);
    fraAccounts = new QGroupBox(tab1);
    auto *fa = new QVBoxLayout(fraAccounts);
    lvwAccounts = new QTreeWidget(fraAccounts);
    lvwAccounts->setObjectName(QStringLiteral("lvwAccounts"));
    lvwAccounts->setRootIsDecorated(false);
    cdbbook::setJournalList(lvwAccounts, [](int twips) { return orl::forms::tx(twips); });
    fa->addWidget(lvwAccounts);
    t1->addWidget(fraAccounts);
    tabVoucher->addTab(tab1, QStringLiteral("Journal Entries"));
    main->addWidget(tabVoucher, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOption0 = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption2 = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *b : {cmdOption0, cmdOption2}) {
        // With auto-default off, Enter in a field does not press one of these buttons, as a
        // QDialog would otherwise let it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);

    for (QWidget *w : std::initializer_list<QWidget *>{txtCategoryID, dtpCVDate, txtVendorID, txtCVAmount, txtCVPayee})
        orl::forms::enterMovesNext(w);
    // Enter leaves the particulars box only under this setting; otherwise the key keeps its usual
    // effect there.
    if (module1::sw_wDirect == u"0")
        orl::forms::enterMovesNext(txtCVParticular);
    orl::forms::setKeyFilter(txtVendorID, orl::forms::upperCaseKey);
    orl::forms::setCausesValidation(cmdOption2, false);
    connect(txtCVAmount, &QLineEdit::editingFinished, this, [this] {
        // Text that is not a number becomes zero when the box is left, and SaveVoucherAndValidate
        // refuses a zero amount.
        if (!module1::IsNumeric(txtCVAmount->text()))
            txtCVAmount->setText(module1::FormatAmount(Money()));
    });
    connect(lvwVoucher, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *it, int column) {
        // itemChanged fires for each column and for changes made by code as well. Only a change in
        // the tick column while ticking_ is down goes on to the handler, which itself writes cells
        // and would otherwise call itself again.
        if (!ticking_ && column == vcTick)
            orl::trail::guarded([this, it] { lvwVoucher_ItemCheck(it); })();
    });
    connect(cmdChangeAmount, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { cmdChangeAmount_Click(); }));
    connect(cmdOption0, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption0_Click(); }));
    connect(cmdOption2, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption2_Click(); }));
    resize(1000, 680);
}

void frmChkVoucherVP3::Form_Load()
{
    ORL_PROC("frmChkVoucherVP3.Form_Load");
    module1::Parameters().LoadParameters(module1::Client);
    dtpCVDate->setDate(QDate::currentDate());
    // Must come before LoadCV, since it empties the boxes and lists that LoadCV fills.
    Clear_Values();
    txtCVAmount->setText(module1::FormatAmount(Money()));
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    txtCVNO->setEnabled(false);
    txtCVNO->setText(CVNo);
    LoadCV();
    // The count comes from the opener and is not read here. A voucher that pays AP vouchers shows
    // just their tab, any other just its journal entries.
    const bool pays = paidVouchers_ != 0;
    tabVoucher->setTabVisible(0, pays);
    tabVoucher->setTabVisible(1, !pays);
    tabVoucher->setCurrentIndex(pays ? 0 : 1);
    cmdOption0->setEnabled(MayChange());
    ORL_ENDS;
}

void frmChkVoucherVP3::Clear_Values()
{
    ORL_PROC("frmChkVoucherVP3.Clear_Values");
    for (QLineEdit *e : {txtVendorID, txtCVAmount, txtCVParticular, txtCVPayee})
        e->clear();
    ticking_ = true;
    // Clearing the list runs with ticking_ up, as every change to lvwVoucher made by code in this
    // class does.
    lvwVoucher->clear();
    ticking_ = false;
    lvwAccounts->clear();
    // Stays disabled until LoadVouchersToPay finds at least one voucher.
    fraVoucher->setEnabled(false);
    module1::LockTextBox(txtVendorID, false);
    module1::LockTextBox(txtCVAmount, true);
    ORL_ENDS;
}

bool frmChkVoucherVP3::MayChange() const
{
    // Read afresh on each call, so the save tests the voucher's present state and not the one seen
    // at loading. A number with no row counts as not changeable.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Posted, Cancelled, Period, CVDate FROM CDB WHERE CVNo = ?"), {CVNo});
    if (rs.eof() || rs.Fields(QStringLiteral("Posted")).toInt() != 0 ||
        rs.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return false;
    return module1::IsBookOpen(QStringLiteral("CD"), rs.text(QStringLiteral("Period")));
}

void frmChkVoucherVP3::LoadCV()
{
    ORL_PROC("frmChkVoucherVP3.LoadCV");
    clsCheckVoucher cv;
    if (std::shared_ptr<clsCDB> rec = cv.GetVoucherByNumber(CVNo)) {
        // The vendor box has to be filled here first, because LoadVouchersToPay passes its text to
        // the stored procedure.
        cdbbook::showHeader(*rec, {txtCVNO, dtpCVDate, txtCVAmount, txtCVParticular, txtCVPayee, txtVendorID});
        txtCategoryID->setText(QString::number(rec->APType));
    }
    if (!txtCategoryID->text().trimmed().isEmpty()) {
        clsAPType type;
        type.Search(txtCategoryID->text().trimmed());
        txtCategory->setText(type.Description);
    }
    if (paidVouchers_ != 0)
        LoadVouchersToPay(CVNo);
    // Loaded even when the journal tab is hidden, because SaveVoucherAndValidate checks these rows
    // in either case.
    LoadDetails();
    ORL_ENDS;
}

void frmChkVoucherVP3::LoadVouchersToPay(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherVP3.LoadVouchersToPay");
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_VouchersToPay"), {txtVendorID->text(), cvNo});
    ticking_ = true;
    lvwVoucher->clear();
    fraVoucher->setEnabled(!rs.eof());
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // A credit memo its voucher holds has no balance of its own, but the
        // links of this voucher that applied it stay listed.
        const Money balance = rs.money(QStringLiteral("APVBalance"));
        if (balance.isZero() && rs.money(QStringLiteral("AmtToPay")).isZero())
            continue;
        auto *it = new QTreeWidgetItem(lvwVoucher);
        // The box starts unticked even on a row that already carries a payment. The save reads the
        // amount column and not the tick, so such a payment is kept without a tick.
        it->setCheckState(vcTick, Qt::Unchecked);
        it->setText(vcAPVNo, rs.text(QStringLiteral("ApVoucher")));
        it->setText(vcInvoice, rs.text(QStringLiteral("Invoice")));
        it->setText(vcAPVDate, orl::controls::shortDate(orl::controls::readDate(rs.text(QStringLiteral("APVDate")).left(10))));
        it->setText(vcDueDate, orl::controls::shortDate(orl::controls::readDate(rs.text(QStringLiteral("DueDate")).left(10))));
        it->setText(vcOrig, module1::FormatAmount(rs.money(QStringLiteral("APVAmount"))));
        it->setText(vcAPVBalance, module1::FormatAmount(balance));
        const QString acct = rs.text(QStringLiteral("Acct")).trimmed();
        // An empty account falls back to module1::APAcct, and the link is later written from this
        // hidden cell.
        it->setText(vcAcct, acct.isEmpty() ? module1::APAcct : acct);
        // What this voucher already pays; a credit voucher's payment is negative.
        const Money paid = rs.money(QStringLiteral("AmtToPay"));
        if (!paid.isZero()) {
            // A balance of 1,000.00 with 400.00 paid by this voucher leaves 600.00. For a credit,
            // -500.00 with -200.00 leaves -300.00.
            it->setText(vcToPay, module1::FormatAmount(paid));
            it->setText(vcLeft, module1::FormatAmount(balance - paid));
        }
        for (int c : {vcOrig, vcAPVBalance, vcToPay, vcLeft})
            it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    ticking_ = false;
    ORL_ENDS;
}

void frmChkVoucherVP3::LoadDetails()
{
    ORL_PROC("frmChkVoucherVP3.LoadDetails");
    lvwAccounts->clear();
    clsCheckVoucher cv;
    for (const auto &line : cv.GetVoucherDetails(CVNo)) {
        QTreeWidgetItem *it = cdbbook::addJournalRow(lvwAccounts, *line);
        it->setTextAlignment(acDebit, Qt::AlignRight | Qt::AlignVCenter);
        it->setTextAlignment(acCredit, Qt::AlignRight | Qt::AlignVCenter);
    }
    ORL_ENDS;
}

void frmChkVoucherVP3::RefreshVoucherTotals()
{
    Money total;
    // Adds the amount of each row, ticked or not, so the total agrees with what the save would
    // write. The header amount is left untouched.
    for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i)
        total += module1::Value(lvwVoucher->topLevelItem(i)->text(vcToPay));
    txtAmountAP->setText(module1::FormatAmount(total));
}

void frmChkVoucherVP3::lvwVoucher_ItemCheck(QTreeWidgetItem *it)
{
    ORL_PROC("frmChkVoucherVP3.lvwVoucher_ItemCheck");
    ticking_ = true;
    if (it->checkState(vcTick) == Qt::Checked) {
        // An amount already in the cell is kept: ticking a row with a balance of 500.00 and 200.00
        // to pay leaves 200.00. Only a zero or empty amount is replaced by the whole balance,
        // 500.00, with nothing shown as left.
        if (module1::Value(it->text(vcToPay)).isZero()) {
            it->setText(vcToPay, it->text(vcAPVBalance));
            it->setText(vcLeft, QString());
        }
    } else {
        // Unticking drops the payment altogether, and the whole balance counts as left again.
        it->setText(vcToPay, QString());
        it->setText(vcLeft, it->text(vcAPVBalance));
    }
    ticking_ = false;
    RefreshVoucherTotals();
    ORL_ENDS;
}

void frmChkVoucherVP3::cmdChangeAmount_Click()
{
    ORL_PROC("frmChkVoucherVP3.cmdChangeAmount_Click");
    // The helper reports whether an amount really changed; the total is summed again only then.
    if (cdbbook::amountToPayChanged(lvwVoucher, {vcTick, vcAPVBalance, vcToPay, vcLeft}, ticking_))
        RefreshVoucherTotals();
    ORL_ENDS;
}

bool frmChkVoucherVP3::SaveVoucherAndValidate()
{
    ORL_PROC("frmChkVoucherVP3.SaveVoucherAndValidate");
    // The checks stop at the first failure, and this one refuses without a message. The order is
    // header amount, account codes, category, then departments and the tally of debit and credit
    // in one pass.
    if (txtCVAmount->text().trimmed().isEmpty() || module1::Value(txtCVAmount->text()).isZero())
        return false;
    for (int i = 0; i < lvwAccounts->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwAccounts->topLevelItem(i);
        // A line without an account is refused only if it carries money; one with zero on both
        // sides passes.
        if (it->text(acCode).trimmed().isEmpty() &&
            (!module1::Value(it->text(acDebit)).isZero() || !module1::Value(it->text(acCredit)).isZero())) {
            orl::forms::MsgBox(QStringLiteral("Please enter an account for line #") + QString::number(i + 1) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, Icon::Information);
            return false;
        }
    }
    if (txtCategoryID->text().trimmed().isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please select a category."), orl::forms::OKOnly, Icon::Exclamation);
        return false;
    }
    Money debit, credit;
    for (int i = 0; i < lvwAccounts->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwAccounts->topLevelItem(i);
        debit += module1::Value(it->text(acDebit));
        credit += module1::Value(it->text(acCredit));
        // A flag of 1 in the subsidiary column means that the account needs a department on its
        // line.
        if (it->text(acSubsidiary) == u"1" && it->text(acDept).trimmed().isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Please select a department for account ") + it->text(acCode) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, Icon::Information);
            // The sums stop at this line, so the tally test below can follow.
            if (debit != credit)
                orl::forms::MsgBox(QStringLiteral("Total Debit and and Total Credit do not tally!"), orl::forms::OKOnly,
                                   Icon::Exclamation);
            return false;
        }
    }
    if (debit != credit) {
        orl::forms::MsgBox(QStringLiteral("Total Debit and and Total Credit do not tally!"), orl::forms::OKOnly,
                           Icon::Exclamation);
        return false;
    }
    return SaveVoucher();
    ORL_ENDS_OR(false);
}

bool frmChkVoucherVP3::SaveVoucher()
{
    ORL_PROC("frmChkVoucherVP3.SaveVoucher");
    // The links are written under the voucher's own number, never one found
    // again through a printed number.
    const QString cvNo = CVNo;
    orl::db::Connection &cn = *module1::Connection;
    // Opened before the state and the balances are read, so that those reads and the writes that
    // rely on them belong to one transaction.
    orl::db::Transaction tx(cn);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        // The destructor puts the cursor back on each way out, including an exception.
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (!MayChange()) {
        // Told after the rollback: the books stay free while the box is open.
        tx.rollback();
        orl::forms::MsgBox(QStringLiteral("This voucher is posted, cancelled or in a closed month and cannot be changed."),
                           orl::forms::OKOnly, Icon::Information);
        return false;
    }
    // The vouchers as they stand now: another workstation may have paid or
    // cancelled one since they were listed.
    std::vector<cdbbook::Payment> payments;
    for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = lvwVoucher->topLevelItem(i);
        payments.push_back({it->text(vcAPVNo).trimmed(), module1::Value(it->text(vcToPay))});
    }
    // The helper returns the text of the refusal, or an empty string when the payments fit. The
    // rollback comes before the message here as well.
    if (const QString taken = cdbbook::paymentsBeyondBalance(cn, cvNo, payments, false); !taken.isEmpty()) {
        tx.rollback();
        orl::forms::MsgBox(taken, orl::forms::OKOnly, Icon::Exclamation);
        return false;
    }
    // The list gives the voucher number, the amount and the account of each link. The callback
    // adds an audit line for the row it is handed, before the commit.
    cdbbook::writeVoucherLinks(cn, cvNo, lvwVoucher, {vcAPVNo, vcToPay, vcAcct}, [&cvNo](const QTreeWidgetItem *it) {
        module1::Save_AuditLog_Err(QStringLiteral("APCDB"), it->text(vcAcct), cvNo,
                                   QStringLiteral("Edited on CV No : ") + cvNo);
    });
    tx.commit();
    orl::forms::MsgBox(QStringLiteral("Voucher successfully saved as ") + txtCVNO->text() + QStringLiteral("."),
                       orl::forms::OKOnly, Icon::Information);
    return true;
    ORL_RETURNS(false);
}

void frmChkVoucherVP3::cmdOption0_Click()
{
    ORL_PROC("frmChkVoucherVP3.cmdOption0_Click");
    // A refused save leaves the dialog open with the entries as they are; only a committed one
    // closes it as accepted.
    if (SaveVoucherAndValidate())
        accept();
    ORL_ENDS;
}

void frmChkVoucherVP3::cmdOption2_Click()
{
    reject();
}

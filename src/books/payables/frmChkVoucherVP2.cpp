/*
 * Spreads the payables amount of one stored check voucher over the open AP vouchers of its vendor.
 * LoadCV fills the boxes and both grids and records in payable_ what the voucher's journal holds
 * on the payables account; the amounts typed into the voucher grid are then checked cell by cell
 * and totalled. Save runs through cmdOption0_Click and SaveVoucher into WriteLinks, which reads
 * the books again inside one transaction before it replaces the links. entryMode_ is empty until a
 * voucher is loaded and blocks Save and Ignore while it is. The opener sets IsManualEntry and CVNo
 * before Form_Load, because that call chooses between a typed number and a given one.
 */
#include "books/payables/frmChkVoucherVP2.h"

#include "books/MoneyTotals.h"
#include "books/disbursements/VoucherPicker.h"
#include "books/payables/ApplyWindow.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherBalance.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "records/clsVendor.h"

#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// Grid columns counted from 1, as column 0 is the narrow one at the left edge. cvVouCols comes
// last and so equals the column count, 10; a new column must go before it.
enum Cv2VouCol : qint16 { cvMark = 1, cvAPV, cvInvoice, cvDate, cvOrig, cvAPVBalance, cvPay, cvBalance, cvTrade, cvVouCols };
} // namespace

// Builds and wires the widgets without reading the books. The grids get their columns, and a given
// voucher is loaded, when Form_Load runs.
frmChkVoucherVP2::frmChkVoucherVP2(QWidget *parent) : payables::ApplyWindow(parent)
{
    setObjectName(QStringLiteral("frmChkVoucherVP2"));
    setWindowTitle(QStringLiteral("Check Voucher"));
    auto *outer = new QVBoxLayout(this);
    lblTransType = payables::addBannerBand(this, outer, QStringLiteral("Check Voucher"));

    auto *head = new QGroupBox(this);
    auto *g = new QGridLayout(head);
    const payables::FrameBoxes box{head};
    txtCVNO = box.line("txtCVNO");
    txtCVDate = box.line("txtCVDate");
    txtVendorID = box.line("txtVendorID");
    cmdVend = new QPushButton(QStringLiteral("..."), head);
    cmdVend->setFixedWidth(28);
    cmdVend->setAutoDefault(false);
    txtCVPayee = box.line("txtCVPayee");
    txtCVAmount = box.line("txtCVAmount");
    txtVPAmount = box.line("txtVPAmount");
    txtCheck = box.line("txtCheck");
    for (QLineEdit *e : {txtCVAmount, txtVPAmount})
        e->setAlignment(Qt::AlignRight);
    txtCVParticular = new QPlainTextEdit(head);
    txtCVParticular->setObjectName(QStringLiteral("txtCVParticular"));
    txtCVParticular->setMaximumHeight(60);
    auto *vend = new QHBoxLayout;
    vend->addWidget(txtVendorID);
    vend->addWidget(cmdVend);
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(txtCVAmount);
    amounts->addWidget(txtVPAmount);
    box.place(g, {{"CV No.", txtCVNO, 0, 0},
                  {"CV Date", txtCVDate, 1, 0},
                  {"Vendor ID", vend, 2, 0},
                  {"Payee", txtCVPayee, 3, 0},
                  {"Amount", amounts, 0, 2},
                  {"Check No", txtCheck, 1, 2},
                  {"Particulars", txtCVParticular, 2, 2, 2, 1}});
    outer->addWidget(head);

    const vpicker::Pages pages = vpicker::addPagesAndCommands(this, outer, QString());

    orl::forms::enterMovesNext(txtCVNO);
    txtCVNO->installEventFilter(this);
    // Checking the number is also what loads the voucher: a number that LoadCV refuses sets
    // cancel.
    orl::forms::setValidator(txtCVNO, [this](bool &cancel) { txtCVNO_Validate(cancel); });
    connect(cmdVend, &QPushButton::clicked, this, [this] { cmdVend_Click(); });
    // The address of settingUp_ is handed over, not its value, so the wired parts can see the flag
    // change while a voucher is being loaded or cleared.
    payables::wireApplyPages(this, pages, &settingUp_);
}

// The flag shared with the wired pages is raised before the parts are detached, so it reads as set
// for the whole teardown.
frmChkVoucherVP2::~frmChkVoucherVP2()
{
    settingUp_ = true;
    payables::detachParts(this);
}

// Gives both grids their layout; the voucher grid starts with the caption row and one blank line.
// Invoice and Trade have width 0 but are still filled by LoadCV, and WriteLinks reads Trade to
// choose the account of each link.
void frmChkVoucherVP2::InitGrids()
{
    ORL_PROC("frmChkVoucherVP2.InitGrids");
    grdVoucher->setCols(cvVouCols);
    grdVoucher->setRows(2);
    payables::setUpVoucherColumns(grdVoucher,
                                  {{0, "", 0},
                                   {cvMark, "*", 300},
                                   {cvAPV, "APV No.", 1440},
                                   {cvInvoice, "Invoice", 0},
                                   {cvDate, "APV Date", 1335},
                                   {cvOrig, "Orig. Amount", 1590},
                                   {cvAPVBalance, "APV Balance", 1505},
                                   {cvPay, "Amount to pay", 1640},
                                   {cvBalance, "Balance", 1640},
                                   {cvTrade, "Trade", 0}},
                                  {cvPay});
    grdVoucher->SetColumnFilter(cvPay, ctlGrid::FilterNumber);
    vpicker::initJournalGrid(grdAccounts);
    // The journal is shown for reference: every column is locked, and the save writes none of its
    // lines.
    for (qint16 c = 0; c < vpicker::jlCols; ++c)
        grdAccounts->SetColumnLock(c, true);
    ORL_RAISES;
}

// Clear_Values empties the number box, so the given number has to be put in after it. With a given
// voucher the number is fixed and Ignore is hidden, since starting over would ask for another
// number. If LoadCV refuses that voucher, entryMode_ stays empty and Save does nothing.
void frmChkVoucherVP2::Form_Load()
{
    ORL_PROC("frmChkVoucherVP2.Form_Load");
    IsSaved = false;
    InitGrids();
    txtCVDate->setText(orl::controls::shortDate(QDate::currentDate()));
    Clear_Values();
    vpicker::resetGrid(grdVoucher);
    txtCVNO->clear();
    if (!IsManualEntry) {
        txtCVNO->setReadOnly(true);
        cmdOption1->setVisible(false);
        txtCVNO->setText(CVNo);
        LoadCV(CVNo);
    }
    for (QLineEdit *e : {txtCVDate, txtVendorID, txtCVPayee, txtCVAmount, txtVPAmount, txtCheck})
        e->setReadOnly(true);
    txtCVParticular->setReadOnly(true);
    ORL_ENDS;
}

// Takes the window back to "nothing loaded". Emptying entryMode_ is what disarms Save and Ignore,
// and settingUp_ stays raised while the boxes and grids change.
void frmChkVoucherVP2::Clear_Values()
{
    ORL_PROC("frmChkVoucherVP2.Clear_Values");
    settingUp_ = true;
    entryMode_.clear();
    for (QLineEdit *e : {txtVendorID, txtCVNO, txtCVAmount, txtVPAmount, txtCVPayee})
        e->clear();
    txtCVParticular->clear();
    vpicker::resetGrid(grdVoucher);
    vpicker::resetGrid(grdAccounts);
    fraVoucher->setEnabled(false);
    // The vendor is changed through its listing only: the box has no lookup
    // of its own, and a typed code would reach the voucher unchecked.
    txtVendorID->setReadOnly(true);
    // The voucher page has just been disabled, and tabVoucher_Click sends a disabled page on to
    // page 1. When startOver calls this method, clearing_ is up and stops that, which is why it is
    // lowered after the switch.
    tabVoucher->setCurrentIndex(0);
    settingUp_ = false;
    clearing_ = false;
    ORL_RAISES;
}

// Number "000123" gives the key "123CV", while a number that is not numeric, such as "A12", gives
// "CVA12". WriteLinks uses the same key for the remainder's link and for its entry in the
// register, so both must come from here.
QString frmChkVoucherVP2::RemainderVoucher(const QString &cvNo)
{
    // The digits without leading zeros, then the book's letters.
    if (const auto n = module1::NumericValue(cvNo))
        return QString::number(qint64(*n)) + QStringLiteral("CV");
    return QStringLiteral("CV") + cvNo;
}

void frmChkVoucherVP2::txtCVNO_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherVP2.txtCVNO_Validate");
    if (!LoadCV(txtCVNO->text()))
        cancel = true;
    ORL_ENDS;
}

// Both refusals return before settingUp_, entryMode_ or the grids are touched, so a refused number
// does not arm the save. A typed number gets the focus back; a number given by the opener has no
// one to retype it and is refused without a message.
bool frmChkVoucherVP2::LoadCV(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherVP2.LoadCV");
    orl::db::Recordset cv = module1::Connection->Open(
        QStringLiteral("SELECT CVNo, CVDate, CVAmt, Particular, Payee, Cancelled, VendorID FROM CDB WHERE CVNo = ?"),
        {cvNo});
    if (cv.eof()) {
        if (IsManualEntry)
            txtCVNO->setFocus();
        return false;
    }
    if (cv.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
        if (IsManualEntry) {
            orl::forms::MsgBox(QStringLiteral("CV Number was cancelled! Please enter another."));
            txtCVNO->setFocus();
        } else {
            txtCVParticular->setPlainText(QStringLiteral("** CANCELLED **"));
        }
        return false;
    }
    // From here the window counts as loaded. settingUp_ covers the filling of boxes and grids and
    // is lowered once payable_ is known.
    settingUp_ = true;
    entryMode_ = QStringLiteral("EDIT");
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    // The first ten characters are the date part of a stored "yyyy-MM-dd" value; a time after it
    // is dropped.
    const QDate date = orl::controls::readDate(cv.text(QStringLiteral("CVDate")).left(10));
    if (date.isValid())
        txtCVDate->setText(orl::controls::shortDate(date));
    txtCVAmount->setText(module1::FormatAmount(cv.Fields(QStringLiteral("CVAmt")).toMoney()));
    txtCVParticular->setPlainText(cv.text(QStringLiteral("Particular")));
    txtCVPayee->setText(cv.text(QStringLiteral("Payee")));
    txtVendorID->setText(cv.text(QStringLiteral("VendorID")));
    // Of several uncancelled checks the one with the lowest CheckId is shown.
    orl::db::Recordset check = module1::Connection->Open(
        QStringLiteral("SELECT CheckNo FROM CHECKS WHERE CVNo = ? AND Cancelled = 0 ORDER BY CheckId LIMIT 1"), {cvNo});
    if (!check.eof())
        txtCheck->setText(check.text(QStringLiteral("CheckNo")));

    // The vendor passed is the one just read from the voucher. Choosing another with cmdVend_Click
    // later does not run this query again.
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_VouchersToPay"), {txtVendorID->text(), cvNo});
    vpicker::resetGrid(grdVoucher);
    fraVoucher->setEnabled(!rs.eof());
    qint16 row = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        const Money balance = rs.Fields(QStringLiteral("APVBalance")).toMoney();
        // Skipped before the row number moves on, so a settled voucher leaves no gap in the grid.
        if (balance.isZero())
            continue;
        ++row;
        if (row >= grdVoucher->Rows())
            grdVoucher->setRows(qint16(row + 1));
        const Money pay = rs.Fields(QStringLiteral("AmtToPay")).toMoney();
        const orl::db::Field trade = rs.Fields(QStringLiteral("Trade"));
        // A voucher with no Trade value counts as trade, so its link goes to the main payables
        // account.
        const bool isTrade = trade.IsNull() || trade.toInt() != 0;
        const QDate d = orl::controls::readDate(rs.text(QStringLiteral("APVDate")).left(10));
        grdVoucher->SetText(row, cvAPV, rs.text(QStringLiteral("ApVoucher")));
        grdVoucher->SetText(row, cvInvoice, rs.text(QStringLiteral("Invoice")));
        grdVoucher->SetText(row, cvDate, d.isValid() ? orl::controls::shortDate(d) : QString());
        grdVoucher->SetText(row, cvOrig, module1::FormatAmount(rs.Fields(QStringLiteral("APVAmount")).toMoney()));
        grdVoucher->SetText(row, cvAPVBalance, module1::FormatAmount(balance));
        // With a balance of 1,000.00 and 400.00 to pay, the row shows 400.00 here and 600.00 as
        // what is left; with nothing to pay both cells stay blank.
        grdVoucher->SetText(row, cvPay, pay > Money() ? module1::FormatAmount(pay) : QString());
        grdVoucher->SetText(row, cvBalance, pay > Money() ? module1::FormatAmount(balance - pay) : QString());
        grdVoucher->SetText(row, cvTrade, isTrade ? QStringLiteral("Y") : QStringLiteral("N"));
        grdVoucher->SetText(row, cvMark, isTrade ? QStringLiteral("T") : QStringLiteral("NT"));
    }

    vpicker::resetGrid(grdAccounts);
    orl::db::Recordset lines = module1::Connection->Open(
        QStringLiteral("SELECT Code, Dept, Description, Debit, Credit FROM CDBDT WHERE CVNo = ? ORDER BY SeqNo"), {cvNo});
    vpicker::loadJournalLines(grdAccounts, lines);
    // Taken at load time and kept: WriteLinks compares this figure with a fresh one to notice that
    // the journal was changed elsewhere.
    LoadPayableAmount(cvNo);
    txtVPAmount->setText(module1::FormatAmount(payable_));
    settingUp_ = false;
    return true;
    ORL_RAISES;
}

namespace {
// The check voucher's debits less its credits on the payables account, as
// the books hold them now.
Money cvPayable(const QString &cvNo)
{
    // Debits of 1,000.00 and credits of 200.00 give 800.00. COALESCE is needed because a line with
    // an empty side would otherwise yield NULL and drop out of the sum.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)) AS Payable FROM CDBDT "
                       "WHERE CVNo = ? AND Code = ?"),
        {cvNo, module1::APAcct});
    return rs.eof() ? Money() : rs.Fields(QStringLiteral("Payable")).toMoney();
}
} // namespace

// Stores the snapshot. WriteLinks calls cvPayable directly instead, because going through this
// method would overwrite the figure it has to compare with.
void frmChkVoucherVP2::LoadPayableAmount(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherVP2.LoadPayableAmount");
    payable_ = cvPayable(cvNo);
    ORL_RAISES;
}

// Sums the typed payments from row 1 on, leaving out the captions. The result is not rounded;
// WriteLinks rounds it before working out the remainder.
Money frmChkVoucherVP2::RecomputeAPVAmt() const
{
    Money total;
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r)
        total += module1::Value(grdVoucher->GetText(r, cvPay));
    return total;
}

// Puts the picked number in the box without loading it; the load follows when the box is
// validated. An empty pick leaves the typed number alone, and a number given by the opener cannot
// be replaced.
void frmChkVoucherVP2::txtCVNO_F1()
{
    ORL_PROC("frmChkVoucherVP2.txtCVNO_F1");
    if (!IsManualEntry)
        return;
    clsCheckVoucher cv;
    const QString picked = cv.ListPending();
    if (!picked.isEmpty())
        txtCVNO->setText(picked);
    ORL_ENDS;
}

// F1 is consumed here, so the number box does not handle the key as well.
bool frmChkVoucherVP2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCVNO && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        txtCVNO_F1();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Changes the window only. The new vendor reaches CDB when WriteLinks finds the box different from
// the stored VendorID.
void frmChkVoucherVP2::cmdVend_Click()
{
    ORL_PROC("frmChkVoucherVP2.cmdVend_Click");
    clsVendor vendor;
    if (vendor.Validate(QString(), QString())) {
        txtVendorID->setText(vendor.VendorID);
        txtCVPayee->setText(vendor.Company);
    }
    ORL_ENDS;
}

namespace payables {

// Reads through the shared connection, and so sees the books from within a transaction that is
// open on it.
orl::Money openBalanceBesides(const QString &voucher, const QString &doc, const QString &book)
{
    return openBalance(*module1::Connection, voucher, doc, book).balance;
}

// Turns the pairs into payments, lets paymentsRefused judge them together, and puts its answer
// into words. WriteLinks calls it inside the transaction and before its first write, so that
// "Nothing was saved" holds.
QString appliedBeyondBalance(const QString &doc, const QString &book,
                             const std::vector<std::pair<QString, orl::Money>> &rows)
{
    std::vector<Payment> payments;
    payments.reserve(rows.size());
    for (const auto &[voucher, amount] : rows)
        payments.push_back({voucher, amount});
    const PaymentRefusal r = paymentsRefused(*module1::Connection, doc, book, payments, false);
    // Beyond leaves the switch to reach the message below, the one that needs both figures: a
    // balance of 300.00 against payments of 450.00 names the two amounts. A voucher missing from
    // the file gets the same words as a cancelled one.
    switch (r.kind) {
    case PaymentRefusal::None:
        return QString();
    case PaymentRefusal::NotOnFile:
    case PaymentRefusal::Cancelled:
        return QStringLiteral("Voucher ") + r.voucher + QStringLiteral(" was cancelled by another user. Nothing was saved.");
    case PaymentRefusal::Adjusted:
        return QStringLiteral("Voucher ") + r.voucher +
               QStringLiteral(" was reversed by an adjustment batch and owes nothing. Nothing was saved.");
    case PaymentRefusal::Beyond:
        break;
    }
    return QStringLiteral("The balance of voucher ") + r.voucher + QStringLiteral(" is now ") +
           module1::FormatAmount(r.balance) + QStringLiteral(": ") + module1::FormatAmount(r.amount) +
           QStringLiteral(" cannot be paid. Nothing was saved.");
}

} // namespace payables

// Checks the payment column and lets the others pass. A blank entry is accepted and means no
// payment. The range test comes before the balance test, and setting cancel refuses the entry.
void frmChkVoucherVP2::grdVoucher_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmChkVoucherVP2.grdVoucher_ValidateEntry");
    if (grdVoucher->Col() != cvPay)
        return;
    const QString text = grdVoucher->TextEntry();
    if (text.trimmed().isEmpty())
        return;
    const Money amount = module1::Value(text);
    // The total to pay is shown and linked: an amount that would take it past
    // the range is refused while the cell still holds what was typed.
    if (books::refusedInCell(
            books::columnTotalWith(*grdVoucher, cvPay, grdVoucher->Row(), cvPay, amount).has_value(), cancel))
        return;
    grdVoucher->setTextEntry(module1::FormatAmount(amount));
    // A credit memo's balance runs the other way: it takes no more than it holds, of its own sign.
    if (!payables::paysWithinBalance(amount, module1::Value(grdVoucher->GetText(grdVoucher->Row(), cvAPVBalance)))) {
        orl::forms::MsgBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
        cancel = true;
    }
    ORL_ENDS;
}

// Runs once an entry has been accepted, so the total from RecomputeAPVAmt already includes the new
// amount.
void frmChkVoucherVP2::grdVoucher_AfterValidate()
{
    ORL_PROC("frmChkVoucherVP2.grdVoucher_AfterValidate");
    if (grdVoucher->Col() != cvPay)
        return;
    vpicker::showLeftToPay(grdVoucher, tabVoucher, txtTotal, RecomputeAPVAmt(), {cvAPV, cvAPVBalance, cvPay, cvBalance});
    ORL_ENDS;
}

// Page 0 is of use only when the vendor has vouchers to pay; if its frame is disabled, the user is
// moved on to the account entries. clearing_ suspends this while the window is being emptied.
void frmChkVoucherVP2::tabVoucher_Click(int tab)
{
    ORL_PROC("frmChkVoucherVP2.tabVoucher_Click");
    if (tab != 0 || clearing_)
        return;
    if (grdVoucher->Rows() > 1 && fraVoucher->isEnabled())
        grdVoucher->setFocus();
    else
        tabVoucher->setCurrentIndex(1);
    ORL_ENDS;
}

// The tests run from cheap to costly: a voucher loaded and the user's right, then the field
// checks, then the journal's tally, and the database last. Each failure returns with the typed
// amounts still in the grid.
void frmChkVoucherVP2::cmdOption0_Click()
{
    ORL_PROC("frmChkVoucherVP2.cmdOption0_Click");
    // Nothing loaded: nothing of any voucher may be rewritten.
    if (entryMode_.isEmpty() || !vpicker::mayUseRegister())
        return;
    if (!orl::forms::validateFields(this))
        return;
    Money debits, credits;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        debits += module1::Value(grdAccounts->GetText(r, vpicker::jlDebit));
        credits += module1::Value(grdAccounts->GetText(r, vpicker::jlCredit));
    }
    // The comparison is exact: debits of 100.00 against credits of 99.99 are refused.
    if (debits != credits) {
        orl::forms::MsgBox(QStringLiteral("Total Debit and and Total Credit do not tally!"), orl::forms::OKOnly,
                           Icon::Exclamation);
        return;
    }
    if (!SaveVoucher())
        return;
    // A voucher given by the opener ends the window here. IsSaved is set before accept() so that
    // the opener finds it as soon as the window has closed.
    if (!IsManualEntry) {
        IsSaved = true;
        accept();
        return;
    }
    startOver();
    ORL_ENDS;
}

// An empty text from WriteLinks means the links were written. A refusal becomes false, on which
// cmdOption0_Click stops without clearing the window.
bool frmChkVoucherVP2::SaveVoucher()
{
    ORL_PROC("frmChkVoucherVP2.SaveVoucher");
    return payables::noRefusalShown(WriteLinks());
    ORL_RETURNS(false);
}

// The order matters: each refusal is returned before the first UPDATE or DELETE, and the commit is
// reached only after the links, the remainder and the audit entries are done. Keep new checks
// above the vendor update.
QString frmChkVoucherVP2::WriteLinks()
{
    ORL_PROC("frmChkVoucherVP2.WriteLinks");
    orl::db::Connection &cn = *module1::Connection;
    const QString cvNo = txtCVNO->text();
    // Half-even rounding takes 0.125 to 0.12 and 0.135 to 0.14. The single links below are rounded
    // the same way.
    const Money total = RecomputeAPVAmt().roundHalfEven(2);
    const orl::forms::Hourglass busy;
    orl::db::Transaction tx(cn);
    // The voucher as the books hold it now: one cancelled meanwhile keeps its links.
    orl::db::Recordset cv =
        cn.Open(QStringLiteral("SELECT VendorID, Cancelled, CVDate FROM CDB WHERE CVNo = ?"), {cvNo});
    if (cv.eof() || cv.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return QStringLiteral("CV Number was cancelled! Please enter another.");
    // The remainder is the payable shown less what is applied: another
    // workstation's change of the voucher's lines would leave it wrong.
    if (const QString changed = payables::payableChanged(cvNo, payable_, cvPayable(cvNo)); !changed.isEmpty())
        return changed;
    // The balances as other documents left them by now, not as the window read them.
    if (const QString over = payables::appliedBeyondBalance(cvNo.trimmed(), QStringLiteral("CV"),
                                                            payables::amountsToPay(grdVoucher, cvAPV, cvPay));
        !over.isEmpty())
        return over;
    if (cv.text(QStringLiteral("VendorID")) != txtVendorID->text()) {
        cn.Execute(QStringLiteral("UPDATE CDB SET VendorID = ? WHERE CVNo = ?"), {txtVendorID->text(), cvNo});
        module1::Save_AuditLog_Err(QStringLiteral("CDB"), module1::APAcct, cvNo,
                                   QStringLiteral("Edited Vendor ID on CV No : ") + cvNo);
    }
    // Asked before the delete, because afterwards the answer would always be no; it chooses
    // "Edited" or "Added" in the audit entry. A link without a CvSeries counts as belonging to a
    // check voucher.
    const bool hadLinks = !cn.Open(QStringLiteral("SELECT 1 FROM APCDB WHERE CVNo = ? AND "
                                                  "COALESCE(CvSeries, 'CV') <> 'JV' LIMIT 1"),
                                   {cvNo})
                               .eof();
    // A journal batch of the same number keeps its own links.
    cn.Execute(QStringLiteral("DELETE FROM APCDB WHERE CVNo = ? AND COALESCE(CvSeries, 'CV') <> 'JV'"), {cvNo});
    // The old links are gone by now, so a row whose payment was blanked loses its link simply by
    // being skipped.
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r) {
        const Money amount = module1::Value(grdVoucher->GetText(r, cvPay));
        if (amount.isZero())
            continue;
        // The hidden Trade column decides the account: "Y" books the link to APAcct, and anything
        // else to apnontrade.
        cn.Call(QStringLiteral("sp_Insert_APCDB"),
                {grdVoucher->GetText(r, cvAPV), cvNo, QVariant::fromValue(amount.roundHalfEven(2)),
                 grdVoucher->GetText(r, cvTrade) == u"Y" ? module1::APAcct : module1::apnontrade});
    }
    const QString key = RemainderVoucher(cvNo);
    // Of a payable of 1,000.00 with 750.00 applied, 250.00 is linked to the voucher's own key.
    // Applying 1,200.00 leaves -200.00, which is linked too, since the test is for a difference
    // and not for a shortfall. With nothing applied the whole payable becomes the remainder.
    if (total != payable_) {
        cn.Call(QStringLiteral("sp_Insert_APCDB"),
                {key, cvNo, QVariant::fromValue((payable_ - total).roundHalfEven(2)), module1::APAcct});
        // Dates reach the register as "yyyy-MM-dd": the stored date, not the box's text.
        const QDate date = orl::controls::readDate(cv.text(QStringLiteral("CVDate")).left(10));
        cn.Call(QStringLiteral("sp_Insert_Vouchers"),
                {key, QStringLiteral("CD"), cvNo, txtVendorID->text(),
                 date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant()});
    } else {
        // A remainder this save no longer leaves is no longer registered.
        cn.Execute(QStringLiteral("DELETE FROM tbVouchersPayable WHERE Voucher = ? AND Batch = ?"), {key, cvNo});
    }
    module1::Save_AuditLog_Err(QStringLiteral("APCDB"), module1::APAcct, cvNo,
                               (hadLinks ? QStringLiteral("Edited on APCDB CV : ") : QStringLiteral("Added on APCDB CV : ")) +
                                   cvNo);
    tx.commit();
    return QString();
    ORL_RAISES;
}

// The window emptied for the next check voucher, whose number is typed anew.
void frmChkVoucherVP2::startOver()
{
    // Must be raised before Clear_Values, which switches pages and lowers it again at its end.
    clearing_ = true;
    Clear_Values();
    txtCVNO->clear();
    txtCVNO->setReadOnly(false);
    txtCVNO->setFocus();
}

// The amounts typed so far exist only in the window, so dropping them needs no change in the
// books. Without a loaded voucher there is nothing to ignore.
void frmChkVoucherVP2::cmdOption1_Click()
{
    ORL_PROC("frmChkVoucherVP2.cmdOption1_Click");
    if (entryMode_.isEmpty() || !vpicker::changesIgnored())
        return;
    startOver();
    ORL_ENDS;
}

// Closes without asking. IsSaved keeps the false that Form_Load gave it, which tells the opener
// that nothing was written.
void frmChkVoucherVP2::cmdOption2_Click()
{
    ORL_PROC("frmChkVoucherVP2.cmdOption2_Click");
    reject();
    ORL_ENDS;
}

// The save writes no CDBDT lines, so the journal grid as it is left here matters only to the tally
// check in cmdOption0_Click.
void frmChkVoucherVP2::cmdOption3_Click()
{
    ORL_PROC("frmChkVoucherVP2.cmdOption3_Click");
    vpicker::journalRowRemoved(tabVoucher, grdAccounts);
    ORL_ENDS;
}

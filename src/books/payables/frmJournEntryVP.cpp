/*
 * Applies the payable amount of a journal batch to unpaid supplier vouchers. Validating the batch
 * number loads its header, its journal lines and payable_, its net on the payables account. The
 * user then chooses vouchers and amounts in grdVoucher, and saving replaces the batch's links in
 * APCDB in one transaction, with any difference stored under a voucher named JV plus the batch
 * number. loadedBatch_ ties the rows to the batch they were entered for, and a non-empty
 * entryMode_ means a batch is open. The journal lines themselves are not written by the save.
 */
#include "books/payables/frmJournEntryVP.h"

#include "books/MoneyTotals.h"
#include "books/payables/APBookWindow.h"
#include "books/payables/ApplyWindow.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherParts.h"
#include "books/disbursements/VoucherPicker.h"
#include "books/payables/clsVoucher.h"
#include "books/payables/frmChkVoucherVP2.h"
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
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsVendor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// Columns of grdVoucher. Numbering starts at 1 because column 0 is set up separately with no
// caption. jvVouCols stays last: it comes to 11, the column count including column 0, and
// InitGrdVoucher passes it to setCols.
enum JvVouCol : qint16 { jvMark = 1, jvVendor, jvAPV, jvInvoice, jvDate, jvOrig, jvAPVBalance, jvPay, jvBalance, jvTrade, jvVouCols };
} // namespace

frmJournEntryVP::frmJournEntryVP(QWidget *parent) : payables::ApplyWindow(parent)
{
    setObjectName(QStringLiteral("frmJournEntryVP"));
    setWindowTitle(QStringLiteral("Journal Voucher"));
    auto *outer = new QVBoxLayout(this);
    lblTransType = new QLabel(this);
    lblTransType->setObjectName(QStringLiteral("lblTransType"));
    QFont big = lblTransType->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblTransType->setFont(big);
    lblTransType->setAlignment(Qt::AlignRight);
    outer->addWidget(lblTransType);
    auto *fraCV = new QGroupBox(QStringLiteral("Details"), this);
    auto *g = new QGridLayout(fraCV);
    const payables::FrameBoxes box{fraCV};
    txtBatch = box.line("txtBatch");
    txtBatchDate = box.line("txtBatchDate");
    txtBatchDate->setReadOnly(true);
    txtVPAmount = box.line("txtVPAmount");
    txtVPAmount->setReadOnly(true);
    txtVPAmount->setAlignment(Qt::AlignRight);
    txtCVParticular = new QPlainTextEdit(fraCV);
    txtCVParticular->setObjectName(QStringLiteral("txtCVParticular"));
    txtCVParticular->setReadOnly(true);
    txtCVParticular->setMaximumHeight(60);
    box.place(g, {{"Batch", txtBatch, 0, 0},
                  {"Batch Date", txtBatchDate, 1, 0},
                  {"Amount", txtVPAmount, 0, 2},
                  {"Particulars", txtCVParticular, 1, 2, 2, 1}});
    outer->addWidget(fraCV);

    const vpicker::Pages pages = vpicker::addPagesAndCommands(this, outer, QStringLiteral("Account Entries"));

    orl::forms::enterMovesNext(txtBatch);
    orl::forms::setValidator(txtBatch, [this](bool &cancel) { txtBatch_Validate(cancel); });
    // The wiring keeps the address of settingUp_, not its value, so later changes of the flag by
    // Clear_Values and the destructor are seen through it.
    payables::wireApplyPages(this, pages, &settingUp_);
}

// The flag is raised before the parts are detached, so that whatever still reacts to them during
// the teardown can tell it isn't the user's doing.
frmJournEntryVP::~frmJournEntryVP()
{
    settingUp_ = true;
    payables::detachParts(this);
}

void frmJournEntryVP::InitGrdVoucher()
{
    ORL_PROC("frmJournEntryVP.InitGrdVoucher");
    grdVoucher->setCols(jvVouCols);
    // Row 0 holds the headings, so two rows mean one row for entry. The loops over this grid start
    // at row 1 for the same reason.
    grdVoucher->setRows(2);
    payables::setUpVoucherColumns(grdVoucher,
                                  {{0, "", 0},
                                   {jvMark, "*", 0},
                                   {jvVendor, "Vendor", -1},
                                   {jvAPV, "APV No.", 0},
                                   {jvInvoice, "Invoice", 1440},
                                   {jvDate, "APV Date", 1335},
                                   {jvOrig, "Orig. Amount", 1590},
                                   {jvAPVBalance, "APV Balance", 1505},
                                   {jvPay, "Amount to pay", 1640},
                                   {jvBalance, "Balance", 1640},
                                   {jvTrade, "Trade", 0}},
                                  {jvVendor, jvPay});
    grdVoucher->SetColumnFilter(jvVendor, ctlGrid::FilterUpperCase);
    grdVoucher->SetColumnFilter(jvPay, ctlGrid::FilterNumber);
    ORL_RAISES;
}

void frmJournEntryVP::InitGrdAccounts()
{
    ORL_PROC("frmJournEntryVP.InitGrdAccounts");
    vpicker::initJournalGrid(grdAccounts);
    grdAccounts->SetColumnFilter(vpicker::jlCode, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(vpicker::jlDesc, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(vpicker::jlDebit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnFilter(vpicker::jlCredit, ctlGrid::FilterNumber);
    grdAccounts->ValidateBlank(vpicker::jlDept, true);
    // Locks the columns from 1 up: the journal is shown here for reference, and WriteLinks stores
    // links only, so an edited line would not reach JVDT.
    for (qint16 c = 1; c < vpicker::jlCols; ++c)
        grdAccounts->SetColumnLock(c, true);
    ORL_RAISES;
}

// The grids get their columns before Clear_Values resets them. The label is emptied here because
// Clear_Values leaves it alone.
void frmJournEntryVP::Form_Load()
{
    ORL_PROC("frmJournEntryVP.Form_Load");
    InitGrdVoucher();
    InitGrdAccounts();
    Clear_Values();
    clearing_ = false;
    grdVoucher->setRows(2);
    txtBatch->clear();
    lblTransType->clear();
    ORL_ENDS;
}

// Returns the window to having no batch open: entryMode_ and loadedBatch_ are emptied, which is
// what the save, the ignore command and mayUnload test. settingUp_ is up while the fields change.
// clearing_ is dropped only at the end, since a caller may have raised it to keep tabVoucher_Click
// from moving the focus during the return to the first tab.
void frmJournEntryVP::Clear_Values()
{
    ORL_PROC("frmJournEntryVP.Clear_Values");
    settingUp_ = true;
    entryMode_.clear();
    loadedBatch_.clear();
    txtBatch->clear();
    txtVPAmount->clear();
    txtCVParticular->clear();
    vpicker::resetGrid(grdVoucher);
    vpicker::resetGrid(grdAccounts);
    fraVoucher->setEnabled(true);
    tabVoucher->setCurrentIndex(0);
    settingUp_ = false;
    clearing_ = false;
    ORL_RAISES;
}

// Opens the batch typed. An unknown number is refused without a message, a cancelled one with a
// message. loadedBatch_ is set last, once header, lines and payable are loaded, so a failure on
// the way doesn't record the new batch as loaded.
void frmJournEntryVP::txtBatch_Validate(bool &cancel)
{
    ORL_PROC("frmJournEntryVP.txtBatch_Validate");
    const QString batch = txtBatch->text().trimmed();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Batch, Particular, BatchDate, Posted, Cancelled FROM JV WHERE Batch = ?"), {batch});
    if (rs.eof()) {
        cancel = true;
        return;
    }
    // A cancelled batch pays nothing; a posted one may be applied, since only
    // its links change, never its journal.
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
        orl::forms::MsgBox(QStringLiteral("Batch was cancelled! Please enter another."));
        cancel = true;
        return;
    }
    // The rows entered belong to the batch they were entered for.
    if (!loadedBatch_.isEmpty() && loadedBatch_.compare(batch, Qt::CaseInsensitive) != 0) {
        // Validating the same number again, in whatever case, keeps the rows already entered; only
        // another batch empties them.
        vpicker::resetGrid(grdVoucher);
        txtTotal->clear();
    }
    entryMode_ = QStringLiteral("EDIT");
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    LoadJV(batch);
    LoadPayableAmount(batch);
    txtVPAmount->setText(module1::FormatAmount(payable_));
    loadedBatch_ = batch;
    ORL_ENDS;
}

// Shows the batch's date, particulars and journal lines. batchDate_ is kept as well, because
// WriteLinks passes it on when it registers a remainder.
void frmJournEntryVP::LoadJV(const QString &batch)
{
    ORL_PROC("frmJournEntryVP.LoadJV");
    orl::db::Recordset jv =
        module1::Connection->Open(QStringLiteral("SELECT BatchDate, Particular FROM JV WHERE Batch = ?"), {batch});
    if (!jv.eof()) {
        const QString stored = jv.text(QStringLiteral("BatchDate"));
        // The stored text may have a space between date and time where the ISO form has a T, so
        // the space is replaced before parsing. If that still fails, the first ten characters are
        // read as a date alone.
        const QDateTime when = QDateTime::fromString(QString(stored).replace(u' ', u'T'), Qt::ISODate);
        batchDate_ = when.isValid() ? when.date() : orl::controls::readDate(stored.left(10));
        // A time other than midnight is shown with the date; midnight counts as no time given.
        if (when.isValid() && when.time() != QTime(0, 0))
            txtBatchDate->setText(QLocale::system().toString(when, QLocale::ShortFormat));
        else
            txtBatchDate->setText(batchDate_.isValid() ? orl::controls::shortDate(batchDate_) : QString());
        txtCVParticular->setPlainText(jv.text(QStringLiteral("Particular")));
    }
    vpicker::resetGrid(grdAccounts);
    orl::db::Recordset lines = module1::Connection->Open(
        QStringLiteral("SELECT Code, Dept, Description, Debit, Credit FROM JVDT WHERE Batch = ? ORDER BY SeqNo"),
        {batch});
    vpicker::loadJournalLines(grdAccounts, lines);
    ORL_RAISES;
}

namespace {
// The batch's debits less its credits on the payables account, as the books
// hold them now.
Money batchPayable(const QString &batch)
{
    // A missing side counts as zero. Without COALESCE, a line with only a debit would give NULL
    // for the difference and drop out of the sum. Debits of 1,000.00 and credits of 200.00 on the
    // account give 800.00.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)) AS Payable FROM JVDT "
                       "WHERE Batch = ? AND Code = ?"),
        {batch, module1::APAcct});
    return rs.eof() ? Money() : rs.Fields(QStringLiteral("Payable")).toMoney();
}
} // namespace

// Keeps the figure the user is shown. WriteLinks reads it afresh and compares the two before it
// writes.
void frmJournEntryVP::LoadPayableAmount(const QString &batch)
{
    ORL_PROC("frmJournEntryVP.LoadPayableAmount");
    payable_ = batchPayable(batch);
    ORL_RAISES;
}

// Adds up the amounts to pay. Row 0 and column 0 name no cell of that column, so no typed value
// stands in for a stored one, unlike the call in grdVoucher_ValidateEntry.
Money frmJournEntryVP::RecomputeAPVAmt() const
{
    return books::fitting(books::columnTotalWith(*grdVoucher, jvPay, 0, 0, Money()));
}

// Checks the cell being left, before its text is stored in the grid. In the vendor column it fills
// the row from a chosen unpaid voucher; in the pay column it tests the amount against the
// voucher's balance. Other columns, and a blank amount, pass unchecked.
void frmJournEntryVP::grdVoucher_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmJournEntryVP.grdVoucher_ValidateEntry");
    const qint16 r = grdVoucher->Row();
    if (grdVoucher->Col() == jvVendor) {
        clsVendor vendor;
        if (!vendor.Validate(grdVoucher->TextEntry(), QString()))
            return;
        clsVoucher picker;
        // Nothing chosen refuses the entry, so a vendor isn't left in a row without its voucher.
        if (picker.ListUnpaid(vendor.VendorID, txtBatch->text(), QStringLiteral("JV")).isEmpty()) {
            cancel = true;
            return;
        }
        grdVoucher->setTextEntry(vendor.VendorID);
        grdVoucher->SetText(r, jvAPV, picker.Voucher);
        grdVoucher->SetText(r, jvInvoice, picker.VoucherInvoice);
        grdVoucher->SetText(r, jvDate, picker.VoucherDate);
        grdVoucher->SetText(r, jvOrig, module1::FormatAmount(picker.VoucherAmount));
        grdVoucher->SetText(r, jvAPVBalance, module1::FormatAmount(picker.VoucherBalance));
        grdVoucher->SetText(r, jvPay, module1::FormatAmount(picker.VoucherPaid));
        // The row's balance is what remains after the amount proposed: a voucher balance of 500.00
        // with 200.00 to pay leaves 300.00.
        grdVoucher->SetText(r, jvBalance, module1::FormatAmount(picker.VoucherBalance - picker.VoucherPaid));
        return;
    }
    if (grdVoucher->Col() != jvPay || grdVoucher->TextEntry().trimmed().isEmpty())
        return;
    // No voucher takes more than it still owes, the way its balance runs; a
    // voucher on several rows is paid by their sum.
    const Money typed = module1::Value(grdVoucher->TextEntry());
    // Tests the column total with the typed amount in place of this cell's old one. The amount is
    // refused here if that total has no value, before RecomputeAPVAmt has to work with it.
    if (books::refusedInCell(books::columnTotalWith(*grdVoucher, jvPay, r, jvPay, typed).has_value(), cancel))
        return;
    Money amount = typed;
    // The other rows of the same voucher are added to the typed amount. With a balance of 500.00
    // and 300.00 on another row, typing 250.00 makes 550.00 and is refused. Rows without a voucher
    // number are not added together, as a blank doesn't make them one voucher.
    const QString voucher = grdVoucher->GetText(r, jvAPV).trimmed();
    for (qint16 other = 1; other < grdVoucher->Rows(); ++other)
        if (other != r && !voucher.isEmpty() && grdVoucher->GetText(other, jvAPV).trimmed() == voucher)
            amount += module1::Value(grdVoucher->GetText(other, jvPay));
    if (!payables::paysWithinBalance(amount, module1::Value(grdVoucher->GetText(r, jvAPVBalance)))) {
        orl::forms::MsgBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
        cancel = true;
    }
    ORL_ENDS;
}

// Refreshes the balances and the total once an amount to pay has been accepted. Edits in other
// columns don't change the amounts typed, so they are passed over.
void frmJournEntryVP::grdVoucher_AfterValidate()
{
    ORL_PROC("frmJournEntryVP.grdVoucher_AfterValidate");
    if (grdVoucher->Col() != jvPay)
        return;
    vpicker::showLeftToPay(grdVoucher, tabVoucher, txtTotal, RecomputeAPVAmt(), {jvAPV, jvAPVBalance, jvPay, jvBalance});
    ORL_ENDS;
}

void frmJournEntryVP::tabVoucher_Click(int tab)
{
    // While clearing_ is set the focus stays where it is, so a return to the first tab in
    // Clear_Values doesn't pull it into the grid before the caller sends it to the batch box.
    if (tab == 0 && !clearing_)
        grdVoucher->setFocus();
}

// Saves after a chain of checks: access, an open batch that still matches the box, the fields' own
// validators, a voucher for each amount, and a balanced journal. The first one to fail ends the
// save with the entries kept. Checks that need the books as they stand now are left to WriteLinks,
// inside the transaction.
void frmJournEntryVP::cmdOption0_Click()
{
    ORL_PROC("frmJournEntryVP.cmdOption0_Click");
    if (!vpicker::mayUseRegister())
        return;
    // Links under no batch, or to no voucher, would pay nothing anybody can find.
    if (entryMode_.isEmpty() || loadedBatch_.isEmpty() ||
        loadedBatch_.compare(txtBatch->text().trimmed(), Qt::CaseInsensitive) != 0) {
        orl::forms::MsgBox(QStringLiteral("Please enter the batch to apply."), orl::forms::OKOnly, Icon::Exclamation);
        txtBatch->setFocus();
        return;
    }
    if (!orl::forms::validateFields(this))
        return;
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r) {
        // A row with a zero amount needs no voucher, as WriteLinks skips it too.
        if (!module1::Value(grdVoucher->GetText(r, jvPay)).isZero() && grdVoucher->GetText(r, jvAPV).trimmed().isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Please choose the voucher of every amount to pay."), orl::forms::OKOnly,
                               Icon::Exclamation);
            return;
        }
    }
    // The totals come from the grid as it stands, not from JVDT, so they cover the lines on show.
    const Money debits = books::fitting(books::columnTotalWith(*grdAccounts, vpicker::jlDebit, 0, 0, Money()));
    const Money credits = books::fitting(books::columnTotalWith(*grdAccounts, vpicker::jlCredit, 0, 0, Money()));
    if (debits != credits) {
        orl::forms::MsgBox(QStringLiteral("Total Debit and and Total Credit do not tally!"), orl::forms::OKOnly,
                           Icon::Exclamation);
        return;
    }
    // Raised before Clear_Values so that the change of tab there leaves the focus alone;
    // Clear_Values lowers it again.
    clearing_ = true;
    if (!SaveVoucher())
        return;
    Clear_Values();
    txtBatch->clear();
    txtBatch->setEnabled(true);
    txtBatch->setFocus();
    ORL_ENDS;
}

// WriteLinks answers with the text of a refusal, or an empty string once it has committed. The
// user log and the message therefore come only after the links are stored.
bool frmJournEntryVP::SaveVoucher()
{
    ORL_PROC("frmJournEntryVP.SaveVoucher");
    if (!payables::noRefusalShown(WriteLinks()))
        return false;
    module1::SaveUserLog(QStringLiteral("Added on APCDB Voucher: ") + loadedBatch_);
    orl::forms::MsgBox(QStringLiteral("Journal Voucher has been saved!"),
                       orl::forms::OKOnly | orl::forms::DefaultButton2, Icon::Information);
    return true;
    ORL_RETURNS(false);
}

// Stores the links and returns an empty string, or returns the reason for refusing. The refusals
// all come before the first DELETE, and the commit is the last step, so a refused save has changed
// nothing.
QString frmJournEntryVP::WriteLinks()
{
    ORL_PROC("frmJournEntryVP.WriteLinks");
    orl::db::Connection &cn = *module1::Connection;
    const QString batch = loadedBatch_;
    // Rounded to two places with halves going to the even digit: 10.125 becomes 10.12. The links
    // below are rounded the same way.
    const Money total = RecomputeAPVAmt().roundHalfEven(2);
    const orl::forms::Hourglass busy;
    orl::db::Transaction tx(cn);
    // The batch as the books hold it now: one cancelled meanwhile keeps its links.
    orl::db::Recordset jv = cn.Open(QStringLiteral("SELECT Cancelled FROM JV WHERE Batch = ?"), {batch});
    if (jv.eof() || jv.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return QStringLiteral("Batch was cancelled! Please enter another.");
    // The remainder is the payable shown less what is applied: another
    // workstation's change of the batch's lines would leave it wrong.
    if (const QString changed = payables::payableChanged(batch, payable_, batchPayable(batch)); !changed.isEmpty())
        return changed;
    // The balances as other documents left them by now, one voucher's rows together.
    if (const QString over = payables::appliedBeyondBalance(batch.trimmed(), QStringLiteral("JV"),
                                                            payables::amountsToPay(grdVoucher, jvAPV, jvPay));
        !over.isEmpty())
        return over;
    // Has to be read before the DELETE, which would make it false each time. It only decides
    // whether the audit text says Edited or Added.
    const bool hadLinks =
        !cn.Open(QStringLiteral("SELECT 1 FROM APCDB WHERE CVNo = ? AND CvSeries = 'JV' LIMIT 1"), {batch}).eof();
    // The batch's links are replaced as a whole, so saving it again doesn't double them. An
    // earlier link whose voucher is not in the grid now is not written back.
    cn.Execute(QStringLiteral("DELETE FROM APCDB WHERE CVNo = ? AND CvSeries = 'JV'"), {batch});
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r) {
        const Money amount = module1::Value(grdVoucher->GetText(r, jvPay));
        if (amount.isZero())
            continue;
        const QString voucher = grdVoucher->GetText(r, jvAPV);
        // Each voucher is paid on its own payables account.
        orl::db::Recordset ap = cn.Open(QStringLiteral("SELECT Acct, Trade FROM AP WHERE Voucher = ?"), {voucher});
        // The account stored on the voucher comes first. If it is blank, a trade voucher takes
        // module1::APAcct and others take module1::apnontrade, which is also used when the voucher
        // isn't found in AP.
        QString account = ap.eof() ? QString() : ap.text(QStringLiteral("Acct")).trimmed();
        if (account.isEmpty())
            account = !ap.eof() && ap.Fields(QStringLiteral("Trade")).toInt() != 0 ? module1::APAcct
                                                                                   : module1::apnontrade;
        cn.Call(QStringLiteral("sp_Insert_APCDB"),
                {voucher, batch, QVariant::fromValue(amount.roundHalfEven(2)), account, QStringLiteral("JV"),
                 QVariant::fromValue<qint64>(0)});
    }
    // The remainder's own voucher number. The same text is used for its link, its entry in the
    // vouchers register and the removal of that entry, so the three must stay alike.
    const QString remainder = QStringLiteral("JV") + batch;
    // With a payable of 1,000.00 and 600.00 applied, a link of 400.00 is written under the
    // remainder's number, on the payables account. If the two are equal, no such link is needed.
    if (total != payable_) {
        cn.Call(QStringLiteral("sp_Insert_APCDB"),
                {remainder, batch, QVariant::fromValue((payable_ - total).roundHalfEven(2)), module1::APAcct,
                 QStringLiteral("JV"), QVariant::fromValue<qint64>(0)});
        module1::Save_AuditLog_Err(QStringLiteral("APCDB"), module1::APAcct, remainder,
                                   (hadLinks ? QStringLiteral("Edited on APCDB Voucher : ")
                                             : QStringLiteral("Added on APCDB Voucher : ")) +
                                       remainder);
        // Registers the remainder as a voucher of the batch, with the batch's date, or NULL when
        // LoadJV could read none.
        cn.Call(QStringLiteral("sp_Insert_Vouchers"),
                {remainder, QStringLiteral("JV"), batch, QString(),
                 batchDate_.isValid() ? QVariant(batchDate_.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant()});
    } else {
        // A remainder this save no longer leaves is no longer registered.
        cn.Execute(QStringLiteral("DELETE FROM tbVouchersPayable WHERE Voucher = ? AND Batch = ?"), {remainder, batch});
        module1::Save_AuditLog_Err(QStringLiteral("APCDB"), module1::APAcct, batch,
                                   (hadLinks ? QStringLiteral("Edited on APCDB Voucher : ")
                                             : QStringLiteral("Added on APCDB Voucher : ")) +
                                       batch);
    }
    // The links, the remainder and its register entry take effect together here. An exception or
    // an earlier return leaves them uncommitted.
    tx.commit();
    return QString();
    ORL_RAISES;
}

// Drops the entries and makes the window ready for another batch. It does nothing when no batch is
// open or the user declines.
void frmJournEntryVP::cmdOption1_Click()
{
    ORL_PROC("frmJournEntryVP.cmdOption1_Click");
    if (entryMode_.isEmpty() || !vpicker::changesIgnored())
        return;
    module1::SaveUserLog(QStringLiteral("Ignore changes in Journal Voucher Entry"));
    clearing_ = true;
    Clear_Values();
    txtBatch->clear();
    txtBatch->setEnabled(true);
    txtBatch->setFocus();
    ORL_ENDS;
}

// Asks only while a batch is open. No is the default button, so a stray Enter keeps the window and
// its entries.
bool frmJournEntryVP::mayUnload()
{
    if (entryMode_.isEmpty())
        return true;
    return orl::forms::MsgBox(
               QStringLiteral("Changes will not be saved. Do you want to ignore the changes and close this window?"),
               orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Question) == orl::forms::Yes;
}

void frmJournEntryVP::cmdOption2_Click()
{
    ORL_PROC("frmJournEntryVP.cmdOption2_Click");
    module1::SaveUserLog(QStringLiteral("Ignore changes in Journal Voucher Entry"));
    unloadAsked();
    ORL_ENDS;
}

// Overrides the way a QDialog is dismissed, Escape included, so that the question about unsaved
// changes is asked there too. A call that comes back in while the window is already closing
// returns at once and doesn't ask twice.
void frmJournEntryVP::reject()
{
    if (closing_)
        return;
    ORL_PROC("frmJournEntryVP.Form_Unload");
    unloadAsked();
    ORL_ENDS;
}

void frmJournEntryVP::unloadAsked()
{
    if (!mayUnload())
        return;
    closing_ = true;
    // Named with its class to reach the base version; a plain reject() would come back to the
    // override above.
    QDialog::reject();
    closing_ = false;
}

// The entry box is shown again only if a row was in fact removed from the journal grid.
void frmJournEntryVP::cmdOption3_Click()
{
    ORL_PROC("frmJournEntryVP.cmdOption3_Click");
    if (vpicker::journalRowRemoved(tabVoucher, grdAccounts))
        grdAccounts->ShowEntry();
    ORL_ENDS;
}

namespace {
// Describes the window under the name it is opened by; it becomes known to the registry only when
// the function below is called.
const orl::forms::WindowDef journEntryVPWindow = payables::vouchersPayableWindow<frmJournEntryVP>("frmJournEntryVP");
} // namespace

// Must run before the window is asked for by name, as building the definition alone doesn't
// register it.
void orl_register_books_frmJournEntryVP()
{
    orl::forms::registerWindow(journEntryVPWindow);
}

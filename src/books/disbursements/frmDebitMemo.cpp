/*
 * Enters and edits debit memos, which pay AP vouchers from a bank account, with withholding tax,
 * invoices and journal lines on pages of their own. Accepting a vendor or a saved number fills the
 * voucher grid; amounts entered there set the memo amount and particulars, and for a new memo the
 * later pages derive the tax line and journal from them. Save runs the field checks, saveChecks
 * and then SaveVoucher, which hands callbacks to books::saveDocument, with WriteMemo doing the
 * storing. LoadedCVNo decides between new and edit at the save, while TransType steers what the
 * pages fill in.
 */
#include "books/disbursements/frmDebitMemo.h"

#include "books/DocumentSave.h"
#include "books/GridHeadings.h"
#include "books/MoneyTotals.h"
#include "books/disbursements/DisbursementEntry.h"
#include "books/disbursements/PaidBalances.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_tax.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsBank.h"
#include "records/clsCostCenter.h"
#include "records/clsVendor.h"

#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// Columns count from 1 because column 0 is the grid's own unlabelled one. The order must match the
// headings set in the InitGrd method of the same grid, or values land under the wrong heading.
enum DmVouCol { dm_vcMark = 1, dm_vcAPVNo, dm_vcInvoice, dm_vcAPVDate, dm_vcOrig, dm_vcBalance, dm_vcToPay, dm_vcLeft, dm_vcTrade };
enum DmTaxCol { dm_tcCode = 1, dm_tcPayee, dm_tcAmount, dm_tcRate, dm_tcWheld, dm_tcVAT, dm_tcVatRate, dm_tcIncentives, dm_tcINRate };
enum DmInvCol { dm_icInvoice = 1, dm_icRR, dm_icPO, dm_icDate, dm_icAmount };
enum DmAccCol { dm_acCode = 1, dm_acDept, dm_acDesc, dm_acDebit, dm_acCredit, dm_acSub, dm_acTitle };
// Tells the cdbbook helpers where grdAccounts keeps the code, department, description, subsidiary
// flag and title of a line.
constexpr cdbbook::JournalColumns kDmJournal{dm_acCode, dm_acDept, dm_acDesc, dm_acSub, dm_acTitle};

const QString kDmIgnoreLog = QStringLiteral("Ignore changes in Debit Memo");

bool dmNumeric(const QString &text)
{
    // Blank is tested apart, so an empty cell does not count as an amount, whatever
    // payables::isAmountText makes of it.
    return !text.trimmed().isEmpty() && payables::isAmountText(text);
}

// A percentage cell as a fraction of the books' rate type (2 -> 0.02).
orl::Rate dmFraction(const QString &cell)
{
    return orl::Rate::fromDouble(module1::Value(cell).toDouble() * 0.01, orl::Rounding::HalfEven);
}

QString dmIso(const QDate &d)
{
    // Dates go to the database as text in this form, for example 2024-03-05. An invalid date gives
    // an empty string.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// An amount as the statements take it: "0.00".
QString dmBare(Money m)
{
    return m.toFixed(2);
}

QVariant dmStored(Money m)
{
    // Going through the two-decimal text brings the amount to cents before it takes its database
    // form.
    return Money::parse(m.toFixed(2))->toDb();
}
} // namespace

frmDebitMemo::~frmDebitMemo() = default;

// ---- Opening, clearing, Ignore and closing ---------------------------------------------

void frmDebitMemo::Form_Load()
{
    ORL_PROC("frmDebitMemo.Form_Load");
    // Stays up while the grids and boxes are filled by code, and comes down only when the window
    // is ready.
    settingUp_ = true;
    InitGrdVoucher();
    InitGrdAccounts();
    InitGrdInvoice();
    InitGrdWTax();
    Clear_Values(false);
    // Set after Clear_Values, which empties TransType. This value is neither NEW nor EDIT; one of
    // those is set once a document number or a vendor has been accepted.
    TransType = QStringLiteral("New Voucher");
    lblTransType->setText(TransType);
    txtCVAmount->setText(module1::FormatAmount(Money()));
    settingUp_ = false;
    ORL_ENDS;
}

void frmDebitMemo::blankRow1(ctlGrid *grid, qint16 firstCol)
{
    // Row 0 holds the headings, so two rows leave a single entry line. The cells are then emptied
    // from firstCol on; the tax grid passes 1, which leaves its column 0 alone.
    grid->setRows(2);
    grid->setRow(1);
    for (qint16 c = firstCol; c < grid->Cols(); ++c)
        grid->SetText(1, c, QString());
}

void frmDebitMemo::Clear_Values(bool KeepNumber)
{
    ORL_PROC("frmDebitMemo.Clear_Values");
    // The earlier state is remembered and put back at the end, because Form_Load calls this with
    // the flag already up and still needs it afterwards.
    const bool was = settingUp_;
    settingUp_ = true;
    dtpCVDate->setDate(module1::ServerDate().date());
    TransType.clear();
    txtVendorID->clear();
    LoadedVendorID.clear();
    AcceptedVendorID.clear();
    // KeepNumber is for a change of vendor within one memo. The number, LoadedCVNo and the stamp
    // then stay, so a later save still rewrites the memo that was opened; without it the window
    // goes back to NEW.
    if (!KeepNumber) {
        txtCVNO->setText(QStringLiteral("NEW"));
        LoadedCVNo.clear();
        stamp_.clear();
    }
    txtCVNO->setEnabled(true);
    for (QLineEdit *e : {txtCVAmount, txtCVParticular, txtCVPayee})
        e->clear();
    LastAmtToPay = Money();
    LastAPVAmount = Money();
    blankRow1(grdVoucher, 0);
    blankRow1(grdAccounts, 0);
    blankRow1(grdWTax, 1);
    // With the marks gone, opening the tax page fills the code, amount and rate of the first line
    // again.
    wtaxTyped_.clear();
    fraVoucher->setEnabled(false);
    txtVendorID->setReadOnly(false);
    cmdVendID->setEnabled(true);
    settingUp_ = was;
    tabVoucher->setCurrentIndex(TabVouchers);
    // Lowered only after the switch to the first page. Ignore and Save raise it beforehand, and
    // while it is up tabVoucher_Click does nothing on the vouchers page.
    ResetPending = false;
    // The window opens with the focus in the bank box, so the bank is often
    // chosen before the vendor: taking a vendor keeps it, as it keeps the
    // bank's account the journal credits. A new memo starts without one.
    if (!KeepNumber) {
        SelectedBankId = 0;
        txtBank->clear();
    }
    ORL_RAISES;
}

void frmDebitMemo::cmdOption1_Click()
{
    ORL_PROC("frmDebitMemo.cmdOption1_Click");
    // An empty TransType means that nothing was started since the last reset, so there is nothing
    // to ignore.
    if (TransType.isEmpty())
        return;
    if (orl::forms::MsgBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Question) != orl::forms::Yes)
        return;
    module1::SaveUserLog(kDmIgnoreLog);
    // Has to be raised before Clear_Values, which moves to the first page and then lowers it.
    ResetPending = true;
    Clear_Values(false);
    txtCVNO->setEnabled(true);
    txtCVNO->setFocus();
    ORL_ENDS;
}

bool frmDebitMemo::Form_Unload()
{
    ORL_PROC("frmDebitMemo.Form_Unload");
    // After a save or an Ignore TransType is empty, and the window closes without a question.
    if (TransType.isEmpty())
        return true;
    // The second button, No, is the default, so a stray Enter keeps the window open.
    return orl::forms::MsgBox(
               QStringLiteral("Changes will not be saved. Do you want to ignore the changes and close this window?"),
               orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Question) == orl::forms::Yes;
    ORL_ENDS_OR(false);
}

void frmDebitMemo::cmdOption2_Click()
{
    ORL_PROC("frmDebitMemo.cmdOption2_Click");
    if (!Form_Unload())
        return;
    // Logged once the window really goes: a No keeps the changes.
    module1::SaveUserLog(kDmIgnoreLog);
    closing_ = true;
    // Goes straight to the base class, since the question was already asked above. closing_ tells
    // this class's own reject not to ask it again.
    QDialog::reject();
    ORL_ENDS;
}

void frmDebitMemo::reject()
{
    // QDialog sends Escape and the close box through here. The question is asked once; after a
    // Yes, closing_ lets any further call pass.
    if (closing_ || Form_Unload()) {
        closing_ = true;
        QDialog::reject();
    }
}

// ---- Header fields -------------------------------------------------------------------------

void frmDebitMemo::cmdCashInBank_Click()
{
    ORL_PROC("frmDebitMemo.cmdCashInBank_Click");
    clsBank bank;
    if (!bank.Validate(QString())) {
        // Without a choice the bank taken earlier stays as it was, and the focus goes back to the
        // bank box.
        refocusing_ = true;
        txtBank->setFocus();
        refocusing_ = false;
        return;
    }
    txtBank->setText(bank.Description);
    // The account becomes the journal's credit line in FillAccountEntries, while the id goes into
    // the stored header. The two must be set together, or the journal and the header would name
    // different banks.
    SelectedBankAcct = bank.AccountCode;
    SelectedBankId = bank.BankId;
    ORL_ENDS;
}

void frmDebitMemo::txtBank_Validate(bool &)
{
    // The flag has no name and is never set, so this check does not hold the user in the box; it
    // opens the bank choice instead.
    ORL_PROC("frmDebitMemo.txtBank_Validate");
    cmdCashInBank_Click();
    ORL_ENDS;
}

void frmDebitMemo::cmdVendID_Click()
{
    ORL_PROC("frmDebitMemo.cmdVendID_Click");
    clsVendor vendor;
    if (!vendor.Validate(QString(), QString()))
        return;
    Clear_Values(true);
    TransType = QStringLiteral("NEW");
    txtCVAmount->setText(module1::FormatAmount(Money()));
    refocusing_ = true;
    txtVendorID->setFocus();
    refocusing_ = false;
    // txtVendorID_Validate does the real loading and reads the vendor from this box, so the picked
    // id has to be in place before the call.
    txtVendorID->setText(vendor.VendorID);
    // The check of the box runs here, once; the focus then moves on without
    // running it again.
    bool cancel = false;
    txtVendorID_Validate(cancel);
    // A refused vendor leaves the focus in the vendor box.
    if (!cancel)
        moveFocusOn();
    ORL_ENDS;
}

void frmDebitMemo::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmDebitMemo.txtVendorID_Validate");
    const QString typed = module1::ATrim(txtVendorID->text());
    // A saved memo whose vendor is unchanged keeps what was loaded. Going on would blank its grids
    // and list the vouchers anew.
    if (typed == LoadedVendorID && TransType == u"EDIT")
        return;
    clsVendor vendor;
    // The last argument tells the helper whether the vendor of a loaded memo is being replaced by
    // a different one.
    if (!cdbbook::vendorAccepted(vendor, typed, !LoadedVendorID.trimmed().isEmpty() && typed != LoadedVendorID)) {
        cancel = true;
    } else {
        // A saved memo whose vendor changes stays that memo (its number is kept).
        Clear_Values(true);
        // NEW makes the pages derive their content for the new vendor. SaveVoucher goes by
        // LoadedCVNo instead, so a memo that was opened from file is still saved as an edit.
        TransType = QStringLiteral("NEW");
        txtCVAmount->setText(module1::FormatAmount(Money()));
        txtVendorID->setText(vendor.VendorID);
        txtCVPayee->setText(vendor.Company);
        // saveChecks compares the box with this id, which is how a vendor typed later but never
        // accepted is noticed.
        AcceptedVendorID = vendor.VendorID;
        // A vendor with no voucher to pay refuses the box, although the vendor's name and id stay
        // in the window.
        if (!LoadVouchers())
            cancel = true;
        if (TransType == u"NEW") {
            // The first tax line starts out with the vendor itself. pickup_amount may put another
            // payee in its place when the tax page opens, but the VAT rate set here stays and
            // enters the computation.
            grdWTax->SetText(1, dm_tcCode, txtVendorID->text());
            grdWTax->SetText(1, dm_tcPayee, txtCVPayee->text());
            grdWTax->SetText(1, dm_tcVatRate, QString::number(vendor.VatRate()));
        }
    }
    InitGrdWTax();
    ORL_ENDS;
}

void frmDebitMemo::txtCVAmount_Validate(bool &cancel)
{
    ORL_PROC("frmDebitMemo.txtCVAmount_Validate");
    const QString text = txtCVAmount->text();
    // A blank box is not refused here; saveChecks is where a missing amount stops the save.
    if (!text.trimmed().isEmpty() && !payables::isAmountText(text)) {
        orl::forms::MsgBox(QStringLiteral("Invalid amount!"), orl::forms::OKOnly, Icon::None);
        cancel = true;
        return;
    }
    txtCVAmount->setText(module1::FormatAmount(module1::Value(text)));
    // The label starts out with the memo amount, and DisplayTotInvoice later replaces it with the
    // sum of the invoice lines.
    lblTotInvoice->setText(txtCVAmount->text());
    ORL_ENDS;
}

void frmDebitMemo::txtCVAmount_LostFocus()
{
    // Does not hold the user in the box: text that cannot be read as an amount is replaced by
    // zero.
    if (!payables::isAmountText(txtCVAmount->text()))
        txtCVAmount->setText(module1::FormatAmount(Money()));
}

void frmDebitMemo::cmdVoucher_Click()
{
    ORL_PROC("frmDebitMemo.cmdVoucher_Click");
    clsCheckVoucher cv;
    const QString picked = cv.ListPending();
    if (picked.isEmpty())
        return;
    txtCVNO->setText(picked);
    // With the focus in the box, leaving it runs txtCVNO_Validate, which is what actually opens
    // the picked memo. A disabled box cannot take the focus, hence the test.
    if (txtCVNO->isEnabled())
        txtCVNO->setFocus();
    ORL_ENDS;
}

// ---- Opening a saved memo -----------------------------------------------------------------

void frmDebitMemo::txtCVNO_Validate(bool &cancel)
{
    ORL_PROC("frmDebitMemo.txtCVNO_Validate");
    orl::db::Connection &cn = *module1::Connection;
    const QString typed = txtCVNO->text();
    // The number as typed decides what happens: a saved memo is opened, NEW starts an empty one,
    // and anything else is refused.
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT CVNo, Particular, CVAmt, CVDate, Payee, Posted, Cancelled, "
                                                   "VendorID, Period FROM CDB WHERE CVNo = ?"),
                                    {typed});
    // Only debit memos open here: a check voucher has its check or its
    // printed number, and is kept from this window like an unknown number.
    const bool checkVoucher =
        !rs.eof() && (!cn.Open(QStringLiteral("SELECT 1 FROM CHECKS WHERE CVNo = ?"), {typed}).eof() ||
                      !cn.Open(QStringLiteral("SELECT 1 FROM CDB2 WHERE CVNo = ?"), {typed}).eof());
    if (rs.eof() || checkVoucher) {
        if (typed != u"NEW" || checkVoucher) {
            // No message is shown here. cmdOption0_Click looks at this flag when a save fails on
            // the field checks, and then tells the user the reason.
            CVNoRefusedSilently = true;
            cancel = true;
            return;
        }
        // Locked while the new memo is being entered; Clear_Values unlocks it.
        txtCVNO->setEnabled(false);
        TransType = QStringLiteral("NEW");
        LoadedCVNo.clear();
        stamp_.clear();
        // Each grid is cut down to one line, and then that line goes too, so nothing entered
        // before stays behind in these three grids.
        for (ctlGrid *g : {grdVoucher, grdInvoice, grdAccounts}) {
            g->setRows(2);
            g->RemoveRow(1);
            g->setRow(1);
        }
        fraVoucher->setEnabled(false);
        lblTransType->setText(QStringLiteral("New Voucher"));
        return;
    }
    // Posted, cancelled and closed-month memos are turned away in this order, each before anything
    // in the window is changed.
    if (rs.Fields(QStringLiteral("Posted")).toInt() != 0) {
        orl::forms::MsgBox(QStringLiteral("CV Number was already posted! Please enter another."), orl::forms::OKOnly,
                           Icon::None);
        cancel = true;
        return;
    }
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
        orl::forms::MsgBox(QStringLiteral("CV Number was cancelled! Please enter another."), orl::forms::OKOnly,
                           Icon::None);
        cancel = true;
        return;
    }
    // A memo of a closed month is the ledger's: it is neither edited nor redated.
    if (const QString booked = storedMonth(rs); !module1::IsBookOpen(QStringLiteral("CD"), booked)) {
        orl::forms::MsgBox(QStringLiteral("The month of debit memo ") + rs.text(QStringLiteral("CVNo")) +
                               QStringLiteral(" is closed: it cannot be edited."),
                           orl::forms::OKOnly, Icon::Information);
        cancel = true;
        return;
    }
    // Set before LoadCV. From here on tabVoucher_Click only adds up the journal and derives
    // nothing for the later pages.
    TransType = QStringLiteral("EDIT");
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    LoadCV(module1::ATrim(typed));
    ORL_ENDS;
}

void frmDebitMemo::LoadCV(const QString &cvNo)
{
    ORL_PROC("frmDebitMemo.LoadCV");
    orl::db::Connection &cn = *module1::Connection;
    const bool was = settingUp_;
    settingUp_ = true;
    // Reset first, so that a memo without a bank does not keep the one chosen for the memo before
    // it.
    SelectedBankId = 0;
    // Read before the memo, so a save made elsewhere while it loads still counts.
    stamp_.load(cvNo);
    orl::db::Recordset h = cn.Open(QStringLiteral("SELECT * FROM CDB WHERE CVNo = ?"), {cvNo});
    if (!h.eof()) {
        const QDate d = orl::controls::readDate(h.text(QStringLiteral("CVDate")).left(10));
        if (d.isValid())
            dtpCVDate->setDate(d);
        txtCVAmount->setText(module1::FormatAmount(h.money(QStringLiteral("CVAmt"))));
        txtCVParticular->setText(h.text(QStringLiteral("Particular")));
        txtCVPayee->setText(h.text(QStringLiteral("Payee")));
        txtVendorID->setText(h.text(QStringLiteral("VendorID")));
        // Both ids start from the stored vendor, so leaving the vendor box unchanged reloads
        // nothing and saveChecks does not ask for a new check.
        LoadedVendorID = txtVendorID->text();
        AcceptedVendorID = LoadedVendorID;
        // A null bank becomes 0, the value saveChecks reads as no bank chosen.
        SelectedBankId =
            h.Fields(QStringLiteral("BankID")).IsNull() ? 0 : qint16(h.Fields(QStringLiteral("BankID")).toInt());
        // Set only when the header was found. A non-empty LoadedCVNo is what makes SaveVoucher
        // rewrite this memo instead of drawing a number.
        LoadedCVNo = cvNo;
    }
    txtBank->clear();
    if (SelectedBankId != 0) {
        orl::db::Recordset b = cn.Open(QStringLiteral("SELECT Description FROM BANK WHERE BankID = ?"),
                                       {QVariant::fromValue<qint64>(SelectedBankId)});
        if (!b.eof())
            txtBank->setText(b.text(QStringLiteral("Description")));
    }

    blankRow1(grdVoucher, 0);
    // Uses the vendor box just filled from the header, so the header has to be read before the
    // vouchers.
    orl::db::Recordset v =
        cn.Call(QStringLiteral("sp_Load_VouchersToPay"), {txtVendorID->text(), txtCVNO->text()});
    fraVoucher->setEnabled(!v.eof());
    qint16 line = 0;
    for (; !v.eof(); v.MoveNext()) {
        const Money balance = v.money(QStringLiteral("APVBalance"));
        const Money paid = v.money(QStringLiteral("AmtToPay"));
        // A voucher this memo pays stays listed with its payment, so that a
        // save never drops the memo's own link.
        if (balance.isZero() && paid.isZero())
            continue;
        // Counted after the skip, so the vouchers kept fill rows 1, 2, 3 without gaps. The third
        // one needs four rows in the grid, because row 0 is the heading.
        ++line;
        if (line >= grdVoucher->Rows())
            grdVoucher->setRows(qint16(line + 1));
        // A voucher with no trade flag counts as trade; only a stored 0 makes it non-trade. The
        // hidden Trade column later decides which payable account it is booked to.
        const bool trade = v.Fields(QStringLiteral("Trade")).IsNull() || v.Fields(QStringLiteral("Trade")).toInt() != 0;
        const QDate d = orl::controls::readDate(v.text(QStringLiteral("APVDate")).left(10));
        grdVoucher->SetText(line, dm_vcMark, trade ? QStringLiteral("T") : QStringLiteral("NT"));
        grdVoucher->SetText(line, dm_vcAPVNo, v.text(QStringLiteral("ApVoucher")));
        grdVoucher->SetText(line, dm_vcInvoice, v.text(QStringLiteral("Invoice")));
        grdVoucher->SetText(line, dm_vcAPVDate, d.isValid() ? orl::controls::shortDate(d) : QString());
        grdVoucher->SetText(line, dm_vcOrig, module1::FormatAmount(v.money(QStringLiteral("APVAmount"))));
        grdVoucher->SetText(line, dm_vcBalance, module1::FormatAmount(balance));
        grdVoucher->SetText(line, dm_vcToPay, !paid.isZero() ? module1::FormatAmount(paid) : QString());
        // With a balance of 1,000.00 and 400.00 paid by this memo, 600.00 is shown as left. A
        // voucher without a payment shows blanks in both columns.
        grdVoucher->SetText(line, dm_vcLeft, !paid.isZero() ? module1::FormatAmount(balance - paid) : QString());
        grdVoucher->SetText(line, dm_vcTrade, trade ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    blankRow1(grdInvoice, 0);
    // WriteMemo stores its invoices with the same CD mark, so only those are read back, in the
    // order of their grid rows.
    orl::db::Recordset inv = cn.Open(QStringLiteral("SELECT Invoice, RR, PO, InvDate, Amount FROM INVOICE "
                                                    "WHERE APVoucher = ? AND Source = 'CD' ORDER BY SeqNo"),
                                     {cvNo});
    for (qint16 r = 1; !inv.eof(); inv.MoveNext(), ++r) {
        if (r >= grdInvoice->Rows())
            grdInvoice->setRows(qint16(r + 1));
        const QDate d = orl::controls::readDate(inv.text(QStringLiteral("InvDate")).left(10));
        grdInvoice->SetText(r, dm_icInvoice, inv.text(QStringLiteral("Invoice")));
        grdInvoice->SetText(r, dm_icRR, inv.text(QStringLiteral("RR")));
        grdInvoice->SetText(r, dm_icPO, inv.text(QStringLiteral("PO")));
        grdInvoice->SetText(r, dm_icDate, d.isValid() ? orl::controls::shortDate(d) : QString());
        grdInvoice->SetText(r, dm_icAmount, module1::FormatAmount(inv.money(QStringLiteral("Amount"))));
    }
    DisplayTotInvoice();

    // SeqNo is the grid row at the time of saving, so the journal comes back in the order it was
    // entered. It is shown as stored and not derived again from the vouchers.
    orl::db::Recordset dt = cn.Open(QStringLiteral("SELECT Code, Dept, Description, Debit, Credit FROM CDBDT "
                                                   "WHERE CVNo = ? ORDER BY SeqNo"),
                                    {cvNo});
    blankRow1(grdAccounts, 0);
    for (qint16 r = 1; !dt.eof(); dt.MoveNext(), ++r) {
        if (r >= grdAccounts->Rows())
            grdAccounts->setRows(qint16(r + 1));
        const QString code = dt.text(QStringLiteral("Code"));
        grdAccounts->SetText(r, dm_acCode, code);
        grdAccounts->SetText(r, dm_acDept, dt.text(QStringLiteral("Dept")));
        grdAccounts->SetText(r, dm_acDesc, dt.text(QStringLiteral("Description")));
        grdAccounts->SetText(r, dm_acDebit, module1::FormatAmount(dt.money(QStringLiteral("Debit"))));
        grdAccounts->SetText(r, dm_acCredit, module1::FormatAmount(dt.money(QStringLiteral("Credit"))));
        // The subsidiary flag and title are not stored with the line and are looked up again. For
        // an account not found they stay blank, and grdAccounts_EnterCell then keeps the
        // department cell closed.
        clsAccount account;
        account.Search(code, QStringLiteral("ALL"));
        grdAccounts->SetText(r, dm_acSub, account.Found ? QString::number(account.Subsidiary) : QString());
        grdAccounts->SetText(r, dm_acTitle, account.Found ? account.AccountTitle : QString());
    }
    // Comes after the header boxes are filled, because a memo without stored tax lines gets one
    // made up from the vendor, payee and amount shown in them.
    LoadWTax(cvNo);
    settingUp_ = was;
    ORL_RAISES;
}

// ---- AP vouchers ----------------------------------------------------------------------------

void frmDebitMemo::InitGrdVoucher()
{
    ORL_PROC("frmDebitMemo.InitGrdVoucher");
    // Columns of width 0 are out of sight but not idle: the voucher number and the trade flag are
    // read from them by the totals and the save.
    books::setHeadings(grdVoucher, {{"", 0}, {"*", 400}, {"APV No.", 0}, {"Invoice", 2000}, {"APV Date", 1300},
                                    {"Orig. Amount", 1600}, {"APV Balance", 1600}, {"Amount to pay", 1600},
                                    {"Balance", 1600}, {"Trade", 0}});
    // Only the amount to pay can be typed into; the other cells describe the AP voucher or are
    // computed.
    for (qint16 c = 0; c < 10; ++c)
        grdVoucher->SetColumnLock(c, c != dm_vcToPay);
    grdVoucher->SetColumnFilter(dm_vcToPay, ctlGrid::FilterNumber);
    ORL_RAISES;
}

bool frmDebitMemo::LoadVouchers()
{
    ORL_PROC("frmDebitMemo.LoadVouchers");
    // The document number goes along with the vendor, so the procedure can also return what this
    // memo already pays on each voucher.
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_VouchersToPay"), {txtVendorID->text(), txtCVNO->text()});
    qint16 line = 0;
    if (!rs.eof())
        grdVoucher->setRows(2);
    for (; !rs.eof(); rs.MoveNext()) {
        const Money amount = rs.money(QStringLiteral("APVAmount"));
        const Money balance = rs.money(QStringLiteral("APVBalance"));
        // A voucher with a zero amount or a zero balance has nothing left to pay and is not
        // listed.
        if (amount.isZero() || balance.isZero())
            continue;
        ++line;
        if (line >= grdVoucher->Rows())
            grdVoucher->setRows(qint16(grdVoucher->Rows() + 1));
        grdVoucher->SetText(line, dm_vcAPVNo, rs.text(QStringLiteral("ApVoucher")));
        grdVoucher->SetText(line, dm_vcInvoice, rs.text(QStringLiteral("Invoice")));
        const QDate d = orl::controls::readDate(rs.text(QStringLiteral("APVDate")).left(10));
        grdVoucher->SetText(line, dm_vcAPVDate, d.isValid() ? orl::controls::shortDate(d) : QString());
        grdVoucher->SetText(line, dm_vcOrig, module1::FormatAmount(amount));
        grdVoucher->SetText(line, dm_vcBalance, module1::FormatAmount(balance));
        const Money paid = rs.money(QStringLiteral("AmtToPay"));
        grdVoucher->SetText(line, dm_vcToPay, paid > Money() ? module1::FormatAmount(paid) : QString());
        grdVoucher->SetText(line, dm_vcLeft, paid > Money() ? module1::FormatAmount(balance - paid) : QString());
        const bool trade = rs.Fields(QStringLiteral("Trade")).IsNull() || rs.Fields(QStringLiteral("Trade")).toInt() != 0;
        grdVoucher->SetText(line, dm_vcTrade, trade ? QStringLiteral("Y") : QStringLiteral("N"));
        grdVoucher->SetText(line, dm_vcMark, trade ? QStringLiteral("T") : QStringLiteral("NT"));
    }
    // line now holds the number of vouchers listed. The helper gets it with the frame and a way to
    // cut the grid back to one line; its answer decides whether txtVendorID_Validate accepts the
    // vendor.
    return cdbbook::vouchersToPayFound(line, fraVoucher, [this] { grdVoucher->setRows(2); });
    ORL_RAISES;
}

Money frmDebitMemo::RecomputeAPVAmt()
{
    ORL_PROC("frmDebitMemo.RecomputeAPVAmt");
    // Row 0 and column 0 mean that no cell is replaced, so the column is added up as the grid
    // holds it. grdVoucher_ValidateEntry passes a real cell instead, to try out an amount before
    // it is stored.
    return books::fitting(books::columnTotalWith(*grdVoucher, dm_vcToPay, 0, 0, Money()));
    ORL_RAISES;
}

void frmDebitMemo::grdVoucher_FocusEntry()
{
    ORL_PROC("frmDebitMemo.grdVoucher_FocusEntry");
    const qint16 r = grdVoucher->Row();
    // For a new memo, entering the amount cell of the first voucher offers its whole balance as
    // the payment, unless an amount is there already. Further vouchers wait for the user to type
    // one.
    if (grdVoucher->Col() == dm_vcToPay && r == 1 && TransType == u"NEW" &&
        module1::Value(grdVoucher->GetText(r, dm_vcToPay)).isZero())
        grdVoucher->SetText(r, dm_vcToPay, module1::FormatAmount(module1::Value(grdVoucher->GetText(r, dm_vcBalance))));
    ORL_ENDS;
}

void frmDebitMemo::grdVoucher_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmDebitMemo.grdVoucher_ValidateEntry");
    if (grdVoucher->Col() != dm_vcToPay)
        return;
    // Kept in members because tabVoucher_Click compares the two again when another page is opened.
    // They are set before the return for a blank entry, so they describe the latest entry in any
    // case.
    LastAmtToPay = module1::Value(grdVoucher->TextEntry());
    LastAPVAmount = module1::Value(grdVoucher->GetText(grdVoucher->Row(), dm_vcBalance));
    if (grdVoucher->TextEntry().trimmed().isEmpty())
        return;
    // 700.00 typed against a balance of 500.00 is refused, while exactly 500.00 passes.
    if (!LastAmtToPay.isZero() && LastAmtToPay > LastAPVAmount) {
        orl::forms::MsgBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"), orl::forms::OKOnly,
                           Icon::None);
        cancel = true;
        return;
    }
    // Adds up the column with the typed amount in place of the cell's old one. A total without a
    // value lies beyond the range of Money, and the entry is then refused.
    if (books::refusedInCell(
            books::columnTotalWith(*grdVoucher, dm_vcToPay, grdVoucher->Row(), dm_vcToPay, LastAmtToPay).has_value(),
            cancel))
        return;
    if (!LastAmtToPay.isZero())
        grdVoucher->setTextEntry(module1::FormatAmount(LastAmtToPay));
    ORL_ENDS;
}

void frmDebitMemo::grdVoucher_AfterValidate()
{
    ORL_PROC("frmDebitMemo.grdVoucher_AfterValidate");
    const qint16 r = grdVoucher->Row();
    if (grdVoucher->Col() != dm_vcToPay ||
        (grdVoucher->GetText(r, dm_vcAPVNo).isEmpty() && grdVoucher->GetText(r, dm_vcToPay).isEmpty()))
        return;
    // Worked out before the particulars are built, because GetCVParticular reads this cell to see
    // whether something remains to be paid: 1,000.00 less 250.00 leaves 750.00.
    grdVoucher->SetText(r, dm_vcLeft,
                        module1::FormatAmount(module1::Value(grdVoucher->GetText(r, dm_vcBalance)) -
                                              module1::Value(grdVoucher->GetText(r, dm_vcToPay))));
    // The memo amount follows the voucher lines, so an amount typed into the header earlier is
    // replaced by their total.
    txtCVAmount->setText(module1::FormatAmount(RecomputeAPVAmt()));
    if (!grdVoucher->GetText(r, dm_vcToPay).trimmed().isEmpty())
        GetCVParticular();
    ORL_ENDS;
}

void frmDebitMemo::GetCVParticular()
{
    ORL_PROC("frmDebitMemo.GetCVParticular");
    QString list;
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r) {
        // Only vouchers that this memo pays contribute to the text.
        if (module1::Value(grdVoucher->GetText(r, dm_vcToPay)).isZero())
            continue;
        const QString voucher = grdVoucher->GetText(r, dm_vcAPVNo);
        orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AP"), {voucher});
        // A voucher no longer on file adds nothing.
        if (rs.eof())
            continue;
        QString piece;
        // With the setting at 0 the helper words the payment, and is told whether a balance
        // remains. Otherwise the voucher's own particulars are taken, without trailing spaces and
        // joined into one line.
        if (module1::sw_ChkPrint == u"0") {
            piece = cdbbook::paymentParticular(voucher, !module1::Value(grdVoucher->GetText(r, dm_vcLeft)).isZero(), rs);
        } else {
            QString own = rs.text(QStringLiteral("Particular"));
            while (own.endsWith(u' '))
                own.chop(1);
            piece = own.remove(u'\r').remove(u'\n');
        }
        // The pieces are joined by a semicolon and closed with a full stop below: pieces A and B
        // give "A; B.".
        list = list.isEmpty() ? piece : list + QStringLiteral("; ") + piece;
    }
    txtCVParticular->setText(list + u'.');
    ORL_ENDS;
}

// ---- Page steps ---------------------------------------------------------------------------

void frmDebitMemo::cmdNext1_Click()
{
    ORL_PROC("frmDebitMemo.cmdNext1_Click");
    // Each of the Next buttons steps by position, so the order of the pages in tabVoucher decides
    // where it leads.
    tabVoucher->setCurrentIndex(tabVoucher->currentIndex() + 1);
    ORL_ENDS;
}

void frmDebitMemo::cmdNext2_Click()
{
    ORL_PROC("frmDebitMemo.cmdNext2_Click");
    tabVoucher->setCurrentIndex(tabVoucher->currentIndex() + 1);
    ORL_ENDS;
}

void frmDebitMemo::cmdNext3_Click()
{
    ORL_PROC("frmDebitMemo.cmdNext3_Click");
    tabVoucher->setCurrentIndex(tabVoucher->currentIndex() + 1);
    ORL_ENDS;
}

void frmDebitMemo::refreshWTaxTotals()
{
    // Adds up the tax lines anew before taking the net: a gross of 10,000.00 with 200.00 withheld
    // and 50.00 of incentives leaves 9,750.00.
    ComputeTaxGross();
    TotalWheld = RecomputeWheldAmt();
    TotalIncentives = RecomputeIncentives();
    NetAfterTax = TotalTaxGross - TotalWheld - TotalIncentives;
}

void frmDebitMemo::tabVoucher_Click()
{
    ORL_PROC("frmDebitMemo.tabVoucher_Click");
    const int page = tabVoucher->currentIndex();
    // With neither vendor nor payee there is nothing to derive the other pages from, so the window
    // goes back to the vouchers.
    if (txtVendorID->text().isEmpty() && txtCVPayee->text().isEmpty()) {
        tabVoucher->setCurrentIndex(TabVouchers);
        return;
    }
    // A memo opened for editing keeps its stored tax lines and journal. Filling the pages again
    // here would put derived lines in their place.
    if (TransType == u"EDIT") {
        checkDRCR();
        return;
    }
    if (page == TabVouchers) {
        if (ResetPending)
            return;
        // The grid may hold nothing but its heading row; the journal page is then opened instead.
        if (grdVoucher->Rows() < 2) {
            tabVoucher->setCurrentIndex(TabAccounts);
            return;
        }
        if (fraVoucher->isEnabled())
            grdVoucher->setFocus();
        return;
    }
    // Tests the last entry noted by grdVoucher_ValidateEntry, so an amount refused in the cell
    // cannot be carried along by clicking on another tab.
    if (!LastAmtToPay.isZero() && LastAmtToPay > LastAPVAmount) {
        orl::forms::MsgBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"), orl::forms::OKOnly,
                           Icon::None);
        tabVoucher->setCurrentIndex(TabVouchers);
        return;
    }
    if (page == TabAccounts) {
        // The tax totals must be current first, because FillAccountEntries credits TotalWheld. The
        // journal is built anew each time this page is opened for a memo that is not being edited.
        refreshWTaxTotals();
        FillAccountEntries();
        grdAccounts->setVisible(true);
        grdAccounts->setFocus();
        grdAccounts->ShowEntry();
        checkDRCR();
    } else if (page == TabWTax) {
        // Puts the payee and the memo amount into a single tax line; the steps below then set the
        // vendor's rate and the voucher total over them where the user typed nothing.
        pickup_amount();
        ComputeTaxGross();
        orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT WTXRate FROM VEND WHERE VENDORID = ?"),
                                                          {module1::ATrim(txtVendorID->text())});
        // A vendor not on file gives a blank rate.
        const QString rate = rs.eof() ? QString() : rs.text(QStringLiteral("WTXRate"));
        if (TransType == u"NEW") {
            APVTotal = RecomputeAPVAmt();
            grdWTax->setRow(1);
            if (!APVTotal.isZero()) {
                // What the user typed into the line stays; the line is computed
                // again from what it now holds.
                if (!wtaxTyped_.count(dm_tcRate))
                    grdWTax->SetText(1, dm_tcRate, rate);
                if (!wtaxTyped_.count(dm_tcAmount))
                    grdWTax->SetText(1, dm_tcAmount, module1::FormatAmount(APVTotal));
            }
        }
        // Uses the rate and amount now in the line. The totals have to be taken once more
        // afterwards, since the tax withheld has just changed.
        recomputeWTaxRow(1);
        ComputeTaxGross();
        grdWTax->setFocus();
    } else if (page == TabInvoice) {
        pickup_amount();
    }
    ORL_ENDS;
}

void frmDebitMemo::pickup_amount()
{
    ORL_PROC("frmDebitMemo.pickup_amount");
    const int page = tabVoucher->currentIndex();
    if (page == TabWTax) {
        // Text that is not an amount counts as zero here, so the tax line can still be filled.
        const Money amount = payables::isAmountText(txtCVAmount->text()) ? module1::Value(txtCVAmount->text()) : Money();
        // Takes the first vendor, by id, whose company name fits the pattern, as the payee of the
        // tax line. Without a match the code and payee are set blank, and a line without a code is
        // left out of the tax totals.
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("Select VendorID, Company from VEND where COMPANY like '%UREAU%INTERNAL%REV%' ORDER BY VendorID"));
        const QString id = rs.eof() ? QString() : rs.text(QStringLiteral("VendorID"));
        const QString company = rs.eof() ? QString() : rs.text(QStringLiteral("Company"));
        // Two rows are the heading and one line. Once there are more lines, the user's division of
        // the tax is left as it stands.
        if (grdWTax->Rows() <= 2) {
            const qint16 r = grdWTax->Row();
            // Typed cells are noted for row 1 alone, so the marks say nothing about any other row.
            auto typed = [this, r](qint16 c) { return r == 1 && wtaxTyped_.count(c) > 0; };
            if (!typed(dm_tcCode)) {
                grdWTax->SetText(r, dm_tcCode, id);
                grdWTax->SetText(r, dm_tcPayee, company);
            }
            if (!typed(dm_tcAmount))
                grdWTax->SetText(r, dm_tcAmount, module1::FormatAmount(amount));
        }
    } else if (page == TabInvoice) {
        refreshWTaxTotals();
        // A single invoice line is given the whole net amount; with several lines the amounts are
        // the user's own.
        if (grdInvoice->Rows() <= 2) {
            grdInvoice->SetText(grdInvoice->Row(), dm_icAmount, module1::FormatAmount(NetAfterTax));
            lblTotInvoice->setText(module1::FormatAmount(NetAfterTax));
        }
    }
    ORL_ENDS;
}

// ---- Withholding tax ------------------------------------------------------------------------

void frmDebitMemo::InitGrdWTax()
{
    ORL_PROC("frmDebitMemo.InitGrdWTax");
    // The VAT and incentive columns have width 0 but still take part: the VAT rate and incentive
    // rate are read from them when a line is computed.
    books::setHeadings(grdWTax, {{"", 250}, {"Code", 1100}, {"Payee", 4500}, {"Amount", 1550}, {"%", 1000},
                                 {"Tax Withheld", 1550}, {"VAT", 0}, {"", 0}, {"Incentives", 0}, {"", 0}});
    grdWTax->SetColumnFilter(dm_tcCode, ctlGrid::FilterUpperCase);
    for (qint16 c : {qint16(dm_tcAmount), qint16(dm_tcRate), qint16(dm_tcWheld), qint16(dm_tcIncentives)})
        grdWTax->SetColumnFilter(c, ctlGrid::FilterNumber);
    grdWTax->SetColumnBrowse(dm_tcCode, true);
    // These cells are filled by code, from the vendor, the stored line or the computation, so they
    // are closed to typing.
    for (qint16 c : {qint16(dm_tcPayee), qint16(dm_tcWheld), qint16(dm_tcVAT), qint16(dm_tcVatRate), qint16(dm_tcIncentives),
                     qint16(dm_tcINRate)})
        grdWTax->SetColumnLock(c, true);
    ORL_RAISES;
}

void frmDebitMemo::recomputeWTaxRow(qint16 r)
{
    // A line without a payee code or a readable amount is left as it is. Such a line is not
    // counted in the tax totals either, as long as its code is blank.
    if (grdWTax->GetText(r, dm_tcCode).trimmed().isEmpty() || !dmNumeric(grdWTax->GetText(r, dm_tcAmount)))
        return;
    const Money gross = module1::Value(grdWTax->GetText(r, dm_tcAmount));
    RowGross = gross;
    // The call hands back all three amounts, but only the tax withheld is written to the grid.
    Money taxable, vat, withheld;
    // The VAT and the tax withheld go to the cent, half to even, as every
    // invoice line's split does.
    module1::ComputeInvoiceAmount(gross, dmFraction(grdWTax->GetText(r, dm_tcVatRate)),
                                  dmFraction(grdWTax->GetText(r, dm_tcRate)), true, taxable, vat, withheld);
    // The incentive is a percentage of the gross, rounded to the cent with halves going to the
    // even digit: 12.50 at a rate of 1 gives 0.125, which becomes 0.12.
    const Money incentives = gross.times(dmFraction(grdWTax->GetText(r, dm_tcINRate)), orl::Rounding::HalfEven, 2);
    grdWTax->SetText(r, dm_tcWheld, module1::FormatAmount(withheld));
    grdWTax->SetText(r, dm_tcIncentives, module1::FormatAmount(incentives));
}

void frmDebitMemo::grdWTax_AfterValidate()
{
    ORL_PROC("frmDebitMemo.grdWTax_AfterValidate");
    const qint16 r = grdWTax->Row();
    const qint16 c = grdWTax->Col();
    // Notes which cells of the first line the user has filled, so that opening the tax page does
    // not overwrite them. Only row 1 is filled automatically, so only row 1 needs the marks.
    if (r == 1 && (c == dm_tcCode || c == dm_tcAmount || c == dm_tcRate))
        wtaxTyped_.insert(c);
    if (c == dm_tcAmount || c == dm_tcRate) {
        // The line comes first and the totals second, since the totals add up the withheld amount
        // that the line computes.
        recomputeWTaxRow(r);
        ComputeTaxGross();
    }
    ORL_ENDS;
}

void frmDebitMemo::grdWTax_Browse()
{
    ORL_PROC("frmDebitMemo.grdWTax_Browse");
    if (grdWTax->Col() != dm_tcCode)
        return;
    clsVendor vendor;
    if (!vendor.Validate(QString(), QString()))
        return;
    grdWTax->SetText(grdWTax->Row(), dm_tcCode, vendor.VendorID);
    grdWTax->SetText(grdWTax->Row(), dm_tcPayee, vendor.Company);
    // A payee picked from the list counts as typed, so pickup_amount leaves it in place.
    if (grdWTax->Row() == 1)
        wtaxTyped_.insert(dm_tcCode);
    ORL_ENDS;
}

void frmDebitMemo::ComputeTaxGross()
{
    ORL_PROC("frmDebitMemo.ComputeTaxGross");
    // The sums are optional so that one beyond the range of Money can be told from a real total;
    // books::fitting turns them into plain amounts at the end.
    std::optional<Money> gross = Money(), withheld = Money();
    for (qint16 r = 1; r < grdWTax->Rows(); ++r) {
        if (grdWTax->GetText(r, dm_tcCode).trimmed().isEmpty())
            continue;
        gross = books::added(gross, module1::Value(grdWTax->GetText(r, dm_tcAmount)));
        withheld = books::added(withheld, module1::Value(grdWTax->GetText(r, dm_tcWheld)));
    }
    // Whatever its name suggests, this label shows the total tax withheld. The gross total goes to
    // TotalTaxGross only.
    lblTotgross->setText(module1::FormatAmount(books::fitting(withheld)));
    // Formatting and reading back leaves the total at the precision the window shows, so the net
    // is worked out from the figures a user can see.
    TotalTaxGross = module1::Value(module1::FormatAmount(books::fitting(gross)));
    ORL_RAISES;
}

// Only lines with a payee code count, as in the journal and the storage.
Money frmDebitMemo::RecomputeWheldAmt()
{
    ORL_PROC("frmDebitMemo.RecomputeWheldAmt");
    std::optional<Money> total = Money();
    for (qint16 r = 1; r < grdWTax->Rows(); ++r)
        if (!grdWTax->GetText(r, dm_tcCode).trimmed().isEmpty())
            total = books::added(total, module1::Value(grdWTax->GetText(r, dm_tcWheld)));
    // Stored in the member as well as returned, because FillAccountEntries takes the tax credit
    // from TotalWheld.
    TotalWheld = books::fitting(total);
    return TotalWheld;
    ORL_RAISES;
}

Money frmDebitMemo::RecomputeIncentives()
{
    ORL_PROC("frmDebitMemo.RecomputeIncentives");
    std::optional<Money> total = Money();
    // Follows the same rule as the tax withheld: a line without a payee code does not count, so
    // the net is taken from matching sets of lines.
    for (qint16 r = 1; r < grdWTax->Rows(); ++r)
        if (!grdWTax->GetText(r, dm_tcCode).trimmed().isEmpty())
            total = books::added(total, module1::Value(grdWTax->GetText(r, dm_tcIncentives)));
    TotalIncentives = books::fitting(total);
    return TotalIncentives;
    ORL_RAISES;
}

void frmDebitMemo::LoadWTax(const QString &cvNo)
{
    ORL_PROC("frmDebitMemo.LoadWTax");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_WTax"), {cvNo});
    grdWTax->setRows(2);
    grdWTax->setRow(1);
    // A memo without stored tax lines starts with one for its own vendor and amount, with no tax
    // and no incentive.
    if (rs.eof()) {
        grdWTax->SetText(1, dm_tcCode, txtVendorID->text());
        grdWTax->SetText(1, dm_tcPayee, txtCVPayee->text());
        grdWTax->SetText(1, dm_tcAmount, module1::FormatAmount(module1::Value(txtCVAmount->text())));
        grdWTax->SetText(1, dm_tcWheld, module1::FormatAmount(Money()));
        grdWTax->SetText(1, dm_tcIncentives, module1::FormatAmount(Money()));
    }
    auto rateText = [&rs](const char *name) {
        // A null rate shows as blank and not as 0, so a missing rate can be told from a zero one.
        return rs.Fields(QString::fromLatin1(name)).IsNull() ? QString()
                                                             : QString::number(rs.Fields(QString::fromLatin1(name)).toDouble());
    };
    for (qint16 r = 1; !rs.eof(); rs.MoveNext(), ++r) {
        // Adds a row for each record to the two already there, which leaves one blank line at the
        // end: two stored lines make four rows, the heading, the two lines and the blank one.
        grdWTax->setRows(qint16(grdWTax->Rows() + 1));
        grdWTax->SetText(r, dm_tcCode, rs.text(QStringLiteral("VendorID")));
        grdWTax->SetText(r, dm_tcPayee, rs.text(QStringLiteral("Payee")));
        grdWTax->SetText(r, dm_tcAmount, module1::FormatAmount(rs.money(QStringLiteral("Gross"))));
        grdWTax->SetText(r, dm_tcWheld, module1::FormatAmount(rs.money(QStringLiteral("Wheld"))));
        grdWTax->SetText(r, dm_tcRate, rateText("Rate"));
        grdWTax->SetText(r, dm_tcIncentives, module1::FormatAmount(rs.money(QStringLiteral("Incentives"))));
        grdWTax->SetText(r, dm_tcINRate, rateText("INRate"));
        // The VAT rate is kept with the line, so a recomputation takes it out again.
        grdWTax->SetText(r, dm_tcVatRate, rateText("VatRate"));
    }
    ComputeTaxGross();
    ORL_RAISES;
}

// ---- Invoices ---------------------------------------------------------------------------------

void frmDebitMemo::InitGrdInvoice()
{
    ORL_PROC("frmDebitMemo.InitGrdInvoice");
    books::setHeadings(grdInvoice, {{"", 250}, {"Invoice #", 2000}, {"RR #", 2000}, {"PO #", 2000}, {"Date", 1800},
                                    {"Amount", 2000}});
    grdInvoice->SetColumnFilter(dm_icAmount, ctlGrid::FilterNumber);
    ORL_RAISES;
}

void frmDebitMemo::grdInvoice_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmDebitMemo.grdInvoice_ValidateEntry");
    const QString text = grdInvoice->TextEntry();
    const qint16 c = grdInvoice->Col();
    if (c == dm_icInvoice || c == dm_icPO) {
        // A number, however long (the readers refuse numbers beyond money's
        // range, an invoice number is no amount), is looked up, not measured.
        static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?[0-9]+([.][0-9]*)?\\s*$"));
        if (!text.trimmed().isEmpty() && (module1::IsNumeric(text) || digits.match(text).hasMatch())) {
            orl::db::Recordset rs = module1::Connection->Call(
                c == dm_icInvoice ? QStringLiteral("sp_Load_Invoice") : QStringLiteral("sp_Load_PO"),
                {text, QString(txtVendorID->text()).remove(QRegularExpression(QStringLiteral(" +$")))});
            // A number already used on another voucher is refused. One found under this memo's own
            // number passes, so the invoices of a saved memo can be entered again.
            if (!rs.eof() && !rs.Fields(QStringLiteral("ApVoucher")).IsNull() &&
                rs.text(QStringLiteral("ApVoucher")) != txtCVNO->text()) {
                orl::forms::MsgBox((c == dm_icInvoice ? QStringLiteral("Invoice number was already used by APV ")
                                                   : QStringLiteral("PO number was already used by APV ")) +
                                       rs.text(QStringLiteral("ApVoucher")) + u'.',
                                   orl::forms::OKOnly, Icon::Information);
                cancel = true;
            }
        } else if (QString(text).remove(QRegularExpression(QStringLiteral(" +$"))).size() > 25) {
            // Trailing spaces do not count towards the 25.
            orl::forms::MsgBox(QStringLiteral("Please limit length to 25 chars."), orl::forms::OKOnly, Icon::Information);
            cancel = true;
        }
    } else if (c == dm_icDate) {
        // A wrong date keeps the user in the cell without a message; a blank one is allowed.
        if (!text.trimmed().isEmpty() && !module1::ValidDate(text))
            cancel = true;
    } else if (c == dm_icAmount) {
        if (!text.trimmed().isEmpty() && !payables::isAmountText(text)) {
            orl::forms::MsgBox(QStringLiteral("Invalid amount!"), orl::forms::OKOnly, Icon::Exclamation);
            cancel = true;
        } else if (const std::optional<Money> typed = books::typedAmount(text)) {
            // Tries the invoice total with the typed amount in this row, and refuses the entry if
            // the sum goes out of range.
            books::refusedInCell(invoiceTotalWith(grdInvoice->Row(), *typed).has_value(), cancel);
        }
    }
    ORL_ENDS;
}

void frmDebitMemo::grdInvoice_AfterValidate()
{
    ORL_PROC("frmDebitMemo.grdInvoice_AfterValidate");
    const qint16 r = grdInvoice->Row();
    // Entering an invoice number fills an empty date with the memo's date; a date already there is
    // kept.
    if (grdInvoice->Col() == dm_icInvoice && grdInvoice->GetText(r, dm_icDate).isEmpty())
        grdInvoice->SetText(r, dm_icDate, orl::controls::shortDate(dtpCVDate->date()));
    DisplayTotInvoice();
    ORL_ENDS;
}

// The invoices' total with `value` as the amount of row `row` (0: as the
// grid stands), or nothing past the range.
std::optional<Money> frmDebitMemo::invoiceTotalWith(qint16 row, Money value) const
{
    std::optional<Money> total = Money();
    // Starts below the heading, so row 0 never matches and leaves the grid's own amounts in the
    // sum. Cells that are blank or hold no readable amount add nothing.
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r) {
        if (r == row)
            total = books::added(total, value);
        else if (dmNumeric(grdInvoice->GetText(r, dm_icAmount)))
            total = books::added(total, module1::Value(grdInvoice->GetText(r, dm_icAmount)));
    }
    return total;
}

void frmDebitMemo::DisplayTotInvoice()
{
    ORL_PROC("frmDebitMemo.DisplayTotInvoice");
    TotInvoice = books::fitting(invoiceTotalWith(0, Money()));
    lblTotInvoice->setText(module1::FormatAmount(TotInvoice));
    ORL_RAISES;
}

// ---- Account entries -------------------------------------------------------------------------

void frmDebitMemo::InitGrdAccounts()
{
    ORL_PROC("frmDebitMemo.InitGrdAccounts");
    books::setHeadings(grdAccounts, {{"", 0}, {"Code", 1500}, {"Department", 1200}, {"Description", 4200},
                                     {"Debit", 1700}, {"Credit", 1700}, {"", 0}, {"", 0}});
    grdAccounts->SetColumnFilter(dm_acCode, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(dm_acDesc, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(dm_acDebit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnFilter(dm_acCredit, ctlGrid::FilterNumber);
    // The description, flag and title come from the account record, so they cannot be typed over
    // and drift from the account code.
    for (qint16 c : {qint16(dm_acDesc), qint16(dm_acSub), qint16(dm_acTitle)})
        grdAccounts->SetColumnLock(c, true);
    grdAccounts->ValidateBlank(dm_acDept, true);
    ORL_RAISES;
}

void frmDebitMemo::FillAccountEntries()
{
    ORL_PROC("frmDebitMemo.FillAccountEntries");
    // Discards the earlier journal lines and writes new ones: payables, tax withheld, then the
    // bank. With 10,000.00 paid on trade vouchers, 200.00 withheld and a memo amount of 9,800.00,
    // one debit of 10,000.00 meets credits of 200.00 and 9,800.00.
    grdAccounts->setRows(2);
    APTradeTotal = ComputeAPTrade();
    APNonTradeTotal = ComputeAPNonTrade();
    qint16 row = 0;
    auto write = [this, &row](const QString &code, Money debit, Money credit, bool debitSide) {
        ++row;
        if (row >= grdAccounts->Rows())
            grdAccounts->setRows(qint16(row + 1));
        grdAccounts->SetText(row, dm_acCode, code);
        grdAccounts->SetText(row, dm_acDept, QString());
        grdAccounts->SetText(row, dm_acDesc, module1::GetAcctName(code, QString()));
        grdAccounts->SetText(row, dm_acDebit, debitSide ? module1::FormatAmount(debit) : QString());
        grdAccounts->SetText(row, dm_acCredit, debitSide ? QString() : module1::FormatAmount(credit));
        // The line's account flags, so that its department can be entered.
        clsAccount account;
        account.Search(code, QStringLiteral("ALL"));
        grdAccounts->SetText(row, dm_acSub, account.Found ? QString::number(account.Subsidiary) : QString());
        grdAccounts->SetText(row, dm_acTitle, account.Found ? account.AccountTitle : QString());
    };
    // A positive total reduces the payable and is debited. A negative one, as when credits
    // outweigh the vouchers, changes side: -300.00 is written as a credit of 300.00.
    auto payable = [&write](const QString &code, Money total) {
        if (total > Money())
            write(code, total, Money(), true);
        else
            write(code, Money(), -total, false);
    };
    if (!APTradeTotal.isZero())
        payable(module1::APAcct, APTradeTotal);
    if (!APNonTradeTotal.isZero())
        payable(module1::apnontrade, APNonTradeTotal);
    if (APTradeTotal.isZero() && APNonTradeTotal.isZero())
        row = 1;
    if (!TotalWheld.isZero())
        write(module1::WTax, Money(), TotalWheld, false);
    // Written last and on each rebuild, against the account of the bank chosen in
    // cmdCashInBank_Click.
    write(SelectedBankAcct, Money(), module1::Value(txtCVAmount->text()), false);
    ORL_RAISES;
}

void frmDebitMemo::checkDRCR()
{
    ORL_PROC("frmDebitMemo.checkDRCR");
    // Adds up both columns as the grid holds them. The labels only inform the user; saveChecks
    // takes its own totals and compares them.
    lblDR->setText(module1::FormatAmount(books::fitting(books::columnTotalWith(*grdAccounts, dm_acDebit, 0, 0, Money()))));
    lblCR->setText(module1::FormatAmount(books::fitting(books::columnTotalWith(*grdAccounts, dm_acCredit, 0, 0, Money()))));
    ORL_ENDS;
}

Money frmDebitMemo::ComputeAPTrade()
{
    ORL_PROC("frmDebitMemo.ComputeAPTrade");
    std::optional<Money> total = Money();
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r)
        if (grdVoucher->GetText(r, dm_vcTrade) == u"Y")
            total = books::added(total, module1::Value(grdVoucher->GetText(r, dm_vcToPay)));
    return books::fitting(total);
    ORL_RAISES;
}

Money frmDebitMemo::ComputeAPNonTrade()
{
    ORL_PROC("frmDebitMemo.ComputeAPNonTrade");
    std::optional<Money> total = Money();
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r)
        if (grdVoucher->GetText(r, dm_vcTrade) != u"Y")
            total = books::added(total, module1::Value(grdVoucher->GetText(r, dm_vcToPay)));
    return books::fitting(total);
    ORL_RAISES;
}

Money frmDebitMemo::RecomputeAcct(const QString &acctCode)
{
    ORL_PROC("frmDebitMemo.RecomputeAcct");
    std::optional<Money> total = Money();
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
        if (grdAccounts->GetText(r, dm_acCode) == acctCode)
            total = books::subtracted(books::added(total, module1::Value(grdAccounts->GetText(r, dm_acDebit))),
                                      module1::Value(grdAccounts->GetText(r, dm_acCredit)));
    return books::fitting(total);
    ORL_RAISES;
}

void frmDebitMemo::grdAccounts_GotFocus()
{
    ORL_PROC("frmDebitMemo.grdAccounts_GotFocus");
    grdAccounts->ShowEntry();
    ORL_ENDS;
}

void frmDebitMemo::grdAccounts_EnterCell(bool &cancel)
{
    // The department can be entered only where the account's subsidiary flag is 1; for other
    // accounts the cell is skipped.
    if (grdAccounts->Col() == dm_acDept && grdAccounts->GetText(grdAccounts->Row(), dm_acSub) != u"1")
        cancel = true;
}

void frmDebitMemo::grdAccounts_FocusEntry()
{
    ORL_PROC("frmDebitMemo.grdAccounts_FocusEntry");
    const qint16 r = grdAccounts->Row();
    const QString code = module1::ATrim(grdAccounts->GetText(r, dm_acCode));
    switch (grdAccounts->Col()) {
    case dm_acDesc:
        if (grdAccounts->GetText(r, dm_acDesc).isEmpty() && !code.isEmpty())
            grdAccounts->SetText(r, dm_acDesc, module1::GetAcctName(code, QString()));
        break;
    case dm_acDebit:
        // Offers the memo amount as the first debit of a new memo, and leaves a debit that is
        // already there.
        if (TransType == u"NEW" && r == 1 && grdAccounts->GetText(r, dm_acDebit).trimmed().isEmpty())
            grdAccounts->SetText(r, dm_acDebit, module1::FormatAmount(module1::Value(txtCVAmount->text())));
        break;
    case dm_acCredit:
        // On a line for module1::CSHAcct in a new memo, the credit takes the current memo amount.
        if (TransType == u"NEW" && code == module1::CSHAcct)
            grdAccounts->SetText(r, dm_acCredit, module1::FormatAmount(module1::Value(txtCVAmount->text())));
        break;
    default:
        break;
    }
    ORL_ENDS;
}

void frmDebitMemo::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmDebitMemo.grdAccounts_ValidateEntry");
    const qint16 r = grdAccounts->Row();
    if (const qint16 c = grdAccounts->Col(); c == dm_acDebit || c == dm_acCredit) {
        const std::optional<Money> typed = books::typedAmount(grdAccounts->TextEntry());
        // Both columns are added up with the typed amount at its cell. It can change only the
        // column it belongs to, and the entry is refused if either total has no value.
        if (typed && books::refusedInCell(books::columnTotalWith(*grdAccounts, dm_acDebit, r, c, *typed) &&
                                              books::columnTotalWith(*grdAccounts, dm_acCredit, r, c, *typed),
                                          cancel))
            return;
    }
    if (grdAccounts->Col() == dm_acCode) {
        clsAccount account;
        // An accepted account fills the other cells of its line through the column map, including
        // the flag that opens the department cell.
        if (account.Validate(grdAccounts->TextEntry(), QStringLiteral("ALL")))
            cdbbook::putAccount(*grdAccounts, r, kDmJournal, account);
        else
            cancel = true;
    } else if (grdAccounts->Col() == dm_acDept && grdAccounts->GetText(r, dm_acSub) == u"1") {
        // Checked only for accounts that need a department; a refusal keeps the user in the cell.
        if (!cdbbook::departmentAccepted(*grdAccounts, r, kDmJournal))
            cancel = true;
    }
    checkDRCR();
    ORL_ENDS;
}

void frmDebitMemo::grdAccounts_AfterValidate()
{
    ORL_PROC("frmDebitMemo.grdAccounts_AfterValidate");
    // Run again at this point because the accepted entry is now in the grid and counts in the
    // totals.
    checkDRCR();
    ORL_ENDS;
}

// ---- Delete Row and Save ------------------------------------------------------------------------

void frmDebitMemo::cmdOption3_Click()
{
    ORL_PROC("frmDebitMemo.cmdOption3_Click");
    const int page = tabVoucher->currentIndex();
    // The vouchers page gives no grid: its lines are the vendor's AP vouchers, and one is left
    // unpaid by clearing its amount. The journal also needs a line below the heading to be
    // selected.
    ctlGrid *grid = page == TabAccounts ? grdAccounts : page == TabWTax ? grdWTax : page == TabInvoice ? grdInvoice : nullptr;
    if (!grid || (grid == grdAccounts && grid->Row() < 1))
        return;
    if (orl::forms::MsgBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::YesNo, Icon::None,
                           QStringLiteral("Warning!")) != orl::forms::Yes)
        return;
    // The marks describe the first tax line. Once it is removed, another line may take its place,
    // and that one must be open to automatic filling.
    if (grid == grdWTax && grid->Row() == 1)
        wtaxTyped_.clear();
    grid->RemoveRow(grid->Row());
    // The totals under the grid follow the rows that are left.
    if (grid == grdAccounts) {
        checkDRCR();
    } else if (grid == grdWTax) {
        refreshWTaxTotals();
    } else {
        DisplayTotInvoice();
    }
    grid->ShowEntry();
    ORL_ENDS;
}

bool frmDebitMemo::saveChecks()
{
    auto refuse = [](const QString &text, Icon icon, const QString &title = QString()) {
        orl::forms::MsgBox(text, orl::forms::OKOnly, icon, title);
        return false;
    };
    // The vendor box's own check, again: a vendor typed and never accepted
    // (Alt+S, a second click after its refusal) is checked now. One accepted
    // only now loads its vouchers afresh, and the user goes on from there.
    const QString vendor = module1::ATrim(txtVendorID->text());
    // Letter case is ignored, so the same id typed in small letters is not taken for a new vendor.
    // The save stops here whether or not the vendor is accepted, since accepting one replaces the
    // lines that were to be saved.
    if (vendor.compare(AcceptedVendorID, Qt::CaseInsensitive) != 0) {
        bool cancel = false;
        if (!vendor.isEmpty())
            txtVendorID_Validate(cancel);
        else
            orl::forms::MsgBox(QStringLiteral("Please select the vendor for this debit memo."), orl::forms::OKOnly,
                               Icon::Information);
        focusField(txtVendorID);
        return false;
    }
    if (!documentOnFile())
        return false;
    if (txtCVAmount->text().trimmed().isEmpty() || module1::Value(txtCVAmount->text()).isZero())
        return refuse(QStringLiteral("Please enter the amount of the debit memo."), Icon::Exclamation);
    if (txtBank->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Bank Account is blank."), Icon::Exclamation, QStringLiteral("CDB"));
    // Taken from the grid at this moment and not from the labels, so the tally does not depend on
    // when those were last refreshed.
    const Money debit = books::fitting(books::columnTotalWith(*grdAccounts, dm_acDebit, 0, 0, Money()));
    const Money credit = books::fitting(books::columnTotalWith(*grdAccounts, dm_acCredit, 0, 0, Money()));
    if (debit != credit)
        return refuse(QStringLiteral("Total Debit and and Total Credit do not tally!"), Icon::Exclamation);
    // What the trade vouchers receive must equal the net debit to the trade payable account, or
    // the payables and the journal would tell different stories. Comparing the two-decimal texts
    // leaves finer digits out of it.
    if (ComputeAPTrade().toFixed(2) != RecomputeAcct(module1::APAcct).toFixed(2))
        return refuse(QStringLiteral("Total of A/P Trade under vouchers must be equal to Account ") + module1::APAcct +
                          QStringLiteral(" under account entries."),
                      Icon::Exclamation);
    // The same test for non-trade vouchers against their own account, so a payment moved to the
    // wrong payable is noticed even when the journal as a whole balances.
    if (ComputeAPNonTrade().toFixed(2) != RecomputeAcct(module1::apnontrade).toFixed(2))
        return refuse(QStringLiteral("Total of A/P Non-trade under vouchers must be equal to Account ") +
                          module1::apnontrade + QStringLiteral(" under account entries."),
                      Icon::Exclamation);
    // A text in the bank box does not prove that a bank was chosen; the id does, and the stored
    // header needs it.
    if (SelectedBankId == 0)
        return refuse(QStringLiteral("Please select a bank."), Icon::Information);
    // An answer of 2 stands for a closed month. WriteMemo asks again during the save, since the
    // month may be closed in between.
    if (modPeriod::CheckPeriodDate(dtpCVDate->date(), 1) == 2)
        return refuse(QStringLiteral("This month is already closed. Please use current date."), Icon::Information);
    return documentFree();
}

// A number typed in the Document # box is a saved memo or NEW: the box
// refuses any other, and so does the save.
bool frmDebitMemo::documentOnFile()
{
    QString typedNumber = txtCVNO->text();
    while (typedNumber.endsWith(u' '))
        typedNumber.chop(1);
    // Skipped for a loaded memo. Otherwise this refuses a number that is not on file and
    // documentFree one that is, so NEW is the one entry that passes both.
    if (LoadedCVNo.isEmpty() && typedNumber != u"NEW" &&
        module1::Connection->Open(QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ?"), {typedNumber}).eof()) {
        orl::forms::MsgBox(QStringLiteral("Document # ") + typedNumber +
                               QStringLiteral(" is not a debit memo on file. Type NEW for a new memo."),
                           orl::forms::OKOnly, Icon::Information);
        focusField(txtCVNO);
        return false;
    }
    return true;
}

// A number in the box that is not the memo being edited belongs to
// another document: never written over.
bool frmDebitMemo::documentFree()
{
    QString number = txtCVNO->text();
    while (number.endsWith(u' '))
        number.chop(1);
    if (LoadedCVNo.isEmpty() && number != u"NEW") {
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("SELECT CVNo, Payee, CVDate, Encoder FROM CDB WHERE CVNo = ?"), {number});
        if (!rs.eof()) {
            const QDate d = orl::controls::readDate(rs.text(QStringLiteral("CVDate")).left(10));
            orl::forms::MsgBox(QStringLiteral("Check Voucher ") + rs.text(QStringLiteral("CVNo")) +
                                   QStringLiteral(" was already prepared for ") + rs.text(QStringLiteral("Payee")) +
                                   QStringLiteral(" last ") + dmIso(d) + QStringLiteral(" by User ") +
                                   rs.text(QStringLiteral("Encoder")) + u'.',
                               orl::forms::OKOnly, Icon::Critical);
            return false;
        }
    }
    return true;
}

void frmDebitMemo::cmdOption0_Click()
{
    ORL_PROC("frmDebitMemo.cmdOption0_Click");
    CVNoRefusedSilently = false;
    // Runs the checks of the fields first, as the box being edited may not have been left yet.
    if (!orl::forms::validateFields(this)) {
        // Leaving the Document # box refuses its number without a word; the
        // save says why, with its own check's message.
        if (CVNoRefusedSilently && documentOnFile())
            documentFree();
        CVNoRefusedSilently = false;
        return;
    }
    if (!saveChecks())
        return;
    // Raised before the window is reset, so that the return to the first page below is not treated
    // as a click on it.
    ResetPending = true;
    // A save that was refused or failed leaves the entries in the window for another try.
    if (!SaveVoucher())
        return;
    Clear_Values(false);
    txtCVNO->setEnabled(true);
    txtCVNO->setFocus();
    ORL_ENDS;
}

QString frmDebitMemo::GetNewNumber()
{
    ORL_PROC("frmDebitMemo.GetNewNumber");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("select dbo.fn_NewDMNum() as Voucher from sys"));
    // An empty string stands for no number; the save turns it into an error before anything is
    // written.
    return rs.eof() || rs.Fields(QStringLiteral("Voucher")).IsNull() ? QString() : rs.text(QStringLiteral("Voucher"));
    ORL_RAISES;
}

void frmDebitMemo::SaveCDBAuditLog(const QString &cvNo, const QString &acctCode)
{
    ORL_PROC("frmDebitMemo.SaveCDBAuditLog");
    // "Added" while the header is the one this save wrote first, "Edited"
    // once it replaced a stored one.
    module1::SaveCDBAuditLog(acctCode, cvNo);
    ORL_RAISES;
}

bool frmDebitMemo::SaveVoucher()
{
    ORL_PROC("frmDebitMemo.SaveVoucher");
    orl::forms::Hourglass busy(orl::forms::Hourglass::Deferred);
    // Decided by LoadedCVNo and not by TransType, because a saved memo whose vendor was changed
    // carries NEW there.
    const bool editing = !LoadedCVNo.isEmpty();
    QString typed = txtCVNO->text();
    while (typed.endsWith(u' '))
        typed.chop(1);
    // The field checks ran before, in cmdOption0_Click: a failure there ends
    // the program, where one of the save's is shown and the window goes on.
    busy.show();
    // The callbacks below capture the locals of this method by reference, so they are usable only
    // until the saveDocument call at the end returns.
    books::DocumentSave save;
    // An empty text lets the save go on, any other is the reason for refusing. A new memo has no
    // stored state that could have changed.
    save.guard = [&] { return editing ? ChangedMeanwhile(LoadedCVNo) : QString(); };
    // A new memo compares nothing; one opened for editing, the stamp it was read with.
    if (!editing)
        stamp_.clear();
    save.stamp = &stamp_;
    save.right = QStringLiteral("CDB");
    // The number is drawn under the transaction's write lock, so two
    // workstations saving at once get two numbers.
    save.number = [&] {
        if (editing)
            return LoadedCVNo;
        // A number is drawn only for NEW. saveChecks lets no other number through unless a memo is
        // loaded.
        const QString cvNo = typed != u"NEW" ? module1::ATrim(typed) : GetNewNumber();
        if (cvNo.isEmpty())
            orl::trail::raiseOwn(QStringLiteral("No debit memo number could be drawn. Nothing was saved."));
        // Reached for new memos only; an edited one has returned its own number above.
        module1::ClaimNewNumber(module1::NumberedBook::CheckVoucher, cvNo);
        return cvNo;
    };
    save.write = [&](const QString &cvNo) { return WriteMemo(cvNo, editing); };
    // The user log follows the commit, as a line of its own.
    save.saved = [&](const QString &cvNo) {
        // The wait cursor is taken down before the message box, so the user does not face an
        // hourglass while it is open.
        busy.restore();
        module1::SaveUserLog(QStringLiteral("Saved Debit Memo : ") + cvNo);
        orl::forms::MsgBox(QStringLiteral("Debit memo successfully saved as ") + cvNo, orl::forms::OKOnly,
                           Icon::Information);
    };
    save.refused = [&](const QString &refusal) {
        busy.restore();
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, Icon::Information);
    };
    return books::saveDocument(save);
    ORL_RETURNS(false);
}

// What another workstation did to the memo since it was loaded: deleted,
// posted or cancelled it, or closed its month.
QString frmDebitMemo::ChangedMeanwhile(const QString &cvNo)
{
    ORL_PROC("frmDebitMemo.ChangedMeanwhile");
    orl::db::Recordset st = module1::Connection->Open(
        QStringLiteral("SELECT CVNo, CVDate, Period, Posted, Cancelled FROM CDB WHERE CVNo = ?"), {cvNo});
    // The helper covers a memo that was deleted, posted or cancelled and words the message. Only
    // if it finds nothing is the month tested, which needs the row to be there.
    if (QString changed = cdbbook::changedByAnother(st, QStringLiteral("Debit memo "), cvNo); !changed.isEmpty())
        return changed;
    if (!module1::IsBookOpen(QStringLiteral("CD"), storedMonth(st)))
        return QStringLiteral("The month of debit memo ") + cvNo +
               QStringLiteral(" was closed meanwhile: it cannot be edited. Nothing was saved.");
    return QString();
    ORL_RAISES;
}

QString frmDebitMemo::WriteMemo(const QString &cvNo, bool editing)
{
    ORL_PROC("frmDebitMemo.WriteMemo");
    orl::db::Connection &cn = *module1::Connection;
    const QDate date = dtpCVDate->date();
    // The booking month in the form 202403 for a date in March 2024, the same form storedMonth
    // returns.
    const QString period = date.toString(QStringLiteral("yyyyMM"));
    const Money apvTotal = RecomputeAPVAmt().roundHalfEven(2);
    const Money apNet = RecomputeAcct(module1::APAcct);
    const QString vendor = module1::ATrim(txtVendorID->text());
    // This test and the balance test below both come before the first insert or delete of this
    // method, so a refusal leaves the stored memo as it was.
    if (modPeriod::CheckPeriodDate(date, 1) == 2)
        return QStringLiteral("This month is already closed. Please use current date.");
    // What the vouchers can still take, as they stand now: another memo or
    // check voucher may have paid them since they were listed.
    std::vector<cdbbook::Payment> payments;
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r)
        payments.push_back({module1::ATrim(grdVoucher->GetText(r, dm_vcAPVNo)),
                            module1::Value(grdVoucher->GetText(r, dm_vcToPay))});
    // The payments of an edited memo are already on file, so its number goes along with the check;
    // a new memo has none to name.
    if (QString taken = cdbbook::paymentsBeyondBalance(cn, editing ? cvNo : QString(), payments, true); !taken.isEmpty())
        return taken;

    cn.Call(QStringLiteral("sp_Insert_CDB"),
            {vendor, cvNo, dmIso(date), module1::ATrim(txtCVParticular->text()), dmBare(module1::Value(txtCVAmount->text())),
             module1::ATrim(txtCVPayee->text()), period, module1::EmployeeCode, QVariant::fromValue<qint64>(SelectedBankId)});
    // The links are removed and written anew, so a voucher whose payment was cleared in the grid
    // also loses its stored link. A link without a series counts as CV, and links of other series
    // stay.
    cn.Execute(QStringLiteral("DELETE FROM APCDB WHERE CVNo = ? AND COALESCE(CvSeries, 'CV') = 'CV'"), {cvNo});
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r) {
        const Money amount = module1::Value(grdVoucher->GetText(r, dm_vcToPay));
        // Vouchers listed but not paid get no link.
        if (amount.isZero())
            continue;
        // The trade flag picks the payable account of the link, by the same rule that
        // ComputeAPTrade and ComputeAPNonTrade use for the totals.
        cn.Call(QStringLiteral("sp_Insert_APCDB"),
                {module1::ATrim(grdVoucher->GetText(r, dm_vcAPVNo)), cvNo, dmBare(amount),
                 grdVoucher->GetText(r, dm_vcTrade) == u"Y" ? module1::APAcct : module1::apnontrade});
    }
    if (apNet != apvTotal) {
        cn.Call(QStringLiteral("sp_Insert_APCDB"), {cvNo, cvNo, dmBare(apNet - apvTotal), module1::APAcct});
        cn.Call(QStringLiteral("sp_Insert_Vouchers"), {cvNo, QStringLiteral("CD"), cvNo, vendor, dmIso(date)});
    }
    // The journal is replaced as a whole. Lines without an account code are not stored.
    cn.Execute(QStringLiteral("DELETE FROM CDBDT WHERE CVNo = ?"), {cvNo});
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        const QString code = module1::ATrim(grdAccounts->GetText(r, dm_acCode));
        if (code.isEmpty())
            continue;
        SaveCDBAuditLog(cvNo, code);
        // The grid row is stored as the sequence number, and LoadCV sorts by it, so skipped blank
        // lines leave gaps but do not change the order.
        cn.Call(QStringLiteral("sp_Insert_CDBDT"),
                {cvNo, QString(), module1::ATrim(grdAccounts->GetText(r, dm_acDesc)),
                 dmBare(module1::Value(grdAccounts->GetText(r, dm_acDebit))),
                 dmBare(module1::Value(grdAccounts->GetText(r, dm_acCredit))), period, QVariant::fromValue<qint64>(r), code,
                 module1::ATrim(grdAccounts->GetText(r, dm_acDept))});
    }
    // The source mark limits the deletion to invoices entered on memos and vouchers of this book,
    // even if another document has the same number.
    cn.Execute(QStringLiteral("DELETE FROM INVOICE WHERE APVoucher = ? AND Source = 'CD'"), {cvNo});
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r) {
        const QString invoice = module1::ATrim(grdInvoice->GetText(r, dm_icInvoice));
        const QString rr = module1::ATrim(grdInvoice->GetText(r, dm_icRR));
        const QString po = module1::ATrim(grdInvoice->GetText(r, dm_icPO));
        // A line is kept if it has an invoice, RR or PO number; one of the three is enough.
        if (invoice.isEmpty() && rr.isEmpty() && po.isEmpty())
            continue;
        const QDate d = orl::controls::readDate(module1::ATrim(grdInvoice->GetText(r, dm_icDate)));
        // The invoice number is cut to 40 characters, and a date that is blank or unreadable is
        // stored as null.
        cn.Execute(QStringLiteral("INSERT INTO INVOICE (APVoucher, Invoice, RR, PO, InvDate, Amount, Period, VendorID, "
                                  "SeqNo, Source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'CD')"),
                   {cvNo, invoice.left(40), rr, po, d.isValid() ? QVariant(dmIso(d)) : QVariant(),
                    dmStored(module1::Value(grdInvoice->GetText(r, dm_icAmount))), period, vendor,
                    QVariant::fromValue<qint64>(r)});
    }
    cn.Execute(QStringLiteral("DELETE FROM WTax WHERE CVNO = ?"), {cvNo});
    // Every line with its payee and a tax or incentive is kept, under its own
    // payee and grid row, as the totals and the journal counted it.
    for (qint16 r = 1; r < grdWTax->Rows(); ++r) {
        const QString code = module1::ATrim(grdWTax->GetText(r, dm_tcCode));
        const Money withheld = module1::Value(grdWTax->GetText(r, dm_tcWheld));
        const Money incentives = module1::Value(grdWTax->GetText(r, dm_tcIncentives));
        if (code.isEmpty() || (withheld.isZero() && incentives.isZero()))
            continue;
        // The tax and incentive rates are stored with two decimals, halves rounded away from zero,
        // while the amounts go to cents through dmStored. The VAT rate is stored as read, and
        // LoadWTax brings it back for later recomputation.
        cn.Execute(QStringLiteral("INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, INRATE, INCENTIVES, VENDORID, "
                                  "VATRATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {cvNo, QVariant::fromValue<qint64>(r), dmStored(module1::Value(grdWTax->GetText(r, dm_tcAmount))),
                    module1::Value(grdWTax->GetText(r, dm_tcRate)).roundHalfAway(2).toDouble(), dmStored(withheld),
                    module1::Value(grdWTax->GetText(r, dm_tcINRate)).roundHalfAway(2).toDouble(),
                    dmStored(incentives), code, module1::Value(grdWTax->GetText(r, dm_tcVatRate)).toDouble()});
    }
    // Only a new memo moves the counter. The letters DM are taken out, so a memo numbered DM00012
    // leaves 00012 there; an edit must not touch it, or the counter would fall back to an older
    // number.
    if (!editing)
        cn.Execute(QStringLiteral("UPDATE SYS SET DebitMemo = ?"), {QString(cvNo).remove(QStringLiteral("DM"))});
    Saved = true;
    return QString();
    ORL_RAISES;
}

QString frmDebitMemo::storedMonth(const orl::db::Recordset &rs)
{
    // The stored period has precedence; the voucher date is used only when it is blank, so a date
    // of 2024-03-15 gives 202403. With neither, the result is empty.
    const QString period = rs.text(QStringLiteral("Period")).trimmed();
    if (!period.isEmpty())
        return period;
    const QDate d = orl::controls::readDate(rs.text(QStringLiteral("CVDate")).left(10));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QString();
}

void frmDebitMemo::focusField(QWidget *field)
{
    // refocusing_ marks a focus move made by code, to tell it from the user leaving a field.
    refocusing_ = true;
    field->setFocus();
    refocusing_ = false;
}

// ---- Keys and leaving fields ------------------------------------------------------------------------

void frmDebitMemo::moveFocusOn()
{
    refocusing_ = true;
    // The flag covers only what SendKeys handles before it returns, since it is lowered right
    // after.
    Module3::SendKeys(QStringLiteral("{Tab}"));
    refocusing_ = false;
}

bool frmDebitMemo::eventFilter(QObject *watched, QEvent *event)
{
    try {
        if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
            // The helper deals with typing in the vendor box; when it has handled the key, the key
            // must not reach the box a second time.
            if (cdbbook::typedInCapitals(txtVendorID, watched, event))
                return true;
            // F1 in the number box offers the pending vouchers. The picked number is only written
            // into the box; the memo opens once the box is left.
            if (watched == txtCVNO && ke->key() == Qt::Key_F1) {
                clsCheckVoucher cv;
                const QString picked = cv.ListPending();
                if (!picked.isEmpty())
                    txtCVNO->setText(picked);
                return true;
            }
            if (enter && watched == txtCVParticular) {
                // Unless the setting is 0, Enter stays an ordinary key in the particulars box and
                // does not move on.
                if (module1::sw_wDirect != u"0")
                    return QDialog::eventFilter(watched, event);
                Module3::SendKeys(QStringLiteral("{Tab}"));
                // Also runs the step for the page now showing, as if its tab had been clicked, so
                // its content is derived and the focus is placed.
                tabVoucher_Click();
                return true;
            }
            if (enter) {
                // Enter works as Tab. Returning true swallows the Enter itself, which could
                // otherwise press a default button of the dialog.
                Module3::SendKeys(QStringLiteral("{Tab}"));
                return true;
            }
        }
    } catch (const orl::forms::ProgramEnded &) {
        // Passed on because it is the signal that ends the program. Any other exception is
        // reported and stopped here, as Qt does not support exceptions leaving an event handler.
        throw;
    } catch (...) {
        orl::trail::reportUnhandledCurrent();
    }
    return QDialog::eventFilter(watched, event);
}

namespace {
const orl::forms::WindowDef debitMemoWindow("frmDebitMemo", [](QWidget *parent) {
    // The window lives on the stack of this function, so each opening starts with a fresh one, and
    // it is destroyed when the modal run returns.
    frmDebitMemo w(parent);
    w.Form_Load();
    orl::forms::ShowModal(&w);
});
} // namespace

void orl_register_books_frmDebitMemo()
{
    orl::forms::registerWindow(debitMemoWindow);
}

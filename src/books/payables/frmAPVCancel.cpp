/*
 * Looks up one payables document by its number, shows its header fields and, once the user answers
 * Yes, has the server cancel it. ShowDialog stores the kind, lets Form_Load fit the window to it
 * and then shows the dialog modally. The validator of the number box does the main work: it turns
 * the typed text into InternalVoucher, tests that row and fills the display fields.
 * cmdOption_Click has the fields validated again and then passes InternalVoucher, not the text in
 * the box, to the stored procedure. Captions, messages and number handling all depend on
 * CancelMode, so it has to be set before the other steps run.
 */
#include "books/payables/frmAPVCancel.h"

#include "books/LookupDialog.h"
#include "books/payables/VoucherParts.h"
#include "books/payables/clsAP.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the window with the captions of an AP voucher; Form_Load replaces them when the kind is a
// credit memo. The validator and both option buttons are wired here, with index 0 for "O&k" and 1
// for "&Close", the numbers cmdOption_Click tells them apart by.
frmAPVCancel::frmAPVCancel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAPVCancel"));
    setWindowTitle(QStringLiteral("AP Voucher Cancellation"));
    auto *v = new QVBoxLayout(this);
    Label4 = books::addHeading(this, v, QStringLiteral("AP Voucher Cancellation"));
    auto *top = new QHBoxLayout;
    lblVoucher = new QLabel(QStringLiteral("APV No.  :"), this);
    txtAPVoucher = new QLineEdit(this);
    txtAPVoucher->setObjectName(QStringLiteral("txtAPVoucher"));
    cmdAPVfind = new QPushButton(QStringLiteral("..."), this);
    cmdAPVfind->setFixedWidth(30);
    top->addWidget(lblVoucher);
    top->addWidget(txtAPVoucher);
    top->addWidget(cmdAPVfind);
    v->addLayout(top);
    fraVoucher = new QGroupBox(QStringLiteral("APV Information"), this);
    auto *f = new QFormLayout(fraVoucher);
    auto field = [this](const char *name) { return books::shownField(this, name); };
    txtVendorID = field("txtVendorID");
    txtPayee = field("txtPayee");
    txtParticular = field("txtParticular");
    txtParticular->setMinimumHeight(txtParticular->sizeHint().height() * 2);
    txtDate = field("txtDate");
    txtAmount = field("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    lblCMDate = new QLabel(QStringLiteral("APV Date  :"), this);
    f->addRow(QStringLiteral("Vendor ID"), txtVendorID);
    f->addRow(QStringLiteral("Payee"), txtPayee);
    f->addRow(QStringLiteral("Particulars"), txtParticular);
    f->addRow(lblCMDate, txtDate);
    f->addRow(QStringLiteral("Amount"), txtAmount);
    v->addWidget(fraVoucher);
    auto *h = new QHBoxLayout;
    cmdOption[0] = new QPushButton(QStringLiteral("O&k"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    h->addStretch();
    h->addWidget(cmdOption[0]);
    h->addWidget(cmdOption[1]);
    v->addLayout(h);

    // Typed letters become capitals, which the validator relies on: its test for the "CM" prefix
    // is case-sensitive.
    orl::forms::setKeyFilter(txtAPVoucher, orl::forms::upperCaseKey);
    orl::forms::enterMovesNext(txtAPVoucher);
    orl::forms::setValidator(txtAPVoucher, [this](bool &cancel) { txtAPVoucher_Validate(cancel); });
    // Close never makes the number box check itself, so the dialog can
    // always be left; a click on "..." searches what is typed, while Enter or
    // Tab onto it looks the number up.
    orl::forms::setCausesValidation(cmdOption[1], false);
    orl::forms::setLookupButton(txtAPVoucher, cmdAPVfind);
    connect(cmdAPVfind, &QPushButton::clicked, this, [this] { cmdAPVfind_Click(); });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
}

QString frmAPVCancel::kindText() const
{
    return memo() ? QStringLiteral("Credit Memo Number") : QStringLiteral("AP Voucher Number");
}

void frmAPVCancel::ShowDialog(qint16 kind)
{
    ORL_PROC("frmAPVCancel.ShowDialog");
    // Set before Form_Load, which reads it through memo(). Only the value 1 means a credit memo;
    // any other kind is handled as an AP voucher.
    CancelMode = kind;
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmAPVCancel::Form_Load()
{
    if (memo()) {
        setWindowTitle(QStringLiteral("Credit Memo Cancellation"));
        lblVoucher->setText(QStringLiteral("CM No.  :"));
        fraVoucher->setTitle(QStringLiteral("Credit Memo Information"));
        lblCMDate->setText(QStringLiteral("CM Date  :"));
        // The prefix is filled in because the validator refuses a memo number without it, so the
        // user only has to add the rest.
        txtAPVoucher->setText(QStringLiteral("CM"));
    } else {
        setWindowTitle(QStringLiteral("AP Voucher Cancellation"));
        lblVoucher->setText(QStringLiteral("APV No.  :"));
        fraVoucher->setTitle(QStringLiteral("APV Information"));
        lblCMDate->setText(QStringLiteral("APV Date  :"));
        txtAPVoucher->clear();
    }
    // A closed month or a finished cancellation leaves this button disabled, so each new showing
    // has to enable it again.
    cmdOption[0]->setEnabled(true);
    txtAPVoucher->setFocus();
}

// Empties the number box along with the details. InternalVoucher keeps its last value, so after a
// refusal it is the empty box that stops cmdOption_Click from going on.
void frmAPVCancel::clearItems()
{
    for (QLineEdit *e : {txtAPVoucher, txtVendorID, txtPayee, txtParticular, txtDate, txtAmount})
        e->clear();
}

// Tests the number when the box is left, in the order missing, posted, cancelled, paid, closed
// month, and reports only the first that applies. An empty box passes without a message, so the
// user can leave it; cmdOption_Click tests for that case itself.
void frmAPVCancel::txtAPVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmAPVCancel.txtAPVoucher_Validate");
    const QString text = module1::ATrim(txtAPVoucher->text());
    if (text.isEmpty())
        return;
    // Shows the message, clears the fields and sets cancel to keep the user in the box. It does
    // not end the validator, so each call needs its own return after it.
    auto refuse = [&](const QString &message, orl::forms::Icon icon = orl::forms::Icon::Exclamation) {
        orl::forms::MsgBox(message, orl::forms::OKOnly, icon);
        clearItems();
        txtAPVoucher->setFocus();
        cancel = true;
    };
    // Unlike the other refusals, this one leaves the typed text in place, so the user can correct
    // the prefix instead of typing the number again.
    if (memo() && !text.startsWith(QStringLiteral("CM"))) {
        orl::forms::MsgBox(QStringLiteral("Credit Memo Number must begin with ''CM''."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        txtAPVoucher->setFocus();
        cancel = true;
        return;
    }
    // With printed voucher numbers in use, the box holds the printed number and the AP table is
    // searched by the internal one, so it is translated first. Credit memos skip this and are
    // searched as typed. The year, month and series are only needed to make the call.
    const bool printed = !memo() && module1::Parameters().UsePrintVoucher();
    if (printed) {
        QString year, month, series;
        module1::GetInternalNumbersAP(text, InternalVoucher, year, month, series);
    } else {
        InternalVoucher = txtAPVoucher->text();
    }
    // A printed number without its voucher row is no voucher: it is refused
    // as missing instead of passing the tests with empty columns.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Voucher, VoucherDate, VendorID, Payee, Particular, Amount, Posted, Cancelled "
                       "FROM AP WHERE Voucher = ?"),
        {InternalVoucher});
    const QString kind = kindText();
    if (rs.eof()) {
        refuse(kind + QStringLiteral(" does not exist! Please enter another."));
        return;
    }
    if (rs.Fields(QStringLiteral("Posted")).toInt() != 0) {
        refuse(kind + QStringLiteral(" was already posted! Please enter another."));
        return;
    }
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
        refuse(kind + QStringLiteral(" was cancelled! Please enter another."));
        return;
    }
    txtVendorID->setText(rs.text(QStringLiteral("VendorID")));
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    txtParticular->setText(rs.text(QStringLiteral("Particular")));
    txtAmount->setText(module1::FormatAmount(rs.Fields(QStringLiteral("Amount")).toMoney()));
    // Only the first ten characters are read, which drops any time part. The result is kept in a
    // local because the month test needs it after the recordset is closed.
    const QDate date = orl::controls::readDate(rs.text(QStringLiteral("VoucherDate")).left(10));
    txtDate->setText(date.isValid() ? orl::controls::shortDate(date) : QString());
    rs.Close();

    module1::AmountPaid = module1::GetAPVPaid(InternalVoucher);
    // Any amount other than zero blocks the cancellation, even a partial payment. The details are
    // already on screen by now, and refuse clears them again.
    if (!module1::AmountPaid.isZero()) {
        refuse(QStringLiteral("Check has been prepared for the ") + kind + QStringLiteral(". You can no longer cancel it."),
               orl::forms::Icon::Information);
        return;
    }
    // A voucher without a date is tested against the month of the zero date.
    const QString period = date.isValid() ? date.toString(QStringLiteral("yyyyMM")) : QStringLiteral("189912");
    // The period is year and month together: a voucher dated 15 March 2024 is tested as "202403".
    // A closed month does not set cancel, so the details stay visible and the user can move on to
    // another number; an open month enables the button again.
    if (module1::IsBookOpen(QStringLiteral("AP"), period)) {
        cmdOption[0]->setEnabled(true);
    } else {
        orl::forms::MsgBox(QStringLiteral("This month is already closed."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        cmdOption[0]->setEnabled(false);
    }
    ORL_ENDS;
}

void frmAPVCancel::cmdAPVfind_Click()
{
    ORL_PROC("frmAPVCancel.cmdAPVfind_Click");
    clsAPVoucher finder;
    // The validator goes along with the picked number, so a choice from the list can face the same
    // tests as a typed one.
    books::takePicked(txtAPVoucher, finder.ListAPs(), [this](bool &cancel) { txtAPVoucher_Validate(cancel); });
    ORL_ENDS;
}

void frmAPVCancel::reject()
{
    // Goes through the Close branch, which ends in accept(). Calling reject() there would come
    // back to this override without end.
    cmdOption_Click(1);
}

void frmAPVCancel::cmdOption_Click(int index)
{
    ORL_PROC("frmAPVCancel.cmdOption_Click");
    if (index == 1) {
        module1::SaveUserLog(memo() ? QStringLiteral("Exit Credit Memo Cancellation")
                                    : QStringLiteral("Exit AP Voucher Cancellation"));
        accept();
        return;
    }
    // The number typed last is checked first, however "O&k" was reached: an
    // access key leaves the box unchecked, and the voucher checked before
    // would be cancelled in its place.
    if (!orl::forms::validateFields(this))
        return;
    // Both tests are needed: an empty box passes validation while InternalVoucher may still hold
    // an earlier number, and that document must not be cancelled.
    if (module1::ATrim(txtAPVoucher->text()).isEmpty() || InternalVoucher.isEmpty())
        return;
    const QString question = memo() ? QStringLiteral("Are you sure you want to cancel the Credit Memo Number?")
                                    : QStringLiteral("Are you sure you want to cancel the AP Voucher Number?");
    if (orl::forms::MsgBox(question, orl::forms::YesNo, orl::forms::Icon::Question, QStringLiteral("Warning")) !=
        orl::forms::Yes)
        return;
    if (!payables::mayChangeAPBook(true))
        return;
    // The server tests the document again inside its own change and refuses
    // one that was posted, paid, cancelled or closed meanwhile: that refusal
    // is told with what it means here, and the window stays as it was.
    try {
        module1::Connection->Call(QStringLiteral("sp_APVCancel"), {InternalVoucher});
    } catch (const orl::AppError &e) {
        // Only a refusal by the server is reworded for the user; any other error is passed on
        // unchanged.
        if (!e.refusal())
            throw;
        orl::trail::refuse(e.refusalText() + QStringLiteral(" Nothing was cancelled."));
    }
    module1::SaveUserLog((memo() ? QStringLiteral("Cancelled Credit Memo: ") : QStringLiteral("Cancelled AP Voucher: ")) +
                         InternalVoucher);
    // The document is cancelled: a second press would only be refused.
    cmdOption[0]->setEnabled(false);
    orl::forms::MsgBox(QStringLiteral("Cancellation Successful!"), orl::forms::OKOnly, orl::forms::Icon::Information);
    ORL_ENDS;
}

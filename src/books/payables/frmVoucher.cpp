/*
 * Asks which reference voucher an entry should use, and gives callers the voucher lists they
 * choose from or pay. The dialog's public fields carry data both ways: InputVoucherInfo fills
 * them, calls Form_Load, shows the dialog modally and copies them back only when Valid is set.
 * ListPending and ListUnpaid instead set up one shared search window and read its result codes,
 * while GetVouchersToPay reads the rows straight from the database without any window.
 */
#include "books/payables/frmVoucher.h"
#include "books/payables/VendorBox.h"
#include "books/payables/clsVoucher.h"

#include "controls/Formats.h"
#include "controls/frmSearchVoucher.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsVendor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmVoucher::frmVoucher(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVoucher"));
    setWindowTitle(QStringLiteral("Reference Voucher"));
    // The explicit flags leave just a title and a close button; closing that way arrives in reject
    // and counts as Cancel.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    auto *band = new QWidget(this);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: rgb(240, 240, 240);"));
    auto *bl = new QHBoxLayout(band);
    lblTitle = new QLabel(QStringLiteral("Accounts Payable"), band);
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    lblTitle->setFont(f);
    bl->addWidget(lblTitle);
    v->addWidget(band);

    auto *body = new QHBoxLayout;
    auto *g = new QGridLayout;
    optNone = new QRadioButton(QStringLiteral("No Reference Voucher"), this);
    optSearch = new QRadioButton(QStringLiteral("Search Voucher"), this);
    optThis = new QRadioButton(QStringLiteral("Consider JV as Reference Voucher"), this);
    auto *group = new QButtonGroup(this);
    for (QRadioButton *o : {optNone, optSearch, optThis})
        group->addButton(o);
    txtVoucher = new QLineEdit(this);
    txtVoucher->setObjectName(QStringLiteral("txtVoucher"));
    txtVendorID = new QLineEdit(this);
    txtVendorID->setObjectName(QStringLiteral("txtVendorID"));
    cmdVendID = new QPushButton(QStringLiteral("..."), this);
    cmdVendID->setFixedWidth(28);
    cmdVendID->setFocusPolicy(Qt::NoFocus);
    txtPayee = new QLineEdit(this);
    txtPayee->setObjectName(QStringLiteral("txtPayee"));
    // The payee is display only: it is filled from the vendor ID and never typed.
    txtPayee->setEnabled(false);
    g->addWidget(optNone, 0, 0, 1, 3);
    g->addWidget(optSearch, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Voucher No."), this), 2, 0);
    g->addWidget(txtVoucher, 2, 1);
    g->addWidget(optThis, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Vendor ID"), this), 4, 0);
    g->addWidget(txtVendorID, 4, 1);
    g->addWidget(cmdVendID, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Payee"), this), 5, 0);
    g->addWidget(txtPayee, 5, 1, 1, 2);
    body->addLayout(g, 1);
    auto *buttons = new QVBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton *b : {cmdOk, cmdCancel}) {
        // Neither button may be the default, or Enter in a text box would press it instead of
        // moving on to the next field.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    body->addLayout(buttons);
    v->addLayout(body);
    setTabOrder(optNone, optSearch);
    setTabOrder(optSearch, txtVoucher);
    setTabOrder(txtVoucher, optThis);
    setTabOrder(optThis, txtVendorID);
    // Cancel is placed before Ok in the chain; the lookup rule set below depends on Cancel being
    // the next stop after the vendor box.
    setTabOrder(txtVendorID, cmdCancel);
    setTabOrder(cmdCancel, cmdOk);

    orl::forms::enterMovesNext(txtVoucher);
    orl::forms::enterMovesNext(txtVendorID);
    orl::forms::setValidator(txtVoucher, [this](bool &c) { txtVoucher_Validate(c); });
    orl::forms::setValidator(txtVendorID, [this](bool &c) { txtVendorID_Validate(c); });
    // Without this, a voucher not on file would hold the focus in its box and the user could not
    // click Cancel to leave.
    orl::forms::setCausesValidation(cmdCancel, false);
    // Enter or Tab from the vendor box reaches Cancel next: that move looks
    // the typed vendor up, as every other move off the box does; a click on
    // Cancel still checks nothing.
    orl::forms::setLookupButton(txtVendorID, cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOk_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
}

// Must run after the caller has set Title, OptionSelect, Voucher and VendorID, and before the
// dialog is shown. Valid starts false, so only a completed Ok can report success.
void frmVoucher::Form_Load()
{
    ORL_PROC("frmVoucher.Form_Load");
    Valid = false;
    lblTitle->setText(module1::ProperCase(Title));
    txtVoucher->clear();
    txtVendorID->clear();
    txtPayee->clear();
    // NONE leaves the boxes empty and THIS fills in the vendor alone. Any other value, an empty
    // one included, falls to the search option with both voucher and vendor filled in.
    if (OptionSelect == u"NONE") {
        optNone->setChecked(true);
    } else if (OptionSelect == u"THIS") {
        optThis->setChecked(true);
        txtVendorID->setText(VendorID);
        txtPayee->setText(module1::GetVendorName(txtVendorID->text()));
    } else {
        optSearch->setChecked(true);
        txtVoucher->setText(Voucher);
        txtVendorID->setText(VendorID);
        txtPayee->setText(module1::GetVendorName(txtVendorID->text()));
    }
    // Only for this client can the user pick the JV itself as the reference.
    optThis->setEnabled(module1::Client == u"WKL");
    ORL_ENDS;
}

void frmVoucher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done here and not in Form_Load, because the focus is settled when the window appears. With
    // THIS the vendor is the box to check, as the voucher box is empty.
    if (OptionSelect == u"THIS")
        txtVendorID->setFocus();
}

void frmVoucher::txtVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmVoucher.txtVoucher_Validate");
    const QString voucher = txtVoucher->text().trimmed();
    // An empty box is accepted and leaves the vendor as it is, so a vendor can be given without a
    // voucher.
    if (voucher.isEmpty())
        return;
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AP"), {voucher});
    if (rs.eof()) {
        orl::forms::MsgBox(QStringLiteral("Voucher not on file."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        // Setting cancel refuses the move off the box; the vendor and payee still show their
        // earlier values.
        cancel = true;
        return;
    }
    // A voucher on file decides the vendor: whatever was typed in the vendor box before is
    // replaced, and the payee is looked up from the new ID.
    txtVendorID->setText(rs.text(QStringLiteral("VendorID")));
    txtPayee->setText(module1::GetVendorName(txtVendorID->text()));
    ORL_ENDS;
}

void frmVoucher::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmVoucher.txtVendorID_Validate");
    clsVendor vendor;
    // The check is shared with other payables windows through VendorBox. The clsVendor lives only
    // for this call, so the dialog keeps no vendor data beyond its two boxes.
    payables::vendorLeft(txtVendorID, txtPayee, vendor, cancel);
    ORL_ENDS;
}

void frmVoucher::cmdOk_Click()
{
    ORL_PROC("frmVoucher.cmdOk_Click");
    // What was typed last is checked first, however Ok was reached: an access
    // key leaves the box unchecked, and the dialog would hand back a voucher
    // not on file, or the vendor of the voucher checked before.
    if (!orl::forms::validateFields(this))
        return;
    // OptionSelect now changes from the caller's request to the user's answer. If no button is
    // checked it keeps the value it came with.
    if (optNone->isChecked())
        OptionSelect = QStringLiteral("NONE");
    else if (optSearch->isChecked())
        OptionSelect = QStringLiteral("SEARCH");
    else if (optThis->isChecked())
        OptionSelect = QStringLiteral("THIS");
    // Both boxes are handed back whichever option is checked, so a caller has to look at
    // OptionSelect and not only at the voucher.
    Voucher = txtVoucher->text();
    VendorID = txtVendorID->text();
    Valid = true;
    QDialog::accept();
    ORL_ENDS;
}

void frmVoucher::cmdCancel_Click()
{
    Valid = false;
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// Escape and the close button end up here, so they clear Valid just as the Cancel button does.
void frmVoucher::reject()
{
    cmdCancel_Click();
}

// ---- clsVoucher ------------------------------------------------------------------

QString clsVoucher::ListPending(bool fromPurchases)
{
    ORL_PROC("clsVoucher.ListPending");
    // The search window is shared, so caption, criteria and query are all set before each use; a
    // value left from an earlier search would otherwise carry over. Valid is read right after
    // Show, which therefore has to return only when the user is done.
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Vouchers");
    w.Criteria = QString();
    w.Query = QStringLiteral("sp_List_PendingVouchers ") + (fromPurchases ? QStringLiteral("1") : QStringLiteral("0"));
    w.Show();
    // An empty string means that nothing was chosen.
    return w.Valid ? w.ResultCode : QString();
    ORL_RAISES;
}

bool clsVoucher::InputVoucherInfo(const QString &voucher, const QString &vendorID, const QString &title,
                                  const QString &option)
{
    ORL_PROC("clsVoucher.InputVoucherInfo");
    // The dialog lives on the stack and its answers must be copied before it goes. After a cancel,
    // Voucher, VendorID and VoucherOption keep their former values and the result is false.
    frmVoucher dialog(module1::MainWindow());
    dialog.Title = title;
    dialog.OptionSelect = option;
    dialog.Voucher = voucher;
    dialog.VendorID = vendorID;
    dialog.Form_Load();
    orl::forms::ShowModal(&dialog);
    if (dialog.Valid) {
        Voucher = dialog.Voucher;
        VendorID = dialog.VendorID;
        VoucherOption = dialog.OptionSelect;
    }
    return dialog.Valid;
    ORL_RAISES;
}

QString clsVoucher::ListUnpaid(const QString &vendorID, const QString &documentNo, const QString &sourceCode)
{
    ORL_PROC("clsVoucher.ListUnpaid");
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Unpaid Vouchers");
    w.Criteria = QString();
    // The query goes to the window as text, so each argument is put in quotes and inner quotes are
    // doubled. Vendor V1, document A'5 and source AP give sp_Load_VouchersToPay 'V1','A''5','AP'.
    auto quoted = [](const QString &t) { return QStringLiteral("'") + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; };
    w.Query = QStringLiteral("sp_Load_VouchersToPay ") + quoted(vendorID) + u',' + quoted(documentNo) + u',' +
              quoted(sourceCode);
    w.Show();
    // Leaves before any member is assigned, so the details of an earlier pick survive a cancelled
    // search.
    if (!w.Valid)
        return QString();
    // The codes are taken by position, so they must follow the columns the search delivers:
    // voucher, invoice, amount, balance, paid, date. The return value comes from ResultCode, a
    // separate field from the one stored in Voucher.
    Voucher = w.ResultCode1;
    VoucherInvoice = w.ResultCode2;
    VoucherAmount = module1::Value(w.ResultCode3);
    VoucherBalance = module1::Value(w.ResultCode4);
    VoucherPaid = module1::Value(w.ResultCode5);
    // ISO parsing expects a T between date and time, hence the replacement. Text in another form
    // is tried with readDate, which yields a day without a time.
    const QDateTime when = QDateTime::fromString(w.ResultCode6.trimmed().replace(u' ', u'T'), Qt::ISODate);
    const QDate day = when.isValid() ? when.date() : orl::controls::readDate(w.ResultCode6.trimmed());
    if (!day.isValid())
        VoucherDate.clear();
    else if (when.isValid() && when.time() != QTime(0, 0))
        VoucherDate = QLocale::system().toString(when, QLocale::ShortFormat);
    else
        VoucherDate = QLocale::system().toString(day, QLocale::ShortFormat);
    return w.ResultCode;
    ORL_RAISES;
}

std::vector<clsVouchersToPayItem> clsVoucher::GetVouchersToPay(const QString &vendorID, const QString &cvNo)
{
    ORL_PROC("clsVoucher.GetVouchersToPay");
    std::vector<clsVouchersToPayItem> list;
    // Uses the same procedure as ListUnpaid, but with the values passed as parameters, so no
    // quoting is needed.
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_VouchersToPay"), {vendorID, cvNo});
    // Tries the full date and time first, then the first ten characters as a day starting at
    // midnight. Unreadable text gives an invalid QDateTime, which is stored as it is.
    auto when = [](const orl::db::Field &f) {
        const QString t = f.toString().trimmed();
        const QDateTime dt = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODate);
        return dt.isValid() ? dt : orl::controls::readDate(t.left(10)).startOfDay();
    };
    for (; !rs.eof(); rs.MoveNext()) {
        const orl::Money balance = rs.Fields(QStringLiteral("APVBalance")).toMoney();
        // Vouchers with nothing left to pay are left out. The test is for exactly zero, so a
        // negative balance stays in the list.
        if (balance.isZero())
            continue;
        clsVouchersToPayItem item;
        item.APVNo = rs.text(QStringLiteral("ApVoucher")).trimmed();
        item.Invoice = rs.text(QStringLiteral("Invoice")).trimmed();
        item.APVDate = when(rs.Fields(QStringLiteral("APVDate")));
        const orl::db::Field due = rs.Fields(QStringLiteral("DueDate"));
        // A voucher without a due date is treated as due now.
        item.DueDate = due.IsNull() ? QDateTime::currentDateTime() : when(due);
        item.OrigAmount = rs.Fields(QStringLiteral("APVAmount")).toMoney();
        item.APVBalance = balance;
        item.Amount = rs.Fields(QStringLiteral("AmtToPay")).toMoney();
        // APVBalance keeps what was open before this payment, and Balance is what remains after
        // it: 1,000 open with 400 to pay leaves 600.
        item.Balance = balance - item.Amount;
        const orl::db::Field trade = rs.Fields(QStringLiteral("Trade"));
        // A null Trade counts as non-trade, like 0, and gets the mark NT.
        item.IsTrade = !trade.IsNull() && trade.toInt() != 0;
        item.Mark = item.IsTrade ? QStringLiteral("T") : QStringLiteral("NT");
        list.push_back(item);
    }
    return list;
    ORL_RAISES;
}

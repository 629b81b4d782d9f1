/*
 * Runs a dialog that takes a typed voucher number, decides whether it is new or may still be
 * edited, and writes the voucher's header through sp_Update_AP. Form_Load comes first, as it fills
 * the lists and defaults the rest relies on. txtVoucher_Validate sets TransType to NEW or EDIT and
 * keeps the accepted text in checkedVoucher_; the vendor, date and terms handlers and the save act
 * on these. cmdOption0_Click checks the boxes and hands over to Save_Routine, which reads the
 * voucher again inside a transaction before writing. settingUp_ marks filling done by the program,
 * so that it does not count as a change by the user.
 */
#include "books/payables/frmAPVNum.h"

#include "books/disbursements/VoucherPicker.h"
#include "books/payables/APBookWindow.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherParts.h"
#include "books/payables/VendorBox.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsVendor.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// Drops trailing spaces only: "AP-1 " is looked up as "AP-1", while leading spaces and other white
// space stay.
QString vnTrimEnd(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// A null flag counts as not set, and any number other than zero as set.
bool vnTrue(const orl::db::Field &f)
{
    return !f.IsNull() && f.toInt() != 0;
}

// What keeps an existing voucher out of this window, or "" when it may be
// edited here. A voucher with journal lines, a posted or a paid one belongs
// to the books that made it.
QString vnRefusalOf(const orl::db::Recordset &rs, Icon &icon)
{
    // The icon is set ahead of each test, so a refusal leaves with the icon that belongs to its
    // text. The first test that applies wins: a voucher both cancelled and posted is reported as
    // cancelled. When the result is empty the icon has no meaning.
    icon = Icon::Exclamation;
    if (vnTrue(rs.Fields(QStringLiteral("Cancelled"))))
        return QStringLiteral("Voucher number was cancelled! Please enter another.");
    icon = Icon::Information;
    if (rs.Fields(QStringLiteral("IsUsed")).toInt() > 0) {
        // The first ten characters are the date part of the stored text. A date that can't be read
        // leaves a gap in the message, but the voucher is still refused.
        const QDate d = orl::controls::readDate(rs.text(QStringLiteral("VoucherDate")).left(10));
        return QStringLiteral("Number is already used for a voucher dated ") +
               (d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString()) + QStringLiteral(".");
    }
    icon = Icon::Exclamation;
    if (vnTrue(rs.Fields(QStringLiteral("Posted"))))
        return QStringLiteral("Voucher number was already posted! Please enter another.");
    icon = Icon::Information;
    // Any sum other than zero refuses the voucher, a negative one too; payments that cancel each
    // other out to exactly zero do not.
    if (!rs.Fields(QStringLiteral("LinkedPaid")).toMoney().isZero())
        return QStringLiteral("Check has been prepared for the AP Voucher Number. You can no longer edit it.");
    return QString();
}

// Reads the voucher with the two figures vnRefusalOf needs beside the AP columns: IsUsed counts
// its APDT lines that have a Code, and LinkedPaid sums its APCDBLive payments. COALESCE turns "no
// payments" into 0 instead of null. Both the check of the number and the save read through here,
// so they judge by the same rules.
orl::db::Recordset vnVoucherRow(const QString &voucher)
{
    return module1::Connection->Open(
        QStringLiteral("SELECT ap.*, (SELECT COUNT(*) FROM APDT d WHERE d.Voucher = ap.Voucher AND d.Code IS NOT NULL) "
                       "AS IsUsed, COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDBLive l WHERE l.ApVoucher = ap.Voucher), 0) "
                       "AS LinkedPaid FROM AP ap WHERE ap.Voucher = ?"),
        {voucher});
}
} // namespace

frmAPVNum::frmAPVNum(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAPVNum"));
    setWindowTitle(QStringLiteral("Data Entry"));
    auto *outer = new QVBoxLayout(this);
    const payables::ToolsMenu tools = payables::addToolsMenu(this, outer);
    QAction *mnuAccount = tools.accounts;
    QAction *mnuVendors = tools.vendors;

    lblTransType = payables::addBannerBand(this, outer, QStringLiteral("Accounts Payable Voucher"));

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto *frame = new QGroupBox(this);
    body->addWidget(frame, 1);
    auto *g = new QGridLayout(frame);
    const payables::FrameBoxes box{frame};
    txtVoucher = box.line("txtVoucher");
    dtpInvDate = box.date("dtpInvDate");
    txtAmount = box.line("txtAmount");
    // The amount is not typed: it comes from the stored voucher or from RefreshDifference.
    txtAmount->setEnabled(false);
    txtAmount->setAlignment(Qt::AlignRight);
    txtVendorID = box.line("txtVendorID");
    cmdVendID = new QPushButton(QStringLiteral("..."), frame);
    txtPayee = box.line("txtPayee");
    txtPayee->setEnabled(false);
    cboType = new QComboBox(frame);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboTerms = new QComboBox(frame);
    cboTerms->setObjectName(QStringLiteral("cboTerms"));
    dtpDueDate = box.date("dtpDueDate");
    txtDescription = new QPlainTextEdit(frame);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setMaximumHeight(70);
    txtDescription->setTabChangesFocus(true);
    txtAPAcct = box.line("txtAPAcct");
    txtAPAcct->setReadOnly(true);
    cmdAPAcct = new QPushButton(QStringLiteral("..."), frame);
    txtAPAcctDesc = box.line("txtAPAcctDesc");
    txtAPAcctDesc->setReadOnly(true);
    // Without autoDefault, Enter in a box does not press one of these buttons, and with click
    // focus only they stay out of the Tab order.
    for (QPushButton *b : {cmdVendID, cmdAPAcct}) {
        b->setFixedWidth(28);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    auto *vend = new QHBoxLayout;
    vend->addWidget(txtVendorID);
    vend->addWidget(cmdVendID);
    auto *acct = new QHBoxLayout;
    acct->addWidget(txtAPAcct);
    acct->addWidget(cmdAPAcct);
    acct->addWidget(txtAPAcctDesc, 1);
    box.place(g, {{"Voucher No.", txtVoucher, 0, 0},
                  {"Date", dtpInvDate, 0, 2},
                  {"Amount", txtAmount, 1, 2},
                  {"Vendor ID", vend, 1, 0},
                  {"Payee", txtPayee, 2, 0, 1, 3},
                  {"Payable Type", cboType, 3, 0},
                  {"Terms", cboTerms, 3, 2},
                  {"Due Date", dtpDueDate, 4, 2},
                  {"Particulars", txtDescription, 5, 0, 1, 3},
                  {"Voucher Payable", acct, 6, 0, 1, 3}});
    auto *totals = new QGroupBox(QStringLiteral("Totals"), frame);
    auto *t = new QHBoxLayout(totals);
    auto total = [totals](const char *name) {
        auto *e = new QLineEdit(totals);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    txtDebits = total("txtDebits");
    txtCredits = total("txtCredits");
    txtDifference = total("txtDifference");
    txtDifference->setReadOnly(true);
    txtDifference->setFocusPolicy(Qt::NoFocus);
    t->addWidget(new QLabel(QStringLiteral("Debits"), totals));
    t->addWidget(txtDebits);
    t->addWidget(new QLabel(QStringLiteral(" -"), totals));
    t->addWidget(new QLabel(QStringLiteral("Credits"), totals));
    t->addWidget(txtCredits);
    t->addWidget(new QLabel(QStringLiteral(" ="), totals));
    t->addWidget(new QLabel(QStringLiteral("Difference"), totals));
    t->addWidget(txtDifference);
    g->addWidget(totals, 7, 0, 1, 4);

    auto *buttons = new QVBoxLayout;
    cmdOption0 = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption1 = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdOption2 = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *b : {cmdOption0, cmdOption1, cmdOption2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    body->addLayout(buttons);

    QWidget *order[] = {txtVoucher, dtpInvDate, txtAPAcct, cboType, txtVendorID, cboTerms, dtpDueDate,
                        txtDescription, txtDebits, txtCredits, cmdOption2, cmdOption1, cmdOption0};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // An apostrophe is turned into a null character; other keys go through upperCaseKey, so
    // voucher numbers and vendor codes are typed in capitals.
    auto noQuoteUpper = [](QChar c) { return c == u'\'' ? QChar() : orl::forms::upperCaseKey(c); };
    orl::forms::setKeyFilter(txtVoucher, noQuoteUpper);
    orl::forms::setKeyFilter(txtVendorID, noQuoteUpper);
    for (QWidget *w : std::initializer_list<QWidget *>{txtVoucher, dtpInvDate, txtAPAcct, cboType, txtVendorID,
                                                       cboTerms, dtpDueDate})
        orl::forms::enterMovesNext(w);
    // Needed for F10 in the vendor box, which eventFilter picks up.
    txtVendorID->installEventFilter(this);
    orl::forms::setValidator(txtVoucher, [this](bool &cancel) { txtVoucher_Validate(cancel); });
    orl::forms::setValidator(txtVendorID, [this](bool &cancel) { txtVendorID_Validate(cancel); });
    orl::forms::setValidator(dtpInvDate, [this](bool &) { dtpInvDate_Validate(); });
    orl::forms::setValidator(cboTerms, [this](bool &) { cboTerms_Validate(); });
    orl::forms::setValidator(dtpDueDate, [this](bool &cancel) { dtpDueDate_Validate(cancel); });
    orl::forms::setValidator(txtAPAcct, [this](bool &cancel) { txtAPAcct_Validate(cancel); });
    // The totals make the voucher's amount: a text that is no amount would be a zero.
    for (QLineEdit *e : {txtDebits, txtCredits})
        orl::forms::setValidator(e, [e](bool &cancel) {
            if (!payables::amountBoxLeft(e, QStringLiteral("Invalid amount!")))
                cancel = true;
        });
    // Ignore, Close and the vendor lookup must be reachable while a box holds a value its
    // validator would refuse; otherwise the user could not leave without correcting it first. Save
    // is left out of this list on purpose of the checks: moving to it by mouse or Tab validates
    // the box being left.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdOption1, cmdOption2, cmdVendID})
        orl::forms::setCausesValidation(w, false);

    connect(mnuAccount, &QAction::triggered, this, [this] { mnuAccount_Click(); });
    connect(mnuVendors, &QAction::triggered, this, [this] { mnuVendors_Click(); });
    connect(cmdVendID, &QPushButton::clicked, this, [this] { cmdVendID_Click(); });
    connect(cmdAPAcct, &QPushButton::clicked, this, [this] { cmdAPAcct_Click(); });
    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
    connect(cmdOption2, &QPushButton::clicked, this, [this] { cmdOption2_Click(); });
    // This runs on each change of text, by the program as well as by the user, so clearing the
    // totals also rewrites the difference and the amount.
    for (QLineEdit *e : {txtDebits, txtCredits})
        connect(e, &QLineEdit::textChanged, this, orl::trail::guarded([this](auto &&...) { RefreshDifference(); }));
    // The payable account box is not in this list, which is why cmdAPAcct_Click calls markChanged
    // itself.
    payables::watchChanges(this, {txtVoucher, txtVendorID, txtDebits, txtCredits, txtDescription, cboType, cboTerms,
                                  dtpInvDate, dtpDueDate},
                           [this] { markChanged(); });
}

frmAPVNum::~frmAPVNum()
{
    // Signals sent while the boxes are being taken apart must no longer count as changes.
    settingUp_ = true;
    payables::detachParts(this);
}

void frmAPVNum::markChanged()
{
    if (!settingUp_)
        Changed = true;
}

void frmAPVNum::Form_Load()
{
    ORL_PROC("frmAPVNum.Form_Load");
    // Held over the whole load, so that filling lists and defaults does not set Changed. The lists
    // are filled before Clear_Values, because that selects their first entries. The default
    // account is loaded separately, as Clear_Values does not touch the account boxes.
    settingUp_ = true;
    InitTerms();
    InitAPType();
    Clear_Values();
    InitAPAcct(module1::APAcct);
    settingUp_ = false;
    Changed = false;
    ORL_ENDS;
}

// No number is drawn here: the box is emptied and the user types the next one.
void frmAPVNum::GetNextVoucher()
{
    txtVoucher->clear();
}

void frmAPVNum::InitTerms()
{
    ORL_PROC("frmAPVNum.InitTerms");
    // The save reads the chosen term as TermsList[currentIndex], so the box and the list must keep
    // the same order and length. APTypeList and cboType are tied in the same way.
    TermsList = payables::fillTermsBox(cboTerms);
    ORL_RAISES;
}

void frmAPVNum::InitAPType()
{
    ORL_PROC("frmAPVNum.InitAPType");
    APTypeList = payables::fillPayableTypeBox(cboType, false);
    ORL_RAISES;
}

void frmAPVNum::SetTerm(const QString &termsID)
{
    payables::selectTerm(cboTerms, TermsList, termsID);
}

void frmAPVNum::SetType(qint16 code)
{
    payables::selectPayableType(cboType, APTypeList, code);
}

// Shows an account with its title, or empties both boxes when the code isn't found, so a code
// never stands beside another account's title.
void frmAPVNum::InitAPAcct(const QString &code)
{
    ORL_PROC("frmAPVNum.InitAPAcct");
    clsAccount account;
    account.Search(code, QStringLiteral("ALL"));
    if (account.Found) {
        txtAPAcct->setText(code);
        txtAPAcctDesc->setText(account.AccountTitle);
    } else {
        txtAPAcct->clear();
        txtAPAcctDesc->clear();
    }
    ORL_RAISES;
}

void frmAPVNum::Clear_Values()
{
    ORL_PROC("frmAPVNum.Clear_Values");
    // The earlier state is put back at the end instead of false, because Form_Load calls this
    // while its own setup is still running.
    const bool was = settingUp_;
    settingUp_ = true;
    txtVoucher->clear();
    // The box and the accepted number are emptied together, so that they still match and no
    // earlier voucher counts as checked.
    checkedVoucher_.clear();
    txtVendorID->clear();
    txtAmount->setText(QStringLiteral("0.00"));
    txtDescription->clear();
    txtPayee->clear();
    TransType.clear();
    lblTransType->clear();
    cboType->setCurrentIndex(0);
    cboTerms->setCurrentIndex(0);
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    dtpInvDate->setDateTime(today);
    dtpDueDate->setDateTime(today);
    txtDebits->clear();
    txtCredits->clear();
    // This must follow the two lines above: emptying a total that held text runs
    // RefreshDifference, which writes a figure into this box again.
    txtDifference->clear();
    storedTrade_ = storedOthers_ = 1;
    settingUp_ = was;
    Changed = false;
    ORL_RAISES;
}

// Writes debits minus credits to both the difference and the amount, and the amount is what gets
// saved. Debits of 500 and credits of 120 give 380 in both boxes.
void frmAPVNum::RefreshDifference()
{
    ORL_PROC("frmAPVNum.RefreshDifference");
    const Money difference = module1::Value(txtDebits->text()) - module1::Value(txtCredits->text());
    // Written in the regional form, as the totals beside them.
    txtDifference->setText(payables::regionalAmount(difference));
    txtAmount->setText(payables::regionalAmount(difference));
    ORL_RAISES;
}

void frmAPVNum::txtVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmAPVNum.txtVoucher_Validate");
    const QString typed = txtVoucher->text().trimmed();
    const bool digits = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    // Digits are brought to at least six places: "00123" loses its zeros and becomes "000123",
    // "0000" becomes "000000", and "1234567" stays as it is. Without removing the zeros first,
    // "0000123" and "123" would name two different vouchers.
    if (digits) {
        // Padded as text: read as a number, a long one would lose its last
        // digits or leave the range of a whole number.
        QString kept = typed;
        while (kept.startsWith(u'0'))
            kept.remove(0, 1);
        txtVoucher->setText(kept.rightJustified(6, u'0'));
    } else if (const auto n = module1::NumericValue(typed); n && std::abs(*n) < 1e15) {
        const qint64 whole = qRound64(*n);
        const QString digits = QString::number(whole < 0 ? -whole : whole).rightJustified(6, u'0');
        txtVoucher->setText(whole < 0 ? u'-' + digits : digits);
    }
    const QString voucher = vnTrimEnd(txtVoucher->text());
    // Every refusal goes through here: Save is switched off until a number is accepted, and the
    // cursor stays in the box. An empty text refuses without a message, which suits the user's own
    // No to the question below.
    auto refuse = [&](const QString &text, Icon icon) {
        if (!text.isEmpty())
            orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
        cmdOption0->setEnabled(false);
        txtVoucher->setFocus();
        cancel = true;
    };
    // A voucher has a number: an empty one would be saved under no key.
    if (voucher.trimmed().isEmpty())
        return refuse(QStringLiteral("Invalid Voucher Number. "), Icon::Exclamation);
    orl::db::Recordset rs = vnVoucherRow(voucher);
    if (rs.eof()) {
        TransType = QStringLiteral("NEW");
        lblTransType->setText(QStringLiteral("New Voucher"));
        cmdOption0->setEnabled(true);
        // Taken from the box after padding, not from what was typed, because cmdOption0_Click
        // compares it with the box's text.
        checkedVoucher_ = txtVoucher->text();
        return;
    }
    Icon icon = Icon::None;
    const QString refusal = vnRefusalOf(rs, icon);
    if (!refusal.isEmpty())
        return refuse(refusal, icon);
    if (orl::forms::MsgBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::YesNo,
                           Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes)
        return refuse(QString(), Icon::None);
    // Filling the boxes from the stored row is not a change by the user, so markChanged is held
    // off until all of them are set.
    const bool was = settingUp_;
    settingUp_ = true;
    TransType = QStringLiteral("EDIT");
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    const QDate date = orl::controls::readDate(rs.text(QStringLiteral("VoucherDate")).left(10));
    // A stored date that can't be read leaves the date already in the box.
    if (date.isValid())
        dtpInvDate->setDateTime(QDateTime(date, QTime(0, 0)));
    txtVendorID->setText(rs.text(QStringLiteral("VendorID")));
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    // The totals boxes are not filled from the voucher. The stored amount stands until one of them
    // changes; from then on RefreshDifference replaces it with debits minus credits.
    txtAmount->setText(module1::FormatAmount(rs.Fields(QStringLiteral("Amount")).toMoney()));
    txtDescription->setPlainText(rs.text(QStringLiteral("Particular")));
    SetTerm(rs.text(QStringLiteral("TermsID")));
    SetType(qint16(rs.Fields(QStringLiteral("APType")).toInt()));
    const QDate due = orl::controls::readDate(rs.text(QStringLiteral("DueDate")).left(10));
    if (due.isValid())
        dtpDueDate->setDateTime(QDateTime(due, QTime(0, 0)));
    const QString acct = rs.text(QStringLiteral("Acct"));
    // A voucher stored without an account is offered the default payable account.
    InitAPAcct(acct.isEmpty() ? module1::APAcct : acct);
    storedTrade_ = vnTrue(rs.Fields(QStringLiteral("Trade"))) ? 1 : 0;
    storedOthers_ = vnTrue(rs.Fields(QStringLiteral("Others"))) ? 1 : 0;
    settingUp_ = was;
    cmdOption0->setEnabled(true);
    checkedVoucher_ = txtVoucher->text();
    ORL_ENDS;
}

void frmAPVNum::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmAPVNum.txtVendorID_Validate");
    clsVendor vendor;
    // The vendor's own type and terms are proposed for a new voucher only; an edited one keeps
    // those it was saved with. Before a number is accepted TransType is empty, and nothing is
    // proposed.
    if (payables::vendorLeft(txtVendorID, txtPayee, vendor, cancel) && TransType == u"NEW") {
        SetType(vendor.APType);
        SetTerm(QString::number(vendor.APTerm));
    }
    ORL_ENDS;
}

void frmAPVNum::cmdVendID_Click()
{
    ORL_PROC("frmAPVNum.cmdVendID_Click");
    clsVendor vendor;
    if (vendor.Validate(txtVendorID->text(), QString())) {
        txtVendorID->setText(vendor.VendorID);
        txtPayee->setText(vendor.Company);
        markChanged();
        // Type and terms are not set here. With the focus back in the vendor box, leaving it runs
        // txtVendorID_Validate, which sets them for a new voucher.
        txtVendorID->setFocus();
    }
    ORL_ENDS;
}

// For a new voucher the due date starts again from the voucher date. The days of the term are
// added by cboTerms_Validate, when the terms box is left.
void frmAPVNum::dtpInvDate_Validate()
{
    ORL_PROC("frmAPVNum.dtpInvDate_Validate");
    if (TransType == u"NEW")
        dtpDueDate->setDateTime(dtpInvDate->dateTime());
    ORL_ENDS;
}

void frmAPVNum::cboTerms_Validate()
{
    ORL_PROC("frmAPVNum.cboTerms_Validate");
    if (TransType != u"NEW")
        return;
    // Counts from the voucher date, not from the due date shown, so leaving the box twice does not
    // add the days twice: March 1 with 30 days gives March 31 each time.
    dtpDueDate->setDateTime(dtpInvDate->dateTime().addDays(payables::chosenTermDays(cboTerms, TermsList)));
    ORL_ENDS;
}

void frmAPVNum::dtpDueDate_Validate(bool &cancel)
{
    ORL_PROC("frmAPVNum.dtpDueDate_Validate");
    if (!payables::dueDateAccepted(dtpInvDate, dtpDueDate))
        cancel = true;
    ORL_ENDS;
}

void frmAPVNum::cmdAPAcct_Click()
{
    ORL_PROC("frmAPVNum.cmdAPAcct_Click");
    clsAccount account;
    if (!account.Validate(QString(), QStringLiteral("ALL")))
        return;
    // The lookup offers accounts of all types, so the type is tested after the choice; on any but
    // "LI" the account shown before stays.
    if (account.AccountType != u"LI") {
        orl::forms::MsgBox(QStringLiteral("Only liability accounts can be used for this entry."));
        return;
    }
    txtAPAcct->setText(account.AccountCode);
    txtAPAcctDesc->setText(account.AccountTitle);
    markChanged();
    txtAPAcctDesc->setFocus();
    ORL_ENDS;
}

// The box is read-only, so the code checked here was put there by InitAPAcct or cmdAPAcct_Click.
// An empty box is let through.
void frmAPVNum::txtAPAcct_Validate(bool &cancel)
{
    ORL_PROC("frmAPVNum.txtAPAcct_Validate");
    if (txtAPAcct->text().trimmed().isEmpty())
        return;
    clsAccount account;
    if (!account.Validate(txtAPAcct->text(), QStringLiteral("ALL"))) {
        cancel = true;
        return;
    }
    txtAPAcct->setText(account.AccountCode);
    txtAPAcctDesc->setText(account.AccountTitle);
    ORL_ENDS;
}

void frmAPVNum::mnuAccount_Click()
{
    ORL_PROC("frmAPVNum.mnuAccount_Click");
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"), this);
    ORL_ENDS;
}

void frmAPVNum::mnuVendors_Click()
{
    ORL_PROC("frmAPVNum.mnuVendors_Click");
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), this);
    ORL_ENDS;
}

void frmAPVNum::txtVendorID_F10()
{
    mnuVendors_Click();
}

bool frmAPVNum::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtVendorID && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F10) {
        txtVendorID_F10();
        // Returning true ends the key press here, so F10 does not go on to its usual handling,
        // such as activating the menu bar.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAPVNum::cmdOption0_Click()
{
    ORL_PROC("frmAPVNum.cmdOption0_Click");
    // The register's windows change payment links and voucher headers: the
    // right the opening asked for is asked for again at the save.
    if (!vpicker::mayUseRegister())
        return;
    // The number typed last is checked first, however Save was reached: an
    // access key leaves the box unchecked, and the voucher it opened before
    // would be written under the number typed since.
    if (txtVoucher->text() != checkedVoucher_) {
        bool cancel = false;
        // If the number names an existing voucher and the user agrees to edit it, its stored
        // values replace what the boxes held, and the checks below then run on those.
        txtVoucher_Validate(cancel);
        if (cancel)
            return;
    }
    if (txtVendorID->text().trimmed().isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please enter vendor code."), orl::forms::OKOnly, Icon::Exclamation);
        txtVendorID->setFocus();
        return;
    }
    // Entry 0 is not accepted as a choice, and -1 means nothing is selected; both are refused. The
    // terms are held to the same rule.
    if (cboType->currentIndex() <= 0) {
        orl::forms::MsgBox(QStringLiteral("Select the appropriate Payable Type for this voucher."), orl::forms::OKOnly,
                           Icon::Information);
        return;
    }
    if (cboTerms->currentIndex() <= 0) {
        orl::forms::MsgBox(QStringLiteral("Select the Terms for this voucher."), orl::forms::OKOnly, Icon::Information);
        return;
    }
    const QString voucher = module1::ATrim(txtVoucher->text());
    // Right after a clear, the box and checkedVoucher_ are both empty and equal, so the check of
    // the number above is skipped; an empty number is then stopped here.
    if (voucher.isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Invalid Voucher Number. "), orl::forms::OKOnly, Icon::Exclamation);
        txtVoucher->setFocus();
        return;
    }
    // Checked again because an access key reaches Save without running the validator of the box
    // being typed in.
    for (QLineEdit *e : {txtDebits, txtCredits}) {
        if (!payables::amountAccepted(e->text(), QStringLiteral("Invalid amount!"))) {
            e->setFocus();
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each one set needs one restore. The destructor does it on
    // every way out, including the No below and an exception from the save.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    // An edited voucher gets this question too, since its row exists. For a new one it appears
    // when the number has been added elsewhere since it was checked. It is asked before
    // Save_Routine opens the transaction, so none waits on the user.
    if (!module1::Connection->Open(QStringLiteral("SELECT Voucher FROM AP WHERE Voucher = ?"), {voucher}).eof() &&
        orl::forms::MsgBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::YesNo,
                           Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes)
        return;
    Save_Routine();
    ORL_ENDS;
}

void frmAPVNum::Save_Routine()
{
    ORL_PROC("frmAPVNum.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString shown = txtVoucher->text();
    const QString voucher = module1::ATrim(shown);
    const QDate date = dtpInvDate->date();
    // The fresh read, the write and the audit line belong to one transaction, so the voucher and
    // its audit line are committed together.
    orl::db::Transaction tx(cn);
    // The voucher as the books hold it now: another window may have posted,
    // paid or journalised it since the number was accepted.
    orl::db::Recordset rs = vnVoucherRow(voucher);
    const bool exists = !rs.eof();
    // A voucher opened for editing that is gone by now is not saved as a new one.
    if (!exists && TransType == u"EDIT") {
        tx.rollback();
        orl::forms::MsgBox(QStringLiteral("Voucher ") + voucher +
                               QStringLiteral(" was deleted by another user. Nothing was saved."),
                           orl::forms::OKOnly, Icon::Exclamation);
        return;
    }
    QDate storedDate;
    if (exists) {
        Icon icon = Icon::None;
        const QString refusal = vnRefusalOf(rs, icon);
        if (!refusal.isEmpty()) {
            // Told after the rollback: the books stay free while the box is open.
            tx.rollback();
            orl::forms::MsgBox(refusal, orl::forms::OKOnly, icon);
            return;
        }
        storedDate = orl::controls::readDate(rs.text(QStringLiteral("VoucherDate")).left(10));
    }
    // Neither the month the voucher leaves nor the one it goes to may be closed.
    for (const QDate &d : {storedDate, date}) {
        if (d.isValid() && modPeriod::CheckPeriodDate(d, 0) == 2) {
            tx.rollback();
            orl::forms::MsgBox(QStringLiteral("This report month is already closed. Please use current date."),
                               orl::forms::OKOnly, Icon::Information);
            return;
        }
    }
    // The Trade and Others flags have no box on the window, so they are carried along. An edit
    // writes back those read when the voucher was accepted, an overwrite of a row that appeared
    // meanwhile keeps that row's, and a new voucher gets 1 for both.
    const bool edit = exists && TransType == u"EDIT";
    const qint64 trade = edit ? storedTrade_ : (exists ? (vnTrue(rs.Fields(QStringLiteral("Trade"))) ? 1 : 0) : 1);
    const qint64 others = edit ? storedOthers_ : (exists ? (vnTrue(rs.Fields(QStringLiteral("Others"))) ? 1 : 0) : 1);
    // An index of -1 is lifted to 0 before the cast to an unsigned type. Should the lists be
    // shorter than the boxes, the call below sends an empty term or type 0 instead of reading past
    // the end.
    const size_t term = size_t(std::max(0, cboTerms->currentIndex()));
    const size_t type = size_t(std::max(0, cboType->currentIndex()));
    // The same call serves new and existing vouchers. The values go by position, so their order
    // must match the procedure's parameters. The amount is rounded half to even: 0.125 becomes
    // 0.12 and 0.375 becomes 0.38. The period is derived from the voucher date.
    cn.Call(QStringLiteral("sp_Update_AP"),
            {txtVendorID->text(), shown, date.toString(QStringLiteral("yyyy-MM-dd")),
             term < TermsList.size() ? TermsList[term].TermsID : QString(),
             dtpDueDate->date().toString(QStringLiteral("yyyy-MM-dd")), txtDescription->toPlainText(),
             QVariant::fromValue(module1::Value(txtAmount->text()).roundHalfEven(2)), txtPayee->text(),
             module1::GetPeriod(date), module1::EmployeeCode, QVariant::fromValue<qint64>(trade),
             QVariant::fromValue<qint64>(type < APTypeList.size() ? APTypeList[type].Code : 0),
             QVariant::fromValue<qint64>(others), txtAPAcct->text()});
    module1::Save_AuditLog_Err(QStringLiteral("AP"), txtAPAcct->text(), voucher,
                               (exists ? QStringLiteral("Edited on AP voucher : ") : QStringLiteral("Added on AP voucher : ")) +
                                   voucher);
    // Committed before the message, so the transaction does not stay open until the user answers
    // it.
    tx.commit();
    orl::forms::MsgBox(QStringLiteral("Voucher successfully saved as ") + voucher + QStringLiteral("."),
                       orl::forms::OKOnly, Icon::Information);
    // Reached only after a successful save; each refusal above returns with the boxes as the user
    // left them.
    Clear_Values();
    GetNextVoucher();
    txtVoucher->setFocus();
    ORL_RAISES;
}

// Gives true at once when nothing has changed. Otherwise No is the default button, so a hasty
// Enter keeps the entry.
bool frmAPVNum::discardAsked()
{
    if (!Changed)
        return true;
    return orl::forms::MsgBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"),
                              orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Question) == orl::forms::Yes;
}

void frmAPVNum::cmdOption1_Click()
{
    ORL_PROC("frmAPVNum.cmdOption1_Click");
    if (!discardAsked())
        return;
    // Logged only once the user has agreed to drop the changes, or had none.
    module1::SaveUserLog(QStringLiteral("Ignore changes in AP Voucher entry"));
    Clear_Values();
    GetNextVoucher();
    txtVoucher->setFocus();
    ORL_ENDS;
}

void frmAPVNum::cmdOption2_Click()
{
    ORL_PROC("frmAPVNum.cmdOption2_Click");
    if (!discardAsked())
        return;
    Changed = false;
    // The base class's reject is called directly to close the window. closing_ makes the override
    // below do nothing if the closing comes back through it, so the user is not asked a second
    // time.
    closing_ = true;
    QDialog::reject();
    closing_ = false;
    ORL_ENDS;
}

void frmAPVNum::reject()
{
    // Esc and the close box ask as Close does.
    if (!closing_)
        cmdOption2_Click();
}

namespace {
const orl::forms::WindowDef apvNumWindow = payables::vouchersPayableWindow<frmAPVNum>("frmAPVNum");
} // namespace

// Building the definition above does not make the window available; it is registered when this
// function is called.
void orl_register_books_frmAPVNum()
{
    orl::forms::registerWindow(apvNumWindow);
}

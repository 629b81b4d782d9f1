/*
 * Enters outstanding checks by hand for a bank account, or changes ones entered that way before,
 * in the CHECKS table. Show prepares the bank field and runs the dialog modally. Leaving the
 * number field tests the number through numberRefusal and, when it is already a manual check,
 * loads that check for editing. testedNumber_ and testedManual_ remember the test; save repeats it
 * inside a transaction and refuses if the answer has changed. After a save the bank stays and the
 * other fields are emptied for the next check.
 */
#include "bank/frmChkOutstanding.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "server/disbursements/checkstate.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsBank.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

using orl::Money;

namespace {
// The Period that marks a check entered in this window; numberRefusal takes an uncancelled check
// with another Period for a voucher's. The SQL texts below repeat the value as a literal, so they
// have to change with it.
const QString kManualPeriod = QStringLiteral("000000");
const QString kCheckCancelled = QStringLiteral("Check number was already cancelled! Please enter another.");
const QString kCheckExists = QStringLiteral("Check already exists.");
const QString kOutstandingInvalidAmount = QStringLiteral("Invalid Amount.");
const QString kOutstandingInvalidDate = QStringLiteral("Invalid Date!");
const QString kOutstandingNegativeNumber = QStringLiteral("A check number cannot be negative.");
const QString kOutstandingNegativeAmount = QStringLiteral("The amount of a check cannot be negative.");

QDate outstandingDate(const QLineEdit *box) { return orl::controls::readDate(box->text().trimmed()); }
} // namespace

frmChkOutstanding::frmChkOutstanding(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkOutstanding"));
    setWindowTitle(QStringLiteral("Outstanding Checks"));
    auto *top = new QVBoxLayout(this);
    fraFrame3 = new QGroupBox;
    auto *f3 = new QGridLayout(fraFrame3);
    txtBank = new QLineEdit;
    txtBank->setObjectName(QStringLiteral("txtBank"));
    cmdCashInBank = new QPushButton(QStringLiteral("..."));
    cmdCashInBank->setObjectName(QStringLiteral("cmdCashInBank"));
    txtCheckNo = new QLineEdit;
    f3->addWidget(new QLabel(QStringLiteral("Bank Acct")), 0, 0);
    f3->addWidget(txtBank, 0, 1);
    f3->addWidget(cmdCashInBank, 0, 2);
    f3->addWidget(new QLabel(QStringLiteral("Check No.")), 1, 0);
    f3->addWidget(txtCheckNo, 1, 1);
    top->addWidget(fraFrame3);
    fraFrame1 = new QGroupBox(QStringLiteral("Check Information"));
    auto *f1 = new QGridLayout(fraFrame1);
    txtPayee = new QLineEdit;
    txtDate = new QLineEdit;
    txtAmount = new QLineEdit;
    txtAmount->setAlignment(Qt::AlignRight);
    f1->addWidget(new QLabel(QStringLiteral("Payee")), 0, 0);
    f1->addWidget(txtPayee, 0, 1, 1, 3);
    f1->addWidget(new QLabel(QStringLiteral("Chk Date")), 1, 0);
    f1->addWidget(txtDate, 1, 1);
    f1->addWidget(new QLabel(QStringLiteral("Amount")), 1, 2);
    f1->addWidget(txtAmount, 1, 3);
    top->addWidget(fraFrame1);
    auto *buttons = new QHBoxLayout;
    cmdOption[0] = new QPushButton(QStringLiteral("&Save"));
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"));
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    top->addLayout(buttons);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field would
    // press one; here Enter moves to the next field. The loop has to follow the layouts, since
    // findChildren sees only buttons that already belong to the dialog.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    QWidget *order[] = {txtBank, cmdCashInBank, txtCheckNo, txtPayee, txtDate, txtAmount, cmdOption[0], cmdOption[1]};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    orl::forms::setCausesValidation(cmdOption[1], false);
    orl::forms::setLookupButton(txtBank, cmdCashInBank);
    for (QLineEdit *t : {txtBank, txtCheckNo, txtPayee, txtDate, txtAmount})
        orl::forms::enterMovesNext(t);
    orl::forms::setKeyFilter(txtPayee, orl::forms::upperCaseKey);
    orl::forms::setValidator(txtBank, [this](bool &c) { txtBank_Validate(c); });
    orl::forms::setValidator(txtCheckNo, [this](bool &c) { txtCheckNo_Validate(c); });
    orl::forms::setValidator(txtDate, [this](bool &c) { txtDate_Validate(c); });
    orl::forms::setValidator(txtAmount, [this](bool &c) { txtAmount_Validate(c); });
    connect(cmdOption[0], &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption_Click(0); }));
    connect(cmdOption[1], &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption_Click(1); }));
    connect(cmdCashInBank, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCashInBank_Click(); }));
}

// TransType, and BankName when the bank is fixed, have to be set before this call, because
// Form_Load reads them before the dialog is shown.
void frmChkOutstanding::Show()
{
    ORL_PROC("frmChkOutstanding.Show");
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

// With TransType MANUAL the bank field starts empty and the user chooses; with another value the
// field and its button are disabled and show the bank name already held.
void frmChkOutstanding::Form_Load()
{
    ORL_PROC("frmChkOutstanding.Form_Load");
    const bool manual = TransType == u"MANUAL";
    txtBank->setEnabled(manual);
    cmdCashInBank->setEnabled(manual);
    txtBank->setText(manual ? QString() : BankName);
    ORL_ENDS;
}

// Takes over the number and the name of the chosen bank together. When Validate returns false the
// bank held before is left as it was, and the result lets txtBank_Validate keep the user in the
// field.
bool frmChkOutstanding::lookupBank()
{
    clsBank bank;
    if (!bank.Validate(QString())) {
        txtBank->setFocus();
        return false;
    }
    BankID_ = bank.BankId;
    BankName = bank.Description;
    txtBank->setText(bank.Description);
    orl::forms::markValidated(txtBank);
    // The number's test was for the bank held before.
    testedNumber_.clear();
    return true;
}

void frmChkOutstanding::cmdCashInBank_Click()
{
    ORL_PROC("frmChkOutstanding.cmdCashInBank_Click");
    lookupBank();
    ORL_ENDS;
}

void frmChkOutstanding::txtBank_Validate(bool &cancel)
{
    ORL_PROC("frmChkOutstanding.txtBank_Validate");
    if (txtBank->text().trimmed().isEmpty()) {
        if (!lookupBank())
            cancel = true;
        return;
    }
    // Typing chooses no bank: the field shows the bank held.
    txtBank->setText(BankName);
    ORL_ENDS;
}

// Tells whether this window may write the number for the bank held. An empty text means yes, and
// manual then says whether an existing manual check would be changed (true) or a new one added
// (false). Otherwise the text is the reason and icon goes with it; showing them is left to the
// caller, as save has to end its transaction first.
QString frmChkOutstanding::numberRefusal(const QString &number, bool &manual, int &icon)
{
    manual = false;
    if (number.startsWith(u'-')) {
        icon = int(orl::forms::Icon::Exclamation);
        return kOutstandingNegativeNumber;
    }
    // A null Period is read as an empty text, so such a check counts as a voucher's and not as a
    // manual one.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Cancelled, COALESCE(Period, '') AS Period, Released, Date_Cleared, Date_Adjusted, Batch "
                       "FROM CHECKS WHERE CheckNo = ? AND BankId = ?"),
        {number, int(BankID_)});
    bool cancelled = false, voucher = false;
    // A check the bank cleared, or that a journal batch voided or an AP
    // voucher staled, is that document's: its amount and date stay.
    QString settled;
    // Every row of the number is read before a decision, because the refusals rank: a settled
    // manual check first, then a cancelled one, then a voucher's. Each of them outweighs manual
    // being true.
    for (; !rs.eof(); rs.MoveNext()) {
        if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
            cancelled = true;
        } else if (rs.text(QStringLiteral("Period")) != kManualPeriod) {
            voucher = true;
        } else {
            manual = true;
            // Either date alone settles the check. checkStateText is handed the recordset while it
            // stands on this row, so the call has to stay inside the loop.
            if (!rs.text(QStringLiteral("Date_Adjusted")).trimmed().isEmpty() ||
                !rs.text(QStringLiteral("Date_Cleared")).trimmed().isEmpty())
                settled = orl::server::disbursements::checkStateText(*module1::Connection, rs);
        }
    }
    if (!settled.isEmpty()) {
        icon = int(orl::forms::Icon::Exclamation);
        return QStringLiteral("Check number %1 %2; it cannot be changed.").arg(number, settled);
    }
    if (cancelled) {
        icon = int(orl::forms::Icon::Exclamation);
        return kCheckCancelled;
    }
    if (voucher) {
        icon = int(orl::forms::Icon::Information);
        return kCheckExists;
    }
    return QString();
}

// Tests the number and, for an existing manual check, fills the other fields from its record. A
// refusal also forgets the last number tested, so that save cannot go by an older result.
void frmChkOutstanding::txtCheckNo_Validate(bool &cancel)
{
    ORL_PROC("frmChkOutstanding.txtCheckNo_Validate");
    const QString typed = txtCheckNo->text().trimmed();
    if (module1::IsNumeric(typed)) {
        const auto whole = module1::ReadWhole(typed);
        if (whole.status == orl::NumberStatus::TooLarge) {
            orl::forms::MsgBox(orl::numberTooLargeMessage(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            cancel = true;
            return;
        }
        // A numeric text that is not read as a whole number stays as typed, like a text that is
        // not numeric, and goes on to the test.
        if (whole.ok())
            txtCheckNo->setText(module1::FormatCheckNo(whole.value));
    }
    bool manual = false;
    int icon = 0;
    const QString refusal = numberRefusal(txtCheckNo->text().trimmed(), manual, icon);
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon(icon));
        testedNumber_.clear();
        cancel = true;
        return;
    }
    testedNumber_ = txtCheckNo->text().trimmed();
    testedManual_ = manual;
    if (manual) {
        // The conditions are those by which numberRefusal sets manual, so the values come from the
        // check to be edited and not from a voucher's or a cancelled one.
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("SELECT Payee, Amount, ChkDate FROM CHECKS WHERE CheckNo = ? AND BankId = ? "
                           "AND Period = '000000' AND Cancelled = 0"),
            {testedNumber_, int(BankID_)});
        txtPayee->setText(rs.text(QStringLiteral("Payee")));
        txtAmount->setText(rs.Fields(QStringLiteral("Amount")).IsNull() ? QString()
                                                                        : module1::FormatAmount(rs.money(QStringLiteral("Amount"))));
        if (!rs.Fields(QStringLiteral("ChkDate")).IsNull())
            txtDate->setText(orl::controls::shortDate(rs.Fields(QStringLiteral("ChkDate")).toDate()));
    }
    ORL_ENDS;
}

// An empty date passes here, so the user can move about the form before filling it in; save is the
// place where a valid date is required.
void frmChkOutstanding::txtDate_Validate(bool &cancel)
{
    ORL_PROC("frmChkOutstanding.txtDate_Validate");
    if (txtDate->text().trimmed().isEmpty())
        return;
    const QDate d = outstandingDate(txtDate);
    if (!d.isValid()) {
        orl::forms::MsgBox(kOutstandingInvalidDate);
        cancel = true;
        return;
    }
    txtDate->setText(orl::controls::shortDate(d));
    ORL_ENDS;
}

// Zero and an empty box pass; a negative amount or a text that cannot be read keeps the user in
// the field. save reads the box again, so it starts from the text rewritten here.
void frmChkOutstanding::txtAmount_Validate(bool &cancel)
{
    ORL_PROC("frmChkOutstanding.txtAmount_Validate");
    if (txtAmount->text().trimmed().isEmpty())
        return;
    const auto read = module1::ReadAmount(txtAmount->text());
    if (!read.ok() || read.value < Money()) {
        orl::forms::MsgBox(!read.ok() ? (read.status == orl::NumberStatus::TooLarge ? orl::amountTooLargeMessage()
                                                                                     : kOutstandingInvalidAmount)
                                      : kOutstandingNegativeAmount,
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        cancel = true;
        return;
    }
    txtAmount->setText(module1::FormatAmount(read.value));
    ORL_ENDS;
}

void frmChkOutstanding::cmdOption_Click(int index)
{
    ORL_PROC("frmChkOutstanding.cmdOption_Click");
    if (index == 1) {
        close();
        return;
    }
    save();
    ORL_ENDS;
}

// Checks the entries from the bank down to the amount and stops at the first that fails, then
// writes the check in one transaction. The boxes are read before the transaction opens and a
// refusal is shown after it ends, so it does not stay open while a message waits for the user.
void frmChkOutstanding::save()
{
    if (!orl::forms::validateFields(this))
        return;
    auto refuseAt = [](QLineEdit *field, const QString &text, orl::forms::Icon icon) {
        orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
        field->setFocus();
    };
    if (BankID_ == 0) {
        // A disabled field cannot take the focus, so with a fixed bank it goes to the check
        // number.
        refuseAt(txtBank->isEnabled() ? txtBank : txtCheckNo, QStringLiteral("Please choose the bank account."),
                 orl::forms::Icon::Exclamation);
        return;
    }
    const QString number = txtCheckNo->text().trimmed();
    if (number.isEmpty()) {
        refuseAt(txtCheckNo, QStringLiteral("Please enter the check number."), orl::forms::Icon::Exclamation);
        return;
    }
    // A number typed and saved by a key that left no check behind is tested
    // here as on leaving the field.
    if (number != testedNumber_) {
        bool cancel = false;
        txtCheckNo_Validate(cancel);
        if (cancel) {
            txtCheckNo->setFocus();
            return;
        }
    }
    const QDate date = outstandingDate(txtDate);
    if (!date.isValid()) {
        refuseAt(txtDate, kOutstandingInvalidDate, orl::forms::Icon::None);
        return;
    }
    // An empty box saves the check with an amount of zero. A typed amount is rounded to two places
    // with halves going to the even digit: 10.125 becomes 10.12 and 10.135 becomes 10.14.
    Money amount;
    if (!txtAmount->text().trimmed().isEmpty()) {
        const auto read = module1::ReadAmount(txtAmount->text());
        if (!read.ok()) {
            refuseAt(txtAmount, read.status == orl::NumberStatus::TooLarge ? orl::amountTooLargeMessage() : kOutstandingInvalidAmount,
                     orl::forms::Icon::Exclamation);
            return;
        }
        if (read.value < Money()) {
            refuseAt(txtAmount, kOutstandingNegativeAmount, orl::forms::Icon::Exclamation);
            return;
        }
        // A check is written to the centavo, as the box shows the amount:
        // its figures and its words then say the same amount.
        amount = read.value.roundHalfEven(2);
    }
    const QString payee = txtPayee->text().trimmed();
    const QString iso = date.toString(QStringLiteral("yyyy-MM-dd"));
    QString refusal;
    orl::forms::Icon refusalIcon = orl::forms::Icon::Exclamation;
    {
        // The transaction lives only in this block. A refusal skips the commit, and the fields
        // keep their contents for another try.
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        // What the test saw may have changed on another workstation since.
        orl::db::Recordset bank = cn.Open(QStringLiteral("SELECT Acct FROM BANK WHERE BankId = ?"), {int(BankID_)});
        bool manual = false;
        int icon = 0;
        if (bank.eof()) {
            refusal = QStringLiteral("The bank account is no longer on file.");
        } else {
            // The fresh answer is held against the remembered one. If the number was free when
            // tested and is a manual check now, saving would overwrite an entry the user has not
            // seen; if a manual check was loaded and is gone now, saving would add a new one
            // instead of changing it.
            refusal = numberRefusal(number, manual, icon);
            if (!refusal.isEmpty())
                refusalIcon = orl::forms::Icon(icon);
            else if (manual && !testedManual_) {
                refusal = QStringLiteral("Check number %1 was entered on another workstation meanwhile.").arg(number);
            } else if (!manual && testedManual_) {
                refusal = QStringLiteral("Check number %1 is no longer an outstanding check of this bank.").arg(number);
            }
        }
        if (refusal.isEmpty()) {
            const QString glBank = bank.text(QStringLiteral("Acct")).trimmed();
            if (manual) {
                // The WHERE clause repeats what makes a check changeable, so one cleared, adjusted
                // or cancelled in the meantime matches no row. The count is then 0 and the save is
                // refused without a commit.
                const int changed = cn.Execute(
                    QStringLiteral("UPDATE CHECKS SET Payee = ?, GlBank = ?, BankId = ?, Amount = ?, ChkDate = ?, "
                                   "Date_Prepared = ?, Posted = 1 WHERE CheckNo = ? AND BankId = ? "
                                   "AND Period = '000000' AND Cancelled = 0 AND COALESCE(Date_Cleared, '') = '' "
                                   "AND COALESCE(Date_Adjusted, '') = ''"),
                    {payee, glBank, int(BankID_), QVariant::fromValue(amount), iso, iso, number, int(BankID_)});
                if (changed == 0)
                    refusal = QStringLiteral("Check number %1 is no longer an outstanding check of this bank.").arg(number);
            } else {
                // The period written here is what makes numberRefusal take the check for a manual
                // one when its number is typed again. ChkDate and Date_Prepared both get the date
                // entered.
                cn.Execute(QStringLiteral("INSERT INTO CHECKS (CheckNo, CVNo, Payee, GlBank, BankId, Amount, Period, "
                                          "ChkDate, Date_Prepared, Date_Cleared, Posted) "
                                          "VALUES (?, '', ?, ?, ?, ?, '000000', ?, ?, NULL, 1)"),
                           {number, payee, glBank, int(BankID_), QVariant::fromValue(amount), iso, iso});
            }
            if (refusal.isEmpty())
                tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, refusalIcon);
        txtCheckNo->setFocus();
        return;
    }
    // txtBank is not among these fields, so several checks of one bank can be entered without
    // choosing it again.
    for (QLineEdit *t : {txtCheckNo, txtPayee, txtAmount, txtDate}) {
        t->clear();
        module1::LockTextBox(t, false);
    }
    // With the test forgotten, the same number typed again is looked up anew and found as the
    // manual check just saved.
    testedNumber_.clear();
    testedManual_ = false;
    txtCheckNo->setFocus();
}

namespace {
// The General Ledger's "&Outstanding Checks": the user picks the bank here.
const orl::forms::WindowDef outstandingWindow("frmChkOutstanding", [](QWidget *parent) {
    // A local object is enough, because Show is modal and returns only after the dialog has
    // closed.
    frmChkOutstanding window(parent);
    window.TransType = QStringLiteral("MANUAL");
    window.Show();
});
} // namespace

void orl_register_bank_frmChkOutstanding()
{
    orl::forms::registerWindow(outstandingWindow);
}

/*
 * Builds the bank row and the two option buttons, and runs the lookup that fills the row. The
 * "..." button and leaving the empty field both end in lookUpBank, which sets the shown text and
 * the held bank together. The protected helpers serve derived dialogs: addDateRow while building,
 * clearBankField and forgetBank before an opening, answer for a click on "&Ok" or "&Cancel".
 */
#include "reports/BankDialog.h"
#include "core/NamedTrail.h"
#include "records/clsBank.h"
#include "platform/forms/Input.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

BankDialog::BankDialog(const QString &objectName, const QString &bankLabelName, bool takeDescription,
                       QWidget *parent)
    : CodeRowDialog({objectName, bankLabelName, QStringLiteral("txtBank"), QStringLiteral("cmdCashInBank")},
                    QStringLiteral("Bank Acct"), parent),
      takeDescription_(takeDescription)
{
    auto *layout = new QHBoxLayout(this);
    // txtBank and cmdCashInBank are copies of the base's codeBox_ and codeButton_, which the base
    // constructor has already made, so both can be used here.
    txtBank->setReadOnly(true);
    // The Tab key passes this button by; only a mouse click gives it the focus.
    cmdCashInBank->setFocusPolicy(Qt::ClickFocus);
    frameGrid_->addWidget(lblLabel1, 0, 0);
    frameGrid_->addWidget(txtBank, 0, 1);
    frameGrid_->addWidget(cmdCashInBank, 0, 2);
    layout->addWidget(fraFrame1, 1);

    modDialogDates::addButtonColumn(this, layout, cmdOption, {{0, "&Ok"}, {1, "&Cancel", false}},
                                    [this](int i) { cmdOption_Click(i); });

    orl::forms::enterMovesNext(txtBank);
    orl::forms::setValidator(txtBank, [this](bool &cancel) { txtBank_Validate(cancel); });
    connect(cmdCashInBank, &QPushButton::clicked, this, [this] { cmdCashInBank_Click(); });
}

void BankDialog::addDateRow(int row, QLabel *&label, const QString &labelName, const QString &text,
                            QDateEdit *&picker, const QString &pickerName, const QString &displayFormat)
{
    label = new QLabel(text, fraFrame1);
    label->setObjectName(labelName);
    picker = modDialogDates::newDatePicker(fraFrame1, pickerName, displayFormat);
    frameGrid_->addWidget(label, row, 0);
    // The picker spans columns 1 and 2. Row 0 already holds the bank, so date rows start at row 1.
    frameGrid_->addWidget(picker, row, 1, 1, 2);
}

bool BankDialog::lookUpBank()
{
    clsBank bank;
    if (!bank.Validate(QString())) {
        // Once the listing's window has gone and this one is active again.
        QTimer::singleShot(0, txtBank, [this] { txtBank->setFocus(); });
        return false;
    }
    txtBank->setText(bank.Description);
    BankId = bank.BankId;
    BankAccountCode = bank.AccountCode;
    // Without takeDescription_, BankDescription keeps its former value while the id and the
    // account code change.
    if (takeDescription_)
        BankDescription = bank.Description;
    return true;
}

void BankDialog::clearBankField()
{
    txtBank->clear();
    txtBank->setFocus();
}

void BankDialog::forgetBank()
{
    // Only the held values go; the text in the field is clearBankField's part.
    BankId = 0;
    BankDescription.clear();
    BankAccountCode.clear();
}

bool BankDialog::bankChosen() const
{
    // The shown text decides, not BankId: a bank id passed in by the caller does not count while
    // the field is empty.
    return !txtBank->text().isEmpty();
}

bool BankDialog::refuseWithoutBank()
{
    if (bankChosen())
        return false;
    txtBank->setFocus();
    return true;
}

void BankDialog::answer(int index, const std::function<void()> &takeValues)
{
    // The lambda may hold takeValues by reference because answerOkCancel runs it before returning.
    // With index 0 and an empty field it answers false, so the window stays open and Result keeps
    // its value.
    modDialogDates::answerOkCancel(this, index, Result, [this, &takeValues] {
        if (refuseWithoutBank())
            return false;
        takeValues();
        return true;
    });
}

void BankDialog::cmdCashInBank_Click()
{
    ORL_LIST_PROC(objectName().toLatin1(), "cmdCashInBank_Click");
    lookUpBank();
    ORL_LIST_ENDS;
}

void BankDialog::txtBank_Validate(bool &cancel)
{
    ORL_LIST_PROC(objectName().toLatin1(), "txtBank_Validate");
    checkBankOnLeave(cancel);
    ORL_LIST_ENDS;
}

void BankDialog::checkBankOnLeave(bool &cancel)
{
    // The move goes on; a cancelled listing puts the focus back into the field.
    cancel = false;
    if (!bankChosen())
        lookUpBank();
}

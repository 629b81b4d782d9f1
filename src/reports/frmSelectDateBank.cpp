#include "reports/frmSelectDateBank.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "records/clsBank.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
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

BankDialog::BankDialog(const QString &objectName, const QString &bankLabelName, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);

    fraFrame1 = new QGroupBox(QStringLiteral("Date Range"), this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    frameGrid_ = new QGridLayout(fraFrame1);
    lblLabel1 = new QLabel(QStringLiteral("Bank Acct"), fraFrame1);
    lblLabel1->setObjectName(bankLabelName);
    txtBank = new QLineEdit(fraFrame1);
    txtBank->setObjectName(QStringLiteral("txtBank"));
    txtBank->setReadOnly(true);
    cmdCashInBank = new QPushButton(QStringLiteral("..."), fraFrame1);
    cmdCashInBank->setObjectName(QStringLiteral("cmdCashInBank"));
    cmdCashInBank->setAutoDefault(false);
    cmdCashInBank->setFocusPolicy(Qt::ClickFocus);
    orl::forms::setCausesValidation(cmdCashInBank, false);
    frameGrid_->addWidget(lblLabel1, 0, 0);
    frameGrid_->addWidget(txtBank, 0, 1);
    frameGrid_->addWidget(cmdCashInBank, 0, 2);
    layout->addWidget(fraFrame1, 1);

    auto *buttons = new QVBoxLayout;
    modDialogDates::addOptionButtons(this, buttons, cmdOption, {{0, "&Ok"}, {1, "&Cancel"}},
                                     [this](int i) { cmdOption_Click(i); });
    orl::forms::setCausesValidation(cmdOption[1], false);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    orl::forms::enterMovesNext(txtBank);
    orl::forms::setValidator(txtBank, [this](bool &cancel) { txtBank_Validate(cancel); });
    connect(cmdCashInBank, &QPushButton::clicked, this, [this] { cmdCashInBank_Click(); });
}

bool BankDialog::lookUpBank(bool takeDescription)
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
    if (takeDescription)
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
    BankId = 0;
    BankDescription.clear();
    BankAccountCode.clear();
}

bool BankDialog::bankChosen() const
{
    return !txtBank->text().isEmpty();
}

bool BankDialog::refuseWithoutBank()
{
    if (bankChosen())
        return false;
    txtBank->setFocus();
    return true;
}

void BankDialog::checkBankOnLeave(bool &cancel, bool takeDescription)
{
    // The move goes on; a cancelled listing puts the focus back into the field.
    cancel = false;
    if (!bankChosen())
        lookUpBank(takeDescription);
}

frmSelectDateBank::frmSelectDateBank(QWidget *parent)
    : BankDialog(QStringLiteral("frmSelectDateBank"), QStringLiteral("lblLabel1"), parent)
{
    lblEndDate = new QLabel(QStringLiteral("Ending Date"), fraFrame1);
    lblEndDate->setObjectName(QStringLiteral("lblEndDate"));
    dtpReportDate = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpReportDate"), QStringLiteral("MM/dd/yyyy"));
    frameGrid_->addWidget(lblEndDate, 1, 0);
    frameGrid_->addWidget(dtpReportDate, 1, 1, 1, 2);
    setTabOrder(txtBank, dtpReportDate);
    setTabOrder(dtpReportDate, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
}

frmSelectDateBank &frmSelectDateBank::Default()
{
    static frmSelectDateBank *w = new frmSelectDateBank;
    return *w;
}

bool frmSelectDateBank::ShowDialog(QString &reportDate, qint16 &bankId, QString &bankDescription,
                                   QString &bankAccountCode)
{
    ORL_PROC("frmSelectDateBank.ShowDialog");
    ReportDate = reportDate;
    Form_Load();
    orl::forms::ShowModal(this);
    reportDate = ReportDate;
    bankId = BankId;
    bankDescription = BankDescription;
    bankAccountCode = BankAccountCode;
    return Result;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectDateBank::Form_Load()
{
    ORL_PROC("frmSelectDateBank.Form_Load");
    Result = false;
    // A bank of an earlier opening is never handed back for this one.
    forgetBank();
    dtpReportDate->setDate(QDate::currentDate());
    clearBankField();
    ORL_ENDS;
}

void frmSelectDateBank::cmdCashInBank_Click()
{
    ORL_PROC("frmSelectDateBank.cmdCashInBank_Click");
    lookUpBank(true);
    ORL_ENDS;
}

void frmSelectDateBank::txtBank_Validate(bool &cancel)
{
    ORL_PROC("frmSelectDateBank.txtBank_Validate");
    checkBankOnLeave(cancel, true);
    ORL_ENDS;
}

void frmSelectDateBank::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectDateBank.cmdOption_Click");
    if (index == 0) {
        if (refuseWithoutBank())
            return;
        ReportDate = dtpReportDate->date().toString(QStringLiteral("yyyy-MM-dd"));
        Result = true;
        accept();
    } else {
        Result = false;
        reject();
    }
    ORL_ENDS;
}

/*
 * Asks for a bank and an ending date, and passes the choice back through the reference arguments
 * of ShowDialog. The base dialog handles the bank field; this class adds the date row and the date
 * text.
 */
#include "reports/frmSelectDateBank.h"
#include "core/ErrTrail.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSelectDateBank::frmSelectDateBank(QWidget *parent)
    : BankDialog(QStringLiteral("frmSelectDateBank"), QStringLiteral("lblLabel1"), true, parent)
{
    addDateRow(1, lblEndDate, QStringLiteral("lblEndDate"), QStringLiteral("Ending Date"), dtpReportDate,
               QStringLiteral("dtpReportDate"), QStringLiteral("MM/dd/yyyy"));
    setTabOrder(txtBank, dtpReportDate);
    setTabOrder(dtpReportDate, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
}

// One window without a parent, made on first use and never deleted, serves all callers, so
// Form_Load has to clear what the last opening left.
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
    // The picker starts at today whatever date the caller passed in. That text is only kept in
    // ReportDate, to be handed back if no new date is taken.
    dtpReportDate->setDate(QDate::currentDate());
    clearBankField();
    ORL_ENDS;
}

void frmSelectDateBank::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectDateBank.cmdOption_Click");
    // The date is read inside the callback, when answer() runs it, and so not copied on every
    // click.
    answer(index, [this] { ReportDate = dtpReportDate->date().toString(QStringLiteral("yyyy-MM-dd")); });
    ORL_ENDS;
}

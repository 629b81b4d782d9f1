/*
 * Asks for a bank and a date range, with the bank named to the caller either by id or by account
 * code. Both entries follow the same path: copy the arguments into members, reset the window, show
 * it, and write the members back whatever the result. The members therefore carry the caller's own
 * values through a showing that is not confirmed. The bank field and the handling of the buttons
 * come from BankDialog; this class adds the dates.
 */
#include "reports/frmSelectDateRangeBank.h"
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

frmSelectDateRangeBank::frmSelectDateRangeBank(QWidget *parent)
    : BankDialog(QStringLiteral("frmSelectDateRangeBank"), QStringLiteral("Label1"), false, parent)
{
    Label1 = lblLabel1;
    addDateRow(1, Label2, QStringLiteral("Label2"), QStringLiteral("Start Date"), dtpReportDateStart,
               QStringLiteral("dtpReportDateStart"), QStringLiteral("MM/dd/yyyy"));
    addDateRow(2, lblEndDate, QStringLiteral("lblEndDate"), QStringLiteral("Ending Date"), dtpReportDateEnd,
               QStringLiteral("dtpReportDateEnd"), QStringLiteral("MM/dd/yyyy"));
    setTabOrder(txtBank, dtpReportDateStart);
    setTabOrder(dtpReportDateStart, dtpReportDateEnd);
    // The tab chain reaches button 1 before button 0, the reverse of their index order.
    setTabOrder(dtpReportDateEnd, cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[0]);
}

frmSelectDateRangeBank &frmSelectDateRangeBank::Default()
{
    static frmSelectDateRangeBank *w = new frmSelectDateRangeBank;
    return *w;
}

bool frmSelectDateRangeBank::ShowDialog(QString &startDate, QString &endDate, qint16 &bankId)
{
    ORL_PROC("frmSelectDateRangeBank.ShowDialog");
    // Kept only so that it can be returned unchanged; the pickers open on today and not on the
    // caller's dates.
    StartDate = startDate;
    EndDate = endDate;
    BankId = bankId;
    Form_Load();
    orl::forms::ShowModal(this);
    startDate = StartDate;
    endDate = EndDate;
    bankId = BankId;
    return Result;
    ORL_ENDS_OR(false);
    return false;
}

bool frmSelectDateRangeBank::ShowDialogCode(QString &startDate, QString &endDate, QString &bankAccountCode)
{
    ORL_PROC("frmSelectDateRangeBank.ShowDialogCode");
    StartDate = startDate;
    EndDate = endDate;
    BankAccountCode = bankAccountCode;
    Form_Load();
    orl::forms::ShowModal(this);
    startDate = StartDate;
    endDate = EndDate;
    bankAccountCode = BankAccountCode;
    return Result;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectDateRangeBank::Form_Load()
{
    ORL_PROC("frmSelectDateRangeBank.Form_Load");
    // The window is reused, so the result of an earlier showing must be cleared before this one.
    Result = false;
    dtpReportDateStart->setDate(QDate::currentDate());
    dtpReportDateEnd->setDate(QDate::currentDate());
    clearBankField();
    ORL_ENDS;
}

void frmSelectDateRangeBank::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectDateRangeBank.cmdOption_Click");
    // The lambda supplies only the dates. 5 March 2024 is shown as 03/05/2024 but stored as
    // "2024-03-05".
    answer(index, [this] {
        StartDate = dtpReportDateStart->date().toString(QStringLiteral("yyyy-MM-dd"));
        EndDate = dtpReportDateEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    });
    ORL_ENDS;
}

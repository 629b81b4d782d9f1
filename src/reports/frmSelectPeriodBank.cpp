/*
 * Adds a date picker to BankDialog and offers it in two modes, a month or a full date, each with
 * its own ShowDialog variant. The variant sets PeriodMode first, because Form_Load chooses the
 * caption and display format from it, and copies values to the caller only when Result is true
 * after the modal call.
 */
#include "reports/frmSelectPeriodBank.h"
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

frmSelectPeriodBank::frmSelectPeriodBank(QWidget *parent)
    : BankDialog(QStringLiteral("frmSelectPeriodBank"), QStringLiteral("lblLabel1"), true, parent)
{
    // The caption and format given here are just starting values, since Form_Load sets both again
    // for the mode in use. The picker must exist before the tab order below names it.
    addDateRow(1, lblEndDate, QStringLiteral("lblEndDate"), QStringLiteral("Period"), dtpReportDate,
               QStringLiteral("dtpReportDate"), QStringLiteral("MMM yyyy"));
    setTabOrder(txtBank, dtpReportDate);
    setTabOrder(dtpReportDate, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
}

frmSelectPeriodBank &frmSelectPeriodBank::Default()
{
    static frmSelectPeriodBank *w = new frmSelectPeriodBank;
    return *w;
}

bool frmSelectPeriodBank::ShowDialog(QString &period, QString &bankAccountCode, qint16 &bankId)
{
    ORL_PROC("frmSelectPeriodBank.ShowDialog");
    PeriodMode = true;
    Form_Load();
    orl::forms::ShowModal(this);
    // Without a result the caller's variables are left untouched.
    if (Result) {
        period = Period;
        bankAccountCode = BankAccountCode;
        bankId = BankId;
    }
    return Result;
    ORL_ENDS_OR(false);
    return false;
}

bool frmSelectPeriodBank::ShowDialogDate(QString &reportDate, QString &bankAccountCode)
{
    ORL_PROC("frmSelectPeriodBank.ShowDialogDate");
    PeriodMode = false;
    Form_Load();
    orl::forms::ShowModal(this);
    if (Result) {
        reportDate = ReportDate;
        bankAccountCode = BankAccountCode;
    }
    return Result;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectPeriodBank::Form_Load()
{
    ORL_PROC("frmSelectPeriodBank.Form_Load");
    // Default reuses one window, so the last opening's result has to be cleared before this one
    // can be judged.
    Result = false;
    // A bank of an earlier opening is never handed back for this one.
    forgetBank();
    if (PeriodMode) {
        lblEndDate->setText(QStringLiteral("Period"));
        dtpReportDate->setDisplayFormat(modDialogDates::monthFormat());
    } else {
        lblEndDate->setText(QStringLiteral("Report Date"));
        dtpReportDate->setDisplayFormat(modDialogDates::shortDateFormat());
    }
    // Both modes start from today; period mode simply does not show the day.
    dtpReportDate->setDate(QDate::currentDate());
    clearBankField();
    ORL_ENDS;
}

void frmSelectPeriodBank::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectPeriodBank.cmdOption_Click");
    answer(index, [this] {
        // Both texts are filled whatever the mode, and each ShowDialog variant takes its own: 5
        // March 2024 gives "2024-03-05" and "202403".
        ReportDate = dtpReportDate->date().toString(QStringLiteral("yyyy-MM-dd"));
        Period = dtpReportDate->date().toString(QStringLiteral("yyyyMM"));
    });
    ORL_ENDS;
}

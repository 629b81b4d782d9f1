/*
 * Asks for a start and an end date and hands them back as text. ShowDialog copies the caller's
 * texts into members, fills the pickers from them, runs the dialog and copies the members back;
 * its result tells whether Ok was accepted.
 */
#include "reports/frmSelectDate.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmSelectDate::frmSelectDate(QWidget *parent) : DateRangeDialog(QStringLiteral("frmSelectDate"), parent)
{
    addDateRows(0);
    finishBuild({dtpStartDate, dtpEndDate});
}

bool frmSelectDate::ShowDialog(QString &startDate, QString &endDate, bool exceptToday)
{
    ORL_PROC("frmSelectDate.ShowDialog");
    startDate_ = startDate;
    endDate_ = endDate;
    exceptToday_ = exceptToday;
    Form_Load();
    orl::forms::ShowModal(this);
    startDate = startDate_;
    endDate = endDate_;
    return confirmed_;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectDate::Form_Load()
{
    ORL_PROC("frmSelectDate.Form_Load");
    // Cleared on each showing, so an earlier Ok cannot count for a later Cancel.
    confirmed_ = false;
    modDialogDates::SetRangePickers(startDate_, endDate_, dtpStartDate, dtpEndDate);
    ORL_RAISES;
}

// Any refused check returns with the dialog still open. confirmed_ is set only after the range
// and, if asked for, both dates have passed, just before accept() closes the window.
void frmSelectDate::cmdOption0_Click()
{
    ORL_PROC("frmSelectDate.cmdOption0_Click");
    if (refuseStartAfterEnd())
        return;
    const QDate start = dtpStartDate->date();
    const QDate end = dtpEndDate->date();
    startDate_ = start.toString(QStringLiteral("yyyy-MM-dd"));
    if (exceptToday_ && !modDialogDates::AcceptDateBeforeToday(start))
        return;
    endDate_ = end.toString(QStringLiteral("yyyy-MM-dd"));
    if (exceptToday_ && !modDialogDates::AcceptDateBeforeToday(end))
        return;
    confirmed_ = true;
    accept();
    ORL_ENDS;
}

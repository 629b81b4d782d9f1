#include "reports/frmSelectDate.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/DateRangeFrame.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmSelectDate::frmSelectDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectDate"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);
    auto *layout = new QVBoxLayout(this);

    QGridLayout *grid = modDialogDates::newDateRangeFrame(this, fraFrame1);
    modDialogDates::addDateRangeRows(fraFrame1, grid, 0, lblStartDate, dtpStartDate, lblEndDate, dtpEndDate);
    layout->addWidget(fraFrame1);

    modDialogDates::addDateNote(this, layout, fraFrame2, imgImage1, lblLabel3);

    modDialogDates::addOkClose(this, layout, cmdOption0, cmdOption1);

    setTabOrder(dtpStartDate, dtpEndDate);
    setTabOrder(dtpEndDate, cmdOption0);
    setTabOrder(cmdOption0, cmdOption1);

    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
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
    confirmed_ = false;
    modDialogDates::SetRangePickers(startDate_, endDate_, dtpStartDate, dtpEndDate);
    ORL_RAISES;
}

void frmSelectDate::cmdOption0_Click()
{
    ORL_PROC("frmSelectDate.cmdOption0_Click");
    if (modDialogDates::refuseStartAfterEnd(dtpStartDate, dtpEndDate))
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

void frmSelectDate::cmdOption1_Click()
{
    ORL_PROC("frmSelectDate.cmdOption1_Click");
    reject();
    ORL_ENDS;
}

void frmSelectDate::reject()
{
    confirmed_ = false;
    QDialog::reject();
}

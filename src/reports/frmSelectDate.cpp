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

frmSelectDate::frmSelectDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectDate"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);
    auto *layout = new QVBoxLayout(this);

    fraFrame1 = new QGroupBox(QStringLiteral("Date Range"), this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    auto *grid = new QGridLayout(fraFrame1);
    lblStartDate = new QLabel(QStringLiteral("Starting Date"), fraFrame1);
    lblStartDate->setObjectName(QStringLiteral("lblStartDate"));
    dtpStartDate = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpStartDate"));
    lblEndDate = new QLabel(QStringLiteral("Ending Date"), fraFrame1);
    lblEndDate->setObjectName(QStringLiteral("lblEndDate"));
    dtpEndDate = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpEndDate"));
    grid->addWidget(lblStartDate, 0, 0);
    grid->addWidget(dtpStartDate, 0, 1);
    grid->addWidget(lblEndDate, 1, 0);
    grid->addWidget(dtpEndDate, 1, 1);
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
    const QDate start = dtpStartDate->date();
    const QDate end = dtpEndDate->date();
    if (start > end) {
        orl::forms::MsgBox(QStringLiteral("The Start Date must not be greater than End Date."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        return;
    }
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

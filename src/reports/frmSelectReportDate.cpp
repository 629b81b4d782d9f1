/*
 * Asks for one report date and gives it back as text when OK was accepted. ShowDialog keeps a
 * working copy in reportDate_, lets Form_Load put it in the picker and reads confirmed_ after the
 * modal showing. OK may first put the date to a further question, and a refusal there leaves the
 * window open; the other ways out go through reject, which lowers confirmed_.
 */
#include "reports/frmSelectReportDate.h"
#include "reports/DialogWidth.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectReportDate::frmSelectReportDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectReportDate"));
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);
    auto *layout = new QVBoxLayout(this);

    lblLabel1 = new QLabel(QStringLiteral("Options"), this);
    lblLabel1->setObjectName(QStringLiteral("lblLabel1"));
    layout->addWidget(lblLabel1);

    fraFrame1 = new QGroupBox(this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    auto *row = new QHBoxLayout(fraFrame1);
    lblStartDate = new QLabel(QStringLiteral("Report Date"), fraFrame1);
    lblStartDate->setObjectName(QStringLiteral("lblStartDate"));
    dtpReportDate = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpReportDate"), QStringLiteral("MM/dd/yyyy"));
    row->addWidget(lblStartDate);
    row->addWidget(dtpReportDate, 1);
    layout->addWidget(fraFrame1);

    picPicture1 = new QFrame(this);
    picPicture1->setObjectName(QStringLiteral("picPicture1"));
    auto *buttons = new QHBoxLayout(picPicture1);
    buttons->addStretch(1);
    cmdOption0 = new QPushButton(QStringLiteral("&Ok"), picPicture1);
    cmdOption0->setObjectName(QStringLiteral("cmdOption0"));
    cmdOption1 = new QPushButton(QStringLiteral("&Close"), picPicture1);
    cmdOption1->setObjectName(QStringLiteral("cmdOption1"));
    // QDialog presses an auto-default button on Enter; with this off for both, Enter in the date
    // box neither confirms nor closes.
    cmdOption0->setAutoDefault(false);
    cmdOption1->setAutoDefault(false);
    orl::forms::setCausesValidation(cmdOption1, false);
    buttons->addWidget(cmdOption0);
    buttons->addWidget(cmdOption1);
    layout->addWidget(picPicture1);

    setTabOrder(dtpReportDate, cmdOption0);
    setTabOrder(cmdOption0, cmdOption1);

    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
}

bool frmSelectReportDate::ShowDialog(QString &reportDate, bool exceptToday)
{
    ORL_PROC("frmSelectReportDate.ShowDialog");
    // Set before Form_Load, which reads it to fill the picker.
    reportDate_ = reportDate.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : reportDate;
    exceptToday_ = exceptToday;
    Form_Load();
    orl::forms::ShowModal(this);
    if (confirmed_)
        reportDate = reportDate_;
    return confirmed_;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectReportDate::Form_Load()
{
    ORL_PROC("frmSelectReportDate.Form_Load");
    confirmed_ = false;
    dtpReportDate->setDate(modDialogDates::pickerDate(reportDate_));
    ORL_RAISES;
}

void frmSelectReportDate::cmdOption0_Click()
{
    ORL_PROC("frmSelectReportDate.cmdOption0_Click");
    const QDate picked = dtpReportDate->date();
    // The returned text does not follow the display format: a picker showing 03/05/2024 gives
    // "2024-03-05".
    reportDate_ = picked.toString(QStringLiteral("yyyy-MM-dd"));
    // The question is asked only with exceptToday_ on. After a refusal reportDate_ already holds
    // the refused date, but the caller's string is untouched because confirmed_ is false.
    confirmed_ = !exceptToday_ || modDialogDates::AcceptDateBeforeToday(picked);
    if (confirmed_)
        accept();
    ORL_ENDS;
}

void frmSelectReportDate::cmdOption1_Click()
{
    ORL_PROC("frmSelectReportDate.cmdOption1_Click");
    // Goes through the override below, the same way as Escape.
    reject();
    ORL_ENDS;
}

void frmSelectReportDate::reject()
{
    confirmed_ = false;
    QDialog::reject();
}

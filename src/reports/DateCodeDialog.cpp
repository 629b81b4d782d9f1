/*
 * Adds a description and two date pickers to the code row and hands the picked dates back as text.
 * clearEntry prepares an opening and reject withdraws the confirmation; setting Valid to true is
 * left to the derived dialog's OK.
 */
#include "reports/DateCodeDialog.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Serves both the pickers' display and the returned text, so 5 March 2024 is shown and handed back
// as "03/05/2024".
const QString kDateForm = QStringLiteral("MM/dd/yyyy");
}

DateCodeDialog::DateCodeDialog(const Names &names, const QString &descriptionName, const QString &codeCaption,
                               int dateSpan, QWidget *parent)
    : CodeRowDialog(names, codeCaption, parent)
{
    codeDescription_ = new QLabel(fraFrame1);
    codeDescription_->setObjectName(descriptionName);
    // Despite its name, lblEndDate captions the start date; the ending date's label is lblLabel2.
    lblEndDate = new QLabel(QStringLiteral("Start Date"), fraFrame1);
    lblEndDate->setObjectName(QStringLiteral("lblEndDate"));
    dtpReportDate1 = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpReportDate1"), kDateForm);
    lblLabel2 = new QLabel(QStringLiteral("Ending Date"), fraFrame1);
    lblLabel2->setObjectName(QStringLiteral("lblLabel2"));
    dtpReportDate2 = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpReportDate2"), kDateForm);
    frameGrid_->addWidget(lblEndDate, 2, 0);
    frameGrid_->addWidget(dtpReportDate1, 2, 1, 1, dateSpan);
    frameGrid_->addWidget(lblLabel2, 3, 0);
    frameGrid_->addWidget(dtpReportDate2, 3, 1, 1, dateSpan);
}

void DateCodeDialog::clearEntry()
{
    Valid = false;
    codeBox_->clear();
    codeDescription_->clear();
    // Read once, so both pickers get the same day even around midnight.
    const QDate today = QDate::currentDate();
    dtpReportDate1->setDate(today);
    dtpReportDate2->setDate(today);
}

QString DateCodeDialog::pickedStart() const
{
    return dtpReportDate1->date().toString(kDateForm);
}

QString DateCodeDialog::pickedEnd() const
{
    return dtpReportDate2->date().toString(kDateForm);
}

void DateCodeDialog::reject()
{
    // Cleared before the base call, which emits the closing signals, so their receivers already
    // see false.
    Valid = false;
    QDialog::reject();
}

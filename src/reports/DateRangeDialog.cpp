/*
 * Builds the date range window in steps and handles its closing without a confirmation. The
 * constructor makes the empty frame, addDateRows fills in the pickers, and finishBuild places
 * everything and connects the buttons, so it comes last. Nothing here sets confirmed_ to true;
 * that is left to the derived dialog's cmdOption0_Click.
 */
#include "reports/DateRangeDialog.h"
#include "reports/DialogButtons.h"
#include "reports/DialogWidth.h"
#include "core/NamedTrail.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DateRangeDialog::DateRangeDialog(const QString &objectName, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Select Report Date"));
    modReports::WidenForTitle(this);
    layout_ = new QVBoxLayout(this);

    fraFrame1 = new QGroupBox(QStringLiteral("Date Range"), this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    frameGrid_ = new QGridLayout(fraFrame1);
}

// Takes two grid rows: with row 2 the dates stand on rows 2 and 3, and row 4 is the next free one.
// The picker pointers are null until this has run, so refuseStartAfterEnd needs it first.
void DateRangeDialog::addDateRows(int row)
{
    lblStartDate = new QLabel(QStringLiteral("Starting Date"), fraFrame1);
    lblStartDate->setObjectName(QStringLiteral("lblStartDate"));
    dtpStartDate = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpStartDate"));
    lblEndDate = new QLabel(QStringLiteral("Ending Date"), fraFrame1);
    lblEndDate->setObjectName(QStringLiteral("lblEndDate"));
    dtpEndDate = modDialogDates::newDatePicker(fraFrame1, QStringLiteral("dtpEndDate"));
    frameGrid_->addWidget(lblStartDate, row, 0);
    frameGrid_->addWidget(dtpStartDate, row, 1);
    frameGrid_->addWidget(lblEndDate, row + 1, 0);
    frameGrid_->addWidget(dtpEndDate, row + 1, 1);
}

void DateRangeDialog::finishBuild(std::initializer_list<QWidget *> fields)
{
    layout_->addWidget(fraFrame1);
    modDialogDates::addDateNote(this, layout_, fraFrame2, imgImage1, lblLabel3);
    // Creates both buttons, which the tab order and the connections below depend on.
    modDialogDates::addOkClose(this, layout_, cmdOption0, cmdOption1);

    QWidget *previous = nullptr;
    for (QWidget *field : fields) {
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    // Links the last field to OK, so the list must name at least one field; otherwise previous is
    // still null. Fields a and b give the order a, b, OK, Close.
    setTabOrder(previous, cmdOption0);
    setTabOrder(cmdOption0, cmdOption1);

    // The virtual call is made at the click, by which time the derived dialog is complete and its
    // own version runs.
    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
}

bool DateRangeDialog::refuseStartAfterEnd() const
{
    // Equal dates pass, so a range of a single day is allowed.
    if (dtpStartDate->date() <= dtpEndDate->date())
        return false;
    orl::forms::MsgBox(QStringLiteral("The Start Date must not be greater than End Date."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    return true;
}

void DateRangeDialog::cmdOption1_Click()
{
    ORL_LIST_PROC(objectName().toLatin1(), "cmdOption1_Click");
    // Goes through the virtual reject, so the button clears confirmed_ the same way Escape does.
    reject();
    ORL_LIST_ENDS;
}

void DateRangeDialog::reject()
{
    // Close, Escape and the close box all end without a confirmation.
    confirmed_ = false;
    QDialog::reject();
}

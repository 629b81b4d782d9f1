#include "reports/DateRangeFrame.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace modDialogDates {

QGridLayout *newDateRangeFrame(QDialog *dialog, QGroupBox *&frame)
{
    frame = new QGroupBox(QStringLiteral("Date Range"), dialog);
    frame->setObjectName(QStringLiteral("fraFrame1"));
    return new QGridLayout(frame);
}

void addDateRangeRows(QGroupBox *frame, QGridLayout *grid, int row, QLabel *&startLabel, QDateEdit *&start,
                      QLabel *&endLabel, QDateEdit *&end)
{
    startLabel = new QLabel(QStringLiteral("Starting Date"), frame);
    startLabel->setObjectName(QStringLiteral("lblStartDate"));
    start = newDatePicker(frame, QStringLiteral("dtpStartDate"));
    endLabel = new QLabel(QStringLiteral("Ending Date"), frame);
    endLabel->setObjectName(QStringLiteral("lblEndDate"));
    end = newDatePicker(frame, QStringLiteral("dtpEndDate"));
    grid->addWidget(startLabel, row, 0);
    grid->addWidget(start, row, 1);
    grid->addWidget(endLabel, row + 1, 0);
    grid->addWidget(end, row + 1, 1);
}

bool refuseStartAfterEnd(const QDateEdit *start, const QDateEdit *end)
{
    if (start->date() <= end->date())
        return false;
    orl::forms::MsgBox(QStringLiteral("The Start Date must not be greater than End Date."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    return true;
}

} // namespace modDialogDates

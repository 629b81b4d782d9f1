/*
 * Offers the date range frame as free functions around a struct of pointers, for a dialog of any
 * class. newDateRangeFrame comes first, addDateRangeRows then fills in the labels and pickers, and
 * refuseStartAfterEnd compares the two. The widgets belong to their Qt parents, not to the struct.
 */
#include "reports/DateRangeFrame.h"
#include "platform/forms/Seam.h"
#include "reports/modDialogDates.h"

#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace modDialogDates {

DateRangeFrame newDateRangeFrame(QDialog *dialog)
{
    // Only frame and grid are set here; the label and picker pointers stay null until
    // addDateRangeRows. Placing the frame in the dialog's layout is left to the caller.
    DateRangeFrame range;
    range.frame = new QGroupBox(QStringLiteral("Date Range"), dialog);
    range.frame->setObjectName(QStringLiteral("fraFrame1"));
    range.grid = new QGridLayout(range.frame);
    return range;
}

void addDateRangeRows(DateRangeFrame &range, int row)
{
    QGroupBox *frame = range.frame;
    range.startLabel = new QLabel(QStringLiteral("Starting Date"), frame);
    range.startLabel->setObjectName(QStringLiteral("lblStartDate"));
    range.start = newDatePicker(frame, QStringLiteral("dtpStartDate"));
    range.endLabel = new QLabel(QStringLiteral("Ending Date"), frame);
    range.endLabel->setObjectName(QStringLiteral("lblEndDate"));
    range.end = newDatePicker(frame, QStringLiteral("dtpEndDate"));
    range.grid->addWidget(range.startLabel, row, 0);
    range.grid->addWidget(range.start, row, 1);
    range.grid->addWidget(range.endLabel, row + 1, 0);
    range.grid->addWidget(range.end, row + 1, 1);
}

bool refuseStartAfterEnd(const QDateEdit *start, const QDateEdit *end)
{
    // The same day in both pickers passes; 6 May to 5 May brings the message and true.
    if (start->date() <= end->date())
        return false;
    orl::forms::MsgBox(QStringLiteral("The Start Date must not be greater than End Date."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    return true;
}

} // namespace modDialogDates

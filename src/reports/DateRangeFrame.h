#pragma once
// The "Date Range" frame of the report-date dialogs: "Starting Date" and
// "Ending Date", each with a picker in the workstation's short date form,
// and the one rule OK applies to the pair.
class QDateEdit;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace modDialogDates {

struct DateRangeFrame {
    QGroupBox *frame = nullptr;
    QGridLayout *grid = nullptr;
    QLabel *startLabel = nullptr;
    QDateEdit *start = nullptr;
    QLabel *endLabel = nullptr;
    QDateEdit *end = nullptr;
};

// The frame ("fraFrame1") with its grid; a dialog may put its own rows into
// the grid before or after the dates.
DateRangeFrame newDateRangeFrame(QDialog *dialog);
// "lblStartDate"/"dtpStartDate" at `row` and "lblEndDate"/"dtpEndDate" below.
void addDateRangeRows(DateRangeFrame &range, int row);

// True, after the message, when the start is after the end.
bool refuseStartAfterEnd(const QDateEdit *start, const QDateEdit *end);

} // namespace modDialogDates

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

// The frame ("fraFrame1") and its grid; a dialog may put its own rows into
// the grid before or after the dates.
QGridLayout *newDateRangeFrame(QDialog *dialog, QGroupBox *&frame);
// "lblStartDate"/"dtpStartDate" at `row` and "lblEndDate"/"dtpEndDate" below.
void addDateRangeRows(QGroupBox *frame, QGridLayout *grid, int row, QLabel *&startLabel, QDateEdit *&start,
                      QLabel *&endLabel, QDateEdit *&end);

// True, after the message, when the start is after the end.
bool refuseStartAfterEnd(const QDateEdit *start, const QDateEdit *end);

} // namespace modDialogDates

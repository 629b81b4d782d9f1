#pragma once
// The month-range frame of the period dialogs ("fraPeriod"): a label
// "lblRep<i>" a row, "dtpStart" and "dtpEnd" showing months, and, where a
// dialog asks for one, the code row "txtEntity" with its "..." button.
#include <QString>
#include <initializer_list>

class QDateEdit;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace modDialogDates {

struct PeriodRangeFrame {
    QGroupBox *frame = nullptr;
    QGridLayout *grid = nullptr;
    QDateEdit *start = nullptr;
    QDateEdit *end = nullptr;
};

// One label a text into `labels`, in the first column; the two pickers on
// the first two rows, over `pickerColumns` columns.
PeriodRangeFrame newPeriodRangeFrame(QDialog *dialog, const QString &title, QLabel **labels,
                                     std::initializer_list<const char *> labelTexts, int pickerColumns);
// The code field and its "..." button on the third row.
void addEntityRow(const PeriodRangeFrame &range, QLineEdit *&entity, QPushButton *&browse);

} // namespace modDialogDates

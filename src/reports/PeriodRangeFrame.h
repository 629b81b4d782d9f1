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

// The frame and its grid: one label a text into `labels`, in the first
// column; the two pickers on the first two rows, over `pickerColumns`
// columns.
QGridLayout *newPeriodRangeFrame(QDialog *dialog, const QString &title, QLabel **labels,
                                 std::initializer_list<const char *> labelTexts, int pickerColumns, QGroupBox *&frame,
                                 QDateEdit *&start, QDateEdit *&end);
// The frame with its code row, under the names the dialogs are known by; a
// dialog derives from it beside QDialog.
struct PeriodRangeParts {
    QGroupBox *fraPeriod = nullptr;
    QLabel *lblRep[3] = {nullptr, nullptr, nullptr};
    QDateEdit *dtpStart = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QLineEdit *txtEntity = nullptr;
    QPushButton *cmdEntity = nullptr;

protected:
    // The three labels, the pickers over two columns, and the code field
    // with its "..." button on the third row.
    void buildPeriodRange(QDialog *dialog, const QString &title, std::initializer_list<const char *> labelTexts);
};

} // namespace modDialogDates

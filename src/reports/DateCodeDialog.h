#pragma once
// "Select Report Date" with one code and a date range: what
// frmSelectDateEntity and frmSelectDateVend share. Below the code row
// (CodeRowDialog) the frame holds the code's description, then "Start Date"
// and "Ending Date" with pickers in "MM/dd/yyyy". Where the code row and the
// buttons stand is each dialog's own; Cancel, Escape and the close box
// confirm nothing.
#include "reports/CodeRowDialog.h"

class QDateEdit;

class DateCodeDialog : public CodeRowDialog {
    Q_OBJECT
public:
    // False at every load, true only by OK.
    bool Valid = false;

    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpReportDate1 = nullptr;
    QLabel *lblLabel2 = nullptr;
    QDateEdit *dtpReportDate2 = nullptr;

    void reject() override;

protected:
    // The window and its frame: the code row and the description made but
    // not yet placed (the dialog puts them into frameGrid_'s rows 0 and 1),
    // the pickers placed on rows 2 and 3, each spanning `dateSpan` columns.
    DateCodeDialog(const Names &names, const QString &descriptionName, const QString &codeCaption, int dateSpan,
                   QWidget *parent);

    // A fresh opening: nothing confirmed, the code and its description empty,
    // both pickers on today.
    void clearEntry();
    // What OK hands back of the pickers.
    QString pickedStart() const;
    QString pickedEnd() const;

    QLabel *codeDescription_ = nullptr;
};

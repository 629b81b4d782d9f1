#pragma once
// "Select Report Date" over the "Date Range" frame: what frmSelectDate,
// frmSelectDateMisc and frmSelectDateWType share. The frame holds "Starting
// Date" and "Ending Date", each with a picker in the workstation's short date
// form, and the dialog's own rows; below it the note beside the information
// icon and "&OK"/"&Close". Close, Escape and the close box are one path that
// confirms nothing; what OK takes is each dialog's own.
#include <QDialog>
#include <QString>

#include <initializer_list>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class DateRangeDialog : public QDialog {
    Q_OBJECT
public:
    // "&OK": what the dialog takes is its own. "&Close", Escape and the close
    // box confirm nothing.
    virtual void cmdOption0_Click() = 0;
    void cmdOption1_Click();
    void reject() override;

    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblStartDate = nullptr;
    QDateEdit *dtpStartDate = nullptr;
    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QGroupBox *fraFrame2 = nullptr;
    QLabel *imgImage1 = nullptr;
    QLabel *lblLabel3 = nullptr;
    QPushButton *cmdOption0 = nullptr;   // "&OK"
    QPushButton *cmdOption1 = nullptr;   // "&Close"

protected:
    // The window under its name with the empty frame; the dialog puts its
    // rows into frameGrid_ (the pickers by addDateRows), then finishBuild.
    DateRangeDialog(const QString &objectName, QWidget *parent);
    // "lblStartDate"/"dtpStartDate" at `row` and "lblEndDate"/"dtpEndDate" below.
    void addDateRows(int row);
    // The frame, the note and the buttons in the window; the tab order runs
    // through the fields as given, then OK and Close.
    void finishBuild(std::initializer_list<QWidget *> fields);

    // True, after the message, when the start is after the end.
    bool refuseStartAfterEnd() const;

    QGridLayout *frameGrid_ = nullptr;
    QString startDate_;
    QString endDate_;
    bool confirmed_ = false;

private:
    QVBoxLayout *layout_ = nullptr;
};

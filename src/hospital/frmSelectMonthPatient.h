#pragma once
// "Select Report Date": a report month and a patient type, in-patients or
// out-patients, handed back to the window that asked.
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QPushButton;

class frmSelectMonthPatient : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectMonthPatient(QWidget *parent = nullptr);
    // Shows the dialog modally; Valid tells whether Ok closed it.
    void Show();

    QString ReportDate;   // "yyyy-MM-dd"
    QString PatientType;  // "I" or "O"
    bool Valid = false;

    QComboBox *cmbPatient = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QPushButton *cmdOption[2] = {};

private:
    void Form_Load();
    void cmdOption_Click(int index);
};

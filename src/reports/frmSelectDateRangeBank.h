#pragma once
// "Select Report Date" with a date range and a bank. The caller's bank id
// (ShowDialog) or bank account code (ShowDialogCode) comes back replaced
// only when a bank is picked.
#include "reports/BankDialog.h"

class QDateEdit;

class frmSelectDateRangeBank : public BankDialog {
    Q_OBJECT
public:
    explicit frmSelectDateRangeBank(QWidget *parent = nullptr);
    // The one window of the run.
    static frmSelectDateRangeBank &Default();

    // The dates come back as "yyyy-MM-dd" after "&Ok"; all values are written
    // back whatever the result.
    bool ShowDialog(QString &startDate, QString &endDate, qint16 &bankId);
    bool ShowDialogCode(QString &startDate, QString &endDate, QString &bankAccountCode);

    QLabel *Label1 = nullptr;   // the bank label
    QLabel *Label2 = nullptr;
    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpReportDateStart = nullptr;
    QDateEdit *dtpReportDateEnd = nullptr;

    QString StartDate;
    QString EndDate;

    void cmdOption_Click(int index) override;

private:
    void Form_Load();
};

#pragma once
// "Select Report Date" with a bank and one report date.
#include "reports/BankDialog.h"

class QDateEdit;
class QLabel;

class frmSelectDateBank : public BankDialog {
    Q_OBJECT
public:
    explicit frmSelectDateBank(QWidget *parent = nullptr);
    // The one window of the run.
    static frmSelectDateBank &Default();

    // The report date comes back as "yyyy-MM-dd" after "&Ok", as passed
    // otherwise; the bank values come back as the dialog holds them, always.
    bool ShowDialog(QString &reportDate, qint16 &bankId, QString &bankDescription, QString &bankAccountCode);

    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpReportDate = nullptr;

    QString ReportDate;

    void cmdOption_Click(int index) override;

private:
    void Form_Load();
};

#pragma once
// "Select Report Date" with a month (or, by ShowDialogDate, a date) and a
// bank. Nothing is handed back unless "&Ok" closed it.
#include "reports/BankDialog.h"

class QDateEdit;

class frmSelectPeriodBank : public BankDialog {
    Q_OBJECT
public:
    explicit frmSelectPeriodBank(QWidget *parent = nullptr);
    // The one window of the run.
    static frmSelectPeriodBank &Default();

    // Period mode: the month as "yyyyMM".
    bool ShowDialog(QString &period, QString &bankAccountCode, qint16 &bankId);
    // Date mode: the date as "yyyy-MM-dd".
    bool ShowDialogDate(QString &reportDate, QString &bankAccountCode);

    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpReportDate = nullptr;

    bool PeriodMode = true;
    QString ReportDate;
    QString Period;

    void cmdOption_Click(int index) override;

private:
    void Form_Load();
};

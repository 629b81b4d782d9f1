#pragma once
// "Report Year": asks for a year. With task 1 it prints the comparative
// departmental income and expense report itself and stays open; otherwise OK
// hands the year back through Valid and Year.
#include "reports/ReportYearDialog.h"

class frmSelectYear : public ReportYearDialog {
    Q_OBJECT
public:
    explicit frmSelectYear(QWidget *parent = nullptr);

    // Set before showing the window modally.
    void setTask(qint32 task) { task_ = task; }
    void PrintComparativeDepartmentalIS();
    void cmdOption_Click(int index) override;
    void reject() override;

    QGroupBox *fraFrame2 = nullptr;
    QLabel *lblLabel3 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    qint32 task_ = 0;
};

#pragma once
// "Select Report Date": a date range and a payable type for the report of
// AP vouchers per due date. Dates go back as "yyyy-MM-dd", the type as the
// position of the chosen item ("-1" when the box was typed into).
#include "reports/DateRangeDialog.h"

class QComboBox;
class QDate;

class frmSelectDateWType : public DateRangeDialog {
    Q_OBJECT
public:
    explicit frmSelectDateWType(QWidget *parent = nullptr);

    // The texts come back as the dialog ends with them; true only after OK.
    // With `exceptToday`, dates on or after the server's day are refused.
    bool ShowDialog(QString &startDate, QString &endDate, QString &apType, bool exceptToday);

    QLabel *Label1 = nullptr;
    QComboBox *cmbAPType = nullptr;

    void cmdOption0_Click() override;

private:
    void Form_Load();
    // False (after the message) when the date may not be used.
    bool NotTodayOrLater(const QString &dateText, const QDate &date);

    QString apType_;
    bool exceptToday_ = false;
    bool typed_ = false;
};

#pragma once
// "Select Report Date": a date range and one more value (a user id for the
// user-log report). Hands back the dates as "MM-DD-YYYY" and the value
// trimmed, only when the user confirmed.
#include "reports/DateRangeDialog.h"

class QLineEdit;

class frmSelectDateMisc : public DateRangeDialog {
    Q_OBJECT
public:
    explicit frmSelectDateMisc(QWidget *parent = nullptr);

    // True when confirmed with OK; then the three arguments hold the dialog's
    // values. On False they are left as they were.
    bool ShowDialogUser(QString &startDate, QString &endDate, QString &userId);

    QLabel *lblParameter = nullptr;
    QLineEdit *txtParameter = nullptr;

    void cmdOption0_Click() override;

private:
    void Form_Load();

    QString parameterKind_;
    QString parameterValue_;
};

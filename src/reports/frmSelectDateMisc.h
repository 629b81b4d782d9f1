#pragma once
// "Select Report Date": a date range and one more value (a user id for the
// user-log report). Hands back the dates as "MM-DD-YYYY" and the value
// trimmed, only when the user confirmed.
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectDateMisc : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDateMisc(QWidget *parent = nullptr);

    // True when confirmed with OK; then the three arguments hold the dialog's
    // values. On False they are left as they were.
    bool ShowDialogUser(QString &startDate, QString &endDate, QString &userId);

    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblParameter = nullptr;
    QLineEdit *txtParameter = nullptr;
    QLabel *lblStartDate = nullptr;
    QDateEdit *dtpStartDate = nullptr;
    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QGroupBox *fraFrame2 = nullptr;
    QLabel *imgImage1 = nullptr;
    QLabel *lblLabel3 = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;

    void cmdOption0_Click();
    void cmdOption1_Click();

    void reject() override;

private:
    void Form_Load();

    QString startDate_;
    QString endDate_;
    QString parameterKind_;
    QString parameterValue_;
    bool confirmed_ = false;
};

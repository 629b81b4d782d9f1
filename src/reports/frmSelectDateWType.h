#pragma once
// "Select Report Date": a date range and a payable type for the report of
// AP vouchers per due date. Dates go back as "yyyy-MM-dd", the type as the
// position of the chosen item ("-1" when the box was typed into).
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSelectDateWType : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDateWType(QWidget *parent = nullptr);

    // The texts come back as the dialog ends with them; true only after OK.
    // With `exceptToday`, dates on or after the server's day are refused.
    bool ShowDialog(QString &startDate, QString &endDate, QString &apType, bool exceptToday);

    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblStartDate = nullptr;
    QDateEdit *dtpStartDate = nullptr;
    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbAPType = nullptr;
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
    // False (after the message) when the date may not be used.
    bool NotTodayOrLater(const QString &dateText, const QDate &date);

    QString startDate_;
    QString endDate_;
    QString apType_;
    bool exceptToday_ = false;
    bool confirmed_ = false;
    bool typed_ = false;
};

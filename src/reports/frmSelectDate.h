#pragma once
// "Select Report Date" for a range: hands the two dates back as "yyyy-MM-dd"
// after OK. With except-today on, a date on or after the server's day is
// questioned before it is accepted.
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSelectDate : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDate(QWidget *parent = nullptr);

    // The caller's texts always receive what the dialog held when it closed:
    // the chosen dates after OK, else the texts passed in (an empty start
    // as today in the short date form, an empty end as the start).
    bool ShowDialog(QString &startDate, QString &endDate, bool exceptToday);

    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QGroupBox *fraFrame1 = nullptr;
    QDateEdit *dtpStartDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QLabel *lblStartDate = nullptr;
    QLabel *lblEndDate = nullptr;
    QGroupBox *fraFrame2 = nullptr;
    QLabel *imgImage1 = nullptr;
    QLabel *lblLabel3 = nullptr;

    void cmdOption0_Click();
    void cmdOption1_Click();

    void reject() override;

private:
    void Form_Load();

    QString startDate_;
    QString endDate_;
    bool exceptToday_ = false;
    bool confirmed_ = false;
};

#pragma once
// "Select Report Date" for one date: hands it back as "yyyy-MM-dd" only
// after an accepted OK. With except-today on, a date on or after the
// server's day is questioned first.
#include <QDialog>
#include <QString>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSelectReportDate : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectReportDate(QWidget *parent = nullptr);

    // An empty `reportDate` opens on today. On False it is left untouched.
    bool ShowDialog(QString &reportDate, bool exceptToday);

    QGroupBox *fraFrame1 = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QLabel *lblStartDate = nullptr;
    QFrame *picPicture1 = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QLabel *lblLabel1 = nullptr;

    void cmdOption0_Click();
    void cmdOption1_Click();

    void reject() override;

private:
    void Form_Load();

    QString reportDate_;
    bool exceptToday_ = false;
    bool confirmed_ = false;
};

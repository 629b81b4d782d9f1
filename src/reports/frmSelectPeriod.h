#pragma once
// "Select Report Period": one month, handed back as "yyyyMM" after "&Ok".
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSelectPeriod : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectPeriod(QWidget *parent = nullptr);

    // An empty `period` opens on the current month. The caller's text gets the
    // chosen month on "&Ok" and comes back as passed otherwise.
    bool ShowDialog(QString &period);

    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr};

    bool Accepted = false;
    QString ReportPeriod;

    void cmdOption_Click(int index);
    void reject() override;

private:
    void Form_Load();
};

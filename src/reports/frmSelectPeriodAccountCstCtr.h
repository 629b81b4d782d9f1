#pragma once
// "Report Options": a starting and an ending month, an account and, for an
// account whose entries carry a cost center, a cost center. The General
// Ledger window runs its account reports with the four values.
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectPeriodAccountCstCtr : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectPeriodAccountCstCtr(QWidget *parent = nullptr);
    // The one window of the run.
    static frmSelectPeriodAccountCstCtr &Default();

    // The texts preset the window; after OK they hold the values chosen, after
    // Cancel or the close box they come back as passed. Answers 1 for OK, 2
    // for Cancel, 0 for the close box.
    int ShowDialog(QString &startPeriod, QString &endPeriod, QString &account, QString &costCenter);

    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QDateEdit *dtpStart = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QLineEdit *txtAccount = nullptr;
    QPushButton *cmdAccount = nullptr;
    QLineEdit *txtCstCtr = nullptr;
    QPushButton *cmdCstCtr = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The kept values ("yyyyMM" periods) and the answer.
    QString StartPeriod;
    QString EndPeriod;
    QString AccountCode;
    QString CostCenter;
    int Answer = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    void cmdAccount_Click();
    void cmdCstCtr_Click();
    void txtAccount_Validate(bool &cancel);
    void txtCstCtr_Validate(bool &cancel);
    void setCostCenterLocked(bool locked);
    bool costCenterLocked() const;
};

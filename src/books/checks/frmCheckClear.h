#pragma once
// "Clear Check": records that the bank has cleared a released check on the
// clearing date, or takes that record back, one check at a time, for the one
// bank and date the window was opened with. The actions wait for a check
// accepted by the lookup and change that check's row alone.
#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCheckClear : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckClear(QWidget *parent = nullptr);

    // Set by the opener before the window is shown: "yyyy-MM-dd", the bank
    // id in decimal, the bank's GL account (shown only).
    QString ClearingDate;
    QString BankId;
    QString AcctCode;

    void Form_Load();
    void txtCheckNo_Validate(bool &cancel);
    void cmdClear_Click();
    void cmdCancel_Click();
    void cmdIgnore_Click();
    void cmdClose_Click();
    void mnuF1_Click();
    void mnuF2_Click();
    void mnuF3_Click();
    void mnuF12_Click();

    QLabel *lblDate = nullptr;
    QGroupBox *fraInfo = nullptr;
    QLineEdit *txtAccount1 = nullptr, *txtCheckNo = nullptr, *txtCVNo1 = nullptr, *txtAPVNo = nullptr,
              *txtPayee = nullptr, *txtDate = nullptr, *txtAmount = nullptr, *txtORNo = nullptr, *txtORDate = nullptr,
              *txtReceivedby = nullptr, *txtCleared = nullptr;
    QPushButton *cmdClear = nullptr, *cmdCancel = nullptr, *cmdIgnore = nullptr, *cmdClose = nullptr;
    QAction *mnuF1 = nullptr, *mnuF2 = nullptr, *mnuF3 = nullptr, *mnuF12 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ClearForm();
    void clearInformation();
    // Stamps the clearing date (or Null) on the accepted check, with its log
    // line, in one unit of work; false when the check is no longer there.
    bool setCleared(bool clear);
    void applyClearing(bool cleared);

    // The accepted check's row; 0 while none is accepted.
    qint64 checkId_ = 0;
};

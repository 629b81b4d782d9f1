#pragma once
// "Check Release to Cashier": a printed check handed over to the cashier, or
// (with the setting IsDirectCheckRelease) released to its payee against the
// payee's official receipt. One check at a time, of the bank chosen once;
// Save writes only the check loaded by the lookup, by its row key.
#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmChkRelease : public QDialog {
    Q_OBJECT
public:
    explicit frmChkRelease(QWidget *parent = nullptr);

    void Form_Load();
    void cmdCashInBank_Click();
    void txtBank_Validate(bool &cancel);
    void txtCheckNum_Validate(bool &cancel);
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdClose_Click();

    // The release to the payee, fixed when the window opens.
    bool DirectRelease = false;
    QString CheckCVNo;
    qint16 CheckBankId = 0;

    QLabel *lblCaption = nullptr;
    QLineEdit *txtBank = nullptr, *txtCheckNum = nullptr, *txtAPVNo = nullptr, *txtPayee = nullptr,
              *txtCheckDate = nullptr, *txtDatePrepared = nullptr, *txtAmount = nullptr, *txtORNo = nullptr,
              *txtReceivedby = nullptr;
    QPushButton *cmdCashInBank = nullptr, *cmdClose = nullptr, *cmdIgnore = nullptr, *cmdSave = nullptr;
    QGroupBox *fraInfo = nullptr, *fraRelease = nullptr;
    // The release date: unticked means none.
    QCheckBox *chkORDate = nullptr;
    QDateTimeEdit *dtpORDate = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadCV(qint64 checkId);
    void Clear_Form();
    void Direct_Release();
    void lookUpBank();

    // The loaded check's row; 0 while none is loaded.
    qint64 checkId_ = 0;
    QString checkNo_;
    // The bank of the loaded check: a number is that check only in its bank.
    qint16 checkBankId_ = 0;
};

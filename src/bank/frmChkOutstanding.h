#pragma once
// "Outstanding Checks": checks issued outside the system (those outstanding
// when the books began) entered as manual checks of a bank (no voucher,
// period "000000", posted), so that the reconciliation counts them. The
// number of an existing manual check of the bank loads it for editing.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QGroupBox;

class frmChkOutstanding : public QDialog {
    Q_OBJECT
public:
    explicit frmChkOutstanding(QWidget *parent = nullptr);

    // "MANUAL": the user picks the bank here; anything else: the opener's bank.
    QString TransType;
    qint16 BankID_ = 0;
    QString BankName;

    // Applies the mode and shows the window modally.
    void Show();
    void Form_Load();

    QPushButton *cmdOption[2] = {nullptr, nullptr};
    QGroupBox *fraFrame3 = nullptr;
    QGroupBox *fraFrame1 = nullptr;
    QLineEdit *txtBank = nullptr;
    QPushButton *cmdCashInBank = nullptr;
    QLineEdit *txtCheckNo = nullptr;
    QLineEdit *txtPayee = nullptr;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtAmount = nullptr;

    void cmdOption_Click(int index);
    void cmdCashInBank_Click();

private:
    bool lookupBank();
    void txtBank_Validate(bool &cancel);
    void txtCheckNo_Validate(bool &cancel);
    void txtDate_Validate(bool &cancel);
    void txtAmount_Validate(bool &cancel);
    // What the check table holds under the number for the bank: empty (new),
    // or the refusal of a cancelled check or a check of a voucher; `manual`
    // tells a manual check is there.
    QString numberRefusal(const QString &number, bool &manual, int &icon);
    void save();

    // The number the test last passed and whether it found a manual check.
    QString testedNumber_;
    bool testedManual_ = false;
};

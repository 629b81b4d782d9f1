#pragma once
// The older check verification: one check by its number, with its check
// voucher, the AP voucher it pays, its payee, date and amount, whether it is
// cancelled, and its release and clearing. It only reads. Nothing in the
// program opens it; it is driven through its members.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class frmChkVerify : public QDialog {
    Q_OBJECT
public:
    explicit frmChkVerify(QWidget *parent = nullptr);

    void txtCheckNo_Validate(bool &cancel);
    void cmdCHKfind_Click();
    void Clear_Values();
    // 0 "O&k" empties the window; 1 "&Close" closes it.
    void cmdOption_Click(int index);

    QLineEdit *txtCheckNo = nullptr;
    QPushButton *cmdCHKfind = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtCVNo = nullptr;
    QLineEdit *txtAPVNo = nullptr;
    QLineEdit *txtPayee = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtORNo = nullptr;
    QLineEdit *txtORDate = nullptr;
    QLineEdit *txtReceivedby = nullptr;
    QLineEdit *txtCleared = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr};

private:
    void notFound(bool &cancel);
};

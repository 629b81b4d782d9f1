#pragma once
// "AP Voucher Cancellation": cancels one AP voucher (kind 0) or one credit
// memo (kind 1) that exists, is neither posted, cancelled nor paid, and lies
// in a month the AP book has not closed. The server repeats every test.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAPVCancel : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVCancel(QWidget *parent = nullptr);
    void ShowDialog(qint16 kind);
    // The captions of the kind; ShowDialog runs it before showing.
    void Form_Load();

    void txtAPVoucher_Validate(bool &cancel);
    void cmdAPVfind_Click();
    void cmdOption_Click(int index);

    qint16 CancelMode = 0;
    QString InternalVoucher;

    QLabel *Label4 = nullptr, *lblVoucher = nullptr, *lblCMDate = nullptr;
    QGroupBox *fraVoucher = nullptr;
    QLineEdit *txtAPVoucher = nullptr, *txtVendorID = nullptr, *txtPayee = nullptr, *txtParticular = nullptr,
              *txtDate = nullptr, *txtAmount = nullptr;
    QPushButton *cmdAPVfind = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr};

protected:
    // Esc and the close box leave as Close does, with its log line.
    void reject() override;

private:
    void clearItems();
    bool memo() const { return CancelMode == 1; }
    QString kindText() const;
};

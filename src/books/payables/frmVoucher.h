#pragma once
// "Reference Voucher": no reference voucher, an AP voucher named by its
// number (looked up, bringing its vendor), or, at one site, the journal
// voucher itself; with the vendor of the line.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmVoucher : public QDialog {
    Q_OBJECT
public:
    explicit frmVoucher(QWidget *parent = nullptr);

    // Set before the showing; after "&Ok" they hold the answer.
    bool Valid = false;
    QString OptionSelect;
    QString Voucher;
    QString VendorID;
    QString Title;

    void Form_Load();
    void txtVoucher_Validate(bool &cancel);
    void txtVendorID_Validate(bool &cancel);
    void cmdOk_Click();
    void cmdCancel_Click();

    QLabel *lblTitle = nullptr;
    QRadioButton *optNone = nullptr, *optSearch = nullptr, *optThis = nullptr;
    QLineEdit *txtVoucher = nullptr, *txtVendorID = nullptr, *txtPayee = nullptr;
    QPushButton *cmdVendID = nullptr, *cmdOk = nullptr, *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
};

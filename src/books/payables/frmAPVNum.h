#pragma once
// "Data Entry" for an AP voucher that has a header only: the number is typed,
// the save writes the AP row (marked as an other payable) and its audit line,
// and nothing else. Such a voucher can then take a beginning balance in the
// vouchers payable register.
#include "books/payables/VoucherParts.h"
#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmAPVNum : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVNum(QWidget *parent = nullptr);
    ~frmAPVNum() override;

    void Form_Load();
    void GetNextVoucher();
    void InitTerms();
    void InitAPType();
    void SetTerm(const QString &termsID);
    void SetType(qint16 code);
    void InitAPAcct(const QString &code);
    void Clear_Values();
    void RefreshDifference();

    // The handlers, for the tests that act as the user.
    void txtVoucher_Validate(bool &cancel);
    void txtVendorID_Validate(bool &cancel);
    void cmdVendID_Click();
    void dtpInvDate_Validate();
    void cboTerms_Validate();
    void dtpDueDate_Validate(bool &cancel);
    void cmdAPAcct_Click();
    void txtAPAcct_Validate(bool &cancel);
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Ignore
    void cmdOption2_Click();   // Close
    void mnuAccount_Click();
    void mnuVendors_Click();
    void txtVendorID_F10();

    QString TransType;
    std::vector<payables::PaymentTerm> TermsList;
    std::vector<payables::PayableType> APTypeList;
    // Anything typed or chosen since the window was last cleared.
    bool Changed = false;

    QLabel *lblTransType = nullptr;
    QLineEdit *txtVoucher = nullptr, *txtAmount = nullptr, *txtVendorID = nullptr, *txtPayee = nullptr,
              *txtAPAcct = nullptr, *txtAPAcctDesc = nullptr, *txtDebits = nullptr, *txtCredits = nullptr,
              *txtDifference = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QDateTimeEdit *dtpInvDate = nullptr, *dtpDueDate = nullptr;
    QComboBox *cboType = nullptr, *cboTerms = nullptr;
    QPushButton *cmdVendID = nullptr, *cmdAPAcct = nullptr, *cmdOption0 = nullptr, *cmdOption1 = nullptr,
                *cmdOption2 = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Save_Routine();
    bool discardAsked();
    void markChanged();
    bool settingUp_ = false;
    bool closing_ = false;
    // The flags of the voucher accepted for editing, kept by its save.
    qint64 storedTrade_ = 1, storedOthers_ = 1;
    // The number as the voucher box's check last accepted it.
    QString checkedVoucher_;
};

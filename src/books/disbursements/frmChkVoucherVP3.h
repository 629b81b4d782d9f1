#pragma once
// "Disbursement Voucher" in its edit-only form: one saved check voucher's
// links to the AP vouchers it pays, loaded with what it pays on each and
// rewritten by the save. Nothing else of the voucher is written. A posted or
// cancelled voucher, or one booked in a closed month, opens with Save
// disabled and the save refuses it again inside its transaction.
#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class frmChkVoucherVP3 : public QDialog {
    Q_OBJECT
public:
    explicit frmChkVoucherVP3(QWidget *parent = nullptr);

    // Set by the opener before Form_Load.
    QString CVNo;
    void setPaidVouchers(qint16 count) { paidVouchers_ = count; }

    void Form_Load();
    void lvwVoucher_ItemCheck(QTreeWidgetItem *item);
    void cmdChangeAmount_Click();
    void cmdOption0_Click();   // Save
    void cmdOption2_Click();   // Close
    bool SaveVoucherAndValidate();

    enum VoucherCol { vcTick = 0, vcAPVNo, vcInvoice, vcAPVDate, vcDueDate, vcOrig, vcAPVBalance, vcToPay, vcLeft, vcAcct };
    enum AccountCol { acLine = 0, acCode, acDept, acDescription, acDebit, acCredit, acSubsidiary, acTitle };

    QLabel *lblTransType = nullptr;
    QGroupBox *fraCV = nullptr;
    QLineEdit *txtCVNO = nullptr, *txtVendorID = nullptr, *txtCVAmount = nullptr, *txtCVPayee = nullptr,
              *txtCVParticular = nullptr, *txtCategoryID = nullptr, *txtCategory = nullptr, *txtAmountAP = nullptr;
    QDateEdit *dtpCVDate = nullptr;
    QTabWidget *tabVoucher = nullptr;
    QGroupBox *fraVoucher = nullptr, *fraAccounts = nullptr;
    QTreeWidget *lvwVoucher = nullptr, *lvwAccounts = nullptr;
    QPushButton *cmdChangeAmount = nullptr, *cmdOption0 = nullptr, *cmdOption2 = nullptr;

private:
    void Clear_Values();
    void LoadCV();
    void LoadVouchersToPay(const QString &cvNo);
    void LoadDetails();
    void RefreshVoucherTotals();
    bool SaveVoucher();
    // Whether the voucher may be rewritten: on file, neither posted nor
    // cancelled, and its month open in the book.
    bool MayChange() const;

    qint16 paidVouchers_ = 0;
    bool ticking_ = false;
};

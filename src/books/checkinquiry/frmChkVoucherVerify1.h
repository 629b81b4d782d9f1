#pragma once
// The check inquiry: one issued check looked up by bank and number, with its
// kind, dates and payee, the check voucher that issued it (the AP vouchers it
// pays, its withholding and its account entries) and its release and
// clearing. It only reads.
#include "platform/base/Money.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QSet>
#include <QString>

class ctlGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmChkVoucherVerify1 : public QDialog {
    Q_OBJECT
public:
    explicit frmChkVoucherVerify1(QWidget *parent = nullptr);

    enum Page { PageVouchers = 0, PageWTax = 1, PageAccounts = 2, PageCheck = 3 };

    void Form_Load();
    void Clear_Values();
    QString GetNextCheckNo(qint16 bankId, double startNo);
    void LoadCheckInfo();
    void InitGridVoucher();
    void InitGridAccounts();
    void InitWTax();
    // The voucher of the check row openCheck read.
    void LoadCV(const orl::db::Recordset &check);
    void LoadVoucherList(const QString &cvNo);
    void LoadWTax(const QString &cvNo);
    void LoadAccountDetails(const QString &cvNo);
    void ComputeTaxGross();
    void DisplayDebitCredit();
    static orl::Money Value(const QString &text);
    // For other windows: the amount the vouchers shown are paid, and the net
    // amount the lines shown credit to cash-in-bank accounts.
    orl::Money RecomputeAPVAmt();
    orl::Money RecomputeCashAmt();

    // The handlers, for the tests that act as the user.
    void cmdCashInBank_Click();
    void txtBank_Validate(bool &cancel);
    void txtCheckNum_Validate(bool &cancel);
    void cmdOption1_Click();   // Next
    void cmdOption2_Click();   // Close

    qint16 SelectedBankId = 0;
    QString CurrentCVNo;
    orl::Money TotalDebits;
    orl::Money TotalCredits;

    QLineEdit *txtBank = nullptr;
    QPushButton *cmdCashInBank = nullptr;
    QLineEdit *txtCheckNum = nullptr;
    QLineEdit *txtPrepDate = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QLineEdit *txtChkDate = nullptr;
    QLineEdit *txtCVAmount = nullptr;
    QPlainTextEdit *txtCVParticular = nullptr;
    QLineEdit *txtCVPayee = nullptr;
    QLabel *lblTransType = nullptr;
    QTabWidget *tabVoucher = nullptr;
    ctlGrid *grdVoucher = nullptr;
    QLineEdit *txtTotal = nullptr;
    ctlGrid *grdWTax = nullptr;
    QLabel *lblTotgross = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLineEdit *txtDifference = nullptr;
    QLineEdit *txtDebits = nullptr;
    QLineEdit *txtCredits = nullptr;
    QLineEdit *txtCVNo = nullptr;
    QLineEdit *txtAPVNo = nullptr;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtPayee = nullptr;
    QLineEdit *txtORDate = nullptr;
    QLineEdit *txtORNo = nullptr;
    QLineEdit *txtReceivedby = nullptr;
    QLineEdit *txtCleared = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption2 = nullptr;

private:
    // Clear_Values, leaving the boxes in `refilled` to what fills them next.
    void clearValues(const QSet<const QWidget *> &refilled);
};

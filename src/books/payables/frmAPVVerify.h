/*
 * Holds the state and controls of a modal lookup window. ShowDialog is the entry point: it runs
 * Form_Load, which gives the grids their columns, before the window opens. txtVoucher_Validate
 * sets LoadedVoucher, the private loaders read it, and the approve button updates that voucher.
 */
#pragma once
// "AP Voucher Verification": one AP voucher at a time, shown with its
// invoices, payables, journal lines, ledger and withholding, and approved
// for payment once.
#include <QDialog>

class ctlGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class frmAPVVerify : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVVerify(QWidget *parent = nullptr);
    void ShowDialog();
    void Form_Load();

    void txtVoucher_Validate(bool &cancel);
    void cmdAPVfind_Click();
    void cmdOk_Click();
    void cmdApproveForPayment_Click();
    void cmdExit_Click();

    // Key of the voucher last found; empty after a failed search or a clear.
    QString LoadedVoucher;

    // The values are tab indexes, so they must match the order of the page() calls in the
    // constructor.
    enum Tab { TabReferences, TabPayables, TabAccounts, TabLedger, TabWTax };

    QLineEdit *txtVoucher = nullptr, *txtInvDate = nullptr, *txtAmount = nullptr, *txtVendorID = nullptr,
              *txtPayableType = nullptr, *txtTerms = nullptr, *txtPayee = nullptr, *txtDescription = nullptr,
              *txtApprovedDate = nullptr;
    QLabel *lblPayableType = nullptr, *lblTerms = nullptr;
    QLabel *lblTotInvoice = nullptr, *lblTotPayables = nullptr, *lblWTax = nullptr;
    QPushButton *cmdAPVfind = nullptr, *cmdOK = nullptr, *cmdApproveForPayment = nullptr, *cmdExit = nullptr;
    QTabWidget *tabVoucher = nullptr;
    ctlGrid *grdInvoice = nullptr, *grdPayables = nullptr, *grdLedger = nullptr, *grdWTax = nullptr;
    QTableWidget *grdAccounts = nullptr;

private:
    void Clear_Values();
    void ShowNext();
    void InitGrdInvoice();
    void InitPayable();
    void InitVoucherPayable();
    void InitGrdWTax();
    void LoadAccounts();
    void LoadInvoices();
    void LoadAPVendor();
    void ComputePayableTotals();
    void LoadVoucherLedger();
    void LoadAPWTax();
    void DisplayTotInvoice();
    void DisplayWTotal();
    bool wtaxOn_ = false;
    // Index returned by addTab; -1 until the constructor has added the page.
    int wtaxTab_ = -1;
    // The number as the voucher box's check last accepted it.
    QString checkedText_;
};

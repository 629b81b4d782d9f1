#pragma once
// "Invoice Verification": which AP voucher carries a supplier's invoice, and
// which check vouchers paid that voucher; either one can be printed.
#include "books/payables/clsAP.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmInvVerify : public QDialog {
    Q_OBJECT
public:
    explicit frmInvVerify(QWidget *parent = nullptr);
    void ShowDialog();

    void txtVendorID_Validate(bool &cancel);
    void cmdVendor_Click();
    void txtInvoice_Validate(bool &cancel);
    void lvwInvoices_Click();
    void cmdPrintVoucher_Click();
    void cmdPrintCheckVoucher_Click();

    QLineEdit *txtVendorID = nullptr, *txtCompany = nullptr, *txtInvoice = nullptr;
    QPushButton *cmdVendor = nullptr, *cmdPrintVoucher = nullptr, *cmdPrintCheckVoucher = nullptr,
                *cmdOption_1 = nullptr;
    QGroupBox *fraPayments = nullptr;
    QTreeWidget *lvwInvoices = nullptr, *lvwCV = nullptr;

private:
    void Clear_Values();
    void LoadCheckVouchers(clsAPCDB &links);
    clsInvoiceCollection invoices_;
};

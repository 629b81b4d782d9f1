#pragma once
// "Data Entry" of the beginning balance of one AP voucher in the vouchers
// payable register: the voucher's register rows up to a cut-off date, the
// movements of its documents read-only, the beginning-balance rows typed.
// The save replaces the voucher's beginning-balance rows up to the cut-off.
#include "platform/base/Money.h"

#include <QDialog>

class ctlGrid;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QDate;
namespace orl::db {
class Connection;
}

class frmVouchersPayableBegin : public QDialog {
    Q_OBJECT
public:
    explicit frmVouchersPayableBegin(QWidget *parent = nullptr);
    ~frmVouchersPayableBegin() override;

    void Form_Load();
    void InitializeGrid();
    void Clear_Values();
    void LoadDetails();
    void ShowBalance();
    void SaveVoucherPayableBegBalLog(const QString &accountCode, const QString &voucher, bool edited);
    // The save's rows, inside its transaction; `refusal` set when they would
    // take the voucher below zero.
    void WriteRows(orl::db::Connection &cn, const QDate &cutoff, QString &refusal);

    // The handlers, for the tests that act as the user.
    void txtVoucher_Validate(bool &cancel);
    void dtpInvDate_Change();
    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_FocusEntry();
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdClose_Click();

    QDateTimeEdit *dtpInvDate = nullptr;
    QLineEdit *txtVoucher = nullptr, *txtAmount = nullptr, *txtVendorID = nullptr, *txtPayee = nullptr;
    QPlainTextEdit *txtParticular = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QPushButton *cmdClose = nullptr, *cmdIgnore = nullptr, *cmdSave = nullptr;

private:
    // The voucher whose rows the grid holds; empty when none is loaded.
    QString loaded_;
    // A row typed since the voucher was loaded or the window cleared.
    bool typed_ = false;
    bool settingUp_ = false;
};

#pragma once
// The AP - Others voucher ("Data Entry"): the user locks an other-payables
// account with its vendor, then enters a new voucher or recalls one of that
// account, chooses what it pays on each open item of the account, and saves
// the voucher with its journal in one transaction. The window stays open for
// the next voucher of the same pair until Ignore or Close.
#include "books/DocumentSave.h"
#include "books/payables/EntryWindow.h"
#include "books/payables/VoucherParts.h"
#include "core/SaveStamp.h"
#include "platform/base/Money.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ctlGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAPOthers : public payables::EntryWindow {
    Q_OBJECT
public:
    explicit frmAPOthers(QWidget *parent = nullptr);

    void Form_Load();
    // Writes the proposed next voucher number into the voucher box.
    void GetNextVoucher();

    void Clear_Values();
    void SetTerm(const QString &termsID);
    void SetType(qint16 code);
    void DisplayDebitCredit();
    orl::Money APVAcctAmount() const;
    void InitGridVoucher();
    void LoadReferences();
    orl::Money ComputeTotalVouchers() const;

    // The handlers, for the tests that act as the user.
    void cmdLock_Click();
    void cboAccounts_Enter();
    void cmdVendID_Click();
    void txtVoucher_Validate(bool &cancel);
    void dtpInvDate_Validate();
    void dtpDueDate_Validate(bool &cancel);
    void cboTerms_Validate();
    void txtAmount_Validate(bool &cancel);
    void tabVoucher_Click(int tab);
    void cmdOption0_Click() override;
    void cmdOption1_Click() override;
    void cmdOption2_Click() override;
    void cmdOption3_Click() override;
    void cmdOption4_Click() override;
    void mnuAccount_Click() override;
    void mnuVendors_Click() override;

    QString TransType;
    QString SelectedAccount, SelectedVendor;
    QStringList AccountList, VendorList;
    std::vector<payables::PaymentTerm> TermsList;
    std::vector<payables::PayableType> TypeList;
    orl::Money TotalDebit, TotalCredit;

    QComboBox *cboAccounts = nullptr;
    QPushButton *cmdLock = nullptr;
    QLabel *lblFormName = nullptr;
    QGroupBox *fraInvoice = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtDebits = nullptr;
    QLineEdit *txtCredits = nullptr;
    QLineEdit *txtDifference = nullptr;
    QGroupBox *fraEntry = nullptr;
    ctlGrid *grdVoucher = nullptr;
    ctlGrid *grdAccounts = nullptr;

private:
    // Enter in the account list takes the pair chosen.
    bool enterTaken(QObject *box) override;
    void InitList();
    void InitTerms();
    void InitAPType();
    void InitGrdAccounts();
    void LoadVendor();
    void LoadVoucher(const QString &voucher);
    bool SaveChecks(bool &trade, orl::forms::Hourglass &cursor);
    bool Save_Routine(const std::function<bool()> &checks, const bool &trade);
    // The refusal of the voucher-number checks for an existing AP row, or
    // empty when the row may be edited in this window.
    QString refusalOf(const QString &voucher, bool &information);
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("Voucher")};

    void grdVoucher_FocusEntry();
    void grdVoucher_ValidateEntry(bool &cancel);
    QString overpaidItem(const QString &voucher);
    void grdVoucher_AfterValidate();
    void grdAccounts_FocusEntry();
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();

    QString acceptedVoucher_; // the number last accepted: left again as it is, it is not loaded again
};

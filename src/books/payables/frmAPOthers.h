#pragma once
// The AP - Others voucher ("Data Entry"): the user locks an other-payables
// account with its vendor, then enters a new voucher or recalls one of that
// account, chooses what it pays on each open item of the account, and saves
// the voucher with its journal in one transaction. The window stays open for
// the next voucher of the same pair until Ignore or Close.
#include "books/DocumentSave.h"
#include "books/payables/VoucherParts.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ctlGrid;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;

class frmAPOthers : public QDialog {
    Q_OBJECT
public:
    explicit frmAPOthers(QWidget *parent = nullptr);
    ~frmAPOthers() override;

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
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Ignore
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row
    void cmdOption4_Click();   // Add Row
    void mnuAccount_Click();
    void mnuVendors_Click();

    QString TransType;
    QString SelectedAccount, SelectedVendor;
    QStringList AccountList, VendorList;
    std::vector<payables::PaymentTerm> TermsList;
    std::vector<payables::PayableType> TypeList;
    // Anything the user changed since the window was last loaded or cleared.
    bool Changed = false;
    orl::Money TotalDebit, TotalCredit;

    QMenuBar *menuBar = nullptr;
    QComboBox *cboAccounts = nullptr;
    QPushButton *cmdLock = nullptr;
    QLabel *lblFormName = nullptr;
    QLabel *lblTransType = nullptr;
    QGroupBox *fraInvoice = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtPayee = nullptr;
    QLineEdit *txtVoucher = nullptr;
    QDateTimeEdit *dtpInvDate = nullptr;
    QDateTimeEdit *dtpDueDate = nullptr;
    QComboBox *cboTerms = nullptr;
    QComboBox *cboType = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtDebits = nullptr;
    QLineEdit *txtCredits = nullptr;
    QLineEdit *txtDifference = nullptr;
    QGroupBox *fraEntry = nullptr;
    QTabWidget *tabVoucher = nullptr;
    ctlGrid *grdVoucher = nullptr;
    QLabel *lblTotInvoice = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption2 = nullptr;
    QPushButton *cmdOption3 = nullptr;
    QPushButton *cmdOption4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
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

    void grdVoucher_FocusEntry();
    void grdVoucher_ValidateEntry(bool &cancel);
    QString overpaidItem(const QString &voucher);
    void grdVoucher_AfterValidate();
    void grdAccounts_FocusEntry();
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();

    void markChanged();
    bool discardAsked();

    bool settingUp_ = true;       // the form, not the user, is changing the fields
    QString acceptedVoucher_; // the number last accepted: left again as it is, it is not loaded again
    bool closing_ = false;
};

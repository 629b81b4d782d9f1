#pragma once
// Re-keying the invoice references of one saved AP voucher ("Data Entry",
// "Accounts Payable Voucher"): the header is shown read-only and only the
// voucher's own INVOICE rows change. A row loaded from the books is changed
// where it stands (its other columns and its withholding row stay); a row
// taken off the grid is removed; a new row is added. One opening serves one
// voucher: Save, Ignore and Close end the window.
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>
#include <functional>

class ctlGrid;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmAPVEntryReference : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVEntryReference(QWidget *parent = nullptr);
    ~frmAPVEntryReference() override;

    void Form_Load();

    // The handlers, for the tests that act as the user.
    void txtVoucher_Validate(bool &cancel);
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Ignore
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row
    void cmdOption4_Click();   // Add Row
    void mnuAccount_Click();
    void mnuVendors_Click();
    void DisplayTotInvoice();

    void SetTerm(const QString &termsID);
    void SetType(qint16 code);

    // Anything the user changed since the voucher was loaded.
    bool Changed = false;
    orl::Money TotInvoice;

    QMenuBar *menuBar = nullptr;
    QLabel *lblTransType = nullptr;
    QLineEdit *txtVoucher = nullptr;
    QDateTimeEdit *dtpInvDate = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QLineEdit *txtPayee = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLabel *lblDueDate = nullptr;
    QDateTimeEdit *dtpDueDate = nullptr;
    QLabel *lblType = nullptr;
    QComboBox *cboType = nullptr;
    QLabel *lblTerms = nullptr;
    QComboBox *cboTerms = nullptr;
    QTabWidget *tabVoucher = nullptr;
    ctlGrid *grdInvoice = nullptr;
    QLabel *lblTotInvoice = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption2 = nullptr;
    QPushButton *cmdOption3 = nullptr;
    QPushButton *cmdOption4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void InitGridInvoice();
    void Clear_Values();
    // Why the voucher's invoices may not be re-keyed, or empty when they may.
    QString refusalOf(const QString &voucher);
    void grdInvoice_ValidateEntry(bool &cancel);
    void grdInvoice_AfterValidate();
    bool SaveChecks();
    bool Save_Routine(const std::function<bool()> &checks);
    void markChanged();
    bool discardAsked();
    // Ignore and Close: the window goes, once a change is let go.
    void closeAsked();

    bool settingUp_ = true;
    bool closing_ = false;
};

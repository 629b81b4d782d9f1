#pragma once
// The general AP voucher form ("Data Entry"): one payable at a time, with its
// header, the supplier invoices and their VAT and withholding split, the
// journal whose tax and advance credits the form builds itself and whose AP
// line balances it, the advances applied, the attached documents and the mode
// of payment. It always opens on a new voucher; leaving the voucher box with
// the number of a saved one opens that voucher for editing. Save checks the
// voucher and writes all of it in one transaction.
#include "books/DocumentSave.h"
#include "books/payables/AdvancesPanel.h"
#include "books/payables/VoucherJournal.h"
#include "books/payables/VoucherParts.h"
#include "books/payables/clsJournalEntry.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class clsVendor;
class ctlGrid;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class frmAPVEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVEntry(QWidget *parent = nullptr);
    ~frmAPVEntry() override;

    // What showing the window does first.
    void Form_Load();

    void Clear_Values();
    void InitAPAcct(const QString &acctCode);
    void SetTerm(const QString &termsID);
    void SetType(qint16 code);
    orl::Money APVAcctAmount() const;

    // The handlers, for the tests that act as the user.
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Ignore
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row
    void cmdOption4_Click();   // Add Row
    void txtVoucher_Validate(bool &cancel);
    void txtVendorID_Validate(bool &cancel);
    void acceptVendor(const clsVendor &vendor);
    void cmdVendID_Click();
    void dtpInvDate_Validate(bool &cancel);
    void dtpDueDate_Validate(bool &cancel);
    void cboTerms_Validate();
    void cboType_Validate();
    void txtAmount_Validate(bool &cancel);
    void txtAmount_LostFocus();
    void txtDefaultDept_Validate(bool &cancel);
    void cmdDefaultDept_Click();
    void lvwAdvances_ItemCheck(QTreeWidgetItem *item);
    void cmdChangeAmount_Click();
    void chkDocs_Click(int index);
    void DisplayTotInvoice();
    void DisplayDebitCredit();
    void LoadToJournalEntries();

    QString TransType;
    bool EntryChanged = false;
    std::vector<payables::PaymentTerm> TermsList;
    std::vector<payables::PayableType> PayableTypeList;
    QString PrintVoucher, APYear, APMonth, APSeries;
    QString OriginalTransDate = QStringLiteral("0");
    // The internal number of the voucher on the form ("" while it is new).
    QString VoucherTag;
    // The loaded voucher's save stamp (none for a new one).
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("Voucher")};

    QLabel *lblTransType = nullptr;
    QGroupBox *fraInvoice = nullptr;
    QLineEdit *txtVoucher = nullptr;
    QDateTimeEdit *dtpInvDate = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtPayee = nullptr;
    QLabel *lblType = nullptr;
    QComboBox *cboType = nullptr;
    QLabel *lblTerms = nullptr;
    QComboBox *cboTerms = nullptr;
    QLabel *lblDueDate = nullptr;
    QDateTimeEdit *dtpDueDate = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QCheckBox *chkTaxPayment = nullptr;
    QLineEdit *txtDefaultDept = nullptr;
    QPushButton *cmdDefaultDept = nullptr;
    QLabel *lblDefaultDept = nullptr;

    QTabWidget *tabVoucher = nullptr;
    QWidget *fraFrame2 = nullptr;
    QWidget *fraAdvances = nullptr;
    QWidget *fraFrame5 = nullptr;
    QWidget *ctlItems = nullptr;
    QWidget *fraFrame4 = nullptr;
    ctlGrid *grdInvoice = nullptr;
    QLabel *lblTotInvoice = nullptr;
    QLineEdit *txtWheld = nullptr;
    QTreeWidget *lvwAdvances = nullptr;
    QLineEdit *txtAmountAdvance = nullptr;
    QPushButton *cmdChangeAmount = nullptr;
    ctlGrid *grdAccounts = nullptr;
    ctlGrid *grdAccounts2 = nullptr;
    QLineEdit *txtAPAcct = nullptr;
    QLineEdit *txtAPAcctDesc = nullptr;
    QLineEdit *txtDebits = nullptr;
    QLineEdit *txtCredits = nullptr;
    QCheckBox *chkDocs[6] = {};
    QLineEdit *txtOthers = nullptr;
    QComboBox *cboModeOfPayment = nullptr;

    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption3 = nullptr;
    QPushButton *cmdOption4 = nullptr;
    QPushButton *cmdOption2 = nullptr;

    // The tab indexes as the handlers name them.
    enum Tab { TabReferences = 0, TabAdvances = 1, TabAccounts = 2, TabItems = 3, TabDocuments = 4 };
    // The page shown; tabs hidden at load keep their index.
    int currentTab() const;
    void selectTab(int tab);
    bool tabShown(int tab) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void InitTerms();
    void InitAPType();
    void InitMOP();
    void InitGridInvoice();
    void InitGrdAccounts();
    void InitGrdAdvances();
    void coverMainWindow();

    void grdInvoice_EnterCell(bool &cancel);
    void grdInvoice_ValidateEntry(bool &cancel);
    void grdInvoice_Browse();
    void grdInvoice_AfterValidate();
    void ValidateAtcColumn(QString &criteria, bool &cancel);
    void ComputeInvoiceLine(qint16 row);
    orl::Money GetTaxable() const;
    bool ValidateTaxCodes();

    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_FocusEntry();
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();
    orl::Money RecomputeAPVAmt() const;
    void RefreshVoucherTotals();
    void LoadJournalEntries(const QString &apAcct);
    void FillSubsidiaryColumn();
    bool IsTaxInJournalEntry();

    void LoadAdvancesToApply(const QString &voucher);

    bool ReformatInputVoucher();
    void LoadVoucherToEdit(bool &cancel);
    bool SaveChecks(bool &trade, orl::forms::Hourglass &busy);
    bool Save_Routine(const std::function<bool()> &checks, const bool &trade);
    void WriteVoucher(const QString &voucher, const QDate &date, bool isNew, bool trade, const QString &printed,
                      const QString &year, const QString &month, const QString &series);
    QString changedMeanwhile(const QString &voucher, const QDate &date);

    void setNewVoucherState();
    void markChanged();
    bool discardAsked();

    QString checkedVendor_;       // the vendor code as its check last accepted it
    bool settingUp_ = true;       // the form, not the user, is changing the fields
    payables::AdvancesPanel advances_;
    // What each line of grdAccounts2 credits (withholding or an advance), by row from 1.
    std::vector<payables::LineKind> automaticKinds_;
};

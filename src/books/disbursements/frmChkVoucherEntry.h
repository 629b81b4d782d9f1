#pragma once
// The disbursement voucher form: one check voucher at a time, paying a
// vendor's AP vouchers, expenses directly, or several doctors' vouchers. The
// vouchers ticked, the expense lines and the tax rows feed the CV amount, the
// check amount and the journal, which the form rebuilds at every change. Save
// checks the voucher and writes it with its check, links, lines and tax rows
// in one transaction; a new voucher draws its number there.
#include "core/SaveStamp.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>

class ctlGrid;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class clsCDBDT;

class frmChkVoucherEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmChkVoucherEntry(QWidget *parent = nullptr);
    ~frmChkVoucherEntry() override;

    // The entry points: each opens the form modally and returns when it closes.
    static void NewEntryAP(QWidget *parent = nullptr);
    static void NewEntryExpense(QWidget *parent = nullptr);
    static void NewVariousDr(QWidget *parent = nullptr);
    static void EditEntry(const QString &cvNo, qint16 paidVouchers, bool isVariousDr, QWidget *parent = nullptr);
    // What an entry point sets before the form loads.
    void setEntry(const QString &transType, const QString &editCVNo, qint16 paidVouchers, bool isVariousDr);

    void Form_Load();
    void Clear_Values(bool keepJournal);

    // The handlers, for the tests that act as the user.
    void txtVendorID_Validate(bool &cancel);
    void cmdVendID_Click();
    void dtpCVDate_Validate(bool &cancel);
    void chkTaxPayment_Click();
    void txtCategoryID_Validate(bool &cancel);
    void cmdCategory_Click();
    void txtCVNO_Validate(bool &cancel);
    void cmdCashInBank_Click();
    void txtBank_Validate(bool &cancel);
    void txtCheckNo_GotFocus();
    void txtCheckNo_Validate(bool &cancel);
    // The check date takes the CV date, the payee the CV payee, when entered blank.
    void txtCheckDate_GotFocus();
    void txtCheckPayee_GotFocus();
    void txtCheckDate_Validate(bool &cancel);
    void txtCheckAmount_Validate(bool &cancel);
    void lvwVoucher_ItemCheck(QTreeWidgetItem *item);
    void chkSelectAll_Click();
    void cmdRemove_Click();
    void cmdChangeAmount_Click();
    // Moves to the next tab that is both shown and enabled; on the last
    // usable one nothing changes.
    void NextTab();
    void cmdNext_Click();
    void cmdNext1_Click();
    void cmdNext2_Click();
    void cmdNext3_Click();
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Save & Print
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row

    void RefreshVoucherTotals();
    void RefreshExpenseTotals();
    void ComputeTaxGross();
    void ComputeWithholdingTax();
    void RefreshCheckAmount();
    void FillAccountEntries();
    void GetCVParticular();

    static QString GetNextCheckNo(qint16 bankID, double startNo);
    QString GetNewCVNo(const QString &format);
    void GetInternalNumbersByCVNo(const QString &cvNo, QString &printed, QString &year, QString &month,
                                  QString &series, const QDate &cvDate);
    void DisplayPrintCVNo();
    void SaveCheckAuditLog(const QString &cvNo, const QString &account);

    // The form's state for one opening.
    QString TransType;
    QString EditCVNo;
    qint16 PaidVouchers = 0;
    bool IsVariousDr = false;
    QString LoadedVendorID;
    // The vendor and category whose checks passed: what the loaded vouchers
    // and the journal were made for.
    QString AcceptedVendorID;
    QString AcceptedCategoryID;
    // Cleared once the user declares an undated, unnumbered check.
    bool DatedCheck = true;
    qint16 CheckBankID = 0;
    qint32 CheckRowID = 0;
    QString BankAcct;
    double BankCheckNo = 0;
    double VendorWTXRate = 0;
    double VendorVatRate = 0;
    QString VendorATC;
    bool DueDateUsed = false;
    qint16 ExpenseRowCount = 0;
    // A posted, cancelled or closed-month voucher opens for reading only.
    bool ReadOnly = false;
    // The printed number of the last save.
    QString SavedPrintCVNo;

    QFrame *Frame7 = nullptr;
    QFrame *Frame6 = nullptr;
    QGroupBox *fraCV = nullptr;
    QGroupBox *fraFrame1 = nullptr;
    QGroupBox *fraExpenses = nullptr;
    QGroupBox *fraWTax = nullptr;
    QGroupBox *fraCheck = nullptr;
    QGroupBox *fraAccounts = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdNext1 = nullptr;
    QPushButton *cmdNext2 = nullptr;
    QPushButton *cmdNext3 = nullptr;
    QLabel *lblTransType = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtCVPayee = nullptr;
    QLineEdit *txtCVAmount = nullptr;
    QLineEdit *txtCVNO = nullptr;
    QDateEdit *dtpCVDate = nullptr;
    QLineEdit *txtCVParticular = nullptr;
    QCheckBox *chkTaxPayment = nullptr;
    QLabel *lblCategory = nullptr;
    QLineEdit *txtCategoryID = nullptr;
    QPushButton *cmdCategory = nullptr;
    QLineEdit *txtCategory = nullptr;
    QTabWidget *tabVoucher = nullptr;
    QGroupBox *fraVoucher = nullptr;
    QTreeWidget *lvwVoucher = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdChangeAmount = nullptr;
    QLineEdit *txtAmountAP = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLineEdit *txtExpenses = nullptr;
    ctlGrid *grdWTax = nullptr;
    QLineEdit *txtGross = nullptr;
    QLineEdit *txtVAT = nullptr;
    QLineEdit *txtWheld = nullptr;
    QLineEdit *txtBank = nullptr;
    QPushButton *cmdCashInBank = nullptr;
    QLineEdit *txtCheckNo = nullptr;
    QLineEdit *txtCheckDate = nullptr;
    QLineEdit *txtCheckPayee = nullptr;
    QLineEdit *txtCheckAmount = nullptr;
    QTreeWidget *lvwAccounts = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption2 = nullptr;
    QPushButton *cmdOption3 = nullptr;

    enum Tab { TabVouchers = 0, TabExpenses = 1, TabWTax = 2, TabPayment = 3, TabJournal = 4 };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void changeEvent(QEvent *event) override;

private:
    module1::SaveStamp stamp_{QStringLiteral("CDB"), QStringLiteral("Check Voucher")};
    // Shows the "Next >>" of the tab, the shared one where the tab has none.
    void showNextButtonOf(int tab);
    void InitGrdVoucher();
    void InitGrdAccounts();
    void InitGrdWTax();
    void InitGrdExpenses();
    bool LoadVouchers(const QString &cvNo);
    void LoadVouchersToPay(const QString &cvNo, qint16 &count);
    void LoadCV();
    void LoadCheck(const QString &cvNo);
    void LoadWTax(const QString &cvNo);
    void LoadDetails(const std::vector<std::shared_ptr<clsCDBDT>> &lines);
    void AddToExpenseGrid(QTreeWidgetItem *line);
    void FillSubsidiaryColumn();
    QString ITXCode_Validate(const QString &code);
    bool WithTaxAccountInExpenseTab();
    void SaveVoucherAndValidate(bool print);
    // The save, as books::saveDocument runs it; true once committed.
    bool SaveVoucher(bool print);
    // The checks and questions before the save; false after a refusal.
    bool SaveChecks();
    // The fields' own checks run again before a save; false after a refusal,
    // the focus on its field.
    bool FieldChecksPass();
    bool VatWithoutInputTaxAccount();
    // Save & Print: the check of this voucher only.
    void PrintSavedCheck();
    QString ChangedMeanwhile(const QString &cvNo);
    // The printed number of a voucher and the parts it is counted by.
    struct PrintNumber {
        QString printed, year, month, series;
    };
    // The writes inside the save's transaction: empty when they are done,
    // else the refusal, with the field to go back to.
    QString WriteVoucher(const QString &cvNo, bool isNew, const PrintNumber &print, QWidget *&field);
    // Why the number cannot be this voucher's check at its bank, or empty.
    QString CheckNumberRefusal(const QString &number);
    // The check number as left: put in its form, and with `lookUp` refused
    // when another check of the bank holds it.
    void CheckNumberEntered(bool &cancel, bool lookUp);
    // Shows the tab holding the field and puts the focus there.
    void focusField(QWidget *field);
    void applyTick(QTreeWidgetItem *item, bool ticked);
    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();
    void grdWTax_EnterCell(bool &cancel);
    void grdWTax_ValidateEntry(bool &cancel);
    void grdWTax_AfterValidate();
    QDate bookingDate() const;
    void addJournalLine(const QString &code, const QString &dept, const QString &description, orl::Money debit,
                        orl::Money credit, bool isDebit);

    bool settingUp_ = true;
    bool ticking_ = false;
    bool refocusing_ = false;
};

#pragma once
// The suppliers' AP voucher ("Data Entry"): a voucher built from purchase
// documents of the inventory ("IN") or the fixed-asset system ("FA"). A new
// voucher fills itself from the documents handed over (an invoice row per
// amount line with its VAT and withholding, the items, the header, the
// vendor's advances) and its journal is always computed, never typed. Save
// checks it and writes it in one transaction that also stamps every document;
// a saved voucher that is not posted reopens for editing through Edit.
#include "books/DocumentSave.h"
#include "books/payables/AdvancesPanel.h"
#include "books/payables/PurchaseJournal.h"
#include "books/payables/VoucherJournal.h"
#include "core/SaveStamp.h"
#include "platform/base/Money.h"
#include "purchases/clsRR.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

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

class frmAPVEntryPurchase : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVEntryPurchase(QWidget *parent = nullptr);
    ~frmAPVEntryPurchase() override;

    // The two ways in; both show the window modally and maximised and return
    // when it has closed.
    static void NewEntry(clsRRCollection &documents, const QString &paramRRSource, QWidget *parent = nullptr);
    static void Edit(const QString &voucher, QWidget *parent = nullptr);

    // What the entry points set before the load, for the tests that open the
    // window themselves.
    void prepareNew(clsRRCollection &documents, const QString &paramRRSource);
    void prepareEdit(const QString &voucher);
    // False when the window is not to be shown: a document another voucher
    // took up after the list was loaded, said so in a message.
    bool Form_Load();

    struct APTypeEntry { qint16 Code = 0; QString Description, APAcct; };
    struct TermsEntry { QString TermsID, Terms; QVariant NoDays; };

    // Window state.
    QString EntryMode;
    clsRRCollection *RrCollection = nullptr;
    QString RRSource;
    QString EditVoucher;
    qint16 Changed = 0;
    orl::Money TotalDebit, TotalCredit, TotalInvoice;
    std::vector<APTypeEntry> APTypes;
    std::vector<TermsEntry> rsTerms;
    qint16 TermDays = 0;
    QString ChosenTermsID;   // the tag of the terms box

    // Invoice grid columns.
    using InvCol = payables::purchase::InvCol;
    using enum payables::purchase::InvCol;
    enum AcctCol : qint16 { acCode = 1, acDept, acDesc, acDebit, acCredit, acSub, acTitle };
    enum AdvCol { advNo = 0, advVoucher, advDate, advCode, advPayee, advOrig, advOutstanding, advApply, advBalance, advSource };
    enum Tab { TabReferences = 0, TabAdvances = 1, TabAccounts = 2, TabItems = 3, TabDocuments = 4 };

    // Operations the parts of the window share.
    void Clear_Values();
    void InitMOP();
    void InitTerms();
    void SetTerm(const QString &termsID);
    void SetDueDate();
    void InitAPType();
    void SetType(qint16 code);
    void UpdateAccountEntries();
    void ComputeDRCR();
    void DisplayDebitCredit();
    void DisplayTotInvoice();
    void GridComputeInvoiceAmount(qint16 row);
    void ValidateAtcColumn(qint16 row, QString &code, bool &cancel, bool always);
    bool VatRateAccepted(const QString &text);
    void LoadAdvancesToApply();
    orl::Money RecomputeAPVAmt() const;
    void RefreshVoucherTotals();
    bool LoadRR();
    void LoadRRItemGrid(const QString &recordNumber);
    void LoadVoucher();
    QString GetAPAcct_APType(const QString &code) const;
    orl::Money APVAcctAmount(const QString &account) const;
    qint16 chosenTypeCode() const;

    // Handlers, for the tests that act as the user.
    void cmdOption0_Click();   // Save
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row
    void cmdOption4_Click();   // Add Row
    void tabVoucher_Click(int previousTab);
    void txtVoucher_Validate(bool &cancel);
    void dtpInvDate_Validate(bool &cancel);
    void dtpDueDate_Validate(bool &cancel);
    void txtVendorID_Validate(bool &cancel);
    void cmdVendID_Click();
    void cboTerms_Validate();
    void cboType_Click();
    void txtDefaultDept_Validate(bool &cancel);
    void cmdDefaultDept_Click();
    void txtAmount_Validate(bool &cancel);
    void lvwAdvances_ItemCheck(QTreeWidgetItem *item);
    void cmdChangeAmount_Click();
    void chkDocs_Click(int index);
    void grdInvoice_ValidateEntry(bool &cancel);
    void grdInvoice_Browse();
    void grdInvoice_AfterValidate();
    void markChanged();

    int currentTab() const;
    void selectTab(int tab);
    bool tabShown(int tab) const;

    QLabel *lblTransType = nullptr;
    QGroupBox *fraInvoice = nullptr;
    QLineEdit *txtVoucher = nullptr;
    QDateTimeEdit *dtpInvDate = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtPayee = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QComboBox *cboTerms = nullptr;
    QDateTimeEdit *dtpDueDate = nullptr;
    QLabel *lblType = nullptr;
    QComboBox *cboType = nullptr;
    QLineEdit *txtDefaultDept = nullptr;
    QPushButton *cmdDefaultDept = nullptr;
    QLabel *lblDefaultDept = nullptr;
    QLineEdit *txtAmount = nullptr;

    QTabWidget *tabVoucher = nullptr;
    QWidget *fraFrame2 = nullptr;
    QWidget *fraAdvances = nullptr;
    QWidget *fraFrame5 = nullptr;
    QWidget *fraFrame4 = nullptr;
    ctlGrid *grdInvoice = nullptr;
    QLabel *lblTotInvoice = nullptr;
    QTreeWidget *lvwAdvances = nullptr;
    QLineEdit *txtAmountAdvance = nullptr;
    QPushButton *cmdChangeAmount = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLabel *lblDR = nullptr;
    QLabel *lblCR = nullptr;
    ctlGrid *ctlItems = nullptr;
    QComboBox *cboModeOfPayment = nullptr;
    QCheckBox *chkDocs[6] = {};
    QLineEdit *txtOthers = nullptr;

    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption2 = nullptr;
    QPushButton *cmdOption3 = nullptr;
    QPushButton *cmdOption4 = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("Voucher")};
    void InitGridInvoice();
    void InitGrdAccounts();
    void InitGrdAdvances();
    void InitGridItems();
    void LoadRRItem(IInvHeader &document, const bool &first);
    void FillSubsidiaryColumn();
    bool ValidateTaxCodes();
    // Empty when saved; otherwise what changed meanwhile, to be shown after the rollback.
    bool SaveChecks(bool &trade, orl::forms::Hourglass &cursor);
    bool Save_Routine(const std::function<bool()> &checks, const bool &trade, orl::forms::Hourglass &cursor);
    QString WriteVoucher(const QString &voucher, bool trade, const QString &printed, const QString &year,
                         const QString &month, const QString &series);
    QString StampDocuments(const QString &voucher);
    QStringList DocumentsOnRows() const;
    QString EditedVoucherChanged(const QString &voucher);
    void GetInternalNumbers(QString &printed, const QString &voucher, QString &year, QString &month, QString &series);

    bool settingUp_ = true;   // the window, not the user, changes the fields
    payables::AdvancesPanel advances_;
    // What made each line of grdAccounts, by row from 1, as the journal was last computed.
    std::vector<payables::LineKind> journalKinds_;
    bool tabBusy_ = false;
    int shownTab_ = 0;
};

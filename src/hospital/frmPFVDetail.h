#pragma once
// "PF Vouchers": the doctors' professional fees fetched from the hospital,
// listed by payment source, one doctor's picked and checked, and saved as
// one AP voucher payable to that doctor.
#include "core/SaveStamp.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ctlGrid;

// One journal line of the voucher being saved.
struct clsAccountEntry {
    QString Code;
    QString Dept;
    QString Description;   // empty: the account's title
    orl::Money Debit;
    orl::Money Credit;
    QString AccountNum;
};

// The voucher's lines keyed as the save merges them, in the order their keys
// first came.
class PFVoucherLines {
public:
    // Adds to the line of `key`, or makes it.
    void debit(const QString &key, const QString &code, orl::Money amount, const QString &accountNum = QString());
    void credit(const QString &key, const QString &code, orl::Money amount, const QString &dept = QString(),
                const QString &description = QString());
    const std::vector<clsAccountEntry> &lines() const { return lines_; }
    orl::Money totalDebit() const;
    orl::Money totalCredit() const;

private:
    clsAccountEntry &line(const QString &key, const QString &code);
    std::vector<QString> keys_;
    std::vector<clsAccountEntry> lines_;
};

class frmPFVDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmPFVDetail(QWidget *parent = nullptr);
    ~frmPFVDetail() override;

    // Sub-items of a listed transaction (column = sub-item + 1).
    enum Column {
        colPatient = 0, colTrans, colHemo, colDate, colVendor, colCode, colDoctor, colReceipt, colAmount, colHC,
        colHouseCase, colBankCharge, colVoucher, colSC, colVatPct, colVat, colTaxPct, colTax, colHandling, colNet,
        colDrCode, colDrTitle, colAccount, colIndex
    };

    QLineEdit *txtVoucherNum = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QPushButton *cmdRetrieve = nullptr;
    QPushButton *cmdPHICTransactions = nullptr;
    QPushButton *cmdLoad = nullptr;
    QPushButton *cmdLoadSpec = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QLineEdit *txtBatch[3] = {};
    QPushButton *cmdBatch[3] = {};
    QTreeWidget *lvwUnallocated[3] = {};
    QTabWidget *SSTab2 = nullptr;
    QTreeWidget *lvwAllocated = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QPushButton *cmdRemove = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLineEdit *txtNet = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLineEdit *txtExpenses = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdClose = nullptr;

    void Form_Load();

    // Handlers, as the buttons and lists run them.
    void cmdRetrieve_Click();
    void cmdPHICTransactions_Click();
    void cmdLoad_Click();
    void cmdLoadSpec_Click();
    void cmdBatch_Click(int index);
    void chkSelectAll_Click();
    void cmdRemove_Click();
    void cmdIgnore_Click();
    void cmdClose_Click();
    void cmdSave_Click();
    void lvwUnallocated_DblClick(int index);

    // The withholding account of a rate in percent; DrWTaxCode when no
    // withholding code of professional fees has the rate or its account.
    static void GetAccountByTaxRate(double rate, QString &taxCode, QString &accountCode);
    static QString ExtractNumber(const QString &text);
    static QString GetKey(const QString &first, const QString &second);
    qint32 GetSelectedCount() const;

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("PF Voucher")};
    // The voucher was posted when this window loaded it.
    bool postedAtLoad_ = false;
    // An expense line typed since the voucher was loaded or the form cleared.
    bool typed_ = false;
    void buildLayout();
    void InitializeList(QTreeWidget *list);
    void LoadDetails(int tab, bool assigned, const QString &fromDate, const QString &toDate, const QString &doctor);
    void RemoveItems();
    void ReviewAssignedTransactions(int tab);
    void DisplayTotal();
    void GetInfo(QString &vendorCode, QString &vendorName) const;
    QString GetNewKey();
    void Clear_Form();
    void Upload(const QString &day);
    void UploadPhic(const QString &start, const QString &end);
    void moveDoctor(int tab, bool logEach);
    QTreeWidgetItem *copyRow(QTreeWidgetItem *from, QTreeWidget *to, int index);
    void sortOnClick(QTreeWidget *list, int column);

    void txtVoucherNum_Validate(bool &cancel);
    void InitGrdExpenses();
    void RefreshExpenseTotals();
    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();

    // The save's own steps; a refusal names what stops it, after the rollback.
    bool SaveChecks(PFVoucherLines &lines, orl::Money &payable);
    QString checkBeforeSave(PFVoucherLines &lines, orl::Money &payable);
    std::vector<const QTreeWidgetItem *> releasedRows() const;
    QString changedMeanwhile(const QString &voucher, bool isNew, const QDate &date);
    void SaveVoucher(const PFVoucherLines &lines, orl::Money payable, const QString &voucher, bool isNew,
                     const QDate &date);
    QString GetDisplayVoucher(const QString &voucher);
    void SavePFVoucherAuditLog(const QString &seqNo, const QString &voucher, bool isNew);

    qint32 keyCounter_ = 0;
    bool building_ = false;
};

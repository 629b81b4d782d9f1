#pragma once
// The manual credit memo ("Data Entry"): a credit a payee gives against one
// of its AP vouchers, kept as an AP row of its own under a "CM" number with a
// negative amount, its account lines and its invoice lines. Leaving the
// number box opens a saved memo for editing; Save checks the memo and writes
// all of it, with the number drawn from the series, in one transaction.
#include "books/DocumentSave.h"
#include "books/payables/VoucherParts.h"
#include "core/SaveStamp.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class ctlGrid;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QHBoxLayout;
class QVBoxLayout;

class frmCreditMemoEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmCreditMemoEntry(QWidget *parent = nullptr);
    ~frmCreditMemoEntry() override;

    virtual void Form_Load();
    virtual void Clear_Values();
    void SetTerm(const QString &termsID);
    void SetType(qint16 code);
    void DisplayTotInvoice();
    std::optional<orl::Money> invoiceTotalWith(qint16 row, orl::Money value) const;

    // The handlers, for the tests that act as the user.
    virtual void txtVoucher_Validate(bool &cancel);
    void txtReference_Validate(bool &cancel);
    void txtVendorID_Validate(bool &cancel);
    void cmdVendID_Click();
    void dtpInvDate_Validate(bool &cancel);
    void cboTerms_Validate();
    void dtpDueDate_Validate(bool &cancel);
    void txtAmount_Validate(bool &cancel);
    void chkNew_Click();
    virtual void cmdOption_0_Click();   // Save
    virtual void cmdOption_1_Click();   // Ignore
    void cmdOption_2_Click();   // Close

    QString TransType;
    std::vector<payables::PaymentTerm> PaymentTerms;
    std::vector<payables::PayableType> PayableTypes;

    QLabel *lblTransType = nullptr;
    QLineEdit *txtVoucher = nullptr;
    QCheckBox *chkNew = nullptr;
    QLineEdit *txtReference = nullptr;
    QDateTimeEdit *dtpInvDate = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtPayee = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QComboBox *cboType = nullptr;
    QComboBox *cboTerms = nullptr;
    QDateTimeEdit *dtpDueDate = nullptr;
    QTabWidget *tabVoucher = nullptr;
    QWidget *fraReferences = nullptr;
    QWidget *fraAccounts = nullptr;
    ctlGrid *grdInvoice = nullptr;
    QLabel *lblTotInvoice = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QPushButton *cmdOption[3] = {nullptr, nullptr, nullptr};

    enum InvCol : qint16 { invNo = 1, invDate = 4, invAmount = 5 };
    enum AcctCol : qint16 { acCode = 1, acDesc = 2, acDebit = 3, acCredit = 4 };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void InitGridInvoice();
    virtual void InitGrdAccounts();
    void InitTerms();
    virtual void InitAPType();
    void grdInvoice_ValidateEntry(bool &cancel);
    virtual void grdInvoice_AfterValidate();
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_FocusEntry();
    virtual void LoadMemo(const QString &number);
    // Empty when saved; otherwise what changed meanwhile, shown after the rollback.
    bool SaveChecks(orl::forms::Hourglass &cursor, QString &typed, bool &exists, bool &editing);
    bool SaveMemo(const std::function<bool()> &checks, const QString &typed, const bool &exists, const bool &editing);
    // Read again inside a save: why an edited memo can no longer be written
    // (deleted, cancelled, posted, paid, or its stored month closed), or empty.
    static QString MemoChangedMeanwhile(const QString &number);
    // A memo whose stored month is closed is neither edited nor redated.
    static bool StoredMonthClosed(const QString &number);
    // A new memo's number another document holds: the message, or empty.
    static QString NumberTaken(const QString &number);
    // The credited voucher as the books hold it now: the save's checks read
    // it before their questions, and another workstation may have deleted or
    // cancelled it, or moved it to another vendor (tested when `vendor` is
    // given), since. Empty while the memo may credit it.
    static QString CreditedChangedMeanwhile(const QString &reference, const QString &vendor);
    // A memo of `amount` (as typed, positive) credits no more than the voucher
    // still owes, read now (payables::leftToCredit, the memo `memo` itself
    // left out): the refusal, or empty.
    static QString CreditBeyondBalance(const QString &reference, const QString &memo, orl::Money amount);
    // The save's checks of the number (a typed one begins with "CM" unless
    // `typed` is false), the vendor, the payable type and the terms: false
    // after the box of the first that refuses.
    bool MemoHeaderChecked(bool typed);
    // False, after one box naming the line, when a journal line (in these
    // columns) has an amount and no account.
    bool MemoAccountsNamed(qint16 codeCol, qint16 debitCol, qint16 creditCol);
    // Inside a save: the memo's INVOICE rows replaced by the invoice grid's
    // lines that have a number (in the columns of the number, date, amount).
    void WriteMemoInvoices(const QString &number, const QString &period, qint16 noCol, qint16 dateCol,
                           qint16 amountCol);
    bool referencesShown() const;
    // What clearing the form does alike for both memo windows: the
    // particulars, the state and the lists at their first choice and the
    // dates today; a grid left with one empty row (the columns given
    // cleared); and the number a new memo would take, when one is ticked.
    void ClearHeader();
    static void ClearRow(ctlGrid *grid, std::initializer_list<qint16> cols);
    void ShowNextNumber();

    // The account grid's columns, which the supplier form lays out otherwise.
    // The credited voucher and the amount come from a return, unchecked here.
    bool fromReturn_ = false;
    qint16 colDesc_ = acDesc, colDebit_ = acDebit, colCredit_ = acCredit;
    QVBoxLayout *buttons_ = nullptr;
    QHBoxLayout *top_ = nullptr;

    orl::Money totInvoice_;
    // The number the number box's check last found new or opened for editing.
    QString checkedNumber_;
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("Credit Memo")};
};

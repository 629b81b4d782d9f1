#pragma once
// The debit memo window: money that leaves a bank account without a check.
// A memo names a bank, a date, a vendor, an amount and particulars; it pays
// open AP vouchers of the vendor, carries withholding lines, supplier
// invoices and its journal, and is saved in one transaction in the check
// voucher tables under a number of the debit memo series. The window stays
// open for one memo after another; typing a saved memo's number opens it
// again for editing while it is unposted.
#include "core/SaveStamp.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <set>

class ctlGrid;
namespace orl::db {
class Recordset;
}
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmDebitMemo : public QDialog {
    Q_OBJECT
public:
    explicit frmDebitMemo(QWidget *parent = nullptr);
    ~frmDebitMemo() override;

    void Form_Load();
    void Clear_Values(bool KeepNumber);
    void LoadCV(const QString &cvNo);

    // The handlers, for the tests that act as the user.
    void cmdCashInBank_Click();
    void txtBank_Validate(bool &cancel);
    void cmdVendID_Click();
    void txtVendorID_Validate(bool &cancel);
    void txtCVAmount_Validate(bool &cancel);
    void txtCVAmount_LostFocus();
    void cmdVoucher_Click();
    void txtCVNO_Validate(bool &cancel);
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Ignore
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row
    void tabVoucher_Click();
    void cmdNext1_Click();
    void cmdNext2_Click();
    void cmdNext3_Click();

    // The pages' procedures.
    bool LoadVouchers();
    orl::Money RecomputeAPVAmt();
    void GetCVParticular();
    void pickup_amount();
    void ComputeTaxGross();
    orl::Money RecomputeWheldAmt();
    orl::Money RecomputeIncentives();
    void LoadWTax(const QString &cvNo);
    void FillAccountEntries();
    void checkDRCR();
    orl::Money ComputeAPTrade();
    orl::Money ComputeAPNonTrade();
    orl::Money RecomputeAcct(const QString &acctCode);
    void DisplayTotInvoice();
    std::optional<orl::Money> invoiceTotalWith(qint16 row, orl::Money value) const;
    bool SaveVoucher();
    QString GetNewNumber();
    void SaveCDBAuditLog(const QString &cvNo, const QString &acctCode);

    // The window's state, one set per window.
    QString TransType;
    QString LoadedVendorID;
    // The vendor whose check passed: the one the listed vouchers are of.
    QString AcceptedVendorID;
    // The saved memo being edited; kept when its vendor changes, so the
    // save goes on editing that memo.
    QString LoadedCVNo;
    qint16 SelectedBankId = 0;
    QString SelectedBankAcct;
    orl::Money LastAmtToPay, LastAPVAmount;
    bool ResetPending = false;
    bool Saved = false;
    orl::Money TotInvoice, APTradeTotal, APNonTradeTotal, TotalTaxGross, TotalWheld, TotalIncentives, RowGross,
        NetAfterTax, APVTotal;

    QLabel *lblTransType = nullptr;
    QLineEdit *txtBank = nullptr;
    QPushButton *cmdCashInBank = nullptr;
    QDateEdit *dtpCVDate = nullptr;
    QLineEdit *txtCVNO = nullptr;
    QPushButton *cmdVoucher = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtCVAmount = nullptr;
    QLineEdit *txtCVPayee = nullptr;
    QLineEdit *txtCVParticular = nullptr;
    QTabWidget *tabVoucher = nullptr;
    QGroupBox *fraVoucher = nullptr;
    ctlGrid *grdVoucher = nullptr;
    ctlGrid *grdWTax = nullptr;
    QLabel *lblTotgross = nullptr;
    ctlGrid *grdInvoice = nullptr;
    QLabel *lblTotInvoice = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLabel *lblDR = nullptr;
    QLabel *lblCR = nullptr;
    QPushButton *cmdNext1 = nullptr;
    QPushButton *cmdNext2 = nullptr;
    QPushButton *cmdNext3 = nullptr;
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption1 = nullptr;
    QPushButton *cmdOption2 = nullptr;
    QPushButton *cmdOption3 = nullptr;

    enum Tab { TabVouchers = 0, TabWTax = 1, TabInvoice = 2, TabAccounts = 3 };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    module1::SaveStamp stamp_{QStringLiteral("CDB"), QStringLiteral("Debit Memo")};
    void InitGrdVoucher();
    void InitGrdAccounts();
    void InitGrdInvoice();
    void InitGrdWTax();
    // True when the window may close (the question answered Yes, or none asked).
    bool Form_Unload();
    void blankRow1(ctlGrid *grid, qint16 firstCol);
    void recomputeWTaxRow(qint16 row);
    void refreshWTaxTotals();
    void grdVoucher_FocusEntry();
    void grdVoucher_ValidateEntry(bool &cancel);
    void grdVoucher_AfterValidate();
    void grdWTax_AfterValidate();
    void grdWTax_Browse();
    void grdInvoice_ValidateEntry(bool &cancel);
    void grdInvoice_AfterValidate();
    void grdAccounts_GotFocus();
    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_FocusEntry();
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();
    bool saveChecks();
    // The save's checks of the Document # box, each with its message.
    bool documentOnFile();
    bool documentFree();
    // Set when the box's own check refused without a word (an unknown
    // number, a check voucher's): the save that ran it then says why.
    bool CVNoRefusedSilently = false;
    // What another workstation did to the memo being edited, or empty.
    QString ChangedMeanwhile(const QString &cvNo);
    // The writes inside the save's transaction: empty when they are done,
    // else the refusal.
    QString WriteMemo(const QString &cvNo, bool editing);
    // The month a stored memo is booked in: its period, else its date's month.
    static QString storedMonth(const orl::db::Recordset &rs);
    void focusField(QWidget *field);
    void moveFocusOn();

    // The cells of withholding line 1 the user typed: the page step writes
    // only the others.
    std::set<qint16> wtaxTyped_;
    bool settingUp_ = true;
    bool refocusing_ = false;
    bool closing_ = false;
};

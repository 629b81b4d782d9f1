#pragma once
// The credit memo for a return to a supplier ("Data Entry"): opened on one
// posted return of the inventory, it proposes the memo's journal from the
// return (payable, discount, free goods, the items, input tax) and the
// credited voucher the returned goods were paid on. Its save writes the memo
// and stamps the return with it, once only, in one transaction.
#include "books/payables/frmCreditMemoEntry.h"
#include "core/SaveStamp.h"

class QLineEdit;

class frmCreditMemoEntrySupplier : public frmCreditMemoEntry {
    Q_OBJECT
public:
    explicit frmCreditMemoEntrySupplier(QWidget *parent = nullptr);

    // Set by the opener before Form_Load.
    QString RecordNumber;

    void Form_Load() override;
    void Clear_Values() override;
    void txtVoucher_Validate(bool &cancel) override;
    void cmdOption_0_Click() override;   // Save
    bool SaveChecks(orl::forms::Hourglass &cursor, bool &fromSeries, QString &typed, bool &exists, bool &trade);
    void cmdOption_1_Click() override;   // Ignore
    void cmdOption_3_Click();            // Delete Row
    void cboType_Click();
    void DisplayDebitCredit();
    void UpdateAccountEntries();
    void LoadVoucher();

    QString ReturnRecordNumber, FreeGoodsRecordNumber;
    bool IsDonation = false;
    // The voucher the returned goods were paid on (its own number).
    QString CreditedVoucher;
    // The return names a voucher the books do not hold: said at the load,
    // and the memo is not opened.
    bool CreditedNotOnFile = false;

    QLineEdit *txtDebits = nullptr, *txtCredits = nullptr, *txtDifference = nullptr;
    QPushButton *cmdDeleteRow = nullptr;

    enum SupInvCol : qint16 { sinvNo = 1, sinvRR, sinvPO, sinvDate, sinvAmount, sinvFree, sinvReturnRec, sinvFreeRec,
                              sinvDiscount, sinvVAT };
    enum SupAcctCol : qint16 { sacCode = 1, sacDept, sacDesc, sacDebit, sacCredit };

protected:
    void InitGridInvoice() override;
    void InitGrdAccounts() override;
    void InitAPType() override;
    void LoadMemo(const QString &number) override;

private:
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("Credit Memo")};
    void LoadRR();
    void ComputeDRCR();
    void EnableGrdAccount(bool description);
    void addLine(const QString &code, orl::Money amount, bool debit, const QString &fallbackDescription = QString());

    bool building_ = false;
    // The number "&Ignore" proposed: saved, it is drawn from the series again.
    QString proposed_;
};

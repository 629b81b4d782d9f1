#pragma once
// "Journal Voucher": applies the payable amount of a saved journal batch to
// open AP vouchers picked vendor by vendor. The save rewrites the batch's
// payment links, links what no voucher receives to the batch's remainder
// voucher and registers it; the batch itself is never changed.
#include "books/payables/ApplyWindow.h"
#include "platform/base/Money.h"

#include <QDate>

class QLineEdit;

class frmJournEntryVP : public payables::ApplyWindow {
    Q_OBJECT
public:
    explicit frmJournEntryVP(QWidget *parent = nullptr);
    ~frmJournEntryVP() override;

    void Form_Load();
    orl::Money RecomputeAPVAmt() const;

    // The handlers, for the tests that act as the user.
    void txtBatch_Validate(bool &cancel);
    void grdVoucher_ValidateEntry(bool &cancel);
    void grdVoucher_AfterValidate();
    void tabVoucher_Click(int tab);
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Ignore
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row

    QLineEdit *txtBatch = nullptr, *txtBatchDate = nullptr;

protected:
    void reject() override;

private:
    void InitGrdVoucher();
    void InitGrdAccounts();
    void Clear_Values();
    void LoadJV(const QString &batch);
    void LoadPayableAmount(const QString &batch);
    bool SaveVoucher();
    // The save's transaction: empty when written, else the refusal to show.
    QString WriteLinks();
    // True when the window may close (nothing loaded, or the user agreed).
    bool mayUnload();
    // The window goes once mayUnload lets it.
    void unloadAsked();

    // The batch whose lines and payable amount the window holds.
    QString loadedBatch_;
    QDate batchDate_;
    bool closing_ = false;
};

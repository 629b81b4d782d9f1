#pragma once
// "Journal Voucher": applies the payable amount of a saved journal batch to
// open AP vouchers picked vendor by vendor. The save rewrites the batch's
// payment links, links what no voucher receives to the batch's remainder
// voucher and registers it; the batch itself is never changed.
#include "platform/base/Money.h"

#include <QDialog>

class ctlGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmJournEntryVP : public QDialog {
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

    QLabel *lblTransType = nullptr;
    QLineEdit *txtBatch = nullptr, *txtBatchDate = nullptr, *txtVPAmount = nullptr, *txtTotal = nullptr;
    QPlainTextEdit *txtCVParticular = nullptr;
    QTabWidget *tabVoucher = nullptr;
    QGroupBox *fraVoucher = nullptr, *fraAccounts = nullptr;
    ctlGrid *grdVoucher = nullptr, *grdAccounts = nullptr;
    QPushButton *cmdOption0 = nullptr, *cmdOption1 = nullptr, *cmdOption2 = nullptr, *cmdOption3 = nullptr;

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

    QString entryMode_;
    // The batch whose lines and payable amount the window holds.
    QString loadedBatch_;
    QDate batchDate_;
    orl::Money payable_;
    bool clearing_ = false;
    bool settingUp_ = false;
    bool closing_ = false;
};

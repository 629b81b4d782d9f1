#pragma once
// "Check Voucher": applies a saved check voucher to the open AP vouchers of
// its vendor. The save rewrites the voucher's payment links, links what no
// AP voucher receives to a remainder voucher of its own and registers that
// remainder; the voucher's journal, check and amounts are never changed.
#include "books/payables/ApplyWindow.h"
#include "platform/base/Money.h"

class QLineEdit;

#include <QString>
#include <utility>
#include <vector>

namespace payables {
// An applying document's amounts per AP voucher, read again inside its save:
// the refusal naming the first voucher that is gone, cancelled, or whose rows
// together no longer fit its open balance (what other live documents left of
// it), or empty when every voucher's rows fit. `book` is "CV" or "JV", the
// book of the document `doc` whose own links are being rewritten.
QString appliedBeyondBalance(const QString &doc, const QString &book,
                             const std::vector<std::pair<QString, orl::Money>> &rows);
// A voucher's open balance (payables::openBalance) as another document sees
// it: the links of `doc` of `book` left out.
orl::Money openBalanceBesides(const QString &voucher, const QString &doc, const QString &book);
} // namespace payables

class frmChkVoucherVP2 : public payables::ApplyWindow {
    Q_OBJECT
public:
    explicit frmChkVoucherVP2(QWidget *parent = nullptr);
    ~frmChkVoucherVP2() override;

    // Set by the opener before Form_Load; IsSaved read after the window closed.
    bool IsManualEntry = false;
    QString CVNo;
    bool IsSaved = false;

    void Form_Load();
    orl::Money RecomputeAPVAmt() const;
    // The key a remainder of this check voucher is linked and registered under.
    static QString RemainderVoucher(const QString &cvNo);

    // The handlers, for the tests that act as the user.
    void txtCVNO_Validate(bool &cancel);
    void txtCVNO_F1();
    void cmdVend_Click();
    void grdVoucher_ValidateEntry(bool &cancel);
    void grdVoucher_AfterValidate();
    void tabVoucher_Click(int tab);
    void cmdOption0_Click();   // Save
    void cmdOption1_Click();   // Ignore
    void cmdOption2_Click();   // Close
    void cmdOption3_Click();   // Delete Row

    QLineEdit *txtCVNO = nullptr, *txtCVDate = nullptr, *txtVendorID = nullptr, *txtCVPayee = nullptr,
              *txtCVAmount = nullptr, *txtCheck = nullptr;
    QPushButton *cmdVend = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitGrids();
    void Clear_Values();
    void startOver();
    // False when the CV was refused (not on file, or cancelled).
    bool LoadCV(const QString &cvNo);
    void LoadPayableAmount(const QString &cvNo);
    bool SaveVoucher();
    // The save's transaction: empty when written, else the refusal to show.
    QString WriteLinks();
};

#pragma once
// "Bank Reconciliation Entry": the reconciliation of one bank account for
// one month. The balance per bank statement is typed (and the previous
// balance per book while it is 0); Refresh recomputes the rest from the
// books; Save stores it and prints it.
#include "bank/clsBankRecon.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

class ctlGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmBankRecon : public QDialog {
    Q_OBJECT
public:
    explicit frmBankRecon(QWidget *parent = nullptr);
    ~frmBankRecon() override;

    // Shows the window modally for the period "yyyyMM" and GL bank account;
    // 0 once it has closed.
    qint16 ShowDialog(const QString &period, const QString &glBank);
    orl::Money AdjustedBookBalance();
    // The book balance given plus the adjustments listed; none past the range.
    std::optional<orl::Money> adjustedFrom(const orl::Money &book) const;

    QGroupBox *frame1 = nullptr;
    QLineEdit *txtPeriod = nullptr;
    QLineEdit *txtBank = nullptr;
    QLabel *lblLastEdited = nullptr;
    QTabWidget *sstabRecon = nullptr;
    QLineEdit *txtPreviousBalancePerBook = nullptr;
    QLineEdit *txtDisbursements = nullptr;
    QLineEdit *txtBookBalance = nullptr;
    ctlGrid *grdRecon = nullptr;
    QLineEdit *txtBankBalance = nullptr;
    QLineEdit *txtDeposit = nullptr;
    QPushButton *cmdDepositInTransit = nullptr;
    QLineEdit *txtOutstanding = nullptr;
    QPushButton *cmdOutstanding = nullptr;
    QLineEdit *txtBookAdj = nullptr;
    QLineEdit *txtBankAdj = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdRefresh_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdOutstanding_Click();
    void cmdDepositInTransit_Click();

    // The record shown (for tests and the printout).
    const clsBankRecon &record() const { return *recon_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Initgrid();
    void LoadReconDetails(bool refresh);
    orl::Money AdjustedBankBalance();
    // The amounts of the adjustments listed, as the grid shows them.
    QStringList reconItems() const;
    void showAdjusted();
    void txtBankBalance_Validate(bool &cancel);
    void txtPreviousBalancePerBook_Validate(bool &cancel);
    // The typed previous balance; false (and the message shown) when it is
    // no amount the window can hold.
    bool readPrevious(orl::Money &value);

    QString period_;
    QString glBank_;
    std::unique_ptr<clsBankRecon> recon_;
};

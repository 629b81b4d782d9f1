#pragma once
// The older "Cleared Checks Data Entry": one bank account as of one date.
// Its first tab lists the account's transactions up to the date that had not
// cleared before it; its "Book" and "Bank" tabs show the reconciliation as of
// the date. It keeps nothing: only the balance per bank can be typed, to see
// the adjusted balances agree. No menu opens it; an opener sets the four
// properties and shows it. Each return to it from another of the program's
// windows reads the list and the figures again.
#include "bank/ChkClearList.h"
#include "platform/base/Money.h"

#include <QDate>
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmChkClear : public QDialog, public chkclear::ListParts {
    Q_OBJECT
public:
    explicit frmChkClear(QWidget *parent = nullptr);

    QDate PeriodDate;
    QString BankAcct;
    qint16 BankId = 0;
    QString Bank;

    orl::Money AdjustedBookBalance();
    // Loads the window for the properties and refreshes it, as its first
    // showing does.
    void Form_Load();
    void LoadReportDetails();

    QGroupBox *frame1 = nullptr;
    QLineEdit *txtPeriodDate = nullptr;
    QLineEdit *txtBank = nullptr;
    QGroupBox *fraBook = nullptr;
    QLineEdit *txtBookBalance = nullptr;
    QTreeWidget *lvwRecon = nullptr;
    QGroupBox *fraBank = nullptr;
    QLineEdit *txtBankBalance = nullptr;
    QLineEdit *txtDeposit = nullptr;
    QPushButton *cmdDeposit = nullptr;
    QLineEdit *txtOutstanding = nullptr;
    QPushButton *cmdOutstanding = nullptr;
    QPushButton *cmdAddOutstanding = nullptr;
    QGroupBox *fraTotals = nullptr;
    QLineEdit *txtBankAdj = nullptr;
    QLineEdit *txtBookAdj = nullptr;

    enum Column { ColTick, ColParticular, ColCheckDate, ColCheckNo, ColOutflow, ColInflow, ColClearedHidden, ColCleared,
                  ColSource, ColDocument, ColSeq, ColBankId, ColumnCount };

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdAddOutstanding_Click();
    void cmdOutstanding_Click();
    void cmdDeposit_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void LoadOrders();
    void lvwChecks_ColumnClick(int column);
    void txtPeriodDate_Validate(bool &cancel);
    void txtBankBalance_Validate(bool &cancel);
    void LoadReconDetails();
    void LoadBankBalance();
    void LoadDepositInTransit();
    void LoadOutstandingChecks();
    void LoadBookAllAdjustments();
    orl::Money RecomputeBookBalance();
    orl::Money RecomputeDepositInTransit();
    orl::Money RecomputeOutstandingChecks();
    orl::Money AdjustedBankBalance();
    void addItem(const QString &batch, orl::Money amount, const QString &particular);
    void showBookAdj();
    void showBankAdj();
    void txtDeposit_Change();
    orl::Money procedureAmount(const QString &procedure);

    QString period() const;
    bool shown_ = false;
    // Whether the window went to another of the program's windows (not one
    // of its message boxes), so that coming back refreshes it.
    bool leftForWindow_ = false;
};

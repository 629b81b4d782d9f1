#pragma once
// "Receive Checks from Accounting": the cashier's side of the hand-over. For
// a receive date and a bank it lists the checks the cashier can take over,
// ticking those already received that day; Save stamps the ticked ones as
// received. Save and the printed list keep to the bank and date of the last
// Load, whatever the list or the menu shows since.
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmChkReceive : public QWidget {
    Q_OBJECT
public:
    explicit frmChkReceive(QWidget *parent = nullptr);

    // "yyyy-MM-dd", handed over by the opener; the next Load uses it.
    QString ReceiveDate;

    void Form_Load();
    void LoadBankAccounts();
    void LoadOrders();
    void cmdLoad_Click() { LoadOrders(); }
    void lvwChecks_ColumnClick(int column);
    void txtSearch_Change();
    void cmdSave_Click();
    void cmdList_Click();
    void cmdCancel_Click();

    QFrame *fraTopLeft = nullptr, *fraTopRight = nullptr, *fraOptions = nullptr;
    QLabel *lblLabel15 = nullptr, *lblLabel7 = nullptr;
    QComboBox *cmbAccount = nullptr;
    QPushButton *cmdLoad = nullptr, *cmdList = nullptr, *cmdSave = nullptr, *cmdCancel = nullptr;
    QLineEdit *txtSearch = nullptr;
    QTreeWidget *lvwChecks = nullptr;

    enum Column { colCheckNo = 0, colPayee, colAmount, colChkDate, colCVNo, colVoucher, colCheckId };

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The bank ids of the list's entries, in its order.
    QStringList bankIds_;
    // What the list was last loaded for; empty before a Load.
    QString loadedBank_, loadedBankName_, loadedDate_;
    Qt::SortOrder order_ = Qt::AscendingOrder;
};

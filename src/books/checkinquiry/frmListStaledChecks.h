#pragma once
// "List of Posted Checks": the checks of one bank, from which a check is
// voided by a new journal-voucher batch, linked to a batch that already
// exists as its void, or staled into a new AP voucher. The adjustment itself
// is the adjustment window's; this window hands the check over, prints what
// was saved and loads its list again. It stays open beside the book.
#include <QDate>
#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmCheckStale;

class frmListStaledChecks : public QWidget {
    Q_OBJECT
public:
    explicit frmListStaledChecks(QWidget *parent = nullptr);
    ~frmListStaledChecks() override;

    // Columns of the check list.
    enum Col { colCheckNo = 0, colPayee, colAmount, colChkDate, colDisbNo, colVoucher, colCheckId, colDateVoided,
               colBatch, colStatus };

    // Stores the type ("NEW" or "EDIT") and shows the window; the first
    // showing loads it. Answers 0 at once.
    qint16 ShowDialog(const QString &transType);
    // The day on or before which a check counts as six months old: today's
    // month less six with today's day number, a day past the month's end
    // running on into the next month.
    static QDate SixMonthLimit(const QDate &today);

    void Form_Load();
    void LoadBankAccounts();
    void LoadOrders();
    QString SearchJVByCode(qint16 bankId);
    void SaveRoutine(const QString &transType, const QString &batchCode);
    void cmdLoad_Click();
    void cmdSave_Click();
    void cmdLink_Click();
    void cmdStale_Click();
    void cmdCancel_Click();
    void lvwChecks_ItemClick(QTreeWidgetItem *item);
    void lvwChecks_ColumnClick(int column);
    void txtSearch_Change();

    // The adjustment window, one for the life of this window.
    frmCheckStale &adjustment();
    qint16 selectedBankId() const;

    QString TransType;
    std::vector<qint16> BankIds;

    QComboBox *cmbAccount = nullptr;
    QPushButton *cmdLoad = nullptr;
    QTreeWidget *lvwChecks = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdLink = nullptr;
    QPushButton *cmdStale = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblLegend = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool loaded_ = false;
    bool descending_ = false;
    // The bank the list was loaded for: the rows are its checks, whatever the
    // drop-down shows since.
    qint16 listedBankId_ = 0;
    QString listedBankDesc_;
    frmCheckStale *adjustment_ = nullptr;
};

#pragma once
// The adjustment of one issued check: a void by a journal-voucher batch of
// type "SC" that reverses the check voucher's lines, a link of the check to a
// batch that already exists, or a stale check taken back into the payables
// as a new AP voucher. One window object serves every use; what the last
// Post saved stays in it after it closes, so that the opener can print it.
#include <QDialog>
#include <QString>

class ctlGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orl::db {
class Transaction;
}

class frmCheckStale : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckStale(QWidget *parent = nullptr);

    enum Kind : qint32 { KindVoid = 0, KindStale = 1 };

    // The entry points: each shows the window modally and answers AdjResult,
    // 1 after a saved Post, 2 otherwise.
    qint32 ShowVoidDialog(const QString &batchNum, const QString &checkNo, qint16 bankId, const QString &bankDesc,
                          const QString &transType);
    qint32 ShowStaleDialog(const QString &checkNo, qint16 bankId, const QString &bankDesc);
    // Prints what the last Post saved: the batch journal of a void or link,
    // the AP voucher of a stale check.
    void DisplayReport();
    void SaveStaleCheckAuditLog(const QString &documentNo, const QString &acctCode);

    QString AdjBatchNum;
    QString AdjCheckNo;
    qint16 AdjBankId = 0;
    QString AdjBankDesc;
    QString AdjTransType;
    qint32 AdjKind = KindVoid;
    qint32 AdjResult = 2;

    // The steps of an opening, and the handlers, for the tests that act as the user.
    void Form_Load();
    void Clear_Values();
    void LoadCheckInfo();
    void RefreshGridVoid();
    void RefreshGridStale();
    void DisplayDebitCredit();
    bool SaveRoutineVoid();
    bool SaveRoutineStale();
    void cmdVendID_Click();
    void txtVendorID_Validate(bool &cancel);
    void cmdOption_0_Click();   // Post
    void cmdOption_1_Click();   // Exit
    // The raw CV number behind the CV box.
    const QString &CVNoValue() const { return cvNoValue_; }

    QLabel *lblBatchNum = nullptr;
    QLineEdit *txtCheckNum1 = nullptr;
    QLineEdit *txtAccount1 = nullptr;
    QLineEdit *txtBankDesc = nullptr;
    QLineEdit *txtParticular = nullptr;
    QDateEdit *dtpBatchDate = nullptr;
    QTabWidget *tabInfo = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtVendor = nullptr;
    QLineEdit *txtCVNo = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtPayee = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtAPVNo = nullptr;
    QLineEdit *txtORNo = nullptr;
    QLineEdit *txtORDate = nullptr;
    QLineEdit *txtReceivedby = nullptr;
    QLineEdit *txtCleared = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLabel *lblDR = nullptr;
    QLabel *lblCR = nullptr;
    QPushButton *cmdOption_0 = nullptr;
    QPushButton *cmdOption_1 = nullptr;

private:
    void InitGrdAccounts();
    void setLine(qint16 row, const QString &code, const QString &dept, const QString &description,
                 const QString &debit, const QString &credit);
    qint16 lastRow() const;
    // The refusals every adjustment shares, read inside the save's
    // transaction; empty when the save may go on.
    QString adjustRefusal(qint32 bookIndex);
    // Rolls the save back, then shows why; always false.
    bool refuseAfterRollback(orl::db::Transaction &tx, const QString &text);
    qint32 showFor(qint32 kind);

    QString cvNoValue_;
};

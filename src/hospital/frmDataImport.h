#pragma once
// "Hospital Links - from Hospital System": a day (or a range of days) of one
// kind of the hospital's data extracted, reviewed, checked for codes without
// their links, printed and posted as one batch of the AR, CRB or JV book.
#include <QDialog>
#include <QString>
#include "platform/base/Money.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

class frmDataImport : public QDialog {
    Q_OBJECT
public:
    explicit frmDataImport(QWidget *parent = nullptr);

    void Initialize_Grids();
    void Initialize_Details();

    // The book of an upload type ("AR", "CRB", "JV") and its closing code.
    static QString bookOf(int type);
    static QString bookCodeOf(int type);

    QGroupBox *Frame1 = nullptr;
    QComboBox *cmbParameters = nullptr;
    QCheckBox *chkBatchPosting = nullptr;
    QLabel *lblReportDate1 = nullptr;
    QDateEdit *dtpReportDate1 = nullptr;
    QLabel *lblReportDate2 = nullptr;
    QDateEdit *dtpReportDate2 = nullptr;
    QGroupBox *stabData = nullptr;
    QTableWidget *mshList_1 = nullptr;
    QLineEdit *txtDebit = nullptr;
    QLineEdit *txtCredit = nullptr;
    QLineEdit *txtDifference = nullptr;
    QPushButton *cmdCheck = nullptr;
    QPushButton *cmdCheckIncomplete = nullptr;
    QPushButton *cmdUpload[5] = {};
    QLabel *lblStatus = nullptr;
    QMenu *mnuCollection = nullptr;
    QMenu *mnuRevenue = nullptr;

private:
    void Form_Load();
    void cmbParameters_Click();
    void dtpReportDate1_Change();
    void chkBatchPosting_Click();
    void cmdUpload_Click(int index);
    void SinglePosting();
    void BatchPosting();
    void EnablePrintDetails();
    void ComputeGrandTotal();
    void ClearForm();
    bool IsPosted(const QString &day);
    bool IsExtractData(qint16 uploadNo, const QString &day, bool &found);
    bool IsEnablePostToBook();
    // False when the day could not be posted (the reason has been shown).
    bool SaveBook(const QString &day, qint16 uploadNo);
    // The caption of the other charge road whose live batch holds a charge this
    // staging took; empty when none.
    QString otherChargeRoad(const QString &day) const;
    void print();
    void printDetails();
    void printMenu(int item);
    void cmdCheck_Click();
    void cmdCheckIncomplete_Click();
    void report(const QString &file, const QVariantList &values, bool groupTree, const QString &caption,
                bool exportCsv = false, const QString &exportQuery = QString());
    QString extractionCall(QVariantList &args) const;
    // The day's staging through the review call; its totals and line count
    // where asked.
    bool stagingBalanced(QString *reason, orl::Money *debits = nullptr, orl::Money *credits = nullptr, int *count = nullptr);
    // The site offers batches and the box is ticked.
    bool batchPosting() const;

    int type_ = 0;
    QString day_;
    QString title_ = QStringLiteral("0");
    qint16 uploadNo_ = 1;
    orl::Money debit_, credit_;
};

#pragma once
// "Transaction Entry - Purchase Return to Supplier": the posted returns of
// the inventory that carry no credit memo yet, narrowed by supplier name or
// document number, each opened into its credit memo by "&Post".
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

class frmRSHeader : public QDialog {
    Q_OBJECT
public:
    explicit frmRSHeader(QWidget *parent = nullptr);

    void LoadHeader();
    void cmdOptions3_Click();   // Post
    void cmdOptions5_Click();   // Refresh
    void cmdOptions6_Click();   // Exit
    void cmdSearch_Click();
    // Whether the item has free goods still pending (`sp_Inv_Search_Free`
    // answers rows). Public for the inventory side; nothing here calls it.
    bool SearchFree(const QString &itemID);

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QTableWidget *grdHeader = nullptr;
    QPushButton *cmdOptions3 = nullptr, *cmdOptions5 = nullptr, *cmdOptions6 = nullptr;

    enum Col { colRecord = 0, colLocation, colSupplier, colDoc, colDate, colTotal, colSupplierID, colPO, colRemarks,
               colPORecord, colPurchaseType, colCount };
};

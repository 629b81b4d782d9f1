#pragma once
// "Purchase Recording" ("RR from Inventory"): the receiving reports of the
// inventory that no voucher has taken yet, narrowed to one supplier by the
// supplier box, with ticks for several reports of one supplier when the
// settings allow them; prints the unprocessed invoices of a date range and
// one receiving report.
#include "purchases/PendingDocumentsWindow.h"

class frmRRHeader : public PendingDocumentsWindow {
    Q_OBJECT
public:
    explicit frmRRHeader(QWidget *parent = nullptr);

    // Set by the suppliers' voucher window when it is registered.
    static NewEntryFn NewEntry;

    // Whether any pending free-goods line of the item exists.
    bool SearchFree(const QString &itemID);

    QString BatchSupplierID, BatchSupplierName;
    QString PostingSupplierID;

    void LoadList(const QString &supplierID);
    int GetSelectedCount() const;
    void LoadSelectedItem() override;
    void cmdRefresh_Click() override;
    void cmdExit_Click() override;

protected:
    void txtSupplierID_Validate(bool &cancel) override;
    void ShowReceivingReport(const QString &recordNumber) override;
    void printList(const QString &startDate, const QString &endDate) override;
    void rowTickChanged(QTreeWidgetItem *item) override;

private:
    void check_vendor(const QString &supplierID);
};

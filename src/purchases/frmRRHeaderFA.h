#pragma once
// "Purchase Recording" ("RR from Fixed Assets"): the deliveries of the
// fixed-asset system that no voucher has taken yet, narrowed by the supplier
// box (an ID, or the supplier's name after a lookup); ticks are free, and a
// post of deliveries of several suppliers is refused. Prints the unprocessed
// fixed-asset invoices of a date range and one delivery.
#include "purchases/PendingDocumentsWindow.h"

class frmRRHeaderFA : public PendingDocumentsWindow {
    Q_OBJECT
public:
    explicit frmRRHeaderFA(QWidget *parent = nullptr);

    // Set by the suppliers' voucher window when it is registered.
    static NewEntryFn NewEntry;

    void LoadList(const QString &text);
    void LoadSelectedItem() override;
    void cmdRefresh_Click() override;
    void cmdExit_Click() override;

protected:
    void txtSupplierID_Validate(bool &cancel) override;
    void ShowReceivingReport(const QString &recordNumber) override;
    void printList(const QString &startDate, const QString &endDate) override;

private:
    void check_vendor(const QString &supplierID);
};

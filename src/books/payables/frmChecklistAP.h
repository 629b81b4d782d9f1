#pragma once
// "List of Vouchers" of the AP book with a check box per voucher: posting the
// unposted vouchers, or unposting the posted vouchers of one period. A
// voucher whose AP book is closed for its period is skipped with a message.
#include "books/journals/PostingChecklist.h"

class frmChecklistAP : public journals::PostingChecklist {
    Q_OBJECT
public:
    // Columns of the list.
    enum { ColVoucher, ColKey, ColDate, ColPayee, ColAmount, ColParticulars, ColFromRR };

    explicit frmChecklistAP(QWidget *parent = nullptr);
    static void PostBatches(QWidget *parent = nullptr);
    static void UnpostBatches(const QString &period, QWidget *parent = nullptr);

    // Every uncancelled voucher in the run's state.
    void Load_List() override;
    // Each ticked voucher posted or unposted unless its AP month is closed.
    void cmdPost_Click() override;

private:
    QString GetVoucherPeriod(const QString &voucher) const;
};

#pragma once
// "List of Vouchers" with a check box per batch: posting the unposted
// batches of the open book, or unposting the posted batches of one period.
// A batch whose book is closed for its period is skipped with a message.
#include "books/journals/PostingChecklist.h"

class frmChecklistBatch : public journals::PostingChecklist {
    Q_OBJECT
public:
    explicit frmChecklistBatch(QWidget *parent = nullptr);
    static void PostBatches(QWidget *parent = nullptr);
    static void UnpostBatches(const QString &period, QWidget *parent = nullptr);

    // The open book's batches in the run's state, oldest first.
    void Load_List() override;
    // Each ticked batch posted or unposted unless its month is closed or,
    // posting, it does not balance.
    void cmdPost_Click() override;

private:
    QString GetVoucherPeriod(const QString &batch) const;
};

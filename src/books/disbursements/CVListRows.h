#pragma once
// The one shape of the lists of check vouchers that the posting checklist and
// the voucher picker show: ten columns, the second the hidden "Key" through
// which a row finds its record. Header clicks sort by what the cells mean
// (amounts and counts by value, dates by day) and each click turns the
// direction of the sort before it.
#include "books/disbursements/clsCDB.h"

class QTreeWidget;

namespace cvlist {

enum Col { Voucher = 0, Key, Date, Payee, Amount, Particular, CheckNo, CheckDate, Paid, Various };

// Builds the columns; `checkable` puts a tick box in front of each row.
void InitColumns(QTreeWidget *list);
// Replaces the rows by one per record, in the collection's order; rows start
// unticked when `checkable`.
void Fill(QTreeWidget *list, const clsCDBCollection &records, bool checkable);
// The "Key" of the selected row, or "" when none is selected.
QString SelectedKey(const QTreeWidget *list);

// The sort state of one list.
struct Sorter {
    int column = -1;
    bool descending = false;
    // The list of vouchers to write sorts its first click downwards.
    bool firstDescending = false;
    void click(QTreeWidget *list, int column);
    void reapply(QTreeWidget *list) const;
};

} // namespace cvlist

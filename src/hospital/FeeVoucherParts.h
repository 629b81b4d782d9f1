#pragma once
// What the doctors' fee and readers' fee vouchers share: the rows ticked in
// a list, and the number a new voucher claims inside its save.
#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace orl::db {
class Connection;
}

namespace hospital::fees {

// The ticked rows of the list, top to bottom.
std::vector<QTreeWidgetItem *> checkedRows(const QTreeWidget *list);

// The next AP voucher number of the period, claimed; raises when the
// period's numbers are used up or the number is held by a voucher keyed by
// hand. Runs inside the caller's transaction.
QString claimNewVoucher(orl::db::Connection &cn, const QString &period, bool separateSeries);

} // namespace hospital::fees

#pragma once
// The items tab of a suppliers' AP voucher: the item lines of the purchase
// documents the voucher is made from, for reading only.
#include <QString>

class ctlGrid;

namespace payables::purchase {

// Invoice, date, item, cost, quantity and amount, all locked.
void setUpItems(ctlGrid *items);
// The item lines of one document after those shown: an inventory receiving
// report's (its net cost where it has one) or a fixed-asset delivery's.
void addDocumentItems(ctlGrid *items, const QString &recordNumber, bool inventory);

} // namespace payables::purchase

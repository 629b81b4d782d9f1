#pragma once
// The loaders of the pending purchase documents: each asks the server for
// one kind of list and returns a new collection of selection records in the
// server's order, keyed by their Key (empty when there is none).
#include "purchases/clsRR.h"

#include <QString>

namespace clsInventory {

// Receiving reports the free text selects (blanks around it dropped).
clsRRCollection GetPendingRR(const QString &text);
// The receiving reports of one supplier; the total in the regional form
// with grouping.
clsRRCollection GetPendingRrBySupplier(const QString &supplierID);
// The returns of one supplier: "CM" and the transaction number as the
// receiving report number, the negated net cost as the total.
clsRRCollection GetPendingReturnsBySupplier(const QString &supplierID);
// Deliveries of the supplier with that ID or name (blanks around it dropped).
clsRRCollection GetPendingRrFromFixedAssetBySupplier(const QString &supplier);

} // namespace clsInventory

#pragma once
// The purchase documents a suppliers' AP voucher takes up. A document is held
// by one voucher at a time, through its Voucher stamp: the window opens on
// none that another voucher took since the list was shown, a new voucher's
// save stamps the documents it keeps rows of (each read again first), and an
// edited voucher's save lets go of the documents whose rows were deleted, so
// that they are pending again.
#include "purchases/clsRR.h"

#include <QString>
#include <QStringList>

namespace payables::purchase {

// The message naming the first document another voucher holds; empty when
// every one is still pending.
QString takenUp(clsRRCollection &documents);
// Inside a new voucher's save: the documents named in `kept` (by record
// number) are stamped with the voucher. The refusal naming one that another
// voucher took meanwhile, with nothing stamped; empty when all are stamped.
QString stampDocuments(clsRRCollection &documents, const QStringList &kept, const QString &voucher);
// Inside an edited voucher's save: the documents of `source` ("FA", else the
// inventory's) that hold the voucher and are not in `kept` are let go.
void releaseDocuments(const QString &source, const QStringList &kept, const QString &voucher);

} // namespace payables::purchase

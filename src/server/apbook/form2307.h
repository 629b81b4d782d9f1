#pragma once
// The Form 2307 rows of one print run, written once for every kind of
// document that withholds tax.
#include "platform/db/Connection.h"

namespace orl::server::apbook {

// Replaces the rows under `runKey` by the withholding lines (vwWithholding)
// of the documents numbered from..to: source "AP" the AP vouchers, "CV" the
// check vouchers and debit memos. The quarter of the month the ledger books
// a line in gives the certificate's period and the column of its income.
void writeForm2307Run(db::Connection &cn, const QString &runKey, const QString &source, const QString &from,
                      const QString &to);

} // namespace orl::server::apbook

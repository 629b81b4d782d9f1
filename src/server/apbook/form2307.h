#pragma once
// The Form 2307 rows of one print run, written once for every kind of
// document that withholds tax.
#include "platform/db/Connection.h"

namespace orl::server::apbook {

// Replaces the rows under `runKey` by the withholding lines `lines` selects
// from the document range [from, to]. `lines` is a SELECT with two
// placeholders (first and last document number) giving, per line, DocNo,
// PrintNo, DocDay (the document's date), VendorID, Payee, TIN, Address,
// TaxCode, TaxDesc, TaxRate, Gross (the income paid) and Amount (the tax
// withheld); `order` names its columns as x.<column> in the order the lines
// are numbered. The quarter of the day gives the certificate's period and
// the column of the income's month.
void writeForm2307Run(db::Connection &cn, const QString &runKey, const QString &source, const QString &lines,
                      const QString &order, const QString &from, const QString &to);

} // namespace orl::server::apbook

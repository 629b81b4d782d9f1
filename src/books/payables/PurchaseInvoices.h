#pragma once
// The invoice rows of a suppliers' AP voucher, in the columns of
// PurchaseJournal: the rows a purchase document brings, the rows of a saved
// voucher, the tax split of a row, and the INVOICE and APWTAX rows the save
// writes, with what the journal was built from, so that reopening the voucher
// rebuilds the same journal.
#include "platform/base/Money.h"
#include "platform/base/NumberText.h"
#include "platform/base/Rate.h"

#include <QString>

class ctlGrid;
class IInvHeader;

namespace orl::db {
class Recordset;
}

namespace payables::purchase {

// A percentage cell as typed or shown, by the one reader of numbers: the
// regional form, the plain one too. An empty cell is no rate (0).
orl::NumberRead<orl::Rate> percent(const QString &text);
// A percentage cell as the fraction the tax split takes (12 -> 0.12): the
// same reader as the cell's check and the save.
orl::Rate percentRate(const QString &text);
// A computed amount cell in the regional form of the amounts beside it,
// keeping the decimals the computation carries ("1 197,8571", "60,00").
QString amountCell(orl::Money amount);
// A rate or quantity cell in the regional form ("12,5").
QString numberCell(double value);

// The row's VAT, taxable amount, withholding and net from its amount, its
// discount (kept in under UseGrossComputationInAP) and its two rates.
void computeRow(ctlGrid *invoices, qint16 row);
// The row's withholding tax code, as its check accepts it (false, with the
// check's own message, for no code), with its description, rate and account;
// a row left without a code (unless `always`) has none of them.
bool showRowTaxCode(ctlGrid *invoices, qint16 row, QString &code, bool always);
// A row per amount line of the document, after the rows taken, each split.
void addDocumentRows(ctlGrid *invoices, IInvHeader &document);
// The rows of a saved voucher (sp_Load_InvoicesByVoucher) in place of the
// grid's; `source` takes the voucher's source when it names none.
void showSavedRows(ctlGrid *invoices, orl::db::Recordset &rows, QString &source);
// Inside the save: an INVOICE row and its APWTAX row for every row naming a
// document, under the period, vendor and `source` ("IN" when empty).
void writeRows(const ctlGrid *invoices, const QString &voucher, const QString &period, const QString &vendor,
               const QString &source);

} // namespace payables::purchase

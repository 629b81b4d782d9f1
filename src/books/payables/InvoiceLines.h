#pragma once
// The invoice lines of the general AP voucher: the grid's columns, the check
// of each typed cell (an invoice number another voucher of the vendor holds,
// the numbers' lengths, a PO number used before, the date, the amount and the
// VAT rate the tax split can take), the split of a line into VAT, taxable
// amount, withholding and net (to the cent), and the voucher's own lines as
// its save writes them and its edit loads them again.
#include "platform/base/Rate.h"

#include <QString>

class ctlGrid;

namespace payables::lines {

enum LineColumn : qint16 {
    lineInvoice = 1, lineRR, linePO, lineDate, lineATC, lineDesc, lineAmount, lineVatPct, lineVAT, lineTaxable,
    lineWtxPct, lineWithheld, lineNet, lineTaxAcct
};

// The columns with their widths and captions, what is typed and what locked.
void setUpGrid(ctlGrid *grid);
// A percentage as typed, as the fraction the tax split takes (12 -> 0.12);
// 0 for a text that is none.
orl::Rate percentRate(const QString &text);
// False, after the cell's box, when the entry of the current cell (any but
// the tax code's) is refused. `voucher` is the voucher's own number, whose
// invoice and PO numbers are no other's.
bool entryAccepted(const ctlGrid *grid, const QString &vendor, const QString &voucher);
// The typed withholding tax code as its check accepts it (false when it does
// not), shown on the line with its description, rate and account.
bool acceptTaxCode(ctlGrid *grid, qint16 row, QString &code);
// The line's VAT, taxable amount, withholding and net, when its cells can be
// split; a line its cells refused keeps the figures it had.
void computeLine(ctlGrid *grid, qint16 row);
// The voucher's saved lines (sp_Load_InvoicesByVoucher) in place of the
// grid's; false when it has none.
bool showSavedLines(ctlGrid *grid, const QString &voucher);
// Inside the save: an INVOICE row and its APWTAX row for every line with an
// amount.
void writeLines(const ctlGrid *grid, const QString &voucher, const QString &period, const QString &vendor);

} // namespace payables::lines

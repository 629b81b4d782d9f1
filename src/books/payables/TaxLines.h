#pragma once
// The tax lines of the AP voucher invoice grids: how a line shows its
// withholding tax code, the rates it keeps, the refusal of a VAT rate, and
// the INVOICE and APWTAX rows a voucher's save writes again.
#include "platform/base/Money.h"
#include "platform/base/Rate.h"

#include <QString>

class clsTaxCode;
class ctlGrid;

namespace orl::db {
class Field;
}

namespace payables {

// The cells of a line that show its withholding tax code.
struct TaxCodeCells {
    qint16 code, description, percent, account;
};
// The code, its description, its rate and the account it is withheld to.
void showTaxCode(ctlGrid *grid, qint16 row, const TaxCodeCells &cells, const clsTaxCode &code, const QString &account);
// A saved withholding rate (a fraction) as its percentage cell shows it, to
// the sixth decimal of the percentage.
QString withholdingRateCell(const orl::db::Field &taxRate);
// What a VAT rate cell says of a rate it cannot take.
QString vatRateRefusal(const QString &entry);
// The voucher's own invoice lines ("AP") and withholding rows go, before the
// save writes them again; a check voucher of the same number keeps its lines.
void clearInvoiceLines(const QString &voucher);
// One APWTAX row of the voucher's line `line` (sp_Insert_APWTax_Ver2).
void insertWithholding(const QString &voucher, const QString &taxCode, orl::Money amount, orl::Rate rate,
                       orl::Money withheld, qint64 line);

} // namespace payables

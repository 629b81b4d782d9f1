/*
 * Shows a line's withholding code and rates in an invoice grid, words a VAT refusal, and deletes
 * and writes a voucher's tax rows. In a save clearInvoiceLines has to come before
 * insertWithholding, because it deletes every APWTAX row of the voucher, new ones included.
 */
#include "books/payables/TaxLines.h"

#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "records/clsTaxCode.h"

#include <cmath>

namespace payables {

void showTaxCode(ctlGrid *grid, qint16 row, const TaxCodeCells &cells, const clsTaxCode &code, const QString &account)
{
    grid->SetText(row, cells.code, code.TaxCode);
    grid->SetText(row, cells.description, code.Description);
    grid->SetText(row, cells.percent, module1::GeneralNumber(code.TaxPercent));
    grid->SetText(row, cells.account, account);
}

QString withholdingRateCell(const orl::db::Field &taxRate)
{
    // The fraction is rounded at its eighth decimal, the sixth of the percentage, to drop
    // floating-point noise: 0.05 becomes 5000000, then 5.
    return module1::GeneralNumber(std::round(taxRate.toDouble() * 1e8) / 1e6);
}

QString vatRateRefusal(const QString &entry)
{
    return entry.trimmed() + QStringLiteral(" is not a valid VAT rate.");
}

void clearInvoiceLines(const QString &voucher)
{
    orl::db::Connection &cn = *module1::Connection;
    // A row with no Source counts as the voucher's own and goes too.
    cn.ExecuteQueued(QStringLiteral("DELETE FROM INVOICE WHERE APVoucher = ? AND COALESCE(Source, 'AP') = 'AP'"), {voucher});
    cn.ExecuteQueued(QStringLiteral("DELETE FROM APWTAX WHERE Voucher = ?"), {voucher});
}

void insertWithholding(const QString &voucher, const QString &taxCode, orl::Money amount, orl::Rate rate,
                       orl::Money withheld, qint64 line)
{
    module1::Connection->Call(QStringLiteral("sp_Insert_APWTax_Ver2"),
                              {voucher, module1::ATrim(taxCode), amount.toPlain(), rate.toPlain(), withheld.toPlain(),
                               QVariant(), QVariant(), QVariant::fromValue<qint64>(line)});
}

} // namespace payables

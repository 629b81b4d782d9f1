// The stand-ins the general AP voucher form calls besides the shared voucher
// writers: the withholding row of one invoice line, the duplicate tests of an
// invoice and a purchase-order number, and the invoice lines of a voucher
// with their withholding rows.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

// The amounts arrive as plain decimal texts ("1000", "17.86"); anything else
// is refused instead of being stored as 0.
Money apvoucherAmountText(const Args &a, int i, const char *what)
{
    if (a.isNull(i) || a.trimmed(i).isEmpty())
        return Money();
    const std::optional<Money> m = Money::parse(a.trimmed(i));
    if (!m)
        throw AppError(8114, QStringLiteral("SQLite"),
                       QStringLiteral("Error converting '%1' to a number for %2.").arg(a.text(i), QString::fromLatin1(what)));
    return *m;
}

double apvoucherRateText(const Args &a, int i)
{
    if (a.isNull(i) || a.trimmed(i).isEmpty())
        return 0;
    bool ok = false;
    const double r = a.trimmed(i).toDouble(&ok);
    if (!ok)
        throw AppError(8114, QStringLiteral("SQLite"),
                       QStringLiteral("Error converting '%1' to a number for TaxRate.").arg(a.text(i)));
    return r;
}

// voucher, tax code, gross, rate (a fraction), amount, SSS, Medicare, the
// invoice line's row number.
const ProcedureDef apvoucherInsertWTax("sp_Insert_APWTax_Ver2", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {8}, "sp_Insert_APWTax_Ver2");
    const QString voucher = a.trimmed(0);
    if (voucher.isEmpty())
        throw AppError(515, QStringLiteral("SQLite"),
                       QStringLiteral("Cannot insert the value NULL into column 'Voucher', table 'APWTAX'."));
    const Money gross = apvoucherAmountText(a, 2, "Gross");
    const double rate = apvoucherRateText(a, 3);
    const Money amount = apvoucherAmountText(a, 4, "Amount");
    auto optionalMoney = [&a](int i) -> QVariant {
        return a.isNull(i) ? QVariant() : QVariant::fromValue(apvoucherAmountText(a, i, "SSS/Medicare"));
    };
    cn.ExecuteQueued(QStringLiteral("INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SSS, Medicare, SeqNo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {voucher, a.trimmed(1), QVariant::fromValue(gross), rate, QVariant::fromValue(amount), optionalMoney(5),
                      optionalMoney(6), a.integerOrNull(7)});
    return Recordset();
});

// The invoice lines of live vouchers that already carry the number (value 0,
// in `numberColumn`) for the vendor (value 1), with the columns `columns`: a
// cancelled voucher gives its numbers back.
Recordset apvoucherLinesCarrying(Connection &cn, const Args &a, const QString &columns, const QString &numberColumn)
{
    return cn.Open(QStringLiteral("SELECT %1 "
                                  "FROM INVOICE i LEFT JOIN AP p ON p.Voucher = i.APVoucher "
                                  "WHERE i.%2 = ? AND i.VendorID = ? "
                                  "AND (COALESCE(i.Source, 'AP') = 'CD' OR COALESCE(p.Cancelled, 0) = 0) "
                                  "AND NOT EXISTS (SELECT 1 FROM CDB c WHERE COALESCE(i.Source, 'AP') = 'CD' "
                                  "AND c.CVNo = i.APVoucher AND COALESCE(c.Cancelled, 0) <> 0) "
                                  "ORDER BY i.APVoucher, i.SeqNo")
                       .arg(columns, numberColumn),
                   {a.text(0), a.text(1).trimmed()});
}

const ProcedureDef apvoucherLoadInvoice("sp_Load_Invoice", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {2}, "sp_Load_Invoice");
    return apvoucherLinesCarrying(
        cn, a, QStringLiteral("i.APVoucher AS ApVoucher, i.Invoice, i.InvDate, i.Amount, i.Source"),
        QStringLiteral("Invoice"));
});

const ProcedureDef apvoucherLoadPO("sp_Load_PO", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {2}, "sp_Load_PO");
    return apvoucherLinesCarrying(cn, a, QStringLiteral("i.APVoucher AS ApVoucher, i.PO, i.Invoice, i.Source"),
                                  QStringLiteral("PO"));
});

// One row per invoice line of the voucher in line order, with the line's
// withholding row (same voucher, row number = line) and its tax code. The
// suppliers' voucher also reads what its journal was built from: location,
// purchase account and its title, input-tax, withholding, donation and
// free-goods accounts and the purchase type; the general voucher leaves them
// empty.
const ProcedureDef apvoucherInvoicesByVoucher("sp_Load_InvoicesByVoucher", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_Load_InvoicesByVoucher");
    return cn.Open(
        QStringLiteral(
            "SELECT i.Invoice, i.RR, i.PO, i.InvDate, i.Amount, i.AmountRR, i.AmountDiscount, i.AmountDiscountRR, "
            "i.AmountVAT, i.RecordNumber, i.VatRate, w.TaxCode, t.TaxDesc, w.TaxRate, w.Amount AS TaxAmount, "
            "i.LocationID, i.LocationName AS Location, i.DebitAcct AS InvCode, "
            "c.Description AS DrDesc, i.CstCtr, i.InputTaxCode, i.TaxGL, i.DonationCode, i.FreeGoodsCode, "
            "i.PurchaseType, i.ItemClass, i.RRSource, i.SeqNo "
            "FROM INVOICE i "
            "LEFT JOIN APWTAX w ON w.Voucher = i.APVoucher AND w.SeqNo = i.SeqNo "
            "LEFT JOIN WTAXCODE t ON t.TaxCode = w.TaxCode "
            "LEFT JOIN ACCTCODE c ON c.Code = i.DebitAcct "
            "WHERE i.APVoucher = ? AND COALESCE(i.Source, 'AP') = 'AP' "
            "ORDER BY i.SeqNo"),
        {a.trimmed(0)});
});

// The invoice lines of a suppliers' voucher keep what its journal was built
// from, so that reopening the voucher rebuilds the journal it was saved with.
const orl::server::MigrationDef apvoucherInvoiceSources("0910_payables_invoice_sources", R"SQL(
ALTER TABLE INVOICE ADD COLUMN LocationID TEXT;
ALTER TABLE INVOICE ADD COLUMN LocationName TEXT;
ALTER TABLE INVOICE ADD COLUMN InputTaxCode TEXT;
ALTER TABLE INVOICE ADD COLUMN TaxGL TEXT;
ALTER TABLE INVOICE ADD COLUMN DonationCode TEXT;
ALTER TABLE INVOICE ADD COLUMN FreeGoodsCode TEXT;
ALTER TABLE INVOICE ADD COLUMN PurchaseType TEXT;
)SQL");

// Which lines of an AP voucher's journal the voucher form made itself (the
// withholding credits, the advances applied and the payable), marked as the
// save writes them, so that a reopened voucher is rebuilt from the lines it
// was saved with whatever the accounts say later; typed lines carry no mark.
// Books kept before the mark get it once, by what the voucher forms took
// for automatic when they reopened a voucher: its last line on its payable
// account, its credits on a withholding account when it withheld tax, and
// its credits on the account of an advance it applies.
const orl::server::MigrationDef apvoucherLineKinds("0912_payables_apdt_line_kinds", R"SQL(
ALTER TABLE APDT ADD COLUMN LineKind TEXT;
UPDATE APDT SET LineKind = 'PAYABLE'
WHERE SeqNo = (SELECT MAX(d.SeqNo) FROM APDT d WHERE d.Voucher = APDT.Voucher)
  AND EXISTS (SELECT 1 FROM AP a WHERE a.Voucher = APDT.Voucher AND a.Others = 0 AND a.Voucher NOT LIKE 'CM%'
              AND APDT.Code = COALESCE(NULLIF(a.Acct, ''), (SELECT s.APAcct FROM SYS s LIMIT 1)));
UPDATE APDT SET LineKind = 'WTAX'
WHERE LineKind IS NULL AND Credit > 0
  AND (Code IN (SELECT s.WTax FROM SYS s) OR Code IN (SELECT t.GLCode FROM WTAXCODE t WHERE t.GLCode IS NOT NULL))
  AND EXISTS (SELECT 1 FROM APWTAX w WHERE w.Voucher = APDT.Voucher)
  AND EXISTS (SELECT 1 FROM AP a WHERE a.Voucher = APDT.Voucher AND a.Others = 0 AND a.Voucher NOT LIKE 'CM%');
UPDATE APDT SET LineKind = 'ADVANCE'
WHERE LineKind IS NULL AND Credit > 0 AND Debit = 0
  AND Code IN (SELECT x.CODE FROM ADVANCES x WHERE x.VOUCHER = APDT.Voucher)
  AND EXISTS (SELECT 1 FROM AP a WHERE a.Voucher = APDT.Voucher AND a.Others = 0 AND a.Voucher NOT LIKE 'CM%');
)SQL");

} // namespace

void orl_register_payables_apvoucher()
{
    orl::db::Registry::add(apvoucherInsertWTax);
    orl::db::Registry::add(apvoucherLoadInvoice);
    orl::db::Registry::add(apvoucherLoadPO);
    orl::db::Registry::add(apvoucherInvoicesByVoucher);
    orl::server::addMigration(apvoucherInvoiceSources);
    orl::server::declareCodeColumns(apvoucherInvoiceSources, {
        {orl::server::CodeKind::Account, "INVOICE", "InputTaxCode", "Purchase Recording"},
        {orl::server::CodeKind::Account, "INVOICE", "TaxGL", "Purchase Recording"},
        {orl::server::CodeKind::Account, "INVOICE", "DonationCode", "Purchase Recording"},
        {orl::server::CodeKind::Account, "INVOICE", "FreeGoodsCode", "Purchase Recording"},
    });
    orl::server::addMigration(apvoucherLineKinds);
}

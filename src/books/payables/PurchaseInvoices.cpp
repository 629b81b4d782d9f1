/*
 * Turns purchase documents or saved INVOICE rows into grid rows, and writes the grid's rows back
 * as INVOICE and withholding rows. The grid's text cells are the state the functions share:
 * computeRow derives VAT, taxable amount, withholding and net from them, so amount, discount, both
 * percentages and the purchase type must be on the row before it runs. New rows come through
 * addDocumentRows and saved ones through showSavedRows; writeRows saves what the cells then hold.
 */
#include "books/payables/PurchaseInvoices.h"

#include "books/payables/PurchaseJournal.h"
#include "books/payables/TaxLines.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/Module2.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_tax.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"
#include "purchases/IInvHeader.h"
#include "records/clsTaxCode.h"

#include <cmath>

using orl::Money;

namespace payables::purchase {

// An empty cell comes back as Ok with rate 0, so a caller that tests the status does not refuse
// it. Other results pass through with their own status.
orl::NumberRead<orl::Rate> percent(const QString &text)
{
    orl::NumberRead<orl::Rate> r = module1::ReadRate(text);
    if (r.status == orl::NumberStatus::Empty)
        return {orl::NumberStatus::Ok, orl::Rate()};
    return r;
}

// A text the reader refuses gives 0 here without any message; a caller that must tell a mistyped
// rate from 0 has to look at the status percent() returns.
orl::Rate percentRate(const QString &text)
{
    return orl::Rate::fromPercent(percent(text).optional().value_or(orl::Rate()), orl::Rounding::HalfEven);
}

QString amountCell(Money amount)
{
    int decimals = 4;
    // Drops one decimal at a time while rounding leaves the value unchanged, and stops at two:
    // 12.5000 is written with 2 decimals, while 1197.8571 keeps 4 because 1197.857 differs from
    // it.
    while (decimals > 2 && amount.rounded(decimals - 1, orl::Rounding::HalfEven) == amount)
        --decimals;
    return orl::writeAmount(amount, module1::Regional(), decimals);
}

QString numberCell(double value)
{
    return module1::GeneralNumber(value);
}

void computeRow(ctlGrid *invoices, qint16 row)
{
    const Money amount = module1::Value(invoices->GetText(row, invAmount));
    const Money discount = module1::Value(invoices->GetText(row, invDiscount));
    const bool gross = module1::Parameters().UseGrossComputationInAP() == u"True";
    // The discount lowers the base of the whole split unless the parameter reads exactly "True":
    // amount 1000 with discount 100 gives a base of 900, or of 1000 under gross computation.
    const Money base = gross ? amount : amount - discount;
    Money taxable, vat, withheld;
    // Free goods and donations carry no withholding, whatever the supplier's code.
    const orl::Rate withholding =
        carriesWithholding(invoices, row) ? percentRate(invoices->GetText(row, invWtxPct)) : orl::Rate();
    module1::ComputeInvoiceAmount(base, percentRate(invoices->GetText(row, invVatPct)), withholding, taxable, vat,
                                  withheld);
    invoices->SetText(row, invVAT, amountCell(vat));
    invoices->SetText(row, invTaxable, amountCell(taxable));
    invoices->SetText(row, invWithheld, amountCell(withheld));
    // The base still contains the VAT, so withholding is all that comes off it: a base of 1120
    // with 10 withheld leaves 1110. The cells may carry four decimals; withholding is brought to
    // the cent later, in writeJournal and writeRows.
    invoices->SetText(row, invNet, amountCell(base - withheld));
}

// With a code, or with `always`, clsTaxCode decides, and a refusal returns before any cell of the
// row is changed. On success `code` comes back as the tax code record holds it.
bool showRowTaxCode(ctlGrid *invoices, qint16 row, QString &code, bool always)
{
    if (!code.isEmpty() || always) {
        clsTaxCode tax;
        if (!tax.Validate(code))
            return false;
        code = tax.TaxCode;
        showTaxCode(invoices, row, {invATC, invTaxDesc, invWtxPct, invTaxGL}, tax,
                    module1::GetGLCodeByTaxCode(tax.TaxCode));
        return true;
    }
    // The description, rate and account of an earlier code must go, or computeRow would keep
    // withholding at the old rate. The invATC cell itself is left to the caller.
    invoices->SetText(row, invTaxDesc, QString());
    invoices->SetText(row, invWtxPct, QString());
    invoices->SetText(row, invTaxGL, QString());
    return true;
}

namespace {

// A row is free while its invNo cell is empty. With none free the result is one past the last row,
// so addDocumentRows adds a row before it asks.
qint16 nextRow(const ctlGrid *invoices)
{
    for (qint16 r = 1; r < invoices->Rows(); ++r)
        if (invoices->GetText(r, invNo).isEmpty())
            return r;
    return invoices->Rows();
}

// An empty code and an unknown one both count as 0 percent; a miss shows only in Found, so it is
// tested before the rate is used.
double taxPercent(const QString &code)
{
    if (code.isEmpty())
        return 0;
    clsTaxCode tax;
    tax.Search(code);
    return tax.Found ? tax.TaxPercent : 0;
}

} // namespace

void addDocumentRows(ctlGrid *invoices, IInvHeader &document)
{
    const QString date = document.InvoiceDate.isValid() ? orl::controls::shortDate(document.InvoiceDate) : QString();
    const double withholding = taxPercent(document.ATC);
    IInvReferences &lines = document.References();
    const qint32 count = qint32(lines.Count());
    const bool byLocation = module1::Parameters().IsInventoryBasedOnLocation();
    for (qint32 i = 1; i <= count; ++i) {
        const clsInvReference &line = lines.Item(i);
        // Row numbers are qint16, so 32767 is the most the grid can count; one more would overflow
        // the cast below.
        if (invoices->Rows() >= 32767)
            orl::trail::refuse(QStringLiteral("The documents hold more amount lines than one voucher can take."));
        invoices->setRows(qint16(invoices->Rows() + 1));
        // A row is added for each line, but the first free one is filled. An empty grid of 2 rows
        // grows to 3 and row 1 is taken, then to 4 and row 2 is taken, so a blank row stays at the
        // end, which writeRows skips.
        const qint16 row = nextRow(invoices);
        invoices->SetText(row, invNo, QString::number(row));
        invoices->SetText(row, invInvoice, document.TransNum);
        invoices->SetText(row, invPO, document.PONumber);
        invoices->SetText(row, invRR, document.RRNumber);
        invoices->SetText(row, invDate, date);
        invoices->SetText(row, invAmount, module1::FormatAmount(line.RRTotal));
        invoices->SetText(row, invRecordNo, document.RecordNumber);
        // Discount and amount are each kept twice: invDiscount and invAmount feed computeRow,
        // while invDocDiscount and invRRAmount hold the document's own figures. writeRows saves
        // both of each pair.
        invoices->SetText(row, invDiscount, module1::FormatAmount(line.RRDiscount));
        invoices->SetText(row, invDocDiscount, module1::FormatAmount(line.RRDiscount));
        // Starting figures of a line without tax; computeRow replaces the VAT, taxable and net
        // cells at the end of the pass.
        invoices->SetText(row, invVAT, amountCell(Money()));
        invoices->SetText(row, invRRAmount, module1::FormatAmount(line.RRTotal));
        invoices->SetText(row, invTaxable, amountCell(line.RRTotal));
        invoices->SetText(row, invNet, amountCell(line.RRTotal));
        invoices->SetText(row, invLocationID, document.LocationID);
        invoices->SetText(row, invLocation, document.LocationName);
        invoices->SetText(row, invDrCode, line.PurchaseCode);
        invoices->SetText(row, invDrDesc, module1::GetAcctName(line.PurchaseCode, QString()));
        invoices->SetText(row, invDrDept, document.CstCtr);
        // The document's input tax code serves every line under location-based inventory, and
        // otherwise the lines with a VAT rate above 0; the rest bring their own. writeJournal
        // splits VAT off only for a row with a code here.
        invoices->SetText(row, invITX, byLocation || line.VatRate > 0 ? document.InputTaxCode : line.InputTaxCode);
        invoices->SetText(row, invDonation, line.DonationCode);
        invoices->SetText(row, invFreeGoods, line.FreeGoodsCode);
        // carriesWithholding reads this cell, so it must be filled before the call below and
        // before computeRow.
        invoices->SetText(row, invPurchType, QString::number(document.PUID));
        // Goods nobody pays for take no withholding code.
        const bool withholds = carriesWithholding(invoices, row);
        QString code = withholds ? document.ATC : QString();
        invoices->SetText(row, invATC, code);
        showRowTaxCode(invoices, row, code, false);
        invoices->SetText(row, invClassID, line.ItemClassificationID);
        invoices->SetText(row, invClassName, line.ItemClassificationName);
        invoices->SetText(row, invVatPct, numberCell(line.VatRate));
        // Comes after showRowTaxCode, which writes or clears the same cell, so that the rate found
        // for the document's ATC is the one computeRow reads.
        invoices->SetText(row, invWtxPct, numberCell(withholds ? withholding : 0));
        computeRow(invoices, row);
    }
}

void showSavedRows(ctlGrid *invoices, orl::db::Recordset &rows, QString &source)
{
    auto field = [&rows](const char *name) { return rows.text(QString::fromLatin1(name)); };
    auto has = [&rows](const char *name) { return !rows.Fields(QString::fromLatin1(name)).IsNull(); };
    auto money = [&rows](const char *name) { return rows.Fields(QString::fromLatin1(name)).toMoney(); };
    invoices->setRows(2);
    invoices->setRow(1);
    for (qint32 k = 1; !rows.eof(); rows.MoveNext(), ++k) {
        // The grid starts at 2 rows, so the first line fills row 1 as it stands and the second
        // makes the grid 3 rows.
        if (k >= invoices->Rows())
            invoices->setRows(qint16(invoices->Rows() + 1));
        const qint16 r = qint16(k);
        invoices->SetText(r, invInvoice, field("Invoice"));
        invoices->SetText(r, invPO, field("PO"));
        invoices->SetText(r, invRR, field("RR"));
        // The first ten characters are the date part, so a value that also has a time can be read;
        // an invalid date leaves the cell empty.
        const QDate d = orl::controls::readDate(field("InvDate").left(10));
        invoices->SetText(r, invDate, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        const Money amount = money("Amount");
        invoices->SetText(r, invAmount, module1::FormatAmount(amount));
        // Where AmountRR is null, the voucher's own amount stands for the document's.
        invoices->SetText(r, invRRAmount, module1::FormatAmount(has("AmountRR") ? money("AmountRR") : amount));
        if (has("RecordNumber"))
            invoices->SetText(r, invRecordNo, field("RecordNumber"));
        if (has("AmountDiscount"))
            invoices->SetText(r, invDiscount, module1::FormatAmount(money("AmountDiscount")));
        if (has("AmountDiscountRR"))
            invoices->SetText(r, invDocDiscount, module1::FormatAmount(money("AmountDiscountRR")));
        const Money vat = money("AmountVAT");
        invoices->SetText(r, invVAT, amountCell(vat));
        // A saved rate is shown as it is. Without one the rate is worked back from the VAT and
        // rounded to a whole percent: amount 1120 with VAT 120 gives 120 / 1000, so 12.
        if (has("VatRate")) {
            invoices->SetText(r, invVatPct, numberCell(rows.Fields(QStringLiteral("VatRate")).toDouble()));
        } else {
            // A line whose VAT is its whole amount has no rate to derive.
            const Money netOfVat = amount - vat;
            const double rate = netOfVat.isZero() ? 0.0 : std::nearbyint(vat.toDouble() / netOfVat.toDouble() * 100);
            invoices->SetText(r, invVatPct, numberCell(rate));
        }
        invoices->SetText(r, invATC, field("TaxCode"));
        invoices->SetText(r, invTaxDesc, field("TaxDesc"));
        invoices->SetText(r, invWtxPct,
                          has("TaxRate") ? withholdingRateCell(rows.Fields(QStringLiteral("TaxRate"))) : QStringLiteral("0"));
        if (has("TaxAmount"))
            invoices->SetText(r, invWithheld, amountCell(money("TaxAmount")));
        invoices->SetText(r, invPurchType, field("PurchaseType"));
        // The split is computed anew from the amount, discount, rates and purchase type set above,
        // so the VAT, taxable, withheld and net cells end with its figures.
        computeRow(invoices, r);
        invoices->SetText(r, invLocationID, field("LocationID"));
        invoices->SetText(r, invLocation, field("Location"));
        invoices->SetText(r, invDrCode, field("InvCode"));
        invoices->SetText(r, invDrDesc, field("DrDesc"));
        invoices->SetText(r, invDrDept, field("CstCtr"));
        invoices->SetText(r, invITX, field("InputTaxCode"));
        // What the distribution needs besides, as the new voucher had it,
        // so that a rebuilt journal equals the saved one.
        invoices->SetText(r, invTaxGL, field("TaxGL"));
        invoices->SetText(r, invDonation, field("DonationCode"));
        invoices->SetText(r, invFreeGoods, field("FreeGoodsCode"));
        invoices->SetText(r, invPurchType, field("PurchaseType"));
        invoices->SetText(r, invClassID, field("ItemClass"));
        // The source the voucher was made from, which its save writes again.
        if (source.isEmpty())
            source = field("RRSource").trimmed().toUpper();
    }
}

void writeRows(const ctlGrid *invoices, const QString &voucher, const QString &period, const QString &vendor,
               const QString &source)
{
    orl::db::Connection &cn = *module1::Connection;
    const bool fixedAssets = source == u"FA";
    for (qint16 r = 1; r < invoices->Rows(); ++r) {
        auto cell = [invoices, r](qint16 c) { return invoices->GetText(r, c); };
        // One of invoice, receiving report or PO is enough for a row to be saved, even with a zero
        // amount. A skipped row still uses up its number, since r is also the sequence number:
        // rows 1 and 3 are saved as 1 and 3.
        if (cell(invInvoice).trimmed().isEmpty() && cell(invRR).trimmed().isEmpty() && cell(invPO).trimmed().isEmpty())
            continue;
        const QDate lineDate = orl::controls::readDate(cell(invDate));
        // Goes to the INVOICE row and, as the base, to the withholding row. The withheld cell is
        // rounded half to even on its way there, so 21.4250 is passed as 21.42, the same amount
        // writeJournal credits.
        const Money lineAmount = module1::Value(cell(invAmount));
        const QString record = fixedAssets ? QString() : cell(invRecordNo).trimmed();
        // The insert must run before the update below, which finds the new row by this voucher and
        // r. The invoice number is cut to 40 characters.
        Module2::Query_Insert_Invoice(voucher, cell(invInvoice).left(40), cell(invRR), cell(invPO),
                                      lineDate.isValid() ? lineDate.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                      lineAmount, period, vendor, r, record, Money(),
                                      fixedAssets ? QString() : QStringLiteral("0"), module1::Value(cell(invDiscount)),
                                      module1::Value(cell(invVAT)), percent(cell(invVatPct)).optional().value_or(orl::Rate()).toDouble(),
                                      module1::Value(cell(invDocDiscount)), module1::Value(cell(invRRAmount)),
                                      source.isEmpty() ? QStringLiteral("IN") : source, cell(invClassID),
                                      cell(invDrCode), cell(invDrDept))
            .Execute();
        // What the journal was built from, so that reopening the voucher rebuilds the same one.
        cn.Execute(QStringLiteral("UPDATE INVOICE SET LocationID = ?, LocationName = ?, InputTaxCode = ?, TaxGL = ?, "
                                  "DonationCode = ?, FreeGoodsCode = ?, PurchaseType = ? "
                                  "WHERE APVoucher = ? AND SeqNo = ? AND COALESCE(Source, 'AP') = 'AP'"),
                   {cell(invLocationID), cell(invLocation), cell(invITX), cell(invTaxGL), cell(invDonation),
                    cell(invFreeGoods), cell(invPurchType), voucher, QVariant::fromValue<qint64>(r)});
        // The row's withholding to the cent, as the journal credits it; goods
        // nobody pays for are no withholding's base.
        if (carriesWithholding(invoices, r))
            insertWithholding(voucher, cell(invATC), lineAmount, percentRate(cell(invWtxPct)),
                              module1::Value(cell(invWithheld)).roundHalfEven(2), r);
    }
}

} // namespace payables::purchase

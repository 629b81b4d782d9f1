/*
 * Checks, computes, shows and writes the invoice lines of an AP voucher, with the grid's cells as
 * the only state between the steps. entryAccepted judges the cell being entered, acceptTaxCode
 * fills in what a tax code brings, and computeLine splits the amount into VAT, taxable, withheld
 * and net. writeLines then saves the figures standing in those cells without working them out
 * again, so computeLine must have run after the last change. showSavedLines fills the same cells
 * from the saved figures, not from the rates.
 */
#include "books/payables/InvoiceLines.h"

#include "books/GridHeadings.h"
#include "books/payables/TaxLines.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/Module2.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "core/module1_tax.h"
#include "core/module1_text.h"
#include "core/ErrTrail.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Seam.h"
#include "records/clsTaxCode.h"

#include <QRegularExpression>

using orl::Money;
using orl::forms::Icon;

namespace payables::lines {

namespace {

// Why a line of that amount and those rates (each as typed) cannot be split,
// as the message its cell shows; empty when it can.
QString splitRefusal(const QString &amountText, const QString &vatPct, const QString &wtxPct)
{
    // A blank amount is tested as zero, so that a rate can be judged before the amount is entered;
    // an amount that cannot be read is tested as zero too.
    const auto amount = typedAmount(amountText.trimmed().isEmpty() ? QStringLiteral("0") : amountText);
    return module1::InvoiceSplitRefusal(amount ? *amount : Money(), percentRate(vatPct), percentRate(wtxPct));
}

bool digitsOnly(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

int trimmedEndLength(const QString &s)
{
    // Only blanks at the end are dropped: two blanks, AB and two more blanks count as 4.
    return int(QString(s).remove(QRegularExpression(QStringLiteral("\\s+$"))).size());
}

bool refused(const QString &text, Icon icon)
{
    // The answer is false whatever the box returns, so a check can show its message and refuse in
    // one return.
    orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
    return false;
}

} // namespace

orl::Rate percentRate(const QString &text)
{
    const orl::NumberRead<orl::Rate> percent = module1::ReadRate(text);
    // Text that is no number gives a zero rate. A caller that must tell it from a real zero has to
    // read the text itself, as entryAccepted does for the VAT rate.
    return percent ? orl::Rate::fromPercent(*percent, orl::Rounding::HalfEven) : orl::Rate();
}

void setUpGrid(ctlGrid *grid)
{
    // The captions stand in column order, which must agree with the line column constants. Of the
    // two "%" columns, the one after Amount is the VAT rate and the one after Taxable the
    // withholding rate.
    books::setHeadings(grid, {{"", 250}, {"Invoice #", 1500}, {"RR #", 1500}, {"PO #", 1500}, {"Date", 1500},
                              {"ATC", 1000}, {"Description", 2000}, {"Amount", 1500}, {"%", 750}, {"VAT", 1500},
                              {"Taxable", 1500}, {"%", 750}, {"Tax Withheld", 1500}, {"Net", 1500},
                              {"Tax Acct", -1}});
    for (qint16 c : {lineAmount, lineWtxPct, lineVatPct})
        grid->SetColumnFilter(c, ctlGrid::FilterNumber);
    grid->SetColumnTooLargeText(lineVatPct, vatRateRefusal);
    grid->SetColumnFilter(lineATC, ctlGrid::FilterUpperCase);
    // The locked cells are those the code fills: description, withholding rate and account come
    // from the tax code, the other four from computeLine.
    for (qint16 c : {lineDesc, lineVAT, lineTaxable, lineWithheld, lineNet, lineTaxAcct, lineWtxPct})
        grid->SetColumnLock(c, true);
    grid->SetColumnBrowse(lineATC, true);
}

bool entryAccepted(const ctlGrid *grid, const QString &vendor, const QString &voucher)
{
    // The text under test comes from TextEntry; the rest of the row is read from its cells with
    // GetText.
    const QString entry = grid->TextEntry();
    const qint16 r = grid->Row();
    switch (grid->Col()) {
    case lineInvoice: {
        if (entry.trimmed().isEmpty())
            return true;
        // Every invoice number is tested against the vendor's other vouchers.
        // The voucher's own lines come in any order among the others'.
        orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_Invoice"), {entry, vendor});
        // The voucher's own rows are passed over, so editing a saved voucher does not refuse its
        // own numbers. Case and outer blanks do not count: "ap001 " is the same voucher as
        // "AP001".
        for (; !rs.eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("ApVoucher")).trimmed().compare(voucher.trimmed(), Qt::CaseInsensitive) != 0)
                return refused(QStringLiteral("Invoice number was already used by APV ") +
                                   rs.text(QStringLiteral("ApVoucher")) + QStringLiteral("."),
                               Icon::Information);
        const int len = trimmedEndLength(entry);
        // A number of any length is a number: the 40-character rule is its.
        if (!module1::IsNumeric(entry) && !digitsOnly(entry.trimmed()) && len > 25)
            return refused(QStringLiteral("Please limit length to 25 chars."), Icon::Information);
        // The books keep 40 characters of an invoice number.
        if (len > 40)
            return refused(QStringLiteral("Please limit length to 40 chars."), Icon::Information);
        return true;
    }
    case linePO: {
        if (entry.trimmed().isEmpty())
            return true;
        // A PO number that is not numeric is only measured; it is not looked up among other
        // vouchers.
        if (!module1::IsNumeric(entry))
            return trimmedEndLength(entry) <= 25 ||
                   refused(QStringLiteral("Please limit length to 25 chars."), Icon::Information);
        orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_PO"), {entry, vendor});
        // The tests run left to right: with no row found, or this voucher's own, no question is
        // asked. Otherwise the user decides, and only No refuses, unlike a repeated invoice
        // number, which cannot be accepted.
        return rs.eof() || rs.text(QStringLiteral("ApVoucher")) == voucher ||
               orl::forms::MsgBox(QStringLiteral("PO number was already used by APV ") +
                                      rs.text(QStringLiteral("ApVoucher")) +
                                      QStringLiteral(". Do you wish to accept the same number?"),
                                  orl::forms::YesNo, Icon::Question, QStringLiteral("Warning!")) != orl::forms::No;
    }
    case lineDate:
        return entry.trimmed().isEmpty() || module1::ValidDate(entry);
    case lineAmount: {
        QString refusal = amountRefusal(entry, QStringLiteral("Invalid amount!"));
        // The split is tried only once the amount itself has passed, against the two rates already
        // in the row.
        if (refusal.isEmpty() && !entry.trimmed().isEmpty())
            refusal = splitRefusal(entry, grid->GetText(r, lineVatPct), grid->GetText(r, lineWtxPct));
        return refusal.isEmpty() || refused(refusal, Icon::Exclamation);
    }
    case lineVatPct: {
        if (entry.trimmed().isEmpty())
            return true;
        const orl::NumberRead<orl::Rate> rate = module1::ReadRate(entry);
        // Negative rates stay; -100 % would divide by nothing.
        const QString refusal = !rate || *rate > orl::Rate::fromInt(100)
                                    ? vatRateRefusal(entry)
                                    : splitRefusal(grid->GetText(r, lineAmount), entry, grid->GetText(r, lineWtxPct));
        return refusal.isEmpty() || refused(refusal, Icon::None);
    }
    default:
        return true;
    }
}

// `code` goes in as typed and comes back as the tax record spells it. When the lookup fails,
// neither `code` nor the row is changed.
bool acceptTaxCode(ctlGrid *grid, qint16 row, QString &code)
{
    clsTaxCode tax;
    if (!tax.Validate(code))
        return false;
    code = tax.TaxCode;
    // A tax code with no account of its own falls back on the general withholding account,
    // module1::WTax.
    showTaxCode(grid, row, {lineATC, lineDesc, lineWtxPct, lineTaxAcct}, tax,
                tax.GLCode.isEmpty() ? module1::WTax : tax.GLCode);
    return true;
}

void computeLine(ctlGrid *grid, qint16 row)
{
    // A line without an amount has nothing to split: no VAT, no tax withheld, no net.
    if (grid->GetText(row, lineAmount).trimmed().isEmpty()) {
        // The cells are emptied, not set to zero, so that an unused line stays blank.
        for (qint16 c : {lineVAT, lineTaxable, lineWithheld, lineNet})
            grid->SetText(row, c, QString());
        return;
    }
    const auto amount = typedAmount(grid->GetText(row, lineAmount));
    // An amount that cannot be read leaves the earlier figures standing, as a refused split does
    // below.
    if (!amount)
        return;
    // A line its cells refused keeps the figures it had.
    if (!splitRefusal(grid->GetText(row, lineAmount), grid->GetText(row, lineVatPct), grid->GetText(row, lineWtxPct))
             .isEmpty())
        return;
    Money taxable, vat, withheld;
    module1::ComputeInvoiceAmount(*amount, percentRate(grid->GetText(row, lineVatPct)),
                                  percentRate(grid->GetText(row, lineWtxPct)), true, taxable, vat, withheld);
    grid->SetText(row, lineVAT, regionalAmount(vat));
    grid->SetText(row, lineTaxable, regionalAmount(taxable));
    grid->SetText(row, lineWithheld, regionalAmount(withheld));
    // Net is the whole amount, VAT included, less the tax withheld: 1,120.00 with 20.00 withheld
    // leaves 1,100.00. showSavedLines derives it the same way, so both must change together.
    grid->SetText(row, lineNet, regionalAmount(*amount - withheld));
}

bool showSavedLines(ctlGrid *grid, const QString &voucher)
{
    orl::db::Recordset inv = module1::Connection->Call(QStringLiteral("sp_Load_InvoicesByVoucher"), {voucher});
    auto field = [&inv](const char *name) { return inv.text(QString::fromLatin1(name)); };
    // The grid is cut back to the headings and one line before the test for no rows, so a voucher
    // without invoices also ends with a single line.
    grid->setRows(2);
    grid->setRow(1);
    if (inv.eof())
        return false;
    for (qint16 n = 1; !inv.eof(); inv.MoveNext(), ++n) {
        // The first record uses the line already there and each later one adds a row: three
        // records end with four rows, headings included.
        if (n >= grid->Rows())
            grid->setRows(qint16(grid->Rows() + 1));
        const Money amount = inv.Fields(QStringLiteral("Amount")).toMoney();
        const Money vat = inv.Fields(QStringLiteral("AmountVAT")).toMoney();
        const Money withheld = inv.Fields(QStringLiteral("TaxAmount")).toMoney();
        const QString code = field("TaxCode");
        grid->SetText(n, lineInvoice, field("Invoice"));
        grid->SetText(n, lineRR, field("RR"));
        grid->SetText(n, linePO, field("PO"));
        // The first ten characters hold the date without its time; one that cannot be read leaves
        // the cell blank.
        const QDate d = orl::controls::readDate(field("InvDate").left(10));
        grid->SetText(n, lineDate, d.isValid() ? orl::controls::shortDate(d) : QString());
        grid->SetText(n, lineATC, code);
        grid->SetText(n, lineDesc, field("TaxDesc"));
        grid->SetText(n, lineAmount, regionalAmount(amount));
        // A rate saved as null is not written to its cell, so that a missing rate does not appear
        // as 0.
        if (!inv.Fields(QStringLiteral("VatRate")).IsNull())
            grid->SetText(n, lineVatPct, module1::GeneralNumber(inv.Fields(QStringLiteral("VatRate")).toDouble()));
        grid->SetText(n, lineVAT, regionalAmount(vat));
        // Taxable is derived from the two saved figures: 1,120.00 with 120.00 VAT shows 1,000.00.
        grid->SetText(n, lineTaxable, regionalAmount(amount - vat));
        if (!inv.Fields(QStringLiteral("TaxRate")).IsNull())
            grid->SetText(n, lineWtxPct, withholdingRateCell(inv.Fields(QStringLiteral("TaxRate"))));
        grid->SetText(n, lineWithheld, regionalAmount(withheld));
        grid->SetText(n, lineNet, regionalAmount(amount - withheld));
        // The account the line's tax was credited to when saved, whatever the code says now.
        const QString savedAccount = field("TaxGL").trimmed();
        // Only a line saved without an account takes the one its tax code has now.
        grid->SetText(n, lineTaxAcct, savedAccount.isEmpty() ? module1::GetGLCodeByTaxCode(code) : savedAccount);
    }
    return true;
}

void writeLines(const ctlGrid *grid, const QString &voucher, const QString &period, const QString &vendor)
{
    orl::db::Connection &cn = *module1::Connection;
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        const Money amount = module1::Value(grid->GetText(r, lineAmount));
        // A line whose amount is zero is skipped whatever its other cells hold, but a negative
        // amount is written. The row number is not closed up: with row 2 empty, the lines are
        // saved as 1 and 3.
        if (amount.isZero())
            continue;
        // The number is cut before the lookup, so that the text tested is the text saved.
        const QString invoice = grid->GetText(r, lineInvoice).left(40);
        // Another workstation may have vouchered the number since the cell was left.
        if (!invoice.trimmed().isEmpty()) {
            orl::db::Recordset rs = cn.Call(QStringLiteral("sp_Load_Invoice"), {invoice, module1::ATrim(vendor)});
            for (; !rs.eof(); rs.MoveNext())
                if (rs.text(QStringLiteral("ApVoucher")).trimmed().compare(voucher.trimmed(), Qt::CaseInsensitive) != 0)
                    orl::trail::refuse(QStringLiteral("Invoice number was already used by APV ") +
                                       rs.text(QStringLiteral("ApVoucher")) + QStringLiteral("."));
        }
        const QDate invDate = orl::controls::readDate(grid->GetText(r, lineDate));
        // The date goes in year-month-day form whatever the regional setting, and as an empty
        // string when the cell holds no valid date.
        module1::Command line = Module2::Query_Insert_Invoice(
            voucher, invoice, grid->GetText(r, lineRR), grid->GetText(r, linePO),
            invDate.isValid() ? invDate.toString(QStringLiteral("yyyy-MM-dd")) : QString(), amount, period, vendor, r,
            QString(), Money(), QStringLiteral("0"), Money(), module1::Value(grid->GetText(r, lineVAT)),
            module1::Value(grid->GetText(r, lineVatPct)).toDouble(), Money(), Money(), QString(), QString(), QString(),
            QString());
        // The account the line's tax is credited to, so that reopening the voucher credits it there again.
        line.values << grid->GetText(r, lineTaxAcct).trimmed();
        line.Execute();
        // The tax row gets the same `r` as the invoice line, which ties the two together, and the
        // withheld amount as the grid shows it.
        insertWithholding(voucher, grid->GetText(r, lineATC), amount, percentRate(grid->GetText(r, lineWtxPct)),
                          module1::Value(grid->GetText(r, lineWithheld)), r);
    }
}

} // namespace payables::lines

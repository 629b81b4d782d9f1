/*
 * Builds the accounting entries of a payables voucher from fixed-asset deliveries. Load reads each
 * delivery's header and, through LoadDetails, its item lines into Documents; UpdateTaxRates then
 * fills in the VAT and withholding of one delivery's lines, and LoadJournalEntries sums the lines
 * of all deliveries into Entries. AddPayablesEntry comes last, because its credit is whatever the
 * other entries leave open. A delivery whose rates were not set goes into the journal with zero
 * VAT and withholding.
 */
#include "purchases/clsFixedAssetData.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_tax.h"
#include "purchases/PurchaseValues.h"
#include "purchases/clsRR.h"

#include <limits>

namespace {
// The account a line goes to; an empty setting stops the build.
QString fixedAssetAccount(const QString &account, const char *setting)
{
    // Blanks alone count as no account, but an account that passes is returned as stored, without
    // trimming.
    if (account.trimmed().isEmpty())
        orl::trail::raiseOwn(QStringLiteral("The setting %1 names no account.").arg(QString::fromLatin1(setting)));
    return account;
}
} // namespace

void clsFixedAssetDocumentItem::UpdateTaxRates(double vatRate, double taxRate)
{
    ORL_PROC("clsFixedAssetDocumentItem.UpdateTaxRates");
    for (clsFaDocumentDetailItem &line : Details) {
        // A vatRate of 12 is stored as 0.12, the form in which ComputeInvoiceAmount is given it.
        line.VatRate = vatRate * 0.01;
        line.TaxRate = taxRate * 0.01;
        module1::ComputeInvoiceAmount(line.Amount, line.VatRate, line.TaxRate, line.Taxable, line.VatAmount,
                                      line.TaxAmount);
    }
    ORL_RAISES;
}

void clsFixedAssetData::Load(HisCollection<std::shared_ptr<clsRR>> &recordNumbers)
{
    ORL_PROC("clsFixedAssetData.Load");
    // The counter runs on across all deliveries of one call, so Particulars is started once and
    // then extended.
    qint32 lineCounter = 0;
    bool first = true;
    clsParameters &settings = module1::Parameters();
    for (const std::shared_ptr<clsRR> &rr : recordNumbers) {
        // The left join keeps a delivery whose supplier row is missing; only the supplier's name
        // is then null.
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("SELECT A.*, S.SupplierName FROM FIXEDASSET..tbFACAHeader A "
                           "LEFT JOIN FIXEDASSET..tbFASupplier S ON A.SupplierID = S.SupplierID WHERE A.CANum = ?"),
            {rr->RecordNumber});
        if (rs.eof())
            continue;
        if (first) {
            SupplierID = rs.text(QStringLiteral("SupplierID"));
            SupplierName = rs.text(QStringLiteral("SupplierName"));
            VendorID = GetVendorID(SupplierID);
            first = false;
        }
        clsFixedAssetDocumentItem delivery;
        delivery.InvoiceNum = rs.text(QStringLiteral("IVNum"));
        delivery.RRNumber = rs.text(QStringLiteral("CANum"));
        delivery.PONumber = rs.text(QStringLiteral("PONum"));
        if (!rs.Fields(QStringLiteral("IVDate")).IsNull())
            delivery.InvoiceDate = rs.Fields(QStringLiteral("IVDate")).toDate();
        delivery.VatAmount = rs.money(QStringLiteral("VAT"));
        // VAT is added on top of TotalCost: a cost of 1000 with VAT of 120 gives an invoice amount
        // of 1120.
        delivery.InvoiceAmount = rs.money(QStringLiteral("TotalCost")) + delivery.VatAmount;
        delivery.DiscountAmount = rs.money(QStringLiteral("Discount"));
        delivery.InputTaxCode =
            settings.EnableVatInFixedAssetsApJournalEntry() ? settings.CapitalGoodsInputTaxCode() : QString();
        // The lines must be read before the delivery is moved into Documents, since the move takes
        // its contents.
        LoadDetails(delivery.RRNumber, lineCounter, delivery);
        Documents.push_back(std::move(delivery));
    }
    ORL_RAISES;
}

QString clsFixedAssetData::GetVendorID(const QString &supplierID) const
{
    ORL_PROC("clsFixedAssetData.GetVendorID");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT VendorID FROM VENDSUPPLIERFA WHERE SupplierID = ?"), {supplierID});
    // A supplier without a link yields an empty vendor; with several links the first row returned
    // counts.
    return rs.eof() ? QString() : rs.text(QStringLiteral("VendorID"));
    ORL_RAISES;
}

void clsFixedAssetData::LoadDetails(const QString &documentNumber, qint32 &lineCounter,
                                    clsFixedAssetDocumentItem &delivery)
{
    ORL_PROC("clsFixedAssetData.LoadDetails");
    delivery.Details.clear();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_GetFixedAssetRrDetails"), {documentNumber});
    for (; !rs.eof(); rs.MoveNext()) {
        if (lineCounter == std::numeric_limits<qint32>::max())
            purchases::overflow();
        ++lineCounter;
        clsFaDocumentDetailItem line;
        line.ItemName = rs.text(QStringLiteral("Item"));
        line.Quantity = purchases::toInt32(rs.Fields(QStringLiteral("Quantity")));
        line.UnitCost = rs.money(QStringLiteral("UnitCost"));
        line.Account = rs.text(QStringLiteral("Account"));
        line.DeptID = rs.text(QStringLiteral("DeptID"));
        Particulars = lineCounter == 1 ? QStringLiteral("PAYMENT FOR ") : Particulars + QStringLiteral("; ");
        if (line.Quantity != 0)
            Particulars += QString::number(line.Quantity) + QStringLiteral(" UNIT ");
        Particulars += line.ItemName;
        line.Amount = line.UnitCost.times(orl::Rate::fromInt(line.Quantity), orl::Rounding::HalfEven);
        line.Taxable = line.Amount;
        if (lineCounter == 1)
            delivery.PurchaseCode = line.Account;
        delivery.Details.push_back(line);
    }
    ORL_RAISES;
}

void clsFixedAssetData::LoadJournalEntries()
{
    ORL_PROC("clsFixedAssetData.LoadJournalEntries");
    clsParameters &settings = module1::Parameters();
    const bool vatOn = settings.EnableVatInFixedAssetsApJournalEntry();
    orl::Money vatTotal, taxTotal, discountTotal;
    // Emptied first so that the journal can be built again after a change of rates without
    // doubling its amounts.
    Entries.clear();
    for (const clsFixedAssetDocumentItem &delivery : Documents) {
        for (const clsFaDocumentDetailItem &line : delivery.Details) {
            orl::Money debit = line.Amount;
            // With VAT booked apart, a line of 1120 holding 120 of VAT debits 1000 to its asset
            // account and adds 120 to the input VAT entry below; otherwise the asset account
            // carries all 1120.
            if (vatOn) {
                debit -= line.VatAmount;
                vatTotal += line.VatAmount;
            }
            AddEntry(line.Account, line.DeptID, debit, orl::Money());
            taxTotal += line.TaxAmount;
        }
        discountTotal += delivery.DiscountAmount;
    }
    // Each of these accounts is checked only when its total is not zero, so an empty setting stops
    // the build only if an amount needs it.
    if (vatOn && !vatTotal.isZero())
        AddEntry(fixedAssetAccount(settings.CapitalGoodsInputTaxCode(), "CapitalGoodsInputTaxCode"), QString(),
                 vatTotal, orl::Money());
    if (!discountTotal.isZero())
        AddEntry(fixedAssetAccount(settings.PurchaseDiscountCode(), "PurchaseDiscountCode"), QString(), orl::Money(),
                 discountTotal);
    if (!taxTotal.isZero())
        AddEntry(fixedAssetAccount(module1::EWTax, "SYS.EWTax"), QString(), orl::Money(), taxTotal);
    AddPayablesEntry();
    ORL_RAISES;
}

void clsFixedAssetData::AddEntry(const QString &code, const QString &dept, orl::Money debit, orl::Money credit)
{
    ORL_PROC("clsFixedAssetData.AddEntry");
    for (clsAccountEntry &e : Entries) {
        if (e.Code == code && e.Dept == dept) {
            e.Debit += debit;
            e.Credit += credit;
            return;
        }
    }
    Entries.push_back({code, dept, debit, credit, QString()});
    ORL_RAISES;
}

void clsFixedAssetData::AddPayablesEntry()
{
    ORL_PROC("clsFixedAssetData.AddPayablesEntry");
    orl::Money total;
    // Each entry is rounded to two decimals before it is summed, so the balancing credit matches
    // the amounts as they stand in Entries. Debits of 1000.00 and 120.00 against a withholding
    // credit of 10.00 leave 1110.00 payable.
    for (clsAccountEntry &e : Entries) {
        e.Debit = e.Debit.roundHalfEven(2);
        e.Credit = e.Credit.roundHalfEven(2);
        total += e.Debit - e.Credit;
    }
    if (!total.isZero())
        AddEntry(fixedAssetAccount(module1::APAcct, "SYS.APAcct"), QString(), orl::Money(), total);
    PayableAmount = total;
    ORL_RAISES;
}

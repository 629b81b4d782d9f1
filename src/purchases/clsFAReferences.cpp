/*
 * Turns the item rows of a fixed-asset delivery into amount lines for the voucher. Load empties
 * the collection and hands each server row to Add, which folds it into the line already holding
 * its purchase account or leaves the base class to add a new one. The settings and the connection
 * are the shared ones of module1.
 */
#include "purchases/clsFAReferences.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"

clsInvReference &clsFAReferences::Add(const QString &recordNumber, const QString &itemClassificationID,
                                      const QString &itemClassificationName, orl::Money rrTotal,
                                      orl::Money rrDiscount, const QString &purchaseCode, double vatRate,
                                      const QString &inputTaxCode, const QString &donationCode,
                                      const QString &freeGoodsCode, const QString &key)
{
    ORL_PROC("clsFAReferences.IInvReferences_Add");
    for (clsInvReference &line : *this) {
        // Only the two amounts of a repeated account are used; its other arguments are dropped.
        // Rows of 100 and 250 on one account give a single line of 350.
        if (line.PurchaseCode == purchaseCode) {
            line.RRDiscount += rrDiscount;
            line.RRTotal += rrTotal;
            return line;
        }
    }
    return IInvReferences::Add(recordNumber, itemClassificationID, itemClassificationName, rrTotal, rrDiscount,
                               purchaseCode, vatRate, inputTaxCode, donationCode, freeGoodsCode, key);
    ORL_RAISES;
}

void clsFAReferences::Load(const QString &recordNumber, const QString &, const QString &)
{
    ORL_PROC("clsFAReferences.IInvReferences_Load");
    // Without this a second load would add its amounts onto the lines of the first.
    Clear();
    clsParameters &settings = module1::Parameters();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_GetFixedAssetRrDetails"), {recordNumber});
    for (; !rs.eof(); rs.MoveNext()) {
        const orl::db::Field quantity = rs.Fields(QStringLiteral("Quantity"));
        const orl::db::Field rate = rs.Fields(QStringLiteral("VatRate"));
        const orl::Money unitCost = rs.money(QStringLiteral("UnitCost"));
        // A null quantity counts as 0, so such a row adds nothing to the total, though its
        // discount still counts.
        const orl::Money total =
            unitCost.times(quantity.IsNull() ? 0.0 : quantity.toDouble(), orl::Rounding::HalfEven);
        Add(recordNumber, rs.text(QStringLiteral("ClassificationID")), rs.text(QStringLiteral("Classification")),
            total, rs.money(QStringLiteral("Discount")), rs.text(QStringLiteral("Account")),
            rate.IsNull() ? 0.0 : rate.toDouble(), QString(), settings.DonationCode(), settings.FreeGoodsCode());
    }
    ORL_RAISES;
}

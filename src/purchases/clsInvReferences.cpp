/*
 * Copies the server's amount rows of one inventory document into lines through the inherited Add.
 * A setting picks one of two procedures, and the same flag decides which columns are read from the
 * rows.
 */
#include "purchases/clsInvReferences.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"

namespace {
// The row's account in that column, when the result has one and it holds a
// value; else the setting.
QString invReferencesAccount(const orl::db::Recordset &rs, const QString &column, const QString &setting)
{
    const QString own = module1::WhenMissing(rs, column, QString()).toString();
    return own.isEmpty() ? setting : own;
}
} // namespace

void clsInvReferences::Load(const QString &recordNumber, const QString &supplierID, const QString &summaryCode)
{
    ORL_PROC("clsInvReferences.IInvReferences_Load");
    // Lines of a document loaded earlier would otherwise stay in the collection.
    Clear();
    clsParameters &settings = module1::Parameters();
    const bool byLocation = settings.IsInventoryBasedOnLocation();
    orl::db::Recordset rs = module1::Connection->Call(
        byLocation ? QStringLiteral("sp_Filter_Inv_Amount_ByLocation") : QStringLiteral("sp_Filter_Inv_Amount_ByClassification"),
        {recordNumber, supplierID, summaryCode});
    for (; !rs.eof(); rs.MoveNext()) {
        QString classID, className, inputTax;
        // These three columns are asked for only in the list by classification; by location the
        // texts stay empty.
        if (!byLocation) {
            classID = rs.text(QStringLiteral("ItemClassificationID"));
            className = rs.text(QStringLiteral("ItemClassificationName"));
            inputTax = rs.text(QStringLiteral("InputTaxCode"));
        }
        const orl::db::Field vat = rs.Fields(QStringLiteral("VAT"));
        // A null VAT becomes a rate of 0. The donations and free-goods accounts are settled
        // separately, so a row with only a donations account of its own still takes the free-goods
        // account from the settings.
        Add(recordNumber, classID, className, rs.money(QStringLiteral("RRTotal")),
            rs.money(QStringLiteral("RRDiscount")), rs.text(QStringLiteral("PurchaseCode")),
            vat.IsNull() ? 0.0 : vat.toDouble(), inputTax,
            invReferencesAccount(rs, QStringLiteral("DonationCode"), settings.DonationCode()),
            invReferencesAccount(rs, QStringLiteral("FreeGoodsCode"), settings.FreeGoodsCode()));
    }
    ORL_RAISES;
}

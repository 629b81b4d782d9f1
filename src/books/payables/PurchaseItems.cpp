/*
 * Fills the items grid from the item lines of purchase documents, one document per call. Inventory
 * and fixed-asset lines come from different sources but are read under the same column names, so
 * one loop serves both. setUpItems has to run first, since it sets the columns and the starting
 * rows that addDocumentItems fills and extends.
 */
#include "books/payables/PurchaseItems.h"

#include "books/GridHeadings.h"
#include "books/payables/PurchaseInvoices.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"

using orl::Money;

namespace payables::purchase {

void setUpItems(ctlGrid *items)
{
    books::setHeadings(items, {{"", -1}, {"Invoice", 1500}, {"Date", 1500}, {"Item", 3500}, {"Cost", 1500},
                               {"Quantity", 1500}, {"Amount", 1500}});
    items->setRows(2);
    for (qint16 c = 1; c < 7; ++c)
        items->SetColumnLock(c, true);
}

namespace {

qint32 nextItemRow(const ctlGrid *items)
{
    // A row is free while its invoice cell is empty; row 0 holds the headings and is passed over.
    for (qint32 r = 1; r < items->Rows(); ++r)
        if (items->GetText(qint16(r), 1).isEmpty())
            return r;
    return items->Rows();
}

} // namespace

void addDocumentItems(ctlGrid *items, const QString &recordNumber, bool inventory)
{
    // The query names ListCost as UnitCost and joins name and description into Item, so its rows
    // can be read like those of the procedure, which must return columns of these names.
    orl::db::Recordset rs =
        inventory ? module1::Connection->Open(QStringLiteral("SELECT *, ListCost AS UnitCost, ItemName || ' ' || ItemDesc "
                                                             "AS Item FROM vwRRDetails WHERE RecordNumber = ?"),
                                              {recordNumber})
                  : module1::Connection->Call(QStringLiteral("sp_GetFixedAssetRrDetails"), {recordNumber});
    qint32 row = nextItemRow(items);
    for (; !rs.eof(); rs.MoveNext(), ++row) {
        // Blank rows are used before the grid grows, so the first line of an empty two-row grid
        // goes in row 1 without adding any. Past 32767 the qint16 row number would overflow.
        if (row >= items->Rows()) {
            if (items->Rows() >= 32767)
                orl::trail::refuse(QStringLiteral("The documents hold more item lines than one voucher can show."));
            items->setRows(qint16(items->Rows() + 1));
        }
        const qint16 r = qint16(row);
        items->SetText(r, 1, rs.text(QStringLiteral("TransNum")));
        const orl::db::Field date = rs.Fields(QStringLiteral("TransDate"));
        if (!date.IsNull())
            items->SetText(r, 2, orl::controls::readDate(date.toString().left(10)).toString(QStringLiteral("yyyy-MM-dd")));
        items->SetText(r, 3, rs.text(QStringLiteral("Item")));
        const orl::db::Field costField = rs.Fields(QStringLiteral("UnitCost"));
        const orl::db::Field qtyField = rs.Fields(QStringLiteral("Quantity"));
        const Money cost = costField.IsNull() ? Money() : costField.toMoney();
        const double quantity = qtyField.IsNull() ? 0.0 : qtyField.toDouble();
        Money amount = cost.times(quantity, orl::Rounding::HalfEven);
        // The net cost replaces cost times quantity where it is filled: 4 at 12.50 come to 50.00,
        // but a TotalNetCost of 45 shows 45.00 beside the unchanged unit cost. It is asked of
        // inventory rows only.
        if (inventory && !rs.Fields(QStringLiteral("TotalNetCost")).IsNull())
            amount = rs.Fields(QStringLiteral("TotalNetCost")).toMoney();
        items->SetText(r, 4, amountCell(cost));
        items->SetText(r, 5, numberCell(quantity));
        items->SetText(r, 6, amountCell(amount));
    }
}

} // namespace payables::purchase

/*
 * Serves the windows that apply a saved document to AP vouchers: it sets up the vouchers grid,
 * collects the amounts entered there for the save, and words and shows the refusal when the save
 * cannot go on.
 */
#include "books/payables/ApplyWindow.h"

#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Seam.h"

#include <algorithm>

namespace payables {

void setUpVoucherColumns(ctlGrid *grid, std::initializer_list<ApplyColumn> columns,
                         std::initializer_list<qint16> open)
{
    for (const ApplyColumn &c : columns) {
        if (c.width >= 0)
            grid->SetColWidth(c.col, c.width);
        grid->SetText(0, c.col, QString::fromLatin1(c.caption));
        // A column is locked unless it is listed in `open`, so a new column cannot be edited until
        // it is added there.
        grid->SetColumnLock(c.col, std::find(open.begin(), open.end(), c.col) == open.end());
    }
}

std::vector<std::pair<QString, orl::Money>> amountsToPay(const ctlGrid *grid, qint16 apvCol, qint16 payCol)
{
    std::vector<std::pair<QString, orl::Money>> paying;
    // Row 0 holds the captions. Rows keep the grid's order, and a voucher on two rows gives two
    // pairs, not a sum.
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        const orl::Money amount = module1::Value(grid->GetText(r, payCol));
        // Half-even rounding takes 10.125 to 10.12 and 10.135 to 10.14.
        if (!amount.isZero())
            paying.emplace_back(grid->GetText(r, apvCol).trimmed(), amount.roundHalfEven(2));
    }
    return paying;
}

QString payableChanged(const QString &document, orl::Money shown, orl::Money now)
{
    if (now == shown)
        return QString();
    return QStringLiteral("The payable amount of ") + document.trimmed() + QStringLiteral(" is now ") +
           module1::FormatAmount(now) + QStringLiteral(", not ") + module1::FormatAmount(shown) +
           QStringLiteral(" as shown: another user changed it. Nothing was saved.");
}

bool noRefusalShown(const QString &refused)
{
    // The refusal is shown once the save has rolled back and let go of the books.
    if (refused.isEmpty())
        return true;
    orl::forms::MsgBox(refused, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    return false;
}

} // namespace payables

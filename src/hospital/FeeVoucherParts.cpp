#include "hospital/FeeVoucherParts.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_numbers.h"
#include "platform/db/Connection.h"

#include <QTreeWidget>

namespace hospital::fees {

std::vector<QTreeWidgetItem *> checkedRows(const QTreeWidget *list)
{
    std::vector<QTreeWidgetItem *> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->checkState(0) == Qt::Checked)
            rows.push_back(list->topLevelItem(r));
    return rows;
}

QString claimNewVoucher(orl::db::Connection &cn, const QString &period, bool separateSeries)
{
    const QString voucher = module1::GetNewAPNo(period, separateSeries).trimmed();
    if (module1::sw_APVNo == u"0" && voucher.size() > period.size() + 4)
        orl::trail::raiseOwn(QStringLiteral("The AP voucher numbers of period ") + period +
                             QStringLiteral(" are used up."));
    module1::ClaimNewNumber(module1::NumberedBook::APVoucher, voucher);
    // A voucher keyed by hand holds its number before it has an AP voucher.
    if (!cn.Open(QStringLiteral("SELECT 1 FROM PFVoucher WHERE PFVoucher = ?"), {voucher}).eof())
        orl::trail::raiseOwn(QStringLiteral("Voucher number ") + voucher +
                             QStringLiteral(" is already used by another document. Nothing was saved."));
    return voucher;
}

} // namespace hospital::fees

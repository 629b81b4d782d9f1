#include "books/disbursements/PaidBalances.h"

#include "books/payables/VoucherParts.h"
#include "core/module1_text.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace cdbbook {

QString paymentsBeyondBalance(orl::db::Connection &cn, const QString &document, const std::vector<Payment> &payments,
                              bool negativeRaises)
{
    std::vector<Payment> byVoucher;
    for (const Payment &p : payments) {
        auto it = std::find_if(byVoucher.begin(), byVoucher.end(), [&p](const Payment &q) {
            return q.voucher.compare(p.voucher, Qt::CaseInsensitive) == 0;
        });
        if (it == byVoucher.end())
            byVoucher.push_back(p);
        else
            it->amount = it->amount + p.amount;
    }
    for (const Payment &p : byVoucher) {
        if (p.amount.isZero())
            continue;
        orl::db::Recordset rs = cn.Open(
            QStringLiteral(
                "SELECT ap.Voucher, COALESCE(ap.Cancelled, 0) AS Cancelled, ap.Amount - COALESCE((SELECT SUM(l.Amt_Paid) "
                "FROM APCDBLive l WHERE l.ApVoucher = ap.Voucher "
                "AND NOT (l.CVNo = ? AND COALESCE(l.CvSeries, '') <> 'JV')), 0) AS Balance "
                "FROM AP ap WHERE ap.Voucher = ?"),
            {document, p.voucher});
        if (rs.eof())
            return QStringLiteral("AP voucher ") + p.voucher +
                   QStringLiteral(" is no longer on file: it was removed meanwhile. Nothing was saved.");
        if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0)
            return QStringLiteral("AP voucher ") + p.voucher +
                   QStringLiteral(" was cancelled by another user. Nothing was saved.");
        if (negativeRaises && p.amount < orl::Money())
            continue;
        const orl::Money balance = rs.money(QStringLiteral("Balance"));
        if (!payables::paysWithinBalance(p.amount, balance))
            return QStringLiteral("AP voucher ") + p.voucher + QStringLiteral(" was paid by another document meanwhile: ") +
                   QStringLiteral("its open balance is now ") + module1::FormatAmount(balance) + QStringLiteral(" and cannot take ") +
                   module1::FormatAmount(p.amount) + QStringLiteral(". Nothing was saved.");
    }
    return QString();
}

} // namespace cdbbook

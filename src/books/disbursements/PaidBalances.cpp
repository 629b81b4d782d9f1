#include "books/disbursements/PaidBalances.h"

#include "books/payables/VoucherParts.h"
#include "core/module1_text.h"
#include "platform/db/Connection.h"

#include <QHash>

namespace cdbbook {

QString paymentsBeyondBalance(orl::db::Connection &cn, const QString &document, const std::vector<Payment> &payments,
                              bool negativeRaises)
{
    // The rows of one voucher are found by its case-folded number: a check
    // voucher paying thousands of vouchers is not compared row by row.
    std::vector<Payment> byVoucher;
    QHash<QString, size_t> where;
    where.reserve(qsizetype(payments.size()));
    for (const Payment &p : payments) {
        const QString key = p.voucher.toCaseFolded();
        if (const auto it = where.constFind(key); it != where.constEnd()) {
            byVoucher[*it].amount = byVoucher[*it].amount + p.amount;
        } else {
            where.insert(key, byVoucher.size());
            byVoucher.push_back(p);
        }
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

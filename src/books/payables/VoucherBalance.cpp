#include "books/payables/VoucherBalance.h"

#include "books/payables/VoucherParts.h"
#include "platform/db/Connection.h"

#include <QHash>

namespace payables {

OpenBalance openBalance(orl::db::Connection &cn, const QString &voucher, const QString &document, const QString &book)
{
    // The document's own standing links on the holder, and on the memos it
    // holds, are given back to its balance. They are found by the voucher's
    // key (the test of the document's number is put so that no key is
    // looked for by it): a document of thousands of links is not read again
    // for each voucher it pays.
    const QString own =
        QStringLiteral("(CASE WHEN l.CVNo = ? AND (CASE WHEN l.CvSeries = 'JV' THEN 'JV' ELSE 'CV' END) = ? THEN 1 ELSE 0 END) = 1");
    orl::db::Recordset rs = cn.Open(
        QStringLiteral("SELECT v.Holder, h.Amount, h.Cancelled, h.Adjusted, h.Balance "
                       "+ COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDBLive l WHERE l.ApVoucher = h.Voucher AND ") + own +
            QStringLiteral("), 0) + COALESCE((SELECT SUM(l.Amt_Paid) FROM AP m JOIN APOpenBalance x ON x.Voucher = m.Voucher "
                           "JOIN APCDBLive l ON l.ApVoucher = m.Voucher WHERE m.Reference = h.Voucher AND x.Holder = h.Voucher "
                           "AND m.Voucher <> h.Voucher AND ") + own +
            QStringLiteral("), 0) AS Balance FROM APOpenBalance v JOIN APOpenBalance h ON h.Voucher = v.Holder WHERE v.Voucher = ?"),
        {document.trimmed(), book, document.trimmed(), book, voucher.trimmed()});
    OpenBalance out;
    if (rs.eof())
        return out;
    out.onFile = true;
    out.holder = rs.text(QStringLiteral("Holder")).trimmed();
    out.cancelled = rs.Fields(QStringLiteral("Cancelled")).toInt() != 0;
    out.adjusted = rs.Fields(QStringLiteral("Adjusted")).toInt() != 0;
    out.amount = rs.money(QStringLiteral("Amount"));
    out.balance = rs.money(QStringLiteral("Balance"));
    return out;
}

orl::Money leftToCredit(orl::db::Connection &cn, const QString &voucher, const QString &memo)
{
    orl::db::Recordset rs = cn.Open(
        QStringLiteral("SELECT h.Balance - COALESCE((SELECT m.Amount - COALESCE((SELECT SUM(q.Amt_Paid) FROM APCDBLive q "
                       "WHERE q.ApVoucher = m.Voucher), 0) FROM APOpenBalance x JOIN AP m ON m.Voucher = x.Voucher "
                       "WHERE x.Voucher = ? AND x.Holder = h.Voucher AND x.Voucher <> h.Voucher "
                       "AND x.Cancelled = 0 AND x.Adjusted = 0), 0) AS LeftToCredit "
                       "FROM APOpenBalance h WHERE h.Voucher = ?"),
        {memo.trimmed(), voucher.trimmed()});
    return rs.eof() ? orl::Money() : rs.money(QStringLiteral("LeftToCredit"));
}

PaymentRefusal paymentsRefused(orl::db::Connection &cn, const QString &document, const QString &book,
                               const std::vector<Payment> &payments, bool raises)
{
    // The rows are summed by the balance they move, found by its case-folded
    // number: a document paying thousands of vouchers is not compared row
    // by row.
    struct Sum {
        QString voucher;
        OpenBalance balance;
        orl::Money amount;
    };
    std::vector<Sum> sums;
    QHash<QString, size_t> where;
    where.reserve(qsizetype(payments.size()));
    for (const Payment &p : payments) {
        if (p.amount.isZero())
            continue;
        const OpenBalance b = openBalance(cn, p.voucher, document, book);
        if (!b.onFile)
            return {PaymentRefusal::NotOnFile, p.voucher.trimmed(), {}, p.amount};
        const QString key = b.holder.toCaseFolded();
        if (const auto it = where.constFind(key); it != where.constEnd()) {
            sums[*it].amount = sums[*it].amount + p.amount;
        } else {
            where.insert(key, sums.size());
            sums.push_back({b.holder, b, p.amount});
        }
    }
    for (const Sum &s : sums) {
        if (s.amount.isZero())
            continue;
        if (s.balance.cancelled)
            return {PaymentRefusal::Cancelled, s.voucher, s.balance.balance, s.amount};
        if (s.balance.adjusted)
            return {PaymentRefusal::Adjusted, s.voucher, s.balance.balance, s.amount};
        const orl::Money zero;
        // Given back to a voucher: no more than was paid of it.
        const bool givenBack = raises && s.balance.amount > zero && s.amount < zero;
        const bool fits = givenBack ? paysWithinBalance(-s.amount, s.balance.amount - s.balance.balance)
                                    : paysWithinBalance(s.amount, s.balance.balance);
        if (!fits)
            return {PaymentRefusal::Beyond, s.voucher, s.balance.balance, s.amount};
    }
    return {};
}

} // namespace payables

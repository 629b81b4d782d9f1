#include "books/payables/VoucherBalance.h"

#include "books/payables/VoucherParts.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace payables {

namespace {

// The balance read of one voucher, its place among those asked at once
// first: the document's own standing links on the holder, and on the memos
// it holds, are given back to its balance. They are found by the voucher's
// key (the test of the document's number is put so that no key is looked
// for by it): a document of thousands of links is not read again for each
// voucher it pays.
QString balanceRead(int place)
{
    const QString own =
        QStringLiteral("(CASE WHEN l.CVNo = ? AND (CASE WHEN l.CvSeries = 'JV' THEN 'JV' ELSE 'CV' END) = ? THEN 1 ELSE 0 END) = 1");
    return QStringLiteral("SELECT %1 AS Place, v.Holder, h.Amount, h.Cancelled, h.Adjusted, h.Balance "
                          "+ COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDBLive l WHERE l.ApVoucher = h.Voucher AND ")
               .arg(place) +
           own +
           QStringLiteral("), 0) + COALESCE((SELECT SUM(l.Amt_Paid) FROM AP m JOIN APOpenBalance x ON x.Voucher = m.Voucher "
                          "JOIN APCDBLive l ON l.ApVoucher = m.Voucher WHERE m.Reference = h.Voucher AND x.Holder = h.Voucher "
                          "AND m.Voucher <> h.Voucher AND ") +
           own +
           QStringLiteral("), 0) AS Balance FROM APOpenBalance v JOIN APOpenBalance h ON h.Voucher = v.Holder WHERE v.Voucher = ?");
}

// At most this many vouchers are asked in one statement.
constexpr int kBalancesAtOnce = 25;

// The balances of the vouchers, in their order, a statement for each
// kBalancesAtOnce of them.
std::vector<OpenBalance> openBalances(orl::db::Connection &cn, const std::vector<QString> &vouchers, const QString &document,
                                      const QString &book)
{
    std::vector<OpenBalance> out(vouchers.size());
    for (size_t from = 0; from < vouchers.size(); from += kBalancesAtOnce) {
        const size_t to = std::min(vouchers.size(), from + kBalancesAtOnce);
        QStringList reads;
        QVariantList values;
        for (size_t i = from; i < to; ++i) {
            reads << balanceRead(int(i - from));
            values << document.trimmed() << book << document.trimmed() << book << vouchers[i].trimmed();
        }
        for (orl::db::Recordset rs = cn.Open(reads.join(QStringLiteral(" UNION ALL ")), values); !rs.eof(); rs.MoveNext()) {
            const qint64 place = rs.Fields(QStringLiteral("Place")).toInt();
            if (place < 0 || from + size_t(place) >= to)
                continue;
            OpenBalance &b = out[from + size_t(place)];
            // A voucher's first row, as a read of it alone gives.
            if (b.onFile)
                continue;
            b.onFile = true;
            b.holder = rs.text(QStringLiteral("Holder")).trimmed();
            b.cancelled = rs.Fields(QStringLiteral("Cancelled")).toInt() != 0;
            b.adjusted = rs.Fields(QStringLiteral("Adjusted")).toInt() != 0;
            b.amount = rs.money(QStringLiteral("Amount"));
            b.balance = rs.money(QStringLiteral("Balance"));
        }
    }
    return out;
}

} // namespace

OpenBalance openBalance(orl::db::Connection &cn, const QString &voucher, const QString &document, const QString &book)
{
    return openBalances(cn, {voucher}, document, book).front();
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
    // Every balance in one read (or a few): a save waits once for them.
    std::vector<QString> asked;
    for (const Payment &p : payments)
        if (!p.amount.isZero())
            asked.push_back(p.voucher);
    const std::vector<OpenBalance> balances = openBalances(cn, asked, document, book);
    size_t next = 0;
    for (const Payment &p : payments) {
        if (p.amount.isZero())
            continue;
        const OpenBalance &b = balances[next++];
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

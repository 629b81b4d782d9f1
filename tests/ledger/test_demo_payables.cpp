// The demo books' opening payables: the vouchers that hold Accounts
// Payable's beginning balance, as the Beginning Balances window shows them,
// and the ledger and the open vouchers agreeing once the month's journal
// batches (one of them applies an advance to a voucher) are closed into it.
#include "core/module1.h"
#include "support/BooksCheck.h"
#include "support/TestDb.h"
#include "support/TestMoney.h"

#include <QDate>
#include <gtest/gtest.h>

namespace orltest_test_demo_payables {

TEST(DemoPayables, TheOpeningVouchersTieToTheControlAccount)
{
    orltest::TestDb db(true);
    const QDate today = QDate::currentDate();
    const QString period = today.toString(QStringLiteral("yyyyMM"));
    const QString year = QString::number(today.year());
    auto scalar = [&db](const char *sql, const QVariantList &values = {}) {
        return db.scalar(QString::fromLatin1(sql), values);
    };

    // Each opening voucher's register: its own (empty) amount and the typed
    // beginning balance of the year's eve; the month's batch pays on one.
    const QString eve = QDate(today.year() - 1, 12, 31).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT Voucher || ':' || Source || ':' || "
                                       "substr(ReportDate, 1, 10) || ':' || Debit || ':' || Credit AS x "
                                       "FROM VouchersPayable WHERE Voucher LIKE 'BB%' ORDER BY Voucher, ReportDate, Source)")),
              QStringLiteral("BB0001:BB:%1:0:5200000000,BB0001:AP:%2:0:0,BB0002:BB:%1:0:3300000000,"
                             "BB0002:AP:%2:0:0,BB0002:JV:%3:310000000:0")
                  .arg(eve, QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")),
                       QDate(today.year(), today.month(), 3).toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(scalar("SELECT SUM(Credit - Debit) FROM VouchersPayableBegin"),
              scalar("SELECT SUM(Credit - Debit) FROM BegBalance WHERE Code = '2010' AND Year = ?", {year}));

    // The month's batches posted, as the checklist does, and the months of
    // the books closed into the ledger.
    db.cn().Execute(QStringLiteral("UPDATE JV SET Posted = 1, PostedBy = 'TESTER', PostedDate = ? "
                                   "WHERE Period = ? AND Posted = 0 AND Cancelled = 0"),
                    {today.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), period});
    db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {period});
    db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {period, QStringLiteral("JV")});
    const QString open = scalar("SELECT SUM(Balance) FROM APOpenBalance");
    EXPECT_EQ(open, QString::number((850000 - 31000) * qint64(10000)));
    EXPECT_EQ(scalar("SELECT SUM(Credit - Debit) FROM GL WHERE Code IN ('2010', '2020', '2030')"), open);
    EXPECT_TRUE(orltest::booksFaults(db.cn()).isEmpty()) << orltest::booksFaults(db.cn()).join(u'\n').toStdString();
}

} // namespace orltest_test_demo_payables

#include "BooksYear.h"
#include "HospitalYear.h"
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/login/PasswordHash.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_bench_generator {

using orl::db::Connection;
using orl::db::Recordset;

// The benchmark's books at a tiny size: made through the migrations, of the
// sizes asked, kept by a user who can log in, listed as the program lists them.
TEST(BenchGenerator, MakesTheBooksOfTheSizesAsked)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("books"));
    orl::bench::generateHospitalYear(folder, {7, 5, 30});

    Connection cn(QStringLiteral("orl-bench-generator-test"));
    cn.open(folder);
    auto count = [&](const char *table) {
        return cn.Open(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).Fields(0).toInt();
    };
    EXPECT_EQ(count("VEND"), 7);
    EXPECT_EQ(count("ACCTCODE"), 5);
    EXPECT_EQ(count("tbUserLogs"), 30);
    EXPECT_EQ(cn.Open(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE EmployeeCode = ?"),
                      {QString::fromLatin1(orl::bench::kBenchUser)}).Fields(0).toInt(), 30);

    Recordset user = cn.Open(QStringLiteral("SELECT PasswordHash, PasswordSalt, HashIterations, DeptCode "
                                            "FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
                             {QString::fromLatin1(orl::bench::kBenchUser)});
    ASSERT_FALSE(user.eof());
    const QString stored = user.text(QStringLiteral("PasswordHash"));
    EXPECT_TRUE(orl::login::verifyPassword(orl::bench::benchPassword(folder), stored));
    EXPECT_EQ(user.text(QStringLiteral("DeptCode")), QStringLiteral("55"));

    // The vendor listing's rows, in the order the listing gives them.
    Recordset listed = cn.Call(QStringLiteral("sp_Search_Vend"), {QStringLiteral("0"), QString(), QString()});
    ASSERT_EQ(listed.RecordCount(), 7);
    QString previous;
    for (; !listed.eof(); listed.MoveNext()) {
        const QString name = listed.text(QStringLiteral("Vendor Name"));
        EXPECT_LE(previous.compare(name, Qt::CaseInsensitive), 0) << name.toStdString();
        previous = name;
    }

    EXPECT_EQ(orl::bench::logDayOfLine(folder, 1), QStringLiteral("2024-01-01"));
    EXPECT_GE(orl::bench::logDayOfLine(folder, 30), QStringLiteral("2024-12-01"));
    cn.Close();
    // Books are never made over books.
    EXPECT_THROW(orl::bench::generateHospitalYear(folder, {1, 1, 1}), orl::AppError);
}

// The year's books at a tiny size balance everywhere: every voucher, check
// voucher and batch, and every book's month in the ledger; January to
// November are closed, December is not; the busiest supplier keeps its open
// vouchers; the three banks' check numbers overlap.
TEST(BenchGenerator, TheYearOfBooksBalances)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("books"));
    orl::bench::generateHospitalYear(folder, {40, 40, 10});
    const orl::bench::BooksYearSize size = orl::bench::BooksYearSize::scaled(0.004);
    orl::bench::generateBooksYear(folder, size);

    Connection cn(QStringLiteral("orl-bench-books-test"));
    cn.open(folder);
    auto number = [&](const QString &sql) { return cn.Open(sql).Fields(0).Value().toLongLong(); };
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AP")), size.apVouchers);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CDB")), size.checkVouchers);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM JV")) + number(QStringLiteral("SELECT COUNT(*) FROM CRB")) +
                  number(QStringLiteral("SELECT COUNT(*) FROM AR")),
              size.batches);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM INVOICE")), size.apVouchers);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM APDT")), 5 * size.apVouchers);

    const char *const unbalanced[] = {
        "SELECT COUNT(*) FROM (SELECT Voucher FROM APDT GROUP BY Voucher HAVING SUM(Debit) <> SUM(Credit))",
        "SELECT COUNT(*) FROM (SELECT CVNo FROM CDBDT GROUP BY CVNo HAVING SUM(Debit) <> SUM(Credit))",
        "SELECT COUNT(*) FROM (SELECT Batch FROM JVDT GROUP BY Batch HAVING SUM(Debit) <> SUM(Credit))",
        "SELECT COUNT(*) FROM (SELECT Batch FROM CRBDT GROUP BY Batch HAVING SUM(Debit) <> SUM(Credit))",
        "SELECT COUNT(*) FROM (SELECT Batch FROM ARDT GROUP BY Batch HAVING SUM(Debit) <> SUM(Credit))",
        "SELECT COUNT(*) FROM (SELECT Period, BatchType FROM GL GROUP BY Period, BatchType HAVING SUM(Debit) <> SUM(Credit))",
        // A header's amount is what its lines owe or pay.
        "SELECT COUNT(*) FROM AP h WHERE h.Amount <> (SELECT SUM(Credit) FROM APDT d WHERE d.Voucher = h.Voucher "
        "AND d.Code = '2010')",
        "SELECT COUNT(*) FROM CDB h WHERE h.CVAmt <> (SELECT SUM(Amt_Paid) FROM APCDB p WHERE p.CVNo = h.CVNo)",
    };
    for (const char *sql : unbalanced)
        EXPECT_EQ(number(QString::fromLatin1(sql)), 0) << sql;

    // Every line of every book, and every ledger row closed from them, holds
    // one amount: a debit or a credit, never both, never none; an amount
    // stored as text or lost on the way reads as none.
    const char *const lineTables[] = {"APDT", "CDBDT", "JVDT", "CRBDT", "ARDT", "GL"};
    qint64 linesDebit = 0;
    for (const char *table : lineTables) {
        const QString t = QString::fromLatin1(table);
        const QString where = t == u"GL" ? QStringLiteral(" WHERE Code IS NOT NULL") : QString();
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ") + t +
                         (where.isEmpty() ? QStringLiteral(" WHERE ") : where + QStringLiteral(" AND ")) +
                         QStringLiteral("NOT ((COALESCE(Debit, 0) + 0 > 0 AND COALESCE(Credit, 0) + 0 = 0) OR "
                                        "(COALESCE(Credit, 0) + 0 > 0 AND COALESCE(Debit, 0) + 0 = 0))")),
                  0)
            << table;
        const qint64 debit = number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ") + t + where);
        EXPECT_GT(debit, 0) << table;
        if (t != u"GL")
            linesDebit += number(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM ") + t +
                                 QStringLiteral(" WHERE Period < '202512'"));
        else
            EXPECT_EQ(debit, linesDebit);
    }
    // The amounts read back as the whole cents they were written in.
    Recordset amounts = cn.Open(QStringLiteral("SELECT Debit, Credit FROM JVDT UNION ALL SELECT Debit, Credit FROM CRBDT "
                                               "UNION ALL SELECT Debit, Credit FROM ARDT"));
    for (; !amounts.eof(); amounts.MoveNext()) {
        bool debitOk = false, creditOk = false;
        const qint64 debit = amounts.Fields(0).Value().toLongLong(&debitOk);
        const qint64 credit = amounts.Fields(1).Value().toLongLong(&creditOk);
        ASSERT_TRUE(debitOk && creditOk) << amounts.Fields(0).Value().toString().toStdString();
        EXPECT_EQ((debit + credit) % 100, 0);
    }

    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT Period) FROM GL")), 11);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM GL WHERE Period = '202512'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM GL WHERE Period = '202511' AND Code IS NOT NULL")),
              number(QStringLiteral("SELECT COUNT(*) FROM APDT WHERE Period = '202511'")) +
                  number(QStringLiteral("SELECT COUNT(*) FROM CDBDT WHERE Period = '202511'")) +
                  number(QStringLiteral("SELECT COUNT(*) FROM JVDT WHERE Period = '202511'")) +
                  number(QStringLiteral("SELECT COUNT(*) FROM CRBDT WHERE Period = '202511'")) +
                  number(QStringLiteral("SELECT COUNT(*) FROM ARDT WHERE Period = '202511'")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM AP WHERE VendorID = 'V000001' AND Voucher NOT IN "
                                    "(SELECT ApVoucher FROM APCDB)")),
              size.busiestOpen);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT BankId) FROM CHECKS WHERE CheckNo = '100001'")), 3);
}

} // namespace orltest_test_bench_generator

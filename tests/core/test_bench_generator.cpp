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

} // namespace orltest_test_bench_generator

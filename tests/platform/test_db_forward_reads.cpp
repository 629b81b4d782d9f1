// A forward-only read gives every row once, in order, whatever else the
// connection runs while it reads: on a server its rows come as the server
// sends them, and another statement meanwhile has the rest read first.
// Statements kept prepared run again after the server lost them.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db_forward_reads {

using namespace orl::db;

// The numbers 1 to ? as rows (K, and T its text), more than a server sends at once.
const QString kNumbers = QStringLiteral(
    "WITH RECURSIVE n(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM n WHERE K < ?) SELECT K, 'row ' || K AS T FROM n");
// The same, failing at row 1500: the absolute value of the smallest integer
// has no integer on either backend.
const QString kFailsMidway = QStringLiteral(
    "WITH RECURSIVE n(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM n WHERE K < 3000) "
    "SELECT K, abs(CASE WHEN K = 1500 THEN -9223372036854775807 - 1 ELSE K END) AS A FROM n");
constexpr int kRows = 3000;

// Reads the rest of a forward-only read; the rows must be from..to in order,
// each with its text.
void expectRows(Recordset &rs, int from, int to, const std::string &why)
{
    int next = from;
    for (; !rs.eof(); rs.MoveNext(), ++next) {
        ASSERT_EQ(rs.Fields(0).toInt(), next) << why;
        ASSERT_EQ(rs.text(QStringLiteral("T")), QStringLiteral("row %1").arg(next)) << why;
    }
    EXPECT_EQ(next, to + 1) << why;
}

// Reads rows until the read fails; the number of rows read before.
int rowsBeforeTheFailure(Recordset &rs, const std::function<void()> &meanwhile, bool &failed)
{
    int seen = 0;
    failed = false;
    try {
        for (; !rs.eof(); rs.MoveNext()) {
            EXPECT_EQ(rs.Fields(0).toInt(), seen + 1);
            if (++seen == 5 && meanwhile)
                meanwhile();
        }
    } catch (const orl::AppError &) {
        failed = true;
    }
    return seen;
}

TEST(DbForwardReads, TheRowsGoOnInOrderWhateverRunsMeanwhile)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    db.exec(QStringLiteral("CREATE TABLE tbSide (K INTEGER, T TEXT); INSERT INTO tbSide VALUES (1, 'one');"));
    struct Case {
        const char *what;
        std::function<void()> meanwhile;
        const char *side;   // tbSide's texts afterwards
        bool serverOnly;    // SQLite ends a read of its own connection that a rollback passes
    } cases[] = {
        {"a query", [&] { EXPECT_EQ(cn.Open(QStringLiteral("SELECT T FROM tbSide WHERE K = ?"), {1}).text(QStringLiteral("T")),
                                    QStringLiteral("one")); },
         "one", false},
        {"a statement that writes", [&] { cn.Execute(QStringLiteral("UPDATE tbSide SET T = ? WHERE K = ?"), {QStringLiteral("two"), 1}); },
         "two", false},
        {"a save", [&] {
             cn.BeginTrans();
             cn.Execute(QStringLiteral("INSERT INTO tbSide (K, T) VALUES (?, ?)"), {2, QStringLiteral("saved")});
             cn.CommitTrans();
         },
         "one,saved", false},
        {"a save rolled back", [&] {
             cn.BeginTrans();
             cn.Execute(QStringLiteral("INSERT INTO tbSide (K, T) VALUES (?, ?)"), {2, QStringLiteral("undone")});
             Recordset inside = cn.OpenForwardOnly(kNumbers, {10});
             expectRows(inside, 1, 10, "a read inside the save");
             cn.RollbackTrans();
         },
         "one", true},
        {"another forward-only read, whole", [&] {
             Recordset other = cn.OpenForwardOnly(kNumbers, {kRows});
             expectRows(other, 1, kRows, "the other read");
         },
         "one", false},
    };
    for (const Case &c : cases) {
        if (c.serverOnly && !orltest::TestDb::onServer())
            continue;
        db.exec(QStringLiteral("DELETE FROM tbSide WHERE K > 1; UPDATE tbSide SET T = 'one';"));
        Recordset rs = cn.OpenForwardOnly(kNumbers, {kRows});
        for (int i = 0; i < 10; ++i)
            rs.MoveNext();
        c.meanwhile();
        expectRows(rs, 11, kRows, c.what);
        QStringList side;
        for (Recordset s = cn.Open(QStringLiteral("SELECT T FROM tbSide ORDER BY K")); !s.eof(); s.MoveNext())
            side << s.text(QStringLiteral("T"));
        EXPECT_EQ(side.join(u','), QString::fromLatin1(c.side)) << c.what;
    }

    // Two reads at once, a row of each in turn.
    Recordset a = cn.OpenForwardOnly(kNumbers, {kRows});
    Recordset b = cn.OpenForwardOnly(kNumbers, {kRows / 2});
    int n = 0;
    for (; !a.eof(); a.MoveNext(), ++n) {
        ASSERT_EQ(a.Fields(0).toInt(), n + 1);
        if (n < kRows / 2) {
            ASSERT_FALSE(b.eof());
            ASSERT_EQ(b.Fields(0).toInt(), n + 1);
            b.MoveNext();
        }
    }
    EXPECT_EQ(n, kRows);
    EXPECT_TRUE(b.eof());
}

TEST(DbForwardReads, AFailureMidwayIsRaisedWhereItStandsAndTheConnectionGoesOn)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM SYS WHERE ? = 1");
    // Straight through, and with another statement run before the failure
    // comes (a server then meets it while reading the rest on).
    for (const bool meanwhile : {false, true}) {
        const std::string why = meanwhile ? "with a statement meanwhile" : "straight through";
        Recordset rs = cn.OpenForwardOnly(kFailsMidway);
        bool failed = false;
        const int seen = rowsBeforeTheFailure(
            rs, meanwhile ? std::function<void()>([&] { EXPECT_EQ(cn.Open(count, {1}).Fields(0).toInt(), 1); }) : nullptr,
            failed);
        EXPECT_TRUE(failed) << why;
        EXPECT_EQ(seen, 1499) << why;
        EXPECT_TRUE(rs.eof()) << why;
        EXPECT_EQ(cn.Open(count, {1}).Fields(0).toInt(), 1) << why;
    }
    // Read whole, the same failure, and the connection goes on.
    EXPECT_THROW(cn.Open(kFailsMidway), orl::AppError);
    EXPECT_EQ(cn.Open(count, {1}).Fields(0).toInt(), 1);
}

TEST(DbForwardReads, AReadLeftEarlyLeavesTheConnectionFree)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    {
        Recordset rs = cn.OpenForwardOnly(kNumbers, {kRows});
        ASSERT_FALSE(rs.eof());
        rs.MoveNext();
    }   // let go after its second row
    Recordset closed = cn.OpenForwardOnly(kNumbers, {kRows});
    closed.Close();
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {QStringLiteral("after")});
    cn.CommitTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM SYS")), QStringLiteral("after"));
    Recordset again = cn.OpenForwardOnly(kNumbers, {kRows});
    expectRows(again, 1, kRows, "read again");
}

// The server's prepared statements are the session's: lost (another
// program's DEALLOCATE ALL on the same session), or more of them than are
// kept, each text is prepared again, in a save as outside one, and a save
// rolled back after that keeps nothing.
TEST(DbForwardReads, AStatementTheServerLostIsPreparedAgain)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    db.exec(QStringLiteral("CREATE TABLE tbSide (K INTEGER, T TEXT); INSERT INTO tbSide VALUES (1, 'one');"));
    const QString read = QStringLiteral("SELECT T FROM tbSide WHERE K = ?");
    const QString write = QStringLiteral("INSERT INTO tbSide (K, T) VALUES (?, ?)");
    auto lose = [&] {
        if (orltest::TestDb::onServer()) {
            QSqlQuery q(cn.database());
            ASSERT_TRUE(q.exec(QStringLiteral("DEALLOCATE ALL")));
        }
    };
    EXPECT_EQ(cn.Open(read, {1}).text(QStringLiteral("T")), QStringLiteral("one"));
    cn.Execute(write, {2, QStringLiteral("two")});
    lose();
    EXPECT_EQ(cn.Open(read, {1}).text(QStringLiteral("T")), QStringLiteral("one"));

    cn.BeginTrans();
    lose();
    EXPECT_EQ(cn.Open(read, {2}).text(QStringLiteral("T")), QStringLiteral("two"));
    cn.Execute(write, {3, QStringLiteral("rolled back")});
    cn.RollbackTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbSide")), QStringLiteral("2"));

    // More texts than are kept, then the first again, in a save and outside.
    for (int inSave = 0; inSave < 2; ++inSave) {
        if (inSave)
            cn.BeginTrans();
        for (int i = 0; i < 320; ++i)
            ASSERT_EQ(cn.Open(QStringLiteral("SELECT ? + %1").arg(i), {1}).Fields(0).toInt(), i + 1);
        EXPECT_EQ(cn.Open(read, {2}).text(QStringLiteral("T")), QStringLiteral("two"));
        cn.Execute(write, {4 + inSave, QStringLiteral("kept")});
        if (inSave)
            cn.CommitTrans();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbSide")), QStringLiteral("4"));
}

} // namespace orltest_test_db_forward_reads

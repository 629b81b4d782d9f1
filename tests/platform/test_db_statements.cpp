#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

// A statement is prepared once per text and run again with new values: what
// a run reads and writes must be what a statement prepared for it would.
namespace orltest_test_db_statements {

using namespace orl::db;

const QString kCountFrom = QStringLiteral("SELECT K, dbo.fn_Test_RowsFrom(K + 1) AS Later FROM tbKept WHERE K >= ? ORDER BY K");

// Runs, while the query that calls it is still reading, the same text again
// and many others, so the statement of that query is wanted meanwhile and
// the kept statements are let go.
const FunctionDef rowsFrom("fn_Test_RowsFrom", [](Connection &cn, const Args &a) {
    for (int i = 0; i < 400; ++i)
        cn.Open(QStringLiteral("SELECT %1 + ?").arg(i), {i});
    return QVariant(cn.Open(kCountFrom, {a.integer(0)}).RecordCount());
});

void useTestFunction()
{
    static const bool added = [] {
        Registry::add(rowsFrom);
        return true;
    }();
    (void)added;
}

// The server folds the names a SELECT * gives to lower case.
QString columnsOf(const Recordset &rs)
{
    return rs.columnNames().join(u',').toUpper();
}

QString failure(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const orl::AppError &e) {
        return e.description();
    }
    return QStringLiteral("<no error>");
}

TEST(DbStatements, ARunAgainReadsTheTableAsItIsNow)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    db.exec(QStringLiteral("CREATE TABLE tbKept (K INTEGER, T TEXT); INSERT INTO tbKept VALUES (1, 'one');"));
    const QString all = QStringLiteral("SELECT * FROM tbKept WHERE K = ?");
    EXPECT_EQ(columnsOf(cn.Open(all, {1})), QStringLiteral("K,T"));

    db.exec(QStringLiteral("ALTER TABLE tbKept ADD COLUMN U TEXT; UPDATE tbKept SET U = 'added';"));
    Recordset rs = cn.Open(all, {1});
    ASSERT_EQ(rs.FieldCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("U")), QStringLiteral("added"));

    // Changed by another workstation: the table made again with other columns.
    {
        Connection other(QStringLiteral("orl-test-other"));
        db.openAnother(other);
        other.runScript(QStringLiteral("DROP TABLE tbKept; CREATE TABLE tbKept (K INTEGER, V INTEGER); "
                                       "INSERT INTO tbKept VALUES (1, 7);"));
        other.Close();
    }
    rs = cn.Open(all, {1});
    EXPECT_EQ(columnsOf(rs), QStringLiteral("K,V"));
    EXPECT_EQ(rs.text(QStringLiteral("V")), QStringLiteral("7"));

    db.exec(QStringLiteral("DROP TABLE tbKept;"));
    EXPECT_NE(failure([&] { cn.Open(all, {1}); }), QStringLiteral("<no error>"));
}

TEST(DbStatements, AFailedRunLeavesTheNextOneSound)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    db.exec(QStringLiteral("CREATE TABLE tbKept (K INTEGER PRIMARY KEY, T TEXT);"));
    const QString insert = QStringLiteral("INSERT INTO tbKept (K, T) VALUES (?, ?)");
    cn.Execute(insert, {5, QStringLiteral("five")});
    EXPECT_NE(failure([&] { cn.Execute(insert, {5, QStringLiteral("again")}); }), QStringLiteral("<no error>"));
    cn.Execute(insert, {6, QStringLiteral("six")});

    // The values of the run before never stand in for missing ones.
    const QString two = QStringLiteral("SELECT T FROM tbKept WHERE K = ? OR K = ? ORDER BY K");
    EXPECT_EQ(cn.Open(two, {5, 6}).RecordCount(), 2);
    EXPECT_NE(failure([&] { cn.Open(two, {5}); }), QStringLiteral("<no error>"));
    EXPECT_NE(failure([&] { cn.Execute(insert, {7}); }), QStringLiteral("<no error>"));
    EXPECT_EQ(cn.Open(two, {6, 7}).RecordCount(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || ' ' || GROUP_CONCAT(T, ',') FROM tbKept")),
              QStringLiteral("2 five,six"));
}

// A read that has ended holds no lock of the books: another workstation's
// save goes through at once.
TEST(DbStatements, AReadThatEndedLeavesTheBooksFreeToWrite)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    db.exec(QStringLiteral("CREATE TABLE tbKept (K INTEGER, T TEXT); INSERT INTO tbKept VALUES (1, 'one'), (2, 'two');"));
    Connection other(QStringLiteral("orl-test-other"));
    db.openAnother(other);
    other.LockWaitMs = 20;
    other.applyTimeout();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cn.Open(QStringLiteral("SELECT T FROM tbKept WHERE K >= ?"), {1}).RecordCount(), 2);
        cn.Execute(QStringLiteral("UPDATE tbKept SET T = T WHERE K = ?"), {1});
        other.BeginTrans();
        EXPECT_EQ(other.Execute(QStringLiteral("UPDATE tbKept SET T = ? WHERE K = 2"), {QStringLiteral("saved")}), 1);
        other.CommitTrans();
    }
    other.Close();
}

TEST(DbStatements, AQueryWhoseFunctionsRunItAgainReadsItsOwnRows)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "a function of the program runs inside a query on the embedded books only";
    useTestFunction();
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbKept (K INTEGER); INSERT INTO tbKept VALUES (1), (2), (3);"));
    for (int run = 0; run < 2; ++run) {
        Recordset rs = db.cn().Open(kCountFrom, {1});
        QStringList seen;
        for (; !rs.eof(); rs.MoveNext())
            seen << rs.text(QStringLiteral("K")) + u':' + rs.text(QStringLiteral("Later"));
        EXPECT_EQ(seen, (QStringList{QStringLiteral("1:2"), QStringLiteral("2:1"), QStringLiteral("3:0")})) << run;
    }
}

TEST(DbStatements, BooksOpenedAgainAreTheOnesRead)
{
    orltest::TestDb first, second;
    first.exec(QStringLiteral("CREATE TABLE tbKept (K INTEGER, T TEXT); INSERT INTO tbKept VALUES (1, 'first');"));
    second.exec(QStringLiteral("CREATE TABLE tbKept (K INTEGER, T TEXT); INSERT INTO tbKept VALUES (1, 'second');"));
    const QString sql = QStringLiteral("SELECT T FROM tbKept WHERE K = ?");
    Connection cn(QStringLiteral("orl-test-reopened"));
    for (const auto &[db, text] : {std::pair{&first, "first"}, std::pair{&second, "second"}}) {
        db->openAnother(cn);
        EXPECT_EQ(cn.Open(sql, {1}).text(QStringLiteral("T")), QString::fromLatin1(text));
        cn.Close();
    }
}

// A column the catalogue was found to hold is not asked again, until this
// connection may have changed the schema; one not found is always asked.
TEST(DbStatements, AColumnFoundIsAskedAgainOnceTheSchemaMayHaveChanged)
{
    struct Way {
        const char *name;
        std::function<void(orltest::TestDb &)> drop;   // takes column B away
    };
    const Way ways[] = {
        {"a script", [](orltest::TestDb &db) { db.cn().runScript(QStringLiteral("ALTER TABLE tbProbe DROP COLUMN B")); }},
        {"the driver itself",
         [](orltest::TestDb &db) {
             QSqlQuery q(db.cn().database());
             ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE tbProbe DROP COLUMN B")));
         }},
        {"a transaction rolled back",
         [](orltest::TestDb &db) {
             // B is added inside the transaction, found there, and undone with it.
             db.cn().runScript(QStringLiteral("ALTER TABLE tbProbe DROP COLUMN B"));
             db.cn().BeginTrans();
             db.cn().runScript(QStringLiteral("ALTER TABLE tbProbe ADD COLUMN B TEXT"));
             EXPECT_TRUE(db.cn().hasColumn(QStringLiteral("tbProbe"), QStringLiteral("B")));
             db.cn().RollbackTrans();
         }},
    };
    for (const Way &way : ways) {
        orltest::TestDb db;
        Connection &cn = db.cn();
        db.exec(QStringLiteral("CREATE TABLE tbProbe (K INTEGER, A TEXT, B TEXT);"));
        EXPECT_TRUE(cn.hasColumn(QStringLiteral("tbProbe"), QStringLiteral("B"))) << way.name;
        EXPECT_TRUE(cn.hasColumn(QStringLiteral("TBPROBE"), QStringLiteral("b"))) << way.name;
        way.drop(db);
        EXPECT_FALSE(cn.hasColumn(QStringLiteral("tbProbe"), QStringLiteral("B"))) << way.name;
        EXPECT_TRUE(cn.hasColumn(QStringLiteral("tbProbe"), QStringLiteral("A"))) << way.name;
    }

    // Not found, then added by another workstation: found.
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbProbe (K INTEGER);"));
    EXPECT_FALSE(db.cn().hasColumn(QStringLiteral("tbProbe"), QStringLiteral("C")));
    {
        Connection other(QStringLiteral("orl-test-other"));
        db.openAnother(other);
        other.runScript(QStringLiteral("ALTER TABLE tbProbe ADD COLUMN C TEXT"));
        other.Close();
    }
    EXPECT_TRUE(db.cn().hasColumn(QStringLiteral("tbProbe"), QStringLiteral("C")));
}

} // namespace orltest_test_db_statements

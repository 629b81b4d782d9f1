#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A query sent ahead is only a way of waiting less: whatever comes between
// the sending and the Open, the Open reads what an Open alone would.
namespace orltest_test_db_send_ahead {

using namespace orl::db;

const QString kByKey = QStringLiteral("SELECT T FROM tbAhead WHERE K = ?");
const QString kFrom = QStringLiteral("SELECT K, T FROM tbAhead WHERE K >= ? ORDER BY K");

const ProcedureDef textOf = ProcedureDef::query("sp_Test_AheadText", [](const Args &a) {
    return Query{kByKey, {a.integer(0)}};
});

void useTestProcedure()
{
    static const bool added = [] {
        Registry::add(textOf);
        return true;
    }();
    (void)added;
}

// Readable where a test fails.
std::string rowsOf(Recordset rs)
{
    QStringList out;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells << rs.Fields(c).toString();
        out << cells.join(u':');
    }
    return out.join(u',').toStdString();
}

std::string failure(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const orl::AppError &e) {
        return e.description().toStdString();
    }
    return "<no error>";
}

void makeTable(orltest::TestDb &db)
{
    db.exec(QStringLiteral("CREATE TABLE tbAhead (K INTEGER PRIMARY KEY, T TEXT); "
                           "INSERT INTO tbAhead VALUES (1, 'one'), (2, 'two'), (3, 'three');"));
}

// What comes between the sending and the Open of the statement sent ahead,
// and what the Open then reads.
struct Between {
    const char *name;
    std::function<void(Connection &)> meanwhile;
    const char *read;   // the Open of kFrom from 2
};

TEST(DbSendAhead, TheOpenReadsWhatAnOpenAloneWouldWhateverCameBetween)
{
    const Between cases[] = {
        {"nothing", [](Connection &) {}, "2:two,3:three"},
        {"a write", [](Connection &cn) { cn.Execute("UPDATE tbAhead SET T = 'new' WHERE K = 2"); },
         "2:new,3:three"},
        {"a save",
         [](Connection &cn) {
             cn.BeginTrans();
             cn.Execute("INSERT INTO tbAhead VALUES (4, 'four')");
             cn.CommitTrans();
         },
         "2:two,3:three,4:four"},
        {"a save rolled back",
         [](Connection &cn) {
             cn.BeginTrans();
             cn.Execute("DELETE FROM tbAhead");
             cn.RollbackTrans();
         },
         "2:two,3:three"},
        {"another read", [](Connection &cn) { EXPECT_EQ(rowsOf(cn.Open(kByKey, {3})), "three"); },
         "2:two,3:three"},
        {"a forward-only read", [](Connection &cn) { EXPECT_EQ(rowsOf(cn.OpenForwardOnly(kFrom, {3})), "3:three"); },
         "2:two,3:three"},
        {"the same statement with other values",
         [](Connection &cn) { EXPECT_EQ(rowsOf(cn.Open(kFrom, {1})), "1:one,2:two,3:three"); },
         "2:two,3:three"},
    };
    for (const Between &c : cases) {
        orltest::TestDb db;
        makeTable(db);
        Connection &cn = db.cn();
        // Once with the statement new to the connection, once with it kept.
        for (int run = 0; run < 2; ++run) {
            if (run == 1)
                db.exec("DELETE FROM tbAhead WHERE K > 3; UPDATE tbAhead SET T = 'two' WHERE K = 2;");
            cn.SendAhead(kFrom, {2});
            c.meanwhile(cn);
            EXPECT_EQ(rowsOf(cn.Open(kFrom, {2})), std::string(c.read)) << c.name << " run " << run;
            // Nothing is left over for a later Open.
            EXPECT_EQ(rowsOf(cn.Open(kByKey, {1})), "one") << c.name << " run " << run;
        }
    }
}

TEST(DbSendAhead, SeveralAreTakenEachInItsTurnOrRunAgainOutOfIt)
{
    useTestProcedure();
    orltest::TestDb db;
    makeTable(db);
    Connection &cn = db.cn();
    for (int run = 0; run < 2; ++run) {
        cn.SendAhead(kByKey, {1});
        cn.SendAheadCall(QStringLiteral("sp_Test_AheadText"), {2});
        cn.SendAhead(kByKey, {3});
        cn.SendAhead(kFrom, {2});
        EXPECT_EQ(rowsOf(cn.Open(kByKey, {1})), "one");
        EXPECT_EQ(rowsOf(cn.Call(QStringLiteral("sp_Test_AheadText"), {2})), "two");
        // Out of turn: the one passed over is run again when it is opened.
        EXPECT_EQ(rowsOf(cn.Open(kFrom, {2})), "2:two,3:three");
        EXPECT_EQ(rowsOf(cn.Open(kByKey, {3})), "three");
        // Never opened: let go with the next statement.
        cn.SendAhead(kByKey, {1});
    }
    EXPECT_EQ(rowsOf(cn.Open(kFrom, {3})), "3:three");
    // A procedure that is more than one query is not sent ahead, and runs as called.
    int calls = 0;
    Procedure held = Registry::replaceProcedure(QStringLiteral("sp_Test_AheadText"), [&](Connection &c, const Args &a) {
        ++calls;
        return c.Open(kByKey, {a.integer(0)});
    });
    cn.SendAheadCall(QStringLiteral("sp_Test_AheadText"), {1});
    EXPECT_EQ(rowsOf(cn.Call(QStringLiteral("sp_Test_AheadText"), {1})), "one");
    EXPECT_EQ(calls, 1);
    Registry::replaceProcedure(QStringLiteral("sp_Test_AheadText"), held);
}

// A statement that fails, or that the server must be told the types of,
// fails or succeeds at its Open exactly as it would alone, and leaves the
// connection sound.
TEST(DbSendAhead, AFailureIsTheOpensOwnAndTheConnectionGoesOn)
{
    orltest::TestDb db;
    makeTable(db);
    Connection &cn = db.cn();
    const QString missing = QStringLiteral("SELECT T FROM tbNotThere WHERE K = ?");
    const std::string alone = failure([&] { cn.Open(missing, {1}); });
    ASSERT_NE(alone, "<no error>");
    cn.SendAhead(missing, {1});
    cn.SendAhead(kByKey, {2});
    EXPECT_EQ(failure([&] { cn.Open(missing, {1}); }), alone);
    EXPECT_EQ(rowsOf(cn.Open(kByKey, {2})), "two");

    // A value whose type only its binding tells, in a statement new to the connection.
    const QString typed = QStringLiteral("SELECT CASE WHEN ? IS NULL THEN 'none' ELSE 'some' END AS V");
    cn.SendAhead(typed, {QVariant()});
    cn.SendAhead(kByKey, {3});
    EXPECT_EQ(rowsOf(cn.Open(typed, {QVariant()})), "none");
    EXPECT_EQ(rowsOf(cn.Open(kByKey, {3})), "three");
    cn.SendAhead(typed, {7});
    EXPECT_EQ(rowsOf(cn.Open(typed, {7})), "some");

    // Closed with a query sent ahead: the books open again as they were.
    cn.SendAhead(kFrom, {1});
    cn.Close();
    db.openAnother(cn);
    EXPECT_EQ(rowsOf(cn.Open(kFrom, {1})), "1:one,2:two,3:three");
}

// The server ending the session while queries sent ahead wait for it: the
// Open that meets it is a message, never an empty answer taken for the rows;
// the next one connects again and answers the rows themselves.
TEST(DbSendAhead, TheSessionEndedWithQueriesSentAheadIsAMessageAtEachOpen)
{
    if (!orltest::TestDb::onServer())
        GTEST_SKIP() << "nothing is sent ahead to the embedded books";
    orltest::TestDb db;
    makeTable(db);
    Connection &cn = db.cn();
    Connection other(QStringLiteral("orl-ahead-other"));
    db.openAnother(other);
    const int pid = cn.Open(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).toInt();
    EXPECT_EQ(rowsOf(cn.Open(kByKey, {1})), "one");   // kept by the connection
    // The first keeps the server busy until the session is ended.
    const QString slow = QStringLiteral("SELECT T FROM tbAhead, (SELECT pg_sleep(60)) AS s WHERE K = ?");
    cn.SendAhead(slow, {1});
    cn.SendAhead(kByKey, {1});
    cn.SendAhead(kFrom, {2});
    // Waits until the session has ended.
    EXPECT_TRUE(other.Open(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid)).Fields(0).toBool());
    EXPECT_NE(failure([&] { cn.Open(kByKey, {1}); }), "<no error>");
    EXPECT_EQ(rowsOf(cn.Open(kFrom, {2})), "2:two,3:three");
    // Closed and opened again, the books answer as before.
    cn.Close();
    db.openAnother(cn);
    EXPECT_EQ(rowsOf(cn.Open(kFrom, {2})), "2:two,3:three");
}

} // namespace orltest_test_db_send_ahead

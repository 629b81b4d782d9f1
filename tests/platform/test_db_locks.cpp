#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db_locks {

using namespace orl::db;

// A second workstation on the same books, which gives up on a lock at once
// (no timing is asserted: the short waits only keep the tests quick).
struct OtherWorkstation {
    explicit OtherWorkstation(const orltest::TestDb &db) : cn(QStringLiteral("orl-locks-other"))
    {
        db.openAnother(cn);
        cn.LockWaitMs = 20;
        cn.applyTimeout();
    }
    Connection cn;
};

void expectBusy(const std::function<void()> &statement, const char *what)
{
    try {
        statement();
        ADD_FAILURE() << what << ": no error";
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.number(), orl::kBooksBusyNumber) << what;
        EXPECT_TRUE(e.booksBusy()) << what;
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("The books are busy"))) << what;
        EXPECT_FALSE(e.statement().isEmpty()) << what;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << what << ": the wait cursor stayed";
}

TEST(DbLocks, AWriterThatMeetsAnotherGivesUpAndLeavesNothingOpen)
{
    orltest::TestDb db;
    OtherWorkstation other(db);

    // Another workstation is saving: the second save cannot begin.
    db.cn().BeginTrans();
    db.cn().Execute(QStringLiteral("UPDATE SYS SET Company = 'first'"));
    expectBusy([&] { Transaction tx(other.cn); }, "begin");
    EXPECT_EQ(other.cn.transactionDepth(), 0);
    db.cn().CommitTrans();

    // A save whose commit meets a reader is rolled back, not left holding the
    // lock. A server's readers hold no lock a commit waits for.
    if (orltest::TestDb::onServer()) {
        // The other's save waited the busy limit and wrote nothing.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("first"));
    } else {
    other.cn.Execute(QStringLiteral("BEGIN"));
    other.cn.Open(QStringLiteral("SELECT Company FROM SYS"));
    db.cn().LockWaitMs = 20;
    db.cn().applyTimeout();
    expectBusy(
        [&] {
            Transaction tx(db.cn());
            db.cn().Execute(QStringLiteral("UPDATE SYS SET Company = 'second'"));
            tx.commit();
        },
        "commit");
    EXPECT_EQ(db.cn().transactionDepth(), 0);
    other.cn.Execute(QStringLiteral("COMMIT"));
    }

    // Both can save again, and the refused save left nothing.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("first"));
    {
        Transaction tx(other.cn);
        other.cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'third'"));
        tx.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("third"));
}

} // namespace orltest_test_db_locks

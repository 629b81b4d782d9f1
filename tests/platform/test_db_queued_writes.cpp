#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

// A queued write is only a way of waiting less: what it saves, what it
// refuses and what a save reads after it are what Execute would give, and a
// save never commits past one that failed. On SQLite it is Execute itself.
namespace orltest_test_db_queued_writes {

using namespace orl::db;

const char kRefusal[] = "A negative amount is refused.";

void makeTable(orltest::TestDb &db)
{
    db.exec(QStringLiteral("CREATE TABLE tbQueued (K INTEGER PRIMARY KEY, T TEXT, Amount INTEGER); "
                           "CREATE TRIGGER tbQueued_refuse BEFORE INSERT ON tbQueued WHEN NEW.Amount < 0 "
                           "BEGIN SELECT orl_refuse('%1'); END;")
                .arg(QLatin1String(kRefusal)));
}

void queue(Connection &cn, int key, qint64 amount)
{
    cn.ExecuteQueued(QStringLiteral("INSERT INTO tbQueued (K, T, Amount) VALUES (?, ?, ?)"),
                     {key, QStringLiteral("row %1").arg(key), QVariant::fromValue(amount)});
}

// The refusal a failure was raised as, or nothing when none was raised.
std::optional<orl::AppError> raised(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const orl::AppError &e) {
        return e;
    }
    return std::nullopt;
}

void expectTheTriggersRefusal(const std::optional<orl::AppError> &e, const char *where)
{
    ASSERT_TRUE(e.has_value()) << where << ": nothing was raised";
    EXPECT_TRUE(e->refusal()) << where << ": " << e->description().toStdString();
    EXPECT_EQ(e->refusalText().toStdString(), kRefusal) << where;
}

// Where the save goes after the refused write was queued behind a good one
// and before another.
struct After {
    const char *name;
    std::function<void(Connection &, Transaction &)> step;
};

TEST(DbQueuedWrites, ARefusedQueuedWriteIsRaisedAtTheNextReadOrTheCommitAndNothingIsSaved)
{
    const After cases[] = {
        {"a read of the table",
         [](Connection &cn, Transaction &tx) {
             expectTheTriggersRefusal(raised([&] { cn.Open(QStringLiteral("SELECT COUNT(*) FROM tbQueued")); }),
                                      "the read");
             // Its owner going on to commit all the same is refused again.
             expectTheTriggersRefusal(raised([&] { tx.commit(); }), "the commit after the read");
         }},
        {"a write", [](Connection &cn, Transaction &tx) {
             expectTheTriggersRefusal(raised([&] { cn.Execute(QStringLiteral("UPDATE tbQueued SET T = 'x'")); }),
                                      "the write");
             expectTheTriggersRefusal(raised([&] { tx.commit(); }), "the commit after the write");
         }},
        {"the commit", [](Connection &, Transaction &tx) { expectTheTriggersRefusal(raised([&] { tx.commit(); }), "the commit"); }},
        {"a level of its own committed",
         [](Connection &cn, Transaction &tx) {
             expectTheTriggersRefusal(raised([&] { cn.BeginTrans(); }), "the level");
             expectTheTriggersRefusal(raised([&] { tx.commit(); }), "the commit after the level");
         }},
    };
    for (const After &c : cases) {
        orltest::TestDb db;
        makeTable(db);
        Connection &cn = db.cn();
        {
            Transaction tx(cn);
            queue(cn, 1, 10);
            const auto atOnce = raised([&] {
                queue(cn, 2, -5);
                queue(cn, 3, 20);
            });
            // On SQLite a queued write is run at once and raises there.
            if (orltest::TestDb::onServer()) {
                EXPECT_FALSE(atOnce.has_value()) << c.name;
                c.step(cn, tx);
            } else {
                expectTheTriggersRefusal(atOnce, c.name);
            }
        }
        EXPECT_EQ(cn.transactionDepth(), 0) << c.name;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbQueued")), QStringLiteral("0")) << c.name;
        // The next save is not held to the last one's failure.
        {
            Transaction tx(cn);
            queue(cn, 4, 30);
            tx.commit();
        }
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Amount) FROM tbQueued")), QStringLiteral("30")) << c.name;
    }
}

TEST(DbQueuedWrites, WhatASaveReadsAfterItsQueuedWritesSeesThem)
{
    orltest::TestDb db;
    makeTable(db);
    Connection &cn = db.cn();
    // Twice: with the statements new to the connection, then kept.
    for (int run = 0; run < 2; ++run) {
        const int k = run * 10;
        Transaction tx(cn);
        queue(cn, k + 1, 10);
        cn.ExecuteQueued(QStringLiteral("UPDATE tbQueued SET T = ? WHERE K = ?"), {QStringLiteral("changed"), k + 1});
        queue(cn, k + 2, 20);
        Recordset rs = cn.Open(QStringLiteral("SELECT T, Amount FROM tbQueued WHERE K = ?"), {k + 1});
        ASSERT_FALSE(rs.eof()) << "run " << run;
        EXPECT_EQ(rs.text(QStringLiteral("T")), QStringLiteral("changed")) << "run " << run;
        // A level of the save rolled back takes its queued writes with it.
        {
            Transaction inner(cn);
            queue(cn, k + 3, 30);
            queue(cn, k + 4, 40);
        }
        // A write the connection mends (a blank where the column reads a
        // number) is mended queued as it is run.
        cn.ExecuteQueued(QStringLiteral("UPDATE tbQueued SET Amount = ? WHERE K = ?"), {QStringLiteral(" "), k + 2});
        tx.commit();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbQueued WHERE K > ?"), {k}), QStringLiteral("2"))
            << "run " << run;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT T FROM tbQueued WHERE K = ?"), {k + 2}), QStringLiteral("row %1").arg(k + 2))
            << "run " << run;
    }
}

// A blank where the column takes no Null goes in as zero. A queued write
// that needed it once is sent so from then on: on the server it is not
// refused in its batch and run again alone at every save, which the keys
// the server hands out show (a refused insert uses one up), and a write
// refused for a reason of its own is still raised as such.
TEST(DbQueuedWrites, ABlankMendedToZeroOnceIsSentMendedAndARealRefusalStillRaises)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbZeroed (Id INTEGER PRIMARY KEY AUTOINCREMENT, Amount INTEGER NOT NULL, "
                           "Spare INTEGER); "
                           "CREATE TRIGGER tbZeroed_refuse BEFORE INSERT ON tbZeroed WHEN NEW.Amount < 0 "
                           "BEGIN SELECT orl_refuse('%1'); END;")
                .arg(QLatin1String(kRefusal)));
    Connection &cn = db.cn();
    const QString insert = QStringLiteral("INSERT INTO tbZeroed (Amount, Spare) VALUES (?, ?)");
    const QString blank = QStringLiteral(" ");
    {
        Transaction tx(cn);
        cn.ExecuteQueued(insert, {blank, 7});
        tx.commit();
    }
    // SQLite keeps the blank itself, which its readers take as no number.
    const bool server = orltest::TestDb::onServer();
    if (server) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount FROM tbZeroed")), QStringLiteral("0"));
    }
    const qint64 first = db.scalar(QStringLiteral("SELECT MAX(Id) FROM tbZeroed")).toLongLong();
    {
        Transaction tx(cn);
        cn.ExecuteQueued(insert, {blank, 8});
        // The place that took no Null is remembered, not every blank: one
        // where the column takes Null still goes in as none.
        cn.ExecuteQueued(insert, {blank, blank});
        tx.commit();
    }
    if (server) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbZeroed WHERE Id > ? AND Amount = 0"), {first}),
                  QStringLiteral("2"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbZeroed WHERE Id > ? AND Spare IS NULL"), {first}),
                  QStringLiteral("1"));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MIN(Id) || '-' || MAX(Id) FROM tbZeroed WHERE Id > ?"), {first}),
              QStringLiteral("%1-%2").arg(first + 1).arg(first + 2))
        << "a mended write was refused first and run again";
    {
        Transaction tx(cn);
        const auto raisedAt = raised([&] {
            cn.ExecuteQueued(insert, {blank, 9});
            cn.ExecuteQueued(insert, {-5, 9});
            tx.commit();
        });
        expectTheTriggersRefusal(raisedAt, "the refused write after a mended one");
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbZeroed WHERE Spare = 9")), QStringLiteral("0"));
}

} // namespace orltest_test_db_queued_writes

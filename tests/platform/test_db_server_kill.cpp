// A workstation killed in the middle of a save: the server keeps nothing of
// it and frees the books' lock, whether the save had written part of its
// rows or was still waiting for the lock.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db_server_kill {

using orl::db::Connection;

QString keywordsOf(const orl::db::ServerAddress &a)
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(a.host).arg(a.port).arg(a.database, a.role);
}

// The benchmark program, built beside the tests, begins the save in a process
// of its own: an AP voucher's header and a line written, the books' lock
// held, until it is killed.
std::unique_ptr<QProcess> startSave(const QString &keywords)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orl_bench")),
             {QStringLiteral("stress-hold"), keywords, QStringLiteral("-1"), QStringLiteral("-")});
    return p;
}

// The saves the benchmark holds name its own masters: they go on file first,
// as before any run of it.
void putTheBenchmarksMastersOnFile(const QString &keywords)
{
    QProcess p;
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orl_bench")),
            {QStringLiteral("stress-books"), keywords});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
}

int waitingForTheLock(Connection &cn)
{
    return cn.Open(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND "
                                  "database = (SELECT oid FROM pg_database WHERE datname = current_database())"))
        .Fields(0)
        .toInt();
}

TEST(DbServerKill, AClientKilledDuringASaveLeavesNothingOfItAndFreesTheLock)
{
    if (!orltest::TestDb::onServer())
        GTEST_SKIP() << "a client killed on the server: on the embedded books the same is SQLite's rollback "
                        "journal, which the next open rolls back (DbCrashLeftovers)";
    const QString bench = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orl_bench"));
    ASSERT_TRUE(QFile::exists(bench)) << "the benchmark program is built beside the tests: " << bench.toStdString();
    orltest::TestDb db;
    db.exec(QStringLiteral("UPDATE SYS SET Voucher = 'before'"));
    const QString keywords = keywordsOf(db.cn().serverAddress());
    putTheBenchmarksMastersOnFile(keywords);
    if (HasFatalFailure())
        return;

    // The first save writes part of itself and holds the lock.
    std::unique_ptr<QProcess> writer = startSave(keywords);
    QString said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains(u'\n') && clock.elapsed() < 60000 && writer->state() != QProcess::NotRunning) {
        writer->waitForReadyRead(1000);
        said += QString::fromUtf8(writer->readAllStandardOutput());
    }
    ASSERT_TRUE(said.startsWith(QStringLiteral("holding AP "))) << said.toStdString()
                                                                 << QString::fromUtf8(writer->readAllStandardError()).toStdString();
    const QString voucher = said.section(u' ', 2, 2);
    const QString token = said.section(QStringLiteral(" | "), 1).trimmed();
    ASSERT_FALSE(voucher.isEmpty());

    // A second one waits for that lock.
    std::unique_ptr<QProcess> waiter = startSave(keywords);
    clock.restart();
    while (waitingForTheLock(db.cn()) == 0 && clock.elapsed() < 30000)
        QThread::msleep(50);
    ASSERT_EQ(waitingForTheLock(db.cn()), 1) << "the second save never waited for the lock";

    // Another workstation meanwhile: the books are busy, the save's rows unseen.
    {
        Connection other(QStringLiteral("orl-kill-other"));
        db.openAnother(other);
        other.LockWaitMs = 300;
        other.applyTimeout();
        try {
            orl::db::Transaction tx(other);
            ADD_FAILURE() << "the lock of the save in progress was not held";
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.booksBusy()) << e.description().toStdString();
        }
    }

    // Killed as a power cut would: no rollback of its own, no goodbye to the server.
    for (QProcess *p : {waiter.get(), writer.get()}) {
        p->kill();
        ASSERT_TRUE(p->waitForFinished(10000));
        EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);
    }

    // The next save takes the lock at once and finds nothing of the killed one.
    Connection next(QStringLiteral("orl-kill-next"));
    db.openAnother(next);
    next.LockWaitMs = 10000;
    next.applyTimeout();
    {
        orl::db::Transaction tx(next);
        const struct {
            const char *sql;
            const char *expected;
        } checks[] = {
            {"SELECT COUNT(*) FROM AP WHERE Voucher = ? OR Particular = ?", "0"},
            {"SELECT COUNT(*) FROM APDT WHERE Voucher = ? OR Description = ?", "0"},
        };
        for (const auto &c : checks)
            EXPECT_EQ(next.Open(QString::fromLatin1(c.sql), {voucher, token}).Fields(0).toString(),
                      QString::fromLatin1(c.expected))
                << c.sql;
        EXPECT_EQ(next.Open(QStringLiteral("SELECT Voucher FROM SYS")).Fields(0).toString(), QStringLiteral("before"));
        next.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
        tx.commit();
    }
    EXPECT_EQ(waitingForTheLock(db.cn()), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM SYS")), voucher);
}

} // namespace orltest_test_db_server_kill

// What the machine refuses the books is a refusal, as what the books refuse
// is: a full disk, a folder that became read-only, a books file that cannot
// grow, a server connection lost. The save is undone, its words say what
// happened, and once the condition is gone the same save goes through.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/SmallDisk.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace orltest_test_db_machine_refusals {

using orl::db::Connection;
using orl::db::Transaction;

// A save that needs room: its note is larger than any free page the books
// have.
void save(Connection &cn, const QString &code)
{
    Transaction tx(cn);
    cn.Execute(QStringLiteral("INSERT INTO tbMachineSave (Code, Note) VALUES (?, ?)"),
               {code, QString(200000, u'n')});
    tx.commit();
}

int saved(Connection &cn)
{
    return cn.Open(QStringLiteral("SELECT COUNT(*) FROM tbMachineSave")).Fields(0).toInt();
}

QString codes(Connection &cn)
{
    QStringList out;
    for (orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT Code FROM tbMachineSave ORDER BY Code")); !rs.eof();
         rs.MoveNext())
        out << rs.text(QStringLiteral("Code"));
    return out.join(u',');
}

// The refusal's words, or what else came.
QString refusalOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const orl::AppError &e) {
        return e.refusal() ? e.refusalText() : QStringLiteral("not a refusal: ") + e.description();
    }
    return QStringLiteral("no error");
}


TEST(DbMachineRefusals, AFullOrReadOnlyDiskRefusesTheSaveAndTheSameSaveGoesThroughOnceItIsLifted)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "the embedded books' disk; the server's own disk is the server's (a lost connection below)";
    struct Row {
        const char *name;
        bool needsDisk;
        std::function<void(orltest::SmallDisk &)> impose, lift;
        const char *words;
    };
    std::unique_ptr<orltest::FileSizeLimit> limit;
    const Row rows[] = {
        {"the disk full", true, [](orltest::SmallDisk &d) { d.fill(); }, [](orltest::SmallDisk &d) { d.empty(); },
         "The disk is full: nothing was saved."},
        {"the folder read-only", true, [](orltest::SmallDisk &d) { d.setReadOnly(true); },
         [](orltest::SmallDisk &d) { d.setReadOnly(false); },
         "The books cannot be written: their folder or file is read-only or no longer there. Nothing was saved."},
        {"a file that may not grow", false, [&](orltest::SmallDisk &) { limit = std::make_unique<orltest::FileSizeLimit>(0); },
         [&](orltest::SmallDisk &) { limit.reset(); },
         "The disk did not read or write the books: nothing was saved."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        orltest::SmallDisk disk(64 << 20);
        if (row.needsDisk && !disk.mounted()) {
            std::fprintf(stderr, "skipped \"%s\": no small disk can be mounted here\n", row.name);
            continue;
        }
        std::unique_ptr<orltest::TestDb> db;
        {
            const orltest::TempFolderScope inDisk(disk.mounted() ? disk.path() : QDir::tempPath());
            db = std::make_unique<orltest::TestDb>();
        }
        Connection &cn = db->cn();
        cn.Execute(QStringLiteral("CREATE TABLE tbMachineSave (Code TEXT, Note TEXT)"));
        save(cn, QStringLiteral("before"));

        row.impose(disk);
        EXPECT_EQ(refusalOf([&] { save(cn, QStringLiteral("refused")); }), QString::fromUtf8(row.words));
        EXPECT_EQ(cn.transactionDepth(), 0);
        row.lift(disk);

        EXPECT_EQ(saved(cn), 1);   // nothing of the refused save
        save(cn, QStringLiteral("again"));
        EXPECT_EQ(codes(cn), QStringLiteral("again,before"));
        db.reset();
    }
}

qint64 backendOf(Connection &cn)
{
    return cn.Open(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).toInt();
}

void endSession(Connection &admin, qint64 pid)
{
    ASSERT_TRUE(admin.Open(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).Fields(0).toBool());
}

TEST(DbMachineRefusals, ALostServerRefusesTheSaveAndTheNextStatementConnectsAgain)
{
    if (!orltest::TestDb::onServer())
        GTEST_SKIP() << "a connection to the server";
    orltest::TestDb db;
    Connection other(QStringLiteral("orl-machine-other"));
    db.openAnother(other);
    Connection &cn = db.cn();
    cn.Execute(QStringLiteral("CREATE TABLE tbMachineSave (Code TEXT, Note TEXT)"));
    const QString lost = QStringLiteral(
        "The connection to the server was lost: nothing was saved. The program will connect again at the next save.");

    // The server ends the session in the middle of a save: the save is
    // refused, and the next one runs on a new session.
    const qint64 first = backendOf(cn);
    EXPECT_EQ(refusalOf([&] {
                  Transaction tx(cn);
                  cn.Execute(QStringLiteral("INSERT INTO tbMachineSave (Code) VALUES ('during')"));
                  endSession(other, first);
                  cn.Execute(QStringLiteral("INSERT INTO tbMachineSave (Code) VALUES ('during, second')"));
                  tx.commit();
              }),
              lost);
    EXPECT_EQ(cn.transactionDepth(), 0);
    EXPECT_EQ(saved(other), 0);
    save(cn, QStringLiteral("after"));
    EXPECT_NE(backendOf(cn), first);

    // Ended while nobody was saving: the first statement learns it.
    endSession(other, backendOf(cn));
    EXPECT_EQ(refusalOf([&] { save(cn, QStringLiteral("idle")); }), lost);
    save(cn, QStringLiteral("idle; again"));
    EXPECT_EQ(codes(other), QStringLiteral("after,idle; again"));
}

// Only a lock not had in time, a deadlock or a lost serialization race is
// another workstation's save: a statement the server's role has no right to
// run fails as itself, whatever its state's number.
TEST(DbMachineRefusals, AStatementTheServerRoleMayNotRunIsNotTheBooksBusy)
{
    if (!orltest::TestDb::onServer())
        GTEST_SKIP() << "the rights of the server's roles";
    orltest::TestDb db;
    Connection &cn = db.cn();
    cn.Execute(QStringLiteral("CREATE TABLE tbMachineSave (Code TEXT, Note TEXT)"));
    cn.runScript(QStringLiteral("DO $$ BEGIN CREATE ROLE orl_no_rights NOLOGIN; "
                                "EXCEPTION WHEN duplicate_object THEN NULL; END $$"));
    cn.Execute(QStringLiteral("SET ROLE orl_no_rights"));
    try {
        cn.Open(QStringLiteral("SELECT COUNT(*) FROM tbMachineSave"));
        ADD_FAILURE() << "the role read a table it has no right to";
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.number(), 42501) << e.description().toStdString();
        EXPECT_FALSE(e.booksBusy());
    }
    cn.Execute(QStringLiteral("RESET ROLE"));
    EXPECT_EQ(saved(cn), 0);
}

} // namespace orltest_test_db_machine_refusals

// The embedded backend's own files: what SQLite leaves behind when a save
// across two databases is cut short, and the files it makes for the books
// only inside a commit. These speak to SQLite itself (its file system
// layer), as no test outside the backend does.
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_sqlite_files {

using namespace orl::db;

QStringList superJournals(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("ACCOUNTING.sqlite-mj*")}, QDir::Files | QDir::Hidden);
}

// ---- Crash leftovers -------------------------------------------------------

// A file system that kills the process at one moment of a save across two
// databases, as a power cut or a killed program would.
enum class CrashAt { SuperJournalCreated, SecondDatabaseHalfCommitted };
CrashAt g_crashAt;
bool g_superOpened = false;
sqlite3_vfs *g_realVfs = nullptr;
sqlite3_vfs g_crashVfs;
sqlite3_io_methods g_crashIo;

struct CrashFile {
    sqlite3_file base;
    const char *name;
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
sqlite3_file *realOf(sqlite3_file *f) { return reinterpret_cast<CrashFile *>(f)->real(); }

int crashWrite(sqlite3_file *f, const void *data, int n, sqlite3_int64 at)
{
    const char *name = reinterpret_cast<CrashFile *>(f)->name;
    // The first database has committed its part; the pointer to the
    // super-journal is about to go into the second's journal.
    if (g_crashAt == CrashAt::SecondDatabaseHalfCommitted && g_superOpened && name &&
        QByteArray(name).endsWith("INVENTORY.sqlite-journal"))
        _exit(0);
    return realOf(f)->pMethods->xWrite(realOf(f), data, n, at);
}

int crashOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *cf = reinterpret_cast<CrashFile *>(f);
    cf->name = name;
    const int rc = g_realVfs->xOpen(g_realVfs, name, cf->real(), flags, outFlags);
    if (rc != SQLITE_OK) {
        cf->base.pMethods = nullptr;
        return rc;
    }
    if (flags & SQLITE_OPEN_SUPER_JOURNAL) {
        if (g_crashAt == CrashAt::SuperJournalCreated)
            _exit(0);
        g_superOpened = true;
    }
    // Every call but the write goes straight to the real file.
    static const sqlite3_io_methods *realIo = nullptr;
    if (!realIo) {
        realIo = cf->real()->pMethods;
        g_crashIo = *realIo;
        g_crashIo.xClose = [](sqlite3_file *x) { return realOf(x)->pMethods->xClose(realOf(x)); };
        g_crashIo.xRead = [](sqlite3_file *x, void *b, int n, sqlite3_int64 o) {
            return realOf(x)->pMethods->xRead(realOf(x), b, n, o);
        };
        g_crashIo.xWrite = crashWrite;
        g_crashIo.xTruncate = [](sqlite3_file *x, sqlite3_int64 s) { return realOf(x)->pMethods->xTruncate(realOf(x), s); };
        g_crashIo.xSync = [](sqlite3_file *x, int fl) { return realOf(x)->pMethods->xSync(realOf(x), fl); };
        g_crashIo.xFileSize = [](sqlite3_file *x, sqlite3_int64 *s) { return realOf(x)->pMethods->xFileSize(realOf(x), s); };
        g_crashIo.xLock = [](sqlite3_file *x, int l) { return realOf(x)->pMethods->xLock(realOf(x), l); };
        g_crashIo.xUnlock = [](sqlite3_file *x, int l) { return realOf(x)->pMethods->xUnlock(realOf(x), l); };
        g_crashIo.xCheckReservedLock = [](sqlite3_file *x, int *r) {
            return realOf(x)->pMethods->xCheckReservedLock(realOf(x), r);
        };
        g_crashIo.xFileControl = [](sqlite3_file *x, int op, void *a) {
            return realOf(x)->pMethods->xFileControl(realOf(x), op, a);
        };
        g_crashIo.xSectorSize = [](sqlite3_file *x) { return realOf(x)->pMethods->xSectorSize(realOf(x)); };
        g_crashIo.xDeviceCharacteristics = [](sqlite3_file *x) {
            return realOf(x)->pMethods->xDeviceCharacteristics(realOf(x));
        };
        // No shared memory and no memory mapping: the rollback journal needs neither.
        g_crashIo.iVersion = 1;
    }
    cf->base.pMethods = &g_crashIo;
    return SQLITE_OK;
}

// In a child process: one save across ACCOUNTING and INVENTORY that dies at
// the chosen moment. Returns whether the child died there.
bool crashDuringSave(const QString &folder, CrashAt at)
{
    const QByteArray accounting = QDir(folder).filePath(QStringLiteral("ACCOUNTING.sqlite")).toUtf8();
    const QByteArray inventory = QDir(folder).filePath(QStringLiteral("INVENTORY.sqlite")).toUtf8();
    const pid_t pid = fork();
    if (pid == 0) {
        g_crashAt = at;
        g_realVfs = sqlite3_vfs_find(nullptr);
        g_crashVfs = *g_realVfs;
        g_crashVfs.iVersion = 1;
        g_crashVfs.zName = "orl-crash";
        g_crashVfs.szOsFile = int(sizeof(CrashFile)) + g_realVfs->szOsFile;
        g_crashVfs.xOpen = crashOpen;
        sqlite3_vfs_register(&g_crashVfs, 0);
        sqlite3 *h = nullptr;
        if (sqlite3_open_v2(accounting.constData(), &h, SQLITE_OPEN_READWRITE, "orl-crash") != SQLITE_OK)
            _exit(2);
        const QByteArray script = "ATTACH DATABASE '" + inventory + "' AS INVENTORY; PRAGMA journal_mode=DELETE; "
                                  "BEGIN; UPDATE tbCrashA SET v = 'new'; UPDATE INVENTORY.tbCrashB SET v = 'new'; COMMIT;";
        sqlite3_exec(h, script.constData(), nullptr, nullptr, nullptr);
        _exit(3);   // the save went through: the crash never came
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DbCrashLeftovers, ASuperJournalGoesOnlyWhenNoJournalNeedsIt)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "super-journals are files of the embedded books; a server rolls back an interrupted save itself";
    struct Case { const char *name; CrashAt at; };
    for (const Case &c : {Case{"killed as the super-journal was made", CrashAt::SuperJournalCreated},
                          Case{"killed between the two databases' commits", CrashAt::SecondDatabaseHalfCommitted}}) {
        orltest::TestDb db;
        db.exec(QStringLiteral("CREATE TABLE tbCrashA (v TEXT); INSERT INTO tbCrashA VALUES ('old');"
                               "CREATE TABLE INVENTORY.tbCrashB (v TEXT); INSERT INTO INVENTORY.tbCrashB VALUES ('old');"));
        db.cn().Close();
        ASSERT_TRUE(crashDuringSave(db.folder(), c.at)) << c.name;
        ASSERT_EQ(superJournals(db.folder()).size(), 1) << c.name;

        db.cn().open(db.folder());
        EXPECT_TRUE(superJournals(db.folder()).isEmpty()) << c.name;
        // The interrupted save is undone in both databases, not in one only.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT v FROM tbCrashA")), QStringLiteral("old")) << c.name;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT v FROM INVENTORY..tbCrashB")), QStringLiteral("old")) << c.name;
    }
}

TEST(DbCrashLeftovers, ASuperJournalStillNamedOrUnderAnotherSaveStays)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "super-journals are files of the embedded books; a server rolls back an interrupted save itself";
    orltest::TestDb db;
    const QDir dir(db.folder());
    auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Another workstation is saving while the books are opened.
    Connection other(QStringLiteral("orl-locks-saving"));
    other.open(db.folder());
    other.BeginTrans();
    other.Execute(QStringLiteral("UPDATE SYS SET Company = 'saving'"));

    // A journal outside the books that names its super-journal, as SQLite
    // ends one: the name, its length and checksum, the journal magic.
    const QString needed = QStringLiteral("ACCOUNTING.sqlite-mj0000019AA");
    const QByteArray neededPath = dir.filePath(needed).toUtf8();
    const QByteArray otherJournal = dir.filePath(QStringLiteral("ARCHIVE.sqlite-journal")).toUtf8();
    writeFile(needed, otherJournal + '\0');
    QByteArray journal(512, '\0');
    quint32 sum = 0;
    for (char ch : neededPath)
        sum += quint8(ch);
    auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char(v >> (24 - 8 * i));
        return b;
    };
    journal += be32(0x7fffffff) + neededPath + be32(quint32(neededPath.size())) + be32(sum) +
               QByteArray::fromHex("d9d505f920a163d7");
    writeFile(QStringLiteral("ARCHIVE.sqlite-journal"), journal);
    // One no journal names.
    const QString stale = QStringLiteral("ACCOUNTING.sqlite-mj0000029BB");
    writeFile(stale, dir.filePath(QStringLiteral("INVENTORY.sqlite-journal")).toUtf8() + '\0');

    // While another workstation is saving nothing is touched: its commit may
    // be the one a super-journal belongs to.
    {
        Connection third(QStringLiteral("orl-locks-third"));
        third.open(db.folder());
        EXPECT_EQ(superJournals(db.folder()).size(), 2);
    }
    other.RollbackTrans();

    Connection again(QStringLiteral("orl-locks-again"));
    again.open(db.folder());
    EXPECT_EQ(superJournals(db.folder()), QStringList{needed});
}

// ---- The files made inside a commit ---------------------------------------

TEST(SqliteFiles, ASuperJournalIsTheOwnersAlone)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "super-journals are files of the embedded books";
    const mode_t umaskBefore = ::umask(022);
    orltest::TestDb db;
    // A save's super-journal is made only inside the commit; the database
    // library opens it so.
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    std::vector<char> file(size_t(vfs->szOsFile));
    auto *f = reinterpret_cast<sqlite3_file *>(file.data());
    const QByteArray super = QFile::encodeName(QDir(db.folder()).filePath(QStringLiteral("ACCOUNTING.sqlite-mjTEST")));
    int out = 0;
    ASSERT_EQ(vfs->xOpen(vfs, super.constData(), f,
                         SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_CREATE | SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXCLUSIVE, &out),
              SQLITE_OK);
    struct stat st {};
    ASSERT_EQ(::stat(super.constData(), &st), 0);
    EXPECT_EQ(int(st.st_mode & 0777), 0600);
    f->pMethods->xClose(f);
    QFile::remove(QString::fromLocal8Bit(super));
    ::umask(umaskBefore);
}

} // namespace orltest_test_sqlite_files

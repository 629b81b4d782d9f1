#include "support/TestDb.h"
#include "support/BooksCheck.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/server/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>

// glibc's own allocator, which the address sanitizer does not replace.
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void __libc_free(void *);

namespace orltest {

namespace {
// SQLite keeps each block's size in front of it, as its own allocator does.
void *heapMalloc(int n)
{
    auto *p = static_cast<std::int64_t *>(__libc_malloc(size_t(n) + 8));
    if (!p)
        return nullptr;
    p[0] = n;
    return p + 1;
}
void heapFree(void *p)
{
    if (p)
        __libc_free(static_cast<std::int64_t *>(p) - 1);
}
void *heapRealloc(void *p, int n)
{
    auto *q = static_cast<std::int64_t *>(__libc_realloc(static_cast<std::int64_t *>(p) - 1, size_t(n) + 8));
    if (!q)
        return nullptr;
    q[0] = n;
    return q + 1;
}
int heapSize(void *p)
{
    return p ? int(static_cast<std::int64_t *>(p)[-1]) : 0;
}
int heapRoundup(int n)
{
    return (n + 7) & ~7;
}
int heapInit(void *)
{
    return SQLITE_OK;
}
void heapShutdown(void *) {}
} // namespace

// Every connection parses the books' schema, triggers and all, in many
// thousands of small blocks; through the sanitizers' allocator, with its
// quarantine and fresh pages, that was about half the suite's time on SQLite.
// The sanitizers are here to watch our code: SQLite is the system's library,
// and Qt copies every value it hands us out of that heap.
void TestDb::useSqliteHeapOfItsOwn()
{
    static sqlite3_mem_methods methods = {heapMalloc, heapFree,     heapRealloc, heapSize,
                                          heapRoundup, heapInit, heapShutdown, nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
}

bool TestDb::onServer()
{
    return !qEnvironmentVariableIsEmpty("ORL_TEST_PG");
}

void TestDb::openAnother(orl::db::Connection &other) const
{
    if (server_.isSet())
        other.openServer(server_);
    else
        other.open(dir_.path());
}

namespace {
// The server's database for administration: the one ORL_TEST_PG names.
orl::db::ServerAddress testServer()
{
    return orl::db::ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG"));
}
// Books made once per run and list of migrations, copied for each test: the
// migrations take a second or more on a server, a copy a fraction of it. The
// first process of the run to need one makes it, under a lock the others
// wait on; the copy is then migrated as any books are (nothing left to do).
QString serverTemplate(orl::db::Connection &admin, bool demo)
{
    const QString name =
        QStringLiteral("orl_tpl_%1_%2").arg(demo ? u'd' : u'e').arg(orl::server::migrationsFingerprint());
    admin.runScript(QStringLiteral("SELECT pg_advisory_lock(7331)"));
    try {
        if (admin.Open(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).eof()) {
            const QString building = name + QStringLiteral("_b");
            admin.runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
            admin.runScript(QStringLiteral("CREATE DATABASE %1").arg(building));
            {
                orl::db::ServerAddress at = testServer();
                at.database = building;
                orl::db::Connection cn(QStringLiteral("orl-test-template"));
                cn.openServer(at);
                orl::server::migrate(cn, demo);
                cn.Close();
            }
            admin.runScript(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        }
    } catch (...) {
        admin.runScript(QStringLiteral("SELECT pg_advisory_unlock(7331)"));
        throw;
    }
    admin.runScript(QStringLiteral("SELECT pg_advisory_unlock(7331)"));
    return name;
}

// The connection that makes and drops the tests' databases, one per process,
// opened by its first TestDb on the server and kept for the tests after it
// (a process runs a whole suite): a connection to the server is a good part
// of a short test's time. The test binary's main closes it (endOfRun).
struct Admin {
    std::unique_ptr<orl::db::Connection> cn;
};
Admin &admin()
{
    static Admin a;
    return a;
}
orl::db::Connection &useAdmin()
{
    Admin &a = admin();
    if (!a.cn) {
        a.cn = std::make_unique<orl::db::Connection>(QStringLiteral("orl-test-admin"));
        a.cn->openServer(testServer());
    }
    return *a.cn;
}

// A copy of the template's files: far quicker than the server's default of
// copying it through its write-ahead log, which a throw-away server does not
// need (a server before version 15 knows only the copy).
void createFromTemplate(orl::db::Connection &admin, const QString &name, const QString &from)
{
    try {
        admin.runScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, from));
    } catch (const orl::AppError &) {
        admin.runScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, from));
    }
}

// The same on SQLite, where scripts/test names a folder for the run
// (ORL_TEST_TEMPLATES): the books' files are made once per run and list of
// migrations and copied into each test's folder. Without the folder (a test
// binary run by hand) every test migrates its own books.
QString sqliteTemplate(bool demo)
{
    const QString root = qEnvironmentVariable("ORL_TEST_TEMPLATES");
    if (root.isEmpty())
        return QString();
    const QString name = QDir(root).filePath(
        QStringLiteral("%1_%2").arg(demo ? u'd' : u'e').arg(orl::server::migrationsFingerprint()));
    const QString ready = QDir(name).filePath(QStringLiteral(".ready"));
    if (QFileInfo::exists(ready))
        return name;
    QLockFile lock(name + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return QString();
    if (!QFileInfo::exists(ready)) {
        QDir(name).removeRecursively();
        {
            orl::db::Connection cn(QStringLiteral("orl-test-template"));
            cn.open(name);
            orl::server::migrate(cn, demo);
            cn.Close();
        }
        QFile mark(ready);
        if (!mark.open(QIODevice::WriteOnly))
            return QString();
    }
    return name;
}

void copyTemplate(const QString &from, const QString &to)
{
    const QDir source(from);
    for (const QFileInfo &f : source.entryInfoList(QDir::Files)) {
        if (f.fileName() == QStringLiteral(".ready"))
            continue;
        if (!QFile::copy(f.filePath(), QDir(to).filePath(f.fileName())))
            throw orl::AppError(-1, QStringLiteral("TestDb"), QStringLiteral("Cannot copy ") + f.filePath());
    }
}
} // namespace

TestDb::TestDb(bool demo)
{
    static int serial = 0;
    cn_ = std::make_unique<orl::db::Connection>(QStringLiteral("orl-test-%1").arg(++serial));
    if (onServer()) {
        // Tests run side by side: each TestDb has a database of its own.
        server_ = testServer();
        const QString name = QStringLiteral("orl_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(serial);
        orl::db::Connection &admin = useAdmin();
        admin.runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        createFromTemplate(admin, name, serverTemplate(admin, demo));
        server_.database = name;
        try {
            cn_->openServer(server_);
            orl::server::migrate(*cn_, demo);
        } catch (...) {
            cn_->Close();
            try {
                admin.runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            } catch (...) {
            }
            throw;
        }
    } else {
        const QString made = sqliteTemplate(demo);
        if (!made.isEmpty())
            copyTemplate(made, dir_.path());
        cn_->open(dir_.path());
        orl::server::migrate(*cn_, demo);
    }
    module1::Connection = cn_.get();
    module1::EmployeeCode = QStringLiteral("TESTER");
}

// Read through a connection of its own, after the test's is gone: what the
// books hold once every transaction of the test has ended.
void TestDb::checkBooks()
{
    if (brokenOnPurpose_)
        return;
    try {
        orl::db::Connection cn(QStringLiteral("orl-test-check"));
        openAnother(cn);
        for (const QString &fault : booksFaults(cn))
            ADD_FAILURE() << "The books are broken: " << fault.toStdString();
        cn.Close();
    } catch (const std::exception &e) {
        ADD_FAILURE() << "The books could not be checked: " << e.what();
    }
}

void TestDb::endOfRun()
{
    // Before the application and Qt's database drivers go.
    admin().cn.reset();
}

TestDb::~TestDb()
{
    if (module1::Connection == cn_.get())
        module1::Connection = nullptr;
    cn_.reset();
    checkBooks();
    if (server_.isSet()) {
        const QString name = server_.database;
        try {
            useAdmin().runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (...) {
            // The server goes with the run; a database left behind goes with it.
        }
    }
}

void TestDb::exec(const QString &script)
{
    orl::server::runScript(*cn_, script);
}

QString TestDb::scalar(const QString &sql, const QVariantList &params)
{
    orl::db::Recordset rs = cn_->Open(sql, params);
    return rs.eof() ? QString() : rs.Fields(0).toString();
}

} // namespace orltest

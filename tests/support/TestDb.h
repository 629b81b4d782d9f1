#pragma once
// A fresh data folder per test: the books created from the migrations (with
// or without the demo books), the connection set as the program's own.
#include "platform/db/Connection.h"
#include "support/ParametersScope.h"

#include <QTemporaryDir>
#include <memory>

namespace orltest {

class TestDb {
public:
    explicit TestDb(bool demo = false);
    ~TestDb();
    orl::db::Connection &cn() { return *cn_; }
    QString folder() const { return dir_.path(); }
    // Runs several statements (fixture rows).
    void exec(const QString &script);
    // A single value of a query, as text.
    QString scalar(const QString &sql, const QVariantList &params = {});

    // With ORL_TEST_PG set (libpq keywords, as scripts/pgtest-server sets
    // it), each TestDb's books are a database of their own on that server.
    static bool onServer();
    // Closes what the process's TestDbs keep between tests (the server's
    // administration connection); the test binary's main calls it last.
    static void endOfRun();
    // Before anything opens books (the test binaries' main).
    static void useSqliteHeapOfItsOwn();
    // Opens another connection on the same books (a second workstation).
    void openAnother(orl::db::Connection &other) const;
    // At the end of the test the books' invariants are checked and a broken
    // one fails it; a test that leaves broken books on purpose says why here.
    void leavesBrokenBooks(const char *why) { brokenOnPurpose_ = why; }

private:
    // First made, last gone: the settings the test loads from these books go with them.
    ParametersScope parameters_;
    QTemporaryDir dir_;
    orl::db::ServerAddress server_;
    std::unique_ptr<orl::db::Connection> cn_;
    const char *brokenOnPurpose_ = nullptr;
    void checkBooks();
};

} // namespace orltest

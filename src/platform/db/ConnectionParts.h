#pragma once
// What the connection's engine (Connection.cpp) and its two backends
// (sqlite/, server/) share; nothing outside this folder includes it.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>

struct sqlite3_stmt;

namespace orl::db {

// The provider every error of the connection names.
const QString &providerName();
// The wait cursor up (or down again) while a statement waits for the lock
// of another workstation.
void showWaitCursor(bool on);
// The connection the stand-ins and scalar functions run on, once opened.
void makeCurrent(Connection *cn);
// The SET list of an update of the columns named (quoted), each from a bound value.
QString assignments(const QStringList &columns);

class Connection::LockWait {
public:
    explicit LockWait(WaitState &w) : w_(w)
    {
        if (w_.depth++ == 0)
            w_.waiting = false;
    }
    ~LockWait()
    {
        if (--w_.depth == 0 && w_.waiting) {
            w_.waiting = false;
            showWaitCursor(false);
        }
    }
    LockWait(const LockWait &) = delete;
    LockWait &operator=(const LockWait &) = delete;

private:
    WaitState &w_;
};

// At most this many texts are kept; past it they are all let go (a program
// runs a few hundred distinct statements, its lookups far fewer).
struct Connection::PreparedStatements {
    static constexpr int kMost = 300;
    // The server's, by the text it was prepared from (with the values' casts).
    std::unordered_map<QString, ServerStatement> server;
    // SQLite's, run on SQLite itself rather than through the driver: the
    // driver sizes a run's first row before stepping, and SQLite prepares a
    // kept statement again on that step when the schema changed since
    // (another column in a table a SELECT * reads), which the driver's row
    // then has no room for. A query's functions may run statements of their
    // own while its rows are read, so a statement is lent to one run at a
    // time, and one let go meanwhile lives until its run ends.
    struct Sqlite {
        sqlite3_stmt *stmt = nullptr;
        bool lent = false;
        // The names and declared types of its columns from `namedFrom` on,
        // as they stood after `namedAt` preparations again by SQLite (a
        // SELECT * names other columns once the schema changed).
        QStringList columns;
        QStringList types;
        int namedFrom = -1;
        int namedAt = -1;
        Sqlite() = default;
        Sqlite(const Sqlite &) = delete;
        Sqlite &operator=(const Sqlite &) = delete;
        ~Sqlite();
    };
    std::unordered_map<QString, std::shared_ptr<Sqlite>> sqlite;
};

} // namespace orl::db

#pragma once
// What the connection's engine asks of the backend the books are on: one
// implementation for the embedded books (sqlite/SqliteBooks), one for the
// books on a PostgreSQL server (server/ServerBooks). The connection holds
// the one it opened; nothing outside this folder includes this.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>

class QSqlError;

namespace orl::db::detail {

struct Cursor;
struct RowStore;

class BooksBackend {
public:
    virtual ~BooksBackend() = default;
    BooksBackend(const BooksBackend &) = delete;
    BooksBackend &operator=(const BooksBackend &) = delete;

    virtual Backend kind() const = 0;
    // Opens the books the backend was made for; the connection's driver
    // connection is added under the connection's name.
    virtual void open() = 0;
    // Lets the backend's own statements go, before the driver's connection closes.
    virtual void close() = 0;
    // A connection that was lost is made again before the next statement
    // outside a transaction.
    virtual void reconnectIfLost() {}
    // What the driver's connection is to the backend: the raw sqlite3* on
    // the embedded books, nothing on the server.
    virtual void *handle() const { return nullptr; }

    // The engine's translation of a statement, made the backend's own; and
    // the form it takes inside a save.
    virtual QString ownForm(const QString &translated) const { return translated; }
    virtual QString savingForm(const QString &plain) const { return plain; }
    // A query the backend answers without running it (a lone call of the
    // program's own function on the server), or nothing.
    virtual std::optional<Recordset> answered(const QString &, const Params &) { return std::nullopt; }
    // The select list's start of an updatable read of `table`, its rows'
    // places first (orl_rowid).
    virtual QString updatableSelect() const = 0;
    virtual QString rowPlace() const = 0;

    virtual void runScript(const QString &sql) = 0;
    // `sql` as translated, `sqlIn` as written (the server names columns from it).
    virtual void readRows(const QString &sql, const QString &sqlIn, const Params &params, bool withRowid,
                          RowStore &store) = 0;
    virtual void openCursor(Cursor &cursor, const Params &params, const QString &sqlIn) = 0;
    virtual int execute(const QString &sql, const Params &params) = 0;
    // A write queued in a save (see Connection::ExecuteQueued); run at once
    // where the backend queues nothing.
    virtual void queue(const QString &sql, const Params &params) { execute(sql, params); }
    // A query sent ahead (see Connection::SendAhead); nothing where a query
    // waits on no round trip.
    virtual bool sendsAhead() const { return false; }
    virtual void sendAhead(const QString &, const Params &) {}
    // The driver's connection is about to be used directly: whatever the
    // backend holds back is sent first.
    virtual void settle() {}
    virtual void writeRow(const QString &table, const QStringList &sets, Params values, qint64 &rowid) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    // After the engine has counted the level off.
    virtual void rollback() = 0;
    // Puts the connection's wait for another workstation's lock in force.
    virtual void applyTimeout() = 0;
    // Another connection holds a lock this statement needs.
    virtual bool isLockError(const QSqlError &e) const = 0;
    // What the machine refuses the books (a full disk, a lost server): the
    // message, or an empty text for any other failure.
    virtual QString machineRefusal(const QSqlError &e) const = 0;

    virtual bool hasTable(const QString &name) = 0;
    virtual bool hasObject(const QString &name) = 0;
    virtual bool hasColumn(const QString &table, const QString &column) = 0;
    // The statements that drop every trigger of the books whose name holds
    // `part`, ignoring case.
    virtual QStringList triggerDrops(const QString &part) = 0;
    virtual QString connectionString() const = 0;

protected:
    explicit BooksBackend(Connection &cn) : cn_(cn) {}
    Connection &cn_;
};

} // namespace orl::db::detail

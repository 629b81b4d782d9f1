#pragma once
// The one database connection of the run, in the shapes the program expects
// of its database client: statements with bound values, client-side
// recordsets, procedure calls, an error list and transactions. ACCOUNTING is
// the main database; the hospital databases are attached under their names,
// so one transaction spans all of them.
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <memory>
#include <QString>

class QSqlError;

#include <QVariantList>
#include <vector>

namespace orl::db {

namespace detail {
class BooksBackend;
}
namespace sqlite {
class SqliteBooks;
}
namespace server {
class ServerBooks;
}

struct DbError {
    qint32 Number = 0;
    QString Source;
    QString Description;
};

using Params = QVariantList;

// Where the books live on a PostgreSQL server. No password: libpq finds it in
// the service file or the password file (~/.pgpass, mode 0600), or the local
// socket's peer authentication needs none.
struct ServerAddress {
    QString host;       // a name, an address, or the folder of a unix socket
    int port = 0;       // 0: libpq's default
    QString database;
    QString role;
    QString service;    // a libpq service naming all of the above

    bool isSet() const { return !host.isEmpty() || !database.isEmpty() || !service.isEmpty(); }
    // From libpq's keywords ("host=... port=... dbname=... user=... service=...");
    // any other keyword (a password above all) is refused.
    static ServerAddress fromKeywords(const QString &keywords);
};

class Connection {
public:
    explicit Connection(QString connectionName = QStringLiteral("orl-main"));
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens (creating when missing) <folder>/ACCOUNTING.sqlite and attaches the
    // hospital databases from the same folder.
    void open(const QString &dataFolder);
    // Opens the books on a PostgreSQL server: ACCOUNTING is the server's
    // database, the hospital databases are its schemas of the same names.
    void openServer(const ServerAddress &server);
    bool isOpen() const;
    Backend backend() const;
    // The column that names where the backend stores a row of a table (SQLite's
    // rowid, the server's ctid), for the last key of an order that rows equal
    // in every other column would otherwise leave to the plan: never a key to
    // find a row again by, since the server moves a row it updates.
    QString rowPlace() const;
    const ServerAddress &serverAddress() const { return server_; }
    // Several statements at once (schema steps, fixtures), translated for the backend.
    void runScript(const QString &sql);
    void Close();
    const QString &dataFolder() const { return folder_; }

    QString ConnectionString() const;
    QString DefaultDatabase = QStringLiteral("ACCOUNTING");
    int CommandTimeout = 30;            // seconds
    // The longest a statement waits, under the wait cursor, for the lock of
    // another workstation that is saving (never longer than CommandTimeout);
    // then it fails with kBooksBusyNumber and its save is rolled back.
    int LockWaitMs = 15000;
    bool ClientSideCursor = true;
    // Puts CommandTimeout and LockWaitMs in force.
    void applyTimeout();

    // A query read whole into a client-side recordset.
    Recordset Open(const QString &sql, const Params &params = {});
    // A query read row by row, for callers that read each row once: the
    // statement stays open until the last row has been read or the recordset
    // is closed, and no row it has passed is kept. A call text gives the
    // procedure's rows.
    Recordset OpenForwardOnly(const QString &sql, const Params &params = {});
    // A query opened for updating the rows of `table`.
    Recordset OpenUpdatable(const QString &table, const QString &whereClause = QString(),
                            const Params &params = {});
    // A statement; a call text naming a stand-in procedure is dispatched to it.
    // Returns the number of rows changed.
    int Execute(const QString &sql, const Params &params = {});
    // A write whose caller reads nothing back from it (a document's lines,
    // its log lines). Inside a transaction on the server it goes out with
    // the next statement, or with the commit, in the same round trip, and a
    // failure is raised there as Execute raises it (the same refusal, the
    // server's own message); the transaction then never commits. Outside a
    // transaction, and on SQLite, it is Execute.
    void ExecuteQueued(const QString &sql, const Params &params = {});
    // A procedure by name with typed values; its result rows, if any.
    Recordset Call(const QString &procedure, const Params &args = {});

    // A query the caller will Open next, sent to the server now, so that the
    // server works on it while the caller does other work: the Open of the
    // same statement with the same values takes its rows. Several may be
    // sent, each taken in its turn. Anything else asked of the connection
    // first (another statement, a transaction, the driver) lets the rows
    // sent ahead go unread: nothing read before a write is handed out after
    // it. On SQLite, where a query waits on no round trip, and inside a
    // save, it does nothing; the Open runs the query as always.
    void SendAhead(const QString &sql, const Params &params = {});
    // The same for a call of a procedure that is one query of the books
    // (Registry's query form); for any other procedure it does nothing.
    void SendAheadCall(const QString &procedure, const Params &args = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionDepth() const { return depth_; }

    // The error list of the last statement.
    const std::vector<DbError> &Errors() const { return errors_; }

    // For statements of one's own through the driver (a forward-only read of
    // the server's still in progress reads its rows on first).
    QSqlDatabase database() const;
    // The raw sqlite3* of the connection.
    void *handle() const;

    // What the catalogue of the books holds, asked the same way on every backend.
    // Names compare without regard to case.
    bool hasTable(const QString &name);                       // a table or view of ACCOUNTING
    bool hasColumn(const QString &table, const QString &column);
    bool hasObject(const QString &name);                      // a table, view, index or trigger

    // For recordsets opened for update.
    void writeRow(const QString &table, const QStringList &columns, QVariantList &row,
                  std::vector<bool> &dirty, qint64 &rowid);

    // The connection the stand-ins and scalar functions run on.
    static Connection *current();

private:
    friend struct detail::Cursor;
    friend class detail::BooksBackend;
    friend class sqlite::SqliteBooks;
    friend class server::ServerBooks;
    friend void dropTriggersNamed(Connection &cn, const QString &part);

    // A refusal text marks the failure as one the books refuse (see AppError).
    [[noreturn]] void raiseDb(const QString &description, qint32 number, const QString &sql,
                              const QString &refusal = QString());
    // A statement's failure: its SQL text goes with the error, its values never.
    [[noreturn]] void raiseStatement(const QSqlError &error, const QString &sql);
    // The backend the books were opened on; a closed connection refuses.
    detail::BooksBackend &books();
    // The driver's connection and the engine's state let go (the backend's
    // own statements first).
    void closeDriver();
    // One statement's wait for a lock: the wait cursor from the first retry
    // to the end of the statement.
    class LockWait;
    struct WaitState {
        int depth = 0;          // statements running (a query's functions run their own)
        bool waiting = false;   // the wait cursor is up
        qint64 startedMs = 0;
        int budgetMs = 0;
    };
    WaitState wait_;
    Recordset runQuery(const QString &sql, const Params &params, bool withRowid, const QString &table);
    QSqlDatabase openDatabase() const;
    // The driver as the layer itself uses it: what it runs leaves the
    // columns seen as they are (database() forgets them).
    QSqlDatabase driverDatabase() const;
    QString statementFor(const QString &sqlIn) const;
    // Each statement text as translated for the backend: a lookup runs the
    // same few texts over and over, and their translation is many passes.
    // Inside a transaction the server's form may differ (a read of the
    // counters locks them), made when first asked for.
    struct Translated {
        QString plain;
        QString inTransaction;
    };
    mutable QHash<QString, Translated> translated_;
    // The columns (table and column, in lower case) the catalogue was found
    // to hold, until the schema may have changed.
    mutable QSet<QString> columnsSeen_;
    QString name_;
    QString folder_;
    ServerAddress server_;
    int depth_ = 0;
    std::vector<DbError> errors_;
    // Forward-only reads still open; closing the connection ends them.
    std::vector<std::weak_ptr<detail::Cursor>> cursors_;
    detail::Cursor *streaming_ = nullptr;   // the read whose rows still come on the connection
    std::unique_ptr<detail::BooksBackend> books_;
};

// Bindable form of a value: Money as its ten-thousandths, dates as text.
QVariant toBindable(const QVariant &value);

} // namespace orl::db

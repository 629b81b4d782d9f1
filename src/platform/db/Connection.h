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
#include <QSqlDatabase>
#include <memory>
#include <QString>

class QSqlError;
#include <QVariantList>
#include <vector>

class QSqlQuery;
struct pg_conn;

namespace orl::db {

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
    Backend backend() const { return backend_; }
    // The column that names where the backend stores a row of a table (SQLite's
    // rowid, the server's ctid), for the last key of an order that rows equal
    // in every other column would otherwise leave to the plan: never a key to
    // find a row again by, since the server moves a row it updates.
    QString rowPlace() const { return backend_ == Backend::Postgres ? QStringLiteral("ctid") : QStringLiteral("rowid"); }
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

    // The engine (Connection.cpp): what every backend shares.

    // A refusal text marks the failure as one the books refuse (see AppError).
    [[noreturn]] void raiseDb(const QString &description, qint32 number, const QString &sql,
                              const QString &refusal = QString());
    // A statement's failure: its SQL text goes with the error, its values never.
    [[noreturn]] void raiseStatement(const QSqlError &error, const QString &sql);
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
    QString name_;
    QString folder_;
    Backend backend_ = Backend::Sqlite;
    ServerAddress server_;
    int depth_ = 0;
    std::vector<DbError> errors_;
    // The statements kept prepared, per statement text: a lookup runs the
    // same few texts over and over, each preparing once.
    struct PreparedStatements;
    std::unique_ptr<PreparedStatements> prepared_;
    // Forward-only reads still open; closing the connection ends them.
    std::vector<std::weak_ptr<detail::Cursor>> cursors_;

    // The embedded backend (sqlite/): each does for the books in SQLite
    // files what the engine's function of the same name asks.
    void sqliteRunScript(const QString &sql);
    void sqliteReadRows(const QString &sql, const Params &params, bool withRowid, detail::RowStore &store);
    void sqliteOpenCursor(detail::Cursor &cursor, const Params &params);
    int sqliteExecute(const QString &sql, const Params &params);
    void sqliteBeginTrans();
    void sqliteCommitTrans();
    void sqliteRollbackTrans();
    void sqliteApplyTimeout();
    void registerExtensions();
    void removeStaleSuperJournals();
    static int onBusy(void *self, int count);
    // Prepares, binds and runs a query; the statement is on its first row, if any.
    void *startQuery(QSqlQuery &q, const QString &sql, const Params &params);
    // One run of the statement kept prepared for a text on SQLite.
    class KeptStatement;
    bool booksHaveSys_ = false;   // the books' SYS table exists (found once, then kept)
public:
    // A function bound to the connection whose queries call it.
    struct BoundFunction {
        Connection *cn;
        const ScalarFunction *fn;
    };
private:
    std::vector<std::unique_ptr<BoundFunction>> bound_;

    // The server backend (server/): the same for the books on a PostgreSQL
    // server, spoken to libpq itself.
    void serverRunScript(const QString &sql);
    void serverReadRows(const QString &sql, const QString &sqlIn, const Params &params, bool withRowid,
                        detail::RowStore &store);
    void serverOpenCursor(detail::Cursor &cursor, const Params &params, const QString &sqlIn);
    int serverExecute(const QString &sql, const Params &params);
    void serverBeginTrans();
    void serverCommitTrans();
    void serverRollbackTrans();
    void serverApplyTimeout();
    void serverWriteRow(const QString &table, const QStringList &sets, Params values, qint64 &rowid);
    void openServerSession();
    // A connection to the server that was lost is made again before the
    // next statement outside a transaction.
    void reconnectIfLost();
    void serverExec(const QString &sql);
    // A statement prepared on the server (kept per text for the next run),
    // with the columns of its rows once they have been named.
    struct ServerStatement {
        QByteArray name;
        int params = 0;
        QString namedFor;   // the text, as written, the columns were named for
        int namedFrom = -1;
        QStringList columns;
        QStringList types;
    };
    // Runs the statement prepared for its text, preparing it the first time;
    // gives its result and, in `used`, the statement. With `stream` (outside
    // a save) the rows come one at a time: the result is the first row, or
    // the whole (empty) result, and the connection is the cursor's until the
    // rest have been read.
    detail::ServerResult serverRun(const QString &sql, const Params &params, bool stream = false,
                                   ServerStatement **used = nullptr);
    // One run of serverRun's, and what it is run again with after a failure.
    struct ServerTry;
    struct ServerRetry;
    ServerTry serverStreamTry(const QByteArray &name, const QByteArray &statementText, bool reused,
                              const std::vector<const char *> &values);
    ServerTry serverPreparedTry(const QByteArray &name, const std::vector<const char *> &values);
    ServerTry serverPipelineTry(const QByteArray &name, const QByteArray &statementText, bool reused, bool guard,
                                const std::vector<const char *> &values, const QString &sql);
    bool serverMendable(ServerRetry &retry, const ServerTry &t, const QString &sql, const Params &params, bool guard);
    // The columns of a server's rows from `first` on, named once per statement.
    void serverColumns(ServerStatement *statement, const pg_result *result, int first, QStringList &columns,
                       QStringList &types, const QString &sqlIn);
    // Lets the statements kept on the server go (outside a save).
    void forgetServerStatements();
    // A forward-only read whose rows still come has them read on, and the
    // queries sent ahead are let go, so the connection can run another
    // statement.
    void settleStream() const;
    // A query sent ahead: its statement as serverRun would run it, and what
    // came back once read.
    struct SentAhead {
        QString sql;                    // the text as translated
        QString text;                   // with the values' casts: the key of the statement kept
        std::vector<QByteArray> values; // as sent
        std::vector<bool> nulls;
        QByteArray name;
        bool preparing = false;         // sent with its preparing
    };
    mutable std::vector<SentAhead> sentAhead_;   // in the order sent
    // Reads the results of the first query sent ahead: its rows, or nothing
    // when it (or its preparing) failed.
    detail::ServerResult readSentAhead() const;
    // The result of the query sent ahead for this statement and these values,
    // those sent before it let go; nothing when none was sent for them.
    detail::ServerResult takeSentAhead(const QString &sql, const Params &params, ServerStatement **used);
    // Per statement text, the places of the values the server cannot give a
    // type to from where they stand; they are given their bound value's.
    QHash<QString, QList<int>> typedParameters_;
    // Per statement text, the server's types of its values, once a blank
    // text met a number there.
    QHash<QString, QStringList> serverParameterTypes_;
    QStringList serverParameterTypes(const QString &sql);
    pg_conn *pg_ = nullptr;                 // the server's driver's connection
    bool lost_ = false;                     // the server was not reached again
    detail::Cursor *streaming_ = nullptr;   // the read whose rows still come
    int statementSerial_ = 0;               // names the statements prepared on the server
};

// Bindable form of a value: Money as its ten-thousandths, dates as text.
QVariant toBindable(const QVariant &value);

} // namespace orl::db

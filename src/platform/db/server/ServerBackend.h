#pragma once
// The server backend: the books on a PostgreSQL server, spoken to libpq
// itself. Only platform/db includes it.
#include "platform/db/BooksBackend.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <unordered_map>
#include <vector>

class QSqlError;
struct pg_conn;
struct pg_result;

namespace orl::db::server {

// The key of the advisory lock that stands for the books' write lock.
constexpr qint64 kBooksLockKey = 0x4f524c424f4f4b53;   // "ORLBOOKS"

inline constexpr char kConnectionLostText[] =
    "The connection to the server was lost: nothing was saved. The program will connect again at the next save.";

// Another connection holds a lock this statement needs: a lock not had
// within lock_timeout, a deadlock, a serialization failure (each one the
// other workstation's save winning).
bool isLockError(const QSqlError &e);
// The server gone or shutting down, which the machine refuses the books:
// the message, or an empty text for any other failure.
QString machineRefusal(const QSqlError &e, pg_conn *pg);

// A query that only asks one of the program's own functions for its value
// ("SELECT dbo.fn_X(?, 'a') AS Y [FROM SYS]", SYS having its one row): the
// server cannot call into the program, so the function is called here with
// the same values. Empty when the query is anything else.
std::optional<Recordset> ownFunctionQuery(Connection &cn, const QString &sql, const Params &params);

class ServerBooks final : public detail::BooksBackend {
public:
    ServerBooks(Connection &cn, const ServerAddress &server) : BooksBackend(cn), server_(server) {}
    ~ServerBooks() override;

    Backend kind() const override { return Backend::Postgres; }
    void open() override;
    void close() override;
    void reconnectIfLost() override;
    QString ownForm(const QString &translated) const override;
    QString savingForm(const QString &plain) const override;
    std::optional<Recordset> answered(const QString &sql, const Params &params) override;
    QString updatableSelect() const override;
    QString rowPlace() const override { return QStringLiteral("ctid"); }

    void runScript(const QString &sql) override;
    void readRows(const QString &sql, const QString &sqlIn, const Params &params, bool withRowid,
                  detail::RowStore &store) override;
    void openCursor(detail::Cursor &cursor, const Params &params, const QString &sqlIn) override;
    int execute(const QString &sql, const Params &params) override;
    void queue(const QString &sql, const Params &params) override;
    bool sendsAhead() const override { return true; }
    void sendAhead(const QString &sqlIn, const Params &params) override;
    void settle() override;
    void writeRow(const QString &table, const QStringList &sets, Params values, qint64 &rowid) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    void applyTimeout() override;
    bool isLockError(const QSqlError &e) const override { return server::isLockError(e); }
    QString machineRefusal(const QSqlError &e) const override { return server::machineRefusal(e, pg_); }

    bool hasTable(const QString &name) override;
    bool hasObject(const QString &name) override;
    bool hasColumn(const QString &table, const QString &column) override;
    QStringList triggerDrops(const QString &part) override;
    QString connectionString() const override;

    // A forward-only read whose rows still come has them read on, and the
    // queries sent ahead are let go, so the connection can run another
    // statement.
    void settleStream() const;

private:
    void openServerSession();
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
    detail::ServerResult run(const QString &sql, const Params &params, bool stream = false,
                             ServerStatement **used = nullptr);
    // One run of run()'s, and what it is run again with after a failure.
    struct ServerTry;
    struct ServerRetry;
    ServerTry streamTry(const QByteArray &name, const QByteArray &statementText, bool reused,
                        const std::vector<const char *> &values);
    ServerTry preparedTry(const QByteArray &name, const std::vector<const char *> &values);
    ServerTry pipelineTry(const QByteArray &name, const QByteArray &statementText, bool reused, bool guard,
                          const std::vector<const char *> &values, const QString &sql);
    bool mendable(ServerRetry &retry, const ServerTry &t, const QString &sql, const Params &params, bool guard);
    // The columns of a server's rows from `first` on, named once per statement.
    void serverColumns(ServerStatement *statement, const pg_result *result, int first, QStringList &columns,
                       QStringList &types, const QString &sqlIn);
    // Lets the statements kept on the server go (outside a save).
    void forgetServerStatements();
    // A query sent ahead: its statement as run() would run it, and what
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

    // The writes queued in the save, in their order, as translated.
    struct QueuedWrite {
        QString sql;
        Params params;
    };
    std::vector<QueuedWrite> queued_;
    // A queued write that failed: every commit raises it again until the
    // level it failed in is rolled back.
    std::exception_ptr queuedFailure_;
    DbError queuedError_;
    int queuedFailureDepth_ = 0;
    // The queued writes sent into the pipeline under a savepoint of their own.
    struct QueuedBatch;
    struct QueuedOutcome {
        bool ok = false;
        bool savepointHeld = false;   // their savepoint is to be rolled back
    };
    QueuedBatch sendQueued();
    QueuedOutcome readQueued(const QueuedBatch &batch);
    // After a queued write failed: the batch undone, each write run again as
    // Execute runs it, so the one that fails raises its own failure.
    void redoQueued(bool savepointHeld);
    // A command of the save's own (its commit, a level's savepoint; none:
    // the writes alone) sent after the queued writes in one round trip: the
    // command's failure, if any (a queued write's failure is raised).
    std::optional<QSqlError> execAfterQueued(const QString &sql);
    void raiseQueuedFailure();

    // Per statement text, the places of the values the server cannot give a
    // type to from where they stand; they are given their bound value's.
    QHash<QString, QList<int>> typedParameters_;
    // Per statement text, the server's types of its values, once a blank
    // text met a number there.
    QHash<QString, QStringList> serverParameterTypes_;
    QStringList serverParameterTypes(const QString &sql);
    // Per statement text, the places where a blank went in as zero once the
    // column took no Null: sent so from then on, so a queued write is not
    // refused in its batch and run again alone at every save.
    QHash<QString, QList<int>> zeroedBlanks_;
    void rememberZeroedBlanks(const QString &sql, const QList<int> &places);

    // At most this many texts are kept prepared; past it they are all let
    // go (a program runs a few hundred distinct statements, its lookups far
    // fewer). By the text prepared (with the values' casts).
    static constexpr int kMostKept = 300;
    mutable std::unordered_map<QString, ServerStatement> kept_;
    ServerAddress server_;
    pg_conn *pg_ = nullptr;                 // the server's driver's connection
    bool lost_ = false;                     // the server was not reached again
    int statementSerial_ = 0;               // names the statements prepared on the server
};

} // namespace orl::db::server

#pragma once
// The embedded backend: the books in SQLite files, ACCOUNTING with the
// hospital databases attached beside it. Only platform/db includes it.
#include "platform/db/BooksBackend.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

class QSqlError;
class QSqlQuery;
struct sqlite3_stmt;

namespace orl::db::sqlite {

// Another connection holds a lock this statement needs.
bool isLockError(const QSqlError &e);
// What the machine refuses the books rather than what the books refuse (the
// disk full or read-only, the books file that cannot be written or is
// damaged): the message, or an empty text for any other failure.
QString machineRefusal(const QSqlError &e);

class SqliteBooks final : public detail::BooksBackend {
public:
    SqliteBooks(Connection &cn, const QString &folder) : BooksBackend(cn), folder_(folder) {}
    ~SqliteBooks() override;

    Backend kind() const override { return Backend::Sqlite; }
    void open() override;
    void close() override;
    void *handle() const override;
    QString updatableSelect() const override { return QStringLiteral("SELECT rowid AS orl_rowid, * FROM "); }
    QString rowPlace() const override { return QStringLiteral("rowid"); }

    void runScript(const QString &sql) override;
    void readRows(const QString &sql, const QString &sqlIn, const Params &params, bool withRowid,
                  detail::RowStore &store) override;
    void openCursor(detail::Cursor &cursor, const Params &params, const QString &sqlIn) override;
    int execute(const QString &sql, const Params &params) override;
    void writeRow(const QString &table, const QStringList &sets, Params values, qint64 &rowid) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    void applyTimeout() override;
    bool isLockError(const QSqlError &e) const override { return sqlite::isLockError(e); }
    QString machineRefusal(const QSqlError &e) const override { return sqlite::machineRefusal(e); }

    bool hasTable(const QString &name) override;
    bool hasObject(const QString &name) override;
    bool hasColumn(const QString &table, const QString &column) override;
    QStringList triggerDrops(const QString &part) override;
    QString connectionString() const override;

    // A function bound to the connection whose queries call it.
    struct BoundFunction {
        Connection *cn;
        const ScalarFunction *fn;
    };

private:
    void registerExtensions();
    void removeStaleSuperJournals();
    static int onBusy(void *self, int count);
    // Prepares, binds and runs a query; the statement is on its first row, if any.
    sqlite3_stmt *startQuery(QSqlQuery &q, const QString &sql, const Params &params);
    // One run of the statement kept prepared for a text on SQLite.
    class KeptStatement;
    // The statements kept prepared, run on SQLite itself rather than through
    // the driver: the driver sizes a run's first row before stepping, and
    // SQLite prepares a kept statement again on that step when the schema
    // changed since (another column in a table a SELECT * reads), which the
    // driver's row then has no room for. A query's functions may run
    // statements of their own while its rows are read, so a statement is
    // lent to one run at a time, and one let go meanwhile lives until its
    // run ends. At most kMostKept texts are kept; past it all are let go.
    struct Kept {
        sqlite3_stmt *stmt = nullptr;
        bool lent = false;
        // The names and declared types of its columns from `namedFrom` on,
        // as they stood after `namedAt` preparations again by SQLite (a
        // SELECT * names other columns once the schema changed).
        QStringList columns;
        QStringList types;
        int namedFrom = -1;
        int namedAt = -1;
        Kept() = default;
        Kept(const Kept &) = delete;
        Kept &operator=(const Kept &) = delete;
        ~Kept();
    };
    static constexpr int kMostKept = 300;
    std::unordered_map<QString, std::shared_ptr<Kept>> kept_;
    std::vector<std::unique_ptr<BoundFunction>> bound_;
    QString folder_;
    bool booksHaveSys_ = false;   // the books' SYS table exists (found once, then kept)
};

} // namespace orl::db::sqlite

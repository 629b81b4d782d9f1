// The embedded backend: the books as ACCOUNTING.sqlite with the hospital
// databases attached from the same folder, statements kept prepared on
// SQLite itself, the wait for another workstation's lock, and what an
// interrupted save across several databases leaves behind.
#include "platform/base/AppError.h"
#include "platform/db/ConnectionParts.h"
#include "platform/db/Log.h"
#include "platform/db/sqlite/PrivateFiles.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QSysInfo>
#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <sqlite3.h>

namespace orl::db {

namespace {
qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The super-journal a rollback journal names in its last bytes (as SQLite
// writes it: the name, its length and checksum, then the journal magic), or
// an empty text when it names none.
QString superJournalNamedBy(const QString &journalPath)
{
    QFile f(journalPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = f.size();
    if (size < 16 || !f.seek(size - 16))
        return {};
    const QByteArray tail = f.read(16);
    static const char magic[8] = {char(0xd9), char(0xd5), char(0x05), char(0xf9),
                                  char(0x20), char(0xa1), char(0x63), char(0xd7)};
    if (tail.size() != 16 || tail.mid(8) != QByteArray(magic, 8))
        return {};
    auto be32 = [&](int at) {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | quint8(tail[at + i]);
        return v;
    };
    const quint32 length = be32(0), checksum = be32(4);
    if (length == 0 || length > 65536 || qint64(length) > size - 16 || !f.seek(size - 16 - length))
        return {};
    const QByteArray name = f.read(length);
    quint32 sum = 0;
    for (char c : name)
        sum += quint8(c);
    if (name.size() != int(length) || sum != checksum)
        return {};
    return QString::fromUtf8(name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0')));
}

// Whether a super-journal is still needed: some journal it lists exists and
// names it back, so that journal's database has a commit to roll back. This
// is the question SQLite's own recovery asks before it deletes one.
bool superJournalNeeded(const QString &superPath)
{
    QFile f(superPath);
    if (!f.open(QIODevice::ReadOnly))
        return true;   // unreadable: leave it to SQLite
    const QString self = QFileInfo(superPath).canonicalFilePath();
    for (const QByteArray &child : f.readAll().split('\0')) {
        if (child.isEmpty())
            continue;
        const QString journal = QString::fromUtf8(child);
        if (!QFileInfo::exists(journal))
            continue;
        const QString named = superJournalNamedBy(journal);
        if (!named.isEmpty() && QFileInfo(named).canonicalFilePath() == self)
            return true;
    }
    return false;
}

// Names (as the driver gives them) and declared types of a query's
// columns, from `first` on.
void connColumns(sqlite3_stmt *stmt, int first, QStringList &columns, QStringList &types)
{
    for (int i = first, n = sqlite3_column_count(stmt); i < n; ++i) {
        columns << QString::fromUtf8(sqlite3_column_name(stmt, i)).remove(u'"');
        const char *dt = sqlite3_column_decltype(stmt, i);
        types << (dt ? QString::fromUtf8(dt) : QString());
    }
}
} // namespace

bool sqlite::isLockError(const QSqlError &e)
{
    const int code = e.nativeErrorCode().toInt() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

QString sqlite::machineRefusal(const QSqlError &e)
{
    switch (e.nativeErrorCode().toInt() & 0xFF) {
    case SQLITE_FULL:
        return QStringLiteral("The disk is full: nothing was saved.");
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return QStringLiteral("The books cannot be written: their folder or file is read-only or no longer there. "
                              "Nothing was saved.");
    case SQLITE_IOERR:
        return QStringLiteral("The disk did not read or write the books: nothing was saved.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("The books file is damaged: nothing was saved. Restore the books from a copy.");
    default:
        return QString();
    }
}

sqlite::SqliteBooks::Kept::~Kept()
{
    sqlite3_finalize(stmt);
}

// One run of a statement on SQLite: the kept statement of its text when that
// is free, else one of its own for this run. At the end the statement is
// reset, which ends its read of the books; one whose run failed is not kept,
// so a failure never leaves a statement in an unknown state for the next.
// Prepared with sqlite3_prepare_v3, a kept statement is prepared again by
// SQLite itself on its next step when the schema changed since.
class sqlite::SqliteBooks::KeptStatement {
public:
    KeptStatement(SqliteBooks &books, const QString &sql)
        : books_(books), cn_(books.cn_), sql_(sql), failures_(std::uncaught_exceptions())
    {
        Connection &cn = cn_;
        auto &all = books.kept_;
        auto it = all.find(sql);
        if (it != all.end() && !it->second->lent) {
            entry_ = it->second;
        } else {
            // New, or the same text meanwhile: that run keeps its statement.
            const bool keep = it == all.end();
            entry_ = std::make_shared<Kept>();
            auto *h = static_cast<sqlite3 *>(books.handle());
            const QByteArray text = sql.toUtf8();
            const char *tail = nullptr;
            const int rc = sqlite3_prepare_v3(h, text.constData(), int(text.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                                              &entry_->stmt, &tail);
            if (rc != SQLITE_OK)
                cn.raiseStatement(sqliteError(h, "Unable to execute statement", QSqlError::StatementError, rc), sql);
            if (tail && !QByteArray(tail).trimmed().isEmpty())
                cn.raiseStatement(sqliteError(h, "Unable to execute multiple statements at a time",
                                              QSqlError::StatementError, SQLITE_MISUSE),
                                  sql);
            if (!entry_->stmt)
                cn.raiseDb(QStringLiteral("The statement is empty."), -2147217900, sql);
            if (keep) {
                if (int(all.size()) >= kMostKept)
                    all.clear();
                all.emplace(sql, entry_);
            }
        }
        entry_->lent = true;
    }
    ~KeptStatement()
    {
        sqlite3_reset(entry_->stmt);
        entry_->lent = false;
        if (std::uncaught_exceptions() > failures_) {
            auto &all = books_.kept_;
            auto it = all.find(sql_);
            if (it != all.end() && it->second == entry_)
                all.erase(it);
        }
    }
    KeptStatement(const KeptStatement &) = delete;
    KeptStatement &operator=(const KeptStatement &) = delete;

    // Binds the values (as the driver binds them) and steps to the first
    // row, if any.
    sqlite3_stmt *start(const Params &params)
    {
        sqlite3_stmt *stmt = entry_->stmt;
        auto *h = static_cast<sqlite3 *>(books_.handle());
        if (sqlite3_bind_parameter_count(stmt) != params.size())
            cn_.raiseDb(QStringLiteral("Parameter count mismatch"), -2147217900, sql_);
        for (int i = 0; i < params.size(); ++i) {
            const int rc = bind(stmt, i + 1, toBindable(params[i]));
            if (rc != SQLITE_OK)
                cn_.raiseStatement(sqliteError(h, "Unable to bind parameters", QSqlError::StatementError, rc), sql_);
        }
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            return stmt;
        QSqlError e;
        if (rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT) {
            // The reset names the particular failure.
            rc = sqlite3_reset(stmt);
            e = sqliteError(h, "Unable to fetch row", QSqlError::ConnectionError, rc);
        } else {
            e = sqliteError(h, "Unable to fetch row", QSqlError::ConnectionError, rc);
            sqlite3_reset(stmt);
        }
        cn_.raiseStatement(e, sql_);
    }

    // The names and declared types of the columns from `first` on, named
    // once per preparation of the statement: a lookup runs the same text
    // over and over, and naming the columns of a SELECT * is a good part of
    // a short run.
    void columns(int first, QStringList &columns, QStringList &types)
    {
        Kept &e = *entry_;
        const int prepared = sqlite3_stmt_status(e.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (e.namedFrom != first || e.namedAt != prepared) {
            e.columns.clear();
            e.types.clear();
            connColumns(e.stmt, first, e.columns, e.types);
            e.namedFrom = first;
            e.namedAt = prepared;
        }
        columns = e.columns;
        types = e.types;
    }

private:
    static QSqlError sqliteError(sqlite3 *h, const char *what, QSqlError::ErrorType type, int rc)
    {
        return QSqlError(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(h)), type, QString::number(rc));
    }
    // A value as the driver binds it: Null for a null one, integers and reals
    // as themselves, bytes as a blob, anything else as its text.
    static int bind(sqlite3_stmt *stmt, int place, const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return sqlite3_bind_null(stmt, place);
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString *text = static_cast<const QString *>(v.constData());
            if (text->isNull())
                return sqlite3_bind_null(stmt, place);
            const QByteArray utf8 = text->toUtf8();
            return sqlite3_bind_text(stmt, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QByteArray: {
            const QByteArray *bytes = static_cast<const QByteArray *>(v.constData());
            if (bytes->isNull())
                return sqlite3_bind_null(stmt, place);
            return sqlite3_bind_blob(stmt, place, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(stmt, place, v.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(stmt, place, v.toDouble());
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(stmt, place, v.toLongLong());
        default: {
            const QByteArray utf8 = v.toString().toUtf8();
            return sqlite3_bind_text(stmt, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        }
    }

    SqliteBooks &books_;
    Connection &cn_;
    QString sql_;
    std::shared_ptr<Kept> entry_;
    int failures_;
};

// SQLite asks again and again while another connection holds the lock; the
// answer 0 gives up. A statement's waits share one budget, so a statement
// that meets several locks still ends within LockWaitMs.
int sqlite::SqliteBooks::onBusy(void *self, int count)
{
    Connection::WaitState &w = static_cast<Connection *>(self)->wait_;
    if (w.budgetMs <= 0)
        return 0;
    const qint64 now = steadyMs();
    if (count == 0) {
        if (w.depth == 0) {
            w.startedMs = now;
        } else if (!w.waiting) {
            w.waiting = true;
            w.startedMs = now;
            showWaitCursor(true);
            qCDebug(orlDbLog) << "waiting for another connection's lock";
        }
    }
    const qint64 left = w.budgetMs - (now - w.startedMs);
    if (left <= 0)
        return 0;
    sqlite3_sleep(int(std::min<qint64>(left, count < 20 ? 5 : 25)));
    return 1;
}

sqlite::SqliteBooks::~SqliteBooks() = default;

void *sqlite::SqliteBooks::handle() const
{
    QVariant h = cn_.openDatabase().driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(h.data());
    return nullptr;
}

void sqlite::SqliteBooks::open()
{
    // Nothing reads SQLite's count of its memory, which it keeps under a lock at every allocation.
    static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)uncounted;
    cn_.server_ = ServerAddress();
    booksHaveSys_ = false;
    cn_.folder_ = folder_;
    makePrivateFolder(folder_);
    usePrivateFiles();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), cn_.name_);
        db.setDatabaseName(QDir(folder_).filePath(QStringLiteral("ACCOUNTING.sqlite")));
        if (!db.open())
            cn_.raiseStatement(db.lastError(), QString());
    }
    makeCurrent(&cn_);
    registerExtensions();
    for (const QString &name : hospitalDatabases()) {
        QSqlQuery q(cn_.driverDatabase());
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + name);
        q.addBindValue(QDir(folder_).filePath(name + QStringLiteral(".sqlite")));
        if (!q.exec())
            cn_.raiseStatement(q.lastError(), q.lastQuery());
    }
    // A rollback journal (not WAL) keeps a save across attached databases atomic.
    cn_.Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // A REPLACE deletes the row it meets: with this on, the row's delete
    // triggers judge that delete, so the books' guard is not stepped over.
    cn_.Execute(QStringLiteral("PRAGMA recursive_triggers=ON"));
    // What the password database deletes (counts kept under typed codes,
    // replaced hashes) is overwritten, whatever the platform's SQLite was
    // built with.
    cn_.Execute(QStringLiteral("PRAGMA PASSWORD.secure_delete=ON"));
    removeStaleSuperJournals();
    cn_.applyTimeout();
}

void sqlite::SqliteBooks::close()
{
    kept_.clear();
}

void sqlite::SqliteBooks::applyTimeout()
{
    sqlite3_busy_handler(static_cast<sqlite3 *>(handle()), &SqliteBooks::onBusy, &cn_);
}

// A save that spans several databases writes a super-journal beside
// ACCOUNTING; a crash at the wrong moment leaves it behind, and SQLite only
// removes one while rolling back a journal that names it. Under a write lock
// on every database of the books no one else is in the middle of a commit,
// and taking that lock has rolled back every hot journal of these databases;
// a super-journal that no journal names back then serves nothing.
void sqlite::SqliteBooks::removeStaleSuperJournals()
{
    const QDir dir(folder_);
    const QStringList supers =
        dir.entryList({QStringLiteral("ACCOUNTING.sqlite-mj*")}, QDir::Files | QDir::Hidden | QDir::System);
    if (supers.isEmpty())
        return;
    auto *h = static_cast<sqlite3 *>(handle());
    sqlite3_busy_handler(h, nullptr, nullptr);
    if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;   // another workstation is saving: the next opening tries again
    for (const QString &name : supers) {
        const QString path = dir.filePath(name);
        if (!superJournalNeeded(path) && QFile::remove(path))
            qCInfo(orlDbLog) << "removed the super-journal left by an interrupted save:" << name;
    }
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

sqlite3_stmt *sqlite::SqliteBooks::startQuery(QSqlQuery &q, const QString &sql, const Params &params)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        cn_.raiseStatement(q.lastError(), sql);
    for (const QVariant &p : params)
        q.addBindValue(toBindable(p));
    if (!q.exec())
        cn_.raiseStatement(q.lastError(), sql);
    const QVariant h = q.result()->handle();
    if (qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        cn_.raiseDb(QStringLiteral("The database driver gave no statement to read."), -2147217900, sql);
    return *static_cast<sqlite3_stmt *const *>(h.data());
}

void sqlite::SqliteBooks::runScript(const QString &sql)
{
    auto *h = static_cast<sqlite3 *>(handle());
    char *message = nullptr;
    const QString text = translateSql(sql);
    const Connection::LockWait lockWait(cn_.wait_);
    if (sqlite3_exec(h, text.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString m = QString::fromUtf8(message ? message : "script failed");
        sqlite3_free(message);
        // A script may carry fixture values in its text: it is not kept.
        cn_.errors_.push_back({-2147217900, providerName(), m});
        throw AppError(-2147217900, providerName(), m);
    }
}

void sqlite::SqliteBooks::readRows(const QString &sql, const QString &, const Params &params, bool withRowid,
                                   detail::RowStore &store)
{
    const int first = withRowid ? 1 : 0;
    // The rows are read straight from SQLite, its UTF-8 text as it is.
    KeptStatement kept(*this, sql);
    sqlite3_stmt *stmt = kept.start(params);
    kept.columns(first, store.columns, store.types);
    for (bool row = sqlite3_data_count(stmt) > 0; row;) {
        store.appendStatementRow(stmt, first);
        if (withRowid)
            store.rowids.push_back(sqlite3_column_int64(stmt, 0));
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            cn_.raiseDb(QStringLiteral("The books are busy: another workstation is saving. Nothing was saved; "
                                   "please try again in a moment."),
                    kBooksBusyNumber, sql);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            cn_.raiseStatement(QSqlError(QStringLiteral("Unable to fetch row"),
                                     QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3 *>(handle()))),
                                     QSqlError::StatementError, QString::number(rc)),
                           sql);
        row = rc == SQLITE_ROW;
    }
}

void sqlite::SqliteBooks::openCursor(detail::Cursor &cursor, const Params &params, const QString &)
{
    cursor.query = QSqlQuery(cn_.driverDatabase());
    cursor.stmt = startQuery(cursor.query, cursor.sql, params);
    connColumns(cursor.stmt, 0, cursor.columns, cursor.types);
    cursor.onRow = sqlite3_data_count(cursor.stmt) > 0;
}

int sqlite::SqliteBooks::execute(const QString &sql, const Params &params)
{
    KeptStatement kept(*this, sql);
    kept.start(params);
    return sqlite3_changes(static_cast<sqlite3 *>(handle()));
}

void sqlite::SqliteBooks::writeRow(const QString &table, const QStringList &sets, Params values, qint64 &rowid)
{
    Connection &cn = cn_;
    if (rowid != 0) {
        if (sets.isEmpty())
            return;
        values << rowid;
        cn.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments(sets)), values);
    } else {
        QStringList marks;
        for (int i = 0; i < sets.size(); ++i)
            marks << QStringLiteral("?");
        if (sets.isEmpty())
            cn.Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        else
            cn.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, sets.join(u", "), marks.join(u", ")),
                       values);
        rowid = cn.Open(QStringLiteral("SELECT last_insert_rowid()")).Fields(0).toInt();
    }
}

void sqlite::SqliteBooks::begin()
{
    if (cn_.depth_ == 0) {
        // The books' write lock from the start, as before, so numbers are
        // drawn under it; but on the books' own file only. BEGIN IMMEDIATE
        // takes the write lock of every attached database, and a commit with
        // several databases in write state goes through a super-journal,
        // three more disk syncs, even when only the books were written. An
        // attached database now takes its lock when the save first writes to
        // it; every save holds the books' lock first, so two saves never wait
        // on each other there. Before the books' first table exists (the
        // first migrations) the transaction is immediate over all.
        if (!booksHaveSys_)
            booksHaveSys_ = hasTable(QStringLiteral("SYS"));
        if (booksHaveSys_) {
            cn_.Execute(QStringLiteral("BEGIN"));
            try {
                cn_.Execute(QStringLiteral("DELETE FROM main.SYS WHERE 0"));
            } catch (...) {
                cn_.Execute(QStringLiteral("ROLLBACK"));
                throw;
            }
        } else {
            cn_.Execute(QStringLiteral("BEGIN IMMEDIATE"));
        }
    } else
        cn_.Execute(QStringLiteral("SAVEPOINT orl_level_%1").arg(cn_.depth_));
    ++cn_.depth_;
}

void sqlite::SqliteBooks::commit()
{
    if (cn_.depth_ == 1)
        cn_.Execute(QStringLiteral("COMMIT"));
    else
        cn_.Execute(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(cn_.depth_ - 1));
    --cn_.depth_;
}

void sqlite::SqliteBooks::rollback()
{
    if (cn_.depth_ == 0) {
        cn_.Execute(QStringLiteral("ROLLBACK"));
    } else {
        cn_.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT orl_level_%1").arg(cn_.depth_));
        cn_.Execute(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(cn_.depth_));
    }
}

bool sqlite::SqliteBooks::hasTable(const QString &name)
{
    Connection &cn = cn_;
    return !cn.Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE CI"),
                    {name})
                .eof();
}

bool sqlite::SqliteBooks::hasObject(const QString &name)
{
    Connection &cn = cn_;
    return !cn.Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE CI"), {name}).eof();
}

bool sqlite::SqliteBooks::hasColumn(const QString &table, const QString &column)
{
    Connection &cn = cn_;
    return !cn.Open(QStringLiteral("SELECT 1 FROM sqlite_master m, pragma_table_info(m.name, 'main') p "
                                   "WHERE m.type IN ('table', 'view') AND m.name = ? COLLATE CI AND p.name = ? COLLATE CI"),
                    {table, column})
                .eof();
}

QStringList sqlite::SqliteBooks::triggerDrops(const QString &part)
{
    Connection &cn = cn_;
    auto quoted = [](const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    QStringList schemas, drops;
    Recordset list = cn.Open(QStringLiteral("SELECT name FROM pragma_database_list"));
    for (list.MoveFirst(); !list.eof(); list.MoveNext())
        schemas << list.text(QStringLiteral("name"));
    for (const QString &schema : schemas) {
        Recordset rs = cn.Open(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'trigger'").arg(quoted(schema)));
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("name")).contains(part, Qt::CaseInsensitive))
                drops << QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(quoted(schema), quoted(rs.text(QStringLiteral("name"))));
    }
    return drops;
}

QString sqlite::SqliteBooks::connectionString() const
{
    return QStringLiteral("Provider=SQLite;Server=%1;Database=%2;Data Source=%3")
        .arg(QSysInfo::machineHostName(), cn_.DefaultDatabase, folder_);
}

} // namespace orl::db

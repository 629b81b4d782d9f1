// The engine of the connection: what every backend shares (the checks
// before a statement, its translation, the call texts dispatched to the
// procedures, the error list and how a failure is raised, the transaction
// levels), handing each statement to the backend the books were opened on
// (BooksBackend.h): sqlite/ for the embedded books, server/ for a
// PostgreSQL server.
#include "platform/db/Connection.h"
#include "platform/base/AppError.h"
#include "platform/db/CallText.h"
#include "platform/db/ConnectionParts.h"
#include "platform/db/Log.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/server/ServerBackend.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <memory>

namespace orl::db {

namespace {
Connection *g_current = nullptr;

// A sum of amounts past what the books' integers hold (SQLite's SUM gives up
// with "integer overflow", the server with numeric_value_out_of_range). Every
// amount stored is in range, so it is what was entered that adds up past it:
// a total past the range, which the books refuse.
bool isRangeError(const QSqlError &e)
{
    return e.nativeErrorCode() == u"22003" || e.databaseText() == u"integer overflow";
}
} // namespace

void makeCurrent(Connection *cn)
{
    g_current = cn;
}

void showWaitCursor(bool on)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

const QString &providerName()
{
    static const QString s = QStringLiteral("Microsoft OLE DB Provider for SQLite");
    return s;
}

// The SET list of an update of the columns named (quoted), each from a bound value.
QString assignments(const QStringList &columns)
{
    QStringList assigns;
    for (const QString &c : columns)
        assigns << c + QStringLiteral(" = ?");
    return assigns.join(u", ");
}

QVariant toBindable(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (value.userType() == qMetaTypeId<Money>())
        return QVariant::fromValue<qint64>(value.value<Money>().raw());
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid()
                   ? QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                   : QVariant();
    case QMetaType::Bool:
        return QVariant::fromValue<qint64>(value.toBool() ? 1 : 0);
    case QMetaType::QString:
        // A text is never Null: an unset text box is an empty value, as the
        // forms hand it over; Null is asked for with an empty QVariant.
        return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    default:
        return value;
    }
}

Connection::Connection(QString connectionName) : name_(std::move(connectionName)) {}

Connection::~Connection()
{
    Close();
}

Connection *Connection::current()
{
    return g_current;
}

QSqlDatabase Connection::database() const
{
    // What is run through the driver itself may change the tables.
    columnsSeen_.clear();
    return driverDatabase();
}

QSqlDatabase Connection::driverDatabase() const
{
    if (books_)
        books_->settle();
    return openDatabase();
}

void *Connection::handle() const
{
    return books_ ? books_->handle() : nullptr;
}

Backend Connection::backend() const
{
    return books_ ? books_->kind() : Backend::Sqlite;
}

QString Connection::rowPlace() const
{
    return books_ ? books_->rowPlace() : QStringLiteral("rowid");
}

detail::BooksBackend &Connection::books()
{
    if (!books_)
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, QString());
    return *books_;
}

void Connection::open(const QString &dataFolder)
{
    Close();
    books_ = std::make_unique<sqlite::SqliteBooks>(*this, QDir(dataFolder).absolutePath());
    books_->open();
}

void Connection::openServer(const ServerAddress &server)
{
    Close();
    books_ = std::make_unique<server::ServerBooks>(*this, server);
    books_->open();
}

QSqlDatabase Connection::openDatabase() const
{
    return QSqlDatabase::database(name_, false);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(name_) && openDatabase().isOpen();
}

void Connection::runScript(const QString &sql)
{
    errors_.clear();
    if (books_)
        books_->reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, QString());
    columnsSeen_.clear();
    books_->runScript(sql);
}

namespace {
// Whether the statement may change what the catalogue holds.
bool changesSchema(const QString &sql)
{
    qsizetype at = 0;
    while (at < sql.size() && (sql[at].isSpace() || sql[at] == u'('))
        ++at;
    const QStringView first = QStringView(sql).mid(at, 6);
    return first.startsWith(u"CREATE", Qt::CaseInsensitive) || first.startsWith(u"ALTER", Qt::CaseInsensitive) ||
           first.startsWith(u"DROP", Qt::CaseInsensitive) || first.startsWith(u"ATTACH", Qt::CaseInsensitive) ||
           first.startsWith(u"DETACH", Qt::CaseInsensitive);
}
} // namespace

QString Connection::statementFor(const QString &sqlIn) const
{
    if (!columnsSeen_.isEmpty() && changesSchema(sqlIn))
        columnsSeen_.clear();
    auto it = translated_.find(sqlIn);
    if (it == translated_.end()) {
        constexpr qsizetype kMostKept = 1024;
        if (translated_.size() >= kMostKept)
            translated_.clear();
        it = translated_.insert(sqlIn, {books_->ownForm(translateSql(sqlIn, books_->kind())), QString()});
    }
    if (depth_ == 0)
        return it->plain;
    if (it->inTransaction.isNull())
        it->inTransaction = books_->savingForm(it->plain);
    return it->inTransaction;
}

void Connection::applyTimeout()
{
    wait_.budgetMs = int(std::clamp<qint64>(std::min<qint64>(qint64(CommandTimeout) * 1000, LockWaitMs), 0,
                                                std::numeric_limits<int>::max()));
    if (!isOpen() || !books_)
        return;
    books_->applyTimeout();
}

bool Connection::hasTable(const QString &name)
{
    return books().hasTable(name);
}

bool Connection::hasObject(const QString &name)
{
    return books().hasObject(name);
}

bool Connection::hasColumn(const QString &table, const QString &column)
{
    // A window asks whether an optional column is there at each save; the
    // server answers from its catalogue at the cost of a statement. A column
    // found stays found until this connection changes the schema (a schema
    // step, a statement that creates, alters or drops, the driver used
    // directly) or rolls a transaction back; one not found is asked again.
    const QString key = table.toLower() + QChar(0) + column.toLower();
    if (columnsSeen_.contains(key))
        return true;
    const bool found = books().hasColumn(table, column);
    if (found)
        columnsSeen_.insert(key);
    return found;
}

void Connection::Close()
{
    closeDriver();
    books_.reset();
}

void Connection::closeDriver()
{
    columnsSeen_.clear();
    // Its statements end with the session, before the driver's connection does.
    if (books_)
        books_->close();
    for (const std::weak_ptr<detail::Cursor> &w : cursors_)
        if (auto c = w.lock())
            c->close();
    cursors_.clear();
    streaming_ = nullptr;
    if (QSqlDatabase::contains(name_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isOpen()) {
                if (depth_ > 0)
                    QSqlQuery(QStringLiteral("ROLLBACK"), db);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name_);
    }
    depth_ = 0;
    if (g_current == this)
        g_current = nullptr;
    translated_.clear();
}

QString Connection::ConnectionString() const
{
    // Names where the data live; no credentials exist to be shown.
    return books_ ? books_->connectionString() : QString();
}

void Connection::raiseDb(const QString &description, qint32 number, const QString &sql, const QString &refusal)
{
    DbError e{number, providerName(), description};
    errors_.push_back(e);
    AppError error(e.Number, e.Source, e.Description);
    if (!refusal.isNull())
        error.markRefusal(refusal);
    // A call text carries its values in its text; it is never kept.
    if (!looksLikeCall(sql))
        error.setStatement(sql);
    if (!error.statement().isEmpty())
        qCDebug(orlDbLog).noquote() << "statement failed:" << description << "--" << sql;
    throw error;
}

void Connection::raiseStatement(const QSqlError &error, const QString &sql)
{
    if (books_ && books_->isLockError(error)) {
        qCInfo(orlDbLog) << "gave up waiting for another connection's lock";
        raiseDb(QStringLiteral("The books are busy: another workstation is saving. Nothing was saved; "
                               "please try again in a moment."),
                kBooksBusyNumber, sql);
    }
    if (isRangeError(error))
        raiseDb(error.databaseText().isEmpty() ? error.text() : error.databaseText(), kOverflowNumber, sql,
                QStringLiteral("With this amount the total would be too large."));
    const QString refused = books_ ? books_->machineRefusal(error) : QString();
    if (!refused.isEmpty()) {
        qCWarning(orlDbLog).noquote() << "refused by the machine:" << error.text();
        raiseDb(error.databaseText().isEmpty() ? error.text() : error.databaseText(), kMachineRefusedNumber, sql,
                refused);
    }
    raiseDb(error.databaseText().isEmpty() ? error.text() : error.databaseText(),
            error.nativeErrorCode().toInt() ? error.nativeErrorCode().toInt() : -2147217900, sql);
}

Recordset Connection::runQuery(const QString &sqlIn, const Params &params, bool withRowid, const QString &table)
{
    errors_.clear();
    if (books_)
        books_->reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, sqlIn);
    if (!withRowid)
        if (auto own = books_->answered(sqlIn, params))
            return std::move(*own);
    const QString sql = statementFor(sqlIn);
    const LockWait lockWait(wait_);
    Recordset rs;
    books_->readRows(sql, sqlIn, params, withRowid, *rs.store_);
    if (withRowid) {
        rs.cn_ = this;
        rs.table_ = table;
    }
    return rs;
}

Recordset Connection::OpenForwardOnly(const QString &sqlIn, const Params &params)
{
    if (looksLikeCall(sqlIn)) {
        if (auto call = parseCallText(sqlIn); call && Registry::procedure(call->procedure)) {
            if (!params.isEmpty())
                raiseDb(QStringLiteral("A call text carries its values as literals."), -2147217900, sqlIn);
            return Call(call->procedure, call->args);
        }
    }
    errors_.clear();
    if (books_)
        books_->reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, sqlIn);
    if (auto own = books_->answered(sqlIn, params))
        return std::move(*own);
    auto cursor = std::make_shared<detail::Cursor>();
    cursor->cn = this;
    cursor->sql = statementFor(sqlIn);
    const LockWait lockWait(wait_);
    books_->openCursor(*cursor, params, sqlIn);
    if (!cursor->onRow)
        cursor->close();
    std::erase_if(cursors_, [](const std::weak_ptr<detail::Cursor> &w) { return w.expired(); });
    cursors_.push_back(cursor);
    Recordset rs;
    rs.cursor_ = std::move(cursor);
    return rs;
}

Recordset Connection::Open(const QString &sql, const Params &params)
{
    if (looksLikeCall(sql)) {
        if (auto call = parseCallText(sql); call && Registry::procedure(call->procedure)) {
            if (!params.isEmpty())
                raiseDb(QStringLiteral("A call text carries its values as literals."), -2147217900, call->procedure);
            return Call(call->procedure, call->args);
        }
    }
    return runQuery(sql, params, false, QString());
}

Recordset Connection::OpenUpdatable(const QString &table, const QString &whereClause, const Params &params)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.\\.?[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!ident.match(table).hasMatch())
        raiseDb(QStringLiteral("Invalid object name '%1'.").arg(table), 208, QString());
    QString sql = books().updatableSelect() + table;
    if (!whereClause.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + whereClause;
    return runQuery(sql, params, true, translateSql(table));
}

void Connection::writeRow(const QString &table, const QStringList &columns, QVariantList &row,
                          std::vector<bool> &dirty, qint64 &rowid)
{
    QStringList sets;
    Params values;
    for (int i = 0; i < columns.size(); ++i) {
        if (i < int(dirty.size()) && dirty[i]) {
            sets << (u'"' + columns[i] + u'"');
            values << row[i];
        }
    }
    books().writeRow(table, sets, values, rowid);
}

int Connection::Execute(const QString &sqlIn, const Params &params)
{
    errors_.clear();
    if (looksLikeCall(sqlIn)) {
        auto call = parseCallText(sqlIn);
        if (call && Registry::procedure(call->procedure)) {
            if (!params.isEmpty())
                raiseDb(QStringLiteral("A call text carries its values as literals."), -2147217900, call->procedure);
            Call(call->procedure, call->args);
            return 0;
        }
        // A call text carries its values in its text: only the name goes with the error.
        if (!call)
            raiseDb(QStringLiteral("Incorrect syntax in the call: only a procedure name and literal values are accepted."),
                    102, QString());
        raiseDb(QStringLiteral("Could not find stored procedure '%1'.").arg(Registry::normalise(call->procedure)),
                2812, call->procedure);
    }
    if (books_)
        books_->reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, sqlIn);
    const QString sql = statementFor(sqlIn);
    const LockWait lockWait(wait_);
    return books_->execute(sql, params);
}

void Connection::ExecuteQueued(const QString &sqlIn, const Params &params)
{
    if (depth_ == 0 || looksLikeCall(sqlIn) || !books_) {
        Execute(sqlIn, params);
        return;
    }
    errors_.clear();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, sqlIn);
    const QString sql = statementFor(sqlIn);
    const LockWait lockWait(wait_);
    books_->queue(sql, params);
}

void Connection::SendAhead(const QString &sqlIn, const Params &params)
{
    if (books_)
        books_->reconnectIfLost();
    if (!books_ || !books_->sendsAhead() || !isOpen() || depth_ > 0 || looksLikeCall(sqlIn))
        return;
    books_->sendAhead(statementFor(sqlIn), params);
}

void Connection::SendAheadCall(const QString &procedure, const Params &args)
{
    if (!books_ || !books_->sendsAhead() || depth_ > 0)
        return;
    const ProcedureQuery *query = Registry::procedureQuery(procedure);
    if (!query)
        return;
    Query q;
    try {
        q = (*query)(Args(args));
    } catch (const AppError &) {
        // The call itself refuses these values, where the caller makes it.
        return;
    }
    SendAhead(q.sql, q.params);
}

Recordset Connection::Call(const QString &procedure, const Params &args)
{
    errors_.clear();
    const Procedure *fn = Registry::procedure(procedure);
    if (!fn)
        raiseDb(QStringLiteral("Could not find stored procedure '%1'.").arg(Registry::normalise(procedure)), 2812,
                Registry::normalise(procedure));
    try {
        Recordset rs = (*fn)(*this, Args(args));
        errors_.clear();
        return rs;
    } catch (const AppError &e) {
        errors_.clear();
        errors_.push_back({e.number(), e.source(), e.description()});
        throw;
    }
}

void Connection::BeginTrans()
{
    books().begin();
}

void Connection::CommitTrans()
{
    if (depth_ == 0)
        raiseDb(QStringLiteral("No transaction is active."), 3246, QString());
    // The level stays open until the commit went through: a commit that
    // failed (another workstation still reading) is rolled back by its owner.
    try {
        books().commit();
    } catch (...) {
        columnsSeen_.clear();
        throw;
    }
}

void Connection::RollbackTrans()
{
    if (depth_ == 0)
        raiseDb(QStringLiteral("No transaction is active."), 3246, QString());
    --depth_;
    // A column added inside what is undone is gone again.
    columnsSeen_.clear();
    books().rollback();
}

} // namespace orl::db

// The server backend's connection: opening the books on a PostgreSQL
// server and making the connection again once lost, reading rows and
// columns from libpq, the transactions under the books' advisory write lock,
// and how the server's failures read.
#include "platform/base/AppError.h"
#include "platform/db/ConnectionParts.h"
#include "platform/db/Log.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/Registry.h"
#include "platform/db/server/ServerBackend.h"

#include <QByteArrayView>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <libpq-fe.h>
#include <optional>

namespace orl::db {

namespace {
// The server folds every unquoted name of a statement to lower case, so the
// columns it hands back lose the spelling the statement gave them (a grid's or
// an export's headers show it). The spelling is taken back from the statement:
// an alias after AS first, else the first identifier of that name.
QHash<QString, QString> spellingsIn(const QString &sql)
{
    QHash<QString, QString> aliases, others;
    const qsizetype n = sql.size();
    bool afterAs = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            i = end < 0 ? n : end + 1;
            afterAs = false;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString word = sql.mid(i, j - i);
            const QString lower = word.toLower();
            if (lower == u"as") {
                afterAs = true;
            } else {
                if (word != lower) {
                    if (afterAs)
                        aliases.insert(lower, word);
                    else if (!others.contains(lower))
                        others.insert(lower, word);
                }
                afterAs = false;
            }
            i = j;
            continue;
        }
        if (!c.isSpace())
            afterAs = false;
        ++i;
    }
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        if (!aliases.contains(it.key()))
            aliases.insert(it.key(), it.value());
    return aliases;
}
} // namespace

bool server::isLockError(const QSqlError &e)
{
    const QString state = e.nativeErrorCode();
    return state == u"55P03" || state == u"40P01" || state == u"40001";
}

QString server::machineRefusal(const QSqlError &e, pg_conn *pg)
{
    const QString state = e.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state == u"57P01" || state == u"57P02" || state == u"57P03" ||
        (pg && PQstatus(pg) == CONNECTION_BAD))
        return QString::fromUtf8(kConnectionLostText);
    return QString();
}

void server::ServerBooks::settleStream() const
{
    if (cn_.streaming_)
        cn_.streaming_->readAhead();
    while (!sentAhead_.empty())
        readSentAhead();
}

void server::ServerBooks::forgetServerStatements()
{
    auto &kept = kept_;
    if (kept.empty())
        return;
    QByteArray all;
    for (const auto &[text, st] : kept)
        all += "DEALLOCATE " + st.name + ';';
    kept.clear();
    detail::ServerResult(PQexec(pg_, all.constData()));
}

void server::ServerBooks::reconnectIfLost()
{
    // Inside a transaction the save fails whole; the next one, outside any,
    // connects again. Nothing is retried by itself.
    if (cn_.depth_ > 0)
        return;
    if (!lost_ && !(pg_ && PQstatus(pg_) == CONNECTION_BAD))
        return;
    qCInfo(orlDbLog) << "connecting to the server again";
    try {
        cn_.closeDriver();
        open();
    } catch (const AppError &e) {
        lost_ = true;
        cn_.raiseDb(e.description(), kMachineRefusedNumber, QString(), QString::fromUtf8(server::kConnectionLostText));
    }
    lost_ = false;
}

ServerAddress ServerAddress::fromKeywords(const QString &keywords)
{
    ServerAddress a;
    for (const QString &word : keywords.split(u' ', Qt::SkipEmptyParts)) {
        const int eq = word.indexOf(u'=');
        const QString key = word.left(eq).trimmed().toLower();
        const QString value = eq < 0 ? QString() : word.mid(eq + 1).trimmed();
        if (key == u"host")
            a.host = value;
        else if (key == u"port")
            a.port = value.toInt();
        else if (key == u"dbname")
            a.database = value;
        else if (key == u"user")
            a.role = value;
        else if (key == u"service")
            a.service = value;
        else
            throw AppError(-2147467259, providerName(),
                           QStringLiteral("The server settings name host, port, dbname, user or service only."));
    }
    return a;
}

server::ServerBooks::~ServerBooks() = default;

void server::ServerBooks::close()
{
    kept_.clear();
    sentAhead_.clear();
    queued_.clear();
    queuedFailure_ = nullptr;
    pg_ = nullptr;
}

void server::ServerBooks::open()
{
    const ServerAddress &server = server_;
    cn_.folder_.clear();
    cn_.server_ = server;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), cn_.name_);
        if (!server.host.isEmpty())
            db.setHostName(server.host);
        if (server.port > 0)
            db.setPort(server.port);
        if (!server.database.isEmpty())
            db.setDatabaseName(server.database);
        if (!server.role.isEmpty())
            db.setUserName(server.role);
        QStringList options{QStringLiteral("connect_timeout=15"), QStringLiteral("application_name=Orlanbrooke")};
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        if (!server.service.isEmpty()) {
            if (!plain.match(server.service).hasMatch())
                cn_.raiseDb(QStringLiteral("The server's service name may hold letters, digits, '.', '-' and '_' only."),
                        -2147467259, QString());
            options << QStringLiteral("service=") + server.service;
        }
        db.setConnectOptions(options.join(u';'));
        if (!db.open()) {
            // libpq's own words name the server and the role, never a password.
            const QString why = db.lastError().databaseText().trimmed();
            cn_.raiseDb(QStringLiteral("Could not reach the books on the server: %1")
                        .arg(why.isEmpty() ? db.lastError().text() : why),
                    -2147467259, QString());
        }
        const QVariant h = db.driver()->handle();
        if (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
            pg_ = *static_cast<PGconn *const *>(h.data());
        if (!pg_)
            cn_.raiseDb(QStringLiteral("The database driver gave no connection to the server."), -2147467259, QString());
    }
    makeCurrent(&cn_);
    openServerSession();
    cn_.applyTimeout();
}

void server::ServerBooks::serverExec(const QString &sql)
{
    if (!queued_.empty()) {
        if (const auto failed = execAfterQueued(sql))
            cn_.raiseStatement(*failed, sql);
        return;
    }
    settleStream();
    const detail::ServerResult res(PQexec(pg_, sql.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        cn_.raiseStatement(detail::serverError(pg_, res.get(), "Unable to create query"), sql);
}

void server::ServerBooks::applyTimeout()
{
    // The server waits for a lock itself; no wait (0) is the shortest it
    // knows, since 0 would be for ever.
    serverExec(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, cn_.wait_.budgetMs)));
}

// The names of a server's columns as the statement spells them, and their
// types as the schema steps declare them; the same every run of the
// statement prepared, so they are named once.
void server::ServerBooks::serverColumns(ServerStatement *statement, const pg_result *res, int first, QStringList &columns,
                               QStringList &types, const QString &sql)
{
    if (statement && statement->namedFrom == first && statement->namedFor == sql) {
        columns = statement->columns;
        types = statement->types;
        return;
    }
    std::optional<QHash<QString, QString>> spellings;
    for (int i = first, n = detail::serverColumnCount(res); i < n; ++i) {
        QString name = detail::serverColumnName(res, i);
        if (name == name.toLower()) {
            if (!spellings)
                spellings = spellingsIn(sql);
            name = spellings->value(name, name);
        }
        columns << name;
        const int typeOid = detail::serverColumnOid(res, i);
        switch (detail::serverColumnType(res, i)) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool: types << QStringLiteral("INTEGER"); break;
        case QMetaType::Double:
            // float4 and float8 hold units; a numeric (an expression) is
            // as undeclared as SQLite's expressions are.
            types << (typeOid == 700 || typeOid == 701 ? QStringLiteral("REAL") : QString());
            break;
        default: types << QStringLiteral("TEXT");
        }
    }
    if (statement) {
        statement->namedFor = sql;
        statement->namedFrom = first;
        statement->columns = columns;
        statement->types = types;
    }
}

std::optional<Recordset> server::ownFunctionQuery(Connection &cn, const QString &sql, const Params &params)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*SELECT\\s+(?:dbo\\s*\\.\\s*)?([A-Za-z_][A-Za-z0-9_]*)\\s*\\(((?:[^()']|'(?:[^']|'')*')*)\\)"
                       "(?:\\s+AS\\s+([A-Za-z_][A-Za-z0-9_]*))?(?:\\s+FROM\\s+SYS)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    const ScalarFunction *fn = Registry::function(m.captured(1));
    if (!fn)
        return std::nullopt;
    // The arguments: bound values and literals only.
    QVariantList args;
    int next = 0;
    const QString text = m.captured(2);
    QStringList parts;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            parts << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty() || !parts.isEmpty())
        parts << current.trimmed();
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.[0-9]*|\\.[0-9]+)$"));
    for (const QString &part : parts) {
        if (part == u"?") {
            if (next >= params.size())
                return std::nullopt;
            args << params[next++];
        } else if (part.compare(u"NULL", Qt::CaseInsensitive) == 0) {
            args << QVariant();
        } else if (part.size() >= 2 && part.startsWith(u'\'') && part.endsWith(u'\'')) {
            args << part.mid(1, part.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        } else if (integer.match(part).hasMatch()) {
            args << QVariant::fromValue<qint64>(part.toLongLong());
        } else if (decimal.match(part).hasMatch()) {
            args << part.toDouble();
        } else {
            return std::nullopt;
        }
    }
    if (next != params.size())
        return std::nullopt;
    const QString column = m.captured(3).isEmpty() ? m.captured(1) : m.captured(3);
    Recordset rs({column}, {QString()}, {});
    rs.appendRow({(*fn)(cn, Args(args))});
    return rs;
}

QString server::ServerBooks::ownForm(const QString &translated) const
{
    return serverSortKeys(translated);
}

QString server::ServerBooks::savingForm(const QString &plain) const
{
    return lockCounterRead(plain);
}

std::optional<Recordset> server::ServerBooks::answered(const QString &sql, const Params &params)
{
    return ownFunctionQuery(cn_, sql, params);
}

// A server's row is found again by its place (ctid, as one number); an
// update moves it, and the update gives the new place.
QString server::ServerBooks::updatableSelect() const
{
    return QStringLiteral("SELECT ((ctid::text::point)[0]::bigint * 65536 + (ctid::text::point)[1]::bigint) "
                          "AS orl_rowid, * FROM ");
}

void server::ServerBooks::readRows(const QString &sql, const QString &sqlIn, const Params &params, bool withRowid,
                                detail::RowStore &store)
{
    const int first = withRowid ? 1 : 0;
    ServerStatement *st = nullptr;
    const detail::ServerResult res = run(sql, params, false, &st);
    serverColumns(st, res.get(), first, store.columns, store.types, sqlIn);
    if (PQresultStatus(res.get()) == PGRES_TUPLES_OK) {
        for (int r = 0, n = detail::serverRowCount(res.get()); r < n; ++r) {
            store.appendServerRow(res.get(), r, first);
            if (withRowid)
                store.rowids.push_back(detail::serverInteger(res.get(), r, 0));
        }
    }
}

void server::ServerBooks::openCursor(detail::Cursor &cursor, const Params &params, const QString &sqlIn)
{
    ServerStatement *st = nullptr;
    cursor.batch = run(cursor.sql, params, true, &st);
    serverColumns(st, cursor.batch.get(), 0, cursor.columns, cursor.types, sqlIn);
    const ExecStatusType status = PQresultStatus(cursor.batch.get());
    if (status == PGRES_SINGLE_TUPLE) {
        cursor.conn = pg_;
        cursor.streaming = true;
        cursor.rowCount = 1;
        cn_.streaming_ = &cursor;
    } else if (status == PGRES_TUPLES_OK) {
        cursor.rowCount = detail::serverRowCount(cursor.batch.get());
    }
    cursor.onRow = cursor.rowCount > 0;
}

int server::ServerBooks::execute(const QString &sql, const Params &params)
{
    const detail::ServerResult res = run(sql, params);
    return QByteArrayView(PQcmdTuples(res.get())).toInt();
}

void server::ServerBooks::writeRow(const QString &table, const QStringList &sets, Params values, qint64 &rowid)
{
    static const QString place = QStringLiteral("((ctid::text::point)[0]::bigint * 65536 + (ctid::text::point)[1]::bigint)");
    Recordset rs;
    if (rowid != 0) {
        if (sets.isEmpty())
            return;
        values << rowid << rowid;
        rs = cn_.Open(QStringLiteral("UPDATE %1 SET %2 WHERE ctid = ('(' || (?::bigint / 65536) || ',' || (?::bigint %% 65536) "
                                 "|| ')')::tid RETURNING %3")
                      .arg(table, assignments(sets), place)
                      .replace(QStringLiteral("%%"), QStringLiteral("%")),
                  values);
        if (rs.eof())
            cn_.raiseDb(QStringLiteral("Row cannot be located for updating. Some values may have been changed since it "
                                   "was last read."),
                    -2147217864, QString());
    } else {
        QStringList marks;
        for (int i = 0; i < sets.size(); ++i)
            marks << QStringLiteral("?");
        rs = sets.isEmpty()
                 ? cn_.Open(QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, place))
                 : cn_.Open(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                            .arg(table, sets.join(u", "), marks.join(u", "), place),
                        values);
    }
    rowid = rs.Fields(0).Value().toLongLong();
}

void server::ServerBooks::begin()
{
    cn_.errors_.clear();
    reconnectIfLost();
    if (!cn_.isOpen())
        cn_.raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, QString());
    if (cn_.depth_ == 0) {
        // The books' write lock, as on the embedded books: one save at a
        // time writes, each waits for the other at most the busy limit,
        // and readers are never held up. It keeps every series drawn as
        // the highest number plus one gap-free as well as the counters.
        // A save's statements (and its triggers' checks) are lookups by key,
        // the same few texts save after save: each is planned once for any
        // values rather than afresh for each of its first five runs in the
        // session, which cost the first saves of a session several times
        // what a later one costs. Reads outside a save keep plans for their
        // values. The transaction and its lock go in one round trip.
        try {
            serverExec(QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1), "
                                      "set_config('plan_cache_mode', 'force_generic_plan', true)")
                           .arg(server::kBooksLockKey));
        } catch (...) {
            QSqlQuery(QStringLiteral("ROLLBACK"), cn_.driverDatabase());
            throw;
        }
    } else {
        serverExec(QStringLiteral("SAVEPOINT orl_level_%1").arg(cn_.depth_));
    }
    ++cn_.depth_;
}

void server::ServerBooks::commit()
{
    cn_.errors_.clear();
    raiseQueuedFailure();
    if (cn_.depth_ == 1) {
        // A commit the server refuses (a deferred check) has ended the
        // transaction all the same: nothing of it was written. A queued
        // write that failed leaves it open, for its owner to roll back.
        if (const auto failed = execAfterQueued(QStringLiteral("COMMIT"))) {
            cn_.depth_ = 0;
            cn_.raiseStatement(*failed, QStringLiteral("COMMIT"));
        }
    } else {
        serverExec(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(cn_.depth_ - 1));
    }
    --cn_.depth_;
}

void server::ServerBooks::rollback()
{
    cn_.errors_.clear();
    // The writes queued are of the level rolled back: never sent.
    queued_.clear();
    if (queuedFailure_ && cn_.depth_ < queuedFailureDepth_)
        queuedFailure_ = nullptr;
    // A lost connection took its transaction with it: nothing is left
    // to undo, and the server is not asked.
    if (!pg_ || PQstatus(pg_) == CONNECTION_BAD)
        return;
    if (cn_.depth_ == 0) {
        serverExec(QStringLiteral("ROLLBACK"));
    } else {
        serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_level_%1").arg(cn_.depth_));
        serverExec(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(cn_.depth_));
    }
}

bool server::ServerBooks::hasTable(const QString &name)
{
    Connection &cn = cn_;
    // The catalogue itself rather than information_schema's views of it,
    // which the server works out afresh at every question (a save asks
    // these): the same tables, seen by the same rights.
    return !cn.Open(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'f', 'p') "
                                   "AND lower(c.relname) = lower(?) AND (pg_has_role(c.relowner, 'USAGE') "
                                   "OR has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER') "
                                   "OR has_any_column_privilege(c.oid, 'SELECT, INSERT, UPDATE, REFERENCES'))"),
                    {name})
                .eof();
}

bool server::ServerBooks::hasObject(const QString &name)
{
    Connection &cn = cn_;
    return !cn.Open(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = 'public' AND lower(c.relname) = lower(?) "
                                   "UNION ALL SELECT 1 FROM pg_trigger t WHERE lower(t.tgname) = lower(?)"),
                    {name, name})
                .eof();
}

bool server::ServerBooks::hasColumn(const QString &table, const QString &column)
{
    Connection &cn = cn_;
    return !cn.Open(QStringLiteral("SELECT 1 FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                   "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public' "
                                   "AND c.relkind IN ('r', 'v', 'f', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                                   "AND lower(c.relname) = lower(?) AND lower(a.attname) = lower(?) "
                                   "AND (pg_has_role(c.relowner, 'USAGE') "
                                   "OR has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, REFERENCES'))"),
                    {table, column})
                .eof();
}

QStringList server::ServerBooks::triggerDrops(const QString &part)
{
    Connection &cn = cn_;
    auto quoted = [](const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    QStringList drops;
    Recordset rs = cn.Open(QStringLiteral("SELECT t.tgname AS tg, c.relname AS rel, n.nspname AS ns FROM pg_trigger t "
                                          "JOIN pg_class c ON c.oid = t.tgrelid "
                                          "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        if (rs.text(QStringLiteral("tg")).contains(part, Qt::CaseInsensitive))
            drops << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3")
                         .arg(quoted(rs.text(QStringLiteral("tg"))), quoted(rs.text(QStringLiteral("ns"))),
                              quoted(rs.text(QStringLiteral("rel"))));
    return drops;
}

QString server::ServerBooks::connectionString() const
{
    const ServerAddress &server = server_;
    return QStringLiteral("Provider=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4;Service=%5")
        .arg(server.host, server.port ? QString::number(server.port) : QString(), server.database, server.role,
             server.service);
}

} // namespace orl::db

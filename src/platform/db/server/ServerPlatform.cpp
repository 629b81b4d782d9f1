// What the server is given to run the books' SQL as SQLite runs it: the CI
// type, the hospital databases as schemas, SQLite's functions and catalogue
// in the server's terms, the program's own functions, and SQLite's triggers
// and scripts in the server's form.
#include "platform/base/AppError.h"
#include "platform/db/ConnectionParts.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/server/ServerBackend.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// A static library's resource is linked in only when something asks for it;
// it is registered once.
static void initServerSql()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(server_sql);
        return true;
    }();
    (void)registered;
}

namespace orl::db {

namespace {
// The server's SQL, kept as SQL beside this backend (sql/) and built into
// the program: a text of the resource by its name.
QString serverSql(const QString &name)
{
    initServerSql();
    QFile file(QStringLiteral(":/orlanbrooke/db/server/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(-2147217900, QStringLiteral("Orlanbrooke"),
                       QStringLiteral("The server's SQL %1 is missing from the program.").arg(name));
    return QString::fromUtf8(file.readAll());
}

// The statements of a script, split at the semicolons that end them: not
// those inside quotes, comments, dollar-quoted bodies, or a trigger's
// BEGIN ... END.
QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    const int n = script.size();
    int blockDepth = 0;
    auto word = [&](int at, const char *w) {
        const int len = int(qstrlen(w));
        if (at + len > n || script.mid(at, len).compare(QLatin1String(w), Qt::CaseInsensitive) != 0)
            return false;
        auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
        return (at == 0 || !isWord(script[at - 1])) && (at + len == n || !isWord(script[at + len]));
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && !(script[j] == c && !(j + 1 < n && script[j + 1] == c)))
                j += script[j] == c ? 2 : 1;
            current += script.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            current += u' ';
        } else if (c == u'$' && i + 1 < n && (script[i + 1] == u'$' || script[i + 1].isLetter())) {
            const int close = script.indexOf(u'$', i + 1);
            const QString tag = close < 0 ? QString() : script.mid(i, close - i + 1);
            const int end = tag.isEmpty() ? -1 : script.indexOf(tag, close + 1);
            if (end < 0) {
                current += c;
                continue;
            }
            current += script.mid(i, end + tag.size() - i);
            i = end + tag.size() - 1;
        } else if (word(i, "BEGIN") && current.trimmed().startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive)) {
            ++blockDepth;
            current += c;
        } else if (word(i, "CASE") && blockDepth > 0) {
            // A CASE of the trigger's statements ends with its own END.
            ++blockDepth;
            current += c;
        } else if (word(i, "END") && blockDepth > 0) {
            --blockDepth;
            current += c;
        } else if (c == u';' && blockDepth == 0) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// A statement as the server takes it: SQLite's trigger (its statements in
// the trigger itself) becomes a trigger function and the trigger that runs it.
QStringList serverForms(const QString &statement)
{
    static const QRegularExpression trigger(
        QStringLiteral("^CREATE\\s+TRIGGER\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_.]*)\\s+"
                       "(BEFORE|AFTER)\\s+(INSERT|DELETE|UPDATE(?:\\s+OF\\s+[^;]*?)?)\\s+ON\\s+([A-Za-z_][A-Za-z0-9_.]*)"
                       "(?:\\s+FOR\\s+EACH\\s+ROW)?(?:\\s+WHEN\\s+(.*?))?\\s+BEGIN\\b(.*)\\bEND\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = trigger.match(statement.trimmed());
    if (!m.hasMatch()) {
        // SQLite gives an INTEGER PRIMARY KEY handed Null its next number;
        // the server's identity does so only for a column left out.
        static const QRegularExpression keyed(
            QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_.]*)\\s*\\(.*?\\b"
                           "([A-Za-z_][A-Za-z0-9_]*)\\s+BIGINT\\s+GENERATED\\s+BY\\s+DEFAULT\\s+AS\\s+IDENTITY\\b"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const auto k = keyed.match(statement.trimmed());
        if (!k.hasMatch())
            return {statement};
        const QString table = k.captured(1), column = k.captured(2);
        const QString function = table + QStringLiteral("_orl_key");
        const QString trigger = table.section(u'.', -1) + QStringLiteral("_orl_key");
        return {statement,
                QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $orl$ BEGIN "
                               "NEW.%2 := nextval(pg_get_serial_sequence('%3', '%4')); RETURN NEW; END $orl$")
                    .arg(function, column, table, column.toLower()),
                QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW WHEN (NEW.%3 IS NULL) "
                               "EXECUTE FUNCTION %4()")
                    .arg(trigger, table, column, function)};
    }
    QString name = m.captured(1);
    QString schema;
    if (name.contains(u'.')) {
        schema = name.section(u'.', 0, 0) + u'.';
        name = name.section(u'.', 1);
    }
    const bool before = m.captured(2).compare(u"BEFORE", Qt::CaseInsensitive) == 0;
    QString body = m.captured(6).trimmed();
    if (!body.endsWith(u';'))
        body += u';';
    // A statement of the trigger that only selects (to call a function that
    // may refuse) is PL/pgSQL's PERFORM, which keeps no result.
    static const QRegularExpression selectOnly(QStringLiteral("(^|;)\\s*SELECT\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    body.replace(selectOnly, QStringLiteral("\\1 PERFORM"));
    const QString function = schema + name + QStringLiteral("_orl_trigger");
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $orl$ BEGIN %2 "
                           "RETURN %3; END $orl$")
                .arg(function, body, before ? QStringLiteral("COALESCE(NEW, OLD)") : QStringLiteral("NULL")),
            QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW %5 EXECUTE FUNCTION %6()")
                .arg(name, m.captured(2), m.captured(3), m.captured(4),
                     m.captured(5).isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(m.captured(5)), function)};
}

// The program's own functions that the server has a form of: the statements
// that create them, and the names of those whose value is the connection's.
struct ServerFunctions {
    QStringList statements;
    QStringList perConnection;
};

ServerFunctions serverFunctions()
{
    ServerFunctions out;
    for (const QString &name : Registry::functionNames()) {
        const ServerFunction f = Registry::serverFunction(name);
        if (f.perConnection) {
            out.perConnection << name;
            out.statements << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS text LANGUAGE sql STABLE "
                                             "AS $$ SELECT current_setting('orl.%2', true) $$")
                                  .arg(name, name.toLower());
        }
        if (f.definition)
            out.statements << splitStatements(QString::fromUtf8(f.definition));
    }
    return out;
}
} // namespace

void server::ServerBooks::openServerSession()
{
    serverExec(QStringLiteral("SET client_min_messages = warning"));
    // A save told as done is on the server's disk, whatever the server's
    // own default: with it off, a server stopped at once loses saves the
    // program reported.
    serverExec(QStringLiteral("SET synchronous_commit = on"));
    // A name without its database is found in ACCOUNTING first, then in the
    // hospital databases in the order SQLite attaches them.
    QStringList schemas, path{QStringLiteral("public")};
    for (const QString &name : hospitalDatabases()) {
        schemas << QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1;").arg(name.toLower());
        path << name.toLower();
    }
    serverExec(QStringLiteral("SET search_path = ") + path.join(QStringLiteral(", ")));
    const ServerFunctions functions = serverFunctions();
    // The books carry the mark of the platform they were given: a change of
    // any function's text is a new mark, and everything is created again.
    // Each database's sqlite_master, and the list of databases.
    QStringList catalogue{QStringLiteral("CREATE SCHEMA IF NOT EXISTS main;")};
    QStringList databases{QStringLiteral("SELECT 0::bigint AS seq, 'main'::text AS name, ''::text AS file")};
    const QStringList spaces = QStringList{QStringLiteral("public"), QStringLiteral("main")} + path.mid(1);
    const QString sqliteMaster = serverSql(QStringLiteral("sqlite_master.sql")).trimmed();
    for (int i = 0; i < spaces.size(); ++i) {
        const QString space = spaces[i];
        catalogue << QString(sqliteMaster)
                         .replace(QStringLiteral("%SPACE%"), space)
                         .replace(QStringLiteral("%NAMESPACE%"), space == u"main" ? QStringLiteral("public") : space);
        if (i >= 2)
            databases << QStringLiteral("SELECT %1, '%2', ''").arg(i).arg(space);
    }
    catalogue << QStringLiteral("CREATE OR REPLACE VIEW pragma_database_list AS ") + databases.join(QStringLiteral(" UNION ALL ")) +
                     u';';
    const QString platform = serverSql(QStringLiteral("platform.sql"))
                                 .replace(QStringLiteral("%SCHEMAS%"), schemas.join(u'\n'))
                                 .replace(QStringLiteral("%CATALOGUE%"), catalogue.join(u'\n'));
    const QString mark =
        QStringLiteral("orl_platform_") +
        QString::fromLatin1(QCryptographicHash::hash((platform + functions.statements.join(u'\n')).toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex()
                                .left(16));
    QSqlQuery probe(cn_.driverDatabase());
    const bool current = probe.exec(QStringLiteral("SELECT to_regprocedure('public.%1()') IS NOT NULL").arg(mark)) &&
                         probe.next() && probe.value(0).toBool();
    probe.finish();
    if (!current) {
        // Two workstations opening new books at once create them once.
        serverExec(QStringLiteral("BEGIN"));
        try {
            serverExec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(server::kBooksLockKey + 1));
            // The functions read tables the schema steps create later.
            serverExec(QStringLiteral("SET LOCAL check_function_bodies = off"));
            serverExec(platform);
            for (const QString &statement : functions.statements)
                serverExec(statement);
            QSqlQuery old(cn_.driverDatabase());
            if (!old.exec(QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p WHERE p.pronamespace = "
                                         "'public'::regnamespace AND p.proname LIKE 'orl\\_platform\\_%'")))
                cn_.raiseStatement(old.lastError(), old.lastQuery());
            QStringList marks;
            while (old.next())
                marks << old.value(0).toString();
            old.finish();
            for (const QString &m : marks)
                serverExec(QStringLiteral("DROP FUNCTION ") + m);
            serverExec(QStringLiteral("CREATE FUNCTION %1() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 1 $$")
                           .arg(mark));
            serverExec(QStringLiteral("COMMIT"));
        } catch (...) {
            QSqlQuery(QStringLiteral("ROLLBACK"), cn_.driverDatabase());
            throw;
        }
    }
    // The values that are this connection's own, for its queries.
    for (const QString &name : functions.perConnection) {
        const ScalarFunction *fn = Registry::function(name);
        QSqlQuery q(cn_.driverDatabase());
        q.prepare(QStringLiteral("SELECT set_config(?, ?, false)"));
        q.addBindValue(QStringLiteral("orl.") + name.toLower());
        q.addBindValue((*fn)(cn_, Args()).toString());
        if (!q.exec())
            cn_.raiseStatement(q.lastError(), q.lastQuery());
    }
}

void server::ServerBooks::runScript(const QString &sql)
{
    // One statement at a time: the driver reports the failure of the first
    // statement of a string only. A script carries no values.
    // Comments go first: an apostrophe in one is no quote.
    const bool guard = cn_.depth_ > 0;
    if (guard)
        serverExec(QStringLiteral("SAVEPOINT orl_statement"));
    QSqlQuery q(cn_.driverDatabase());
    bool ok = true;
    QStringList statements;
    for (const QString &statement : splitStatements(sql))
        statements << serverForms(translateSql(statement, Backend::Postgres));
    for (const QString &statement : statements) {
        if (!q.exec(statement)) {
            ok = false;
            break;
        }
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        if (guard) {
            serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_statement"));
            serverExec(QStringLiteral("RELEASE SAVEPOINT orl_statement"));
        }
        if (server::isLockError(e))
            cn_.raiseStatement(e, QString());
        const QString m = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        cn_.errors_.push_back({-2147217900, providerName(), m});
        throw AppError(-2147217900, providerName(), m);
    }
    if (guard)
        serverExec(QStringLiteral("RELEASE SAVEPOINT orl_statement"));
}

} // namespace orl::db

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
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orl::db {

namespace {
// Everything the program asks of its books' server beyond plain SQL: the
// extension of the CI type, the hospital databases as schemas, and the
// server functions the statements call. Created once per server database.
const char *const kServerPlatform = R"SQL(
CREATE EXTENSION IF NOT EXISTS citext;
%SCHEMAS%
CREATE OR REPLACE FUNCTION getdate() RETURNS text LANGUAGE sql VOLATILE
    AS $$ SELECT to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS.MS') $$;
CREATE OR REPLACE FUNCTION newid() RETURNS text LANGUAGE sql VOLATILE
    AS $$ SELECT upper(gen_random_uuid()::text) $$;
CREATE OR REPLACE FUNCTION isnumeric(text) RETURNS bigint LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN $1 IS NULL THEN 0
                      WHEN btrim($1) ~ '^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$' THEN 1
                      ELSE 0 END $$;
CREATE OR REPLACE FUNCTION isnumeric(numeric) RETURNS bigint LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN $1 IS NULL THEN 0 ELSE 1 END $$;
CREATE OR REPLACE FUNCTION len(text) RETURNS bigint LANGUAGE sql IMMUTABLE
    AS $$ SELECT length(rtrim($1, ' '))::bigint $$;
-- SQLite's GLOB pattern as a regular expression: "*" any text, "?" one
-- character, "[...]" and "[^...]" a class, the rest as it is.
CREATE OR REPLACE FUNCTION orl_glob(pattern text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $orl$
DECLARE
    out text := '^';
    i integer := 1;
    c text;
    inclass boolean := false;
BEGIN
    IF pattern IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE i <= length(pattern) LOOP
        c := substr(pattern, i, 1);
        IF inclass THEN
            IF c = ']' THEN
                inclass := false;
                out := out || ']';
            ELSIF c = '\' THEN
                out := out || '\\';
            ELSE
                out := out || c;
            END IF;
        ELSIF c = '*' THEN
            out := out || '.*';
        ELSIF c = '?' THEN
            out := out || '.';
        ELSIF c = '[' THEN
            inclass := true;
            out := out || '[';
            IF substr(pattern, i + 1, 1) = '^' THEN
                out := out || '^';
                i := i + 1;
            END IF;
            IF substr(pattern, i + 1, 1) = ']' THEN
                out := out || '\]';
                i := i + 1;
            END IF;
        ELSE
            out := out || regexp_replace(c, '([.^$|()\[\]{}*+?\\])', '\\\1', 'g');
        END IF;
        i := i + 1;
    END LOOP;
    RETURN out || '$';
END
$orl$;
-- SQLite's catalogue as the tests and scans read it: each database's
-- sqlite_master, the list of databases, and a table's columns with SQLite's
-- type names (ACCOUNTING is "main").
%CATALOGUE%
CREATE OR REPLACE FUNCTION pragma_table_info(text, text DEFAULT 'main')
RETURNS TABLE (cid bigint, name text, type text, "notnull" bigint, dflt_value text, pk bigint) LANGUAGE sql STABLE AS $orl$
    SELECT (a.attnum - 1)::bigint, a.attname::text,
           CASE format_type(a.atttypid, a.atttypmod) WHEN 'bigint' THEN 'INTEGER' WHEN 'integer' THEN 'INTEGER'
                WHEN 'text' THEN 'TEXT' WHEN 'citext' THEN 'TEXT' WHEN 'double precision' THEN 'REAL'
                WHEN 'bytea' THEN 'BLOB' ELSE upper(format_type(a.atttypid, a.atttypmod)) END,
           CASE WHEN a.attnotnull THEN 1 ELSE 0 END::bigint,
           regexp_replace(pg_get_expr(d.adbin, d.adrelid), '::[a-z ]+$', ''),
           COALESCE((SELECT k.i FROM pg_index x, unnest(x.indkey) WITH ORDINALITY AS k(attnum, i)
                     WHERE x.indrelid = c.oid AND x.indisprimary AND k.attnum = a.attnum), 0)::bigint
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
    LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
    WHERE c.relkind IN ('r', 'v', 'p') AND lower(c.relname) = lower($1)
      AND n.nspname = CASE WHEN lower(COALESCE($2, 'main')) = 'main' THEN 'public' ELSE lower($2) END
    ORDER BY a.attnum
$orl$;
-- SQLite's date and time functions (the dialect calls date(...) orl_date(...):
-- PostgreSQL reads date('...') as a cast) over the books' dates (text, "yyyy-MM-dd"
-- or "yyyy-MM-dd HH:mm:ss"), with SQLite's answers: a day past the month's
-- end runs into the next month, "+1 month" keeps the day number (and so may
-- run over), "now" is universal time, anything unreadable is Null.
CREATE OR REPLACE FUNCTION orl_sqlite_time(value text, modifiers text[]) RETURNS timestamp LANGUAGE plpgsql STABLE AS $orl$
DECLARE
    v text := btrim(value);
    t timestamp;
    m text[];
    modifier text;
    amount numeric;
    whole integer;
    months integer;
BEGIN
    IF v IS NULL THEN
        RETURN NULL;
    END IF;
    IF lower(v) = 'now' THEN
        t := date_trunc('milliseconds', clock_timestamp() AT TIME ZONE 'UTC');
    ELSIF v ~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$' THEN
        t := to_timestamp((v::numeric - 2440587.5) * 86400) AT TIME ZONE 'UTC';
    ELSE
        m := regexp_match(v, '^(?:([0-9]{4})-([0-9]{2})-([0-9]{2}))?(?:(?:^|[ T])([0-9]{2}):([0-9]{2})(?::([0-9]{2}(?:[.][0-9]*)?))?)?\s*(z|[+-][0-9]{2}:[0-9]{2})?$', 'i');
        IF m IS NULL OR (m[1] IS NULL AND m[4] IS NULL) THEN
            RETURN NULL;
        END IF;
        IF m[1] IS NOT NULL AND (m[2]::int NOT BETWEEN 1 AND 12 OR m[3]::int NOT BETWEEN 1 AND 31) THEN
            RETURN NULL;
        END IF;
        IF m[4] IS NOT NULL AND (m[4]::int > 24 OR m[5]::int > 59 OR COALESCE(m[6], '0')::numeric >= 60) THEN
            RETURN NULL;
        END IF;
        t := make_date(COALESCE(m[1], '2000')::int, COALESCE(m[2], '1')::int, 1)
             + (COALESCE(m[3], '1')::int - 1) * interval '1 day'
             + make_interval(hours => COALESCE(m[4], '0')::int, mins => COALESCE(m[5], '0')::int,
                             secs => COALESCE(m[6], '0')::double precision);
        IF m[7] IS NOT NULL AND lower(m[7]) <> 'z' THEN
            t := t - (CASE WHEN left(m[7], 1) = '-' THEN -1 ELSE 1 END)
                     * make_interval(hours => substr(m[7], 2, 2)::int, mins => substr(m[7], 5, 2)::int);
        END IF;
    END IF;
    FOREACH modifier IN ARRAY COALESCE(modifiers, '{}'::text[]) LOOP
        modifier := lower(btrim(modifier));
        IF modifier IS NULL THEN
            RETURN NULL;
        ELSIF modifier = 'start of month' THEN
            t := date_trunc('month', t);
        ELSIF modifier = 'start of year' THEN
            t := date_trunc('year', t);
        ELSIF modifier = 'start of day' THEN
            t := date_trunc('day', t);
        ELSIF modifier ~ '^weekday [0-6]$' THEN
            t := t + ((right(modifier, 1)::int - extract(dow FROM t)::int + 7) % 7) * interval '1 day';
        ELSE
            m := regexp_match(modifier, '^([+-]?(?:[0-9]+(?:[.][0-9]*)?|[.][0-9]+))\s*(day|hour|minute|second|month|year)s?$');
            IF m IS NULL THEN
                RETURN NULL;
            END IF;
            amount := m[1]::numeric;
            IF m[2] IN ('month', 'year') THEN
                -- The month moves, the day number stays (and may run over);
                -- a fraction counts 30 days a month, 365 a year.
                whole := trunc(amount)::int;
                months := extract(year FROM t)::int * 12 + extract(month FROM t)::int - 1
                          + whole * CASE WHEN m[2] = 'year' THEN 12 ELSE 1 END;
                t := make_date(div(months, 12)::int, mod(months, 12) + 1, 1)
                     + (extract(day FROM t)::int - 1) * interval '1 day' + (t - date_trunc('day', t));
                t := t + (amount - whole) * CASE WHEN m[2] = 'year' THEN 365 ELSE 30 END * interval '1 day';
            ELSE
                t := t + amount * CASE m[2] WHEN 'day' THEN interval '1 day' WHEN 'hour' THEN interval '1 hour'
                                            WHEN 'minute' THEN interval '1 minute' ELSE interval '1 second' END;
            END IF;
        END IF;
    END LOOP;
    RETURN t;
END
$orl$;
%DATE_FUNCTIONS%
CREATE OR REPLACE FUNCTION orl_julianday(text) RETURNS double precision LANGUAGE sql STABLE
    AS $$ SELECT (extract(epoch FROM orl_sqlite_time($1, '{}')) / 86400 + 2440587.5)::double precision $$;
CREATE OR REPLACE FUNCTION orl_julianday(text, VARIADIC text[]) RETURNS double precision LANGUAGE sql STABLE
    AS $$ SELECT (extract(epoch FROM orl_sqlite_time($1, $2)) / 86400 + 2440587.5)::double precision $$;
CREATE OR REPLACE FUNCTION orl_sqlite_strftime(format text, t timestamp) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $orl$
DECLARE
    out text := '';
    i integer := 1;
    c text;
BEGIN
    IF format IS NULL OR t IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE i <= length(format) LOOP
        c := substr(format, i, 1);
        IF c = '%' AND i < length(format) THEN
            i := i + 1;
            c := substr(format, i, 1);
            out := out || CASE c
                WHEN 'Y' THEN to_char(t, 'YYYY') WHEN 'm' THEN to_char(t, 'MM') WHEN 'd' THEN to_char(t, 'DD')
                WHEN 'H' THEN to_char(t, 'HH24') WHEN 'M' THEN to_char(t, 'MI') WHEN 'S' THEN to_char(t, 'SS')
                WHEN 'f' THEN to_char(t, 'SS.MS') WHEN 'j' THEN to_char(t, 'DDD') WHEN 'w' THEN (extract(dow FROM t)::int)::text
                WHEN 's' THEN (floor(extract(epoch FROM t))::bigint)::text
                WHEN 'J' THEN (extract(epoch FROM t) / 86400 + 2440587.5)::double precision::text
                WHEN '%' THEN '%' ELSE NULL END;
            IF out IS NULL THEN
                RETURN NULL;
            END IF;
        ELSE
            out := out || c;
        END IF;
        i := i + 1;
    END LOOP;
    RETURN out;
END
$orl$;
CREATE OR REPLACE FUNCTION orl_strftime(text, text) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT orl_sqlite_strftime($1, orl_sqlite_time($2, '{}')) $$;
CREATE OR REPLACE FUNCTION orl_strftime(text, text, VARIADIC text[]) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT orl_sqlite_strftime($1, orl_sqlite_time($2, $3)) $$;
-- A sort key in the order of the value's type: a citext's lower-case text,
-- which is the order citext compares in (worked out once a row instead of at
-- every comparison of a sort), any other value itself. Both are inlined.
CREATE OR REPLACE FUNCTION orl_ci_key(citext) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT lower($1::text) $$;
CREATE OR REPLACE FUNCTION orl_ci_key(anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT $1 $$;
-- SQLite's round of a real number: half away from zero, a real again.
CREATE OR REPLACE FUNCTION round(double precision, integer) RETURNS double precision LANGUAGE sql IMMUTABLE
    AS $$ SELECT round($1::numeric, $2)::double precision $$;
-- (A whole number's round stays exact, not a real.)
CREATE OR REPLACE FUNCTION round(bigint, integer) RETURNS numeric LANGUAGE sql IMMUTABLE
    AS $$ SELECT round($1::numeric, $2) $$;
-- SQLite's substr and instr of a number read its text.
CREATE OR REPLACE FUNCTION substr(bigint, integer) RETURNS text LANGUAGE sql IMMUTABLE
    AS $$ SELECT substr($1::text, $2) $$;
CREATE OR REPLACE FUNCTION substr(bigint, integer, integer) RETURNS text LANGUAGE sql IMMUTABLE
    AS $$ SELECT substr($1::text, $2, $3) $$;
CREATE OR REPLACE FUNCTION instr(text, text) RETURNS bigint LANGUAGE sql IMMUTABLE
    AS $$ SELECT strpos($1, $2)::bigint $$;
)SQL";


// SQLite's date() and datetime() on the server: a time read as SQLite reads
// it, written in the function's form; of a text with or without modifiers,
// and of a Julian day number.
QString serverDateFunctions()
{
    static const char *const forms[][2] = {{"orl_date", "YYYY-MM-DD"}, {"orl_datetime", "YYYY-MM-DD HH24:MI:SS"}};
    QString out;
    for (const auto &form : forms)
        out += QStringLiteral(
                   "CREATE OR REPLACE FUNCTION %1(text) RETURNS text LANGUAGE sql STABLE\n"
                   "    AS $$ SELECT to_char(orl_sqlite_time($1, '{}'), '%2') $$;\n"
                   "CREATE OR REPLACE FUNCTION %1(text, VARIADIC text[]) RETURNS text LANGUAGE sql STABLE\n"
                   "    AS $$ SELECT to_char(orl_sqlite_time($1, $2), '%2') $$;\n"
                   "CREATE OR REPLACE FUNCTION %1(double precision, VARIADIC text[] DEFAULT '{}') RETURNS text LANGUAGE sql STABLE\n"
                   "    AS $$ SELECT to_char(orl_sqlite_time($1::text, $2), '%2') $$;\n")
                   .arg(QLatin1String(form[0]), QLatin1String(form[1]));
    return out;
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

void Connection::openServerSession()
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
    for (int i = 0; i < spaces.size(); ++i) {
        const QString space = spaces[i];
        catalogue << QStringLiteral(
                         "CREATE OR REPLACE VIEW %1.sqlite_master AS SELECT CASE c.relkind WHEN 'v' THEN 'view' "
                         "WHEN 'i' THEN 'index' ELSE 'table' END::text AS type, c.relname::text AS name, "
                         "COALESCE(t.relname, c.relname)::text AS tbl_name, 0::bigint AS rootpage, NULL::text AS sql "
                         "FROM pg_class c LEFT JOIN pg_index x ON x.indexrelid = c.oid LEFT JOIN pg_class t ON t.oid = "
                         "x.indrelid WHERE c.relnamespace = '%2'::regnamespace AND c.relkind IN ('r', 'v', 'i', 'p') "
                         "AND c.relname <> 'sqlite_master';")
                         .arg(space, space == u"main" ? QStringLiteral("public") : space);
        if (i >= 2)
            databases << QStringLiteral("SELECT %1, '%2', ''").arg(i).arg(space);
    }
    catalogue << QStringLiteral("CREATE OR REPLACE VIEW pragma_database_list AS ") + databases.join(QStringLiteral(" UNION ALL ")) +
                     u';';
    const QString platform = QString::fromUtf8(kServerPlatform)
                                 .replace(QStringLiteral("%SCHEMAS%"), schemas.join(u'\n'))
                                 .replace(QStringLiteral("%DATE_FUNCTIONS%\n"), serverDateFunctions())
                                 .replace(QStringLiteral("%CATALOGUE%"), catalogue.join(u'\n'));
    const QString mark =
        QStringLiteral("orl_platform_") +
        QString::fromLatin1(QCryptographicHash::hash((platform + functions.statements.join(u'\n')).toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex()
                                .left(16));
    QSqlQuery probe(database());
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
            QSqlQuery old(database());
            if (!old.exec(QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p WHERE p.pronamespace = "
                                         "'public'::regnamespace AND p.proname LIKE 'orl\\_platform\\_%'")))
                raiseStatement(old.lastError(), old.lastQuery());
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
            QSqlQuery(QStringLiteral("ROLLBACK"), database());
            throw;
        }
    }
    // The values that are this connection's own, for its queries.
    for (const QString &name : functions.perConnection) {
        const ScalarFunction *fn = Registry::function(name);
        QSqlQuery q(database());
        q.prepare(QStringLiteral("SELECT set_config(?, ?, false)"));
        q.addBindValue(QStringLiteral("orl.") + name.toLower());
        q.addBindValue((*fn)(*this, Args()).toString());
        if (!q.exec())
            raiseStatement(q.lastError(), q.lastQuery());
    }
}

void Connection::serverRunScript(const QString &sql)
{
    // One statement at a time: the driver reports the failure of the first
    // statement of a string only. A script carries no values.
    // Comments go first: an apostrophe in one is no quote.
    const bool guard = depth_ > 0;
    if (guard)
        serverExec(QStringLiteral("SAVEPOINT orl_statement"));
    QSqlQuery q(database());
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
            raiseStatement(e, QString());
        const QString m = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        errors_.push_back({-2147217900, providerName(), m});
        throw AppError(-2147217900, providerName(), m);
    }
    if (guard)
        serverExec(QStringLiteral("RELEASE SAVEPOINT orl_statement"));
}

} // namespace orl::db

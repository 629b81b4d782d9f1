#include "platform/db/Connection.h"
#include "platform/base/AppError.h"
#include "platform/db/CallText.h"
#include "platform/db/PrivateFiles.h"
#include "platform/db/Log.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QCursor>
#include <QGuiApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <limits>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace orl::db {

namespace {
Connection *g_current = nullptr;

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Another connection holds a lock this statement needs.
bool isLockError(const QSqlError &e)
{
    const QString state = e.nativeErrorCode();
    // PostgreSQL's states: a lock not had within lock_timeout, a deadlock, a
    // serialization failure (each one the other workstation's save winning).
    if (state == u"55P03" || state == u"40P01" || state == u"40001")
        return true;
    const int code = state.toInt() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// A sum of amounts past what the books' integers hold (SQLite's SUM gives up
// with "integer overflow", the server with numeric_value_out_of_range). Every
// amount stored is in range, so it is what was entered that adds up past it:
// a total past the range, which the books refuse.
bool isRangeError(const QSqlError &e)
{
    return e.nativeErrorCode() == u"22003" || e.databaseText() == u"integer overflow";
}

constexpr char kConnectionLostText[] =
    "The connection to the server was lost: nothing was saved. The program will connect again at the next save.";

// What the machine refuses the books rather than what the books refuse: the
// disk full or read-only, the books file that cannot be written, the server
// gone or shutting down. The statement wrote nothing and its transaction is
// rolled back by its owner; the window keeps its work.
QString machineRefusal(const QSqlError &e, Backend backend, pg_conn *pg)
{
    const QString state = e.nativeErrorCode();
    if (backend == Backend::Postgres) {
        if (state.startsWith(QLatin1String("08")) || state == u"57P01" || state == u"57P02" || state == u"57P03" ||
            (pg && PQstatus(pg) == CONNECTION_BAD))
            return QString::fromUtf8(kConnectionLostText);
        return QString();
    }
    switch (state.toInt() & 0xFF) {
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

bool isSerializationFailure(const QSqlError &e)
{
    return e.nativeErrorCode() == u"40001" || e.nativeErrorCode() == u"40P01";
}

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

// The key of the advisory lock that stands for the books' write lock.
constexpr qint64 kBooksLockKey = 0x4f524c424f4f4b53;   // "ORLBOOKS"

// What a bound value is to the server, as SQLite's affinity would take it.
enum class ServerValue { Null, Integer, Real, Bytes, Text };

ServerValue serverValueOf(const QVariant &bindable)
{
    if (!bindable.isValid() || bindable.isNull())
        return ServerValue::Null;
    switch (bindable.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ServerValue::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ServerValue::Real;
    case QMetaType::QByteArray:
        return ServerValue::Bytes;
    default:
        return ServerValue::Text;
    }
}

// A value as the server's driver is handed it: as text, which the server
// reads as the type the statement needs (a bigint, a text, a citext), as
// SQLite's affinity reads it.
QVariant serverBindable(const QVariant &raw)
{
    const QVariant v = toBindable(raw);
    switch (serverValueOf(v)) {
    case ServerValue::Null:
        return QVariant(QMetaType::fromType<QString>());
    case ServerValue::Integer:
        return QString::number(v.toLongLong());
    case ServerValue::Real:
        return QString::number(v.toDouble(), 'g', 17);
    case ServerValue::Bytes:
    case ServerValue::Text:
        break;
    }
    return v;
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

QString trimRight(const QString &s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Text keys compare as on the original server: without regard to case, and
// trailing blanks do not count. The order is that of QString's comparison
// without regard to case; it is worked out on the UTF-8 bytes while both
// keys are plain ASCII, and only the rest of keys that hold other characters
// is decoded (where a letter outside ASCII may fold to an ASCII one).
int collateCi(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    const int n = n1 < n2 ? n1 : n2;
    int i = 0;
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if ((x | y) & 0x80)
            break;
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return int(x) - int(y);
    }
    if (i == n)   // one is the start of the other
        return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    // The keys agree on plain ASCII up to here, so they agree as text too.
    const QString ra = QString::fromUtf8(reinterpret_cast<const char *>(a + i), n1 - i);
    const QString rb = QString::fromUtf8(reinterpret_cast<const char *>(b + i), n2 - i);
    return ra.compare(rb, Qt::CaseInsensitive);
}

QVariant fromSqlite(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return QVariant();
    }
}

void toSqlite(sqlite3_context *ctx, const QVariant &raw)
{
    const QVariant v = toBindable(raw);
    if (!v.isValid() || v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_result_int64(ctx, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        break;
    default: {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    }
}

void callScalar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *b = static_cast<const Connection::BoundFunction *>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args.append(fromSqlite(argv[i]));
    try {
        toSqlite(ctx, (*b->fn)(*b->cn, Args(args)));
    } catch (const AppError &e) {
        // A refusal keeps its kind through the statement's failure.
        const QByteArray m = e.refusal() ? (QByteArray(kRefusalMark) + e.refusalText().toUtf8())
                                         : e.description().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
        // A lock the function's own statement could not get is the whole
        // query's: it fails as busy too.
        if (e.booksBusy())
            sqlite3_result_error_code(ctx, SQLITE_BUSY);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// LIKE without regard to case for every letter, as the server's ILIKE: SQLite's
// own folds ASCII letters only, so "MUÑOZ" would not find "Muñoz". Code points
// of the case-folded texts are compared; % and _ as SQLite has them, and the
// ESCAPE character when one is given.
bool likeMatches(const std::u32string &pattern, const std::u32string &text, char32_t escape)
{
    size_t p = 0, t = 0;
    size_t starP = std::u32string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            if (c == U'%' && c != escape) {
                starP = ++p;
                starT = t;
                continue;
            }
            if (c == escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if ((c == U'_' && c != escape) || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == std::u32string::npos)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == U'%' && pattern[p] != escape)
        ++p;
    return p == pattern.size();
}

std::u32string folded(sqlite3_value *v)
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    std::u32string out;
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = (static_cast<unsigned char>(bytes[i]) & 0x80) == 0;
    if (ascii) {
        out.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            char c = bytes[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
            out[size_t(i)] = char32_t(c);
        }
        return out;
    }
    const QList<uint> ucs = QString::fromUtf8(bytes, n).toCaseFolded().toUcs4();
    out.assign(ucs.begin(), ucs.end());
    return out;
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    char32_t escape = 0xFFFFFFFF;
    if (argc == 3) {
        const std::u32string e = folded(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatches(folded(argv[0]), folded(argv[1]), escape) ? 1 : 0);
}

// string_agg(text, separator), the aggregate both backends know by this name
// (SQLite only from 3.44).
void stringAggStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto **acc = static_cast<QByteArray **>(sqlite3_aggregate_context(ctx, sizeof(QByteArray *)));
    if (!acc) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const QByteArray value(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    if (!*acc) {
        *acc = new QByteArray(value);
        return;
    }
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
        (*acc)->append(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]));
    (*acc)->append(value);
}

void stringAggFinal(sqlite3_context *ctx)
{
    auto **acc = static_cast<QByteArray **>(sqlite3_aggregate_context(ctx, 0));
    if (!acc || !*acc) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_text(ctx, (*acc)->constData(), int((*acc)->size()), SQLITE_TRANSIENT);
    delete *acc;
    *acc = nullptr;
}

// Server built-ins the statements use.
const ScalarFunction &builtin(const char *name)
{
    static const ScalarFunction getdate = [](Connection &, const Args &) {
        return QVariant(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    };
    static const ScalarFunction newid = [](Connection &, const Args &) {
        return QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    };
    static const ScalarFunction isnumeric = [](Connection &, const Args &a) {
        if (a.isNull(0))
            return QVariant(0);
        const QString t = a.text(0).trimmed();
        bool ok = false;
        t.toDouble(&ok);
        return QVariant(ok && !t.isEmpty() ? 1 : 0);
    };
    static const ScalarFunction len = [](Connection &, const Args &a) {
        return a.isNull(0) ? QVariant() : QVariant(qint64(trimRight(a.text(0)).size()));
    };
    const QByteArray n(name);
    if (n == "getdate") return getdate;
    if (n == "newid") return newid;
    if (n == "isnumeric") return isnumeric;
    return len;
}
} // namespace

class Connection::LockWait {
public:
    explicit LockWait(WaitState &w) : w_(w)
    {
        if (w_.depth++ == 0)
            w_.waiting = false;
    }
    ~LockWait()
    {
        if (--w_.depth == 0 && w_.waiting) {
            w_.waiting = false;
            showWaitCursor(false);
        }
    }
    LockWait(const LockWait &) = delete;
    LockWait &operator=(const LockWait &) = delete;

private:
    WaitState &w_;
};

// SQLite asks again and again while another connection holds the lock; the
// answer 0 gives up. A statement's waits share one budget, so a statement
// that meets several locks still ends within LockWaitMs.
int Connection::onBusy(void *self, int count)
{
    WaitState &w = static_cast<Connection *>(self)->wait_;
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

// At most this many texts are kept; past it they are all let go (a program
// runs a few hundred distinct statements, its lookups far fewer).
struct Connection::PreparedStatements {
    static constexpr int kMost = 300;
    // The server's, by the text it was prepared from (with the values' casts).
    std::unordered_map<QString, ServerStatement> server;
    // SQLite's, run on SQLite itself rather than through the driver: the
    // driver sizes a run's first row before stepping, and SQLite prepares a
    // kept statement again on that step when the schema changed since
    // (another column in a table a SELECT * reads), which the driver's row
    // then has no room for. A query's functions may run statements of their
    // own while its rows are read, so a statement is lent to one run at a
    // time, and one let go meanwhile lives until its run ends.
    struct Sqlite {
        sqlite3_stmt *stmt = nullptr;
        bool lent = false;
        // The names and declared types of its columns from `namedFrom` on,
        // as they stood after `namedAt` preparations again by SQLite (a
        // SELECT * names other columns once the schema changed).
        QStringList columns;
        QStringList types;
        int namedFrom = -1;
        int namedAt = -1;
        Sqlite() = default;
        Sqlite(const Sqlite &) = delete;
        Sqlite &operator=(const Sqlite &) = delete;
        ~Sqlite() { sqlite3_finalize(stmt); }
    };
    std::unordered_map<QString, std::shared_ptr<Sqlite>> sqlite;
};

namespace {
void connColumns(sqlite3_stmt *stmt, int first, QStringList &columns, QStringList &types);
} // namespace

// One run of a statement on SQLite: the kept statement of its text when that
// is free, else one of its own for this run. At the end the statement is
// reset, which ends its read of the books; one whose run failed is not kept,
// so a failure never leaves a statement in an unknown state for the next.
// Prepared with sqlite3_prepare_v3, a kept statement is prepared again by
// SQLite itself on its next step when the schema changed since.
class Connection::KeptStatement {
public:
    KeptStatement(Connection &cn, const QString &sql)
        : cn_(cn), sql_(sql), failures_(std::uncaught_exceptions())
    {
        auto &all = cn.prepared_->sqlite;
        auto it = all.find(sql);
        if (it != all.end() && !it->second->lent) {
            entry_ = it->second;
        } else {
            // New, or the same text meanwhile: that run keeps its statement.
            const bool keep = it == all.end();
            entry_ = std::make_shared<PreparedStatements::Sqlite>();
            auto *h = static_cast<sqlite3 *>(cn.handle());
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
                if (int(all.size()) >= PreparedStatements::kMost)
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
            auto &all = cn_.prepared_->sqlite;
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
        auto *h = static_cast<sqlite3 *>(cn_.handle());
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
        PreparedStatements::Sqlite &e = *entry_;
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

    Connection &cn_;
    QString sql_;
    std::shared_ptr<PreparedStatements::Sqlite> entry_;
    int failures_;
};

Connection::Connection(QString connectionName)
    : name_(std::move(connectionName)), prepared_(std::make_unique<PreparedStatements>()) {}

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
    settleStream();
    return openDatabase();
}

QSqlDatabase Connection::openDatabase() const
{
    return QSqlDatabase::database(name_, false);
}

void Connection::settleStream() const
{
    if (streaming_)
        streaming_->readAhead();
    while (!sentAhead_.empty())
        readSentAhead();
}

void Connection::forgetServerStatements()
{
    auto &kept = prepared_->server;
    if (kept.empty())
        return;
    QByteArray all;
    for (const auto &[text, st] : kept)
        all += "DEALLOCATE " + st.name + ';';
    kept.clear();
    detail::ServerResult(PQexec(pg_, all.constData()));
}

void *Connection::handle() const
{
    if (backend_ != Backend::Sqlite)
        return nullptr;
    QVariant h = openDatabase().driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(h.data());
    return nullptr;
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(name_) && openDatabase().isOpen();
}

void Connection::reconnectIfLost()
{
    // Inside a transaction the save fails whole; the next one, outside any,
    // connects again. Nothing is retried by itself.
    if (backend_ != Backend::Postgres || depth_ > 0)
        return;
    if (!lost_ && !(pg_ && PQstatus(pg_) == CONNECTION_BAD))
        return;
    const ServerAddress server = server_;
    qCInfo(orlDbLog) << "connecting to the server again";
    try {
        openServer(server);
    } catch (const AppError &e) {
        lost_ = true;
        backend_ = Backend::Postgres;
        raiseDb(e.description(), kMachineRefusedNumber, QString(), QString::fromUtf8(kConnectionLostText));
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

void Connection::openServer(const ServerAddress &server)
{
    Close();
    backend_ = Backend::Postgres;
    folder_.clear();
    server_ = server;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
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
                raiseDb(QStringLiteral("The server's service name may hold letters, digits, '.', '-' and '_' only."),
                        -2147467259, QString());
            options << QStringLiteral("service=") + server.service;
        }
        db.setConnectOptions(options.join(u';'));
        if (!db.open()) {
            // libpq's own words name the server and the role, never a password.
            const QString why = db.lastError().databaseText().trimmed();
            raiseDb(QStringLiteral("Could not reach the books on the server: %1")
                        .arg(why.isEmpty() ? db.lastError().text() : why),
                    -2147467259, QString());
        }
        const QVariant h = db.driver()->handle();
        if (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
            pg_ = *static_cast<PGconn *const *>(h.data());
        if (!pg_)
            raiseDb(QStringLiteral("The database driver gave no connection to the server."), -2147467259, QString());
    }
    g_current = this;
    openServerSession();
    applyTimeout();
}

void Connection::serverExec(const QString &sql)
{
    settleStream();
    const detail::ServerResult res(PQexec(pg_, sql.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raiseStatement(detail::serverError(pg_, res.get(), "Unable to create query"), sql);
}

namespace {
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
            serverExec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kBooksLockKey + 1));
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

void Connection::runScript(const QString &sql)
{
    errors_.clear();
    reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, QString());
    if (backend_ == Backend::Sqlite) {
        auto *h = static_cast<sqlite3 *>(handle());
        char *message = nullptr;
        const QString text = translateSql(sql);
        const LockWait lockWait(wait_);
        if (sqlite3_exec(h, text.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString m = QString::fromUtf8(message ? message : "script failed");
            sqlite3_free(message);
            // A script may carry fixture values in its text: it is not kept.
            errors_.push_back({-2147217900, providerName(), m});
            throw AppError(-2147217900, providerName(), m);
        }
        return;
    }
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
        if (isLockError(e))
            raiseStatement(e, QString());
        const QString m = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        errors_.push_back({-2147217900, providerName(), m});
        throw AppError(-2147217900, providerName(), m);
    }
    if (guard)
        serverExec(QStringLiteral("RELEASE SAVEPOINT orl_statement"));
}

QString Connection::statementFor(const QString &sqlIn) const
{
    auto it = translated_.find(sqlIn);
    if (it == translated_.end()) {
        constexpr qsizetype kMostKept = 1024;
        if (translated_.size() >= kMostKept)
            translated_.clear();
        const QString text = translateSql(sqlIn, backend_);
        it = translated_.insert(sqlIn, {backend_ == Backend::Postgres ? serverSortKeys(text) : text, QString()});
    }
    if (backend_ == Backend::Sqlite || depth_ == 0)
        return it->plain;
    if (it->inTransaction.isNull())
        it->inTransaction = lockCounterRead(it->plain);
    return it->inTransaction;
}

namespace {
// The server's type of a bound value, as SQLite's affinity would take it.
QString serverTypeOf(const QVariant &raw)
{
    // By ServerValue: Null, Integer, Real, Bytes, Text.
    static const QString types[] = {QStringLiteral("text"), QStringLiteral("bigint"), QStringLiteral("double precision"),
                                    QStringLiteral("bytea"), QStringLiteral("text")};
    return types[int(serverValueOf(toBindable(raw)))];
}

// The statement with each mark ("?", counted as the driver counts them:
// outside quotes) replaced by what `mark` gives for its 0-based place.
template <typename F>
QString rewriteMarks(const QString &sql, F &&mark)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar closing;
    int place = 0;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            out += c;
        } else if (c == u'?') {
            out += mark(place++);
        } else {
            if (c == u'\'' || c == u'"' || c == u'`')
                closing = c;
            out += c;
        }
    }
    return out;
}

// The statement with the values at `places` (0-based, in the order of the
// marks) cast to their bound types.
QString withTypedParameters(const QString &sql, const QList<int> &places, const Params &params)
{
    if (places.isEmpty())
        return sql;
    return rewriteMarks(sql, [&](int place) {
        return places.contains(place) && place < params.size()
                   ? QStringLiteral("CAST(? AS %1)").arg(serverTypeOf(params[place]))
                   : QStringLiteral("?");
    });
}

// The value the server could not give a type to, from its message
// ("could not determine data type of parameter $3"): 0-based, or -1.
int untypedParameter(const QSqlError &e)
{
    if (e.nativeErrorCode() != u"42P18")
        return -1;
    static const QRegularExpression place(QStringLiteral("parameter \\$([0-9]+)"));
    const auto m = place.match(e.databaseText());
    return m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
}

// Values the server met as of unknown type where an operator or a function
// had to choose ("operator is not unique: unknown || unknown"), or took as
// text where a number was wanted (a value in a WITH table: "column is of type
// bigint but expression is of type text").
bool mistypedValues(const QSqlError &e)
{
    const QString state = e.nativeErrorCode();
    return state == u"42725" || state == u"42883" || state == u"42804" || state == u"42P18";
}
} // namespace

namespace {
// The marks of a statement as the server numbers them ("?" -> "$1", ...),
// counted as the driver counts them.
QString numberedMarks(const QString &sql)
{
    return rewriteMarks(sql, [](int place) { return QStringLiteral("$%1").arg(place + 1); });
}

bool isBlankText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

bool isNumberType(const QString &type)
{
    static const QStringList numbers{QStringLiteral("bigint"), QStringLiteral("integer"), QStringLiteral("smallint"),
                                     QStringLiteral("numeric"), QStringLiteral("double precision"),
                                     QStringLiteral("real")};
    return numbers.contains(type);
}

// A blank text where the server reads a number ("invalid input syntax for
// type bigint: """).
bool blankReadAsNumber(const QSqlError &e)
{
    static const QRegularExpression message(
        QStringLiteral("invalid input syntax for type (bigint|integer|smallint|numeric|double precision|real): \" *\""));
    return e.nativeErrorCode() == u"22P02" && message.match(e.databaseText()).hasMatch();
}

// The values as the server reads them in the statement: a blank text where
// it reads a number is no number, Null as SQLite's readers take an empty
// text in a number column (a sum passes over it, a value reads as none), or
// zero where the column takes no Null.
Params blankNumbers(const Params &params, const QStringList &types, bool zero)
{
    Params out = params;
    for (int i = 0; i < out.size() && i < types.size(); ++i)
        if (isNumberType(types[i]) && isBlankText(out[i]))
            out[i] = zero ? QVariant::fromValue<qint64>(0) : QVariant();
    return out;
}
} // namespace

// The types the server gives the values of a statement, asked of a
// statement prepared for that alone.
QStringList Connection::serverParameterTypes(const QString &sql)
{
    QStringList types;
    QSqlQuery q(database());
    if (depth_ > 0)
        serverExec(QStringLiteral("SAVEPOINT orl_probe"));
    if (q.exec(QStringLiteral("PREPARE orl_probe AS ") + numberedMarks(sql))) {
        if (q.exec(QStringLiteral("SELECT unnest(parameter_types)::text FROM pg_prepared_statements "
                                  "WHERE name = 'orl_probe'")))
            while (q.next())
                types << q.value(0).toString();
        q.exec(QStringLiteral("DEALLOCATE orl_probe"));
    }
    q.finish();
    if (depth_ > 0) {
        serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_probe"));
        serverExec(QStringLiteral("RELEASE SAVEPOINT orl_probe"));
    }
    return types;
}

namespace {
// Every value as its text (or Null), which the server reads as the type the
// statement needs, as SQLite's affinity reads it.
void serverTexts(const Params &bound, std::vector<QByteArray> &texts, std::vector<bool> &nulls)
{
    texts.assign(size_t(bound.size()), QByteArray());
    nulls.assign(size_t(bound.size()), true);
    for (qsizetype i = 0; i < bound.size(); ++i) {
        const QVariant v = serverBindable(bound[i]);
        if (!v.isValid() || v.isNull())
            continue;
        texts[size_t(i)] = v.typeId() == QMetaType::QByteArray ? "\\x" + v.toByteArray().toHex() : v.toString().toUtf8();
        nulls[size_t(i)] = false;
    }
}

// In pipeline mode: one statement's results, the first kept.
detail::ServerResult firstResult(pg_conn *conn)
{
    detail::ServerResult first;
    while (PGresult *r = PQgetResult(conn)) {
        if (!first)
            first.reset(r);
        else
            PQclear(r);
    }
    return first;
}

// In pipeline mode: what is left up to the sync's own result (after a
// failure to send, whatever came).
void readToSync(pg_conn *conn)
{
    for (int nulls = 0; nulls < 2;) {
        PGresult *r = PQgetResult(conn);
        if (!r) {
            ++nulls;
            continue;
        }
        nulls = 0;
        const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (end)
            break;
    }
}

std::vector<const char *> valuePointers(const std::vector<QByteArray> &texts, const std::vector<bool> &nulls)
{
    std::vector<const char *> values(texts.size(), nullptr);
    for (size_t i = 0; i < texts.size(); ++i)
        if (!nulls[i])
            values[i] = texts[i].constData();
    return values;
}
} // namespace

// Runs one statement on the server. Inside a transaction it runs under a
// savepoint of its own: a failed statement leaves the transaction usable, as
// on SQLite, for its owner to go on or roll back. Outside one, a statement
// that lost a serialization race is run once more. A value where the server
// cannot tell its type (in the select list, "? IS NULL", "CASE WHEN ?") is
// given the type of what is bound to it; elsewhere the server's own reading
// stands (a value compared to a column takes the column's type, as SQLite's
// affinity does).
detail::ServerResult Connection::serverRun(const QString &sql, const Params &params, bool stream,
                                           ServerStatement **used)
{
    if (!sentAhead_.empty() && !stream && depth_ == 0)
        if (detail::ServerResult res = takeSentAhead(sql, params, used))
            return res;
    settleStream();
    const bool guard = depth_ > 0;
    stream = stream && !guard;
    QList<int> typed = typedParameters_.value(sql);
    bool retried = false, zeroes = false;
    int guesses = 0;   // the types given without the server naming a place
    std::optional<QSqlError> first;   // the failure as the statement was written
    // Known once a blank text met a number in this statement.
    auto known = serverParameterTypes_.constFind(sql);
    QStringList types = known == serverParameterTypes_.constEnd() ? QStringList() : known.value();
    bool probed = !types.isEmpty();
    bool reprepared = false;   // a kept statement failed and was prepared again
    auto &kept = prepared_->server;
    for (;;) {
        const QString text = withTypedParameters(sql, typed, params);
        auto it = kept.find(text);
        // Another number of values is a statement of its own.
        if (it != kept.end() && it->second.params != params.size()) {
            if (!guard)
                detail::ServerResult(PQexec(pg_, ("DEALLOCATE " + it->second.name).constData()));
            kept.erase(it);
            it = kept.end();
        }
        const bool reused = it != kept.end();
        if (!reused && !guard && int(kept.size()) >= PreparedStatements::kMost)
            forgetServerStatements();
        const QByteArray name = reused ? it->second.name : "orl_" + QByteArray::number(++statementSerial_);
        const QByteArray statementText = reused ? QByteArray() : numberedMarks(text).toUtf8();
        const Params bound = types.isEmpty() ? params : blankNumbers(params, types, zeroes);
        std::vector<QByteArray> texts;
        std::vector<bool> nulls;
        serverTexts(bound, texts, nulls);
        const std::vector<const char *> values = valuePointers(texts, nulls);
        const int nValues = int(values.size());
        bool prepared = true, ok = false, savepoint = guard;
        detail::ServerResult res;
        QSqlError e;
        if (stream) {
            // Outside a save: prepared first if new, then its rows one at a time.
            if (!reused) {
                const detail::ServerResult p(PQprepare(pg_, name.constData(), statementText.constData(), nValues, nullptr));
                prepared = PQresultStatus(p.get()) == PGRES_COMMAND_OK;
                if (!prepared)
                    e = detail::serverError(pg_, p.get(), "Unable to prepare statement");
            }
            if (prepared && !PQsendQueryPrepared(pg_, name.constData(), nValues, values.data(), nullptr, nullptr, 0)) {
                e = detail::serverError(pg_, nullptr, "Unable to send query");
            } else if (prepared) {
                PQsetSingleRowMode(pg_);
                res.reset(PQgetResult(pg_));
                const ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
                ok = status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
                if (!ok)
                    e = detail::serverError(pg_, res.get(), "Unable to create query");
                // The rest of the rows are the cursor's to read.
                if (status != PGRES_SINGLE_TUPLE)
                    while (PGresult *rest = PQgetResult(pg_))
                        PQclear(rest);
            }
        } else if (reused && !guard) {
            res.reset(PQexecPrepared(pg_, name.constData(), nValues, values.data(), nullptr, nullptr, 0));
            const ExecStatusType status = PQresultStatus(res.get());
            ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
            if (!ok)
                e = detail::serverError(pg_, res.get(), "Unable to create query");
        } else {
            // One round trip for what the statement needs around it: inside
            // a save its own savepoint (a failed statement leaves the save
            // usable, as on SQLite, for its owner to go on or roll back), its
            // preparing when new, the run, and the savepoint's release.
            PQenterPipelineMode(pg_);
            int sent = 0;
            if (guard && PQsendQueryParams(pg_, "SAVEPOINT orl_statement", 0, nullptr, nullptr, nullptr, nullptr, 0))
                ++sent;
            if (!reused && PQsendPrepare(pg_, name.constData(), statementText.constData(), nValues, nullptr))
                ++sent;
            if (PQsendQueryPrepared(pg_, name.constData(), nValues, values.data(), nullptr, nullptr, 0))
                ++sent;
            if (guard && PQsendQueryParams(pg_, "RELEASE SAVEPOINT orl_statement", 0, nullptr, nullptr, nullptr, nullptr, 0))
                ++sent;
            const int wanted = (guard ? 3 : 1) + (reused ? 0 : 1);
            std::vector<detail::ServerResult> results;
            const bool synced = PQpipelineSync(pg_) == 1;
            if (sent == wanted && synced) {
                for (int c = 0; c < wanted; ++c)
                    results.push_back(firstResult(pg_));
            }
            if (synced)
                readToSync(pg_);
            PQexitPipelineMode(pg_);
            auto succeeded = [](const detail::ServerResult &r) {
                const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
                return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
            };
            if (int(results.size()) != wanted)
                raiseStatement(detail::serverError(pg_, nullptr, "Unable to send query"), sql);
            int at = 0;
            if (guard && !succeeded(results[size_t(at++)]))
                raiseStatement(detail::serverError(pg_, results[0].get(), "Unable to create query"),
                               QStringLiteral("SAVEPOINT orl_statement"));
            if (!reused) {
                prepared = succeeded(results[size_t(at)]);
                if (!prepared)
                    e = detail::serverError(pg_, results[size_t(at)].get(), "Unable to prepare statement");
                ++at;
            }
            if (prepared) {
                ok = succeeded(results[size_t(at)]);
                if (ok)
                    res = std::move(results[size_t(at)]);
                else
                    e = detail::serverError(pg_, results[size_t(at)].get(), "Unable to create query");
            }
            ++at;
            if (ok && guard && !succeeded(results[size_t(at)]))
                raiseStatement(detail::serverError(pg_, results[size_t(at)].get(), "Unable to create query"),
                               QStringLiteral("RELEASE SAVEPOINT orl_statement"));
            savepoint = guard && !ok;
        }
        if (!reused && prepared) {
            ServerStatement st;
            st.name = name;
            st.params = nValues;
            it = kept.emplace(text, std::move(st)).first;
        }
        if (ok) {
            if (!typed.isEmpty())
                typedParameters_.insert(sql, typed);
            if (!types.isEmpty())
                serverParameterTypes_.insert(sql, types);
            if (used)
                *used = &it->second;
            return res;
        }
        res.reset();
        // A kept statement can fail where a new one would not: a table it
        // reads changed its columns since (0A000), or the session lost it
        // (26000). The failed run changed nothing; it is prepared again.
        const bool stale = reused && (e.nativeErrorCode() == u"0A000" || e.nativeErrorCode() == u"26000");
        QByteArray staleName;
        if (stale) {
            if (e.nativeErrorCode() == u"0A000")
                staleName = it->second.name;
            kept.erase(it);
        }
        if (savepoint)
            serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_statement; RELEASE SAVEPOINT orl_statement"));
        if (!staleName.isEmpty())
            detail::ServerResult(PQexec(pg_, ("DEALLOCATE " + staleName).constData()));
        if (stale && !reprepared) {
            reprepared = true;
            continue;
        }
        if (!prepared) {
            // Nothing ran: the statement is prepared again with the values'
            // types, one place at a time as the server names them; when it
            // names none, first every value that is not a text (the server
            // takes an untyped value for a text), then every value.
            const int place = untypedParameter(e);
            if (place >= 0 && place < params.size() && !typed.contains(place)) {
                typed << place;
                continue;
            }
            if (mistypedValues(e) && guesses < 2 && !params.isEmpty()) {
                if (!first)
                    first = e;
                QList<int> guess = typed;
                for (int i = 0; i < params.size(); ++i)
                    if (!guess.contains(i) && (guesses == 1 || serverTypeOf(params[i]) != u"text"))
                        guess << i;
                ++guesses;
                if (guess.size() > typed.size()) {
                    typed = guess;
                    continue;
                }
                if (guesses == 1) {
                    typed = guess;
                    for (int i = 0; i < params.size(); ++i)
                        if (!typed.contains(i))
                            typed << i;
                    ++guesses;
                    if (typed.size() > guess.size())
                        continue;
                }
            }
        }
        if (prepared && !probed && blankReadAsNumber(e)) {
            probed = true;
            types = serverParameterTypes(withTypedParameters(sql, typed, params));
            if (!types.isEmpty())
                continue;
        }
        // A column that takes no Null reads the blank as zero.
        if (prepared && !zeroes && !types.isEmpty() && e.nativeErrorCode() == u"23502" &&
            blankNumbers(params, types, false) != params) {
            zeroes = true;
            continue;
        }
        if (!guard && !retried && isSerializationFailure(e)) {
            retried = true;
            qCInfo(orlDbLog) << "a statement lost a serialization race; running it once more";
            continue;
        }
        raiseStatement(first && !prepared ? *first : e, sql);
    }
}

void Connection::SendAhead(const QString &sqlIn, const Params &params)
{
    reconnectIfLost();
    if (backend_ != Backend::Postgres || !pg_ || depth_ > 0 || looksLikeCall(sqlIn))
        return;
    if (streaming_)
        streaming_->readAhead();
    // The statement as serverRun runs it first: the same text, casts and values.
    SentAhead s;
    s.sql = statementFor(sqlIn);
    s.text = withTypedParameters(s.sql, typedParameters_.value(s.sql), params);
    const auto &kept = prepared_->server;
    if (const auto it = kept.find(s.text); it != kept.end()) {
        if (it->second.params != params.size())
            return;
        s.name = it->second.name;
    } else {
        for (const SentAhead &before : sentAhead_)
            if (before.preparing && before.text == s.text && before.values.size() == size_t(params.size()))
                s.name = before.name;
        if (s.name.isEmpty()) {
            if (int(kept.size()) >= PreparedStatements::kMost)
                return;
            s.name = "orl_" + QByteArray::number(++statementSerial_);
            s.preparing = true;
        }
    }
    const auto types = serverParameterTypes_.constFind(s.sql);
    serverTexts(types == serverParameterTypes_.constEnd() ? params : blankNumbers(params, types.value(), false), s.values,
                s.nulls);
    if (sentAhead_.empty() && PQenterPipelineMode(pg_) != 1)
        return;
    // Each with a sync of its own: a failure ends only its own, and the
    // Open that wants it runs it again and reports it as always.
    const std::vector<const char *> values = valuePointers(s.values, s.nulls);
    const int nValues = int(values.size());
    if (s.preparing)
        PQsendPrepare(pg_, s.name.constData(), numberedMarks(s.text).toUtf8().constData(), nValues, nullptr);
    PQsendQueryPrepared(pg_, s.name.constData(), nValues, values.data(), nullptr, nullptr, 0);
    PQpipelineSync(pg_);
    sentAhead_.push_back(std::move(s));
}

void Connection::SendAheadCall(const QString &procedure, const Params &args)
{
    if (backend_ != Backend::Postgres || depth_ > 0)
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

detail::ServerResult Connection::readSentAhead() const
{
    const SentAhead s = std::move(sentAhead_.front());
    sentAhead_.erase(sentAhead_.begin());
    bool prepared = true;
    if (s.preparing) {
        const detail::ServerResult p = firstResult(pg_);
        prepared = p && PQresultStatus(p.get()) == PGRES_COMMAND_OK;
    }
    detail::ServerResult res = firstResult(pg_);
    const ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    readToSync(pg_);
    if (sentAhead_.empty())
        PQexitPipelineMode(pg_);
    if (s.preparing && prepared) {
        ServerStatement st;
        st.name = s.name;
        st.params = int(s.values.size());
        prepared_->server.emplace(s.text, std::move(st));
    }
    if (!prepared || (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK))
        res.reset();
    return res;
}

detail::ServerResult Connection::takeSentAhead(const QString &sql, const Params &params, ServerStatement **used)
{
    const QString text = withTypedParameters(sql, typedParameters_.value(sql), params);
    const auto types = serverParameterTypes_.constFind(sql);
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    serverTexts(types == serverParameterTypes_.constEnd() ? params : blankNumbers(params, types.value(), false), values,
                nulls);
    const auto match = std::find_if(sentAhead_.begin(), sentAhead_.end(), [&](const SentAhead &s) {
        return s.sql == sql && s.text == text && s.values == values && s.nulls == nulls;
    });
    if (match == sentAhead_.end())
        return {};
    for (auto before = match - sentAhead_.begin(); before > 0; --before)
        readSentAhead();
    detail::ServerResult res = readSentAhead();
    const auto it = prepared_->server.find(text);
    if (!res || it == prepared_->server.end())
        return {};
    if (used)
        *used = &it->second;
    return res;
}

void Connection::open(const QString &dataFolder)
{
    // Nothing reads SQLite's count of its memory, which it keeps under a lock at every allocation.
    static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)uncounted;
    Close();
    backend_ = Backend::Sqlite;
    server_ = ServerAddress();
    booksHaveSys_ = false;
    folder_ = QDir(dataFolder).absolutePath();
    makePrivateFolder(folder_);
    usePrivateFiles();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(QDir(folder_).filePath(QStringLiteral("ACCOUNTING.sqlite")));
        if (!db.open())
            raiseStatement(db.lastError(), QString());
    }
    g_current = this;
    registerExtensions();
    for (const QString &name : hospitalDatabases()) {
        QSqlQuery q(database());
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + name);
        q.addBindValue(QDir(folder_).filePath(name + QStringLiteral(".sqlite")));
        if (!q.exec())
            raiseStatement(q.lastError(), q.lastQuery());
    }
    // A rollback journal (not WAL) keeps a save across attached databases atomic.
    Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // A REPLACE deletes the row it meets: with this on, the row's delete
    // triggers judge that delete, so the books' guard is not stepped over.
    Execute(QStringLiteral("PRAGMA recursive_triggers=ON"));
    // What the password database deletes (counts kept under typed codes,
    // replaced hashes) is overwritten, whatever the platform's SQLite was
    // built with.
    Execute(QStringLiteral("PRAGMA PASSWORD.secure_delete=ON"));
    removeStaleSuperJournals();
    applyTimeout();
}

void Connection::applyTimeout()
{
    wait_.budgetMs = int(std::clamp<qint64>(std::min<qint64>(qint64(CommandTimeout) * 1000, LockWaitMs), 0,
                                                std::numeric_limits<int>::max()));
    if (isOpen() && backend_ == Backend::Postgres) {
        // The server waits for a lock itself; no wait (0) is the shortest it
        // knows, since 0 would be for ever.
        serverExec(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, wait_.budgetMs)));
        return;
    }
    if (isOpen())
        sqlite3_busy_handler(static_cast<sqlite3 *>(handle()), &Connection::onBusy, this);
}

// A save that spans several databases writes a super-journal beside
// ACCOUNTING; a crash at the wrong moment leaves it behind, and SQLite only
// removes one while rolling back a journal that names it. Under a write lock
// on every database of the books no one else is in the middle of a commit,
// and taking that lock has rolled back every hot journal of these databases;
// a super-journal that no journal names back then serves nothing.
void Connection::removeStaleSuperJournals()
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

bool Connection::hasTable(const QString &name)
{
    if (backend_ == Backend::Postgres)
        return !Open(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = 'public' "
                                    "AND lower(table_name) = lower(?)"),
                     {name})
                    .eof();
    return !Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE CI"),
                 {name})
                .eof();
}

bool Connection::hasObject(const QString &name)
{
    if (backend_ == Backend::Postgres)
        return !Open(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE n.nspname = 'public' AND lower(c.relname) = lower(?) "
                                    "UNION ALL SELECT 1 FROM pg_trigger t WHERE lower(t.tgname) = lower(?)"),
                     {name, name})
                    .eof();
    return !Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE CI"), {name}).eof();
}

bool Connection::hasColumn(const QString &table, const QString &column)
{
    if (backend_ == Backend::Postgres)
        return !Open(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = 'public' "
                                    "AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)"),
                     {table, column})
                    .eof();
    return !Open(QStringLiteral("SELECT 1 FROM sqlite_master m, pragma_table_info(m.name, 'main') p "
                                "WHERE m.type IN ('table', 'view') AND m.name = ? COLLATE CI AND p.name = ? COLLATE CI"),
                 {table, column})
                .eof();
}

void Connection::registerExtensions()
{
    auto *h = static_cast<sqlite3 *>(handle());
    if (!h)
        return;
    sqlite3_create_collation_v2(h, "CI", SQLITE_UTF8, nullptr, collateCi, nullptr);
    for (int args : {2, 3})
        sqlite3_create_function_v2(h, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                                   nullptr, nullptr);
    sqlite3_create_function_v2(h, "string_agg", 2, SQLITE_UTF8, nullptr, nullptr, stringAggStep, stringAggFinal,
                               nullptr);
    bound_.clear();
    auto bind = [&](const QByteArray &name, const ScalarFunction *fn) {
        bound_.push_back(std::make_unique<BoundFunction>(BoundFunction{this, fn}));
        sqlite3_create_function_v2(h, name.constData(), -1, SQLITE_UTF8, bound_.back().get(), callScalar, nullptr,
                                   nullptr, nullptr);
    };
    for (const char *name : {"getdate", "newid", "isnumeric", "len"})
        bind(QByteArray(name), &builtin(name));
    for (const QString &name : Registry::functionNames())
        bind(name.toUtf8(), Registry::function(name));
}

void Connection::Close()
{
    // Its statements end with the session, before the driver's connection does.
    prepared_->server.clear();
    prepared_->sqlite.clear();
    sentAhead_.clear();
    for (const std::weak_ptr<detail::Cursor> &w : cursors_)
        if (auto c = w.lock())
            c->close();
    cursors_.clear();
    streaming_ = nullptr;
    pg_ = nullptr;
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
    backend_ = Backend::Sqlite;
    translated_.clear();
}

QString Connection::ConnectionString() const
{
    // Names where the data live; no credentials exist to be shown.
    if (backend_ == Backend::Postgres)
        return QStringLiteral("Provider=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4;Service=%5")
            .arg(server_.host, server_.port ? QString::number(server_.port) : QString(), server_.database,
                 server_.role, server_.service);
    return QStringLiteral("Provider=SQLite;Server=%1;Database=%2;Data Source=%3")
        .arg(QSysInfo::machineHostName(), DefaultDatabase, folder_);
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
    if (isLockError(error)) {
        qCInfo(orlDbLog) << "gave up waiting for another connection's lock";
        raiseDb(QStringLiteral("The books are busy: another workstation is saving. Nothing was saved; "
                               "please try again in a moment."),
                kBooksBusyNumber, sql);
    }
    if (isRangeError(error))
        raiseDb(error.databaseText().isEmpty() ? error.text() : error.databaseText(), kOverflowNumber, sql,
                QStringLiteral("With this amount the total would be too large."));
    if (const QString refused = machineRefusal(error, backend_, pg_); !refused.isEmpty()) {
        qCWarning(orlDbLog).noquote() << "refused by the machine:" << error.text();
        raiseDb(error.databaseText().isEmpty() ? error.text() : error.databaseText(), kMachineRefusedNumber, sql,
                refused);
    }
    raiseDb(error.databaseText().isEmpty() ? error.text() : error.databaseText(),
            error.nativeErrorCode().toInt() ? error.nativeErrorCode().toInt() : -2147217900, sql);
}

void *Connection::startQuery(QSqlQuery &q, const QString &sql, const Params &params)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        raiseStatement(q.lastError(), sql);
    for (const QVariant &p : params)
        q.addBindValue(toBindable(p));
    if (!q.exec())
        raiseStatement(q.lastError(), sql);
    const QVariant h = q.result()->handle();
    if (qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        raiseDb(QStringLiteral("The database driver gave no statement to read."), -2147217900, sql);
    return *static_cast<sqlite3_stmt *const *>(h.data());
}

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

// The names of a server's columns as the statement spells them, and their
// types as the schema steps declare them; the same every run of the
// statement prepared, so they are named once.
void Connection::serverColumns(ServerStatement *statement, const pg_result *res, int first, QStringList &columns,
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

namespace {
// A query that only asks one of the program's own functions for its value
// ("SELECT dbo.fn_X(?, 'a') AS Y [FROM SYS]", SYS having its one row): the
// server cannot call into the program, so the function is called here with
// the same values. Empty when the query is anything else.
std::optional<Recordset> ownFunctionQuery(Connection &cn, const QString &sql, const Params &params)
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
} // namespace

Recordset Connection::runQuery(const QString &sqlIn, const Params &params, bool withRowid, const QString &table)
{
    errors_.clear();
    reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, sqlIn);
    if (backend_ == Backend::Postgres && !withRowid)
        if (auto own = ownFunctionQuery(*this, sqlIn, params))
            return std::move(*own);
    const QString sql = statementFor(sqlIn);
    const LockWait lockWait(wait_);
    Recordset rs;
    detail::RowStore &store = *rs.store_;
    const int first = withRowid ? 1 : 0;
    if (backend_ == Backend::Postgres) {
        ServerStatement *st = nullptr;
        const detail::ServerResult res = serverRun(sql, params, false, &st);
        serverColumns(st, res.get(), first, store.columns, store.types, sqlIn);
        if (PQresultStatus(res.get()) == PGRES_TUPLES_OK) {
            for (int r = 0, n = detail::serverRowCount(res.get()); r < n; ++r) {
                store.appendServerRow(res.get(), r, first);
                if (withRowid)
                    store.rowids.push_back(detail::serverInteger(res.get(), r, 0));
            }
        }
        if (withRowid) {
            rs.cn_ = this;
            rs.table_ = table;
        }
        return rs;
    }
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
            raiseDb(QStringLiteral("The books are busy: another workstation is saving. Nothing was saved; "
                                   "please try again in a moment."),
                    kBooksBusyNumber, sql);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            raiseStatement(QSqlError(QStringLiteral("Unable to fetch row"),
                                     QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3 *>(handle()))),
                                     QSqlError::StatementError, QString::number(rc)),
                           sql);
        row = rc == SQLITE_ROW;
    }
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
    reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, sqlIn);
    if (backend_ == Backend::Postgres)
        if (auto own = ownFunctionQuery(*this, sqlIn, params))
            return std::move(*own);
    auto cursor = std::make_shared<detail::Cursor>();
    cursor->cn = this;
    cursor->sql = statementFor(sqlIn);
    const LockWait lockWait(wait_);
    if (backend_ == Backend::Postgres) {
        ServerStatement *st = nullptr;
        cursor->batch = serverRun(cursor->sql, params, true, &st);
        serverColumns(st, cursor->batch.get(), 0, cursor->columns, cursor->types, sqlIn);
        const ExecStatusType status = PQresultStatus(cursor->batch.get());
        if (status == PGRES_SINGLE_TUPLE) {
            cursor->conn = pg_;
            cursor->streaming = true;
            cursor->rowCount = 1;
            streaming_ = cursor.get();
        } else if (status == PGRES_TUPLES_OK) {
            cursor->rowCount = detail::serverRowCount(cursor->batch.get());
        }
        cursor->onRow = cursor->rowCount > 0;
    } else {
        cursor->query = QSqlQuery(database());
        cursor->stmt = static_cast<sqlite3_stmt *>(startQuery(cursor->query, cursor->sql, params));
        connColumns(cursor->stmt, 0, cursor->columns, cursor->types);
        cursor->onRow = sqlite3_data_count(cursor->stmt) > 0;
    }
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
    // A server's row is found again by its place (ctid, as one number); an
    // update moves it, and the update gives the new place.
    QString sql = backend_ == Backend::Postgres
                      ? QStringLiteral("SELECT ((ctid::text::point)[0]::bigint * 65536 + (ctid::text::point)[1]::bigint) "
                                       "AS orl_rowid, * FROM ") + table
                      : QStringLiteral("SELECT rowid AS orl_rowid, * FROM ") + table;
    if (!whereClause.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + whereClause;
    return runQuery(sql, params, true, translateSql(table));
}

namespace {
// The SET list of an update of the columns named (quoted), each from a bound value.
QString assignments(const QStringList &columns)
{
    QStringList assigns;
    for (const QString &c : columns)
        assigns << c + QStringLiteral(" = ?");
    return assigns.join(u", ");
}
} // namespace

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
    if (backend_ == Backend::Postgres) {
        serverWriteRow(table, sets, values, rowid);
        return;
    }
    if (rowid != 0) {
        if (sets.isEmpty())
            return;
        values << rowid;
        Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments(sets)), values);
    } else {
        QStringList marks;
        for (int i = 0; i < sets.size(); ++i)
            marks << QStringLiteral("?");
        if (sets.isEmpty())
            Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        else
            Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, sets.join(u", "), marks.join(u", ")),
                    values);
        rowid = Open(QStringLiteral("SELECT last_insert_rowid()")).Fields(0).toInt();
    }
}

void Connection::serverWriteRow(const QString &table, const QStringList &sets, Params values, qint64 &rowid)
{
    static const QString place = QStringLiteral("((ctid::text::point)[0]::bigint * 65536 + (ctid::text::point)[1]::bigint)");
    Recordset rs;
    if (rowid != 0) {
        if (sets.isEmpty())
            return;
        values << rowid << rowid;
        rs = Open(QStringLiteral("UPDATE %1 SET %2 WHERE ctid = ('(' || (?::bigint / 65536) || ',' || (?::bigint %% 65536) "
                                 "|| ')')::tid RETURNING %3")
                      .arg(table, assignments(sets), place)
                      .replace(QStringLiteral("%%"), QStringLiteral("%")),
                  values);
        if (rs.eof())
            raiseDb(QStringLiteral("Row cannot be located for updating. Some values may have been changed since it "
                                   "was last read."),
                    -2147217864, QString());
    } else {
        QStringList marks;
        for (int i = 0; i < sets.size(); ++i)
            marks << QStringLiteral("?");
        rs = sets.isEmpty()
                 ? Open(QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, place))
                 : Open(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                            .arg(table, sets.join(u", "), marks.join(u", "), place),
                        values);
    }
    rowid = rs.Fields(0).Value().toLongLong();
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
    reconnectIfLost();
    if (!isOpen())
        raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, sqlIn);
    const QString sql = statementFor(sqlIn);
    const LockWait lockWait(wait_);
    if (backend_ == Backend::Postgres) {
        const detail::ServerResult res = serverRun(sql, params);
        return QByteArrayView(PQcmdTuples(res.get())).toInt();
    }
    KeptStatement kept(*this, sql);
    kept.start(params);
    return sqlite3_changes(static_cast<sqlite3 *>(handle()));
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
    if (backend_ == Backend::Postgres) {
        errors_.clear();
        reconnectIfLost();
        if (!isOpen())
            raiseDb(QStringLiteral("Operation is not allowed when the object is closed."), 3704, QString());
        if (depth_ == 0) {
            serverExec(QStringLiteral("BEGIN"));
            // The books' write lock, as on the embedded books: one save at a
            // time writes, each waits for the other at most the busy limit,
            // and readers are never held up. It keeps every series drawn as
            // the highest number plus one gap-free as well as the counters.
            try {
                serverExec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kBooksLockKey));
            } catch (...) {
                QSqlQuery(QStringLiteral("ROLLBACK"), database());
                throw;
            }
        } else {
            serverExec(QStringLiteral("SAVEPOINT orl_level_%1").arg(depth_));
        }
        ++depth_;
        return;
    }
    if (depth_ == 0) {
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
            Execute(QStringLiteral("BEGIN"));
            try {
                Execute(QStringLiteral("DELETE FROM main.SYS WHERE 0"));
            } catch (...) {
                Execute(QStringLiteral("ROLLBACK"));
                throw;
            }
        } else {
            Execute(QStringLiteral("BEGIN IMMEDIATE"));
        }
    } else
        Execute(QStringLiteral("SAVEPOINT orl_level_%1").arg(depth_));
    ++depth_;
}

void Connection::CommitTrans()
{
    if (depth_ == 0)
        raiseDb(QStringLiteral("No transaction is active."), 3246, QString());
    // The level stays open until the commit went through: a commit that
    // failed (another workstation still reading) is rolled back by its owner.
    if (backend_ == Backend::Postgres) {
        errors_.clear();
        if (depth_ == 1) {
            // A commit the server refuses (a deferred check) has ended the
            // transaction all the same: nothing of it was written.
            QSqlQuery q(database());
            if (!q.exec(QStringLiteral("COMMIT"))) {
                const QSqlError e = q.lastError();
                depth_ = 0;
                raiseStatement(e, QStringLiteral("COMMIT"));
            }
        } else {
            serverExec(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(depth_ - 1));
        }
        --depth_;
        return;
    }
    if (depth_ == 1)
        Execute(QStringLiteral("COMMIT"));
    else
        Execute(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(depth_ - 1));
    --depth_;
}

void Connection::RollbackTrans()
{
    if (depth_ == 0)
        raiseDb(QStringLiteral("No transaction is active."), 3246, QString());
    --depth_;
    if (backend_ == Backend::Postgres) {
        errors_.clear();
        // A lost connection took its transaction with it: nothing is left
        // to undo, and the server is not asked.
        if (!pg_ || PQstatus(pg_) == CONNECTION_BAD)
            return;
        if (depth_ == 0) {
            serverExec(QStringLiteral("ROLLBACK"));
        } else {
            serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_level_%1").arg(depth_));
            serverExec(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(depth_));
        }
        return;
    }
    if (depth_ == 0) {
        Execute(QStringLiteral("ROLLBACK"));
    } else {
        Execute(QStringLiteral("ROLLBACK TO SAVEPOINT orl_level_%1").arg(depth_));
        Execute(QStringLiteral("RELEASE SAVEPOINT orl_level_%1").arg(depth_));
    }
}

} // namespace orl::db

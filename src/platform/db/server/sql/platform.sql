-- Everything the program asks of its books' server beyond plain SQL: the
-- extension of the CI type, the hospital databases as schemas, and the
-- server functions the statements call. Created once per server database,
-- in one script. The marks SCHEMAS and CATALOGUE, each between percent
-- signs on a line of its own, stand for the statements made for the
-- databases the books attach: their schemas, and sqlite_master.sql for each.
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
-- SQLite's date() and datetime(): a time read as SQLite reads it, written in
-- the function's form; of a text with or without modifiers, and of a Julian
-- day number.
CREATE OR REPLACE FUNCTION orl_date(text) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT to_char(orl_sqlite_time($1, '{}'), 'YYYY-MM-DD') $$;
CREATE OR REPLACE FUNCTION orl_date(text, VARIADIC text[]) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT to_char(orl_sqlite_time($1, $2), 'YYYY-MM-DD') $$;
CREATE OR REPLACE FUNCTION orl_date(double precision, VARIADIC text[] DEFAULT '{}') RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT to_char(orl_sqlite_time($1::text, $2), 'YYYY-MM-DD') $$;
CREATE OR REPLACE FUNCTION orl_datetime(text) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT to_char(orl_sqlite_time($1, '{}'), 'YYYY-MM-DD HH24:MI:SS') $$;
CREATE OR REPLACE FUNCTION orl_datetime(text, VARIADIC text[]) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT to_char(orl_sqlite_time($1, $2), 'YYYY-MM-DD HH24:MI:SS') $$;
CREATE OR REPLACE FUNCTION orl_datetime(double precision, VARIADIC text[] DEFAULT '{}') RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT to_char(orl_sqlite_time($1::text, $2), 'YYYY-MM-DD HH24:MI:SS') $$;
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

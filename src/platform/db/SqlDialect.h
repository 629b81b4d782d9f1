#pragma once
// What differs between the original server's SQL and the databases the books
// live on is settled here, once: three-part names, the "dbo." owner of
// functions, the few server functions the statements use, and for the
// PostgreSQL server the types, the CI collation and the lock on a counter.
#include <QString>

namespace orl::db {

enum class Backend { Sqlite, Postgres };

// Rewrites outside string literals: "ACCOUNTING..T" -> "T", "DB..T" -> "DB.T",
// "dbo.fn_X(" -> "fn_X(", "ISNULL(" -> "COALESCE(".
QString translateSql(const QString &sql);
// The same for the backend named. On PostgreSQL the hospital databases are
// schemas of the server database, so "DB.T" names the same table; besides,
// INTEGER is bigint (money is a count of ten-thousandths), REAL is double
// precision, an AUTOINCREMENT key an identity, a "TEXT ... COLLATE CI" column
// citext, and "x COLLATE CI" in a query compares as citext.
QString translateSql(const QString &sql, Backend backend);

// A read of a counter table inside a save, locked on PostgreSQL until the
// save ends ("... FOR UPDATE"), so two workstations never draw the same
// number; other statements unchanged.
QString lockCounterRead(const QString &translatedSql);

// A query as the PostgreSQL server sorts it fastest in the same order: each
// ORDER BY item that is a column's plain name sorts on orl_ci_key(name),
// which is a citext's lower-case text (the order citext compares in, worked
// out once a row rather than at every comparison) and any other value
// itself. A statement that combines queries, takes distinct rows or some of
// its rows only, and a name that is also an output column's, stay as written.
QString serverSortKeys(const QString &translatedSql);

// "expr is digits only, and not empty", in SQL that SQLite and PostgreSQL
// both run (neither GLOB nor a regular expression is common to the two).
QString sqlAllDigits(const QString &expr);

// The hospital databases attached beside ACCOUNTING, under these names.
const QStringList &hospitalDatabases();

} // namespace orl::db

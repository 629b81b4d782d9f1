#pragma once
// What differs between the original server's SQL and the embedded database's
// is settled here, once: three-part names, the "dbo." owner of functions, and
// the few server functions the statements use.
#include <QString>

namespace orl::db {

// Rewrites outside string literals: "ACCOUNTING..T" -> "T", "DB..T" -> "DB.T",
// "dbo.fn_X(" -> "fn_X(", "ISNULL(" -> "COALESCE(".
QString translateSql(const QString &sql);

// "expr is digits only, and not empty", in SQL that SQLite and PostgreSQL
// both run (neither GLOB nor a regular expression is common to the two).
QString sqlAllDigits(const QString &expr);

// The hospital databases attached beside ACCOUNTING, under these names.
const QStringList &hospitalDatabases();

} // namespace orl::db

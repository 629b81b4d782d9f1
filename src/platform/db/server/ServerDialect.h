#pragma once
// The statements SQLite's SQL is written in, in the server's SQL: what
// translateSql asks of the server backend. Only platform/db includes it.
#include <QString>

namespace orl::db::server {

// A table's statement with the server's column types: a CI text a citext,
// the original server's sized texts, dates and bits as SQLite keeps them.
QString declaredForms(const QString &sql);
// One piece of a statement between its literals in the server's words:
// identities, quoted names, the date functions, LIKE without regard to case,
// SQLite's IS with a value, the types.
QString segmentForms(QString segment);
// The whole translated statement: GLOB as a match of the pattern's form,
// group_concat as string_agg, a subquery in FROM given a name.
QString statementForms(const QString &sql);

} // namespace orl::db::server

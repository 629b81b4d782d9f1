#pragma once
// The bare server: what a program of its own would send the same PostgreSQL
// server for each measured row of the server table, through libpq alone (no
// QtSql, none of the program's layers), in the server's own SQL.
//
//   orl_bench pg-bare WHAT pg:KEYWORDS
//   orl_bench pg-bare first-start pg:KEYWORDS SCRIPT
//
// WHAT: recordset, vendors, accounts, apsave, cvsave, closing, prepare, topay,
// checks, start. Each prints its time as the program's modes do ("ms=", and
// "p99=" for the saves); start and first-start are timed as whole processes
// up to their window's first paint, and first-start sends SCRIPT (the new
// books' final form, dumped once) before it. The reports' baselines are psql's --csv of the same rows
// (csvQuery), as sqlite3's are on the embedded books.
#include <QString>
#include <QStringList>

#include <string>

namespace orl::bench {

// True when `mode` is the bare server's; `status` is then the exit status.
bool runServerBareMode(const QString &mode, const QStringList &args, int &status);

// The rows of the user-logs report from `from` to `to` (yyyy-MM-dd, both in)
// for `user`; of December's AP register; of December's check register: in
// the server's SQL, for psql --csv.
std::string serverLogsCsvQuery(const std::string &from, const std::string &to, const std::string &user);
std::string serverApRegisterQuery();
std::string serverCheckRegisterQuery();

} // namespace orl::bench

#pragma once
// The benchmark's books on a PostgreSQL server, beside the embedded ones.
//
//   orl_bench server-table FOLDER [--runs N] [--only TEXT]
//
// copies the books of FOLDER (made by `generate`) table by table into the
// server ORL_TEST_PG names, then runs every measured mode of the program on
// both and prints each row's server figure beside the embedded one (--only
// keeps the rows whose name holds TEXT, or any of "A|B|..."). A mode's
// books are a folder, or "pg:" and libpq's keywords (never a password).
#include <QString>
#include <QStringList>

namespace orl::db {
class Connection;
}

namespace orl::bench {

// Opens the books a mode is given: a data folder or "pg:<keywords>".
void openBooks(db::Connection &cn, const QString &where);
// Points the log-in at those books; on a server, the bench user's password
// is that of the embedded books it was copied from (ORL_BENCH_SQLITE_BOOKS).
void pointLogInAt(const QString &where, QString &password);

// True when `mode` is one of the server modes; `status` is then the exit status.
bool runServerBenchMode(const QString &mode, const QStringList &args, int &status);

} // namespace orl::bench

#pragma once
// What the engine asks of the server backend besides the connection's own
// members defined in this folder: how its failures read, its catalogue, the
// queries it answers without the server. Only platform/db includes it.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>

class QSqlError;
struct pg_conn;

namespace orl::db::server {

// The key of the advisory lock that stands for the books' write lock.
constexpr qint64 kBooksLockKey = 0x4f524c424f4f4b53;   // "ORLBOOKS"

inline constexpr char kConnectionLostText[] =
    "The connection to the server was lost: nothing was saved. The program will connect again at the next save.";

// Another connection holds a lock this statement needs: a lock not had
// within lock_timeout, a deadlock, a serialization failure (each one the
// other workstation's save winning).
bool isLockError(const QSqlError &e);
// The server gone or shutting down, which the machine refuses the books:
// the message, or an empty text for any other failure.
QString machineRefusal(const QSqlError &e, pg_conn *pg);

// A query that only asks one of the program's own functions for its value
// ("SELECT dbo.fn_X(?, 'a') AS Y [FROM SYS]", SYS having its one row): the
// server cannot call into the program, so the function is called here with
// the same values. Empty when the query is anything else.
std::optional<Recordset> ownFunctionQuery(Connection &cn, const QString &sql, const Params &params);

bool hasTable(Connection &cn, const QString &name);
bool hasObject(Connection &cn, const QString &name);
bool hasColumn(Connection &cn, const QString &table, const QString &column);
// The statements that drop every trigger of the books (in every schema)
// whose name holds `part`, ignoring case.
QStringList triggerDrops(Connection &cn, const QString &part);
QString connectionString(const ServerAddress &server);

} // namespace orl::db::server

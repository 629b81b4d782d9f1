#pragma once
// What the engine asks of the embedded backend besides the connection's own
// members defined in this folder: how its failures read, its catalogue, a
// row of an updatable recordset written back. Only platform/db includes it.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

class QSqlError;

namespace orl::db::sqlite {

// Another connection holds a lock this statement needs.
bool isLockError(const QSqlError &e);
// What the machine refuses the books rather than what the books refuse (the
// disk full or read-only, the books file that cannot be written or is
// damaged): the message, or an empty text for any other failure.
QString machineRefusal(const QSqlError &e);

bool hasTable(Connection &cn, const QString &name);
bool hasObject(Connection &cn, const QString &name);
bool hasColumn(Connection &cn, const QString &table, const QString &column);
// The statements that drop every trigger of the books (ACCOUNTING and the
// databases attached beside it) whose name holds `part`, ignoring case.
QStringList triggerDrops(Connection &cn, const QString &part);
// The columns named (quoted) of the row at `rowid` set from the values, or a
// new row added when `rowid` is 0, which it then names.
void writeRow(Connection &cn, const QString &table, const QStringList &sets, Params values, qint64 &rowid);
QString connectionString(const QString &folder, const QString &defaultDatabase);

} // namespace orl::db::sqlite

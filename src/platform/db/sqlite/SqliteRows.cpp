// Rows read from SQLite: a statement's current row into a recordset's
// cells, a forward-only read's values and its next row.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/RowCells.h"

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <sqlite3.h>

namespace orl::db::detail {

// Packs the columns from first onward into one record: a varint cell count, then the cells in
// column order. With 5 columns and first = 2 the count is 3 and columns 2 to 4 follow. first must
// not exceed the column count, or the unsigned count wraps.
void RowStore::appendStatementRow(sqlite3_stmt *stmt, int first)
{
    std::string &out = scratch_;
    // The buffer outlives the call, so the preceding row's bytes have to go first.
    out.clear();
    const int count = sqlite3_column_count(stmt);
    rsPutVarint(out, quint64(count - first));
    for (int i = first; i < count; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            rsPutInt(out, sqlite3_column_int64(stmt, i));
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(stmt, i);
            out.push_back(char(kRsReal));
            // The double goes in as its raw bytes in the machine's own order, so a reader must
            // copy them back the same way.
            out.append(reinterpret_cast<const char *>(&d), sizeof d);
            break;
        }
        case SQLITE_TEXT: {
            // The text is fetched before its length, because fetching it may convert the value to
            // UTF-8 and change the byte count.
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            rsPutBytes(out, kRsText, t, std::size_t(sqlite3_column_bytes(stmt, i)));
            break;
        }
        case SQLITE_BLOB: {
            const auto *b = static_cast<const char *>(sqlite3_column_blob(stmt, i));
            rsPutBytes(out, kRsBlob, b, std::size_t(sqlite3_column_bytes(stmt, i)));
            break;
        }
        default:
            out.push_back(char(kRsNull));
            break;
        }
    }
    commit(out);
}

QVariant statementValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        const int n = sqlite3_column_bytes(stmt, i);
        // Empty text becomes an empty but non-null string, which keeps it apart from the null
        // string variant returned for NULL.
        return n == 0 ? QVariant(QStringLiteral("")) : QVariant(QString::fromUtf8(t, n));
    }
    case SQLITE_BLOB: {
        const auto *b = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(stmt, i)));
    }
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

void Cursor::stepStatement()
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        onRow = true;
        return;
    }
    onRow = false;
    if (rc != SQLITE_DONE) {
        // The message is copied before close(), since SQLite's error text lasts only until later
        // calls on the connection.
        const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
        close();
        // The throw below is reached when there is no connection to report through, or if
        // raiseStatement returns.
        if (cn)
            cn->raiseStatement(QSqlError(QStringLiteral("Unable to fetch row"), message,
                                         QSqlError::StatementError, QString::number(rc)),
                               sql);
        throw AppError(-2147217900, QStringLiteral("Microsoft OLE DB Provider for SQLite"), message);
    }
    close();
}

} // namespace orl::db::detail

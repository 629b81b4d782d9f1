#pragma once
// The insides of Recordset, shared by Recordset.cpp and the connection: the
// encoded rows of a client-side recordset and the open statement of a
// forward-only read.
#include "platform/db/Recordset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3_stmt;
struct pg_result;
struct pg_conn;

namespace orl::db {
class Connection;
}

namespace orl::db::detail {

// Rows as encoded cells, one row after another in blocks that never move, so
// a row is found by its start. A row is its cell count, then each cell: a tag
// byte and the bytes the tag says (an integer in as few bytes as it needs, a
// double, a varint length and the UTF-8 text or blob, or the index of a value
// of a type the cells do not hold, such as Money or a date).
struct RowStore {
    QStringList columns;
    QStringList types;
    std::vector<const char *> rows;
    std::vector<std::unique_ptr<char[]>> blocks;
    char *free = nullptr;
    std::size_t freeBytes = 0;
    std::size_t blockBytes = 0;   // the size of the last block
    std::vector<QVariant> extras;
    // Rows changed after they were read, whole.
    std::unordered_map<int, QVariantList> edited;
    // The updatable form: the rowid of each row (0 for an added one), the
    // columns assigned since the last Update.
    std::vector<qint64> rowids;
    std::unordered_map<int, std::vector<bool>> dirty;
    mutable int uniqueNames = -1;   // all column names differ: -1 not yet known

    int rowCount() const { return int(rows.size()); }
    int cellCount(int row) const;
    QVariant value(int row, int column) const;
    QVariantList rowValues(int row) const;
    void appendValues(const QVariantList &values);
    // Columns first..count-1 of the statement's current row.
    void appendStatementRow(sqlite3_stmt *stmt, int first);
    // Columns first..count-1 of row `row` of a server's rows, as serverCell
    // reads them, without a value made for each.
    void appendServerRow(const pg_result *result, int row, int first);
    std::shared_ptr<RowStore> clone() const;
    bool namesUnique() const;

private:
    void commit(const std::string &bytes);
    std::string scratch_;
};

// The value of a column of a statement's current row, as the SQLite driver
// of QtSql gives it (Null as a null text).
QVariant statementValue(sqlite3_stmt *stmt, int column);
// A server's rows, read straight from libpq's result: each cell as the
// server's driver of QtSql gave it (Null a null text, whatever the column's
// type, as on SQLite; a whole numeric an integer; a date or a time as the
// driver's value of it reads as text).
int serverRowCount(const pg_result *result);
// The columns of those rows as the driver's record names and types them
// (an integer, a bool, a number with a fraction or a text).
int serverColumnCount(const pg_result *result);
QString serverColumnName(const pg_result *result, int column);
QMetaType::Type serverColumnType(const pg_result *result, int column);
int serverColumnOid(const pg_result *result, int column);
QVariant serverCell(const pg_result *result, int row, int column);
qint64 serverInteger(const pg_result *result, int row, int column);
// A failed statement's error as the server's driver words it: libpq's
// message, then the state in brackets. `result` may be null (the connection
// itself failed).
QSqlError serverError(pg_conn *conn, const pg_result *result, const char *what);

// A forward-only read. On SQLite the statement stays open while the rows are
// read, and only the current row is ever held (by SQLite). On a server the
// rows come one at a time as the server sends them (libpq's single-row
// mode), so the first is read before the last is made and no row passed is
// kept; while they come the connection can run nothing else, so another
// statement first reads the rest of them into `ahead`, which the cursor then
// goes on reading from. Inside a save the rows are read whole.
struct Cursor {
    QSqlQuery query;   // owns the statement through the driver
    sqlite3_stmt *stmt = nullptr;   // SQLite's
    ServerResult batch;             // the server's rows in hand: the whole result, or one row
    int row = 0;                    // the current one of them
    int rowCount = 0;
    pg_conn *conn = nullptr;        // a server's, while its rows still come
    bool streaming = false;
    std::unique_ptr<RowStore> ahead;   // the rows read on when the connection was wanted
    int aheadRow = -1;                 // the current one of them, once the batch is passed
    std::optional<QSqlError> failure;  // met while reading on: raised when the read gets there
    Connection *cn = nullptr;
    QString sql;
    QStringList columns;
    QStringList types;
    bool onRow = false;
    bool closed = false;

    Cursor() = default;
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;
    ~Cursor();
    void step();
    QVariant value(int column) const;
    void close();
    // Reads every row still to come into `ahead`: the connection is free again.
    void readAhead();

private:
    // The next row of SQLite's statement (sqlite/).
    void stepStatement();
    // The next row of the server's as it comes, and the end of its stream (server/).
    void nextFromServer();
    void endStream();
};

} // namespace orl::db::detail

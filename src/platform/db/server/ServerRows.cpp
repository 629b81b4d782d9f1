// Rows read from the server, straight from libpq's results: each cell as
// the server's driver of QtSql gave it, a result's rows into a recordset's
// cells, a forward-only read's rows as they come, and the server's failure
// as an error of the driver's.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/RowCells.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QTime>
#include <libpq-fe.h>
#include <limits>

namespace orl::db {

// Turns libpq results into the program's own values: single cells as QVariant, rows encoded into a
// RowStore, failures as QSqlError. A streaming Cursor takes its rows one result at a time in
// nextFromServer, or has readAhead move what is left into a RowStore so that the connection can
// serve another statement. Both finish through endStream, which reads libpq's results down to the
// null that frees the connection. serverCell and appendServerRow branch on the same type numbers,
// so a type changed in one needs the same change in the other.
void detail::ServerResultFree::operator()(pg_result *result) const noexcept
{
    PQclear(result);
}

namespace detail {

// The SQLSTATE goes into the message and also into the native error code, which the statement
// runner compares to decide on a retry. Without a result, only the connection's message is
// available and the code stays empty.
QSqlError serverError(pg_conn *conn, const pg_result *result, const char *what)
{
    QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn));
    QString state;
    if (result) {
        state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(state);
    }
    return QSqlError(QStringLiteral("QPSQL: ") + QLatin1String(what), message, QSqlError::StatementError, state);
}

namespace {
// A date or a time as the server's driver reads it (a QDate, a QTime, a
// QDateTime in universal time, the session's time zone), as text.
QString driverTimeText(Oid type, const char *text)
{
    // The text is parsed and printed again by Qt, so the outcome has Qt's ISO form; text Qt cannot
    // parse, such as "infinity", comes out empty.
    switch (type) {
    case 702: case 703: case 1082:   // abstime, reltime, date
        return QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate)).toString();
    case 1083: case 1266:            // time, timetz
        return QVariant(QTime::fromString(QString::fromLatin1(text), Qt::ISODate)).toString();
    default: {                       // timestamp, timestamptz
        const QLatin1StringView all(text);
        // Skips the ten characters of the date and the separator, so that the hyphens in
        // "2024-01-02 03:04:05" are not taken for the sign of a zone offset.
        const QLatin1StringView time = all.size() > 11 ? all.sliced(11) : QLatin1StringView();
        if (time.contains(u'-') || time.contains(u'+') || time.endsWith(u'Z'))
            return QVariant(QDateTime::fromString(all, Qt::ISODate)).toString();
        // Without an offset Qt would read local time; the added Z makes "2024-01-02 03:04:05" come
        // out as "2024-01-02T03:04:05.000Z".
        return QVariant(QDateTime::fromString(all.toString() + u'Z', Qt::ISODate)).toString();
    }
    }
}

} // namespace

int serverRowCount(const pg_result *result)
{
    return PQntuples(result);
}

int serverColumnCount(const pg_result *result)
{
    return PQnfields(result);
}

QString serverColumnName(const pg_result *result, int column)
{
    return QString::fromUtf8(PQfname(result, column));
}

int serverColumnOid(const pg_result *result, int column)
{
    return int(PQftype(result, column));
}

// The type announced for the column, not always that of its cells: serverCell gives a bool as a
// qint64, and a whole numeric as a qint64 under a Double column.
QMetaType::Type serverColumnType(const pg_result *result, int column)
{
    switch (PQftype(result, column)) {
    case 16: return QMetaType::Bool;
    case 20: return QMetaType::LongLong;
    case 21: case 23: case 24: case 26: case 28: case 29: return QMetaType::Int;
    case 700: case 701: case 1700: return QMetaType::Double;
    case 17: return QMetaType::QByteArray;
    default: return QMetaType::QString;   // a date or a time reads as its text
    }
}

// Does not ask about Null: a Null cell has empty text and reads as 0, as does text that is no
// integer.
qint64 serverInteger(const pg_result *result, int row, int column)
{
    return QByteArrayView(PQgetvalue(result, row, column), PQgetlength(result, row, column)).toLongLong();
}

QVariant serverCell(const pg_result *result, int row, int column)
{
    // Must be asked first, since PQgetvalue gives an empty string for Null just as for an empty
    // text.
    if (PQgetisnull(result, row, column))
        return QVariant(QMetaType::fromType<QString>());
    const char *text = PQgetvalue(result, row, column);
    const QByteArrayView bytes(text, PQgetlength(result, row, column));
    switch (PQftype(result, column)) {
    case 16:   // bool
        return QVariant::fromValue<qint64>(text[0] == 't' ? 1 : 0);
    case 20:   // int8
    case 21:   // int2
    case 23:   // int4
    case 24:   // regproc
    case 26:   // oid
    case 28:   // xid
    case 29:   // cid
        return QVariant::fromValue<qint64>(bytes.toLongLong());
    case 700:   // float4
    case 701: {  // float8
        bool ok = false;
        const double d = bytes.toDouble(&ok);
        if (ok)
            return d;
        // Reached only when the parse failed: the server's words for values that are not finite
        // are matched here.
        if (bytes.compare("NaN", Qt::CaseInsensitive) == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (bytes.compare("Infinity", Qt::CaseInsensitive) == 0)
            return std::numeric_limits<double>::infinity();
        if (bytes.compare("-Infinity", Qt::CaseInsensitive) == 0)
            return -std::numeric_limits<double>::infinity();
        return QVariant();
    }
    case 1700: {   // numeric: a whole number is an integer, as SQLite gives it
        bool ok = false;
        // "42" becomes the integer 42, while "42.50" fails here and becomes the double 42.5. A
        // whole number too large for 64 bits also falls through to a double and loses digits.
        const qint64 whole = bytes.toLongLong(&ok);
        if (ok)
            return QVariant::fromValue<qint64>(whole);
        return QString::fromLatin1(bytes).toDouble();
    }
    case 17: {   // bytea
        size_t length = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        // Copies by the returned length, since the bytes may contain zeros, and before libpq's
        // buffer is freed.
        QByteArray blob(reinterpret_cast<const char *>(raw), qsizetype(length));
        PQfreemem(raw);
        return blob;
    }
    case 702: case 703: case 1082: case 1083: case 1114: case 1184: case 1266: {
        const QString t = driverTimeText(PQftype(result, column), text);
        // Keeps an empty text apart from the null variant returned for a Null cell.
        return t.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(t);
    }
    default:
        return bytes.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(QString::fromUtf8(bytes));
    }
}

void RowStore::appendServerRow(const pg_result *result, int row, int first)
{
    std::string &out = scratch_;
    out.clear();
    const int count = PQnfields(result);
    // The row starts with its number of cells: five columns with `first` 2 write 3, then columns
    // 2, 3 and 4. `first` must not exceed the column count, or the unsigned count wraps.
    rsPutVarint(out, quint64(count - first));
    for (int i = first; i < count; ++i) {
        if (PQgetisnull(result, row, i)) {
            out.push_back(char(kRsNull));
            continue;
        }
        const char *text = PQgetvalue(result, row, i);
        const int length = PQgetlength(result, row, i);
        switch (PQftype(result, i)) {
        case 16:   // bool
            rsPutInt(out, text[0] == 't' ? 1 : 0);
            break;
        case 20: case 21: case 23: case 24: case 26: case 28: case 29:   // the integers serverCell reads
            rsPutInt(out, QByteArrayView(text, length).toLongLong());
            break;
        case 17: case 700: case 701: case 1700:
            // These need serverCell's unescaping and number rules, so they pass through a
            // QVariant; integers and plain text are written directly.
            rsPutValue(out, serverCell(result, row, i), extras);
            break;
        case 702: case 703: case 1082: case 1083: case 1114: case 1184: case 1266: {
            const QByteArray t = driverTimeText(PQftype(result, i), text).toUtf8();
            rsPutBytes(out, kRsText, t.constData(), std::size_t(t.size()));
            break;
        }
        default:
            // The server's text is UTF-8 already, as the cells keep it.
            rsPutBytes(out, kRsText, text, std::size_t(length));
            break;
        }
    }
    commit(out);
}

void Cursor::nextFromServer()
{
    ServerResult next(PQgetResult(conn));
    const ExecStatusType status = next ? PQresultStatus(next.get()) : PGRES_FATAL_ERROR;
    // In single-row mode each row is a result of its own, and a PGRES_TUPLES_OK without rows marks
    // the normal end.
    if (status == PGRES_SINGLE_TUPLE) {
        batch = std::move(next);
        row = 0;
        rowCount = 1;
        onRow = true;
        return;
    }
    // Built before the result is released and the connection read further, as both hold the
    // message. On a normal end it is dropped unused.
    const QSqlError e = serverError(conn, next.get(), "Unable to get result");
    next.reset();
    endStream();
    close();
    if (status == PGRES_TUPLES_OK)
        return;
    if (cn)
        cn->raiseStatement(e, sql);
    throw AppError(-2147217900, QStringLiteral("Microsoft OLE DB Provider for SQLite"), e.databaseText());
}

// Called when another statement needs the connection. A failure is stored in `failure` instead of
// raised, so it does not surface in that other statement.
void Cursor::readAhead()
{
    if (!streaming)
        return;
    ahead = std::make_unique<RowStore>();
    while (ServerResult next{PQgetResult(conn)}) {
        switch (PQresultStatus(next.get())) {
        case PGRES_SINGLE_TUPLE:
            ahead->appendServerRow(next.get(), 0, 0);
            break;
        case PGRES_TUPLES_OK:
            break;
        default:
            // The first failure is kept, and reading goes on until libpq returns null.
            if (!failure)
                failure = serverError(conn, next.get(), "Unable to get result");
        }
    }
    endStream();
}

// The connection's last results of the statement are read (and let go):
// it is free for the next.
void Cursor::endStream()
{
    // Makes a second call harmless: once the stream has ended, the results on the connection may
    // belong to another statement.
    if (!streaming)
        return;
    while (PGresult *rest = PQgetResult(conn))
        PQclear(rest);
    streaming = false;
    // Cleared only while it still points at this cursor, so another cursor's stream stays
    // registered.
    if (cn && cn->streaming_ == this)
        cn->streaming_ = nullptr;
}

} // namespace detail

} // namespace orl::db

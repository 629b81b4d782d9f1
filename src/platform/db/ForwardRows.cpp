/*
 * Reads a query's rows once, front to back, from one of three sources: an SQLite statement stepped
 * directly, a forward-only Qt query, or a recordset already read. The constructor picks the source
 * and settles the column names; next() then looks for a statement first, a query second and the
 * recordset last. A statement that cannot be prepared, bound or started is run again through
 * Connection::Open, which does the reporting, while a failure met later is thrown by next()
 * itself.
 */
#include "platform/db/ForwardRows.h"
#include "platform/base/AppError.h"
#include "platform/db/CallText.h"
#include "platform/db/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace orl::db {

namespace {
// For failures met in next(): the statement may already have given rows by then, so it is not run
// again through the connection.
[[noreturn]] void stepFailed(const QString &text)
{
    throw AppError(-2147217900, QStringLiteral("Microsoft OLE DB Provider for SQLite"), text);
}
} // namespace

struct ForwardRows::Impl {
    QStringList columns;
    // SQLite: the statement stepped directly, its first row already stepped to.
    sqlite3_stmt *stmt = nullptr;
    // Result of the latest sqlite3_step, one step ahead of the caller: SQLITE_ROW means a row
    // waits to be read, SQLITE_DONE that none is left.
    int stepped = SQLITE_DONE;
    // Other databases.
    std::unique_ptr<QSqlQuery> query;
    // A recordset's rows.
    Recordset rs;
    size_t pos = 0;
    int width = 0;

    ~Impl()
    {
        // An unfinalized statement keeps its database connection from closing fully, so this
        // object must be gone before the connection is closed.
        if (stmt)
            sqlite3_finalize(stmt);
    }

    void take(Recordset r)
    {
        rs = std::move(r);
        columns = rs.columnNames();
    }

    // Prepares, binds and takes the first step; returns false at the first thing that goes wrong,
    // possibly with stmt already set. The constructor then drops the whole Impl, whose destructor
    // finalizes it.
    bool prepareSqlite(sqlite3 *db, const QString &sql, const Params &params)
    {
        if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt, nullptr) != SQLITE_OK ||
            !stmt)
            return false;
        // SQLite reads a parameter left unbound as NULL without an error, so too few values have
        // to be caught here.
        if (sqlite3_bind_parameter_count(stmt) != params.size())
            return false;
        for (int i = 0; i < params.size(); ++i) {
            const QVariant v = toBindable(params[i]);
            int rc = SQLITE_OK;
            if (!v.isValid() || v.isNull()) {
                rc = sqlite3_bind_null(stmt, i + 1);
            } else {
                switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Bool:
                    rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes now, because b is gone at the
                    // end of this block, before the first step.
                    rc = sqlite3_bind_blob(stmt, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QString s = v.toString();
                    rc = sqlite3_bind_text16(stmt, i + 1, s.utf16(), int(s.size() * sizeof(char16_t)),
                                             SQLITE_TRANSIENT);
                    break;
                }
                }
            }
            if (rc != SQLITE_OK)
                return false;
        }
        stepped = sqlite3_step(stmt);
        if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
            return false;
        width = sqlite3_column_count(stmt);
        for (int i = 0; i < width; ++i) {
            const void *name = sqlite3_column_name16(stmt, i);
            // The names as the Qt driver gives them, without their quotes.
            columns << QString::fromUtf16(static_cast<const char16_t *>(name)).remove(u'"');
        }
        return true;
    }

    // Copies out the row already stepped to, then steps on. The step ends the life of the column
    // texts and blobs, so it has to come last; if it fails, the row just read is still returned
    // and the next call throws.
    bool nextSqlite(QVariantList &row)
    {
        if (stepped == SQLITE_DONE)
            return false;
        if (stepped != SQLITE_ROW)
            stepFailed(QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(sqlite3_db_handle(stmt)))));
        row.clear();
        row.reserve(width);
        for (int i = 0; i < width; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                row.append(QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, i)));
                break;
            case SQLITE_FLOAT:
                row.append(QVariant(sqlite3_column_double(stmt, i)));
                break;
            case SQLITE_NULL:
                row.append(QVariant(QMetaType::fromType<QString>()));
                break;
            case SQLITE_BLOB:
                row.append(QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                               sqlite3_column_bytes(stmt, i))));
                break;
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                row.append(QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, i))));
                break;
            }
            }
        }
        stepped = sqlite3_step(stmt);
        return true;
    }
};

ForwardRows::ForwardRows(Connection &cn, const QString &sql, const Params &params) : d_(std::make_unique<Impl>())
{
    if (!cn.isOpen() || looksLikeCall(sql)) {
        d_->take(cn.Open(sql, params));
        return;
    }
    const QString translated = translateSql(sql);
    if (auto *db = static_cast<sqlite3 *>(cn.handle())) {
        if (d_->prepareSqlite(db, translated, params))
            return;
        // The connection reports the failure as it does for every query.
        d_ = std::make_unique<Impl>();
        // The old Impl took the failed statement with it, so nothing of the first attempt is open
        // when the text runs a second time.
        d_->take(cn.Open(sql, params));
        return;
    }
    auto q = std::make_unique<QSqlQuery>(cn.database());
    // Must be set before exec(); the driver then need not keep the rows it has passed.
    q->setForwardOnly(true);
    bool ok = q->prepare(translated);
    if (ok) {
        for (const QVariant &v : params)
            q->addBindValue(toBindable(v));
        ok = q->exec();
    }
    if (!ok) {
        d_->take(cn.Open(sql, params));
        return;
    }
    const QSqlRecord rec = q->record();
    for (int i = 0; i < rec.count(); ++i)
        d_->columns << rec.fieldName(i);
    d_->width = rec.count();
    d_->query = std::move(q);
}

// The recordset must not be a forward-only one, since next() reads it through rows(), which
// refuses those.
ForwardRows::ForwardRows(Recordset rs) : d_(std::make_unique<Impl>())
{
    d_->take(std::move(rs));
}

ForwardRows::~ForwardRows() = default;

const QStringList &ForwardRows::columns() const
{
    return d_->columns;
}

bool ForwardRows::next(QVariantList &row)
{
    if (d_->stmt)
        return d_->nextSqlite(row);
    if (d_->query) {
        QSqlQuery &q = *d_->query;
        if (!q.next()) {
            const QSqlError e = q.lastError();
            // Dropped both at the end and on failure, so a later call finds neither statement nor
            // query, falls through to the empty recordset and returns false.
            d_->query.reset();
            if (e.isValid() && e.type() != QSqlError::NoError)
                stepFailed(e.databaseText());
            return false;
        }
        row.clear();
        row.reserve(d_->width);
        for (int i = 0; i < d_->width; ++i) {
            QVariant v = q.value(i);
            // A 32-bit integer from the driver is widened, so whole numbers have the same type as
            // those read from SQLite.
            if (v.typeId() == QMetaType::Int)
                v = QVariant::fromValue<qint64>(v.toLongLong());
            row.append(std::move(v));
        }
        return true;
    }
    if (d_->pos >= d_->rs.rows().size())
        return false;
    row = d_->rs.rows()[d_->pos++];
    return true;
}

} // namespace orl::db

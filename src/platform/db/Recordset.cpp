/*
 * Holds query results as packed bytes and serves them row by row. A stored row is a cell count
 * followed by tagged cells, written by rsPutValue and commit and read back by rsSkip and rsDecode;
 * an edited row is kept beside the bytes as a list of values that takes precedence. A recordset
 * maps its position to a stored row, directly or through the visible_ list that Filter and Sort
 * build, and copies share one store until detach() gives the writer its own. A forward-only
 * recordset reads its current row from a Cursor instead and refuses what needs other rows.
 */
#include "platform/db/Recordset.h"
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/RowCells.h"

#include <QSqlError>
#include <algorithm>
#include <cstring>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <limits>

namespace orl::db {

namespace {
[[noreturn]] void rsNoCurrentRow()
{
    throw AppError(3021, QStringLiteral("ADODB.Recordset"),
                   QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                  "Requested operation requires a current record."));
}
[[noreturn]] void rsNoItem()
{
    throw AppError(3265, QStringLiteral("ADODB.Recordset"),
                   QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

[[noreturn]] void rsNoUpdate()
{
    throw AppError(3251, QStringLiteral("ADODB.Recordset"),
                   QStringLiteral("Current Recordset does not support updating."));
}

// Reads seven bits per byte, lowest first, until a byte without the high bit, and leaves p just
// past it. Bytes AC 02 give 44 + (2 << 7) = 300.
quint64 rsGetVarint(const char *&p)
{
    quint64 v = 0;
    int shift = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return v;
        shift += 7;
    }
}

// Reads n bytes (1 to 8), lowest first. With n = 1 the byte FE is 254 with its top bit set, so the
// bits above it are filled and the result is -2; at n = 8 there is nothing to fill, and a shift by
// 64 would be undefined.
qint64 rsGetInt(const char *p, int n)
{
    quint64 u = 0;
    for (int i = 0; i < n; ++i)
        u |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
    if (n < 8 && (u >> (8 * n - 1)) & 1)
        u |= ~quint64(0) << (8 * n);   // sign-extend
    return qint64(u);
}


// Steps over one cell.
const char *rsSkip(const char *p)
{
    const auto tag = static_cast<unsigned char>(*p++);
    // An integer's tag carries its length: kRsInt1 is followed by one byte, kRsInt1 + 2 by three.
    if (tag >= kRsInt1 && tag < kRsInt1 + 8)
        return p + (tag - kRsInt1 + 1);
    switch (tag) {
    case kRsReal: return p + 8;
    case kRsText:
    case kRsBlob: {
        const quint64 n = rsGetVarint(p);
        return p + n;
    }
    case kRsExtra:
        rsGetVarint(p);
        return p;
    // The remaining tags, for nulls and empty values, have no bytes after them.
    default: return p;
    }
}

// Turns one cell back into the value that was stored. The pointer is taken by value, so a caller
// walking a row still has to call rsSkip to get to the next cell.
QVariant rsDecode(const char *p, const std::vector<QVariant> &extras)
{
    const auto tag = static_cast<unsigned char>(*p++);
    if (tag >= kRsInt1 && tag < kRsInt1 + 8)
        return QVariant::fromValue<qint64>(rsGetInt(p, tag - kRsInt1 + 1));
    switch (tag) {
    // A null variant of text type, as a database NULL is held; kRsNullText below is a variant that
    // does hold a string, itself null. Readers that test isNull() on the variant can tell them
    // apart, so they keep separate tags.
    case kRsNull: return QVariant(QMetaType::fromType<QString>());
    case kRsReal: {
        double d;
        // Copied rather than read through a double pointer, because a cell can start at any byte
        // and need not be aligned.
        std::memcpy(&d, p, sizeof d);
        return d;
    }
    case kRsText: {
        const quint64 n = rsGetVarint(p);
        // An empty text comes back as an empty string that is not null, so it stays distinct from
        // the two null forms.
        return n == 0 ? QVariant(QStringLiteral("")) : QVariant(QString::fromUtf8(p, qsizetype(n)));
    }
    case kRsNullText: return QVariant(QString());
    case kRsBlob: {
        const quint64 n = rsGetVarint(p);
        return n == 0 ? QVariant(QByteArray()) : QVariant(QByteArray(p, qsizetype(n)));
    }
    case kRsExtra: return extras[size_t(rsGetVarint(p))];
    default: return QVariant();
    }
}

constexpr std::size_t kRsFirstBlockBytes = 2 * 1024;
constexpr std::size_t kRsBlockBytes = 256 * 1024;
} // namespace

QString Field::toString() const
{
    if (IsNull())
        return {};
    switch (value_.typeId()) {
    case QMetaType::Double: {
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3, not
        // 0.30000000000000004.
        QString s = QString::number(value_.toDouble(), 'g', 15);
        return s;
    }
    case QMetaType::Bool:
        return value_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value_.toByteArray());
    default:
        if (value_.userType() == qMetaTypeId<Money>())
            return value_.value<Money>().toPlain();
        return value_.toString();
    }
}

Money Field::toMoney() const
{
    // A column declared REAL, FLOAT or DOUBLE holds units; any other, ten-thousandths.
    // Asked for every amount a lookup shows, so read without a pattern.
    QStringView type(type_);
    while (!type.isEmpty() && (type.front() == u' ' || (type.front() >= u'\t' && type.front() <= u'\r')))
        type = type.mid(1);
    // Only the start of the declared type is compared, so DOUBLE PRECISION counts as units too; a
    // column with no declared type is read as ten-thousandths.
    const bool units = type.startsWith(u"REAL", Qt::CaseInsensitive) || type.startsWith(u"FLOAT", Qt::CaseInsensitive) ||
                       type.startsWith(u"DOUBLE", Qt::CaseInsensitive);
    return Money::fromDb(value_, units ? Money::Stored::Units : Money::Stored::TenThousandths);
}

// Null reads as 0. A text such as "12.7" is no whole number, so it goes through double and is cut
// to 12; text that is no number at all raises a type mismatch.
qint64 Field::toInt() const
{
    if (IsNull())
        return 0;
    bool ok = false;
    qint64 v = value_.toLongLong(&ok);
    if (!ok) {
        double d = value_.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw AppError(kTypeMismatchNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Type mismatch"));
        v = qint64(d);
    }
    return v;
}

double Field::toDouble() const
{
    if (IsNull())
        return 0;
    bool ok = false;
    double d = value_.toDouble(&ok);
    if (!ok)
        throw AppError(kTypeMismatchNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Type mismatch"));
    return d;
}

bool Field::toBool() const
{
    if (IsNull())
        return false;
    const QString s = value_.toString().trimmed();
    if (s.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0;
}

// Tries each format in turn and takes the first that fits the whole text: "2024-03-05" gives
// midnight of that day, and "3/5/2024" is read month first, as March 5. Null or unreadable text
// gives an invalid date-time rather than an error.
QDateTime Field::toDateTime() const
{
    if (IsNull())
        return {};
    if (value_.typeId() == QMetaType::QDateTime)
        return value_.toDateTime();
    if (value_.typeId() == QMetaType::QDate)
        return QDateTime(value_.toDate(), QTime(0, 0));
    const QString s = value_.toString().trimmed();
    for (const char *fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "MM/dd/yyyy",
                            "M/d/yyyy", "MM/dd/yyyy HH:mm:ss"}) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
        if (dt.isValid())
            return dt;
    }
    return {};
}

QDate Field::toDate() const
{
    // A stored date is read as a date: made a local date-time first, each
    // value would ask the system for its time zone.
    if (!IsNull() && value_.typeId() == QMetaType::QDate)
        return value_.toDate();
    if (!IsNull() && value_.typeId() == QMetaType::QString) {
        const QString s = value_.toString().trimmed();
        // Only the bare ISO shape is settled here, and its result is final: "2024-02-30" gives an
        // invalid date without trying the other formats. A text with a time after the date goes on
        // to toDateTime.
        if (s.size() == 10 && s[4] == u'-' && s[7] == u'-')
            return QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    }
    return toDateTime().date();
}

// ---- the stored rows --------------------------------------------------------------

namespace detail {

// Counts the cells of the packed bytes only; a row changed by setField may have become longer,
// which is why RowsView::Row::size looks in edited first.
int RowStore::cellCount(int row) const
{
    const char *p = rows[size_t(row)];
    return int(rsGetVarint(p));
}

// An edited row is answered wholly from its list, never partly from the bytes. Packed cells have
// no offsets, so reaching column 5 means stepping over five cells. A column beyond the row's cells
// gives an invalid variant, not an error, as rows may be shorter than the column list.
QVariant RowStore::value(int row, int column) const
{
    if (!edited.empty()) {
        auto e = edited.find(row);
        if (e != edited.end())
            return e->second.value(column);
    }
    const char *p = rows[size_t(row)];
    const int n = int(rsGetVarint(p));
    if (column < 0 || column >= n)
        return QVariant();
    for (int c = 0; c < column; ++c)
        p = rsSkip(p);
    return rsDecode(p, extras);
}

// Reads a whole row in one pass, where calling value() for each column would start again from the
// first cell every time.
QVariantList RowStore::rowValues(int row) const
{
    if (!edited.empty()) {
        auto e = edited.find(row);
        if (e != edited.end())
            return e->second;
    }
    const char *p = rows[size_t(row)];
    const int n = int(rsGetVarint(p));
    QVariantList out;
    out.reserve(n);
    for (int c = 0; c < n; ++c) {
        out.append(rsDecode(p, extras));
        p = rsSkip(p);
    }
    return out;
}

// Stores one packed row in a single piece. A row that does not fit in what is left of the current
// block starts a new one and the remainder stays unused; filled blocks are never moved or resized,
// so the pointers in rows stay valid.
void RowStore::commit(const std::string &bytes)
{
    if (bytes.size() > freeBytes) {
        // Blocks grow from small (most recordsets hold a few rows) to a
        // quarter of a megabyte; they are not cleared, every byte is written.
        const std::size_t next = blocks.empty() ? kRsFirstBlockBytes
                                                : std::min(kRsBlockBytes, 2 * blockBytes);
        // A row longer than the planned block gets a block of its own length, and growth goes on
        // from there: a first row of 5000 bytes takes a block of 5000, and the next block is
        // planned at 10000.
        const std::size_t size = std::max(next, bytes.size());
        blockBytes = size;
        blocks.push_back(std::unique_ptr<char[]>(new char[size]));
        free = blocks.back().get();
        freeBytes = size;
    }
    std::memcpy(free, bytes.data(), bytes.size());
    rows.push_back(free);
    free += bytes.size();
    freeBytes -= bytes.size();
}

// Appends one cell to out. Only 64-bit integers, doubles, texts and non-empty blobs are packed;
// other types, such as Money, dates and 32-bit integers, go whole into extras and the cell holds
// just their index, so they come back with the type they had.
void rsPutValue(std::string &out, const QVariant &v, std::vector<QVariant> &extras)
{
    if (!v.isValid()) {
        out.push_back(char(kRsEmpty));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
        rsPutInt(out, v.toLongLong());
        return;
    case QMetaType::Double: {
        const double d = v.toDouble();
        out.push_back(char(kRsReal));
        out.append(reinterpret_cast<const char *>(&d), sizeof d);
        return;
    }
    case QMetaType::QString:
        // The variant being null and the string inside it being null are separate cases, and each
        // gets the tag that rsDecode turns back into the same form.
        if (v.isNull()) {
            out.push_back(char(kRsNull));
        } else {
            const QString &s = *static_cast<const QString *>(v.constData());
            if (s.isNull()) {
                out.push_back(char(kRsNullText));
            } else {
                const QByteArray u = s.toUtf8();
                rsPutBytes(out, kRsText, u.constData(), std::size_t(u.size()));
            }
        }
        return;
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        if (!v.isNull() && !b.isEmpty()) {
            rsPutBytes(out, kRsBlob, b.constData(), std::size_t(b.size()));
            return;
        }
        break;
    }
    default:
        break;
    }
    // Kept as it is: its type is what its reader looks at.
    out.push_back(char(kRsExtra));
    // The index is written before the value is added, so it equals the place the value is about to
    // take: with three extras stored, the cell says 3.
    rsPutVarint(out, extras.size());
    extras.push_back(v);
}

void RowStore::appendValues(const QVariantList &values)
{
    // One buffer is reused for every row, so packing many rows does not allocate for each.
    std::string &out = scratch_;
    out.clear();
    rsPutVarint(out, quint64(values.size()));
    for (const QVariant &v : values)
        rsPutValue(out, v, extras);
    commit(out);
}


// Makes an independent copy with the same row numbers. The pointers in rows lead into this store's
// own blocks, so the bytes are packed afresh into the copy's; extras is copied in the same order
// because the cells refer to it by index.
std::shared_ptr<RowStore> RowStore::clone() const
{
    auto c = std::make_shared<RowStore>();
    c->columns = columns;
    c->types = types;
    c->extras = extras;
    c->edited = edited;
    c->rowids = rowids;
    c->dirty = dirty;
    c->rows.reserve(rows.size());
    std::string bytes;
    for (const char *start : rows) {
        const char *p = start;
        // A row's length is not stored, so it is found by stepping over its cells to the end.
        const int n = int(rsGetVarint(p));
        for (int i = 0; i < n; ++i)
            p = rsSkip(p);
        bytes.assign(start, std::size_t(p - start));
        c->commit(bytes);
    }
    return c;
}

// The answer is worked out on the first call, while uniqueNames is negative, and kept; the column
// names must therefore be final by then. Names differing only in case count as the same.
bool RowStore::namesUnique() const
{
    if (uniqueNames < 0) {
        uniqueNames = 1;
        for (int i = 0; i < columns.size() && uniqueNames; ++i)
            for (int j = 0; j < i; ++j)
                if (columns[i].compare(columns[j], Qt::CaseInsensitive) == 0) {
                    uniqueNames = 0;
                    break;
                }
    }
    return uniqueNames == 1;
}

// ---- the forward-only read ---------------------------------------------------------

Cursor::~Cursor()
{
    close();
}

// Moves to the next row, or closes the cursor when none is left. For a server's read a negative
// aheadRow means the rows of the batch in hand are being read; from 0 on it is the place in ahead,
// the rows already read on.
void Cursor::step()
{
    if (closed) {
        onRow = false;
        return;
    }
    if (stmt) {
        stepStatement();
        return;
    }
    // A server's rows: those in hand, then those still coming or read on.
    if (aheadRow < 0) {
        if (++row < rowCount) {
            onRow = true;
            return;
        }
        batch.reset();
        if (streaming) {
            nextFromServer();
            return;
        }
        aheadRow = -1;
        if (!ahead && !failure) {
            close();
            return;
        }
    }
    if (ahead && ++aheadRow < ahead->rowCount()) {
        onRow = true;
        return;
    }
    // A failure is raised only after the rows that came before it have been handed out. It is
    // copied first because close() resets it.
    if (failure) {
        const QSqlError e = *failure;
        close();
        if (cn)
            cn->raiseStatement(e, sql);
        throw AppError(-2147217900, QStringLiteral("Microsoft OLE DB Provider for SQLite"), e.databaseText());
    }
    close();
}


QVariant Cursor::value(int column) const
{
    if (stmt)
        return statementValue(stmt, column);
    if (aheadRow >= 0)
        return ahead->value(aheadRow, column);
    return serverCell(batch.get(), row, column);
}

// The flag is set before anything is released, so a second call, such as the destructor's after an
// explicit close, returns at once. Column names and types are left in place, and Recordset::Close
// still reads them afterwards.
void Cursor::close()
{
    if (closed)
        return;
    closed = true;
    onRow = false;
    stmt = nullptr;
    endStream();
    batch.reset();
    ahead.reset();
    failure.reset();
    query.finish();
    query = QSqlQuery();
}

} // namespace detail

// ---- rows for those who build results ----------------------------------------------

QVariant RowsView::Row::value(int column) const
{
    return store_->value(index_, column);
}

int RowsView::Row::size() const
{
    if (!store_->edited.empty()) {
        auto e = store_->edited.find(index_);
        if (e != store_->edited.end())
            return int(e->second.size());
    }
    return store_->cellCount(index_);
}

QVariantList RowsView::Row::toList() const
{
    return store_->rowValues(index_);
}

std::size_t RowsView::size() const
{
    return store_->rows.size();
}

// ---- the recordset ---------------------------------------------------------------------

Recordset::Recordset() : store_(std::make_shared<detail::RowStore>()) {}

Recordset::Recordset(QStringList columns, QStringList declaredTypes, std::vector<QVariantList> rows)
    : store_(std::make_shared<detail::RowStore>())
{
    // Missing types are filled with empty strings, so each column has one at its own index.
    while (declaredTypes.size() < columns.size())
        declaredTypes.append(QString());
    store_->columns = std::move(columns);
    store_->types = std::move(declaredTypes);
    store_->rows.reserve(rows.size());
    for (const QVariantList &row : rows)
        store_->appendValues(row);
}

Recordset::~Recordset() = default;
Recordset::Recordset(const Recordset &) = default;
Recordset &Recordset::operator=(const Recordset &) = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;

void Recordset::notForwardOnly(const char *what) const
{
    throw AppError(3251, QStringLiteral("ADODB.Recordset"),
                   QStringLiteral("A forward-only recordset does not support %1.").arg(QString::fromLatin1(what)));
}

// Gives this recordset its own store when another still shares it. Call it before every change,
// and before taking references or iterators into the store, since store_ may be replaced.
void Recordset::detach()
{
    if (store_.use_count() > 1)
        store_ = store_->clone();
}

// While identity_ holds, no filter or sort is in force, visible_ is unused and position and stored
// row are the same number.
int Recordset::visibleCount() const
{
    return identity_ ? store_->rowCount() : int(visible_.size());
}

bool Recordset::eof() const
{
    if (cursor_)
        return !cursor_->onRow;
    // A position before the first row counts as the end too, so a loop on eof() also stops after
    // MovePrevious has gone past the first row.
    return pos_ >= visibleCount() || pos_ < 0;
}

bool Recordset::BOF() const
{
    // No row has been passed and none is current: the read gave nothing at all.
    if (cursor_)
        return pos_ == 0 && !cursor_->onRow;
    return pos_ < 0 || visibleCount() == 0;
}

void Recordset::MoveFirst()
{
    if (cursor_) {
        // Already there before the first move; a forward-only read cannot go back.
        if (pos_ > 0)
            throw AppError(-2147217884, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Rowset does not support fetching backward."));
        return;
    }
    pos_ = 0;
}

// Stops one past the last row: with three rows the position goes 0, 1, 2, 3 and stays at 3. On a
// forward-only read pos_ counts the rows passed, and is raised only when the step did not throw.
void Recordset::MoveNext()
{
    if (cursor_) {
        if (cursor_->onRow) {
            cursor_->step();
            ++pos_;
        }
        return;
    }
    if (pos_ < visibleCount())
        ++pos_;
}

void Recordset::MovePrevious()
{
    if (cursor_)
        throw AppError(-2147217884, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Rowset does not support fetching backward."));
    if (pos_ >= 0)
        --pos_;
}

void Recordset::MoveLast()
{
    if (cursor_)
        notForwardOnly("MoveLast");
    // With no rows this gives -1, where both BOF() and eof() are true.
    pos_ = visibleCount() - 1;
}

// Takes a zero-based position among the visible rows, not a distance from the current one. It is
// not checked here; out of range, eof() is true and reading a field raises the no-current-record
// error.
void Recordset::Move(int index)
{
    if (cursor_)
        notForwardOnly("Move");
    pos_ = index;
}

int Recordset::RecordCount() const
{
    // A forward-only read does not know its length in advance, so -1 stands for unknown.
    return cursor_ ? -1 : visibleCount();
}

int Recordset::FieldCount() const
{
    return columnNames().size();
}

const QStringList &Recordset::columnNames() const
{
    return cursor_ ? cursor_->columns : store_->columns;
}

const QStringList &Recordset::declaredTypes() const
{
    return cursor_ ? cursor_->types : store_->types;
}

// When two columns share a name the first one wins; -1 means no such column.
int Recordset::indexOf(const QString &name) const
{
    const QStringList &columns = columnNames();
    // Names that match without regard to case are as long as each other
    // (case is folded unit by unit), so the length rules most out first.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].size() == name.size() && columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Turns the current position into the number of the stored row, which is what edited, dirty and
// rowids are keyed by.
int Recordset::rowIndex() const
{
    if (pos_ < 0 || pos_ >= visibleCount())
        rsNoCurrentRow();
    return visibleRow(pos_);
}

Field Recordset::Fields(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        rsNoItem();
    return Fields(i);
}

Field Recordset::Fields(int index) const
{
    const QStringList &columns = columnNames();
    if (index < 0 || index >= columns.size())
        rsNoItem();
    if (cursor_) {
        if (!cursor_->onRow)
            rsNoCurrentRow();
        return Field(columns[index], cursor_->value(index), cursor_->types.value(index));
    }
    return Field(columns[index], store_->value(rowIndex(), index), store_->types.value(index));
}

Field Recordset::fieldAt(int position, int column) const
{
    const QStringList &columns = columnNames();
    if (column < 0 || column >= columns.size())
        rsNoItem();
    return Field(columns[column], valueAt(position, column), declaredTypes().value(column));
}

// A forward-only read can answer only for the position it stands on, as the rows it has passed are
// not kept.
QVariant Recordset::valueAt(int position, int column) const
{
    if (cursor_) {
        if (position != pos_ || !cursor_->onRow)
            notForwardOnly("reading a row other than the current one");
        return cursor_->value(column);
    }
    if (position < 0 || position >= visibleCount())
        rsNoCurrentRow();
    return store_->value(visibleRow(position), column);
}

// Tests the rows visible now, so a second filter narrows the first and an earlier sort order is
// kept. The predicate gets this recordset itself, placed on the row in question; the new list
// replaces visible_ only after the loop, which still reads the old one.
void Recordset::Filter(std::function<bool(const Recordset &)> keep)
{
    if (cursor_)
        notForwardOnly("Filter");
    std::vector<int> kept;
    const int n = visibleCount();
    for (int i = 0; i < n; ++i) {
        pos_ = i;
        if (keep(*this))
            kept.push_back(visibleRow(i));
    }
    visible_ = std::move(kept);
    identity_ = false;
    pos_ = 0;
}

// Compares as trimmed text without regard to case, so "ab " matches "AB". A column that does not
// exist matches nothing and leaves the recordset empty instead of raising an error.
void Recordset::Filter(const QString &column, const QVariant &equals)
{
    const int c = indexOf(column);
    const QString want = equals.toString().trimmed();
    Filter([c, want](const Recordset &rs) {
        return c >= 0 && rs.valueAt(rs.pos_, c).toString().trimmed().compare(want, Qt::CaseInsensitive) == 0;
    });
}

// Returns to the stored order, so the effect of Sort goes as well as that of Filter.
void Recordset::ClearFilter()
{
    if (cursor_)
        notForwardOnly("Filter");
    visible_.clear();
    visible_.shrink_to_fit();
    identity_ = true;
    pos_ = 0;
}

// Takes column names separated by commas, each with an optional DESC, as in "Name DESC, Id"; names
// not found are skipped. Only the visible rows are reordered, through visible_; the stored rows
// stay where they are.
void Recordset::Sort(const QString &spec)
{
    if (cursor_)
        notForwardOnly("Sort");
    struct Key { int col; bool desc; };
    std::vector<Key> keys;
    for (const QString &part : spec.split(u',', Qt::SkipEmptyParts)) {
        const QStringList w = part.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        const int c = indexOf(w[0]);
        if (c < 0)
            continue;
        keys.push_back({c, w.size() > 1 && w[1].compare(u"DESC", Qt::CaseInsensitive) == 0});
    }
    const int n = visibleCount();
    // Without a list yet, one naming every row in stored order is made, since the sort works on
    // visible_.
    if (identity_) {
        visible_.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            visible_[size_t(i)] = i;
        identity_ = false;
    }
    // Each key is read once per row, not once per comparison.
    std::vector<std::vector<QVariant>> values(keys.size());
    std::vector<int> order(static_cast<size_t>(n));
    for (size_t k = 0; k < keys.size(); ++k) {
        values[k].reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            values[k].push_back(store_->value(visible_[size_t(i)], keys[k].col));
    }
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    // The sort is stable, so rows equal in every key keep the order they had before.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const QVariant &x = values[k][size_t(a)];
            const QVariant &y = values[k][size_t(b)];
            int cmp;
            // Nulls come first, or last under DESC: a null x against a filled y gives 0 - 1 = -1,
            // and two nulls are equal. Numbers compare as numbers only when both sides are;
            // otherwise it is by text, where "10" comes before "9".
            if (x.isNull() || y.isNull())
                cmp = int(!x.isNull()) - int(!y.isNull());
            else if ((x.typeId() == QMetaType::LongLong || x.typeId() == QMetaType::Double) &&
                     (y.typeId() == QMetaType::LongLong || y.typeId() == QMetaType::Double))
                cmp = x.toDouble() < y.toDouble() ? -1 : (x.toDouble() > y.toDouble() ? 1 : 0);
            else
                cmp = x.toString().compare(y.toString(), Qt::CaseInsensitive);
            if (cmp != 0)
                return keys[k].desc ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    std::vector<int> sorted(static_cast<size_t>(n));
    // The order holds places in the old list, not row numbers: a visible_ of 4, 7, 9 with an order
    // of 2, 0, 1 becomes 9, 4, 7.
    for (int i = 0; i < n; ++i)
        sorted[size_t(i)] = visible_[size_t(order[size_t(i)])];
    visible_ = std::move(sorted);
    pos_ = 0;
}

// Changes the value in memory only; on an updatable recordset the column is marked for a later
// Update(). The row is first unpacked into edited, since a new value may need more bytes than the
// old one had.
void Recordset::setField(const QString &name, const QVariant &value)
{
    if (cursor_)
        notForwardOnly("updating");
    const int c = indexOf(name);
    if (c < 0)
        rsNoItem();
    // Found before detach(), so a call without a current row throws before anything is copied.
    const int r = rowIndex();
    detach();
    auto e = store_->edited.find(r);
    if (e == store_->edited.end())
        e = store_->edited.emplace(r, store_->rowValues(r)).first;
    QVariantList &row = e->second;
    // A row stored with fewer cells than there are columns is filled up to the one being set.
    while (row.size() <= c)
        row.append(QVariant());
    row[c] = value;
    if (isUpdatable()) {
        std::vector<bool> &d = store_->dirty[r];
        d.resize(size_t(store_->columns.size()));
        d[size_t(c)] = true;
    }
}

void Recordset::appendRow(QVariantList row)
{
    if (cursor_)
        notForwardOnly("adding rows");
    while (row.size() < store_->columns.size())
        row.append(QVariant());
    detach();
    store_->appendValues(row);
    // With a filter or sort in force the new row has to be listed to be seen; it goes last,
    // without being tested or sorted in.
    if (!identity_)
        visible_.push_back(store_->rowCount() - 1);
}

void Recordset::AddNew()
{
    if (!isUpdatable() || cursor_)
        rsNoUpdate();
    detach();
    store_->appendValues(QVariantList(store_->columns.size()));
    // Keeps rowids in step with rows, one entry for each; Update() hands the entry to writeRow by
    // reference.
    store_->rowids.push_back(0);
    if (!identity_)
        visible_.push_back(store_->rowCount() - 1);
    pos_ = visibleCount() - 1;
}

// Writes the current row through the connection. detach() comes before the references to dirty and
// rowids are taken, as it may replace the store they lead into.
void Recordset::Update()
{
    if (!isUpdatable() || !cn_ || cursor_)
        rsNoUpdate();
    const int r = rowIndex();
    detach();
    QVariantList row = store_->rowValues(r);
    std::vector<bool> &d = store_->dirty[r];
    d.resize(size_t(store_->columns.size()));
    cn_->writeRow(table_, store_->columns, row, d, store_->rowids[size_t(r)]);
    // The marks are cleared only once writeRow has returned; if it throws, they are still there
    // for another Update().
    std::fill(d.begin(), d.end(), false);
}

void Recordset::Close()
{
    if (cursor_)
        cursor_->close();
    // A new store is made instead of emptying the old one, so copies that share it keep their
    // rows. Names and types are read before the cursor is let go, since a forward-only recordset
    // has them there.
    auto fresh = std::make_shared<detail::RowStore>();
    fresh->columns = columnNames();
    fresh->types = declaredTypes();
    cursor_.reset();
    store_ = std::move(fresh);
    visible_.clear();
    identity_ = true;
    pos_ = 0;
}

// Shows all stored rows in stored order, whatever Filter or Sort has made visible, with edited
// values included.
RowsView Recordset::rows() const
{
    if (cursor_)
        notForwardOnly("reading its rows whole");
    return RowsView(store_);
}

} // namespace orl::db


#pragma once
// Recordsets in the two shapes the program reads: client-side, every row read
// into memory when the query runs, so the record count is known before the
// first row is read; and forward-only, for callers that read each row once
// (reports, exports), which keeps no row it has passed.
//
// The rows of a client-side recordset are kept as encoded cells in large
// blocks (SQLite's own UTF-8 text, integers in as few bytes as they need), not
// as a list of QVariants per row: a value becomes a QVariant when it is read.
// Copies share the rows until one of them changes a value.
#include "platform/base/Money.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct pg_result;

namespace orl::db {

class Connection;

namespace detail {
struct RowStore;
struct Cursor;
// A result of libpq's, freed with it.
struct ServerResultFree {
    void operator()(pg_result *result) const noexcept;
};
using ServerResult = std::unique_ptr<pg_result, ServerResultFree>;
} // namespace detail

// One field of the current row: name, value, declared type and Null.
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value, QString declaredType)
        : name_(std::move(name)), value_(std::move(value)), type_(std::move(declaredType)) {}

    const QString &Name() const { return name_; }
    const QVariant &Value() const { return value_; }
    const QString &Type() const { return type_; }
    bool IsNull() const { return !value_.isValid() || value_.isNull(); }

    // The value appended to empty text: Null gives "", a number its plain form.
    QString toString() const;
    // A REAL reads as whole units only from a column declared REAL.
    Money toMoney() const;
    qint64 toInt() const;
    double toDouble() const;
    bool toBool() const;
    QDate toDate() const;
    QDateTime toDateTime() const;

private:
    QString name_;
    QVariant value_;
    QString type_;
};

class Recordset;

// The rows of a client-side recordset in their stored order, for those who
// build results from them: rows()[i][c] is one value, a row converts to a
// QVariantList, and the rows can be walked with a range for.
class RowsView {
public:
    class Row {
    public:
        Row(const detail::RowStore *store, int index) : store_(store), index_(index) {}
        QVariant operator[](int column) const { return value(column); }
        QVariant value(int column) const;
        QVariant at(int column) const { return value(column); }
        int size() const;
        QVariantList toList() const;
        operator QVariantList() const { return toList(); }

    private:
        const detail::RowStore *store_;
        int index_;
    };
    class iterator {
    public:
        iterator(const detail::RowStore *store, int index) : store_(store), index_(index) {}
        Row operator*() const { return Row(store_, index_); }
        iterator &operator++() { ++index_; return *this; }
        bool operator!=(const iterator &o) const { return index_ != o.index_; }
        bool operator==(const iterator &o) const { return index_ == o.index_; }

    private:
        const detail::RowStore *store_;
        int index_;
    };

    explicit RowsView(std::shared_ptr<const detail::RowStore> store) : store_(std::move(store)) {}
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    Row operator[](std::size_t i) const { return Row(store_.get(), int(i)); }
    iterator begin() const { return iterator(store_.get(), 0); }
    iterator end() const { return iterator(store_.get(), int(size())); }

private:
    std::shared_ptr<const detail::RowStore> store_;
};

class Recordset {
public:
    Recordset();
    Recordset(QStringList columns, QStringList declaredTypes, std::vector<QVariantList> rows);
    ~Recordset();
    Recordset(const Recordset &);
    Recordset &operator=(const Recordset &);
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;

    // Navigation
    // (EOF is a C macro, hence the lower-case name.)
    bool eof() const;
    bool BOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // -1 for a forward-only read, as its rows are not counted ahead.
    int RecordCount() const;
    int AbsolutePosition() const { return pos_; }
    void Move(int index);
    bool isForwardOnly() const { return cursor_ != nullptr; }

    // Fields of the current row, by name without regard to case, or by index.
    int FieldCount() const;
    bool HasField(const QString &name) const { return indexOf(name) >= 0; }
    int indexOf(const QString &name) const;
    Field Fields(const QString &name) const;
    Field Fields(int index) const;
    QString text(const QString &name) const { return Fields(name).toString(); }
    Money money(const QString &name) const { return Fields(name).toMoney(); }
    const QStringList &columnNames() const;
    const QStringList &declaredTypes() const;

    // A field of any row (0 to RecordCount() - 1 in the current filter and
    // order) without moving the current row; for views that show the rows.
    Field fieldAt(int position, int column) const;
    QVariant valueAt(int position, int column) const;

    // Client-side filter and sort over the rows read.
    void Filter(std::function<bool(const Recordset &)> keep);
    void Filter(const QString &column, const QVariant &equals);
    void ClearFilter();
    // "Col1 DESC, Col2" — text compares without regard to case.
    void Sort(const QString &spec);

    // Updatable form: field assignment, AddNew and Update write the rows
    // back to the table the recordset was opened on.
    bool isUpdatable() const { return !table_.isEmpty(); }
    void setField(const QString &name, const QVariant &value);
    void AddNew();
    void Update();
    void Close();

    // Rows for those who build results (stand-in procedures, reports).
    RowsView rows() const;
    void appendRow(QVariantList row);

private:
    friend class Connection;
    int rowIndex() const;
    int visibleCount() const;
    int visibleRow(int position) const { return identity_ ? position : visible_[size_t(position)]; }
    void detach();
    [[noreturn]] void notForwardOnly(const char *what) const;

    std::shared_ptr<detail::RowStore> store_;
    std::shared_ptr<detail::Cursor> cursor_;   // a forward-only read
    std::vector<int> visible_;                 // when filtered or sorted
    bool identity_ = true;                     // every row, in stored order
    int pos_ = 0;

    // updatable form
    Connection *cn_ = nullptr;
    QString table_;
};

} // namespace orl::db

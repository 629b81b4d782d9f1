#pragma once
// Client-side recordsets: every row is read into memory when the query runs,
// so the record count is known before the first row is read.
#include "platform/base/Money.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace orl::db {

class Connection;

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

class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QStringList declaredTypes, std::vector<QVariantList> rows);

    // Navigation
    // (EOF is a C macro, hence the lower-case name.)
    bool eof() const { return pos_ >= int(visible_.size()) || pos_ < 0; }
    bool BOF() const { return pos_ < 0 || visible_.empty(); }
    void MoveFirst() { pos_ = 0; }
    void MoveNext() { if (pos_ < int(visible_.size())) ++pos_; }
    void MovePrevious() { if (pos_ >= 0) --pos_; }
    void MoveLast() { pos_ = int(visible_.size()) - 1; }
    int RecordCount() const { return int(visible_.size()); }
    int AbsolutePosition() const { return pos_; }
    void Move(int index) { pos_ = index; }

    // Fields of the current row, by name without regard to case, or by index.
    int FieldCount() const { return columns_.size(); }
    bool HasField(const QString &name) const { return indexOf(name) >= 0; }
    int indexOf(const QString &name) const;
    Field Fields(const QString &name) const;
    Field Fields(int index) const;
    QString text(const QString &name) const { return Fields(name).toString(); }
    Money money(const QString &name) const { return Fields(name).toMoney(); }
    const QStringList &columnNames() const { return columns_; }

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
    const std::vector<QVariantList> &rows() const { return rows_; }
    void appendRow(QVariantList row);

private:
    friend class Connection;
    const QVariantList &currentRow() const;
    int rowIndex() const;

    QStringList columns_;
    QStringList types_;
    std::vector<QVariantList> rows_;
    std::vector<int> visible_;
    int pos_ = 0;

    // updatable form
    Connection *cn_ = nullptr;
    QString table_;
    std::vector<qint64> rowids_;             // rowid per row, 0 for an added row
    std::vector<std::vector<bool>> dirty_;   // per row, per column
};

} // namespace orl::db

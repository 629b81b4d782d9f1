/*
 * Shows a recordset as a read-only table, with empty filler rows when it has no records.
 * setRecordset replaces the data, the row counts and the alignments inside one model reset, and
 * the other methods answer from that state. The filler rows count as rows for the view but have no
 * record behind them.
 */
#include "controls/RecordsetModel.h"

namespace orl::controls {

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(orl::db::Recordset rs, int blankRows)
{
    beginResetModel();
    rs_ = std::move(rs);
    rows_ = qMax(0, rs_.RecordCount());
    // With blankRows 20, an empty recordset shows 20 rows and one of 3 records shows 3.
    blank_ = rows_ == 0 ? blankRows : 0;
    // Alignments belong to the recordset being replaced, so setColumnAlignment has to be called
    // again after each setRecordset or clear.
    alignment_.clear();
    endResetModel();
}

void RecordsetModel::clear()
{
    setRecordset(orl::db::Recordset());
}

void RecordsetModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    alignment_.insert(column, alignment);
    // Without rows or with a column out of range there is no valid index to report; the alignment
    // is kept all the same.
    if (rowCount() > 0 && column >= 0 && column < columnCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

QString RecordsetModel::text(int row, int column) const
{
    // Checked against rows_ and not rowCount(), so a filler row gives an empty text instead of
    // reading past the records.
    if (row < 0 || row >= rows_ || column < 0 || column >= rs_.FieldCount())
        return QString();
    return rs_.fieldAt(row, column).toString();
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_ + blank_;
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rs_.FieldCount();
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        auto a = alignment_.constFind(index.column());
        return a == alignment_.constEnd() ? QVariant() : QVariant(int(a.value()));
    }
    default:
        return QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QString();
    return section >= 0 && section < rs_.FieldCount() ? QVariant(rs_.columnNames()[section]) : QVariant();
}

} // namespace orl::controls

#pragma once
// The rows of a listing as the grid shows them: a table model over the
// recordset the query returned. A cell's text is made when the grid paints
// it, so a long listing shows its first rows without a copy of every cell.
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>

namespace orl::controls {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);

    // The rows and columns to show; `blankRows` empty rows when there are none.
    void setRecordset(orl::db::Recordset rs, int blankRows = 0);
    void clear();
    const orl::db::Recordset &recordset() const { return rs_; }
    // The alignment of every cell of a column, until the next setRecordset.
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // The shown text of a cell, as the grid shows it.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    orl::db::Recordset rs_;
    int rows_ = 0;
    int blank_ = 0;
    QHash<int, Qt::Alignment> alignment_;
};

} // namespace orl::controls

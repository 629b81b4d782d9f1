#pragma once
// The cells of a listing's grid. The Fusion style lays out a cell's text
// three times for one painting (its size, its elision, its drawing), and a
// listing's first screen is mostly that. A cell whose text fits on its line
// is laid out once here and drawn where that style draws it; the style still
// draws the cell's background and selection. Anything else (a text to elide
// or wrap, a check, an icon, the focus frame, another style) is left to the
// style, so every cell shows the same pixels as before.
#include <QStyledItemDelegate>

namespace orl::controls {

class ListingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace orl::controls

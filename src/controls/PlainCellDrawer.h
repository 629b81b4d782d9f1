#pragma once
// The cells of a list or grid whose first screen is mostly text: the search
// listings and the check voucher's vouchers to pay. The Fusion style lays out
// a cell's text several times for one painting (to place it, to see whether
// it must be cut short, then to draw it). A cell of plain text is laid out
// once here (twice when it is cut short) and drawn with the style's own calls
// in the same place, so it shows the same pixels. Every other cell (a tick,
// an icon, the focus frame, a text on more than one line, another style) is
// the style's.
#include <QStyledItemDelegate>

namespace orl::controls {

class PlainCellDrawer : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool drawPlain(QPainter *painter, const QStyleOptionViewItem &option) const;
};

} // namespace orl::controls

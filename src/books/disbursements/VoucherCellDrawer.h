#pragma once
// The cells of the check voucher form's list of vouchers to pay. A cell of
// plain text is laid out once (twice when it is cut short) where the style's
// own drawing lays it out several times over (to place it, to see whether it
// must be cut short, then to draw it); it is drawn with the same calls in the
// same place, so it shows the same pixels. Every other cell (a tick, a
// selected or focused cell, a text on more than one line) is the style's.
#include <QStyledItemDelegate>

namespace cdbbook {

class VoucherCellDrawer : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool drawPlain(QPainter *painter, const QStyleOptionViewItem &option) const;
};

} // namespace cdbbook

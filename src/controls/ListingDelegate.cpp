/*
 * Paints a cell by one of two routes, chosen before anything is drawn. A cell that passes the
 * tests on its option and whose text makes one fitting line is painted in two layers: the style
 * draws it emptied of text, then the finished layout goes on top. Otherwise the base delegate gets
 * the caller's untouched option and paints the whole cell.
 */
#include "controls/ListingDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

namespace orl::controls {

void ListingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();

    // Wrapping is masked out since a wrapping cell still qualifies when its text makes a single
    // line. The equality then refuses any other feature, such as a check or an icon.
    const auto features = opt.features & ~QStyleOptionViewItem::WrapText;
    const bool plain = !opt.text.isEmpty() && features == QStyleOptionViewItem::HasDisplay
                       && qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0
                       && opt.decorationPosition == QStyleOptionViewItem::Left && opt.direction == Qt::LeftToRight
                       && !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing))
                       && style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &opt, widget);
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // The text's box: the whole cell less the focus frame's margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(opt.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap
                                                                          : QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    const bool oneLine = line.isValid();
    if (oneLine)
        line.setLineWidth(textRect.width());
    // A second line means the text wrapped or holds a line break. It has to be asked for before
    // endLayout, which closes the layout to new lines.
    const bool more = oneLine && layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine || more || line.naturalTextWidth() > textRect.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // The background and the selection as the style draws them, without the text.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // Disabled wins over inactive: only an enabled cell is checked for an active window.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // Only the top is taken from this rectangle. The layout already aligns the text across the
    // line's width, so using its left as well would shift right-aligned text twice.
    const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), layoutRect.top()));
    painter->restore();
}

} // namespace orl::controls

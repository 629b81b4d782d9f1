#include "controls/PlainCellDrawer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <optional>

namespace orl::controls {

namespace {

const QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

void PlainCellDrawer::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!drawPlain(painter, opt))
        styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

// The steps of the style's own drawing of an item, with the text laid out
// once; false, having drawn nothing, for a cell it does not cover.
bool PlainCellDrawer::drawPlain(QPainter *p, const QStyleOptionViewItem &opt) const
{
    const QStyle *style = styleOf(opt);
    // Only the style known to draw an item this way: another (a platform's
    // own, a style sheet, a proxy over this one) may draw it otherwise.
    if (qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        return false;
    if (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        return false;
    // A cell selected alone has its text's box highlighted, measured by the
    // style; a row selected as a whole is highlighted over every cell.
    if ((opt.state & QStyle::State_Selected) && !opt.showDecorationSelected)
        return false;
    if (opt.direction != Qt::LeftToRight || opt.text.contains(QChar::LineSeparator) || opt.text.contains(u'\n'))
        return false;
    const bool wraps = opt.features & QStyleOptionViewItem::WrapText;

    // An empty cell is its background alone. Otherwise: where the text goes;
    // with the highlight over the whole cell the text has the whole cell,
    // whatever its length, so it is placed without measuring it.
    std::optional<QTextLayout> layout;
    QPointF at;
    if (!opt.text.isEmpty()) {
        QRect textRect;
        if (opt.showDecorationSelected) {
            QStyleOptionViewItem unmeasured = opt;
            unmeasured.text.clear();
            textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &unmeasured, opt.widget);
        } else {
            textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        }
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        textRect.adjust(margin, 0, -margin, 0);

        QTextOption textOption;
        textOption.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        auto layOut = [&](const QString &text) {
            layout.emplace(text, opt.font);
            layout->setTextOption(textOption);
            layout->beginLayout();
            int lines = 0;
            qreal height = 0;
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(textRect.width());
                line.setPosition(QPointF(0, height));
                height += line.height();
                ++lines;
            }
            layout->endLayout();
            return lines == 1;
        };
        if (!layOut(opt.text))
            return false;
        // The text's place is that of its whole line; a text too long for
        // the cell is cut short as the style cuts it and drawn there (a
        // wrapped one the style breaks its own way).
        at = QPointF(textRect.x(), QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment,
                                                       layout->boundingRect().size().toSize(), textRect)
                                       .top());
        if (layout->lineAt(0).naturalTextWidth() > textRect.width() &&
            (wraps || !layOut(QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()))))
            return false;
    }

    p->save();
    p->setClipRegion(p->hasClipping() ? (p->clipRegion() & opt.rect) : QRegion(opt.rect));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, opt.widget);
    if (layout) {
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        p->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        layout->draw(p, at);
    }
    p->restore();
    return true;
}

} // namespace orl::controls

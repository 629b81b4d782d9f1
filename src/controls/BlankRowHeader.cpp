#include "controls/BlankRowHeader.h"

#include <QEvent>

namespace orl::controls {

BlankRowHeader::BlankRowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    // As the table view makes its own row header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize BlankRowHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (!size_.isValid())
        size_ = QHeaderView::sectionSizeFromContents(logicalIndex);
    return size_;
}

bool BlankRowHeader::event(QEvent *event)
{
    // The font or the style decides the size: forgotten before the header
    // itself works out its size again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        size_ = QSize();
    return QHeaderView::event(event);
}

} // namespace orl::controls

/*
 * Sizes a grid to its heading table, then fills it from left to right.
 */
#include "books/GridHeadings.h"

#include "controls/ctlGrid.h"

namespace books {

void setHeadings(ctlGrid *grid, std::initializer_list<GridHeading> headings)
{
    grid->setCols(qint16(headings.size()));
    qint16 c = 0;
    for (const GridHeading &h : headings) {
        // A width of 0 is still set; only negative ones are skipped.
        if (h.width >= 0)
            grid->SetColWidth(c, h.width);
        grid->SetText(0, c, QString::fromUtf8(h.caption));
        ++c;
    }
}

} // namespace books

#pragma once
// A grid's heading row written from one table: each column's caption beside
// its width, so that the two can never drift apart by a column.
#include <QtGlobal>

#include <initializer_list>

class ctlGrid;

namespace books {

// One column's heading: its caption and its width in twips; a negative width
// leaves the grid's own.
struct GridHeading {
    const char *caption;
    qint16 width;
};

// The grid gets one column per heading, from column 0, each captioned in row 0
// and given its width.
void setHeadings(ctlGrid *grid, std::initializer_list<GridHeading> headings);

} // namespace books

#include "books/GridHeadings.h"
#include "controls/ctlGrid.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_grid_headings {

// Each caption lands over the width given beside it, column 0 included; a
// negative width keeps what the grid had, and the grid ends with as many
// columns as headings.
TEST(GridHeadings, EachCaptionOverItsOwnWidth)
{
    ctlGrid grid;
    grid.setCols(6);
    grid.SetColWidth(2, 1234);
    books::setHeadings(&grid, {{"#", 250}, {"Code", 1500}, {"Kept", -1}, {"Amount", 2010}});
    ASSERT_EQ(grid.Cols(), 4);
    const struct {
        qint16 col;
        const char *caption;
        qint16 width;
    } want[] = {{0, "#", 250}, {1, "Code", 1500}, {2, "Kept", 1234}, {3, "Amount", 2010}};
    for (const auto &w : want) {
        EXPECT_EQ(grid.GetText(0, w.col), QString::fromLatin1(w.caption)) << w.col;
        EXPECT_EQ(grid.GetColWidth(w.col), w.width) << w.col;
    }
}

} // namespace orltest_test_grid_headings

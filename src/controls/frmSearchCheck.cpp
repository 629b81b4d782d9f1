/*
 * Configures a SearchListing for picking a check and returns the picked row's column 2 through
 * ResultCode. Enter in the search box goes through the same selection as the Select button, and
 * one window serves all callers of Default().
 */
#include "controls/frmSearchCheck.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
SearchListing::Traits frmSearchCheckTraits()
{
    SearchListing::Traits t;
    t.clientWidth = 10905;
    t.clientHeight = 6990;
    t.widths = {200, 2750, 1000, 1250, 1250, 1500};
    t.readOnlySearch = true;
    t.searchBox = {330, 645, 8415, 375};
    t.frame = {330, 1080, 8415, 5175};
    t.grid = {135, 270, 8160, 4530};
    t.totalCap = {5610, 4830, 1455, 225};
    t.total = {7140, 4830, 1155, 225};
    t.select = {8880, 1380, 1815, 480};
    t.cancel = {8880, 1920, 1815, 480};
    t.band = {0, 0, 11055, 510};
    t.title = {1800, 90, 8895, 345};
    return t;
}
} // namespace

frmSearchCheck::frmSearchCheck(QWidget *parent) : SearchListing(QStringLiteral("frmSearchCheck"), frmSearchCheckTraits(), parent)
{
    setTabOrder(txtSearchStr, grdDispWindow);
    setTabOrder(grdDispWindow, chkAutoSearch);
    setTabOrder(chkAutoSearch, cmdCancel);
    setTabOrder(cmdCancel, cmdSelect);
}

frmSearchCheck &frmSearchCheck::Default()
{
    static frmSearchCheck *w = new frmSearchCheck;
    return *w;
}

void frmSearchCheck::searchBoxEnter()
{
    // The row count includes the header, so more than 1 means there is at least one row to take.
    if (gridRows() > 1)
        cmdSelect_Click();
}

void frmSearchCheck::cmdSelect_Click()
{
    // Listed rows start at 1; without a current one the window stays open and ResultCode is left
    // alone.
    const int r = currentRow();
    if (r < 1)
        return;
    ResultCode = gridCols() > 2 ? cell(r, 2) : QString();
    closeWithResult(true);
}

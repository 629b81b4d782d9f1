#include "controls/frmSearchWTax.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
SearchListing::Traits frmSearchWTaxTraits()
{
    SearchListing::Traits t;
    t.clientWidth = 10260;
    t.clientHeight = 6810;
    t.totalCaption = QStringLiteral("Total Records:");
    t.widths = {5, 1500, 3000, 1500};
    t.fillColumn = 1;
    t.searchBox = {330, 645, 8415, 375};
    t.frame = {330, 1080, 8415, 5175};
    t.grid = {135, 270, 8160, 4530};
    t.select = {9000, 675, 1185, 405};
    t.cancel = {9000, 1170, 1185, 405};
    // The title ends inside this narrower window, so that a long caption
    // ("WITHHOLDING Tax CODES") is not cut at its edge; the check box sits
    // under the frame, clear of the count at the frame's foot.
    t.title = {1845, 90, 8265, 345};
    t.autoSearchBox = {6900, 6405, 1365, 345};
    return t;
}
} // namespace

frmSearchWTax::frmSearchWTax(QWidget *parent) : SearchListing(QStringLiteral("frmSearchWTax"), frmSearchWTaxTraits(), parent)
{
    setTabOrder(cmdCancel, txtSearchStr);
    setTabOrder(txtSearchStr, cmdSelect);
    setTabOrder(cmdSelect, grdDispWindow);
    setTabOrder(grdDispWindow, chkAutoSearch);
}

frmSearchWTax &frmSearchWTax::Default()
{
    static frmSearchWTax *w = new frmSearchWTax;
    return *w;
}

void frmSearchWTax::cmdSelect_Click()
{
    const int r = currentRow();
    if (r < 1)
        return;
    ResultCode = gridCols() > 1 ? cell(r, 1) : QString();
    closeWithResult(true);
}

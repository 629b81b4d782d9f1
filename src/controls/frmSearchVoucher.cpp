/*
 * Offers vouchers for picking and hands back up to six columns of the chosen row, not just its
 * code. Text in the search box takes priority over the current row, and a text that matches no row
 * is returned as the code itself. Both ways of taking a row go through takeRow, which fills the
 * results and logs the pick.
 */
#include "controls/frmSearchVoucher.h"

#include "core/module1_logs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "controls/RecordsetModel.h"

#include <QTableView>

namespace {
SearchListing::Traits frmSearchVoucherTraits()
{
    SearchListing::Traits t;
    t.clientWidth = 10905;
    t.clientHeight = 6540;
    t.autoSearch = false;
    t.helpTip = false;
    t.widths = {200, 1000, 4000, 1250, 1250};
    t.blankRowWhenEmpty = true;
    t.searchBox = {330, 645, 8415, 375};
    t.frame = {330, 1080, 8415, 5175};
    t.grid = {135, 270, 8160, 4500};
    t.totalCap = {5520, 4830, 1515, 225};
    t.total = {7140, 4830, 1155, 225};
    t.select = {8880, 1380, 1815, 480};
    t.cancel = {8880, 1920, 1815, 480};
    return t;
}
} // namespace

frmSearchVoucher::frmSearchVoucher(QWidget *parent)
    : SearchListing(QStringLiteral("frmSearchVoucher"), frmSearchVoucherTraits(), parent)
{
    setTabOrder(grdDispWindow, cmdCancel);
    setTabOrder(cmdCancel, cmdSelect);
    setTabOrder(cmdSelect, txtSearchStr);
}

frmSearchVoucher &frmSearchVoucher::Default()
{
    static frmSearchVoucher *w = new frmSearchVoucher;
    return *w;
}

void frmSearchVoucher::resetResults()
{
    // The base clears its own results, and the six extra columns kept by this class follow.
    SearchListing::resetResults();
    clearColumns();
}

void frmSearchVoucher::clearColumns()
{
    ResultCode1.clear();
    ResultCode2.clear();
    ResultCode3.clear();
    ResultCode4.clear();
    ResultCode5.clear();
    ResultCode6.clear();
}

void frmSearchVoucher::afterRefresh()
{
    // The AP voucher list keeps the default alignment of column 4.
    if (lblSTitle->text().trimmed() == QStringLiteral("Accounts Payable Vouchers") || gridCols() <= 4)
        return;
    // Index 3 here is the column that cell() numbers 4, hence the check above for more than four
    // columns.
    gridModel()->setColumnAlignment(3, Qt::AlignRight | Qt::AlignTop);
}

void frmSearchVoucher::searchBoxDown()
{
    setCurrentRow(topVisibleRow());
    grdDispWindow->setFocus(Qt::TabFocusReason);
}

void frmSearchVoucher::searchBoxEnter()
{
    if (gridRows() > 1) {
        // Set first because cmdSelect_Click tries the current row before the others.
        setCurrentRow(topVisibleRow());
        cmdSelect_Click();
    }
}

void frmSearchVoucher::takeRow(int row)
{
    ResultCode = gridCols() > 1 ? cell(row, 1) : QString();
    QString *results[] = {&ResultCode1, &ResultCode2, &ResultCode3, &ResultCode4, &ResultCode5, &ResultCode6};
    // Column n goes to ResultCode n. With gridCols() at 4, the first three are filled and the last
    // three emptied, so nothing stays from an earlier pick.
    for (int n = 1; n <= 6; ++n)
        *results[n - 1] = gridCols() > n ? cell(row, n) : QString();
    module1::SaveUserLog(QStringLiteral("Selected Voucher: ") + ResultCode);
}

void frmSearchVoucher::cmdSelect_Click()
{
    const QString typed = txtSearchStr->text().trimmed();
    if (!typed.isEmpty()) {
        // The text names a listed row (moving in the grid writes its column 1
        // into the box): that row's columns come back with it.
        int match = 0;
        const int cur = currentRow();
        // The current row is tried first so that duplicates resolve to the user's choice: if rows
        // 2 and 5 both hold "1001" and row 5 is current, row 5 is taken.
        if (cur >= 1 && gridCols() > 1 && cell(cur, 1).trimmed() == typed)
            match = cur;
        // Starts below the header and stops at the first match. Apart from outer spaces, the text
        // must match exactly, including case.
        for (int r = 1; !match && r < gridRows() && gridCols() > 1; ++r)
            if (cell(r, 1).trimmed() == typed)
                match = r;
        if (match) {
            takeRow(match);
        } else {
            // The extra columns are cleared because no row stands behind a typed code.
            ResultCode = typed;
            clearColumns();
        }
        closeWithResult(true);
        return;
    }
    // Reached only with an empty box, when the current row alone decides.
    const int r = currentRow();
    if (r < 1)
        return;
    takeRow(r);
    closeWithResult(true);
}

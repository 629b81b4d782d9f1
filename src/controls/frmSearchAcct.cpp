/*
 * Adapts SearchListing to account lookups by giving it a layout, its own query and its own way of
 * taking a row. A pick leaves the code in ResultCode and the title in ResultDesc, and callers
 * share the one window that Default() returns. The query has two sources: the caller's Query, or a
 * fixed select for the master listing.
 */
#include "controls/frmSearchAcct.h"

#include "controls/ListingQuery.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"

#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTableView>

namespace {
SearchListing::Traits frmSearchAcctTraits()
{
    SearchListing::Traits t;
    t.clientWidth = 10905;
    t.clientHeight = 6990;
    t.widths = {200, 5300, 1200, 1000};
    // Each part keeps clear of the next: the search box ends above the
    // frame's caption, the grid starts below it and ends above the count.
    t.searchBox = {360, 645, 8415, 375};
    t.frame = {330, 1080, 8415, 5175};
    t.grid = {135, 270, 8145, 4500};
    t.totalCap = {5520, 4830, 1515, 225};
    t.total = {7140, 4830, 1155, 225};
    t.select = {8880, 1200, 1815, 480};
    t.cancel = {8880, 1740, 1815, 480};
    t.band = {0, 0, 10965, 510};
    return t;
}
const QString kMaster = QStringLiteral("Account Codes Master");
} // namespace

frmSearchAcct::frmSearchAcct(QWidget *parent) : SearchListing(QStringLiteral("frmSearchAcct"), frmSearchAcctTraits(), parent)
{
    setTabOrder(txtSearchStr, grdDispWindow);
    setTabOrder(grdDispWindow, chkAutoSearch);
    setTabOrder(chkAutoSearch, cmdCancel);
    setTabOrder(cmdCancel, cmdSelect);
    // The count stands at the foot of the frame; "AutoSearch" goes below it.
    chkAutoSearch->setGeometry(orl::forms::tx(6900), orl::forms::ty(6330), orl::forms::tx(1365), orl::forms::ty(345));
}

frmSearchAcct &frmSearchAcct::Default()
{
    // Built on the first call with no parent, so no other widget's destruction takes it along;
    // later calls return the same object.
    static frmSearchAcct *w = new frmSearchAcct;
    return *w;
}

void frmSearchAcct::resetResults()
{
    // ResultDesc belongs to this class alone, so it is cleared here beside the base's own results;
    // otherwise an earlier title could outlive its code.
    SearchListing::resetResults();
    ResultDesc.clear();
}

orl::db::Recordset frmSearchAcct::runQuery()
{
    const QString crit = module1::ATrim(Criteria);
    // The box only decides which branch runs, while the pattern comes from Criteria: "CASH" there
    // binds "CASH%" and finds titles that begin with it.
    if (SearchCaption == kMaster && !txtSearchStr->text().isEmpty())
        return module1::Connection->Open(
            QStringLiteral("select Description [Account Title], Code, Type from acctcode "
                           "where mast_dept = 'MAS' and description like ?"),
            {crit + QStringLiteral("%")});
    return orl::controls::runListingQuery(*module1::Connection, Query, crit);
}

void frmSearchAcct::cmdSelect_Click()
{
    const int r = currentRow();
    if (r < 1)
        return;
    // Columns count from 0, so column 2 exists only when there are at least three.
    ResultCode = gridCols() > 2 ? cell(r, 2) : QString();
    ResultDesc = gridCols() > 1 ? cell(r, 1) : QString();
    closeWithResult(true);
}

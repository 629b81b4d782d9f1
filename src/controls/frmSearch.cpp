#include "controls/frmSearch.h"

#include "core/ErrTrail.h"
#include "platform/forms/Input.h"
#include "platform/forms/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
SearchListing::Traits frmSearchTraits()
{
    SearchListing::Traits t;
    t.designCaption = QStringLiteral("Search Listing");
    t.clientWidth = 8955;
    t.clientHeight = 6870;
    t.properCaseCompany = false;
    t.totalCaption = QStringLiteral("Total Patients Listed");
    t.widths = {200, 4150, 1500};
    t.blankRowWhenEmpty = true;
    t.clearKeyTypedOnRowChange = false;
    t.fillOnGridFocus = false;
    t.searchBox = {315, 645, 6555, 375};
    t.frame = {330, 1095, 6525, 5175};
    t.grid = {0, 120, 6495, 4650};
    // Wide to the left: the count's caption names the listing, right-aligned.
    t.totalCap = {120, 4830, 5055, 225};
    t.total = {5250, 4830, 1155, 225};
    t.select = {7020, 1230, 1815, 480};
    t.cancel = {7020, 2310, 1815, 480};
    t.band = {0, 0, 8985, 510};
    t.title = {-45, 90, 8235, 345};
    return t;
}
} // namespace

frmSearch::frmSearch(QWidget *parent) : SearchListing(QStringLiteral("frmSearch"), frmSearchTraits(), parent)
{
    cmdNewPay = addButton(QStringLiteral("cmdNewPay"), QStringLiteral("&New Payable"), QRect(7020, 1770, 1815, 480));
    cmdNewPay->hide();
    connect(cmdNewPay, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmSearch.cmdNewPay_Click");
        cmdNewPay_Click();
        ORL_ENDS;
    });
    // Focus order: search box, grid, AutoSearch, Cancel, Select, New Payable.
    setTabOrder(txtSearchStr, grdDispWindow);
    setTabOrder(grdDispWindow, chkAutoSearch);
    setTabOrder(chkAutoSearch, cmdCancel);
    setTabOrder(cmdCancel, cmdSelect);
    setTabOrder(cmdSelect, cmdNewPay);
}

frmSearch &frmSearch::Default()
{
    static frmSearch *w = new frmSearch;
    return *w;
}

void frmSearch::cmdSelect_Click()
{
    if (currentRow() < 1)
        setCurrentRow(1);
    const int r = currentRow();
    ResultCode = (r >= 1 && gridCols() > 2) ? cell(r, 2) : QString();
    if (!ResultCode.isEmpty())
        closeWithResult(true);
}

void frmSearch::cmdNewPay_Click()
{
    Valid = false;
    ResultCode.clear();
    closeWithResult(false);
    // The payroll links form takes over on its payable-names tab, when the run has one.
    orl::forms::openWindow(QStringLiteral("frmBuildPayroll.PayableNames"), parentWidget());
}

void frmSearch::formLoaded()
{
    // The count names what this showing lists ("Total Bank Accounts Listed"):
    // the one window serves banks, doctors, types and units alike, and none of
    // them are patients.
    const QString listed = SearchCaption.trimmed();
    lblTotalCap->setText(listed.isEmpty() ? QStringLiteral("Total Records Listed")
                                          : QStringLiteral("Total %1 Listed").arg(listed));
}

void frmSearch::formUnloaded()
{
    cmdNewPay->hide();
}

/*
 * Runs a vendor lookup on top of SearchListing, taking its rows either from the base query or from
 * the inventory suppliers. The choice hangs on pubItemSearch, which lives on the shared window and
 * is cleared on unload, so a caller has to set it again for each showing. Selecting a row puts its
 * column 2 in ResultCode and closes the window.
 */
#include "controls/frmSearchVend.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
SearchListing::Traits frmSearchVendTraits()
{
    SearchListing::Traits t;
    t.clientWidth = 10905;
    t.clientHeight = 6990;
    t.autoSearch = false;
    t.widths = {200, 4500, 800, 3000, 2500};
    t.searchBox = {330, 645, 8415, 375};
    t.frame = {330, 1080, 8415, 5175};
    t.grid = {150, 270, 8160, 4350};
    t.select = {8880, 1380, 1815, 480};
    t.cancel = {8880, 1920, 1815, 480};
    return t;
}
} // namespace

frmSearchVend::frmSearchVend(QWidget *parent) : SearchListing(QStringLiteral("frmSearchVend"), frmSearchVendTraits(), parent)
{
    cmdBuild = addButton(QStringLiteral("cmdBuild"), QStringLiteral("&Maintenance"), QRect(450, 5760, 1455, 405));
    cmdBuild->setEnabled(false);
    connect(cmdBuild, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmSearchVend.cmdBuild_Click");
        cmdBuild_Click();
        ORL_ENDS;
    });
    setTabOrder(grdDispWindow, cmdCancel);
    setTabOrder(cmdCancel, cmdSelect);
    setTabOrder(cmdSelect, txtSearchStr);
}

frmSearchVend &frmSearchVend::Default()
{
    static frmSearchVend *w = new frmSearchVend;
    return *w;
}

void frmSearchVend::formLoaded()
{
    cmdBuild->setEnabled(false);
}

void frmSearchVend::formUnloaded()
{
    // Without this, the next user of the shared window would still get the inventory suppliers.
    pubItemSearch.clear();
}

orl::db::Recordset frmSearchVend::runQuery()
{
    // Matches active suppliers by the start of the name: "AB" binds "AB%", and an empty box binds
    // "%", which lists each one that has a name. The name comes first and the id second because
    // cmdSelect_Click takes the code from column 2.
    if (pubItemSearch == QStringLiteral("I"))
        return module1::Connection->Open(
            QStringLiteral("select SUPPLIERNAME, SUPPLIERID from INVENTORY..tbInvSupplier "
                           "where suppliername like ? and Status = 'A'"),
            {txtSearchStr->text() + QStringLiteral("%")});
    return SearchListing::runQuery();
}

void frmSearchVend::cmdSelect_Click()
{
    const int r = currentRow();
    // With no listed row current, the window stays open.
    if (r < 1)
        return;
    ResultCode = gridCols() > 2 ? cell(r, 2) : QString();
    closeWithResult(true);
}

void frmSearchVend::cmdBuild_Click()
{
    // The vendor file form works on its own; the listing stays as it was.
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), this);
}

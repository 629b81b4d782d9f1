/*
 * Sets up the revenue center dialog by giving CenterWindow a description of its table, save
 * procedure, texts and report. The same revenueKind feeds both the shape and the base constructor,
 * so the two agree.
 */
#include "masters/frmBuildRevenue.h"

#include "masters/ColumnSizes.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsRevenueCenter.h"

namespace {

// No table of the books names a revenue center yet.
CenterWindow::Kind revenueKind()
{
    return {"frmBuildRevenue",
            QStringLiteral("Revenue Centers"),
            QStringLiteral("REVCTR"),
            QStringLiteral("RevCtr"),
            QStringLiteral("sp_Update_RevCtr"),
            QStringLiteral("Revenue center : "),
            QStringLiteral("Revenue Center"),
            QStringLiteral("RevenueCenters.rpt"),
            ColumnSizes::RevenueCenter,
            std::nullopt};
}

// Starts from the shape shared by center windows and changes only what a double click on a row
// does.
FileMaintenanceWindow::Shape revenueShape()
{
    FileMaintenanceWindow::Shape s = CenterWindow::centerShape(revenueKind());
    s.doubleClick = FileMaintenanceWindow::DoubleClick::ShowsEditWithRow;
    return s;
}

const orl::forms::WindowDef frmBuildRevenueWindow("frmBuildRevenue", [](QWidget *parent) {
    frmBuildRevenue w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildRevenue::frmBuildRevenue(QWidget *parent) : CenterWindow(revenueShape(), revenueKind(), parent) {}

// Looks the code up afresh through clsRevenueCenter at each call, so it sees a center added since
// the list was loaded.
bool frmBuildRevenue::codeHeld(const QString &code)
{
    clsRevenueCenter center;
    center.Search(code);
    return center.Found;
}

void orl_register_masters_frmBuildRevenue()
{
    orl::forms::registerWindow(frmBuildRevenueWindow);
}

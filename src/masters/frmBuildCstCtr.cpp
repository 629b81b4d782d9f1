/*
 * Sets up the maintenance window for cost centers on top of the shared CenterWindow. cstCtrKind
 * names the table, procedure, report and code width, cstCtrShape derives a window description from
 * it and changes a few settings, and the constructor passes both on. The overrides add the rule
 * about the placeholder code and the lookup for codes already in use.
 */
#include "masters/frmBuildCstCtr.h"

#include "core/ErrTrail.h"
#include "masters/ColumnSizes.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsCostCenter.h"

#include <QLineEdit>

namespace {

CenterWindow::Kind cstCtrKind()
{
    // The lines of every book, the invoices, the balances, the locations and
    // fixed-asset departments, the accounts' default departments: every
    // column of the books that holds a cost center.
    return {"frmBuildCstCtr",
            QStringLiteral("Cost Centers"),
            QStringLiteral("CSTCTR"),
            QStringLiteral("CstCtr"),
            QStringLiteral("sp_Update_CstCtr"),
            QStringLiteral("Cost center : "),
            QStringLiteral("Cost Center"),
            QStringLiteral("CostCenters.rpt"),
            ColumnSizes::CostCenter,
            orl::server::CodeKind::CostCenter};
}

FileMaintenanceWindow::Shape cstCtrShape()
{
    // centerShape supplies the whole shape, so the assignments below must come after it or its
    // values would replace them.
    FileMaintenanceWindow::Shape s = CenterWindow::centerShape(cstCtrKind());
    // A new cost center shows the placeholder; the focus stays on "&Add".
    s.focusCodeOnAdd = false;
    s.selectedLog = QStringLiteral("Selected Cost Center: ");
    s.createdLog = QStringLiteral("Created File Maintenance | Cost Center: ");
    s.editedLog = QStringLiteral("Edited File Maintenance | Cost Center: ");
    s.cancelLog = QStringLiteral("Ignore changes in File Maintenance | Cost Center: ");
    s.deleteLog = QStringLiteral("Deleted File Maintenance | Cost Center : ");
    s.closeLog = QStringLiteral("Close File Maintenance | Cost Center");
    return s;
}

const orl::forms::WindowDef frmBuildCstCtrWindow("frmBuildCstCtr", {"CC", "the Cost Centers"}, [](QWidget *parent) {
    frmBuildCstCtr w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildCstCtr::frmBuildCstCtr(QWidget *parent) : CenterWindow(cstCtrShape(), cstCtrKind(), parent) {}

bool frmBuildCstCtr::saveAllowed()
{
    // The placeholder from proposedCode is turned back even with spaces around it, and the focus
    // returns to the code so that a real one can be typed.
    if (txtCode->text().trimmed() != QStringLiteral("NEW"))
        return true;
    orl::forms::MsgBox(QStringLiteral("Please assign a code"), orl::forms::OKOnly, orl::forms::Icon::Information);
    txtCode->setFocus();
    return false;
}

bool frmBuildCstCtr::codeHeld(const QString &code)
{
    // A new record object does each lookup, so nothing from an earlier search can affect the
    // answer.
    clsCostCenter center;
    center.Search(code);
    return center.Found;
}

void orl_register_masters_frmBuildCstCtr()
{
    orl::forms::registerWindow(frmBuildCstCtrWindow);
}

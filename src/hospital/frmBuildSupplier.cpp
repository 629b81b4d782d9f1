/*
 * Builds the Suppliers window by filling in a Shape of labels, table, column and procedure names
 * and handing it to VendorLinkWindow, which supplies the behaviour.
 */
#include "hospital/frmBuildSupplier.h"

#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

namespace {
// The procedure, table and column names are plain text that the compiler cannot check, so a
// renamed database object must be followed here by hand.
VendorLinkWindow::Shape supplierShape()
{
    VendorLinkWindow::Shape s;
    s.name = "frmBuildSupplier";
    s.caption = QStringLiteral("Suppliers");
    s.heading = QStringLiteral("Supplier File");
    s.editTab = QStringLiteral("Edit");
    s.searchLabel = QStringLiteral("Search");
    s.codeLabel = QStringLiteral("Code");
    s.descriptionLabel = QStringLiteral("Description");
    s.vendorLabel = QStringLiteral("Vendor ID");
    s.listProcedure = QStringLiteral("sp_Load_Suppliers");
    s.nameColumn = QStringLiteral("SupplierName");
    s.codeColumn = QStringLiteral("SupplierID");
    s.wideColumn = 3000;
    s.linkTable = QStringLiteral("VENDSUPPLIER");
    s.linkColumn = QStringLiteral("SupplierID");
    s.countColumn = QStringLiteral("SupplierCodeCount");
    s.saveProcedure = QStringLiteral("sp_Update_Vend_Supplier");
    s.file = QStringLiteral("INVENTORY.tbInvSupplier");
    s.fileColumn = QStringLiteral("SupplierID");
    s.fileWord = QStringLiteral("supplier file");
    s.logWord = QStringLiteral("Supplier: ");
    return s;
}

// The window lives on the stack of this opener and is destroyed when the modal showing ends, so
// each opening starts afresh.
const orl::forms::WindowDef frmBuildSupplierWindow("frmBuildSupplier", [](QWidget *parent) {
    frmBuildSupplier w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

frmBuildSupplier::frmBuildSupplier(QWidget *parent) : VendorLinkWindow(supplierShape(), parent) {}

void orl_register_hospital_frmBuildSupplier()
{
    orl::forms::registerWindow(frmBuildSupplierWindow);
}

/*
 * Links suppliers of the fixed-asset system to vendors. fillList reads the suppliers with their
 * present vendors, openRow moves the chosen row into the fields, and writeLink stores the supplier
 * code with the vendor code. changedMeanwhile looks the supplier up again, so that a link is not
 * written for one that has been removed.
 */
#include "links/frmBuildSupplierFA.h"

#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/CodeField.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {
LinkWindow::Shape supplierFAShape()
{
    LinkWindow::Shape s;
    s.name = "frmBuildSupplierFA";
    s.caption = QStringLiteral("Suppliers");
    s.heading = QStringLiteral("Supplier File (Fixed Assets)");
    s.editTab = QStringLiteral("Edit/Add");
    s.searchLabel = QStringLiteral("SEARCH :");
    // The description comes first and the code second, so openRow takes the code from column 1 and
    // the vendor ID from column 2. Moving a column here means changing fillList and openRow with
    // it.
    s.columns = {{QStringLiteral("Description"), 3000},
                 {QStringLiteral("Code"), 750},
                 {QStringLiteral("Vendor ID"), 750},
                 {QStringLiteral("Vendor"), 3000}};
    s.escCloses = false;
    s.logRoutine = QStringLiteral("SaveBuildSupplierFALog");
    s.linkTable = QStringLiteral("VENDSUPPLIERFA");
    s.linkKey = QStringLiteral("SupplierID");
    s.logSubject = QStringLiteral("Supplier FA: ");
    return s;
}

const orl::forms::WindowDef frmBuildSupplierFAWindow("frmBuildSupplierFA", [](QWidget *parent) {
    frmBuildSupplierFA w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

frmBuildSupplierFA::frmBuildSupplierFA(QWidget *parent) : LinkWindow(supplierFAShape(), parent)
{
    addCodeRows(QStringLiteral("Code :"), QStringLiteral("Description :"));
    vendor = addCodeField(CodeField::Kind::Vendor, QStringLiteral("Vendor ID :"), QStringLiteral("txtVendorID"),
                          QStringLiteral("cmdGLBank"), QStringLiteral("txtVendor"));
    // The button and the vendor's name can be reached with the mouse but not with Tab.
    vendor->button->setFocusPolicy(Qt::ClickFocus);
    vendor->description->setFocusPolicy(Qt::ClickFocus);
    QPalette p = vendor->description->palette();
    // The name takes the window's own background color, which sets it apart from the boxes meant
    // for typing.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    vendor->description->setPalette(p);
    // The fields must exist before this call, since it is given their widgets: the description,
    // then the vendor ID.
    finishBuild({txtDescription, vendor->box});
}

void frmBuildSupplierFA::fillList()
{
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(QStringLiteral("sp_Load_FA_Suppliers"));
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        row->setText(0, rs.text(QStringLiteral("SupplierName")));
        row->setText(1, rs.text(QStringLiteral("SupplierID")));
        row->setText(2, rs.text(QStringLiteral("VendorID")));
        row->setText(3, rs.text(QStringLiteral("Company")));
    }
    rs.Close();
}

void frmBuildSupplierFA::openRow(QTreeWidgetItem *row)
{
    txtCode->setText(row->text(1));
    txtDescription->setText(row->text(0));
    // LoadFile: the vendor's name; a vendor gone from the file stays, marked.
    vendor->load(row->text(2));
    module1::SaveUserLog(QStringLiteral("Selected Supplier: ") + txtCode->text());
}

std::optional<QString> frmBuildSupplierFA::changedMeanwhile()
{
    // The supplier is looked up in the fixed-asset table itself, not in VENDSUPPLIERFA, so one
    // that has no link yet passes the check.
    if (module1::Connection->Open(QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFASupplier WHERE SupplierID = ?"),
                                  {txtCode->text()})
            .eof())
        return QStringLiteral("The supplier '%1' is no longer in the fixed-asset system: nothing was saved.")
            .arg(txtCode->text());
    return std::nullopt;
}

void frmBuildSupplierFA::writeLink()
{
    // Only the two codes are sent; the vendor's name is there for display.
    module1::Connection->Call(QStringLiteral("sp_Update_Vend_Supplier_FA"), {txtCode->text(), vendor->code()});
}

void orl_register_links_frmBuildSupplierFA()
{
    orl::forms::registerWindow(frmBuildSupplierFAWindow);
}

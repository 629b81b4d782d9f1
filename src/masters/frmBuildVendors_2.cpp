/*
 * Shows the inventory suppliers linked to one vendor in a read-only grid and closes on OK. The
 * constructor builds the widgets and an empty model but runs no query, because the caller sets
 * VendorID between construction and showing. The first showEvent calls Form_Load, which picks one
 * of two queries by VendorID and hands the result to the model behind the grid.
 */
#include "masters/frmBuildVendors_2.h"

#include "controls/RecordsetModel.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

frmBuildVendors_2::frmBuildVendors_2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildVendors_2"));
    setWindowTitle(QStringLiteral("Vendors"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    auto *v = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Linked Suppliers"));
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 14pt"));
    v->addWidget(title);
    grdSuppliers = new QTableView;
    grdSuppliers->setObjectName(QStringLiteral("grdSuppliers"));
    grdSuppliers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSuppliers->verticalHeader()->hide();
    model_ = new orl::controls::RecordsetModel(this);
    grdSuppliers->setModel(model_);
    v->addWidget(grdSuppliers, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Otherwise QDialog would treat OK as its default button, and Enter in the grid would close
    // the window.
    OKButton->setAutoDefault(false);
    buttons->addWidget(OKButton);
    v->addLayout(buttons);
    setTabOrder(OKButton, grdSuppliers);
    resize(orl::forms::tx(7200), orl::forms::ty(4200));
    connect(OKButton, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmBuildVendors_2.OKButton_Click");
        accept();
        ORL_ENDS;
    });
}

void frmBuildVendors_2::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (loaded_)
        return;
    // Set before the load, so later show events neither repeat the query nor retry one that
    // failed.
    loaded_ = true;
    Form_Load();
    OKButton->setFocus();
}

void frmBuildVendors_2::Form_Load()
{
    // For "NEW", a link row with a blank VendorID does not count as a link, so its supplier is
    // still listed. For a real code, the left join keeps a link whose supplier record is gone, as
    // a row of nulls.
    ORL_PROC("frmBuildVendors_2.Form_Load");
    // The column names are the list's headers: quoted, a server keeps their case.
    orl::db::Recordset rs =
        VendorID == QStringLiteral("NEW")
            ? module1::Connection->Open(QStringLiteral(
                  "select D.SupplierName as \"Supplier\", D.SupplierID as \"Code\", D.Status as \"Status\" "
                  "from INVENTORY..tbInvSupplier D "
                  "where D.SupplierID not in (select V.SupplierID from VENDSUPPLIER V where V.VendorID <> '')"))
            : module1::Connection->Open(QStringLiteral(
                  "select D.SupplierName as \"Supplier\", D.SupplierID as \"Code\", D.Status as \"Status\" "
                  "from VENDSUPPLIER V "
                  "left join INVENTORY..tbInvSupplier D on V.SupplierID = D.SupplierID where V.VendorID = ?"),
                  {VendorID});
    model_->setRecordset(std::move(rs));
    // The grid has its columns only once the recordset is in the model.
    grdSuppliers->setColumnWidth(0, orl::forms::tx(3600));
    ORL_ENDS;
}

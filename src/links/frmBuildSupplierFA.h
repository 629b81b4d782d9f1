#pragma once
// Suppliers (fixed assets): the vendor each supplier of the fixed-asset
// system is paid as, one VENDSUPPLIERFA row per linked supplier.
#include "links/LinkWindow.h"

class frmBuildSupplierFA : public LinkWindow {
    Q_OBJECT
public:
    explicit frmBuildSupplierFA(QWidget *parent = nullptr);

    CodeField *vendor = nullptr;   // txtVendorID, cmdGLBank, txtVendor

protected:
    void fillList() override;
    void openRow(QTreeWidgetItem *row) override;
    std::optional<QString> changedMeanwhile() override;
    void writeLink() override;
};

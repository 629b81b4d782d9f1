#pragma once
// Fixed Assets Department: the cost center of each department of the
// fixed-asset system, or of each section when FixedAssetCstCtr says "SEC".
#include "links/LinkWindow.h"

class frmBuildFixedAssetDepartment : public LinkWindow {
    Q_OBJECT
public:
    explicit frmBuildFixedAssetDepartment(QWidget *parent = nullptr);

    CodeField *cstCtr = nullptr;   // txtVendorID, cmdDept, txtVendor

protected:
    void fillList() override;
    void openRow(QTreeWidgetItem *row) override;
    std::optional<QString> changedMeanwhile() override;
    void writeLink() override;
};

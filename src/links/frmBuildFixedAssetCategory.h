#pragma once
// Fixed Assets Category: the purchase, depreciation and accumulated-
// depreciation accounts of each category of the fixed-asset system; its twin
// frmBuildFixedAssetMajorCategory keeps the same three for each major
// category. The setting FixedAssetCodeLink chooses which one the menu opens.
#include "links/LinkWindow.h"

class frmBuildFixedAssetCategory : public LinkWindow {
    Q_OBJECT
public:
    explicit frmBuildFixedAssetCategory(QWidget *parent = nullptr) : frmBuildFixedAssetCategory(false, parent) {}

    CodeField *purchase = nullptr, *dep = nullptr, *accDep = nullptr;

protected:
    frmBuildFixedAssetCategory(bool major, QWidget *parent);

    void fillList() override;
    void openRow(QTreeWidgetItem *row) override;
    std::optional<QString> changedMeanwhile() override;
    bool linkExists() override;
    QString logLine(bool existed) override;
    void writeLink() override;

private:
    const bool major_;
};

class frmBuildFixedAssetMajorCategory : public frmBuildFixedAssetCategory {
    Q_OBJECT
public:
    explicit frmBuildFixedAssetMajorCategory(QWidget *parent = nullptr) : frmBuildFixedAssetCategory(true, parent) {}
};

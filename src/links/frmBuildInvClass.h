#pragma once
// Inventory Classification: the seven accounts of each item classification
// of the inventory system, one row of tbinvclass_Link per classification.
#include "links/LinkWindow.h"

class frmBuildInvClass : public LinkWindow {
    Q_OBJECT
public:
    explicit frmBuildInvClass(QWidget *parent = nullptr);

    CodeField *purchase = nullptr, *retail = nullptr, *expense = nullptr, *cost = nullptr, *freeGoods = nullptr,
              *donation = nullptr, *inputTax = nullptr;

protected:
    void fillList() override;
    void openRow(QTreeWidgetItem *row) override;
    std::optional<QString> changedMeanwhile() override;
    QString logDetails() override;
    void writeLink() override;
    bool LoadFile() override;
};

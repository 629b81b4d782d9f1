#pragma once
// Inventory Location: the cost center and seven accounts of each location of
// the inventory system (the accounts only while the inventory follows the
// location), written through sp_Update_CSTCTRLOC; prints the location and
// classification links.
#include "links/LinkWindow.h"

class frmBuildInvLocation : public LinkWindow {
    Q_OBJECT
public:
    explicit frmBuildInvLocation(QWidget *parent = nullptr);

    CodeField *cstCtr = nullptr, *purchase = nullptr, *retail = nullptr, *expense = nullptr, *cost = nullptr,
              *freeGoods = nullptr, *donation = nullptr, *inputTax = nullptr;

protected:
    void fillList() override;
    void openRow(QTreeWidgetItem *row) override;
    std::optional<QString> changedMeanwhile() override;
    QString logDetails() override;
    void writeLink() override;

private:
    std::vector<CodeField *> accounts() const;
    const bool byLocation_;
};

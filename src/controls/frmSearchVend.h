#pragma once
// The vendor listing: returns column 2, the vendor code. With pubItemSearch
// "I" it lists the active inventory suppliers instead of the caller's query.
#include "controls/SearchListing.h"

class frmSearchVend : public SearchListing {
    Q_OBJECT
public:
    explicit frmSearchVend(QWidget *parent = nullptr);
    static frmSearchVend &Default();

    QString pubItemSearch;
    QPushButton *cmdBuild = nullptr;

protected:
    void cmdSelect_Click() override;
    orl::db::Recordset runQuery() override;
    void formLoaded() override;
    void formUnloaded() override;

private:
    void cmdBuild_Click();
};

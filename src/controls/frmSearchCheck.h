#pragma once
// The check listing of the check lookup: its search box is read-only, and
// Select returns column 2, the row key of the check picked.
#include "controls/SearchListing.h"

class frmSearchCheck : public SearchListing {
    Q_OBJECT
public:
    explicit frmSearchCheck(QWidget *parent = nullptr);
    static frmSearchCheck &Default();

protected:
    void cmdSelect_Click() override;
    void searchBoxEnter() override;
};

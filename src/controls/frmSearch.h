#pragma once
// The generic search listing most lookups open: returns column 2 of the
// picked row; an empty code is no pick.
#include "controls/SearchListing.h"

class frmSearch : public SearchListing {
    Q_OBJECT
public:
    explicit frmSearch(QWidget *parent = nullptr);
    // The one window of the run.
    static frmSearch &Default();

    QPushButton *cmdNewPay = nullptr;

protected:
    void cmdSelect_Click() override;
    void formLoaded() override;
    void formUnloaded() override;

private:
    void cmdNewPay_Click();
};

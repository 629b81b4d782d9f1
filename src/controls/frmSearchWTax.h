#pragma once
// The withholding-tax-code listing: returns column 1, the tax code.
#include "controls/SearchListing.h"

class frmSearchWTax : public SearchListing {
    Q_OBJECT
public:
    explicit frmSearchWTax(QWidget *parent = nullptr);
    static frmSearchWTax &Default();

protected:
    void cmdSelect_Click() override;
};

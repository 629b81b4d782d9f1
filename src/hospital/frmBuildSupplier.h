#pragma once
// Suppliers: the vendor each inventory supplier is paid as (VENDSUPPLIER).
#include "hospital/VendorLinkWindow.h"

class frmBuildSupplier : public VendorLinkWindow {
    Q_OBJECT
public:
    explicit frmBuildSupplier(QWidget *parent = nullptr);
};

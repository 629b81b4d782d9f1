#pragma once
// Doctors: the vendor each of the hospital's doctors is paid as (VENDDOCTOR).
#include "hospital/VendorLinkWindow.h"

class frmBuildDoctor : public VendorLinkWindow {
    Q_OBJECT
public:
    explicit frmBuildDoctor(QWidget *parent = nullptr);
};

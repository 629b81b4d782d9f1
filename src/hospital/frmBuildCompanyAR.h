#pragma once
// The receivable account of each company of the hospital system
// (BUILD_FILE..tbCoCompany.ARGL). Companies are the hospital's: a save
// changes the account of one that is on file.
#include "hospital/AccountLinkFrame.h"

class frmBuildCompanyAR : public hospital::AccountLinkFrame {
    Q_OBJECT
public:
    explicit frmBuildCompanyAR(QWidget *parent = nullptr);

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;
};

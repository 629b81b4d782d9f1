#pragma once
// The receivable account of each business class of the hospital's
// receivable companies; a class without one shows the discharge account.
#include "hospital/AccountLinkFrame.h"

class frmBuildCompanyClass : public hospital::AccountLinkFrame {
    Q_OBJECT
public:
    explicit frmBuildCompanyClass(QWidget *parent = nullptr);

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;

private:
    QString dischargeCode_;
};

#pragma once
// The cost center of each charge-slip suffix of the hospital system
// (BUILD_FILE..tbCoChargeSlipSuffix). Suffixes are the hospital's: the
// window neither adds nor removes one.
#include "hospital/LinkFrame.h"

class frmBuildChargeSlip : public hospital::LinkFrame {
    Q_OBJECT
public:
    explicit frmBuildChargeSlip(QWidget *parent = nullptr);

    QLineEdit *txtCstCtr = nullptr;
    QPushButton *cmdCstCtr = nullptr;
    QLineEdit *txtCstCtrDesc = nullptr;

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;
    void clearFields() override;
};

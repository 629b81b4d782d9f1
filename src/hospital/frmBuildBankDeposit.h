#pragma once
// The general-ledger bank account and the status of each depository bank of
// the hospital (BUILD_FILE..tbCoBank), saved through the billing system's
// procedure; a new bank gets the next free code.
#include "hospital/LinkFrame.h"

class QCheckBox;

class frmBuildBankDeposit : public hospital::LinkFrame {
    Q_OBJECT
public:
    explicit frmBuildBankDeposit(QWidget *parent = nullptr);

    QLineEdit *txtGLBank = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtGLBankDesc = nullptr;
    QCheckBox *chkActive = nullptr;

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;
    void clearFields() override;
};

#pragma once
// The hospital's receivable (AR) codes with their debit and credit accounts
// and their type for the income report (BUILD_FILE..tbCoARCode).
#include "hospital/LinkFrame.h"

class QComboBox;

class frmBuildAR : public hospital::LinkFrame {
    Q_OBJECT
public:
    explicit frmBuildAR(QWidget *parent = nullptr);

    QLineEdit *txtDr = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtDrName = nullptr;
    QLineEdit *txtCr = nullptr;
    QPushButton *Command1 = nullptr;
    QLineEdit *txtCrName = nullptr;
    QComboBox *cmbIncome = nullptr;

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;
    void clearFields() override;
};

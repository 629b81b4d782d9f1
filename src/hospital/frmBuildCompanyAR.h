#pragma once
// The receivable account of each company of the hospital system
// (BUILD_FILE..tbCoCompany.ARGL). Companies are the hospital's: a save
// changes the account of one that is on file.
#include "hospital/LinkFrame.h"

class frmBuildCompanyAR : public hospital::LinkFrame {
    Q_OBJECT
public:
    explicit frmBuildCompanyAR(QWidget *parent = nullptr);

    QLineEdit *txtGL = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtGLName = nullptr;

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;
    void clearFields() override;
};

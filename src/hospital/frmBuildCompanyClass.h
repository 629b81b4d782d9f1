#pragma once
// The receivable account of each business class of the hospital's
// receivable companies; a class without one shows the discharge account.
#include "hospital/LinkFrame.h"

class frmBuildCompanyClass : public hospital::LinkFrame {
    Q_OBJECT
public:
    explicit frmBuildCompanyClass(QWidget *parent = nullptr);

    QLineEdit *txtGL = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtGLName = nullptr;

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;
    void clearFields() override;

private:
    QString dischargeCode_;
};

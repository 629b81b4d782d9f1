#pragma once
// The revenue centers (REVCTR), the twin of the cost centers: each with its
// department while departments are kept; a new one is typed from an empty
// code box.
#include "masters/CenterWindow.h"

class frmBuildRevenue : public CenterWindow {
    Q_OBJECT
public:
    explicit frmBuildRevenue(QWidget *parent = nullptr);

protected:
    bool codeHeld(const QString &code) override;
};

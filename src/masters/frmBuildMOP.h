#pragma once
// The modes of payment (MODESOFPAYMENT) the AP vouchers offer: listed,
// added, renamed and set inactive. Shown modally from the main window's File
// Maintenance menu.
#include "masters/FileMaintenanceWindow.h"

class frmBuildMOP : public FileMaintenanceWindow {
    Q_OBJECT
public:
    explicit frmBuildMOP(QWidget *parent = nullptr);

protected:
    void loadFields(const orl::db::Recordset &) override {}
    QString saveRecord(const QString &code, const QString &status) override;
};

#pragma once
// The departments (DEPARTMENTS) the cost and revenue centers belong to. The
// three departments every hospital has are put back whenever the window
// opens; "&Add" proposes the next whole number. Departments are never
// deleted or printed here.
#include "masters/FileMaintenanceWindow.h"

class QRadioButton;

class frmBuildDept : public FileMaintenanceWindow {
    Q_OBJECT
public:
    explicit frmBuildDept(QWidget *parent = nullptr);

    QGroupBox *fraSorting = nullptr;
    QRadioButton *optSort[2] = {};   // "Code", "Desc"

protected:
    void loadFields(const orl::db::Recordset &) override {}
    QString saveRecord(const QString &code, const QString &status) override;
    QString proposedCode() override { return GetNewCode(); }
    bool codeHeld(const QString &code) override;

private:
    void AddRequiredEntries();
    QString GetNewCode();
    void optSort_Click(int index);
};

#pragma once
// The payment terms (TERMS): a named number of days, optionally for
// post-dated checks, listed, added, changed and set inactive. Shown modally
// from the main window's File Maintenance menu.
#include "masters/FileMaintenanceWindow.h"

class frmBuildTerms : public FileMaintenanceWindow {
    Q_OBJECT
public:
    explicit frmBuildTerms(QWidget *parent = nullptr);

    QLineEdit *txtDays = nullptr;
    QCheckBox *chkPDC = nullptr;

protected:
    void loadFields(const orl::db::Recordset &row) override;
    void clearForNewEntry() override;
    bool ownFieldsComplete() const override;
    bool confirmSave() override;
    QString saveRecord(const QString &code, const QString &status) override;

private:
    void txtDays_Validate(bool &cancel);
    bool daysRefused();
};

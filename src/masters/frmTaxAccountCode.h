#pragma once
// The withholding-tax codes (WTAXCODE): a typed code with its description,
// its rate in percent and, while codes carry accounts of their own
// (EnableMultipleTaxCodes), the GL account its tax posts to. Listed, added
// and changed; shown modally from the main window's File Maintenance menu.
#include "masters/FileMaintenanceWindow.h"

class frmTaxAccountCode : public FileMaintenanceWindow {
    Q_OBJECT
public:
    explicit frmTaxAccountCode(QWidget *parent = nullptr);

    QLineEdit *txtPercent = nullptr;
    QLabel *lblGLCode = nullptr;
    QLineEdit *txtGLCode = nullptr;
    QPushButton *cmdGL = nullptr;
    QLineEdit *txtGLDesc = nullptr;
    QLabel *lblDefault = nullptr;

protected:
    void loadFields(const orl::db::Recordset &row) override;
    void clearForNewEntry() override;
    bool ownFieldsComplete() const override;
    bool confirmSave() override;
    QString saveRecord(const QString &code, const QString &status) override;

private:
    bool multipleCodes_ = false;
    QString storedGLCode_;   // the loaded code's account, kept while the box is hidden
    bool rateRefused();
    void txtPercent_Validate(bool &cancel);
    class AccountBox *glAccount_ = nullptr;
};

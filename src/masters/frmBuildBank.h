#pragma once
// The hospital's bank accounts (BANK): each with its GL cash-in-bank account,
// an active flag and the file name of its check layout. A new bank is saved
// under "NEW" and numbered by the save; a bank that checks, disbursements or
// reconciliations name is not deleted.
#include "masters/FileMaintenanceWindow.h"

class frmBuildBank : public FileMaintenanceWindow {
    Q_OBJECT
public:
    explicit frmBuildBank(QWidget *parent = nullptr);

    QLineEdit *txtGLBank = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtGLBankDesc = nullptr;
    QLineEdit *txtFileName = nullptr;
    QPushButton *cmdFileName = nullptr;

    // A check layout the check printing may open: a bare file name ending in ".rpt".
    static bool LayoutNameAllowed(const QString &name);

protected:
    void loadFields(const orl::db::Recordset &row) override;
    void clearForNewEntry() override;
    bool ownFieldsComplete() const override;
    bool confirmSave() override;
    QString saveRecord(const QString &code, const QString &status) override;
    std::optional<Refusal> deleteRefusal(const QString &code) override;
    void deleteRecord(const QString &code) override;

private:
    void cmdFileName_Click();

    class AccountBox *glAccount_ = nullptr;
};

#pragma once
// The payable types (APTYPE), each with up to four accounts: purchase,
// payables, input tax and discount. Listed, added, changed and set inactive.
// Shown modally from the main window's File Maintenance menu.
#include "masters/FileMaintenanceWindow.h"

class frmBuildPayables : public FileMaintenanceWindow {
    Q_OBJECT
public:
    explicit frmBuildPayables(QWidget *parent = nullptr);

    // Each box keeps its account's code; it shows the bare code while it has
    // the focus and "code - title" otherwise.
    QLineEdit *txtGL = nullptr;
    QLineEdit *txtAP = nullptr;
    QLineEdit *txtInputTax = nullptr;
    QLineEdit *txtDiscount = nullptr;
    static QString storedCode(const QLineEdit *box);

protected:
    void loadFields(const orl::db::Recordset &row) override;
    void clearForNewEntry() override;
    bool confirmSave() override;
    QString saveRecord(const QString &code, const QString &status) override;

private:
    QLineEdit *accountBox(const char *name, const QString &label);
    QString code(const QLineEdit *box) const;

    std::vector<class AccountBox *> accounts_;   // in the boxes' order
};

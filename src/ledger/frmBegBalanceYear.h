#pragma once
// "Data Entry" of the beginning balances of a year: every account with its
// debit or credit, loaded when the year is entered and saved as a whole in
// one transaction, with one audit line per account that carries an amount.
#include "ledger/BegBalanceEntry.h"

#include <QString>

class QLabel;
class QLineEdit;

class frmBegBalanceYear : public begbal::EntryWindow {
    Q_OBJECT
public:
    explicit frmBegBalanceYear(QWidget *parent = nullptr);

    void Form_Load();
    void txtYear_Validate(bool &cancel);
    void grdAccounts_ValidateEntry(bool &cancel) override;
    void cmdOption_Click(int index) override;
    // True when the year already holds beginning balances.
    bool Validate_GLBegBalYear();

    QLabel *lblDivisionName = nullptr;
    QLineEdit *txtYear = nullptr;

private:
    void InitGridAccounts();
    void Clear_Values();
    void LoadAccountDetails(int year);
    bool SaveRoutine() override;
    void SaveGLBegBalLog(const QString &accountCode, bool edited);
    // The year's stored balances as one text, to tell whether another
    // workstation changed them since they were loaded.
    static QString storedYear(int year);

    int loadedYear_ = 0;
};

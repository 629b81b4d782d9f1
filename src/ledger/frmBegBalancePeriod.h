#pragma once
// "Data Entry" of the beginning balances of one book for one month: lines of
// an account (and its cost center where it needs one) with a debit and a
// credit, replaced as a whole on every save.
#include "ledger/BegBalanceEntry.h"

#include <QString>

class QDateEdit;
class QLineEdit;

class frmBegBalancePeriod : public begbal::EntryWindow {
    Q_OBJECT
public:
    explicit frmBegBalancePeriod(QWidget *parent = nullptr);

    void Form_Load();
    // True when any book holds beginning balances of the month picked.
    bool Validate_GLBegBalPeriod();
    void SaveGLBegBalLog(const QString &accountCode, const QString &period, const QString &book, bool edited);

    void dtpPeriod_Validate(bool &cancel);
    void txtBook_Validate(bool &cancel);
    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_ValidateEntry(bool &cancel) override;
    void cmdOption_Click(int index) override;

    QDateEdit *dtpPeriod = nullptr;
    QLineEdit *txtBook = nullptr;

private:
    void InitGridAccounts();
    void Clear_Values();
    void LoadAccountDetails(const QString &period, const QString &book);
    bool SaveRoutine() override;
    QString period() const;
    // Loads the month and book when they differ from the lines shown, asking
    // first when those lines were changed; false when the user keeps them.
    bool reloadFor(const QString &period, const QString &book);
    static QString storedLines(const QString &period, const QString &book);
    static bool periodLocked(const QString &period, bool hasRows);

    QString loadedPeriod_, loadedBook_;
};

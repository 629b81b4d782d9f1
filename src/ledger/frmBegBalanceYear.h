#pragma once
// "Data Entry" of the beginning balances of a year: every account with its
// debit or credit, loaded when the year is entered and saved as a whole in
// one transaction, with one audit line per account that carries an amount.
#include <QDialog>
#include <QString>

class ctlGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBegBalanceYear : public QDialog {
    Q_OBJECT
public:
    explicit frmBegBalanceYear(QWidget *parent = nullptr);
    ~frmBegBalanceYear() override;

    void Form_Load();
    void txtYear_Validate(bool &cancel);
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();
    void cmdOption_Click(int index);
    // True when the year already holds beginning balances.
    bool Validate_GLBegBalYear();

    QLabel *lblDivisionName = nullptr;
    QLineEdit *txtYear = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLineEdit *txtDebits = nullptr, *txtCredits = nullptr, *txtDifference = nullptr;
    // 0 "&Save", 1 "&Ignore", 2 "&Close".
    QPushButton *cmdOption[3] = {nullptr, nullptr, nullptr};

private:
    void InitGridAccounts();
    void Clear_Values();
    void LoadAccountDetails(int year);
    void DisplayDebitCredit();
    bool SaveRoutine();
    void SaveGLBegBalLog(const QString &accountCode, bool edited);
    // The year's stored balances as one text, to tell whether another
    // workstation changed them since they were loaded.
    static QString storedYear(int year);

    int loadedYear_ = 0;
    QString loadedState_;
    bool changed_ = false;
    bool settingUp_ = false;
};

#pragma once
// "Beginning Balances" of one account for one year in a single entry: the
// yearly beginning debit and credit and the monthly lines per period and
// book, both replaced by one save. No menu opens it.
#include <QDialog>
#include <QString>

class ctlGrid;
class QLineEdit;
class QPushButton;

class frmBegBalance : public QDialog {
    Q_OBJECT
public:
    explicit frmBegBalance(QWidget *parent = nullptr);
    ~frmBegBalance() override;

    void Form_Load();
    void txtYear_Validate(bool &cancel);
    void txtAcct_Validate(bool &cancel);
    void cmdAcct_Click();
    void txtBegDR_Validate(bool &cancel);
    void txtBegCr_Validate(bool &cancel);
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdExit_Click();

    QLineEdit *txtYear = nullptr;
    QLineEdit *txtAcct = nullptr;
    QPushButton *cmdAcct = nullptr;
    QLineEdit *txtAcctName = nullptr;
    QLineEdit *txtBegDR = nullptr, *txtBegCr = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLineEdit *txtTotDebit = nullptr, *txtTotCredit = nullptr;
    QPushButton *cmdSave = nullptr, *cmdIgnore = nullptr, *cmdExit = nullptr;

private:
    void Initgrid();
    void ClearValues();
    void LoadAccount();
    void DisplayDebitCredit();
    void amountField(QLineEdit *field, bool &cancel);
    // The account's stored balances of the year, both tables, as one text.
    static QString storedAccount(const QString &year, const QString &account);

    QString loadedYear_, loadedAccount_, loadedState_;
    bool settingUp_ = false;
};

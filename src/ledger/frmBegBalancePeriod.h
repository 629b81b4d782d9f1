#pragma once
// "Data Entry" of the beginning balances of one book for one month: lines of
// an account (and its cost center where it needs one) with a debit and a
// credit, replaced as a whole on every save.
#include <QDialog>
#include <QString>

class ctlGrid;
class QDateEdit;
class QLineEdit;
class QPushButton;

class frmBegBalancePeriod : public QDialog {
    Q_OBJECT
public:
    explicit frmBegBalancePeriod(QWidget *parent = nullptr);
    ~frmBegBalancePeriod() override;

    void Form_Load();
    // True when any book holds beginning balances of the month picked.
    bool Validate_GLBegBalPeriod();
    void SaveGLBegBalLog(const QString &accountCode, const QString &period, const QString &book, bool edited);

    void dtpPeriod_Validate(bool &cancel);
    void txtBook_Validate(bool &cancel);
    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_AfterValidate();
    void cmdOption_Click(int index);

    QDateEdit *dtpPeriod = nullptr;
    QLineEdit *txtBook = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QLineEdit *txtDebits = nullptr, *txtCredits = nullptr, *txtDifference = nullptr;
    // 0 "&Save", 1 "&Ignore", 2 "&Close".
    QPushButton *cmdOption[3] = {nullptr, nullptr, nullptr};

private:
    void InitGridAccounts();
    void Clear_Values();
    void LoadAccountDetails(const QString &period, const QString &book);
    void DisplayDebitCredit();
    bool SaveRoutine();
    QString period() const;
    // Loads the month and book when they differ from the lines shown, asking
    // first when those lines were changed; false when the user keeps them.
    bool reloadFor(const QString &period, const QString &book);
    static QString storedLines(const QString &period, const QString &book);
    static bool periodLocked(const QString &period, bool hasRows);

    QString loadedPeriod_, loadedBook_, loadedState_;
    bool changed_ = false;
    bool settingUp_ = false;
};

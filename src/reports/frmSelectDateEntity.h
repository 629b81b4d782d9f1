#pragma once
// "Select Report Date": a date range with one code of a kind the caller
// chooses by the entry procedure (a bank, an account, a vendor or a doctor),
// typed or looked up through that kind's lookup. Hands back both dates as
// "MM/dd/yyyy", the code and its description, only when the user confirmed.
#include "reports/DateCodeDialog.h"

class frmSelectDateEntity : public DateCodeDialog {
    Q_OBJECT
public:
    explicit frmSelectDateEntity(QWidget *parent = nullptr);
    // Stops listening to focus moves before the members go.
    ~frmSelectDateEntity() override;
    // The one window of the run.
    static frmSelectDateEntity &Default();

    // Each shows the window for its kind and returns Valid; only when it is
    // true are the four arguments overwritten. The dates passed in are not
    // used: the pickers start at today.
    bool ShowDialogBank(QString &startDate, QString &endDate, QString &code, QString &description);
    bool ShowDialogAccount(QString &startDate, QString &endDate, QString &code, QString &description);
    bool ShowDialogVend(QString &startDate, QString &endDate, QString &code, QString &description);
    bool ShowDialogMD(QString &startDate, QString &endDate, QString &code, QString &description);

    // The code row under this dialog's own names.
    QLineEdit *const txtCode = codeBox_;
    QPushButton *const cmdCode = codeButton_;
    QLabel *const lblDescription = codeDescription_;

    void cmdCode_Click();
    void cmdOption_Click(int index) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Kind { Bank, Account, Vend, MD };

    bool showFor(Kind kind, QString &startDate, QString &endDate, QString &code, QString &description);
    void Form_Load();
    void txtCode_Validate(bool &cancel);
    // Asks the kind's lookup; on a find, `code` and `description` hold what
    // the lookup gives (the doctor's code plain).
    bool lookUp(const QString &text, QString &code, QString &description);

    Kind kind_ = Kind::Account;
    // The focus was in the code field when "..." was clicked.
    bool browsedFromCode_ = false;
    QString startDate_, endDate_, code_, description_;
};

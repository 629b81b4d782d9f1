#pragma once
// "Select Period / Account Code": a report month and a cash-in-bank account
// for the bank reports the window prints itself, chosen by its Task. The
// window stays open after each report until Cancel.
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectPeriodAccount : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectPeriodAccount(QWidget *parent = nullptr);
    // The one window of the run.
    static frmSelectPeriodAccount &Default();

    // 2 the unreleased checks, 3 the book adjustments; any other value prints nothing.
    int Task = 0;

    // Loads the window and shows it modally; returns when it has closed.
    void Show();

    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblLabel2[2] = {nullptr, nullptr};
    QDateEdit *dtpPeriod = nullptr;
    QLineEdit *txtEntity = nullptr;
    QPushButton *cmdEntity = nullptr;
    // 0 "OK", 1 "&Cancel", 3 "&Help" (there is no 2).
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};
    QGroupBox *fraFrame2 = nullptr;
    QLabel *imgImage1 = nullptr;
    QLabel *lblLabel3 = nullptr;

    void cmdOption_Click(int index);

    // The report routines, over module1::SelectedPeriod and the account text;
    // a failure is shown and the window stays open.
    void PrintUnreleasedChecks();
    void PrintCashInBankAdjustments();
    void PrintBankReconReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape is the Cancel button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void cmdEntity_Click();
    void txtEntity_Validate(bool &cancel);
    // The values every report routine hands its template.
    void printBankReport(const QString &file, const QString &accountTitle, const QString &caption);
    QString acctTitle(const QString &account) const;
    bool keepNote_ = false;
};

#pragma once
// "Report Year": a year (and for the ledger of one account, its code), then
// the action its caller chose: the general ledger of the year, the year's
// beginning balances, the posting of the balances forwarded into the year,
// or the year-end closing. The dialog stays open after each action.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRepYear : public QDialog {
    Q_OBJECT
public:
    explicit frmRepYear(QWidget *parent = nullptr);

    // 1 the general ledger (flag 0: of one account), 21 the beginning
    // balances, 22 the forwarded balances, 23 the year-end closing.
    void ShowDialog(qint16 option, qint16 accountFlag);
    // The dialog as ShowDialog shows it, for callers that show it themselves.
    void Prepare(qint16 option, qint16 accountFlag);

    void cmdOption_Click(int index);
    void cmdAcct_Click();
    void txtYear_Validate(bool &cancel);
    void txtAcct_Validate(bool &cancel);

    QLineEdit *txtYear = nullptr;
    QLineEdit *txtAcct = nullptr;
    QLabel *lblAcct = nullptr;
    QPushButton *cmdAcct = nullptr;
    QLabel *lblNote = nullptr;
    // Indexes 0 "&Ok", 1 "&Cancel", 3 "&Help"; 2 does not exist.
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

private:
    void Clear_Values();
    void GLReport(const QString &year);
    void rptBegBalances(const QString &year);
    void postForwarded(int year);
    void closeYear(int year);

    qint16 option_ = 0;
    qint16 accountFlag_ = 0;
};

#pragma once
// "Check Number Range": a bank and a range of its check numbers, then the
// checks of the range on the bank's layout (option 1) or the check register
// by check number (option 32). It stays open until Cancel, so one range
// after another can be printed.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCheckRange : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckRange(QWidget *parent = nullptr);

    // Shows the dialog modally; always 0.
    qint16 ShowDialog(qint16 option);

    void Form_Load();
    void cmdCashInBank_Click();
    void txtBank_Validate(bool &cancel);
    void txtAPV_Validate(int index, bool &cancel);
    void cmdOption_Click(int index);
    void rptChkPrinting();
    void rptChkRegisterChkNo();

    qint16 Option = 0;
    // The bank of the last lookup that found one; kept from one showing to the next.
    static inline qint16 ChosenBank = 0;

    QGroupBox *fraFrame1 = nullptr;
    QLineEdit *txtBank = nullptr;
    QPushButton *cmdCashInBank = nullptr;
    QLabel *lblLabel2[2] = {nullptr, nullptr};
    QLineEdit *txtAPV[2] = {nullptr, nullptr};
    // 0 "&Ok", 1 "&Cancel", 3 "&Help"; there is no 2.
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

private:
    // The description the last lookup put in the bank field: Ok prints only
    // for a bank the field still shows.
    QString shownBank_;
};

#pragma once
// "Credit Memo Range" / "Debit Memo Range": prints the memos from a first to
// a last number, as typed, and stays open for the next range.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmVoucherRange : public QDialog {
    Q_OBJECT
public:
    explicit frmVoucherRange(QWidget *parent = nullptr);

    // 1 credit memos, 0 debit memos; set before Form_Load.
    void setTask(qint32 task) { Task = task; }
    void Form_Load();
    void cmdOption_Click(int index);

    QLineEdit *txtAPV[2] = {nullptr, nullptr};
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

private:
    void PrintCreditMemo();
    void PrintDebitMemo();
    qint32 Task = -1;
};

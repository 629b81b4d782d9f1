#pragma once
// "Range": the first and the last value of a range (AP vouchers, checks,
// check vouchers, printed check-voucher numbers, periods or years), each
// checked against the table of its kind, handed back after "&Ok".
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectRange : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectRange(QWidget *parent = nullptr);

    // Range tables: 0 and 1 AP voucher, 2 check number, 3 check voucher,
    // 4 printed check-voucher number, 5 period "yyyyMM", 6 year; any other
    // takes anything. The two texts go in as the values to show and come
    // back as the dialog ends with them; true only after "&Ok".
    bool ShowDialog(qint32 paramRangeTable, QString &paramStartRange, QString &paramEndRange);

    QGroupBox *frame1 = nullptr;
    QLabel *lblLabel2[2] = {nullptr, nullptr};
    QLineEdit *txtAPV[2] = {nullptr, nullptr};
    // 0 "&Ok", 1 "&Cancel", 3 "&Help" (there is no 2).
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

    void cmdOption_Click(int index);
    void reject() override;

    // The printed number of the last check voucher, or "" when there is none.
    QString GetLastCVVoucher();

private:
    void Form_Load();
    void txtAPV_Validate(int index, bool &cancel);
    // The messages of one box for its text; false when it was refused.
    bool CheckValue(int index);
    bool CheckOrder();

    qint32 rangeTable_ = 0;
    QString startRange_;
    QString endRange_;
    bool accepted_ = false;
};

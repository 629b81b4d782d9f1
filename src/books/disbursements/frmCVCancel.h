#pragma once
// "Check Voucher Cancellation": one check voucher at a time. The number is
// tested when the focus leaves its box and again just before the
// cancellation; a voucher that is missing, posted, cancelled or booked in a
// closed month is never cancelled.
#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCVCancel : public QDialog {
    Q_OBJECT
public:
    explicit frmCVCancel(QWidget *parent = nullptr);

    void txtAPVoucher_Validate(bool &cancel);
    void cmdCVfind_Click();
    // 0 "&Ok", 1 "E&xit".
    void cmdOption_Click(int index);

    QLineEdit *txtAPVoucher = nullptr;
    QPushButton *cmdCVfind = nullptr;
    QLineEdit *txtPayee = nullptr, *txtDate = nullptr, *txtAmount = nullptr, *txtParticular = nullptr,
              *txtChkNo = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr};
    QLabel *lblHeading = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Clear_Values();
    // The test of the number box, each refusal told once.
    enum class Test { Passed, Refused, ClosedMonth };
    Test TestNumber();
};

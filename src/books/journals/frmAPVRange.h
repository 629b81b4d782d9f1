#pragma once
// The range print dialog: a first and a last number, checked to exist, and
// the printout of that range. Type 0 prints AP vouchers, 1 checks, 2 only
// checks check-voucher numbers, 3 the batch journals of the open journal
// book, 32 the check register in check-number order.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAPVRange : public QDialog {
    Q_OBJECT
public:
    explicit frmAPVRange(QWidget *parent = nullptr);
    // Always false.
    bool ShowDialog(qint16 type);
    // The caption and the defaults of the type; ShowDialog runs it.
    void Form_Load();

    void txtAPV_GotFocus(int index);
    void txtAPV_Validate(int index, bool &cancel);
    void cmdOption_Click(int index);

    qint16 RangeType = 0;
    QGroupBox *frame1 = nullptr;
    QLabel *lblLabel2[2] = {nullptr, nullptr};
    QLineEdit *txtAPV[2] = {nullptr, nullptr};
    QCheckBox *chkEntries = nullptr;
    // 0 "&Ok", 1 "&Close", 3 "&Help"; 2 is not used.
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString GetLastAPVoucher();
    void rptChkPrinting(const QString &first, const QString &last);
    void rptChkRegisterChkNo(const QString &first, const QString &last);
};

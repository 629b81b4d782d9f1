#pragma once
// "Voucher": before voucher work begins, new or edit, and for which division.
// The caller sets the two switches, shows the dialog and reads the answers.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

class frmChkVoucherSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmChkVoucherSelect(QWidget *parent = nullptr);

    // Answers: "H", "S" or "" (all transactions, or after Cancel); "NEW",
    // "EDIT" or "" after Cancel; the text of the division chosen.
    QString Division, TransType, DivisionName;
    // Switches set by the caller.
    bool EditOnly = false;
    bool DivisionOnly = false;

    // Shows the dialog modally after filling it by the switches.
    void Show();
    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();

    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QComboBox *cmbDivision = nullptr;
    QRadioButton *optNew = nullptr, *optEdit = nullptr;
    QPushButton *OKButton = nullptr, *CancelButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool answered_ = false;
};

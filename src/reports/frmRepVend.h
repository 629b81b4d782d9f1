#pragma once
// "Select Vendor": one vendor's AP vouchers, all of them or only those with a
// balance. The AP book sets the pending task (8, 1) and shows the window; it
// prints as often as asked and closes only through "&Cancel" or the close box.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRepVend : public QDialog {
    Q_OBJECT
public:
    explicit frmRepVend(QWidget *parent = nullptr);

    QGroupBox *fraVend = nullptr;
    QLabel *lblRep[3] = {nullptr, nullptr, nullptr};
    QLineEdit *txtEntity = nullptr;
    QPushButton *cmdEntity = nullptr;
    QGroupBox *fraAll = nullptr;
    QRadioButton *optAll = nullptr;
    QRadioButton *optBalance = nullptr;
    QGroupBox *picPicture1 = nullptr;
    QLabel *lblLabel1 = nullptr;
    // 0 "&Ok", 1 "&Cancel".
    QPushButton *cmdOption[2] = {nullptr, nullptr};

    void cmdOption_Click(int index);
    void cmdEntity_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void txtEntity_Validate(bool &cancel);
    void rptAPVRegVendor();
};

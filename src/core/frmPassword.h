#pragma once
// The administrator password in front of Program Settings and User Settings.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget *parent = nullptr);

    // Shows the dialog for module1::PendingTask; true when the task's window opened.
    bool run();

    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // Wrong passwords one opening of the dialog takes before it closes.
    static constexpr int kMaxAttempts = 5;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool PasswordTest();
    void refused();
    void cmdOK_Click();
    void txtPassword_Validate(bool &cancel);

    bool passed_ = false;   // the text in the box has passed the test
    bool opened_ = false;
    int failures_ = 0;
};

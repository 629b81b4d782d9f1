#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QLabel;

namespace orl::login {

// The log-in dialog: user code and password.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    // `check` answers empty text for a good log-in, else the message to show.
    explicit frmLogin(std::function<QString(const QString &, const QString &)> check, QWidget *parent = nullptr);

    QLineEdit *txtUserID;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    int attempts() const { return attempts_; }

private:
    void cmdOK_Click();
    std::function<QString(const QString &, const QString &)> check_;
    int attempts_ = 0;
};

// First start: the first user's code, name and password.
class frmFirstUser : public QDialog {
    Q_OBJECT
public:
    explicit frmFirstUser(QWidget *parent = nullptr);

    QLineEdit *txtUserID;
    QLineEdit *txtLastName;
    QLineEdit *txtFirstName;
    QLineEdit *txtPassword;
    QLineEdit *txtConfirm;
    QLineEdit *txtAdminPassword;
    QLineEdit *txtAdminConfirm;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void cmdOK_Click();
};

// The shared rule for a new password; empty text when acceptable.
QString passwordProblem(const QString &password, const QString &confirmation);

} // namespace orl::login

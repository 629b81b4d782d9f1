/*
 * Builds the log-in dialog and the first-user dialog from the same two helpers, one for a named
 * text box and one for the common layout. Neither dialog touches the database: the log-in dialog
 * hands what was typed to the function it was given, and the first-user dialog only checks its
 * boxes and leaves them for the caller to read after it is accepted. A text result means a refusal
 * in both, and empty text means success.
 */
#include "platform/login/frmLogin.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/login/clsCurrentUser.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orl::login {

namespace {
QLineEdit *field(QWidget *parent, const char *name, bool secret = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// A log-in dialog's shape: its heading, its fields, and OK and Cancel at the bottom right.
void layOut(QDialog *dialog, QWidget *heading, QFormLayout *form, QPushButton *&ok, QPushButton *&cancel)
{
    // The buttons are made here, after the caller's fields, so they follow them in Qt's tab order.
    // `ok` and `cancel` set the dialog's own members, which the constructors use right after this
    // call. Only Cancel is connected here, because OK runs a different check in each dialog.
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}
} // namespace


frmLogin::frmLogin(std::function<QString(const QString &, const QString &)> check, QWidget *parent)
    : QDialog(parent), check_(std::move(check))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Log In"));
    setModal(true);
    auto *title = new QLabel(QStringLiteral("Hospital Information System"), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    title->setFont(f);
    txtUserID = field(this, "txtUserID");
    txtUserID->setMaxLength(20);
    txtPassword = field(this, "txtPassword", true);
    // Only the user code gets this; Enter in the password box is left to the dialog, whose default
    // button is OK.
    forms::enterMovesNext(txtUserID);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Code"), txtUserID);
    form->addRow(QStringLiteral("Password"), txtPassword);
    layOut(this, title, form, cmdOK, cmdCancel);
    forms::setCausesValidation(cmdCancel, false);
    setMinimumWidth(360);

    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// Runs one log-in attempt. A blank user code is turned away before the check and does not count as
// an attempt.
void frmLogin::cmdOK_Click()
{
    if (txtUserID->text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Please enter your user code."), forms::OKOnly, forms::Icon::Exclamation);
        txtUserID->setFocus();
        return;
    }
    // The code is trimmed but the password goes as typed, since its spaces count. The box is
    // emptied whatever the answer, so a retry starts from nothing.
    const QString message = check_(txtUserID->text().trimmed(), txtPassword->text());
    txtPassword->clear();
    if (message.isEmpty()) {
        accept();
        return;
    }
    // Any refusal counts, whatever its reason. With kMaxAttempts at 5, refusals one to four show
    // their own message and keep the dialog open; the fifth shows the closing message instead and
    // rejects the dialog.
    ++attempts_;
    if (attempts_ >= clsCurrentUser::kMaxAttempts) {
        forms::MsgBox(QStringLiteral("Too many failed log-in attempts."), forms::OKOnly, forms::Icon::Critical);
        reject();
        return;
    }
    forms::MsgBox(message, forms::OKOnly, forms::Icon::Exclamation);
    txtPassword->setFocus();
}

frmFirstUser::frmFirstUser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFirstUser"));
    setWindowTitle(QStringLiteral("First User"));
    setModal(true);
    auto *intro = new QLabel(QStringLiteral("The books are new. Enter the first user, who will hold every right."), this);
    intro->setWordWrap(true);
    txtUserID = field(this, "txtUserID");
    // The same limit as in the log-in dialog, so that a code made here can be typed there in full.
    txtUserID->setMaxLength(20);
    txtLastName = field(this, "txtLastName");
    txtFirstName = field(this, "txtFirstName");
    txtPassword = field(this, "txtPassword", true);
    txtConfirm = field(this, "txtConfirm", true);
    txtAdminPassword = field(this, "txtAdminPassword", true);
    txtAdminConfirm = field(this, "txtAdminConfirm", true);
    // The last box, txtAdminConfirm, is left out because no field follows it.
    for (QLineEdit *e : {txtUserID, txtLastName, txtFirstName, txtPassword, txtConfirm, txtAdminPassword})
        forms::enterMovesNext(e);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Code"), txtUserID);
    form->addRow(QStringLiteral("Last Name"), txtLastName);
    form->addRow(QStringLiteral("First Name"), txtFirstName);
    form->addRow(QStringLiteral("Password"), txtPassword);
    form->addRow(QStringLiteral("Confirm Password"), txtConfirm);
    form->addRow(QStringLiteral("Administrator Password"), txtAdminPassword);
    form->addRow(QStringLiteral("Confirm Administrator Password"), txtAdminConfirm);
    layOut(this, intro, form, cmdOK, cmdCancel);
    setMinimumWidth(400);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// Checks from the top down and stops at the first problem, with the focus on the box to correct;
// for a password pair that is the first box, not the confirmation. The first name may stay empty,
// as nothing here tests it.
void frmFirstUser::cmdOK_Click()
{
    auto refuse = [](const QString &text, QLineEdit *field) {
        forms::MsgBox(text, forms::OKOnly, forms::Icon::Exclamation);
        field->setFocus();
    };
    if (txtUserID->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the user code."), txtUserID);
    if (txtLastName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the last name."), txtLastName);
    if (const QString p = passwordProblem(txtPassword->text(), txtConfirm->text()); !p.isEmpty())
        return refuse(p, txtPassword);
    if (const QString p = passwordProblem(txtAdminPassword->text(), txtAdminConfirm->text()); !p.isEmpty())
        return refuse(p, txtAdminPassword);
    accept();
}

// The length is tested first, so "abc" confirmed as "abd" is reported as too short, not as a
// mismatch. Length is counted in UTF-16 units, and spaces count too.
QString passwordProblem(const QString &password, const QString &confirmation)
{
    if (password.size() < 8)
        return QStringLiteral("The password must have at least 8 characters.");
    if (password != confirmation)
        return QStringLiteral("The passwords do not match.");
    return QString();
}

} // namespace orl::login

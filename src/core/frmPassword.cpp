/*
 * Asks for the administrator password and, once it is right, opens the window that
 * module1::PendingTask stands for. run() shows the dialog, and Enter, leaving the box and OK all
 * go through PasswordTest(), which keeps its answer in passed_. Any change to the text clears
 * passed_ again, so a pass counts just for the text that earned it. Wrong answers meet in
 * refused(), which counts them and closes the dialog at the limit.
 */
#include "core/frmPassword.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/login/AdminPassword.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPassword::frmPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Password Entry"));
    setModal(true);
    auto *fraFrame2 = new QGroupBox(QStringLiteral("Password"), this);
    fraFrame2->setObjectName(QStringLiteral("fraFrame2"));
    txtPassword = new QLineEdit(fraFrame2);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto *inner = new QVBoxLayout(fraFrame2);
    inner->addWidget(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("O&K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // No default button: Enter belongs to the password box.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    // Cancel must work with a wrong or empty password in the box, so moving to it runs no test.
    orl::forms::setCausesValidation(cmdCancel, false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraFrame2);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    txtPassword->installEventFilter(this);
    orl::forms::setValidator(txtPassword, [this](bool &cancel) { txtPassword_Validate(cancel); });
    // Without this, a right password edited afterwards would still count as passed in cmdOK_Click.
    connect(txtPassword, &QLineEdit::textChanged, this, [this] { passed_ = false; });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmPassword.cmdCancel_Click");
        reject();
        ORL_ENDS;
    });
    txtPassword->setFocus();
}

bool frmPassword::run()
{
    // Nobody in the program may set a missing password: whoever could would
    // walk into the settings it guards.
    if (!orl::login::AdminPassword::isSet(*module1::Connection)) {
        orl::forms::MsgBox(orl::login::AdminPassword::notSetMessage(), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        return false;
    }
    orl::forms::ShowModal(this);
    return opened_;
}

bool frmPassword::PasswordTest()
{
    // Exactly as typed: no blanks trimmed, case counting.
    passed_ = orl::login::AdminPassword::verify(*module1::Connection, txtPassword->text());
    return passed_;
}

// Every failed test ends here, whichever way it was made, so all of them share one count. The
// count belongs to the dialog object and nothing sets it back: with kMaxAttempts at 5, the fifth
// failure shows both messages, empties the box and rejects.
void frmPassword::refused()
{
    ++failures_;
    orl::forms::MsgBox(QStringLiteral("Invalid password!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    if (failures_ >= kMaxAttempts) {
        orl::forms::MsgBox(QStringLiteral("Too many wrong passwords."), orl::forms::OKOnly,
                           orl::forms::Icon::Critical);
        txtPassword->clear();
        reject();
    }
}

// Enter in the box makes the test at once. On success passed_ is already true when cmdOK_Click
// runs, so the password is not verified a second time.
bool frmPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (PasswordTest())
                cmdOK_Click();
            else
                refused();
            return true;   // consumed: no character, no beep
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Setting cancel reports the text as refused to the validation that called this.
void frmPassword::txtPassword_Validate(bool &cancel)
{
    ORL_PROC("frmPassword.txtPassword_Validate");
    if (!PasswordTest()) {
        refused();
        cancel = true;
    }
    ORL_ENDS;
}

void frmPassword::cmdOK_Click()
{
    ORL_PROC("frmPassword.cmdOk_Click");
    // The test is made here too: the OK command never opens a window on an
    // untested text, however it was reached.
    if (!passed_ && !PasswordTest()) {
        refused();
        return;
    }
    // Task 1 and task 2 each name a window. With another number nothing opens, opened_ stays false
    // and the dialog still closes as accepted, which is why run() returns opened_ and not the
    // dialog's result.
    const QString window = module1::PendingTask.task == 1   ? QStringLiteral("frmHospitalInfo")
                           : module1::PendingTask.task == 2 ? QStringLiteral("frmUserSettings")
                                                            : QString();
    if (!window.isEmpty())
        opened_ = orl::forms::openWindow(window, this);
    accept();
    ORL_ENDS;
}

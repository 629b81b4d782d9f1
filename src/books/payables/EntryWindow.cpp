/*
 * Gives the entry windows their common frame, commands, key handling and way of closing, while the
 * derived window supplies the handlers. The constructor makes only the layouts and the menu; the
 * derived window must call addEntryCommands before connectEntryCommands, which needs the buttons
 * to exist. `settingUp_` starts true, so markChanged records nothing until the derived window
 * clears it. Closing runs from reject to the Close handler and ends in leave.
 */
#include "books/payables/EntryWindow.h"

#include "core/module1_windows.h"
#include "platform/forms/Seam.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace payables {

EntryWindow::EntryWindow(const QString &name, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Data Entry"));
    auto *outer = new QVBoxLayout(this);
    tools_ = addToolsMenu(this, outer);
    menuBar = tools_.bar;
    body = new QHBoxLayout;
    outer->addLayout(body, 1);
    main = new QVBoxLayout;
    body->addLayout(main, 1);
}

EntryWindow::~EntryWindow()
{
    // The derived part is already destroyed here, so its handlers can no longer run; the flag goes
    // up first so that a change signalled while the parts are detached is not taken for the
    // user's.
    settingUp_ = true;
    detachParts(this);
}

void EntryWindow::addEntryCommands()
{
    addButtonColumn(this, body,
                    {{&cmdOption0, QStringLiteral("&Save")}, {&cmdOption1, QStringLiteral("&Ignore")},
                     {&cmdOption2, QStringLiteral("&Close")}, {&cmdOption3, QStringLiteral("&Delete Row")},
                     {&cmdOption4, QStringLiteral("&Add Row")}});
}

void EntryWindow::connectEntryCommands()
{
    // The lambdas call virtual handlers, so the derived window's own version runs.
    connect(tools_.accounts, &QAction::triggered, this, [this] { mnuAccount_Click(); });
    connect(tools_.vendors, &QAction::triggered, this, [this] { mnuVendors_Click(); });
    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
    connect(cmdOption2, &QPushButton::clicked, this, [this] { cmdOption2_Click(); });
    connect(cmdOption3, &QPushButton::clicked, this, [this] { cmdOption3_Click(); });
    connect(cmdOption4, &QPushButton::clicked, this, [this] { cmdOption4_Click(); });
}

bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    if ((watched == txtVoucher || watched == txtVendorID) && capitalKey(static_cast<QLineEdit *>(watched), ke))
        return true;
    if (watched == txtVendorID && ke->key() == Qt::Key_F9) {
        mnuVendors_Click();
        return true;
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        // Enter is swallowed even when `enterTaken` dealt with it; passed on, it could press the
        // dialog's default button.
        if (!enterTaken(watched))
            Module3::SendKeys(QStringLiteral("{Tab}"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool EntryWindow::enterTaken(QObject *)
{
    return false;
}

void EntryWindow::reject()
{
    // Nothing closes here: the window stays open unless the Close handler goes on to call leave.
    cmdOption2_Click();
}

void EntryWindow::markChanged()
{
    if (!settingUp_)
        Changed = true;
}

bool EntryWindow::discardAsked()
{
    return orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to proceed?"), orl::forms::YesNo,
                              orl::forms::Icon::Question, QStringLiteral("Warning!")) == orl::forms::Yes;
}

void EntryWindow::leave(bool saved)
{
    Changed = false;
    // The base class is named outright because a plain reject() would run the override above and
    // start the Close handler again.
    if (saved)
        QDialog::accept();
    else
        QDialog::reject();
}

} // namespace payables

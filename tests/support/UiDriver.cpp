/*
 * Answers the program's message boxes, input boxes and modal windows from one first-in, first-out
 * queue, so a test can run without a person. The expect calls add entries and return the driver,
 * so they chain in the order the program will ask. A request of another kind than the front entry
 * fails the test and leaves that entry waiting, so done() stays false.
 */
#include "support/UiDriver.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace orltest {

UiDriver::UiDriver()
{
    orl::forms::setBackend(this);
}

UiDriver::~UiDriver()
{
    orl::forms::setBackend(nullptr);
}

UiDriver &UiDriver::expectBox(const QString &text, int answer)
{
    queue_.push_back({Expectation::Box, text, answer, {}, true, {}});
    return *this;
}

UiDriver &UiDriver::expectInput(const QString &promptPart, const QString &typed, bool ok)
{
    queue_.push_back({Expectation::Input, promptPart, 0, typed, ok, {}});
    return *this;
}

UiDriver &UiDriver::expectModal(const QString &objectName, std::function<void(QDialog *)> drive)
{
    queue_.push_back({Expectation::Modal, objectName, 0, {}, true, std::move(drive)});
    return *this;
}

QString UiDriver::pending() const
{
    // A box expected as "Saved" and then a modal "frmX" give "Saved | frmX".
    QStringList out;
    for (const Expectation &e : queue_)
        out << e.match;
    return out.join(QStringLiteral(" | "));
}

int UiDriver::messageBox(const QString &text, int buttons, orl::forms::Icon icon, const QString &title)
{
    // Recorded before the check, so boxes() holds unexpected boxes too.
    boxes_.push_back({text, buttons, icon, title});
    if (queue_.empty() || queue_.front().kind != Expectation::Box) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString() << " [" << title.toStdString() << "]";
        // The declining answer lets the program go on after the failure.
        return orl::forms::buttonSet(buttons) == orl::forms::YesNo ? orl::forms::No : orl::forms::Cancel;
    }
    Expectation e = queue_.front();
    queue_.pop_front();
    if (!e.match.isEmpty() && !text.contains(e.match))
        ADD_FAILURE() << "message box \"" << text.toStdString() << "\" does not contain \"" << e.match.toStdString()
                      << "\"";
    return e.answer;
}

QString UiDriver::inputBox(const QString &prompt, const QString &, const QString &, bool &ok)
{
    if (queue_.empty() || queue_.front().kind != Expectation::Input) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        ok = false;
        return {};
    }
    Expectation e = queue_.front();
    queue_.pop_front();
    // An empty match accepts every prompt, since each string contains the empty one.
    if (!prompt.contains(e.match))
        ADD_FAILURE() << "input box \"" << prompt.toStdString() << "\" does not contain \"" << e.match.toStdString()
                      << "\"";
    ok = e.ok;
    return e.typed;
}

int UiDriver::showModal(QDialog *dialog)
{
    if (queue_.empty() || queue_.front().kind != Expectation::Modal) {
        ADD_FAILURE() << "unexpected modal window: " << dialog->objectName().toStdString();
        return QDialog::Rejected;
    }
    Expectation e = queue_.front();
    // Removed before drive runs: boxes or windows that drive brings up take the entries after this
    // one.
    queue_.pop_front();
    if (dialog->objectName() != e.match)
        ADD_FAILURE() << "modal window " << dialog->objectName().toStdString() << " is not " << e.match.toStdString();
    // Clears the result of an earlier showing; 0 equals Rejected.
    dialog->setResult(0);
    dialog->show();
    dialog->activateWindow();
    QApplication::processEvents();
    if (e.drive)
        e.drive(dialog);
    // Delivers what drive left posted, such as queued slots, before the result is read.
    QApplication::processEvents();
    const int r = dialog->result();
    if (dialog->isVisible()) {
        ADD_FAILURE() << "modal window " << dialog->objectName().toStdString() << " was left open";
        dialog->hide();
    }
    return r;
}

void UiDriver::endProgram(int code)
{
    // Set before the throw, which leaves the function at once.
    ended_ = true;
    throw orl::forms::ProgramEnded{code};
}

} // namespace orltest

#pragma once
// A forms backend for tests: message boxes, input boxes and modal windows
// are answered from a queue of expectations, in order. An unexpected one
// fails the test; the end of the program is recorded and unwinds the test.
#include "platform/forms/Seam.h"

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace orltest {

struct ShownBox {
    QString text;
    int buttons;
    orl::forms::Icon icon;
    QString title;
};

class UiDriver : public orl::forms::Backend {
public:
    UiDriver();
    ~UiDriver() override;

    // The next message box must contain `text` (empty: any text); it is answered with `answer`.
    UiDriver &expectBox(const QString &text, int answer = orl::forms::OK);
    UiDriver &expectInput(const QString &promptPart, const QString &typed, bool ok = true);
    // The next modal window must have this object name; `drive` acts on it as a
    // person would (fills fields, clicks buttons) and should end it.
    UiDriver &expectModal(const QString &objectName, std::function<void(QDialog *)> drive);

    // Everything shown, in order.
    const std::vector<ShownBox> &boxes() const { return boxes_; }
    bool programEnded() const { return ended_; }
    // True when every expectation was met.
    bool done() const { return queue_.empty(); }
    QString pending() const;

    int messageBox(const QString &text, int buttons, orl::forms::Icon icon, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool &ok) override;
    int showModal(QDialog *dialog) override;
    [[noreturn]] void endProgram(int code) override;

private:
    struct Expectation {
        enum Kind { Box, Input, Modal } kind;
        QString match;
        int answer = 0;
        QString typed;
        bool ok = true;
        std::function<void(QDialog *)> drive;
    };
    std::deque<Expectation> queue_;
    std::vector<ShownBox> boxes_;
    bool ended_ = false;
};

} // namespace orltest

#pragma once
// A person's message boxes with a hand in them: while the box whose text
// starts with a given prefix is open, something happens (another
// workstation acts between the question and the answer); and each box
// notes whether the books' unit of work was still open when it was shown.
#include "core/module1.h"
#include "platform/db/Connection.h"
#include "platform/forms/Seam.h"
#include "support/UiDriver.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace orltest_books {

class BoxHook : public orl::forms::Backend {
public:
    explicit BoxHook(orltest::UiDriver &ui) : ui_(ui) { orl::forms::setBackend(this); }
    ~BoxHook() override { orl::forms::setBackend(&ui_); }
    BoxHook(const BoxHook &) = delete;
    BoxHook &operator=(const BoxHook &) = delete;

    // `act` runs once, when the next box starting with `prefix` is shown.
    void at(const QString &prefix, std::function<void()> act)
    {
        prefix_ = prefix;
        act_ = std::move(act);
    }
    // The depth of the connection's unit of work as each box was shown.
    const std::vector<int> &depths() const { return depths_; }

    int messageBox(const QString &text, int buttons, orl::forms::Icon icon, const QString &title) override
    {
        depths_.push_back(module1::Connection ? module1::Connection->transactionDepth() : 0);
        if (act_ && text.startsWith(prefix_)) {
            const std::function<void()> act = std::move(act_);
            act_ = nullptr;
            act();
        }
        return ui_.messageBox(text, buttons, icon, title);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText, bool &ok) override
    {
        return ui_.inputBox(prompt, title, defaultText, ok);
    }
    int showModal(QDialog *dialog) override { return ui_.showModal(dialog); }
    [[noreturn]] void endProgram(int code) override
    {
        ui_.endProgram(code);
        std::abort();   // the driver's end never returns
    }

private:
    orltest::UiDriver &ui_;
    QString prefix_;
    std::function<void()> act_;
    std::vector<int> depths_;
};

} // namespace orltest_books

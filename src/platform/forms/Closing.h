#pragma once
// A window holding unsaved work ends by its own Close command, whatever the
// user ends it by.
#include <functional>

class QWidget;

namespace orl::forms {

// Esc that no field of `window` took, the window's close box and the window
// manager's close key (Alt+F4) run `closeCommand` instead of ending the
// window: the command asks about the unsaved work and ends the window itself
// (reject, accept, or a close() of its own), or keeps it open. The window's
// reject and accept elsewhere end it as before. A later call replaces the
// command.
void closeThrough(QWidget *window, std::function<void()> closeCommand);

} // namespace orl::forms

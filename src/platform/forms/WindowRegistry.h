#pragma once
// Windows of later subsystems are opened by name, so that a lower window
// (the main window's menus) never includes a higher one. The start-up fills
// the registry.
#include <QString>
#include <functional>

class QWidget;

namespace orl::forms {

using WindowOpener = std::function<void(QWidget *parent)>;

void registerWindow(const QString &name, WindowOpener opener);
bool hasWindow(const QString &name);
// Opens the window; false when no window of that name is registered.
bool openWindow(const QString &name, QWidget *parent = nullptr);

// A window registers itself at start-up: `static RegisterWindow w("frmX", opener);`.
// The opener shows a modal window and returns when it has closed, or shows a
// child window of the main window (see Mdi.h) and returns at once.
struct RegisterWindow {
    RegisterWindow(const char *name, WindowOpener opener) { registerWindow(QString::fromLatin1(name), std::move(opener)); }
};

} // namespace orl::forms

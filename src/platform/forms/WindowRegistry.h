#pragma once
// Windows of later subsystems are opened by name, so that a lower window
// (the main window's menus) never includes a higher one. The start-up fills
// the registry.
#include <QString>
#include <functional>
#include <source_location>

class QWidget;

namespace orl::forms {

using WindowOpener = std::function<void(QWidget *parent)>;

// Refuses a name already held.
void registerWindow(const QString &name, WindowOpener opener, const QString &where = QString());
// For tests that stand in for a window of a library they do not link.
void replaceWindow(const QString &name, WindowOpener opener);
bool hasWindow(const QString &name);
// Opens the window; false when no window of that name is registered.
bool openWindow(const QString &name, QWidget *parent = nullptr);

// A window's opener as its file defines it; the library's register function
// hands it to registerWindow. The opener shows a modal window and returns
// when it has closed, or shows a child window of the main window (see Mdi.h)
// and returns at once.
struct WindowDef {
    WindowDef(const char *name, WindowOpener opener, std::source_location where = std::source_location::current())
        : name(name), opener(std::move(opener)), where(where) {}
    const char *name;
    WindowOpener opener;
    std::source_location where;
};
void registerWindow(const WindowDef &def);

} // namespace orl::forms

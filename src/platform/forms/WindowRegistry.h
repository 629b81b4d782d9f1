#pragma once
// Windows of later subsystems are opened by name, so that a lower window
// (the main window's menus) never includes a higher one. The start-up fills
// the registry.
//
// A window that only some users may open names its right where it is
// defined, and the registry checks it on every opening, whoever asks: a
// menu, another window, a test. What a right means (an access id of the
// logged-in user, the administrator password) is the core's to decide; it
// installs the check at start-up. Without a check installed, a window that
// names a right is refused.
#include <QString>
#include <functional>
#include <source_location>

class QWidget;

namespace orl::forms {

using WindowOpener = std::function<void(QWidget *parent)>;

// The right a window asks for: its id, and how the refusal names the window
// ("You have no access to " + subject + ".").
struct WindowRight {
    const char *id = nullptr;        // nullptr: every user may open it
    const char *subject = nullptr;   // "the Chart of Accounts"
};

// True when the logged-in user may open a window that asks for the right
// `id`; `parent` is the window the opening comes from.
using RightCheck = std::function<bool(const QString &id, QWidget *parent)>;
void setRightCheck(RightCheck check);

// Refuses a name already held.
void registerWindow(const QString &name, WindowOpener opener, const QString &where = QString(),
                    WindowRight right = {});
// For tests that stand in for a window of a library they do not link. A
// window already registered keeps its right.
void replaceWindow(const QString &name, WindowOpener opener);
bool hasWindow(const QString &name);
// The id of the right a window asks for; empty when it asks for none.
QString windowRight(const QString &name);
// Opens the window; false when no window of that name is registered or the
// user may not open it (the refusal has then been shown).
bool openWindow(const QString &name, QWidget *parent = nullptr);

// A window's opener as its file defines it; the library's register function
// hands it to registerWindow. The opener shows a modal window and returns
// when it has closed, or shows a child window of the main window (see Mdi.h)
// and returns at once.
struct WindowDef {
    WindowDef(const char *name, WindowOpener opener, std::source_location where = std::source_location::current())
        : name(name), opener(std::move(opener)), where(where) {}
    WindowDef(const char *name, WindowRight right, WindowOpener opener,
              std::source_location where = std::source_location::current())
        : name(name), opener(std::move(opener)), where(where), right(right) {}
    const char *name;
    WindowOpener opener;
    std::source_location where;
    WindowRight right;
};
void registerWindow(const WindowDef &def);

} // namespace orl::forms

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

} // namespace orl::forms

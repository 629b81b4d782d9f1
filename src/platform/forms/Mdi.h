#pragma once
// Child windows of the main window: shown inside its document area, brought
// to the front when one of the same name is already open.
#include <QString>
#include <functional>

class QWidget;

namespace orl::forms {

// Shows the child of that object name inside `mainWindow`'s document area,
// creating it with `create` unless one is open; returns the child.
QWidget *showMdiChild(QWidget *mainWindow, const QString &name, const std::function<QWidget *()> &create);
// Every open child window of that object name (exact case).
QList<QWidget *> findMdiChildren(QWidget *mainWindow, const QString &name);
// The active child window's keys win over the main window's: an access key
// (Alt+letter) of the child's menu bar opens that menu or runs that entry,
// and a shortcut of one of the child's items runs it (nothing when the item
// is disabled), wherever in the main window the focus is.
void letActiveChildKeysWin(QWidget *mainWindow);

} // namespace orl::forms

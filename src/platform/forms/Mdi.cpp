/*
 * Finds the document area of a main window and works on its subwindows. One path shows a named
 * child or brings forward the one already open; children are told apart by objectName, which
 * showMdiChild sets before showing a new one. The other path is an event filter on the main window
 * that looks up the active child's matching action at each key event, so nothing has to be
 * registered when a child opens or closes.
 */
#include "platform/forms/Mdi.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace orl::forms {

namespace {
QMdiArea *areaOf(QWidget *mainWindow)
{
    // The document area may sit inside the central widget beside other panels.
    auto *mw = qobject_cast<QMainWindow *>(mainWindow);
    if (!mw || !mw->centralWidget())
        return nullptr;
    if (auto *area = qobject_cast<QMdiArea *>(mw->centralWidget()))
        return area;
    // Searches at any depth below the central widget. Callers must handle null, which also comes
    // back when the widget is no QMainWindow or has no central widget.
    return mw->centralWidget()->findChild<QMdiArea *>();
}
// The entry of the active child that the key names: an access key of its
// menu bar (`bar` set), or the shortcut of one of its visible items.
QAction *childKey(QWidget *mainWindow, const QKeyEvent *event, QMenuBar *&bar)
{
    bar = nullptr;
    QMdiArea *area = areaOf(mainWindow);
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    QWidget *child = sub ? sub->widget() : nullptr;
    if (!child)
        return nullptr;
    const QKeySequence pressed(event->keyCombination());
    // Needs Alt and no other modifier. With "&File" in the bar, Alt+F gives that entry, and it
    // wins over an item whose shortcut is also Alt+F, because the bar is searched first.
    if (event->modifiers() == Qt::AltModifier)
        if (auto *window = qobject_cast<QMainWindow *>(child))
            if (auto *menus = qobject_cast<QMenuBar *>(window->menuWidget()))
                for (QAction *a : menus->actions())
                    if (a->isVisible() && !a->isSeparator() && QKeySequence::mnemonic(a->text()) == pressed) {
                        bar = menus;
                        return a;
                    }
    // Disabled actions are matched too, so that eventFilter can swallow their keys instead of
    // letting the main window act on them.
    for (QAction *a : child->findChildren<QAction *>())
        if (a->isVisible() && !a->shortcut().isEmpty() && a->shortcut() == pressed)
            return a;
    return nullptr;
}

class ChildKeys : public QObject {
public:
    explicit ChildKeys(QWidget *mainWindow) : QObject(mainWindow), main_(mainWindow) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != main_ || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
            return false;
        QMenuBar *bar = nullptr;
        QAction *a = childKey(main_, static_cast<QKeyEvent *>(event), bar);
        if (!a)
            return false;
        // Accepting the ShortcutOverride keeps Qt from running a main window shortcut; the key
        // then arrives again as a KeyPress. The action runs only on that second event, or one
        // press would run it twice.
        event->accept();
        if (event->type() == QEvent::KeyPress && a->isEnabled()) {
            if (bar && a->menu())
                bar->setActiveAction(a);
            else
                a->trigger();
        }
        return true;
    }

private:
    QWidget *main_;
};
} // namespace

QList<QWidget *> findMdiChildren(QWidget *mainWindow, const QString &name)
{
    QList<QWidget *> out;
    if (QMdiArea *area = areaOf(mainWindow))
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name)
                out << sub->widget();
    return out;
}

QWidget *showMdiChild(QWidget *mainWindow, const QString &name, const std::function<QWidget *()> &create)
{
    QMdiArea *area = areaOf(mainWindow);
    const QList<QWidget *> open = findMdiChildren(mainWindow, name);
    if (!open.isEmpty()) {
        // addSubWindow made the QMdiSubWindow the child's parent, and the area activates
        // subwindows, not the widgets inside them.
        auto *sub = qobject_cast<QMdiSubWindow *>(open.front()->parentWidget());
        if (sub && area)
            area->setActiveSubWindow(sub);
        open.front()->raise();
        return open.front();
    }
    QWidget *child = create();
    child->setObjectName(name);
    if (!area) {
        child->show();
        return child;
    }
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area->addSubWindow(child);
    // A subwindow that was merely hidden on closing would stay in subWindowList, and the next call
    // would find it by name instead of running create.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    area->setActiveSubWindow(sub);
    return child;
}

void letActiveChildKeysWin(QWidget *mainWindow)
{
    mainWindow->installEventFilter(new ChildKeys(mainWindow));
}

} // namespace orl::forms

/*
 * Builds a book's window and routes its keys. Adding a menu or an item files its action under its
 * object name in one table, which serves both the lookup by name and the search by key. When a key
 * is pressed, event claims it by accepting the shortcut override, so it arrives as an ordinary key
 * press, and keyPressEvent then triggers the matching action. Names have to be unique within a
 * window, since a later entry under the same name replaces the earlier one.
 */
#include "books/BookWindow.h"

#include "core/ErrTrail.h"
#include "core/module1_windows.h"
#include "platform/forms/Mdi.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

BookWindow::BookWindow(const QString &name, const QString &title, const QString &caption, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(name);
    // Lets the window itself hold the keyboard focus, so key presses can reach it when no child
    // takes them.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(title);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9);
    setFont(font);
    // The blue is the window's own area; menus and toolbar keep the desktop's colours.
    auto *central = new QWidget(this);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(39, 94, 157));
    central->setPalette(pal);
    // A plain child widget does not fill its background from its palette unless this is set, so
    // the blue would not show.
    central->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(central);
    Label1 = new QLabel(caption, central);
    QFont big(QStringLiteral("Segoe UI"));
    big.setPointSizeF(26.25);
    Label1->setFont(big);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    v->addWidget(Label1);
    v->addStretch();
    setCentralWidget(central);
}

QAction *BookWindow::item(const QString &control) const
{
    return items_.value(control);
}

QMenu *BookWindow::menu(const QString &control) const
{
    return menus_.value(control);
}

QMenu *BookWindow::addBookMenu(QMenu *parent, const char *control, const char *caption)
{
    QMenu *m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar()->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromLatin1(control));
    m->menuAction()->setObjectName(m->objectName());
    menus_.insert(m->objectName(), m);
    items_.insert(m->objectName(), m->menuAction());
    return m;
}

QAction *BookWindow::addBookItem(QMenu *menu, const char *control, const char *caption, int key,
                                 std::function<void()> handler)
{
    QAction *a = QString::fromLatin1(caption) == u"-" ? menu->addSeparator() : menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(control));
    // Key 0 means no shortcut, and ownShortcut passes over such items.
    if (key)
        a->setShortcut(QKeySequence(key));
    if (handler)
        connect(a, &QAction::triggered, this, orl::trail::guarded([handler](auto &&...) { handler(); }));
    items_.insert(a->objectName(), a);
    return a;
}

void BookWindow::registerItem(QAction *action)
{
    items_.insert(action->objectName(), action);
}

QAction *BookWindow::ownShortcut(QKeyEvent *event) const
{
    // Modifiers count in the comparison: an item on Ctrl+S is not matched by S alone.
    const QKeySequence pressed(event->keyCombination());
    for (QAction *a : items_)
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed)
            return a;
    return nullptr;
}

bool BookWindow::event(QEvent *event)
{
    // The key of a disabled item is claimed as well, otherwise a main window shortcut on the same
    // key would run in its place.
    if (event->type() == QEvent::ShortcutOverride && ownShortcut(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

void BookWindow::keyPressEvent(QKeyEvent *event)
{
    if (QAction *a = ownShortcut(event)) {
        if (a->isEnabled())
            a->trigger();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void BookWindow::showBook(QWidget *parent, const QString &name, const std::function<QWidget *(QWidget *main)> &create)
{
    QWidget *main = parent ? parent : module1::MainWindow();
    // Has to be read before showMdiChild, after which the book would be found whether it was new
    // or not.
    const bool fresh = orl::forms::findMdiChildren(main, name).isEmpty();
    QWidget *w = orl::forms::showMdiChild(main, name, [main, create] { return create(main); });
    if (!fresh)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->showMaximized();
    else
        w->showMaximized();
}

// The button's action is not filed among the items, so item and the key search do not find it.
QAction *BookWindow::addToolButton(QToolBar *bar, QStyle::StandardPixmap icon, const char *tip, const char *key,
                                   const std::function<void(const QString &)> &clicked)
{
    QAction *a = bar->addAction(style()->standardIcon(icon), QString());
    a->setToolTip(QString::fromLatin1(tip));
    a->setData(QString::fromLatin1(key));
    a->setObjectName(QStringLiteral("tb_") + QString::fromLatin1(key));
    connect(a, &QAction::triggered, this,
            orl::trail::guarded([a, clicked](auto &&...) { clicked(a->data().toString()); }));
    return a;
}

void BookWindow::disableWhole(std::initializer_list<QMenu *> menus)
{
    // Each entry is disabled by itself because keyPressEvent asks the item, not its menu; with
    // only the menu disabled the shortcuts would still run. The lambda holds itself by reference
    // so that it can descend into submenus.
    std::function<void(QMenu *)> disableAll = [&disableAll](QMenu *m) {
        m->menuAction()->setEnabled(false);
        for (QAction *a : m->actions()) {
            a->setEnabled(false);
            if (a->menu())
                disableAll(a->menu());
        }
    };
    for (QMenu *m : menus)
        disableAll(m);
}

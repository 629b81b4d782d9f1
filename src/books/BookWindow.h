#pragma once
// What the book windows of the main window share: the blue area with the
// book's name, menus whose items are found by their control names, and the
// rule that the book's own keys win over the main window's while it is the
// active window (the key of a disabled item does nothing).
#include <QHash>
#include <QMainWindow>
#include <QStyle>
#include <functional>
#include <initializer_list>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolBar;

class BookWindow : public QMainWindow {
    Q_OBJECT
public:
    // A menu entry by its control name; a submenu's entry is its menu's
    // action. Null for a name the window lacks.
    QAction *item(const QString &control) const;
    QMenu *menu(const QString &control) const;

    QLabel *Label1 = nullptr;

    // A menu of the bar (parent null) or a submenu, registered by its control name.
    QMenu *addBookMenu(QMenu *parent, const char *control, const char *caption);
    // An item ("-" a separator) with its key and handler, registered by its
    // control name; the caller decides whether it is enabled.
    QAction *addBookItem(QMenu *menu, const char *control, const char *caption, int key,
                         std::function<void()> handler);
    // An entry of the window's own (the bar's "E&xit", say) found like the others.
    void registerItem(QAction *action);

    // The one book of its name in the main window: a second opening brings it
    // forward and runs none of its loading steps; a fresh one opens maximised.
    static void showBook(QWidget *parent, const QString &name, const std::function<QWidget *(QWidget *main)> &create);

protected:
    // A toolbar button known by its key ("tb_" and the key its object name);
    // a click hands the key to `clicked`.
    QAction *addToolButton(QToolBar *bar, QStyle::StandardPixmap icon, const char *tip, const char *key,
                           const std::function<void(const QString &)> &clicked);
    // For a view-only user: the menus that change the book go whole, their
    // shortcut keys with them.
    static void disableWhole(std::initializer_list<QMenu *> menus);

    BookWindow(const QString &name, const QString &title, const QString &caption, QWidget *parent);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *ownShortcut(QKeyEvent *event) const;

    QHash<QString, QAction *> items_;
    QHash<QString, QMenu *> menus_;
};

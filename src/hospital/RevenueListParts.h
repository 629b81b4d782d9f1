#pragma once
// What the revenue code and item windows of the hospital and of the site
// share around their lists: the heading, the list and its button column, the
// keys of the window, the row picked, the readers' fee tab, the save buttons,
// the site windows' account row and its pick, and the links of a list row
// shown in, and read back from, the link boxes.
#include "hospital/RevenueLinkFields.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace orl::db {
class Connection;
class Recordset;
}

namespace hospital::revenue {

// The window's heading "lblSTitle", added to the layout.
QLabel *addHeading(QBoxLayout *into, const QString &text, int stretch = 0);

// A one-selection list of whole rows, at least widthTwips wide.
QTreeWidget *makeList(const QString &name, int widthTwips);
// A button with its name.
QPushButton *makeButton(const QString &caption, const QString &name);
// The buttons in a column beside the list.
void addButtonColumn(QHBoxLayout *row, std::initializer_list<QPushButton *> buttons);
// No button of the window takes Enter.
void noDefaultButtons(QWidget *window);

// Esc runs close; Enter presses nothing. False for any other key.
bool listWindowKey(QKeyEvent *e, const std::function<void()> &close);

// The row picked in the list, or nullptr.
QTreeWidgetItem *selectedRow(const QTreeWidget *list);
// The row whose column col holds text, or nullptr.
QTreeWidgetItem *rowWith(const QTreeWidget *list, int col, const QString &text);

// The tabs "tabOptions" with the frame "fraOptions" of the link boxes (not
// yet added as a tab) and its grid.
struct LinkTab {
    QTabWidget *tabs;
    QGroupBox *frame;
    QGridLayout *grid;
};
LinkTab makeLinkTab();

// The "Readers Fee" tab with its percentage and fixed-amount boxes and
// their checks.
struct ReadersFee {
    QGroupBox *frame;
    QLineEdit *percent, *fixed;
};
ReadersFee addReadersFeeTab(QTabWidget *tabs);

// "&Save" and "&Don't Save".
struct SaveButtons {
    QPushButton *save, *ignore;
};
// In a column at the end of the row.
SaveButtons addSaveColumn(QHBoxLayout *row);

// The site windows' edit row: the account box, its "...", its title, and
// the save buttons.
struct AccountRow {
    QLineEdit *code, *title;
    QPushButton *search;
    SaveButtons buttons;
};
// The site's code window keeps the title locked; its item window does not.
AccountRow addAccountRow(QGroupBox *frame, const QString &ignoreName, bool lockTitle);
// The chart's account for typed (its listing when empty) into code and
// title, and the focus to next; false when none was picked.
bool pickAccount(const QString &typed, QLineEdit *code, QLineEdit *title, QWidget *next);
// The chart's account typed in the box, or "" for an empty box; false, with
// "Item does not exists." and the focus in the box, for a code not on file.
bool chartAccount(QLineEdit *box, QString &code, QString &title);
// The site's write of one account in a transaction of its own, kept when it
// reached its row (write answers whether it did); false, with "Item does not
// exists.", when it reached none.
bool writeSiteAccount(const std::function<bool(orl::db::Connection &)> &write);

// The columns of a list row that hold its links.
struct LinkCols {
    int in, out, cash, dept, percent, fixed;
};
// The boxes that edit them.
struct LinkBoxes {
    QLineEdit *in, *out, *cash, *dept, *percent, *fixed;
};
// The stored links of a RevenueCode row into the list row.
void showStoredLinks(QTreeWidgetItem *row, const LinkCols &cols, const orl::db::Recordset &rs);
// The list row's links into the boxes.
void editLinks(const LinkBoxes &boxes, const QTreeWidgetItem *row, const LinkCols &cols);
// The boxes into the row to write.
void readLinks(LinkRow &r, const LinkBoxes &boxes);
// What was written back into the list row.
void showSavedLinks(QTreeWidgetItem *row, const LinkCols &cols, const LinkRow &r, const LinkBoxes &boxes);

} // namespace hospital::revenue

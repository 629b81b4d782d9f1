#pragma once
// What the revenue code and item windows of the hospital and of the site
// share around their lists: the heading, the list and its button column, the
// keys of the window, the row picked, the readers' fee tab, the save buttons,
// the site windows' account row and its pick, and the links of a list row
// shown in, and read back from, the link boxes.
#include "core/SaveStamp.h"
#include "hospital/RevenueLinkFields.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariantList>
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
class QShowEvent;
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

// A button with its name.
QPushButton *makeButton(const QString &caption, const QString &name);
// A button of the list's column: where the window keeps it, its caption
// and its name.
struct ListButton {
    QPushButton **into;
    const char *caption, *name;
};
// The row of outer holding a one-selection list of whole rows, at least
// widthTwips wide, and beside it its buttons in a column, made in their order.
QTreeWidget *addListRow(QBoxLayout *outer, const QString &name, int widthTwips,
                        std::initializer_list<ListButton> buttons);
// No button of the window takes Enter.
void noDefaultButtons(QWidget *window);

// The window round a revenue list: the row of a key, the row picked, the
// keys of the window (Esc runs escape(); Enter presses nothing), and what
// the window does when it first shows (the item windows read their list
// then, once their code is set).
class ListWindow : public QDialog {
    Q_OBJECT
public:
    // The row whose key column holds key; nullptr when the list has none.
    QTreeWidgetItem *rowOf(const QString &key) const;

protected:
    explicit ListWindow(QWidget *parent);
    // The list, once built, and the column of its keys.
    void setList(QTreeWidget *list, int keyColumn);
    // The row picked in the list, or nullptr.
    QTreeWidgetItem *selectedRow() const;

    // The table whose rows the window saves, which names their save stamps,
    // and the word that starts the refusal of an older copy.
    void setStamps(const QString &table, const QString &label);
    // Before the list is read: the stamps its rows are read with.
    void readStamps();
    // The edit opens the row of key (its code, or its code and item), which
    // a refusal names as shown.
    void openStamp(const QString &key, const QString &shown);
    // Inside the save's transaction, before its writes: the refusal when the
    // row opened was saved at another workstation since the list was read;
    // empty otherwise.
    QString savedElsewhere() const { return stamp_.changedRefusal(); }
    // Inside the save's transaction, after its writes; and once committed,
    // the stamp the list's row now holds.
    void stampSaved() { stamp_.advance(stampKey_); }
    void stampCommitted();
    // The key of a code's item row.
    static QString itemKey(const QString &code, const QString &item);

    // Esc closes the window unless the window has a close routine of its own.
    virtual void escape();
    virtual void firstShow() {}

    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QTreeWidget *list_ = nullptr;
    int keyColumn_ = 0;
    bool shown_ = false;
    module1::SaveStamp stamp_;
    QHash<QString, qint64> listStamps_;
    QString stampKey_;
};

// The columns of a list row that hold its links.
struct LinkCols {
    int in, out, cash, dept, percent, fixed;
};
// The boxes that edit them.
struct LinkBoxes {
    QLineEdit *in, *out, *cash, *dept, *percent, *fixed;
};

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

// The edit row of the hospital's code and item windows, beneath the list:
// the "Accounts" tab of the link boxes, the "Readers Fee" tab and the save
// buttons, under the names the windows are known by. A window derives from
// it beside QDialog.
struct LinkEditor {
    QTabWidget *tabOptions = nullptr;
    QGroupBox *fraOptions = nullptr;
    QGroupBox *fraOptions2 = nullptr;
    QLineEdit *txtCode = nullptr, *txtDesc = nullptr;
    QLineEdit *txtCode2 = nullptr, *txtDesc2 = nullptr;
    QLineEdit *txtCode3 = nullptr, *txtDesc3 = nullptr;
    QLineEdit *txtDept = nullptr, *txtDeptName = nullptr;
    QLineEdit *txtDisc = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdSearch2 = nullptr, *cmdSearch3 = nullptr, *cmdDept = nullptr,
                *cmdDisc = nullptr;
    QLineEdit *txtRFAmountPercent = nullptr;
    QLineEdit *txtRFAmountFixed = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;

protected:
    // The row, added to outer once the window's other buttons are made (no
    // button of the window takes Enter; "&Don't Save" checks no field);
    // moreRows puts a window's own rows below the link fields.
    LinkFields buildLinkEditor(QWidget *owner, QBoxLayout *outer, const LinkFieldNames &names,
                               const std::function<void(QGridLayout *)> &moreRows = {});
    LinkBoxes linkBoxes() const;
};

// A write in a transaction of its own under the busy cursor, kept when it
// found its row still on file (write answers whether it did); false, with
// the refusal shown once the cursor is back, when it found none.
bool writeHeldRow(const std::function<bool(orl::db::Connection &)> &write, const QString &refusal);
// The same, the write answering its refusal ("" when it wrote).
bool writeOrRefuse(const std::function<QString(orl::db::Connection &)> &write);
// Whether the count (as N) of the statement finds the row.
bool stillOnFile(orl::db::Connection &cn, const QString &countSql, const QVariantList &key);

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

// The stored links of a RevenueCode row into the list row.
void showStoredLinks(QTreeWidgetItem *row, const LinkCols &cols, const orl::db::Recordset &rs);
// The list row's links into the boxes.
void editLinks(const LinkBoxes &boxes, const QTreeWidgetItem *row, const LinkCols &cols);
// The boxes into the row to write.
void readLinks(LinkRow &r, const LinkBoxes &boxes);
// What was written back into the list row.
void showSavedLinks(QTreeWidgetItem *row, const LinkCols &cols, const LinkRow &r, const LinkBoxes &boxes);

} // namespace hospital::revenue

#pragma once
// The frame of the list-and-entry windows (FileMaintenanceWindow here, the
// hospital's and the links' LinkFrame above): a heading, a "List" tab with a
// search box over a MasterList, an edit tab that ends in Save and Cancel, and
// the option buttons "&Close", "&Add", "&Delete", "&Print", "&Help". It holds
// the parts and what every such window does with them alike: the list's
// columns and its sort by header click, the code of the selected row, the
// tab order, and Esc and Enter. A window builds its fields between the two
// halves of the frame: the constructor here, then finishFrame().
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <utility>
#include <vector>

class MasterList;
class QBoxLayout;
class QGroupBox;
class QTabWidget;
class QTreeWidgetItem;

class ListEditFrame : public QDialog {
    Q_OBJECT
public:
    // What tells one window's frame from another's.
    struct Frame {
        const char *name = "";   // the window's object name, and the trail's object
        QString caption;
        QString heading;
        QString headingName;     // the heading label's object name
        bool hospitalLook = false;   // the hospital's fonts for the window and its heading
        QString listTab;
        QString searchLabel;
        bool sorted = true;      // false: the rows stay in the order they are added
        bool legend = false;     // the legend of the row icons below the list
        int codeColumn = 1;      // the list column that holds the code
    };

    // The parts, for the tests that drive the window as a person would.
    QLabel *lblTitle = nullptr;
    QTabWidget *tabAcct = nullptr;
    QLabel *lblSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    MasterList *lvwList = nullptr;
    QWidget *fraLegend = nullptr;
    QGroupBox *fraEdit = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOption[5] = {};   // Close, Add, Delete, Print, Help; null when absent

    // The code of the selected row; "" without one.
    QString currentCode() const;
    // Makes the row of that code the current one; false when no row holds it.
    bool selectCode(const QString &code);
    int sortColumn() const;
    bool sortDescending() const;

protected:
    // The heading, the list tab, and the top of the edit page (editLayout()),
    // where the window puts its fields.
    ListEditFrame(const Frame &frame, QWidget *parent);

    QHBoxLayout *topLayout() const { return top_; }
    QVBoxLayout *mainLayout() const { return main_; }
    QHBoxLayout *searchRow() const { return searchRow_; }
    QVBoxLayout *editLayout() const { return editLayout_; }
    // Save and Cancel below the fields, the edit tab, and the option buttons
    // (cmdOption indexes from the top; one left out is no button) with a
    // stretch below them in `buttons`. Then the parts are wired to the
    // window's handlers.
    void finishFrame(const QString &editTab, const QString &saveName, const QString &cancelName, QBoxLayout *buttons,
                     const std::vector<int> &order, bool wideButtons);
    // The captions and widths (twips; -1 the default, 0 hidden) of the list.
    void setListColumns(const std::vector<std::pair<QString, int>> &columns);
    // The tab order: `order`, then Save, Cancel and the option buttons in `buttons` order.
    void setFrameTabOrder(std::vector<QWidget *> order, const std::vector<int> &buttons);
    // Esc presses `close` while it is enabled (none: Esc does nothing); Enter presses no button.
    void frameKey(QKeyEvent *e, QPushButton *close);

    virtual void tabAcct_Click(int index) = 0;
    virtual void txtSearch_Change() = 0;
    virtual void cmdSave_Click() = 0;
    virtual void cmdCancel_Click() = 0;
    virtual void cmdOption_Click(int index) = 0;

    const char *const frameName_;

private:
    void lvwList_ColumnClick(int column);

    const int codeColumn_;
    QHBoxLayout *top_ = nullptr;
    QVBoxLayout *main_ = nullptr;
    QHBoxLayout *searchRow_ = nullptr;
    QVBoxLayout *editLayout_ = nullptr;
    QWidget *editPage_ = nullptr;
};

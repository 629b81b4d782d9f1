#pragma once
// The window all inventory and fixed-asset links share: a "List" tab with a
// search box over a list of the other system's codes and their links, kept
// sorted by one column whose order flips at every header click, and an
// "Edit" tab with the boxes of one row and Save and Cancel; Close, Print and
// Help beside the tabs. A save counts the row's links, writes its user-log
// line and the link in one transaction, after reading again that the code is
// still there; then it confirms, reloads and selects the saved row.
#include "masters/MasterList.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

class CodeField;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidgetItem;

class LinkWindow : public QDialog {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int twips;   // 0: in the list, out of sight
    };
    enum class Search {
        LastContaining,   // every row whose search column contains the text is selected in turn; the last stays
        FirstBeginning,   // the first row whose first column begins with the text; none: unchanged
    };
    enum class Print { Disabled, NoAction, Report };
    struct Shape {
        const char *name = "";
        QString caption, heading;
        QString listTab = QStringLiteral("List");
        QString editTab = QStringLiteral("Edit");
        QString searchLabel = QStringLiteral("Search");
        QString frameCaption;
        std::vector<Column> columns;
        Search search = Search::FirstBeginning;
        int searchColumn = 0;
        bool escCloses = true;
        Print print = Print::Disabled;
        QString report;                                  // Print::Report
        QString savedMessage = QStringLiteral("Code updated.");
        // The log routine: its name, and whether its failure has a box of its
        // own (the save then stops, nothing written) or ends the program.
        QString logRoutine;
        bool logHasOwnBox = false;
    };

    // The parts, for the tests that drive the window as a person would.
    QLabel *lblTitle = nullptr;
    QTabWidget *tabAcct = nullptr;
    QLabel *lblSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    MasterList *lvwList = nullptr;
    QGroupBox *fraEdit = nullptr;
    QPushButton *cmdSave = nullptr;     // cmdOpt0
    QPushButton *cmdCancel = nullptr;   // cmdOpt1
    QPushButton *cmdOption[5] = {};     // 0 Close, 3 Print, 4 Help
    QPushButton *cmdClose() const { return cmdOption[0]; }
    QPushButton *cmdPrint() const { return cmdOption[3]; }

protected:
    LinkWindow(Shape shape, QWidget *parent);

    // Building: the rows of the edit tab go into fields(); finishBuild()
    // takes the tab order from the list it is given and loads the window.
    QGridLayout *fields() const { return fields_; }
    int nextRow() { return row_++; }
    QLineEdit *addBox(const QString &label, const QString &name);
    CodeField *addCodeField(int kind, const QString &label, const QString &box, const QString &button,
                            const QString &description);
    void finishBuild(const std::vector<QWidget *> &editOrder);

    // The window's own parts.
    virtual void fillList() = 0;                          // adds the rows of the list's query
    virtual void openRow(QTreeWidgetItem *row) = 0;       // fills the boxes from the row, LoadFile, its log line
    virtual QString rowKey(const QTreeWidgetItem *row) const = 0;
    virtual QString editKey() const = 0;                   // the key of what the edit tab holds
    // Inside the save's transaction: what refuses the save (the code gone
    // from the other system, the link changed elsewhere), or nothing.
    virtual std::optional<QString> changedMeanwhile() = 0;
    virtual bool linkExists() = 0;                         // the count of the log routine
    virtual QString logLine(bool existed) = 0;
    virtual void writeLink() = 0;
    virtual void clearEdit() = 0;
    std::vector<CodeField *> codeFields_;

    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    const Shape shape_;

private:
    void Form_Load();
    void UpdateList();
    bool Save_Routine();
    void tabAcct_Click(int index);
    void txtSearch_Change();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void showEdit();

    QGridLayout *fields_ = nullptr;
    int row_ = 0;
    bool loaded_ = false;   // the edit tab holds a row opened from the list
};

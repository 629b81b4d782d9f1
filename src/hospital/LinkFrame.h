#pragma once
// The window the hospital link tables share: a "List" tab with a search box
// over a list that keeps itself sorted (a header click takes that column and
// flips the order), an edit tab with the code, the description and the
// window's link fields, Save and Cancel, and the column of "&Close", "&Add",
// "&Delete", "&Print", "&Help". A window is this frame plus its Options and
// the four routines of its own: filling the list, loading the code shown,
// the save, and emptying its fields for a new entry.
#include "records/CodeField.h"

#include <QDialog>
#include <QString>
#include <vector>

class MasterList;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidgetItem;

namespace hospital {

class LinkFrame : public QDialog {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int twips = -1;
    };
    struct Options {
        const char *name = "";   // the window's object name, and the trail's object
        QString caption;
        QString heading;
        QString editTab = QStringLiteral("Edit/Add");
        std::vector<Column> columns;          // the second column is always the code
        std::vector<int> buttons{1, 2, 3, 4, 0};   // cmdOption indexes from the top; one left out is no button
        QString saveName = QStringLiteral("cmdOpt_0"), cancelName = QStringLiteral("cmdOpt_1");
        bool legend = false;
        bool doubleClickEdits = true;         // a double click on a row shows the edit tab
        bool upperCaseCode = false;           // typed letters of the code become capitals
        bool refuseARCodes = false;           // a new entry's code may not be a hospital AR code
        bool newCodeIsNew = false;            // "&Add" puts "NEW" in the code box, which the save numbers
        QString selectedLog;                  // followed by the code, when the edit tab shows a listed row
        QString cancelLog;                    // followed by the code, when changes are given up by Cancel
        QString savedMessage;
    };

    // The parts, for the tests that drive the window as a person would.
    QLabel *Label4 = nullptr;
    QTabWidget *tabAcct = nullptr;
    QLineEdit *txtSearch = nullptr;
    MasterList *lvwList = nullptr;
    QWidget *fraLegend = nullptr;
    QGroupBox *fraFrame4 = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOption[5] = {};   // Close, Add, Delete, Print, Help; null when absent

    bool newEntry() const { return newEntry_; }
    bool changed() const { return changed_; }
    // The code of the selected row; "" without one.
    QString currentCode() const;
    // Selects the row of that code; false when no row holds it.
    bool selectCode(const QString &code);
    int sortColumn() const;
    bool sortDescending() const;

protected:
    LinkFrame(Options options, QWidget *parent);

    using Lookup = CodeField::Kind;
    // Adds a row of the edit tab below the description: the code box, its
    // "...", and the box of its title. `buttonLooksUp`: the "..." searches
    // with the box's text; otherwise it has no action of its own.
    // `trimmedEmpty`: a box of blanks counts as empty.
    CodeField *addLinkField(const QString &label, const QString &boxName, const QString &buttonName,
                            const QString &nameBoxName, Lookup lookup, bool buttonLooksUp, bool trimmedEmpty);
    void addRowWidget(const QString &label, QWidget *w);
    // The tab order and the first filling of the list; the last step of a
    // window's constructor.
    void finishBuild();

    // An edit of the user's in the control marks the entry as changed.
    void watch(QLineEdit *box);
    void watch(QCheckBox *box);
    void watch(QComboBox *box);
    void clearChanged() { changed_ = false; }

    // The list's rows: the texts by column.
    QTreeWidgetItem *addRow(const QStringList &texts);
    static void setGhosted(QTreeWidgetItem *row);
    static void setActiveImage(QTreeWidgetItem *row, bool active);
    void clearList();

    // The window's own routines.
    virtual void UpdateList() = 0;
    // Reads the row of the code in txtCode into the fields; false when there is none.
    virtual bool LoadFile() = 0;
    // The write (with its log line and its re-reads, in one transaction);
    // false when it was refused, with its message shown and nothing written.
    virtual bool Save_Routine() = 0;
    // Empties the link fields and their title boxes for a new entry.
    virtual void clearFields() = 0;

    void keyPressEvent(QKeyEvent *e) override;

    const Options opt_;

private:
    void tabAcct_Click(int index);
    void lvwList_DblClick();
    void lvwList_ColumnClick(int column);
    void txtSearch_Change();
    void txtCode_Validate(bool &cancel);
    void cmdOption_Click(int index);
    void cmdSave_Click();
    void cmdCancel_Click();
    void addSteps();
    void refillList();
    void refreshSave();
    bool codeIsARCode();

    QGridLayout *fields_ = nullptr;
    int nextRow_ = 0;
    std::vector<QWidget *> order_;
    bool changed_ = false;
    bool newEntry_ = false;
    bool loaded_ = false;   // the edit tab holds a listed row
};

} // namespace hospital

#pragma once
// The common window of the small code tables: a list tab and an edit tab, a
// column of buttons beside them, a search box over the list, a list that keeps
// itself sorted by one column and one order, and one routine each for filling
// the list, loading a record and saving it. A concrete window is this window
// plus the values of its Shape and the fields it adds to the edit tab.
#include "core/SaveStamp.h"
#include "masters/ListEditFrame.h"
#include "masters/MasterList.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class FileMaintenanceWindow : public ListEditFrame {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int twips = -1;   // -1: the list's default width; 0 hides the column
        QString source;   // the column of the list query; a column the query lacks shows ""
        // The shown text of the value; its plain text when not set.
        std::function<QString(const orl::db::Field &)> format = {};
    };
    enum class CodeEntry {
        Never,        // the code box stays disabled: a new record's code is "NEW", given by the save
        TypedOnAdd,   // the code box opens for typing while a new record is entered
    };
    enum class DeleteMode {
        None,         // Delete is disabled and has no action
        ListPage,     // Delete removes the selected row while the list is in front
        AfterEdit,    // disabled until the edit tab has been shown, then acts from either tab
    };
    enum class DoubleClick {
        ShowsEdit,          // a double click brings the edit tab to the front
        ShowsEditWithRow,   // only when a row is selected
        Nothing,
    };
    // The variation points of one window.
    struct Shape {
        const char *name = "";   // the window's object name and the trail's object
        QString caption;
        QString heading;         // the title label above the tabs
        QString listTab = QStringLiteral("List");
        QString editTab = QStringLiteral("Edit");
        QString searchLabel = QStringLiteral("Search");
        QString codeLabel = QStringLiteral("Code");
        QString descriptionLabel = QStringLiteral("Description");
        QString buttonsCaption;                      // the frame of the button column, none when empty
        std::vector<int> buttonOrder{0, 1, 2, 3, 4};  // cmdOption indexes from the top; an index left out is no button
        QString saveButtonName = QStringLiteral("cmdOpt_0");
        QString cancelButtonName = QStringLiteral("cmdOpt_1");
        std::vector<Column> columns;
        int codeColumn = 1;                          // the list column that holds the code
        std::function<QString()> listQuery;          // built at every refresh (it may follow a setting)
        bool sorted = true;                          // false: the rows stay in the query's order
        bool icons = true;                           // row icons by Status, and the legend
        bool multiLineDescription = false;
        bool hasActive = true;                       // the "&Active" box, saved as the status
        bool addOnList = false;                      // "&Add" enabled on the List tab too
        CodeEntry codeEntry = CodeEntry::Never;
        // The table, for loading one record and for telling a new record from a changed one.
        QString table, codeField, descriptionField, statusField;
        QString savedMessage;                        // shown after a save
        QString createdLog, editedLog;               // followed by the code the record was saved under
        QString selectedLog;                         // followed by the code, when "Edit" shows a listed record
        QString duplicateMessage;                    // a typed code already held (TypedOnAdd)
        // The same message naming the code; used instead of duplicateMessage when set.
        std::function<QString(const QString &code)> duplicateText = {};
        bool upperCaseCode = false;                  // typed letters of the code become capitals
        bool enterLeavesDescription = false;         // Enter in the description moves on as Tab does
        int codeWidth = 0, descriptionWidth = 0;     // what the boxes take, 0 for no limit
        bool focusCodeOnAdd = true;                  // TypedOnAdd: "&Add" puts the focus into the code box
        bool loadEndsNewEntry = false;               // a listed record shown ends a new entry and locks the code
        bool addAgainAfterSave = true;               // a saved new entry is followed by the next one
        DoubleClick doubleClick = DoubleClick::ShowsEdit;
        QString cancelLog;                           // followed by the code box's text, on Cancel
        QString closeLog;                            // on "&Close" (not the title bar's close box)
        DeleteMode deleteMode = DeleteMode::None;
        std::function<QString(const QString &code)> deleteQuestion = {};
        QString deleteTitle;
        QString deleteLog;                           // followed by the code, once the row is gone
        QString report, reportCaption;               // "&Print": the template and the viewer's caption
    };

    // The parts of this frame's own.
    QPlainTextEdit *txtDescriptionLines = nullptr;    // multi-line windows (else txtDescription)
    QCheckBox *chkActive = nullptr;
    QGroupBox *fraButtons = nullptr;

    QString description() const;
    void setDescription(const QString &text);
    bool newEntry() const { return newEntry_; }
    // The code box's tag: "EDIT" for a listed record, "NEW" for a new entry, "" in between.
    QString codeTag() const;
    // "active" or "inactive" for a row of a window with icons; "" otherwise.
    QString imageKey(int row) const;

protected:
    FileMaintenanceWindow(Shape shape, QWidget *parent);

    // Building a window: the fields of the edit tab below the description,
    // in screen order, then the check boxes (before "&Active"), then
    // finishBuild(), which sets the tab order and opens the window.
    QLabel *addField(const QString &label, QWidget *field);
    void addFieldRow(const QString &label, QLayout *row, QWidget *firstField);
    void addFieldBelow(QWidget *widget);   // a line of its own, no label
    void addCheck(QCheckBox *box);
    void finishBuild();
    QLabel *fieldLabel(const QString &text) const;

    // The window's own fields.
    virtual void loadFields(const orl::db::Recordset &row) = 0;
    virtual void clearForNewEntry() {}
    // The own fields the save requires hold more than blanks.
    virtual bool ownFieldsComplete() const { return true; }
    // Checks and questions between the completeness check and the save; false stops the save.
    virtual bool confirmSave() { return true; }
    // Runs the save statement for the code box's text (or "NEW") and the
    // status of "&Active"; returns the code the record is saved under.
    virtual QString saveRecord(const QString &code, const QString &status) = 0;
    // The window's own test before any other of a save; false stops it.
    virtual bool saveAllowed() { return true; }
    // What the code box holds after "&Add" (TypedOnAdd).
    virtual QString proposedCode() { return QString(); }
    // The duplicate test of a typed new code.
    virtual bool codeHeld(const QString &code) { return recordExists(code); }
    // A delete refused because other records name the code: its message and title.
    struct Refusal {
        QString text;
        QString title;
    };
    virtual std::optional<Refusal> deleteRefusal(const QString &) { return std::nullopt; }
    virtual void deleteRecord(const QString &code);
    // One sort column and one order for the whole list.
    void sortBy(int column, bool descending);
    bool recordExists(const QString &code) const;

    void keyPressEvent(QKeyEvent *e) override;

    const Shape shape_;

private:
    void Form_Load();
    void UpdateList();
    void LoadFile();
    bool Save_Routine();   // false: refused, nothing written
    static bool showRefusal(const std::optional<Refusal> &refusal);
    void addSteps();
    void DeleteCode();
    void PrintList();
    QTreeWidgetItem *currentItem() const;
    QPushButton *option(int index) const { return cmdOption[index]; }
    void setAddEnabled(bool enabled);

    void tabAcct_Click(int index) override;
    void lvwList_DblClick();
    void txtSearch_Change() override;
    void txtCode_Validate(bool &cancel);
    void cmdSave_Click() override;
    void cmdCancel_Click() override;
    void cmdOption_Click(int index) override;

    QGridLayout *fields_ = nullptr;
    int nextRow_ = 0;
    std::vector<QWidget *> ownOrder_;
    std::vector<QCheckBox *> checks_;
    bool newEntry_ = false;
    QString savedCode_;
    // The stamp of the record the edit tab shows, read when it was loaded.
    module1::SaveStamp stamp_;
};

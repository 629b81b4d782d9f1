#pragma once
// The one frame of the link windows (the hospital's code links, its vendor
// links, and the inventory and fixed-asset links above): a heading, a "List"
// tab with a search box over a list that keeps itself sorted (a header click
// takes that column and flips the order), an edit tab with the window's
// fields, Save and Cancel, and the option buttons ("&Close", "&Add",
// "&Delete", "&Print", "&Help"). A window is this frame plus its Options and
// the routines of its own: filling the list, loading the code shown, the
// save, and emptying its fields for a new entry.
#include "core/SaveStamp.h"
#include "masters/ListEditFrame.h"
#include "records/CodeField.h"

#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;

namespace hospital {

class LinkFrame : public ListEditFrame {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int twips = -1;   // 0: in the list, out of sight
    };
    // Where the option buttons stand.
    enum class Place {
        Column,       // a column right of the tabs
        OptionsBox,   // the same column, framed as "Options"
        Strip,        // a row between the heading and the tabs
    };
    enum class Search {
        Prefix,           // the first row whose first column begins with the text as typed
        TrimmedPrefix,    // the same, blanks around the text dropped
        LastContaining,   // every row whose search column contains the text is selected in turn; the last stays
    };
    enum class Print { Disabled, NoAction, Report };
    struct Options {
        const char *name = "";   // the window's object name, and the trail's object
        QString caption;
        QString heading;
        bool hospitalLook = true;   // the hospital's fonts for the window and its heading
        QString listTab = QStringLiteral("List");
        QString editTab = QStringLiteral("Edit/Add");
        QString searchLabel = QStringLiteral("Search");
        Search search = Search::Prefix;
        int searchColumn = 0;                 // Search::LastContaining
        int listWidth = 7200;                 // twips
        std::vector<Column> columns;          // the second column is the code
        bool legend = false;
        std::vector<int> buttons{1, 2, 3, 4, 0};   // cmdOption indexes from the top; one left out is no button
        Place place = Place::Column;
        Print print = Print::Disabled;
        QString report;                       // Print::Report
        QString saveName = QStringLiteral("cmdOpt_0"), cancelName = QStringLiteral("cmdOpt_1");
        bool escCloses = true;                // Esc presses Close while it is enabled
        bool doubleClickEdits = true;         // a double click on a row shows the edit tab
        bool enterOpens = false;              // so does Enter on the list, and either loads the row again when it shows
        // The edit tab.
        bool framed = true;                   // the fields stand in a group box
        QString frameName = QStringLiteral("fraFrame4"), frameCaption = QStringLiteral("File");
        bool alignedLabels = false;           // right-aligned labels, each field in one column
        bool codeRows = true;                 // the frame's own code and description boxes
        QString codeLabel = QStringLiteral("Code"), descriptionLabel = QStringLiteral("Description");
        bool upperCaseCode = false;           // typed letters of the code become capitals
        bool refuseARCodes = false;           // a new entry's code may not be a hospital AR code
        bool newCodeIsNew = false;            // "&Add" puts "NEW" in the code box, which the save numbers
        bool selectSaved = false;             // after a save the list selects the saved code and takes the focus
        QString selectedLog;                  // followed by the code, when the edit tab shows a listed row
        QString cancelLog;                    // followed by the code, when changes are given up by Cancel
        QString savedMessage;
        // The table whose rows the window saves, which names their save
        // stamps, and the word that starts the refusal of an older copy
        // (without one it quotes the code).
        QString stampTable, stampLabel;
    };

    // The heading is "Label4"; fraEdit is null when the fields are not framed.
    QPushButton *cmdClose() const { return cmdOption[0]; }
    QPushButton *cmdPrint() const { return cmdOption[3]; }

    bool newEntry() const { return newEntry_; }
    bool changed() const { return changed_; }

protected:
    LinkFrame(Options options, QWidget *parent);

    using Lookup = CodeField::Kind;
    // Adds a row of the edit tab below the description: the code box, its
    // "...", and the box of its title, in the hospital's style. `buttonLooksUp`:
    // the "..." searches with the box's text; otherwise it has no action of
    // its own. `trimmedEmpty`: a box of blanks counts as empty.
    CodeField *addLinkField(const QString &label, const QString &boxName, const QString &buttonName,
                            const QString &nameBoxName, Lookup lookup, bool buttonLooksUp, bool trimmedEmpty);
    // A code field in the default style on one line; the save of the links
    // checks each again.
    CodeField *addCodeField(Lookup lookup, const QString &label, const QString &box, const QString &button,
                            const QString &description);
    void addRowWidget(const QString &label, QWidget *w);
    // A labelled box in the next row.
    QLineEdit *addBox(const QString &label, const QString &name);
    QGridLayout *fields() const { return fields_; }
    int nextRow() { return nextRow_++; }
    // The tab order and the first filling of the list; the last step of a
    // window's constructor. `editOrder`: the edit tab's controls, when not
    // the rows as added; `listOrder`: controls of the list tab after the list.
    void finishBuild(const std::vector<QWidget *> &editOrder = {}, const std::vector<QWidget *> &listOrder = {});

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
    virtual bool LoadFile() { return true; }
    // The write (with its log line and its re-reads, in one transaction);
    // false when it was refused, with its message shown and nothing written.
    virtual bool Save_Routine() = 0;
    // Empties the link fields and their title boxes for a new entry.
    virtual void clearFields() {}
    // The edit tab shows the listed row: true when it holds that row to save.
    virtual bool openListed(QTreeWidgetItem *row);
    // Before the save, after the fields' own checks: false refuses it, with its message shown.
    virtual bool readyToSave();
    // A new entry's code: `cancel` refuses it, with its message shown.
    virtual void checkNewCode(bool &cancel);
    void cmdSave_Click() override;
    void cmdCancel_Click() override;

    // The list as stored now, with the save stamps it was read with, the
    // row shown before selected again.
    void relist();
    void refillList();
    // The key of a listed row's stamp, and the text its refusal shows.
    virtual QString stampKey(const QTreeWidgetItem *row) const;
    // Inside the save's transaction, before its writes: the refusal when the
    // row shown was saved at another workstation since it was listed here;
    // empty for a new entry or a row not saved since.
    QString savedElsewhere();
    // Inside the save's transaction, after its writes: the row saved under
    // `key`; once committed, the stamp the window's copy holds.
    void stampSaved(const QString &key) { stamp_.advance(key); }
    void stampCommitted() { stamp_.committed(); }
    // After a refusal: true (once) when it was savedElsewhere's, the list
    // then read again so that the row opened again is the stored one.
    bool takeStampRefusal();

    void keyPressEvent(QKeyEvent *e) override;

    const Options opt_;
    std::vector<CodeField *> codeFields_;   // those of addCodeField
    bool loaded_ = false;                   // the edit tab holds a listed row

private:
    void tabAcct_Click(int index) override;
    void txtSearch_Change() override;
    void txtCode_Validate(bool &cancel);
    void cmdOption_Click(int index) override;
    void cmdPrint_Click();
    void addSteps();
    void Form_Load();
    void refreshSave();
    bool codeIsARCode();

    QGridLayout *fields_ = nullptr;
    int nextRow_ = 0;
    std::vector<QWidget *> order_;
    bool changed_ = false;
    bool newEntry_ = false;
    module1::SaveStamp stamp_;
    QHash<QString, qint64> listStamps_;
    bool stampRefused_ = false;
};

} // namespace hospital

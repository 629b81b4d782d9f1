#pragma once
// The link frame as the inventory and fixed-asset links use it: a list of
// the other system's codes and their links, kept sorted by one column whose
// order flips at every header click, and an "Edit" tab with the boxes of one
// row and Save and Cancel; Close, Print and Help beside the tabs. A save
// counts the row's links, writes its user-log line and the link in one
// transaction, after reading again that the code is still there; then it
// confirms, reloads and selects the saved row.
#include "hospital/LinkFrame.h"
#include "masters/MasterList.h"

#include <optional>

class LinkWindow : public hospital::LinkFrame {
    Q_OBJECT
public:
    // The frame's options, set for these windows, and the log routine: its
    // name, and whether its failure has a box of its own (the save then
    // stops, nothing written) or ends the program.
    struct Shape : Options {
        Shape();
        QString logRoutine;
        bool logHasOwnBox = false;
        // What the parts below take by default: the list column of a row's
        // key, the links' table and its key column (counted by the log
        // routine), and the log line's subject ("Created File Maintenance |
        // <subject>" and the code).
        int keyColumn = 1;
        QString linkTable, linkKey, logSubject;
    };

protected:
    LinkWindow(Shape shape, QWidget *parent);

    // The window's own parts.
    virtual void fillList() = 0;                          // adds the rows of the list's query
    virtual void openRow(QTreeWidgetItem *row) = 0;       // fills the boxes from the row, LoadFile, its log line
    // Inside the save's transaction: what refuses the save (the code gone
    // from the other system, the link changed elsewhere), or nothing.
    virtual std::optional<QString> changedMeanwhile() = 0;
    virtual void writeLink() = 0;
    // The parts most windows take as they stand: the row's key column, the
    // code box, the count of the links' table, the log line of the code,
    // and every box of the edit tab emptied.
    virtual QString rowKey(const QTreeWidgetItem *row) const;
    virtual QString editKey() const;                       // the key of what the edit tab holds
    virtual bool linkExists();                             // the count of the log routine
    virtual QString logLine(bool existed);
    virtual QString logDetails() { return QString(); }     // what the log line adds after the code
    virtual void clearEdit();

    // The first rows of the edit tab: the row's code, shown and never typed,
    // and its description, where Enter moves on.
    void addCodeRows(const QString &codeLabel, const QString &descriptionLabel);
    // An account field named by its stem: the box "txt<stem>", its "..."
    // "cmd<stem>" and the title "txt<stem>Desc".
    CodeField *accountField(const char *label, const char *stem);
    // The seven accounts an inventory classification and a location carry,
    // in their order.
    void addInventoryAccounts(CodeField *&purchase, CodeField *&retail, CodeField *&expense, CodeField *&cost,
                              CodeField *&freeGoods, CodeField *&donation, CodeField *&inputTax);

    void UpdateList() override;
    bool openListed(QTreeWidgetItem *row) override;
    QString stampKey(const QTreeWidgetItem *row) const override { return rowKey(row); }
    bool Save_Routine() override;
    void cmdSave_Click() override;
    void cmdCancel_Click() override;

    const Shape shape_;
};

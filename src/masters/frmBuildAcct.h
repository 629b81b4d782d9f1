#pragma once
// The chart of accounts window: a tree of the account types, their classes
// and the GL groups with their sub-groups, and a list of what lies under the
// node chosen in it. Accounts and groups are changed only through their two
// dialogs; the window itself writes nothing but its user-log lines.
//
// Opened by name ("frmBuildAcct"): from the main window a child window of its
// document area, from anywhere else a modal window of its own. Either way the
// user must hold the right "COA", which the window registry checks.
#include <QDialog>
#include <QHash>
#include <QString>

class QAction;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmBuildAcct : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildAcct(QWidget *parent = nullptr);

    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QMenu *mnuNew = nullptr;   // also the list's pop-up menu
    QAction *mnuEdit = nullptr;
    QAction *mnuNewGroup = nullptr;
    QAction *mnuNewAccount = nullptr;
    QAction *mnuSearch = nullptr;
    QAction *mnuPrintList = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuPrintIncome = nullptr;
    QAction *mnuClassification = nullptr;
    QAction *mnuExit = nullptr;
    QTreeWidget *tvwChart = nullptr;
    QTreeWidget *lvwChart = nullptr;

    // What a node or a row stands for: the key of a tree node, the image key
    // of a node or a row ("level1" ... "level4m").
    static QString nodeKey(const QTreeWidgetItem *node);
    static QString imageKey(const QTreeWidgetItem *item);
    QTreeWidgetItem *node(const QString &key) const { return nodes_.value(key); }
    bool NodeExists(const QString &key) const { return nodes_.contains(key); }

    // The events of the window, for the shortcut keys and the tests.
    void tvwChart_NodeClick(QTreeWidgetItem *node);
    void lvwChart_DblClick();
    void lvwChart_ColumnClick(int column);
    void Form_Activate();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QHash<QString, QTreeWidgetItem *> nodes_;
    bool sorted_ = false;
    int sortColumn_ = 0;
    bool descending_ = false;   // the order of the next sort is its opposite
    bool shown_ = false;
    bool selecting_ = false;   // the window's own node selection, not a click
    QMdiSubWindow *lastActive_ = nullptr;

    void Form_Load();
    void Form_Resize();
    void UpdateListAcct(const QString &selectKey);
    void RefreshList(const QString &key);
    void RefreshAccountList(const QString &mainGroup);
    void RefreshGroupList(const QString &type, const QString &cls);
    void ClearAccountList();
    void EditEntry();
    // The account the dialog saved (empty when it saved none) and its group.
    struct SavedAccount { QString code, group; };
    SavedAccount EditAcctCode(const QString &code, const QString &groupCode);
    void EditGLGroup(const QString &code, const QString &type, const QString &cls, const QString &mainCode);
    void OpenGroupAccount(const QString &groupCode, const QString &accountCode);
    void rptAcctCodes(bool listForm);

    void mnuEdit_Click();
    void mnuNewGroup_Click();
    void mnuNewAccount_Click();
    void mnuSearch_Click();
    void mnuPrintList_Click();
    void mnuPrint_Click();
    void mnuPrintIncome_Click();
    void mnuClassification_Click();
    void mnuExit_Click();

    QTreeWidgetItem *addNode(const QString &parentKey, const QString &key, const QString &text, const QString &image);
    void addRow(const QString &code, const QString &description, const QString &entryType, const QString &image);
    void applySort();
    QString selectedNodeKey() const;
    void closeWindow();
};

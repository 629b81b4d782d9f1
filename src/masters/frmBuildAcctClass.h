#pragma once
// The account classifications: numbered labels an account may carry. Listed,
// proposed a next number, saved, deleted when no account carries them and
// made inactive instead when one does. Shown modally by the chart window.
#include "core/SaveStamp.h"
#include "masters/MasterList.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class frmBuildAcctClass : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildAcctClass(QWidget *parent = nullptr);

    // The Created or Edited line of a save of that code.
    void SaveAcctClass(const QString &code);

    QTabWidget *tabAcct = nullptr;
    MasterList *lvwList = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QCheckBox *chkActive = nullptr;
    QPushButton *cmdOpt_0 = nullptr;      // Save
    QPushButton *cmdOpt_1 = nullptr;      // Cancel
    QPushButton *cmdOption_0 = nullptr;   // Close
    QPushButton *cmdOption_1 = nullptr;   // Add
    QPushButton *cmdOption_2 = nullptr;   // Delete
    QPushButton *cmdOption_3 = nullptr;   // Print
    QPushButton *cmdOption_4 = nullptr;   // Help

    // The image key of a row of the list: "active" or "inactive".
    static QString imageKey(int row, const MasterList *list);
    bool addingMode() const { return adding_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool adding_ = false;
    module1::SaveStamp stamp_{QStringLiteral("AcctCodeClass"), QStringLiteral("Classification")};

    void Form_Load();
    void UpdateList();
    void LoadFile();
    QString GetNewCode();
    bool codeExists(const QString &code);
    void setCodeEditable(bool editable);
    void DeleteCode();

    void tabAcct_Click(int index);
    void lvwList_DblClick();
    void lvwList_ColumnClick(int column);
    void txtSearch_Change();
    void txtCode_Validate(bool &cancel);
    void cmdOpt_Click(int index);
    void cmdOption_Click(int index);
};

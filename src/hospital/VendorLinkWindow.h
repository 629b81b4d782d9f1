#pragma once
// The window the hospital's doctors and inventory suppliers share for their
// links to vendors: a list of every code with its vendor (ticked while the
// code is active), an entry tab with the code, its name and the vendor
// field, Add for a code typed in, and one link written per save through the
// server's procedure, its user-log line in the same transaction.
#include "masters/MasterList.h"

#include <QDialog>
#include <QString>

class CodeField;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidgetItem;

class VendorLinkWindow : public QDialog {
    Q_OBJECT
public:
    struct Shape {
        const char *name = "";
        QString caption, heading, editTab;
        QString searchLabel, codeLabel, descriptionLabel, vendorLabel;
        QString listProcedure, nameColumn, codeColumn;
        int wideColumn = 3000;      // the "Description" and "Vendor" columns, twips
        bool doctor = false;        // bold inactive rows, the sort options, no "Selected" line, no code test
        QString linkTable, linkColumn, countColumn;
        QString saveProcedure;
        QString file, fileColumn, fileWord;   // the hospital's table of the codes, and how a refusal names it
        QString logWord;            // "Doctor: ", "Supplier: "
    };

    QLabel *lblTitle = nullptr;
    QTabWidget *tabAcct = nullptr;
    QLineEdit *txtSearch = nullptr;
    MasterList *lvwList = nullptr;
    QGroupBox *fraSorting = nullptr;
    QRadioButton *optSort[2] = {};
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdGLBank = nullptr;
    QLineEdit *txtVendor = nullptr;
    QPushButton *cmdSave = nullptr;     // cmdOpt0
    QPushButton *cmdCancel = nullptr;   // cmdOpt1
    QPushButton *cmdOption[5] = {};     // Close, Add, Delete, Print, Help

    bool entryIsNew() const { return entryIsNew_; }
    bool entryChanged() const { return entryChanged_; }

protected:
    VendorLinkWindow(Shape shape, QWidget *parent);
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Form_Load();
    void UpdateList();
    void LoadFile();
    bool Save_Routine();
    void optSort_Click(int index);
    void tabAcct_Click(int index);
    void txtSearch_Change();
    void txtCode_Validate(bool &cancel);
    void cmdAdd_Click();
    void addSteps();
    void cmdSave_Click();
    void cmdCancel_Click();

    const Shape shape_;
    CodeField *vendor_ = nullptr;
    bool entryIsNew_ = false;
    bool entryChanged_ = false;
    bool loaded_ = false;   // the entry tab holds a listed code
};

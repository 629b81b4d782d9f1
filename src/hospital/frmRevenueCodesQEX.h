#pragma once
// The site's revenue code list: one income account per hospital revenue
// code, kept in the hospital's own code table; a code with items opens the
// site item list, which keeps one income account per item.
#include "hospital/RevenueListParts.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmRevenueCodesQEX : public hospital::revenue::ListWindow {
    Q_OBJECT
public:
    explicit frmRevenueCodesQEX(QWidget *parent = nullptr);

    QLabel *lblSTitle = nullptr;
    QTreeWidget *lvwCodes = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdList = nullptr;
    QPushButton *cmdClose = nullptr;
    QGroupBox *fraOptions = nullptr;
    QLineEdit *txtCode = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtDesc = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;

    QString editedCode() const { return editCode_; }

private:
    void Form_Load();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdList_Click();
    void cmdSearch_Click();
    void txtCode_Enter();
    void clearEdit();

    QString editCode_;
};

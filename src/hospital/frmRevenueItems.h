#pragma once
// The items of one hospital revenue code, each with links of its own (the
// item rows of RevenueCode): inpatient, outpatient and cash accounts, a cost
// center, optionally a discount account, and a readers' fee.
#include "hospital/RevenueListParts.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmRevenueItems : public hospital::revenue::ListWindow, public hospital::revenue::LinkEditor {
    Q_OBJECT
public:
    explicit frmRevenueItems(QWidget *parent = nullptr);

    // Set before the window shows: the list is read when it first shows.
    void setRevenueID(const QString &code) { revenueID_ = code; }
    QString Description;

    QLabel *lblSTitle = nullptr;
    QTreeWidget *lvwCodes = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *Command4 = nullptr;
    QLineEdit *txtDiscDesc = nullptr;

    QString editedItem() const { return editItem_; }

protected:
    void firstShow() override { Form_Load(); }
    void escape() override;

private:
    void Form_Load();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdPrint_Click();
    void Command4_Click();

    QString revenueID_;
    bool discOn_ = false;
    QString editItem_;
    QTreeWidgetItem *editRow_ = nullptr;
};

#pragma once
// The items of one hospital revenue code, each with links of its own (the
// item rows of RevenueCode): inpatient, outpatient and cash accounts, a cost
// center, optionally a discount account, and a readers' fee.
#include "hospital/RevenueListParts.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

class frmRevenueItems : public QDialog, public hospital::revenue::LinkEditor {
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
    QTreeWidgetItem *rowOf(const QString &item) const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Form_Load();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdPrint_Click();
    void Command4_Click();
    QTreeWidgetItem *selectedRow() const;

    QString revenueID_;
    bool loaded_ = false;
    bool discOn_ = false;
    QString editItem_;
    QTreeWidgetItem *editRow_ = nullptr;
};

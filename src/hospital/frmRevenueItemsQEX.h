#pragma once
// The site's item list of one revenue code: one income account per item,
// handed to the hospital system's procedure.
#include "hospital/RevenueListParts.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmRevenueItemsQEX : public hospital::revenue::ListWindow {
    Q_OBJECT
public:
    explicit frmRevenueItemsQEX(QWidget *parent = nullptr);

    // Set before the window shows: the list is read when it first shows.
    void setRevenueID(const QString &code) { revenueID_ = code; }

    QTreeWidget *lvwItemCodes = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *Command4 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtCode = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtDesc = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *Command5 = nullptr;

    QString editedItem() const { return editItem_; }

protected:
    void firstShow() override { RefreshList(); }

private:
    void RefreshList();
    void cmdEdit_Click();
    void cmdSave_Click();
    void Command5_Click();
    void cmdSearch_Click();
    void txtCode_Enter();

    QString revenueID_;
    QString editItem_;
};

#pragma once
// "List of Vouchers": the pending check vouchers, the doorway to writing a
// new one of each kind and to editing a listed one. The list is read again
// whenever the entry form closes.
#include "books/disbursements/CVListRows.h"
#include "books/disbursements/clsCDB.h"

#include <QDialog>

class QKeyEvent;
class QMenu;
class QPushButton;
class QTreeWidget;

class frmListCDB : public QDialog {
    Q_OBJECT
public:
    explicit frmListCDB(QWidget *parent = nullptr);

    virtual void Load_List();
    QString GetKey() const;
    virtual void EditItem();
    virtual void cmdClose_Click();
    void mnuNewPayAP_Click();
    void mnuNewVariousDr_Click();
    void mnuNewPayDirect_Click();

    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdClose = nullptr;
    QMenu *mnuNew = nullptr;

protected:
    // The reduced list has no New menu and its New button does nothing.
    frmListCDB(QWidget *parent, const QString &name, bool withNewMenu);
    // Esc is the Close button; the window's close box leaves without the log line.
    void keyPressEvent(QKeyEvent *event) override;
    // The bodies the two lists share; they raise, and each list reports
    // under its own name.
    void fillList();
    // The record of the selected row, or none.
    std::shared_ptr<clsCDB> selectedRecord() const;

private:
    clsCDBCollection collection_;
    cvlist::Sorter sorter_;
};

// The same list without the New menu and without user-log lines; nothing
// in the program opens it.
class frmListAP : public frmListCDB {
    Q_OBJECT
public:
    explicit frmListAP(QWidget *parent = nullptr);

    void Load_List() override;
    void EditItem() override;
    void cmdClose_Click() override;
};

#pragma once
// "List of Vouchers": the pending check vouchers, the doorway to writing a
// new one of each kind and to editing a listed one. The list is read again
// whenever the entry form closes.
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

    void Load_List();
    QString GetKey() const;
    void EditItem();
    void cmdClose_Click();
    void mnuNewPayAP_Click();
    void mnuNewVariousDr_Click();
    void mnuNewPayDirect_Click();

    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdClose = nullptr;
    QMenu *mnuNew = nullptr;

protected:
    // Esc is the Close button; the window's close box leaves without the log line.
    void keyPressEvent(QKeyEvent *event) override;

private:
    clsCDBCollection collection_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

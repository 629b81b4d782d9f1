#pragma once
// "List of Vouchers": the pending check vouchers, the doorway to writing a
// new one of each kind and to editing a listed one. The list is read again
// whenever the entry form closes.
#include "books/disbursements/clsCDB.h"

#include <QDialog>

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
    void reject() override;

private:
    clsCDBCollection collection_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

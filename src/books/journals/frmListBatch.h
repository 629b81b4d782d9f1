#pragma once
// "List of Vouchers": the unposted batches of the open book, keyed in the
// book itself; New and Edit open the batch entry window, and the list is
// read again when it closes.
#include <QDialog>

class QPushButton;
class QTreeWidget;

class frmListBatch : public QDialog {
    Q_OBJECT
public:
    explicit frmListBatch(QWidget *parent = nullptr);
    void Load_List();
    void cmdNew_Click();
    void cmdEdit_Click();

    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdNew = nullptr, *cmdEdit = nullptr, *cmdClose = nullptr;
};

#pragma once
// "Apply Credits": the check vouchers whose debit on the vouchers payable
// account is still to be applied to AP vouchers. A double-click opens one in
// the check voucher application window; a save there reloads the list.
#include <QDialog>

class QToolBar;
class QToolButton;
class QTreeWidget;

class frmApplyCreditsList : public QDialog {
    Q_OBJECT
public:
    explicit frmApplyCreditsList(QWidget *parent = nullptr);

    // Set by an opener before Form_Load; Company becomes the caption.
    QString Company, Period, VendorID;

    void Form_Load();
    void LoadList();
    void lvwList_DblClick();
    void cmdPrint_Click();

    QToolBar *Toolbar1 = nullptr;
    QToolButton *cmdPrint = nullptr;
    QTreeWidget *lvwList = nullptr;

private:
    void ShowVerify();
};

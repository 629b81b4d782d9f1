#pragma once
// "List of Vouchers" as a picker: one vendor's check vouchers, posted or not,
// newest first; Select hands the chosen voucher's internal number back.
#include "books/disbursements/CVListRows.h"
#include "books/disbursements/clsCDB.h"

#include <QDialog>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

class frmSelectCDB : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectCDB(QWidget *parent = nullptr);

    // True with the internal CV number after a Select; false with "" after
    // any other way of closing.
    bool ShowDialog(QString &cvNo);

    void txtVendor_Validate(bool &cancel);
    void Load_List();
    QString GetKey() const;
    void EditItem();
    void cmdClose_Click();

    // The vendor last accepted in this run of the program.
    static QString &VendorFilter();

    QGroupBox *fraFilters = nullptr, *fraList = nullptr;
    QLabel *lblVendor = nullptr;
    QLineEdit *txtVendor = nullptr;
    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdClose = nullptr;
    QMenu *mnuNew = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    clsCDBCollection collection_;
    QString chosen_;
    bool chosenFlag_ = false;
    cvlist::Sorter sorter_;
};

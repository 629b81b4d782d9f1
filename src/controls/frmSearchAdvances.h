#pragma once
// The modal picker of one supplier's advances that an AP voucher can still
// apply: the user ticks advances, sets the amount to apply from each, and
// gets the ticked ones back with their amounts.
#include "controls/clsDocumentAmount.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmSearchAdvances : public QDialog {
    Q_OBJECT
public:
    // Shows a new picker for the supplier and voucher; true, with the list
    // of ticked advances, when it was closed with OK.
    static bool ShowDialog(QString &VendorID, QString &Company, QString &Voucher,
                           std::vector<clsDocumentAmount> &AdvancesList);

    explicit frmSearchAdvances(QWidget *parent = nullptr);

    // The parts, for the tests that drive the window.
    QTableWidget *grdDispWindow = nullptr;
    QPushButton *cmdChangeAmount = nullptr;
    QLineEdit *txtAmount = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblSupplier = nullptr;

    bool isTicked(int row) const;
    QString cellText(int row, int col) const;

protected:
    void reject() override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void Form_Load();
    void InitGrird();
    void LoadAdvancesToApply();
    void grdDispWindow_Click(int row, int col);
    void ItemCheck(int row);
    void Recompute();
    void cmdChangeAmount_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void tick(int row, bool on);
    void setCell(int row, int col, const QString &text);

    QString vendorId_, company_, voucher_;
    std::vector<clsDocumentAmount> list_;
    bool ok_ = false;
};

#pragma once
// The inventory suppliers linked to one vendor, read only; for the code
// "NEW" the suppliers that no vendor is linked to yet.
#include <QDialog>
#include <QString>

class QPushButton;
class QTableView;
namespace orl::controls {
class RecordsetModel;
}

class frmBuildVendors_2 : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildVendors_2(QWidget *parent = nullptr);

    // Set before the window is shown.
    QString VendorID;

    QTableView *grdSuppliers = nullptr;
    QPushButton *OKButton = nullptr;
    orl::controls::RecordsetModel *model() const { return model_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    orl::controls::RecordsetModel *model_ = nullptr;
    bool loaded_ = false;
};

#pragma once
// "Reference Voucher": no reference, a voucher searched by its number, or
// (at one site) the batch itself.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmVoucher : public QDialog {
    Q_OBJECT
public:
    explicit frmVoucher(QWidget *parent = nullptr);
    void setUp(const QString &voucher, const QString &vendorID, const QString &title, const QString &option);
    QString option() const;

    QLabel *lblTitle = nullptr;
    QRadioButton *optNone = nullptr, *optSearch = nullptr, *optThis = nullptr;
    QLineEdit *txtVoucher = nullptr, *txtVendor = nullptr;
    QLabel *lblVendorName = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr;

    // Looks the typed voucher up; false (after "Voucher not on file.") when there is none.
    bool txtVoucher_Validate();
    bool txtVendor_Validate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

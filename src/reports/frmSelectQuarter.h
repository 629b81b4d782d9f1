#pragma once
// "Select Quarter": a year and a quarter, and for the quarterly certificates
// a supplier. Read back through Valid, Year, Quarter and Supplier.
#include "reports/ReportYearDialog.h"

class QRadioButton;

class frmSelectQuarter : public ReportYearDialog {
    Q_OBJECT
public:
    explicit frmSelectQuarter(QWidget *parent = nullptr);
    // The one window of the run, shared by every caller.
    static frmSelectQuarter &Default();

    // Option 1 shows the supplier row, 2 hides it; the option stays for the
    // showings without ShowDialog.
    bool ShowDialog(const qint16 &option);

    qint16 Quarter() const { return quarter_; }
    QString Supplier() const { return supplier_; }

    void cmdOption_Click(int index) override;
    void cmdSupplier_Click();

    QPushButton *cmdSupplier = nullptr;
    QLineEdit *txtSupplierID = nullptr;
    QRadioButton *optQuarter[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel *lblSupplierName = nullptr;
    QLabel *lblSupplier = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtSupplierID_Validate(bool &cancel);
    // True when the lookup found or the user picked a vendor.
    bool LookUpSupplier(bool refocus);

    qint16 option_ = 0;
    qint16 quarter_ = 0;
    QString supplier_;
};

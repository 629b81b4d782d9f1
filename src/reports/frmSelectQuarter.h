#pragma once
// "Select Quarter": a year and a quarter, and for the quarterly certificates
// a supplier. Read back through Valid, Year, Quarter and Supplier.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSelectQuarter : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectQuarter(QWidget *parent = nullptr);
    // The one window of the run, shared by every caller.
    static frmSelectQuarter &Default();

    // Option 1 shows the supplier row, 2 hides it; the option stays for the
    // showings without ShowDialog.
    bool ShowDialog(const qint16 &option);

    bool Valid() const { return valid_; }
    QString Year() const { return year_; }
    qint16 Quarter() const { return quarter_; }
    QString Supplier() const { return supplier_; }

    void cmdOption_Click(int index);
    void cmdSupplier_Click();

    // Indexes 0 "&Ok", 1 "&Cancel", 3 "&Help"; 2 does not exist.
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};
    QGroupBox *fraFrame1 = nullptr;
    QPushButton *cmdSupplier = nullptr;
    QLineEdit *txtSupplierID = nullptr;
    QRadioButton *optQuarter[4] = {nullptr, nullptr, nullptr, nullptr};
    QLineEdit *txtYear = nullptr;
    QLabel *lblSupplierName = nullptr;
    QLabel *lblSupplier = nullptr;
    QLabel *lblLabel2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void txtYear_Validate(bool &cancel);
    void txtSupplierID_Validate(bool &cancel);
    // True when the lookup found or the user picked a vendor.
    bool LookUpSupplier(bool refocus);

    qint16 option_ = 0;
    bool valid_ = false;
    QString year_;
    qint16 quarter_ = 0;
    QString supplier_;
};

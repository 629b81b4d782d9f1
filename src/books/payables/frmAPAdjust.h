#pragma once
// "Voucher Adjustment": reverses a posted AP voucher that nothing has paid by
// a journal voucher batch whose number and period the opener sets. Opened for
// a batch that already adjusted a voucher, it shows that adjustment.
#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class frmAPAdjust : public QDialog {
    Q_OBJECT
public:
    explicit frmAPAdjust(QWidget *parent = nullptr);
    // Set both before Form_Load.
    QString BatchNum, BatchPeriod;
    void Form_Load();

    void txtVoucher_Validate(bool &cancel);
    void cmdAdjust_Click();
    // True when the adjustment was written.
    bool OptionSave();

    QLabel *lblBatchNum = nullptr;
    QLineEdit *txtVoucher = nullptr, *txtInvDate = nullptr, *txtAmount = nullptr, *txtVendorID = nullptr,
              *txtPayee = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QTableWidget *grdAccounts = nullptr;
    QPushButton *cmdAdjust = nullptr, *cmdClose = nullptr;

private:
    void Clear_Values();
    void LoadGrid();
    void setLine(int row, const QString &code, const QString &description, const QString &debit,
                 const QString &credit);
    QString periodEnd_;
    QDate adjustDate_;
};

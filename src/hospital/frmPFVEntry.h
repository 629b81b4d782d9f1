#pragma once
// "Professional Fee Voucher Entry": a doctor's PF voucher keyed by hand from
// official receipts, new or reopened by its number.
#include <QDialog>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPushButton;
class ctlGrid;

class frmPFVEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmPFVEntry(QWidget *parent = nullptr);
    ~frmPFVEntry() override;

    enum GridColumn : qint16 { gcCompany = 1, gcOR, gcORDate, gcPatient, gcAmount, gcShare, gcTax, gcNet, gcIDNum, gcSeqNo };

    QLineEdit *txtVoucherNum = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QPushButton *cmdVendID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    ctlGrid *grdEntry = nullptr;
    // 0 "&Save", 1 "&Ignore", 2 "&Close", 3 "&Delete Row", 4 "&Add Row".
    QPushButton *cmdOption[5] = {};
    QString DoctorVendorID;

    void Form_Load();
    void cmdOption_Click(int index);
    void cmdVendID_Click();

protected:
    void reject() override;

private:
    void Initgrid();
    void Clear_Values();
    void LoadAllocatedTrans();
    QString fnNextPFVoucher();
    void txtVoucherNum_Validate(bool &cancel);
    void txtDoctorID_Validate(bool &cancel);
    void grdEntry_ValidateEntry(bool &cancel);
    void grdEntry_AfterValidate();
    void Save();

    // A number typed here that no voucher held when it was typed.
    QString createdHere_;
};

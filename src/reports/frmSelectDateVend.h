#pragma once
// "Select Report Date": a date range and a vendor for the monthly Form 2307
// by supplier. Dates go back as "MM/dd/yyyy", the vendor code trimmed.
#include "reports/DateCodeDialog.h"

class frmSelectDateVend : public DateCodeDialog {
    Q_OBJECT
public:
    explicit frmSelectDateVend(QWidget *parent = nullptr);

    // The dialog always opens on today with an empty vendor; the three texts
    // come back as chosen after "&Ok" and as passed in otherwise.
    bool ShowDialog(QString &startDate, QString &endDate, QString &vendorId);

    QString ReportDate1;
    QString ReportDate2;

    // The code row under this dialog's own names.
    QLineEdit *const txtVendorID = codeBox_;
    QPushButton *const cmdSearchVendorID = codeButton_;
    QLabel *const lblVendor = codeDescription_;

    void cmdOption_Click(int index) override;
    void cmdSearchVendorID_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void txtVendorID_Validate(bool &cancel);
    // On a leaving of the field the focus goes on wherever it was going.
    void LookUpVendor(bool keepFocus);

    QString vendorId_;
};

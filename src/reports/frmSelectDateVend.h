#pragma once
// "Select Report Date": a date range and a vendor for the monthly Form 2307
// by supplier. Dates go back as "MM/dd/yyyy", the vendor code trimmed.
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectDateVend : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDateVend(QWidget *parent = nullptr);

    // The dialog always opens on today with an empty vendor; the three texts
    // come back as chosen after "&Ok" and as passed in otherwise.
    bool ShowDialog(QString &startDate, QString &endDate, QString &vendorId);

    QString ReportDate1;
    QString ReportDate2;
    bool Valid = false;

    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblLabel1 = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdSearchVendorID = nullptr;
    QLabel *lblVendor = nullptr;
    QLabel *lblEndDate = nullptr;
    QDateEdit *dtpReportDate1 = nullptr;
    QLabel *lblLabel2 = nullptr;
    QDateEdit *dtpReportDate2 = nullptr;
    // 0 "&Ok", 1 "&Cancel".
    QPushButton *cmdOption[2] = {nullptr, nullptr};

    void cmdOption_Click(int index);
    void cmdSearchVendorID_Click();
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void txtVendorID_Validate(bool &cancel);
    // On a leaving of the field the focus goes on wherever it was going.
    void LookUpVendor(bool keepFocus);

    QString vendorId_;
};

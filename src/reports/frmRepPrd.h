#pragma once
// "Name of Report": a range of months and, for some reports, a vendor or an
// account, for the period reports of the AP, cash disbursement and general
// ledger books. The option and sub-option of the book's menu decide the
// layout and the report "&Ok" prints; the dialog stays open after each report
// until "&Cancel".
#include <QDate>
#include "reports/PeriodRangeFrame.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmRepPrd : public QDialog, public modDialogDates::PeriodRangeParts {
    Q_OBJECT
public:
    explicit frmRepPrd(QWidget *parent = nullptr);

    // Loads the window for the option pair and shows it; returns when it has
    // closed. `reportName` is not used.
    void ShowDialog(const qint16 &option, const qint16 &subOption, const QString &reportName);

    QGroupBox *fraAll = nullptr;
    QRadioButton *optAll = nullptr;
    QRadioButton *optBalance = nullptr;
    // 0 "&Ok", 1 "&Cancel", 3 "&Help" (there is no 2).
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

    // Set by "&Ok".
    QDate StartDate;
    QDate EndDate;
    qint16 ReportOption = 0;
    qint16 ReportSubOption = 0;
    QString StartPeriod;
    QString EndPeriod;

    void cmdOption_Click(int index);
    void cmdEntity_Click();

private:
    void Form_Load();
    void txtEntity_Validate(bool &cancel);
    void setEntityRowVisible(bool visible);

    // The report routines: a failure is shown and the dialog stays open.
    void rptAcctDetail();
    void rptAPVRegVendor(const QString &vendorCode);
    void rptAPInvoice();
    void rptGLExpenses();
    void rptChkRegister_Vendor();
    void rptFixedAsset();
    void rptWTaxAlphaList();
    void rptFixedAssetVendor();

    QString fromToText() const;
    QString throughText() const;
    QString dayFromToText() const;
};

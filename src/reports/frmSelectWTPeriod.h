#pragma once
// "Select Period": the AP withholding-tax reports for one month and one of
// the rates the withholding-tax codes carry. OK prints the report of the rate
// and the dialog stays open for the next month or rate until Cancel.
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSelectWTPeriod : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectWTPeriod(QWidget *parent = nullptr);

    // Fills the list with the distinct rates of the withholding-tax codes,
    // lowest first; the list shows the first of them.
    void LoadLocation(QComboBox *list);

    QGroupBox *fraPeriod = nullptr;
    QLabel *lblRep[3] = {nullptr, nullptr, nullptr};
    QDateEdit *dtpPeriod = nullptr;
    QComboBox *cboRate = nullptr;
    QGroupBox *picPicture1 = nullptr;
    // 0 "OK", 1 "&Cancel".
    QPushButton *cmdOption[2] = {nullptr, nullptr};

    void cmdOption_Click(int index);

private:
    void Form_Load();
    void printRate(const QString &fileName, const QString &title);
    void rptAPWTaxPurchases();
    void rptAPWTaxServices();
    void rptAPWTaxHonProf();
    void rptAPWTaxFif();
    void rptAPWTaxRep();

    QString period_;
};

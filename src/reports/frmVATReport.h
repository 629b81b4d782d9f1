#pragma once
// The VAT purchases of a month or a quarter: prepared on the server for the
// user, shown as the tax authority's purchases data file with a list of what
// is wrong in the suppliers' data, printed, and saved to disk.
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class frmSelectPeriod;

class frmVATReport : public QDialog {
    Q_OBJECT
public:
    explicit frmVATReport(QWidget *parent = nullptr);
    ~frmVATReport() override;
    // The one window of the run (also opened by name, "frmVATReport").
    static frmVATReport &Default();

    // "QUARTER" asks for a quarter, anything else for a month.
    QString ReportRange;
    // The month "yyyyMM" of the monthly report; the period dialog starts on it.
    QString Period;

    // Asks for the month or quarter, loads it, and shows the window modally.
    void Show();

    // "MM/dd/yyyy" of the quarter's last day; the year alone for a quarter
    // other than 1 to 4.
    static QString QuarterReportDate(qint16 quarter, qint16 year);
    // The decimal digits of the text between double quotes.
    static QString CleanTIN(const QString &text);
    // Upper case, only blanks, digits and letters (Latin-1 ones included),
    // cut to `length`, between double quotes.
    static QString CleanName(const QString &text, int length);

    // What the window holds after an opening.
    const QString &DataText() const { return data_; }
    const QString &ProblemText() const { return problems_; }
    const QString &FileName() const { return fileName_; }
    const QString &RangeText() const { return rangeText_; }
    const QString &TaxableMonth() const { return taxableMonth_; }
    // The folder the data file is saved in: "BIR" in the user's documents.
    static QString OutputFolder();

    void cmdDownload_Click();
    void cmdPrint_Click();
    void cmdPrintDetails_Click();
    void cmdClose_Click();

    QLabel *lblHeading = nullptr;
    QTabWidget *tabSSTab1 = nullptr;
    QPlainTextEdit *txtData = nullptr;
    QPlainTextEdit *txtProblem = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdDownload = nullptr;
    QPushButton *cmdPrintDetails = nullptr;

private:
    void Form_Load();
    void Clear();
    void LoadData();
    void LoadBIRRegistration();
    void AddNote(const QString &note);
    void PrintReport(const QString &fileName);

    frmSelectPeriod *periodDialog_ = nullptr;
    QString taxableMonth_;
    QString rangeText_;
    qint16 year_ = 0;
    qint16 quarter_ = 0;
    QString ownTin_, registeredName_, lastName_, firstName_, middleName_, tradeName_, address1_, address2_, rdoCode_;
    QString fileName_;
    QString data_;
    QString problems_;
};

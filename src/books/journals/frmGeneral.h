/*
 * Declares one window class that carries a book's batch commands, its reports and its hospital
 * transfers, so they can all use the same BookCode, ReportDate and action pointers. The
 * constructor builds the menus and then calls Form_Load, which only shows, hides, enables or
 * renames what already exists. The handlers are ordinary public methods connected by pointer, so
 * the toolbar can call them as well as the menus.
 */
#pragma once
// The book window of the cash receipts, receivables and journal-voucher
// books: a hub whose menus and toolbar lead to the list of batches, the
// batch range print, posting and unposting, and the closing of a month.
// It reads the book context once, while it loads.
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

class frmGeneral : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGeneral(QWidget *parent = nullptr);

    // The digit is the index in mnuEnter. This one serves entries 0 and 2, and index 3 has no
    // handler because it is a separator.
    void mnuEnter_0_Click();
    void mnuEnter_1_Click();
    void mnuEnter_4_Click();
    void mnuPost_Click();
    void mnuUnpost_Click();
    // Takes the key stored in a toolbar action, in upper or lower case.
    void Toolbar1_ButtonClick(const QString &key);

    // The "&Reports" menu (rptJournalBooks.cpp).
    void mnuReport0_Click();
    void mnuReport1_Click();
    void mnuReport2_Click();
    void mnuReportARSummaryCharges_Click();
    void mnuReportARSummaryDischarges_Click();
    void mnuReportAnalysisAccount_Click();
    void mnuReportJournalBook_Click();
    void mnuReportAdjustmentAP_Click();
    void mnuVerify_Cash_Click();
    void mnuARPrelim_Click();
    void mnuReportARPatients_Click();
    void RptBatchRegister(const QString &startPeriod, const QString &endPeriod, const QString &batchType);
    void CRBDetailed(const QString &version);
    void ARBDetailed(const QString &version);
    void LoadARReport(int kind);

    // The "&Hospital" menus (HospitalAudit.cpp): never shown, each item
    // works all the same.
    void HospitalAudit(const QString &patientType);
    void HospitalSummary(const QString &patientType);
    void HospitalJournal(const QString &patientType);
    void HospitalPost(const QString &patientType);
    void mnuCRAudit_Click();
    void mnuCRSummary_Click();
    void mnuCRJournal_Click();
    void mnuCRCopy_Click();
    int UploadStatus(const QString &reportDate, const QString &patientType);
    QString UploadBatchNum(const QString &reportDate, const QString &patientType);
    QString NewBatchNum(const QString &bookCode);
    void CopyToAR(const QString &reportDate, const QString &patientType);
    void CopyToCRB(const QString &reportDate);

    // Copied from module1::BookCode in Form_Load, so it is empty while the constructor is still
    // building the menus.
    QString BookCode;
    // Text in the form yyyy-MM-dd, first set in Form_Load.
    QString ReportDate;
    // The widgets and actions below belong to their Qt parents; these pointers only refer to them
    // and must not be deleted here.
    QLabel *Label1 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QMenu *mnuEntry = nullptr, *mnuReportS = nullptr;
    QMenu *mnuHospitalAR = nullptr, *mnuHospitalCR = nullptr, *mnuIP = nullptr, *mnuOP = nullptr;
    QAction *mnuReport0 = nullptr, *mnuReport1 = nullptr, *mnuReport2 = nullptr;
    QAction *mnuReportARSummaryCharges = nullptr, *mnuReportARSummaryDischarges = nullptr, *mnuSep3 = nullptr;
    QAction *mnuReportAnalysisAccount = nullptr, *mnuReportJournalBook = nullptr, *mnuSep2 = nullptr;
    QAction *mnuReportAdjustmentAP = nullptr, *mnuVerify_Cash = nullptr, *mnuARPrelim = nullptr;
    QAction *mnuReportARPatients = nullptr;
    QAction *mnuIPAudit = nullptr, *mnuIPSummary = nullptr, *mnuIPJournal = nullptr, *mnuIPCopy = nullptr;
    QAction *mnuOPAudit = nullptr, *mnuOPSummary = nullptr, *mnuOPJournal = nullptr, *mnuOPCopy = nullptr;
    QAction *mnuCRAudit = nullptr, *mnuCRSummary = nullptr, *mnuCRJournal = nullptr, *mnuCRCopy = nullptr;
    // Index 3 is the separator above the posting entries and index 4 is Close Period, which the
    // menu shows after them.
    QAction *mnuEnter[5] = {};
    QAction *mnuPost = nullptr, *mnuUnpost = nullptr, *mnuSep = nullptr, *mnuExit = nullptr;
    QAction *tbEnter = nullptr, *tbDeposit = nullptr, *tbPrint = nullptr, *tbPost = nullptr, *tbClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Runs once, as the last step of the constructor.
    void Form_Load();
    void buildHospitalMenus();
    void buildReportsMenu();
    // Called by Form_Load after BookCode is set, so the shape may depend on the book.
    void shapeReportsMenu();
};

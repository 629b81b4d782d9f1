#pragma once
// The Cash Disbursement Book: the hub of check vouchers, checks, their
// posting and the month's closing, the bank reconciliation, the doctors'
// vouchers and the book's reports. It keeps no records: its menus and
// toolbar open other windows and dialogs. Settings and the view-only right
// shape it once, when it loads; items whose windows are not part of the
// program yet are there, disabled.
#include "books/BookWindow.h"

#include <QDate>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

class frmCDB : public BookWindow {
    Q_OBJECT
public:
    explicit frmCDB(QWidget *parent = nullptr);

    void Toolbar1_ButtonClick(const QString &key);

    // "&Data Entry".
    void mnuChkPrepare_Click();
    void mnuChk6_Click();
    void mnuForm2307Voucher_Click();
    void mnuChk7_Click();
    void mnuDebitMemo_Click();
    void mnuChk1_Click();
    void mnuChk2_Click();
    void mnuChkReceive_Click();
    void mnuChk3_Click();
    void mnuChk4_Click();
    void mnuPost_Click();
    void mnuUnpost_Click();
    void mnuChk9_Click();
    void mnuAdjustment_Click();
    void mnuAdjustmentEdit_Click();

    // "&Reports" (rptCDBBook.cpp).
    void mnurpt0_Click();
    void mnurpt1_Click();
    void mnurpt2_Click();
    void mnuCheckEndorsement_Click();
    void mnurpt3_Click();
    void mnurpt4_Click();
    void mnurpt8_Click();
    void mnuCDBSundrySummary_Click();
    void mnurpt9_Click();
    void mnurpt10_Click();
    void mnuReportAnalysisAccount_Click();
    void mnuReportAnalysisPayee_Click();
    void mnuReportJournalBook_Click();
    void mnurpt5_Click();
    void mnuReportSummaryPostDatedChecks_Click();
    void mnuReportChecksForRelease_Click();
    void mnuReportUnreleasedChecks_Click();
    void mnuReportReleasedChecks_Click();
    void mnuCancelledChecks_Click();
    void mnuReportRepairMaintenance_Click();
    void mnuAsset0_Click();

    // "Withholding Tax Report" (rptCDBTax.cpp).
    void mnuBIR2307_Click();
    void mnuReportAlphalistMonthly_Click();
    void mnuReportAlphalistMonthlyFile_Click();
    void mnuAlphalistSuppliers_Click();
    void mnuAlphalistDoctors_Click();
    void mnuAnnualSum_Click();
    void mnuAnnualSup_Click();
    void mnuAnnualDoc_Click();
    void mnuWTax0_Click();
    void mnuWTax1_Click();
    void mnuWTax2_Click();
    void mnuWTax3_Click();
    void mnuWTax4_Click();
    void mnuWTax5_Click();
    void mnuWTax6_Click();
    void mnuWTax7_Click();
    void mnuWTax8_Click();

    // "Bank &Reconciliation" (frmCDB_Recon.cpp).
    void mnuRecon0_Click();
    void mnuClearNoncheck_Click();
    void mnuRecon2_Click();
    void mnuRecon3_Click();
    void mnuRecon4_Click();
    void mnuClearedCheckDate_Click();
    void mnuClearedTransactions_Click();
    void mnuClearedTransactionsRange_Click();
    void mnuDepositInTransit_Click();
    void mnuStaledCheck_Click();
    void mnuRecon5_Click();
    void PrintClearedChecks(const QString &period, const QString &glBank);
    void PrintStaledChecks(const QString &period, const QString &glBank);
    void PrintClearedChecksDateRange(const QDate &startDate, const QDate &endDate, const QString &glBank);
    // "From March 5, 2024 to March 09, 2024", or "For March 5, 2024" for one day.
    static QString ClearedChecksRange(const QDate &startDate, const QDate &endDate);
    // "Doctors" (frmCDB_Doctors.cpp).
    void mnuPFV1_Click();
    void mnuPFV0_Click();
    void mnuPFV2_Click();
    void mnuReportPFMonthly_Click();
    void mnuReportPFQuarterly_Click();
    void mnuReportPFCertificateMonth_Click();
    void mnuReportPFCertificate_Click();
    void mnuRFV_Click();
    void mnuRFV2_Click();
    void mnuRFV3_Click();
    void mnuRFV4_Click();
    void mnuBankRemittanceExport_Click();
    bool ValidateDoctorCodes();
    QString GetCashAcctByRevenueID(const QString &revenueID);
    // The first and last day ("MM/dd/yyyy") of a quarter 1-4 of the year as
    // typed; empty for any other quarter.
    static QStringList QuarterBounds(qint16 quarter, const QString &year);

    // "&General" and the bar's "E&xit   ".
    void mnuGen0_Click();
    void mnuExit_Click();

    // The file name of the monthly alphalist file of a period "yyyyMM".
    static QString AlphalistFileName(const QString &tin, const QString &branchCode, const QString &period);
    // What the month's alphalist file would write wrongly: each payee without
    // a TIN and each name with letters the file cannot hold, one per line.
    static QString AlphalistDataProblems(const QString &first, const QString &last);

    QToolBar *Toolbar1 = nullptr;
    QMenu *mnuCheck = nullptr, *mnuEnter = nullptr, *mnuDoctors = nullptr, *mnuReport = nullptr,
          *mnuGeneral = nullptr, *mnuWindow = nullptr, *mnuHelp = nullptr;
    QAction *mnuExit = nullptr;
    // Toolbar buttons by index 1-11 (even ones are separators).
    QAction *tbButton[12] = {};

private:
    void buildMenus();
    void buildReportsMenu();
    void buildToolbar();
    void Form_Load();
    // The view-only right "AV": told once, at the start of every action that
    // changes the book, whatever reached it.
    bool mayChangeBook();
    // mayChangeBook, then the report date asked (frmSelectReportDate); false
    // when either says no.
    bool reportDateChosen(QString &date);

    void Report_CheckEndorsement();
    void CDBDetailedCrossTab();
    void Form2307(const QString &firstCV, const QString &lastCV);
    void rptWTaxMonth(const QString &firstDate, const QString &lastDate, const QString &vendorID);
    void WTaxQuarterly();
    void alphalistMonthly(const char *file, const char *caption, bool strict);
    void alphalistAnnual(const char *file, const char *caption);
    void periodDialog(qint16 option);
    void periodRangeDialog(qint16 option, qint16 subOption);
};

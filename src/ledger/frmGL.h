#pragma once
// The General Ledger window: a heading, a toolbar with its Close button and
// the menus from which every general-ledger activity starts. It keeps no
// records of its own. Settings, site and rights decide what the menus offer,
// once, when the window loads. Items whose windows or reports are not part
// of the program yet are there, disabled.
#include "books/BookWindow.h"

#include <QDate>
#include <QString>

class QAction;
class QToolBar;

class frmGL : public BookWindow {
    Q_OBJECT
public:
    explicit frmGL(QWidget *parent = nullptr);

    // The number of days of the month; 0 for a month outside 1 to 12.
    static int DaysInMonth(int year, int month);

    // The Process menu ("&Financial Report Prepration" and the beginning balances).
    void mnuEnter_Click(int index);
    void mnuBegBal3_Click();
    // The beginning balances by year and by month, their printout, the
    // forwarded balances, the yearly ledger and the year-end closing.
    void mnuBegBal0_Click();
    void mnuBegBalPeriod_Click();
    void mnuBegBal1_Click();
    void mnuBegBal2_Click();
    void mnuGL_Click(int index);
    void mnuYear_Click(int index);
    // The General menu and the reports it shares with the period dialog.
    void mnuGeneral_Click(int index);
    void mnuReport5_Click();
    void mnuReport6_Click();
    void mnuQuit_Click();
    void Toolbar1_ButtonClick(const QString &key);

    // The trial balances and ledger reports (rptTrialBalance.cpp).
    void mnuTrialBalance2_Click();
    void mnuTrialBalance1_Click();
    void mnuTBperBook_Click();
    void mnuTrialBalance3_Click();
    void mnuTrialBalance4_Click();
    void mnuGLDetailed_Click();
    void mnuAudit_Click();
    // The subsidiary ledger: no menu item runs it.
    void mnuSL_Click();

    // The balance sheets (rptBalanceSheet.cpp).
    void mnuBSOriginal_Click();
    void mnuReport3_Click();
    void mnuBS3_Click();
    void mnuISFinancePos_Click();
    // The non-profit statement of financial position and the schedules.
    void mnuNP_FP_Click();
    void mnuNP_BSS_Click();
    // The month the balance sheet of `period` is compared with: the month
    // before, or with `compare` "1" the same month of the year before.
    static QString ComparisonPeriod(const QString &period, const QString &compare);
    // Format 2, the landscape balance sheet with its equity (rptBalanceSheet.cpp).
    void mnuBS2_Click();

    // The income statements (rptIncomeStatement.cpp); mnuDep_Click takes the
    // number of the item "mnuDep_<index>".
    void mnuISDOMSK_Click();
    void mnuISExpDOMSK_Click();
    void mnuISRep0_Click();
    void mnuISRep1_Click();
    void mnuISRep2_Click();
    void mnuISRep4_Click();
    void mnuISRep5_Click();
    void mnuDep_Click(int index);
    // The title of a statement by the calendar month of its last day `end`:
    // "FOR THE THIRD MONTH ENDED " and "MARCH, 2024"; empty for an invalid date.
    static QString MonthOrdinalTitle(const QDate &end);

    // The non-profit statements and the site YAR's special statements (rptNonProfit.cpp).
    void mnuIEE_AsOf_Click();
    void mnuIEE_Period_Click();
    void mnuIEE_Quarter_Click();
    void mnuISCashRecon_Click();
    void mnuISCompInc_Click();
    void mnuISDailyRevReport_Click();
    void rptDailyRevenue(const QString &period);

    // The income, cash and flux reports (rptCashReports.cpp).
    void mnuReport4_Click();
    void rptAcctDetail(const QString &firstPeriod, const QString &lastPeriod, const QString &account,
                       const QString &costCenter);
    void mnuCashFlow_Click();
    void mnuReport9_Click();
    void Report_MonthlyFlux();
    void mnuReceiptsMonth_Click();
    void mnuIncomerep_Click();
    void mnuIncomerepDet_Click();
    void mnuPackageRep_Click();
    void mnuCashPayment_Click();
    void mnuPatientNotDischarged_Click();

    QToolBar *Toolbar1 = nullptr;

    // The first and last day of the GL period of the moment the window
    // loaded, "yyyy-MM-dd"; the subsidiary ledger keeps its own dates here.
    QString PeriodStartDate;
    QString PeriodEndDate;

private:
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    // Whether the user's rights text allows reopening a closed book.
    static bool mayReopenBooks();
    void rptTrialBalance_2(const QString &reportDate, const QString &period);
    void BSReport(const QString &period);
    void BSReport1();
    void BSReport3();
    // Format 1, Format 3 and the statements of financial position: one shape.
    void financialPosition(const QString &file, const QString &caption);
    void BSReport2();
    void rptIncomeStatement(const QString &period, const QString &comparison, const QString &lastYear);
    void rptISDeptal(const QString &period, const QString &lastYear, const QString &costCenter);
    void rptISIncExp(int kind, const QString &period);
    void rptIncomeSched(const QString &period, const QString &previous, const QString &lastYear);
};

#pragma once
// The global context of the run and the shared helpers every window calls.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <memory>

namespace orl::login { class clsCurrentUser; }
namespace orl::report { class Report; }
class clsUserAccess;
class clsParameters;

namespace module1 {

using orl::Money;

// ---- Variables of the run -------------------------------------------------
inline orl::login::clsCurrentUser *CurrentUser = nullptr;
inline orl::db::Connection *Connection = nullptr;
inline QString ServerName;
inline QString EmployeeCode;
inline clsUserAccess *UserAccess = nullptr;
inline qint32 CVNumYearInc = 0;
inline QString CheckFormat;
inline QString CVFormat;
inline QString BookCode, BookTitle, BookHeaderTable, BookDetailTable, BookPeriod;
inline QString SelectedPeriod, SelectedPeriodTo;
inline QString BatchNo, BatchType, EntityCode, ServerDateText;
inline Money BudgetTotal;
struct Task { qint16 task = 0; qint16 subtask = 0; };
inline Task PendingTask;
inline QString ReportName;
inline Money AmountPaid;
inline std::shared_ptr<orl::report::Report> CurrentReport;
inline QString FixedAssetReportBook;

// The settings object, created on first use.
clsParameters &Parameters();

// ---- Copies of the SYS row ------------------------------------------------
inline QString Company, Address1, APAcct, VATCode, Vatable, SW_CVNO, sw_CheckNo, sw_ChkPrint, sw_APVPrint, sw_APVNo,
    Client, YearType, ProfitLoss, CashInBank, CSHAcct, sw_Compare, SW_BegPage, sw_link, sw_wDirect, SW_CV;
inline QString ApprovedBy, CDBClerk, CDBClerkName, PostedBy, VerifiedBy, WTax, EWTax, MonthEnd, CRBAcct, ARAcct,
    APPeriod, GLPeriod, CDBPeriod, PreparedBy, apnontrade, rptpdStart, rptpdEnd, RetainedEarning, AEAcct, payAcct,
    FixedAsset;

// ---- Start-up -------------------------------------------------------------
// The start routine. `showMain` opens the main window (the real entry point
// passes the one that creates frmMain).
void Main();
QString GetServerName(const QString &connectionString);
void ResetGlobalVariables();
// The version text "<major>.0 rev<minor>.<revision>".
QString VersionText();

// ---- Text, number and date helpers ----------------------------------------
QDateTime ServerDate();
QString ATrim(const QString &text);
QString BOM(const QString &dateText);
QString EOM(const QString &dateText);
Money Value(const QString &text);
QString SQLString(const QString &text);
qint16 CountChars(const QString &text);
QString FormatCurrency(Money amount);
QString FormatAmount(Money amount);
QString GUID();
QString FormatTin(const QString &tin);
// The regional number and date settings the helpers follow.
QLocale Regional();
// Each word's first letter upper case, the rest lower case.
QString ProperCase(const QString &text);

// ---- User log ---------------------------------------------------------------
void SaveUserLog(const QString &activity);

} // namespace module1

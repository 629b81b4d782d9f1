#pragma once
// The global context of the run: the connection, the user, the settings
// object and the copies of the SYS row; the start routine. The shared helpers
// are declared by topic in module1_*.h.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"

#include <QString>
#include <memory>
#include <optional>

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

} // namespace module1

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

namespace module1 {

// ===== Core services: logs, lookups and probes, periods, number series, =====
// ===== check-voucher lines, invoice tax split                           =====
struct Command;

// ---- Audit log --------------------------------------------------------------
// One audit line; true once written (a failure raises the trail).
bool Save_AuditLog_Err(const QString &module, const QString &account, const QString &document, const QString &action);
// "Added on CV No : " or "Edited on CV No : " and the CV number.
void SaveCDBAuditLog(const QString &accountCode, const QString &cvNo);

// ---- Lookups and schema probes ---------------------------------------------
QString GetAcctName(const QString &acctCode, const QString &deptCode);
QString GetEmployeeName(const QString &employeeID);
QString GetVendorName(const QString &vendorID);
Money GetAPVPaid(const QString &voucher);
bool ColumnExists(orl::db::Connection &cn, const QString &table, const QString &column);
bool TableExists(orl::db::Connection &cn, const QString &table);
bool ObjectExists(const QString &name);
bool IsFieldExists(const orl::db::Recordset &rs, const QString &field);
QVariant WhenMissing(const orl::db::Recordset &rs, const QString &field, const QVariant &defaultValue);
bool IsTaxAccount(const QString &acctCode);
QString GetGLCodeByTaxCode(const QString &taxCode);

// ---- Periods and dates -------------------------------------------------------
QString GetPeriod(const QDate &date);
QDate GetPeriodStartDate(const QString &period);
QDate GetPeriodEndDate(const QString &period);
QString GetPreviousPeriod(const QString &period);
QString GetLastYearPeriod(const QString &period);
// The month before, or "" for a text that is no period (never raises).
QString GetLastPeriod(const QString &period);
bool IsBookOpen(const QString &bookCode, const QString &period);
bool ValidDate(const QString &dateText);
bool ValidPeriodDate(const QDate &date, const QString &period);

// ---- Number series -----------------------------------------------------------
QString GetNewAPNo(const QString &prefix, bool feeSeries);
QString GetNewAPNoByDate(const QDate &voucherDate);
QString GetNewBatchNum(const QString &bookCode);
QString GetNextCreditMemo();
double GetNewSeriesCount(const QString &period, const QString &seriesType, const QString &templateText);
void GetNextPrintVoucher(QString &printed, QString &year, QString &month, QString &series, QDate voucherDate,
                         QString voucher);
void GetNextPrintCVNo(QString &printed, QString &year, QString &month, QString &series, QDate cvDate, QString cvNo);
void GetNextJvNumber(QString &printed, QString &year, QString &month, QString &series, QString unused,
                     const QString &period, const QDate &batchDate);
void GetInternalNumbersAP(const QString &printed, QString &voucher, QString &year, QString &month, QString &series);
// The books whose document numbers a save claims.
enum class NumberedBook { APVoucher, CheckVoucher, ARBatch, CRBatch, JVBatch };
// Called by the save of a new document, inside its transaction, before its
// rows are written: fails when another document already holds the number,
// so that the save stops instead of replacing that document.
void ClaimNewNumber(NumberedBook book, const QString &number);
// "MM", "YYYY" and "YY" of a number pattern replaced by the date's parts.
QString ReplaceDateTokens(const QString &pattern, const QDate &date);

// ---- Check-voucher journal line (the other builders are in Module2) ---------
Command Query_Insert_CDBDT(const QString &cvNo, const QString &spare1, const QString &description, Money debit,
                           Money credit, const QString &period, qint64 seqNo, const QString &acctCode,
                           const QString &dept, const QString &spare2);

// ---- Invoice tax split -------------------------------------------------------
// The rates are fractions (12 % is 0.12).
void ComputeInvoiceAmount(Money amount, orl::Rate vatRate, orl::Rate withholdingRate, Money &taxable, Money &vat,
                          Money &withheld);
// Rates read as doubles (the REAL rate columns), taken to the nearest millionth.
void ComputeInvoiceAmount(Money amount, double vatRate, double withholdingRate, Money &taxable, Money &vat,
                          Money &withheld);

} // namespace module1

#pragma once
// The shared printouts several books call: vouchers, batch journals, checks on
// the bank's own layout and the bank reconciliation reports. Each one picks
// its template, hands it its values, shows it in the viewer and returns when
// the viewer closes; a failure is raised to the caller.
#include <QDate>
#include <QString>

namespace module1 {

// AP vouchers first..last (internal or printed numbers); reloads the settings.
void rptAPVoucher(const QString &firstVoucher, const QString &lastVoucher);
// Check vouchers first..last on the template of the check voucher version.
void PrintCheckVoucher(const QString &firstCV, const QString &lastCV);
// Batches first..last of the book ("CR", "AR", "JV").
void rptBatchJournal(const QString &bookCode, const QString &firstBatch, const QString &lastBatch);
// Asks for a voucher and prints it on the single readers'-fee form; an empty
// answer prints nothing.
void PrintRFVoucher();
// One readers'-fee voucher on its single-voucher form.
void PrintRFVoucher(const QString &voucher);

// Checks first..last of the bank on the bank's own layout.
// With `cvNo`, only that voucher's check of the range is printed (an empty
// range is every numberless check of the bank).
void rptChkPrintingBank(qint16 bankId, const QString &firstCheck, const QString &lastCheck,
                        const QString &cvNo = QString());
// Marks printed the checks of the check layout just opened (each row names
// the CVNo and CheckNo of a check), before the viewer shows it: a check on
// paper keeps its number and amount.
void MarkPrintedChecks();
// Outstanding checks at the end of the period, or as of the date text when given.
void PrintOutstandingChecks(const QString &period, const QString &glBank, const QString &asOfDate);
void PrintBankReconReport(const QString &period, const QString &glBank);
void PrintClearedBankTransactions(const QDate &fromDate, const QDate &toDate, const QString &glBank);
void ReconDepositInTransitByDate(const QString &glBank, const QDate &date);

} // namespace module1

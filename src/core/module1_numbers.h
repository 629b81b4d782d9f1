#pragma once
// The number series of the documents.
#include "platform/base/Money.h"

#include <QDate>
#include <QString>

namespace module1 {

using orl::Money;

// ---- Number series -----------------------------------------------------------
QString GetNewAPNo(const QString &prefix, bool feeSeries);
QString GetNewAPNoByDate(const QDate &voucherDate);
QString GetNewBatchNum(const QString &bookCode);
// The series' next credit-memo number ("CM" and six digits) that no document holds.
QString GetNextCreditMemo();
double GetNewSeriesCount(const QString &period, const QString &seriesType, const QString &templateText);
void GetNextPrintVoucher(QString &printed, QString &year, QString &month, QString &series, QDate voucherDate,
                         QString voucher);
// A voucher saved again keeps the printed number its AP2 row gives it; a new
// one, or one without a printed number, draws the next (GetNextPrintVoucher).
void KeepOrNextPrintVoucher(QString &printed, QString &year, QString &month, QString &series, QDate voucherDate,
                            const QString &voucher, bool isNew);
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

} // namespace module1

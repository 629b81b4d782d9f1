/*
 * Declares functions that each take the fields of one accounting record and hand back a
 * module1::Command, plus two helpers for the AP audit line that return a text and nothing. Amounts
 * travel as Money and rates as double, while most dates, codes and numbers are plain text. Many
 * neighbouring parameters share a type, so the compiler accepts two swapped arguments; check a
 * call against the parameter order here. The check-voucher journal line is declared in namespace
 * module1, the other functions in Module2.
 */
#pragma once
// The builders of the voucher-writing procedure calls, and the AP audit line.
#include "core/Command.h"
#include "platform/base/Money.h"

#include <QDateTime>
#include <QString>

namespace Module2 {

using orl::Money;

// "Added on AP Voucher : " or "Edited on AP Voucher : " and the voucher,
// by whether AP holds the voucher now.
QString APAuditAction(const QString &voucher);
// Returns nothing, so a caller cannot learn of a failure from a result.
void SaveAPAuditLog(const QString &voucher, const QString &acctCode);

// The flags are plain bools, six of them in a row, so a shifted argument still compiles.
// claimedNew is last because it has a default: a call that leaves it out passes false.
module1::Command Query_Update_AP(const QString &vendorID, const QString &voucher, const QString &voucherDate,
                                 qint64 termsID, const QString &dueDate, const QString &particular, Money amount,
                                 const QString &payee, const QString &period, const QString &encoder, bool trade,
                                 qint64 payableType, bool others, const QString &acctCode, bool fromRR,
                                 const QString &department, const QString &spare, const QString &storedTransDate,
                                 const QString &modeOfPayment, bool isOrigBilling, bool isAppCont, bool isBIR,
                                 bool isOrigRecpt, bool isSuppComp, bool isOthers, const QString &docOthers,
                                 bool claimedNew = false);
// Takes the voucher alone, with no sequence number, so a caller cannot name a single line of it.
module1::Command Query_Delete_APDT(const QString &voucher);
// A check is named by its number together with bankID, apart from the document number.
module1::Command Query_PostStaledCheck(const QString &documentNo, const QString &adjustDate, const QString &checkNo,
                                       qint64 bankID, const QString &user, const QString &book);
// Debit and credit are separate amounts side by side; swapping them compiles and turns the entry
// round.
module1::Command Query_Insert_APDT(const QString &voucher, const QString &acctCode, const QString &dept,
                                   const QString &description, Money debit, Money credit, const QString &period,
                                   qint64 seqNo);
// bankID and apType are adjacent whole numbers, so their order needs care.
module1::Command Query_Insert_CDB(const QString &vendorID, const QString &cvNo, const QString &cvDate,
                                  const QString &particular, Money amount, const QString &payee,
                                  const QString &period, const QString &encoder, qint64 bankID, qint64 apType,
                                  bool variousDebit);
// The invoice, receiving and order numbers are three texts in a row, and vatRate is a double among
// Money amounts.
module1::Command Query_Insert_Invoice(const QString &apVoucher, const QString &invoiceNo, const QString &rrNo,
                                      const QString &poNo, const QString &invoiceDate, Money amount,
                                      const QString &period, const QString &vendorID, qint64 seqNo,
                                      const QString &recordNo, Money freeGoodsAmount, const QString &freeGoodsRecordNo,
                                      Money discount, Money vatAmount, double vatRate, Money rrDiscount,
                                      Money rrAmount, const QString &docSource, const QString &itemClass,
                                      const QString &debitAcct, const QString &debitDept);
// The batch date is a QDateTime here, where the other builders take their dates as text.
module1::Command Query_Insert_Batch(const QString &batchNo, const QDateTime &batchDate, const QString &batchType,
                                    Money total, Money debits, Money credits, const QString &particular,
                                    const QString &encoder, const QString &bookCode);
// Year, month and series are texts too, so any leading zeros are the caller's to supply.
module1::Command Query_Insert_AP2(const QString &voucher, const QString &printed, const QString &year,
                                  const QString &month, const QString &series);
// The three amounts come before seqNo and the handling amount after the two rates.
module1::Command Query_Insert_PFVoucherDetails(const QString &refNum, const QString &date, const QString &spare,
                                               const QString &doctorID, const QString &company, const QString &idNum,
                                               const QString &patient, Money amount, Money withheld,
                                               Money furtherAmount, qint64 seqNo, const QString &transType,
                                               double taxRate, double vatRate, const QString &sc, Money handling,
                                               const QString &id);

} // namespace Module2

namespace module1 {

using orl::Money;

// ---- Check-voucher journal line (its AP and journal siblings are above) ---------
Command Query_Insert_CDBDT(const QString &cvNo, const QString &spare1, const QString &description, Money debit,
                           Money credit, const QString &period, qint64 seqNo, const QString &acctCode,
                           const QString &dept, const QString &spare2);

} // namespace module1

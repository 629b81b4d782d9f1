/*
 * Builds the commands that write vouchers, checks, invoices and batches, and holds the code that
 * runs them. A builder turns its arguments into an ordered value list with the small helpers at
 * the top and returns a Command; the write happens when the caller calls Execute, which then runs
 * the log step attached to the command, if there is one. Values are matched by position, so their
 * order must follow the procedure and not the builder's own argument list. Query_Update_AP may
 * also read the AP table while building, so the moment it is called matters.
 */
#include "core/Module2.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "core/clsParameters.h"

#include <QRegularExpression>

// The values of each command are the procedure's arguments in its order; the
// encodings the server expects are kept as types: money "0.00" is the amount
// rounded half away from zero to two decimals, money plain the amount as it
// is, flags 1/0, an integer in quotes the integer's text, Null as Null.
namespace {
using orl::Money;

// An empty text goes as an empty text, never as Null.
QVariant q(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
// Trims first and then applies q, so a null text still goes as an empty one.
QVariant qt(const QString &s) { return q(module1::ATrim(s)); }
// 2.345 becomes 2.35 and -2.345 becomes -2.35.
QVariant m2(Money m) { return QVariant::fromValue(m.roundHalfAway(2)); }
// Keeps decimals beyond the second, so swapping it with m2 changes the amount that is stored.
QVariant mp(Money m) { return QVariant::fromValue(m); }
QVariant num(qint64 n) { return QVariant::fromValue<qint64>(n); }
QVariant flag(bool b) { return QVariant::fromValue<qint64>(b ? 1 : 0); }
// An invalid QVariant is bound as Null, which the server keeps apart from the empty text that q
// gives.
QVariant null() { return QVariant(); }
QVariant rate(double r) { return r; }

// Tells whether the whole text reads as a real date in one of the listed forms; "2024-02-30" fails
// in all the fixed ones. It only tests: callers send the text itself, or Null when the answer is
// false.
bool isDateText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (const QString &fmt : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"),
                               QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                               QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                               module1::Regional().dateFormat(QLocale::ShortFormat)}) {
        if (QDate::fromString(t, fmt).isValid() || QDateTime::fromString(t, fmt).isValid())
            return true;
    }
    return false;
}

// A record number goes to the server as an integer only when it is one:
// digits alone, nothing a regional number reader would also accept.
QVariant recordNumber(const QString &text, const QString &source)
{
    // Eighteen digits is the longest run that fits a qint64 whatever the digits are, so the
    // conversion below cannot overflow. Signs, separators and decimals do not match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = text.trimmed();
    // Source "FA" gives Null even for a text of digits. For other sources "0012" gives 12, while
    // "1,200" and an empty text give Null.
    if (source == u"FA" || !digits.match(t).hasMatch())
        return null();
    return num(t.toLongLong());
}
} // namespace

namespace module1 {

// A procedure name takes precedence; the statement is used only when that name is empty. The
// connection must be set before this is called.
void Command::Execute() const
{
    if (!procedure.isEmpty())
        Connection->Call(procedure, values);
    else
        Connection->Execute(statement, values);
    // Reached only when the call above did not throw, so a failed write leaves no log line. An
    // error thrown by the log step itself goes on to the caller, after the write has run.
    if (afterRun)
        afterRun();
}

// Builds one detail line of a check voucher. Both amounts are rounded to two decimals, and an
// empty account, department or second spare goes as Null.
Command Query_Insert_CDBDT(const QString &cvNo, const QString &spare1, const QString &description, Money debit,
                           Money credit, const QString &period, qint64 seqNo, const QString &acctCode,
                           const QString &dept, const QString &spare2)
{
    ORL_PROC("module1.Query_Insert_CDBDT");
    Command c;
    c.procedure = QStringLiteral("sp_Insert_CDBDT");
    // Emptiness is judged on the value as passed: blanks give an empty text, not Null.
    c.values = {qt(cvNo),   qt(spare1), qt(description), m2(debit), m2(credit), qt(period), num(seqNo),
                acctCode.isEmpty() ? null() : qt(acctCode), dept.isEmpty() ? null() : qt(dept),
                spare2.isEmpty() ? null() : qt(spare2)};
    // The texts are captured by value because the command outlives this call and its arguments.
    c.afterRun = [acctCode, cvNo] { SaveCDBAuditLog(acctCode, cvNo); };
    return c;
    // The return stands inside the try block that this macro closes. Only failures while building
    // get this location line; a failure in Execute comes later and is outside it.
    ORL_RAISES;
}

} // namespace module1

namespace Module2 {

// Words the audit line by whether the voucher already has a row in AP: a count of 0 gives "Added",
// 1 or more gives "Edited". Called after the header is written, it would find that row and answer
// "Edited" for a new voucher too.
QString APAuditAction(const QString &voucher)
{
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT COUNT(*) AS APCount FROM AP WHERE Voucher = ?"), {voucher});
    const bool edited = !rs.eof() && rs.Fields(QStringLiteral("APCount")).toInt() > 0;
    return (edited ? QStringLiteral("Edited on AP Voucher : ") : QStringLiteral("Added on AP Voucher : ")) + voucher;
}

// Decides the wording and writes the line at once, unlike the audit step of Query_Update_AP, which
// decides while building and writes after the run.
void SaveAPAuditLog(const QString &voucher, const QString &acctCode)
{
    module1::Save_AuditLog_Err(QStringLiteral("AP"), acctCode, voucher, APAuditAction(voucher));
}

// Builds the write of an AP voucher header. Unless claimedNew is set, it must be called before
// that header is written, because it looks the voucher up to word the audit line. The claim must
// be true: it skips that lookup and words the line as "Added".
module1::Command Query_Update_AP(const QString &vendorID, const QString &voucher, const QString &voucherDate,
                                 qint64 termsID, const QString &dueDate, const QString &particular, Money amount,
                                 const QString &payee, const QString &period, const QString &encoder, bool trade,
                                 qint64 payableType, bool others, const QString &acctCode, bool fromRR,
                                 const QString &department, const QString &spare, const QString &storedTransDate,
                                 const QString &modeOfPayment, bool isOrigBilling, bool isAppCont, bool isBIR,
                                 bool isOrigRecpt, bool isSuppComp, bool isOthers, const QString &docOthers,
                                 bool claimedNew)
{
    ORL_PROC("Module2.Query_Update_AP");
    module1::Command c;
    c.procedure = QStringLiteral("sp_Update_AP");
    // Eighteen values are sent in every case. A termsID of 0 means no terms and goes as Null,
    // while 30 goes as the text "30". A stored transaction date that does not read as a date goes
    // as Null.
    c.values = {q(vendorID),
                q(voucher),
                q(voucherDate),
                termsID == 0 ? null() : q(QString::number(termsID)),
                dueDate.isEmpty() ? null() : q(dueDate),
                qt(particular),
                m2(amount),
                qt(payee),
                q(period),
                q(encoder),
                flag(trade),
                num(payableType),
                flag(others),
                q(acctCode),
                flag(fromRR),
                q(department),
                spare.isEmpty() ? null() : q(spare),
                isDateText(storedTransDate) ? q(storedTransDate) : null()};
    // Ten more values follow when the setting is on for this client: two empty texts, the mode of
    // payment, six document flags and the text for other documents.
    if (module1::Parameters().EnableModeOfPayment(module1::Client))
        c.values << q(QString()) << q(QString()) << q(modeOfPayment) << flag(isOrigBilling) << flag(isAppCont)
                 << flag(isBIR) << flag(isOrigRecpt) << flag(isSuppComp) << flag(isOthers) << q(docOthers);
    // A number claimed in this transaction is known to be absent: telling the
    // procedure so spares it, and the audit line, a read of AP each.
    if (claimedNew)
        c.values << flag(true);
    // Added or Edited is decided on the table as it is before the header is
    // written; the line itself is written once the header has been.
    const QString action = claimedNew ? QStringLiteral("Added on AP Voucher : ") + voucher : APAuditAction(voucher);
    // The finished wording is captured, not the lookup, since by the time this runs the row is
    // there.
    c.afterRun = [acctCode, voucher, action] {
        module1::Save_AuditLog_Err(QStringLiteral("AP"), acctCode, voucher, action);
    };
    return c;
    ORL_RAISES;
}

// Uses a statement instead of a procedure and removes all detail rows of the voucher at once. The
// voucher is trimmed before the comparison, and no log line is attached.
module1::Command Query_Delete_APDT(const QString &voucher)
{
    ORL_PROC("Module2.Query_Delete_APDT");
    module1::Command c;
    c.statement = QStringLiteral("DELETE FROM APDT WHERE Voucher = ?");
    c.values = {qt(voucher)};
    return c;
    ORL_RAISES;
}

// The bank's number travels as text here, whereas Query_Insert_CDB sends it as an integer. An
// empty user goes as Null, and the user log is written only after the posting has run.
module1::Command Query_PostStaledCheck(const QString &documentNo, const QString &adjustDate, const QString &checkNo,
                                       qint64 bankID, const QString &user, const QString &book)
{
    ORL_PROC("Module2.Query_PostStaledCheck");
    module1::Command c;
    c.procedure = QStringLiteral("sp_PostStaledCheck");
    c.values = {q(documentNo), q(adjustDate), q(checkNo), q(QString::number(bankID)),
                user.isEmpty() ? null() : q(user), q(book)};
    c.afterRun = [checkNo] { module1::SaveUserLog(QStringLiteral("Post Staled Check : ") + checkNo); };
    return c;
    ORL_RAISES;
}

// Builds one detail line of an AP voucher. The value order differs from the arguments: period and
// sequence number come before account and department, and the second place is a fixed empty text.
// An empty account or department stays an empty text, where Query_Insert_CDBDT sends Null.
module1::Command Query_Insert_APDT(const QString &voucher, const QString &acctCode, const QString &dept,
                                   const QString &description, Money debit, Money credit, const QString &period,
                                   qint64 seqNo)
{
    ORL_PROC("Module2.Query_Insert_APDT");
    module1::Command c;
    c.procedure = QStringLiteral("sp_Insert_APDT");
    c.values = {q(voucher),  q(QString()), qt(description), m2(debit),   m2(credit),
                q(period),   num(seqNo),   qt(acctCode),    qt(dept)};
    return c;
    ORL_RAISES;
}

// Builds a check voucher header. The amount goes unrounded, unlike the detail amounts of
// Query_Insert_CDBDT, and a bankID or apType of 0 means none and goes as Null.
module1::Command Query_Insert_CDB(const QString &vendorID, const QString &cvNo, const QString &cvDate,
                                  const QString &particular, Money amount, const QString &payee,
                                  const QString &period, const QString &encoder, qint64 bankID, qint64 apType,
                                  bool variousDebit)
{
    ORL_PROC("Module2.Query_Insert_CDB");
    module1::Command c;
    c.procedure = QStringLiteral("sp_Insert_CDB");
    c.values = {q(vendorID),  q(cvNo),     q(cvDate),   qt(particular),
                mp(amount),   qt(payee),   q(period),   q(encoder),
                bankID == 0 ? null() : num(bankID), apType == 0 ? null() : num(apType), flag(variousDebit)};
    return c;
    ORL_RAISES;
}

// Builds one invoice line of an AP voucher. Several values change place against the arguments: the
// vendor moves up to second, the PO number precedes the RR number, and the VAT rate follows the
// document source. Amounts are sent unrounded.
module1::Command Query_Insert_Invoice(const QString &apVoucher, const QString &invoiceNo, const QString &rrNo,
                                      const QString &poNo, const QString &invoiceDate, Money amount,
                                      const QString &period, const QString &vendorID, qint64 seqNo,
                                      const QString &recordNo, Money freeGoodsAmount, const QString &freeGoodsRecordNo,
                                      Money discount, Money vatAmount, double vatRate, Money rrDiscount,
                                      Money rrAmount, const QString &docSource, const QString &itemClass,
                                      const QString &debitAcct, const QString &debitDept)
{
    ORL_PROC("Module2.Query_Insert_Invoice");
    module1::Command c;
    c.procedure = QStringLiteral("sp_Insert_Invoice");
    // The document source is used twice. An empty one is sent as "IN", but recordNumber gets it as
    // passed: with source "" and record "41" the values are 41 and "IN", while with "FA" both
    // record numbers are Null.
    c.values = {q(apVoucher),
                q(vendorID),
                q(invoiceNo),
                q(poNo),
                q(rrNo),
                isDateText(invoiceDate) ? q(invoiceDate) : null(),
                mp(amount),
                q(period),
                num(seqNo),
                q(QStringLiteral("AP")),
                recordNumber(recordNo, docSource),
                mp(freeGoodsAmount),
                recordNumber(freeGoodsRecordNo, docSource),
                mp(discount),
                mp(vatAmount),
                mp(rrDiscount),
                mp(rrAmount),
                docSource.isEmpty() ? q(QStringLiteral("IN")) : q(docSource),
                rate(vatRate),
                q(itemClass),
                q(debitAcct),
                q(debitDept)};
    return c;
    ORL_RAISES;
}

module1::Command Query_Insert_Batch(const QString &batchNo, const QDateTime &batchDate, const QString &batchType,
                                    Money total, Money debits, Money credits, const QString &particular,
                                    const QString &encoder, const QString &bookCode)
{
    ORL_PROC("Module2.Query_Insert_Batch");
    module1::Command c;
    // The comparison is exact, so any code other than "AR" and "CR", including an empty one or
    // "ar", goes to the journal procedure. All three take the same nine values.
    c.procedure = bookCode == u"AR"   ? QStringLiteral("sp_Insert_AR")
                  : bookCode == u"CR" ? QStringLiteral("sp_Insert_CRB")
                                      : QStringLiteral("sp_Insert_JV");
    // The date travels as a date (with its time of day when it has one),
    // not as regional text the server would have to guess at.
    const QVariant date = !batchDate.isValid()            ? null()
                          : batchDate.time() == QTime(0, 0) ? QVariant(batchDate.date())
                                                            : QVariant(batchDate);
    // The period is derived from the batch date, so 5 March 2024 gives "202403". An invalid date
    // gives an empty text there.
    c.values = {q(batchNo),  date,       q(batchType), m2(total), m2(debits), m2(credits),
                q(batchDate.date().toString(QStringLiteral("yyyyMM"))), qt(particular), q(encoder)};
    return c;
    ORL_RAISES;
}

// Year, month and series go as texts just as given, so leading zeros survive. The third value is a
// fixed empty text.
module1::Command Query_Insert_AP2(const QString &voucher, const QString &printed, const QString &year,
                                  const QString &month, const QString &series)
{
    ORL_PROC("Module2.Query_Insert_AP2");
    module1::Command c;
    c.procedure = QStringLiteral("sp_Insert_AP2");
    c.values = {q(voucher), q(printed), q(QString()), q(year), q(month), q(series)};
    return c;
    ORL_RAISES;
}

// Builds one detail line of a PF voucher. The four amounts are rounded to two decimals, the two
// rates go as plain doubles, and only company and patient are trimmed. An empty id goes as Null in
// the last place.
module1::Command Query_Insert_PFVoucherDetails(const QString &refNum, const QString &date, const QString &spare,
                                               const QString &doctorID, const QString &company, const QString &idNum,
                                               const QString &patient, Money amount, Money withheld,
                                               Money furtherAmount, qint64 seqNo, const QString &transType,
                                               double taxRate, double vatRate, const QString &sc, Money handling,
                                               const QString &id)
{
    ORL_PROC("Module2.Query_Insert_PFVoucherDetails");
    module1::Command c;
    c.procedure = QStringLiteral("sp_Insert_PFVoucherDetails");
    c.values = {q(refNum),     q(date),         q(spare),         q(doctorID),  qt(company),  q(idNum),
                qt(patient),   m2(amount),      m2(withheld),     m2(furtherAmount),          num(seqNo),
                q(transType),  rate(taxRate),   rate(vatRate),    q(sc),        m2(handling),
                id.isEmpty() ? null() : q(id)};
    return c;
    ORL_RAISES;
}

} // namespace Module2

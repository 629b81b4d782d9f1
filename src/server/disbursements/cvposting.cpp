// The cancellation of a check voucher on the server. A voucher that is not on
// file, is posted or is already cancelled is refused, so that a repeated or
// stale call never reports a cancellation that did not happen. So is one whose
// live check has left the book's hands or been dealt with since: released to
// the payee, cleared by the bank, voided or staled (the void's or stale's own
// document would stand without the check it adjusts). So is one of a closed
// month of the book (its period, else its date's month): the closing took its
// lines into the ledger. The header,
// its journal lines and its live check are cancelled together; the voucher's
// links stay as they were written, and pay nothing from then on because the
// balances leave cancelled vouchers out.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "server/core/standin_util.h"
#include "server/disbursements/checkstate.h"

namespace {
using namespace orl::server::core;

const ProcedureDef cancelChkVoucher("sp_CancelChkVoucher", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_CancelChkVoucher");
    const QString cvNo = a.text(0);
    orl::db::Transaction tx(cn);
    Recordset cv = cn.Open(QStringLiteral("SELECT CVNo, Posted, Cancelled, Period, CVDate FROM CDB WHERE CVNo = ?"), {cvNo});
    if (cv.eof())
        refuse(QStringLiteral("Check voucher %1 does not exist.").arg(cvNo));
    if (cv.Fields(QStringLiteral("Posted")).toInt() != 0)
        refuse(QStringLiteral("Check voucher %1 is posted and cannot be cancelled.").arg(cvNo));
    if (cv.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        refuse(QStringLiteral("Check voucher %1 is already cancelled.").arg(cvNo));
    QString period = cv.text(QStringLiteral("Period")).trimmed();
    if (period.isEmpty() && cv.Fields(QStringLiteral("CVDate")).toDate().isValid())
        period = cv.Fields(QStringLiteral("CVDate")).toDate().toString(QStringLiteral("yyyyMM"));
    if (!period.isEmpty() &&
        !cn.Open(QStringLiteral("SELECT 1 FROM GL WHERE Period = ? AND BatchType = 'CD' LIMIT 1"), {period}).eof())
        refuse(QStringLiteral("Check voucher %1 is booked in %2, a closed month of the CD book; it cannot be cancelled.")
                   .arg(cvNo, period));
    const QString key = cv.text(QStringLiteral("CVNo"));
    Recordset check = cn.Open(QStringLiteral("SELECT CheckNo, Released, Date_Cleared, Date_Adjusted, Batch FROM CHECKS "
                                             "WHERE CVNo = ? AND Cancelled = 0 ORDER BY CheckId DESC LIMIT 1"),
                              {key});
    if (!check.eof()) {
        const QString state = orl::server::disbursements::checkStateText(cn, check);
        if (!state.isEmpty())
            refuse(QStringLiteral("Check %1 of check voucher %2 %3; the voucher cannot be cancelled.")
                       .arg(check.text(QStringLiteral("CheckNo")), cvNo, state));
    }
    cn.Execute(QStringLiteral("UPDATE CDB SET Cancelled = 1 WHERE CVNo = ? AND Posted = 0 AND Cancelled = 0"), {key});
    cn.Execute(QStringLiteral("UPDATE CDBDT SET Cancelled = 1 WHERE CVNo = ?"), {key});
    cn.Execute(QStringLiteral("UPDATE CHECKS SET Cancelled = 1 WHERE CVNo = ? AND Cancelled = 0"), {key});
    tx.commit();
    return Recordset();
});
} // namespace

namespace orl::server::disbursements {

QString checkStateText(Connection &cn, const Recordset &check)
{
    const QString adjusted = check.text(QStringLiteral("Date_Adjusted")).trimmed();
    if (!adjusted.isEmpty()) {
        // A void is a journal batch; a stale is the AP voucher that replaces the check.
        const QString batch = check.text(QStringLiteral("Batch")).trimmed();
        const bool voided = !batch.isEmpty() && !cn.Open(QStringLiteral("SELECT 1 FROM JV WHERE Batch = ?"), {batch}).eof();
        return (voided ? QStringLiteral("was voided on %1") : QStringLiteral("was staled on %1")).arg(adjusted.left(10));
    }
    const QString cleared = check.text(QStringLiteral("Date_Cleared")).trimmed();
    if (!cleared.isEmpty())
        return QStringLiteral("has cleared the bank on %1").arg(cleared.left(10));
    if (check.Fields(QStringLiteral("Released")).toInt() != 0)
        return QStringLiteral("was released to the payee");
    return QString();
}

} // namespace orl::server::disbursements

void orl_register_disbursements_cvposting()
{
    orl::db::Registry::add(cancelChkVoucher);
}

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
#include "platform/server/Schema.h"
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

// A check voucher and its check are posted and unposted together: the check's
// Posted flag is what the cancellation of a check and the inquiry read. Each
// returns one row, Changed: 1 when the voucher moved, 0 when it was no longer
// in the state the caller listed (moved, cancelled or gone meanwhile).
Recordset changedRow(int changed)
{
    Recordset out(QStringList{QStringLiteral("Changed")}, QStringList{QStringLiteral("INTEGER")}, {});
    out.appendRow({changed});
    return out;
}

// (CV, employee, stamp).
const ProcedureDef postChkVoucher("sp_PostCheckVoucher", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {3}, "sp_PostCheckVoucher");
    const QString cvNo = a.trimmed(0);
    orl::db::Transaction tx(cn);
    const int changed = cn.Execute(QStringLiteral("UPDATE CDB SET Posted = 1, PostedBy = ?, PostedDate = ? "
                                                  "WHERE CVNo = ? AND Posted = 0 AND Cancelled = 0"),
                                   {a.trimmed(1), a.text(2), cvNo});
    if (changed != 0)
        cn.Execute(QStringLiteral("UPDATE CHECKS SET Posted = 1 WHERE CVNo = ? AND Cancelled = 0"), {cvNo});
    tx.commit();
    return changedRow(changed);
});

// (CV). A voucher whose check a journal batch voided or an AP voucher staled
// stays posted: the void or the stale stands on the check as written, and
// would be left adjusting an amount the voucher no longer pays.
const ProcedureDef unpostChkVoucher("sp_UnpostCheckVoucher", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_UnpostCheckVoucher");
    const QString cvNo = a.trimmed(0);
    orl::db::Transaction tx(cn);
    Recordset check = cn.Open(QStringLiteral("SELECT CheckNo, Released, Date_Cleared, Date_Adjusted, Batch FROM CHECKS "
                                             "WHERE CVNo = ? AND Cancelled = 0 AND COALESCE(Date_Adjusted, '') <> '' "
                                             "ORDER BY CheckId DESC LIMIT 1"),
                              {cvNo});
    if (!check.eof())
        refuse(QStringLiteral("Check %1 of check voucher %2 %3 by %4; the voucher cannot be unposted.")
                   .arg(check.text(QStringLiteral("CheckNo")), cvNo,
                        orl::server::disbursements::checkStateText(cn, check),
                        check.text(QStringLiteral("Batch")).trimmed()));
    const int changed = cn.Execute(
        QStringLiteral("UPDATE CDB SET Posted = 0 WHERE CVNo = ? AND Posted = 1 AND Cancelled = 0"), {cvNo});
    if (changed != 0)
        cn.Execute(QStringLiteral("UPDATE CHECKS SET Posted = 0 WHERE CVNo = ? AND Cancelled = 0"), {cvNo});
    tx.commit();
    return changedRow(changed);
});

// Books kept before the check followed its voucher: the live check of a
// posted voucher is posted.
const orl::server::MigrationDef checksOfPostedVouchers("0620_disbursements_checks_of_posted_vouchers", R"SQL(
UPDATE CHECKS SET Posted = 1
WHERE Cancelled = 0 AND Posted = 0 AND COALESCE(CVNo, '') <> ''
  AND EXISTS (SELECT 1 FROM CDB d WHERE d.CVNo = CHECKS.CVNo AND d.Posted <> 0 AND d.Cancelled = 0);
)SQL");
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
    orl::db::Registry::add(postChkVoucher);
    orl::db::Registry::add(unpostChkVoucher);
    orl::server::addMigration(checksOfPostedVouchers);
}

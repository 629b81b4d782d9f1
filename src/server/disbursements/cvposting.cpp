// The cancellation of a check voucher on the server. A voucher that is not on
// file, is posted or is already cancelled is refused, so that a repeated or
// stale call never reports a cancellation that did not happen. The header,
// its journal lines and its live check are cancelled together; the voucher's
// links stay as they were written, and pay nothing from then on because the
// balances leave cancelled vouchers out.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "server/core/standin_util.h"

namespace {
using orl::db::Args;
using orl::db::Connection;
using orl::db::ProcedureDef;
using orl::db::Recordset;
using orl::server::core::refuse;
using orl::server::core::requireArity;

const ProcedureDef cancelChkVoucher("sp_CancelChkVoucher", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_CancelChkVoucher");
    const QString cvNo = a.text(0);
    orl::db::Transaction tx(cn);
    Recordset cv = cn.Open(QStringLiteral("SELECT CVNo, Posted, Cancelled FROM CDB WHERE CVNo = ?"), {cvNo});
    if (cv.eof())
        refuse(QStringLiteral("Check voucher %1 does not exist.").arg(cvNo));
    if (cv.Fields(QStringLiteral("Posted")).toInt() != 0)
        refuse(QStringLiteral("Check voucher %1 is posted and cannot be cancelled.").arg(cvNo));
    if (cv.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        refuse(QStringLiteral("Check voucher %1 is already cancelled.").arg(cvNo));
    const QString key = cv.text(QStringLiteral("CVNo"));
    cn.Execute(QStringLiteral("UPDATE CDB SET Cancelled = 1 WHERE CVNo = ? AND Posted = 0 AND Cancelled = 0"), {key});
    cn.Execute(QStringLiteral("UPDATE CDBDT SET Cancelled = 1 WHERE CVNo = ?"), {key});
    cn.Execute(QStringLiteral("UPDATE CHECKS SET Cancelled = 1 WHERE CVNo = ? AND Cancelled = 0"), {key});
    tx.commit();
    return Recordset();
});
} // namespace

void orl_register_disbursements_cvposting()
{
    orl::db::Registry::add(cancelChkVoucher);
}

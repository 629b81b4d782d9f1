// The check inquiries and the list of checks to void or stale: a check
// voucher's number as shown, and the checks of one bank by what may still
// happen to them.
#include "server/checkinquiry/checkinquiry.h"

#include "server/core/standin_util.h"

namespace {
using orl::db::Args;
using orl::db::Connection;
using orl::db::FunctionDef;
using orl::db::Recordset;

// The printed number when the voucher has one, else the voucher's own.
const FunctionDef displayCVNo("fn_GetDisplayCVNo", [](Connection &cn, const Args &a) -> QVariant {
    if (a.isNull(0))
        return QVariant();
    const QString cv = a.text(0);
    Recordset rs = cn.Open(QStringLiteral("SELECT PrintCVNo FROM CDB2 WHERE CVNo = ? AND COALESCE(PrintCVNo, '') <> ''"),
                           {cv.trimmed()});
    return rs.eof() ? QVariant(cv) : QVariant(rs.text(QStringLiteral("PrintCVNo")));
});
} // namespace

namespace orl::server::checkinquiry {

Recordset checksToAdjust(Connection &cn, const Args &a)
{
    orl::server::core::requireArity(a, {5}, "sp_GetOutCheck");
    const QString mode = a.trimmed(2);
    const QString bank = a.trimmed(4);
    // "5": what the bank has not cleared, cancelled or adjusted yet; "6": what
    // a journal-voucher batch voided.
    const QString which =
        mode == u"5"
            ? QStringLiteral("k.Cancelled = 0 AND COALESCE(k.Date_Adjusted, '') = '' AND COALESCE(k.Date_Cleared, '') = ''")
            : QStringLiteral("COALESCE(k.Date_Adjusted, '') <> '' AND EXISTS (SELECT 1 FROM JV j WHERE j.Batch = k.Batch)");
    return cn.Open(QStringLiteral("SELECT k.CheckNo, k.Payee, k.Amount, k.ChkDate, k.CVNo, "
                                  "COALESCE(NULLIF(k.ApVoucher, ''), (SELECT MIN(l.ApVoucher) FROM APCDB l "
                                  "WHERE l.CVNo = k.CVNo)) AS ApVoucher, k.CheckId, k.Date_Adjusted, k.Batch, k.Posted "
                                  "FROM CHECKS k WHERE CAST(k.BankId AS TEXT) = ? AND ") +
                       which + QStringLiteral(" ORDER BY k.ChkDate, k.CheckNo, k.CheckId"),
                   {bank});
}

} // namespace orl::server::checkinquiry

void orl_register_checkinquiry_procedures()
{
    orl::db::Registry::add(displayCVNo);
}

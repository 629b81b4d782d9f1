// The check inquiries and the list of checks to void or stale: a check
// voucher's number as shown, and the checks of one bank by what may still
// happen to them.
#include "server/checkinquiry/checkinquiry.h"

#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

// The printed number when the voucher has one, else the voucher's own.
const FunctionDef displayCVNo("fn_GetDisplayCVNo", [](Connection &cn, const Args &a) -> QVariant {
    if (a.isNull(0))
        return QVariant();
    const QString cv = a.text(0);
    Recordset rs = cn.Open(QStringLiteral("SELECT PrintCVNo FROM CDB2 WHERE CVNo = ? AND COALESCE(PrintCVNo, '') <> ''"),
                           {cv.trimmed()});
    return rs.eof() ? QVariant(cv) : QVariant(rs.text(QStringLiteral("PrintCVNo")));
}, orl::db::ServerFunction::sql(R"SQL(
CREATE OR REPLACE FUNCTION fn_GetDisplayCVNo(cv text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN $1 IS NULL THEN NULL
                ELSE COALESCE((SELECT PrintCVNo::text FROM CDB2 WHERE CVNo = btrim($1)::citext
                               AND COALESCE(PrintCVNo, '') <> '' LIMIT 1), $1) END
$$;
)SQL"));
} // namespace

namespace orl::server::checkinquiry {

std::optional<qint64> plainBankId(const QString &bank)
{
    bool numeric = false;
    const qint64 id = bank.toLongLong(&numeric);
    return numeric && QString::number(id) == bank ? std::optional<qint64>(id) : std::nullopt;
}

Recordset checksToAdjust(Connection &cn, const Args &a)
{
    orl::server::core::requireArity(a, {5}, "sp_GetOutCheck");
    const QString mode = a.trimmed(2);
    const QString bank = a.trimmed(4);
    // A check is posted with its voucher; a check written without one (taken
    // over from earlier books) carries its own mark.
    const QString posted = QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM CDB d WHERE d.CVNo = k.CVNo) "
        "THEN CASE WHEN EXISTS (SELECT 1 FROM CDB d WHERE d.CVNo = k.CVNo AND d.Posted <> 0 AND d.Cancelled = 0) "
        "THEN 1 ELSE 0 END "
        "ELSE CASE WHEN COALESCE(k.Posted, 0) <> 0 THEN 1 ELSE 0 END END");
    // "5": the posted checks the bank has not cleared and that are neither
    // cancelled nor adjusted yet; "6": what a journal-voucher batch voided.
    const QString which =
        mode == u"5"
            ? QStringLiteral("k.Cancelled = 0 AND COALESCE(k.Date_Adjusted, '') = '' AND COALESCE(k.Date_Cleared, '') = '' "
                             "AND ") + posted + QStringLiteral(" = 1")
            : QStringLiteral("COALESCE(k.Date_Adjusted, '') <> '' AND EXISTS (SELECT 1 FROM JV j WHERE j.Batch = k.Batch)");
    const std::optional<qint64> bankId = plainBankId(bank);
    return cn.Open(QStringLiteral("SELECT k.CheckNo, k.Payee, k.Amount, k.ChkDate, k.CVNo, "
                                  "COALESCE(NULLIF(k.ApVoucher, ''), (SELECT MIN(l.ApVoucher) FROM APCDB l "
                                  "WHERE l.CVNo = k.CVNo)) AS ApVoucher, k.CheckId, k.Date_Adjusted, k.Batch, ") +
                       posted + QStringLiteral(" AS Posted FROM CHECKS k WHERE ") +
                       (bankId ? QStringLiteral("k.BankId = ?") : QStringLiteral("CAST(k.BankId AS TEXT) = ?")) +
                       QStringLiteral(" AND ") + which +
                       QStringLiteral(" ORDER BY CASE WHEN k.ChkDate IS NULL THEN 0 ELSE 1 END, k.ChkDate, k.CheckNo, "
                                      "k.CheckId"),
                   {bankId ? QVariant::fromValue(*bankId) : QVariant(bank)});
}

} // namespace orl::server::checkinquiry

void orl_register_checkinquiry_procedures()
{
    orl::db::Registry::add(displayCVNo);
}

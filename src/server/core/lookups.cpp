// Lookups of the core: account titles, the amount paid on an AP voucher, and
// whether a user may use the accounting system; and the one view of the
// payment links that pay.
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::db;
using namespace orl::server::core;

// What "paid" means everywhere: a link pays while its document stands. A check
// voucher or journal batch that was cancelled keeps its links (its history),
// and they pay nothing. What a voucher has been paid is read from this view,
// not from APCDB. A journal batch's links are those of series "JV"; every
// other link belongs to a check voucher or memo of the disbursement book.
const orl::server::MigrationDef livePayments("0305_core_live_payments", R"SQL(
CREATE VIEW APCDBLive AS
SELECT l.* FROM APCDB l
WHERE NOT EXISTS (SELECT 1 FROM CDB c WHERE COALESCE(l.CvSeries, '') <> 'JV' AND c.CVNo = l.CVNo
                  AND COALESCE(c.Cancelled, 0) <> 0)
  AND NOT EXISTS (SELECT 1 FROM JV j WHERE l.CvSeries = 'JV' AND j.Batch = l.CVNo
                  AND COALESCE(j.Cancelled, 0) <> 0);
)SQL");

const FunctionDef accountTitle("fn_AccountTitle", [](Connection &cn, const Args &a) -> QVariant {
    Recordset rs = cn.Open(QStringLiteral("SELECT Description FROM ACCTCODE WHERE Code = ?"), {a.trimmed(0)});
    return rs.eof() ? QVariant() : rs.Fields(0).Value();
});

// One row, amtPaid: what the standing payments of the voucher add up to (0
// for a voucher nothing has paid yet, never Null).
const ProcedureDef apvPaid("sp_GetAPVPaid", [](Connection &cn, const Args &a) {
    Recordset rs =
        cn.Open(QStringLiteral("SELECT COALESCE(SUM(Amt_Paid), 0) FROM APCDBLive WHERE ApVoucher = ?"), {a.text(0)});
    const qint64 paid = rs.eof() ? 0 : rs.Fields(0).toInt();
    Recordset out(QStringList{QStringLiteral("amtPaid")}, QStringList{QStringLiteral("MONEY")}, {});
    out.appendRow({QVariant::fromValue<qint64>(paid)});
    return out;
});

// A user of the accounting department (the department the log-in admits).
const ProcedureDef checkUser("sp_CheckUser", [](Connection &cn, const Args &a) {
    return cn.Open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD.tbPasswordMain "
                                  "WHERE EmployeeID = ? AND TRIM(COALESCE(DeptCode, '')) = '55'"),
                   {a.text(0)});
});
} // namespace

void orl_register_core_lookups()
{
    orl::server::addMigration(livePayments);
    orl::db::Registry::add(accountTitle);
    orl::db::Registry::add(apvPaid);
    orl::db::Registry::add(checkUser);
}

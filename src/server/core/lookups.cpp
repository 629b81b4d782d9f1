// Lookups of the core: account titles, the amount paid on an AP voucher, and
// whether a user may use the accounting system.
#include "server/core/standin_util.h"

namespace {
using namespace orl::db;
using namespace orl::server::core;

const FunctionDef accountTitle("fn_AccountTitle", [](Connection &cn, const Args &a) -> QVariant {
    Recordset rs = cn.Open(QStringLiteral("SELECT Description FROM ACCTCODE WHERE Code = ?"), {a.trimmed(0)});
    return rs.eof() ? QVariant() : rs.Fields(0).Value();
});

// One row, amtPaid: what the payments recorded against the voucher add up to
// (0 for a voucher nothing has paid yet, never Null).
const ProcedureDef apvPaid("sp_GetAPVPaid", [](Connection &cn, const Args &a) {
    Recordset rs =
        cn.Open(QStringLiteral("SELECT COALESCE(SUM(Amt_Paid), 0) FROM APCDB WHERE ApVoucher = ?"), {a.text(0)});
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
    orl::db::Registry::add(accountTitle);
    orl::db::Registry::add(apvPaid);
    orl::db::Registry::add(checkUser);
}

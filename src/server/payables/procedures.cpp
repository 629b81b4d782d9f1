// The stand-in procedures that save the payables code tables. A new term,
// payable type or mode of payment ("NEW" for its code) is numbered inside its
// own insert, and every save hands back the code it wrote under, so that the
// window can name it.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"
#include "server/units/CodesUsedUp.h"

namespace {
using namespace orl::server::core;

// The table keeps its codes to 32767; past it there is none to give.
void payablesRequireFreeCode(Connection &cn, const QString &sql, const QString &what)
{
    if (cn.Open(sql).Fields(0).toInt() >= 32767)
        throw orl::server::codesUsedUp(what, 32767);
}

// An update that finds no row has saved nothing; the window must not say it did.
void payablesRequireRow(int changed, const QString &table, const QString &code)
{
    if (changed == 0)
        throw AppError(50000, QStringLiteral("SQLite"),
                       QStringLiteral("%1 holds no row with the code '%2'.").arg(table, code));
}

// code or "NEW", description, days, status "A"/"I", post-dated-check flag 1/0.
const ProcedureDef payablesUpdateTerms("sp_Update_Terms", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {5}, "sp_Update_Terms");
    const QString code = a.text(0);
    const QVariant days = a.number(2);
    const QVariant pdc = QVariant::fromValue<qint64>(a.integer(4) != 0 ? 1 : 0);
    if (isNewCode(code)) {
        payablesRequireFreeCode(cn, QStringLiteral("SELECT COALESCE(MAX(TermsID), 0) FROM TERMS"), QStringLiteral("terms"));
        Recordset id = cn.Open(
            QStringLiteral("INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) "
                           "SELECT COALESCE(MAX(TermsID), 0) + 1, ?, ?, ?, ? FROM TERMS RETURNING TermsID"),
            {a.text(1), days, a.text(3), pdc});
        return savedCode(QStringLiteral("TermsID"), id.text(QStringLiteral("TermsID")));
    }
    payablesRequireRow(cn.Execute(QStringLiteral("UPDATE TERMS SET Terms = ?, NoDays = ?, Status = ?, PDC = ? "
                                                 "WHERE TermsID = ?"),
                                  {a.text(1), days, a.text(3), pdc, code}),
                       QStringLiteral("TERMS"), code);
    return savedCode(QStringLiteral("TermsID"), code.trimmed());
});

// Eight texts: code or "NEW", description, status, VAT class, purchase,
// payables, input-tax and discount accounts.
const ProcedureDef payablesUpdateType("sp_Update_PayableType", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {8}, "sp_Update_PayableType");
    const QString code = a.text(0);
    if (isNewCode(code)) {
        payablesRequireFreeCode(cn, QStringLiteral("SELECT COALESCE(MAX(CAST(Code AS INTEGER)), 0) FROM APTYPE"),
                                QStringLiteral("payable type"));
        Recordset id = cn.Open(
            QStringLiteral("INSERT INTO APTYPE (Code, Description, Status, VATClass, AcctCode, APAcct, ITxAcctCode, "
                           "DisAcctCode) "
                           "SELECT CAST(COALESCE(MAX(CAST(Code AS INTEGER)), 0) + 1 AS TEXT), ?, ?, ?, ?, ?, ?, ? "
                           "FROM APTYPE RETURNING Code"),
            {a.text(1), a.text(2), a.text(3), a.text(4), a.text(5), a.text(6), a.text(7)});
        return savedCode(QStringLiteral("Code"), id.text(QStringLiteral("Code")));
    }
    payablesRequireRow(cn.Execute(QStringLiteral("UPDATE APTYPE SET Description = ?, Status = ?, VATClass = ?, "
                                                 "AcctCode = ?, APAcct = ?, ITxAcctCode = ?, DisAcctCode = ? "
                                                 "WHERE Code = ?"),
                                  {a.text(1), a.text(2), a.text(3), a.text(4), a.text(5), a.text(6), a.text(7), code}),
                       QStringLiteral("APTYPE"), code);
    return savedCode(QStringLiteral("Code"), code);
});

// Called by name: the values arrive in the declared order.
const orl::db::ParametersDef payablesTaxAcctParams("sp_Update_TaxAcctCode",
                                                   {{QStringLiteral("@TAXCODE"), ParamType::Text, 10},
                                                    {QStringLiteral("@DESCRIPTION"), ParamType::Text, -1},
                                                    {QStringLiteral("@TAXPERCENT"), ParamType::Number, -1, 0.0},
                                                    {QStringLiteral("@GLCODE"), ParamType::Text, 20,
                                                     QStringLiteral("")}});

// Inserts the code, or updates its description, rate and account when it is held.
const ProcedureDef payablesUpdateTaxAcct("sp_Update_TaxAcctCode", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {4}, "sp_Update_TaxAcctCode");
    cn.Execute(QStringLiteral("INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES (?, ?, ?, ?) "
                              "ON CONFLICT (TaxCode) DO UPDATE SET TaxDesc = excluded.TaxDesc, "
                              "TaxPercent = excluded.TaxPercent, GLCode = excluded.GLCode"),
               {a.text(0), a.text(1), a.number(2), a.text(3)});
    return savedCode(QStringLiteral("TaxCode"), a.text(0));
});

// code or "NEW", description, status.
const ProcedureDef payablesUpdateMop("sp_Update_MOP", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {3}, "sp_Update_MOP");
    const QString code = a.text(0);
    if (isNewCode(code)) {
        Recordset id = cn.Open(
            QStringLiteral("INSERT INTO MODESOFPAYMENT (PaymentID, Modes, Status) "
                           "SELECT CAST(COALESCE(MAX(CAST(PaymentID AS INTEGER)), 0) + 1 AS TEXT), ?, ? "
                           "FROM MODESOFPAYMENT RETURNING PaymentID"),
            {a.text(1), a.text(2)});
        return savedCode(QStringLiteral("PaymentID"), id.text(QStringLiteral("PaymentID")));
    }
    payablesRequireRow(cn.Execute(QStringLiteral("UPDATE MODESOFPAYMENT SET Modes = ?, Status = ? WHERE PaymentID = ?"),
                                  {a.text(1), a.text(2), code}),
                       QStringLiteral("MODESOFPAYMENT"), code);
    return savedCode(QStringLiteral("PaymentID"), code);
});

} // namespace

void orl_register_payables_procedures()
{
    orl::db::Registry::add(payablesUpdateTerms);
    orl::db::Registry::add(payablesUpdateType);
    orl::db::declareParameters(payablesTaxAcctParams);
    orl::db::Registry::add(payablesUpdateTaxAcct);
    orl::db::Registry::add(payablesUpdateMop);
}

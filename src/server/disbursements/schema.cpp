// What the cash disbursement book adds to the check voucher tables: the
// withholding lines of a voucher, one live check per bank and number, the
// count of AP vouchers a voucher pays, and the Form 2307 rows of a range of
// check vouchers.
#include "server/apbook/form2307.h"
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

// The voucher's grid row number is kept as RowNo: the engine owns a column
// of the other name on every table. Money in ten-thousandths, rates in percent.
const MigrationDef disbursementsWTax("0940_disbursements_wtax", R"SQL(
CREATE TABLE WTax (
    CVNO TEXT NOT NULL COLLATE CI,
    RowNo INTEGER NOT NULL,
    GROSS INTEGER NOT NULL DEFAULT 0,
    RATE REAL NOT NULL DEFAULT 0,
    WHELD INTEGER NOT NULL DEFAULT 0,
    VENDORID TEXT COLLATE CI,
    TaxCODE TEXT COLLATE CI,
    VATRATE REAL NOT NULL DEFAULT 0,
    VAT INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (CVNO, RowNo)
);
)SQL");

// A bank never has two live checks of one number; a cancelled check keeps
// its number, and so does a check written without one.
const MigrationDef disbursementsLiveCheck("0941_disbursements_live_check", R"SQL(
CREATE UNIQUE INDEX CHECKS_LiveNumber ON CHECKS (BankId, CheckNo) WHERE Cancelled = 0 AND CheckNo <> '';
)SQL");

// The AP vouchers a check voucher pays: its live links to vouchers on file (a
// journal batch of the same number and the remainder keys are not vouchers;
// a cancelled check voucher pays none).
const FunctionDef countPaidVouchers("fn_GetCountPaidVouchers", [](Connection &cn, const Args &a) -> QVariant {
    const QString cv = a.text(0);
    const qint64 n = cn.Open(QStringLiteral("SELECT COUNT(DISTINCT l.ApVoucher) AS N FROM APCDBLive l "
                                            "JOIN AP v ON v.Voucher = l.ApVoucher "
                                            "WHERE l.CVNo = ? AND COALESCE(l.CvSeries, '') <> 'JV'"),
                             {cv})
                         .Fields(0)
                         .toInt();
    return qMin<qint64>(n, 32767);
}, orl::db::ServerFunction::sql(R"SQL(
CREATE OR REPLACE FUNCTION fn_GetCountPaidVouchers(cv text) RETURNS bigint LANGUAGE sql STABLE AS $$
    SELECT LEAST(COUNT(DISTINCT l.ApVoucher), 32767) FROM APCDBLive l JOIN AP v ON v.Voucher = l.ApVoucher
    WHERE l.CVNo = COALESCE($1, '')::citext AND COALESCE(l.CvSeries, '') <> 'JV'
$$;
)SQL"));

// (first CV, last CV, batch key): the withholding lines of the uncancelled
// check vouchers whose internal numbers lie in the range, under the key.
const ProcedureDef form2307CVRange("sp_Retrieve_Form2307_CheckVoucherRange", [](Connection &cn, const Args &a) {
    requireArity(a, {3}, "sp_Retrieve_Form2307_CheckVoucherRange");
    const QString from = a.trimmed(0);
    const QString to = a.trimmed(1);
    const QString batch = a.trimmed(2);
    if (batch.isEmpty())
        refuse(QStringLiteral("A Form 2307 run needs its batch key."));
    orl::server::apbook::writeForm2307Run(cn, batch, QStringLiteral("CV"), from, to);
    return Recordset();
});
} // namespace

void orl_register_disbursements_schema()
{
    orl::server::addMigration(disbursementsWTax);
    orl::server::declareCodeColumns(disbursementsWTax, {
        {orl::server::CodeKind::Vendor, "WTax", "VENDORID", "Cash Disbursement Book"},
        {orl::server::CodeKind::TaxCode, "WTax", "TaxCODE", "Cash Disbursement Book"},
    });
    orl::server::addMigration(disbursementsLiveCheck);
    orl::db::Registry::add(countPaidVouchers);
    orl::db::Registry::add(form2307CVRange);
}

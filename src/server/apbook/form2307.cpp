// The work rows of BIR Form 2307, the certificate of creditable tax withheld
// at source: one row per withholding line of each certificate, kept under
// the run id of the print run that asked for them, so that runs on several
// workstations never read or remove each other's rows. The check-voucher
// range fills the same rows with Source "CV".
//
// A row carries what the certificate prints: the payee (name, TIN, address),
// the quarter of the document's date, the tax code and its description, the
// income payment (the line's tax base, vwAPWithholding.Base, as the
// alphalist reads it) in the column of its month within the quarter, and the
// tax withheld.
#include "server/apbook/form2307.h"
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace orl::server::apbook {

void writeForm2307Run(db::Connection &cn, const QString &runKey, const QString &source, const QString &lines,
                      const QString &order, const QString &from, const QString &to)
{
    db::Transaction tx(cn);
    cn.Execute(QStringLiteral("DELETE FROM PRINT_2307 WHERE BatchKey = ?"), {runKey});
    cn.Execute(
        QStringLiteral(
            "INSERT INTO PRINT_2307 (BatchKey, LineNo, Source, DocNo, PrintNo, DocDate, PeriodFrom, PeriodTo, VendorID, "
            "Payee, TIN, Address, TaxCode, TaxDesc, TaxRate, Gross1, Gross2, Gross3, Gross, Amount) "
            "SELECT ?, ROW_NUMBER() OVER (ORDER BY %1), ?, x.DocNo, x.PrintNo, x.VDate, "
            "x.Yr || CASE x.Q WHEN 1 THEN '-01-01' WHEN 2 THEN '-04-01' WHEN 3 THEN '-07-01' ELSE '-10-01' END, "
            "x.Yr || CASE x.Q WHEN 1 THEN '-03-31' WHEN 2 THEN '-06-30' WHEN 3 THEN '-09-30' ELSE '-12-31' END, "
            "x.VendorID, x.Payee, x.TIN, x.Address, x.TaxCode, x.TaxDesc, x.TaxRate, "
            "CASE WHEN x.MQ = 1 THEN x.Gross ELSE 0 END, CASE WHEN x.MQ = 2 THEN x.Gross ELSE 0 END, "
            "CASE WHEN x.MQ = 3 THEN x.Gross ELSE 0 END, x.Gross, x.Amount "
            "FROM (SELECT y.*, substr(y.DocDay, 1, 10) AS VDate, substr(y.DocDay, 1, 4) AS Yr, "
            "(CAST(substr(y.DocDay, 6, 2) AS INTEGER) + 2) / 3 AS Q, "
            "(CAST(substr(y.DocDay, 6, 2) AS INTEGER) - 1) % 3 + 1 AS MQ FROM (%2) y) x")
            .arg(order, lines),
        {runKey, source, from, to});
    tx.commit();
}

} // namespace orl::server::apbook

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef apBookPrint2307("0840_apbook_print_2307", R"SQL(
-- Money columns in ten-thousandths; TaxRate a fraction (2 % is 0.02).
CREATE TABLE IF NOT EXISTS PRINT_2307 (
    BatchKey TEXT NOT NULL,
    LineNo INTEGER NOT NULL,
    Source TEXT NOT NULL,
    DocNo TEXT COLLATE CI, PrintNo TEXT COLLATE CI, DocDate TEXT,
    PeriodFrom TEXT, PeriodTo TEXT,
    VendorID TEXT COLLATE CI, Payee TEXT, TIN TEXT, Address TEXT,
    TaxCode TEXT COLLATE CI, TaxDesc TEXT, TaxRate REAL NOT NULL DEFAULT 0,
    Gross1 INTEGER NOT NULL DEFAULT 0, Gross2 INTEGER NOT NULL DEFAULT 0, Gross3 INTEGER NOT NULL DEFAULT 0,
    Gross INTEGER NOT NULL DEFAULT 0, Amount INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (BatchKey, LineNo)
);
)SQL");

// (from voucher, to voucher, run id): the withholding lines of the AP
// vouchers whose internal numbers lie in the range, cancelled ones left out.
const ProcedureDef apBookForm2307Range("sp_Retrieve_Form2307_APVoucher_Range", [](Connection &cn, const Args &a) {
    requireArity(a, {3}, "sp_Retrieve_Form2307_APVoucher_Range");
    const QString from = a.trimmed(0);
    const QString to = a.trimmed(1);
    const QString runId = a.trimmed(2);
    if (runId.isEmpty())
        refuse(QStringLiteral("A Form 2307 run needs its run id."));
    orl::server::apbook::writeForm2307Run(
        cn, runId, QStringLiteral("AP"),
        QStringLiteral(
            "SELECT h.Voucher AS DocNo, w.SeqNo, w.ID, COALESCE(NULLIF(p.PrintVoucher, ''), h.Voucher) AS PrintNo, "
            "h.VoucherDate AS DocDay, "
            "COALESCE(h.VendorID, '') AS VendorID, COALESCE(NULLIF(v.Company, ''), h.Payee, '') AS Payee, "
            "COALESCE(v.TIN, '') AS TIN, "
            "trim(COALESCE(v.Addr1, '') || ' ' || COALESCE(v.Addr2, '') || ' ' || COALESCE(v.City, '')) AS Address, "
            "COALESCE(w.TaxCode, '') AS TaxCode, COALESCE(c.TaxDesc, '') AS TaxDesc, w.TaxRate, w.Base AS Gross, w.Amount "
            "FROM AP h JOIN vwAPWithholding w ON w.Voucher = h.Voucher LEFT JOIN AP2 p ON p.Voucher = h.Voucher "
            "LEFT JOIN VEND v ON v.VendorID = h.VendorID LEFT JOIN WTAXCODE c ON c.TaxCode = w.TaxCode "
            "WHERE h.Voucher >= ? AND h.Voucher <= ? AND h.Cancelled = 0 AND w.Amount <> 0"),
        QStringLiteral("x.DocNo, x.SeqNo, x.ID"), from, to);
    return Recordset();
});
} // namespace

void orl_register_apbook_form2307()
{
    orl::server::addMigration(apBookPrint2307);
    orl::server::declareCodeColumns(apBookPrint2307, {
        {orl::server::CodeKind::Vendor, "PRINT_2307", "VendorID"},
        {orl::server::CodeKind::TaxCode, "PRINT_2307", "TaxCode"},
    });
    orl::db::Registry::add(apBookForm2307Range);
}

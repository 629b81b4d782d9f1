// The work rows of BIR Form 2307, the certificate of creditable tax withheld
// at source: one row per withholding line of each certificate, kept under
// the run id of the print run that asked for them, so that runs on several
// workstations never read or remove each other's rows. The check-voucher
// range fills the same rows with Source "CV".
//
// A row carries what the certificate prints: the payee (name, TIN, address),
// the quarter of the month the ledger books the withholding in, the tax code
// and its description, the income payment (the line's base in vwWithholding,
// as the alphalists read it) in the column of its month within the quarter,
// and the tax withheld.
#include "server/apbook/form2307.h"
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace orl::server::apbook {

void writeForm2307Run(db::Connection &cn, const QString &runKey, const QString &source, const QString &from,
                      const QString &to)
{
    // The certificate's lines are the documents' rows of the withholding view;
    // an AP run reads the AP vouchers, a CV run the check vouchers and debit memos.
    const bool ap = source == u"AP";
    const QString lines =
        QStringLiteral(
            "SELECT w.DocNo, w.LineNo, COALESCE(NULLIF(p.%1, ''), w.DocNo) AS PrintNo, w.DocDate AS DocDay, w.Period, "
            "w.VendorID, COALESCE(NULLIF(v.Company, ''), w.Payee, '') AS Payee, COALESCE(v.TIN, '') AS TIN, "
            "trim(COALESCE(v.Addr1, '') || ' ' || COALESCE(v.Addr2, '') || ' ' || COALESCE(v.City, '')) AS Address, "
            "w.TaxCode, COALESCE(c.TaxDesc, '') AS TaxDesc, w.Rate / 100.0 AS TaxRate, w.Base AS Gross, w.Tax AS Amount "
            "FROM vwWithholding w LEFT JOIN %2 p ON p.%3 = w.DocNo LEFT JOIN VEND v ON v.VendorID = w.VendorID "
            "LEFT JOIN WTAXCODE c ON c.TaxCode = w.TaxCode "
            "WHERE w.DocNo >= ? AND w.DocNo <= ? AND w.DocKind %4 'AP'")
            .arg(ap ? QStringLiteral("PrintVoucher") : QStringLiteral("PrintCVNo"),
                 ap ? QStringLiteral("AP2") : QStringLiteral("CDB2"),
                 ap ? QStringLiteral("Voucher") : QStringLiteral("CVNo"),
                 ap ? QStringLiteral("=") : QStringLiteral("<>"));
    db::Transaction tx(cn);
    cn.Execute(QStringLiteral("DELETE FROM PRINT_2307 WHERE BatchKey = ?"), {runKey});
    // The quarter and the column of the month are those of the month the
    // ledger books the withholding in, as in every other list of it.
    cn.Execute(
        QStringLiteral(
            "INSERT INTO PRINT_2307 (BatchKey, LineNo, Source, DocNo, PrintNo, DocDate, PeriodFrom, PeriodTo, VendorID, "
            "Payee, TIN, Address, TaxCode, TaxDesc, TaxRate, Gross1, Gross2, Gross3, Gross, Amount) "
            "SELECT ?, ROW_NUMBER() OVER (ORDER BY x.DocNo, x.LineNo), ?, x.DocNo, x.PrintNo, x.VDate, "
            "x.Yr || CASE x.Q WHEN 1 THEN '-01-01' WHEN 2 THEN '-04-01' WHEN 3 THEN '-07-01' ELSE '-10-01' END, "
            "x.Yr || CASE x.Q WHEN 1 THEN '-03-31' WHEN 2 THEN '-06-30' WHEN 3 THEN '-09-30' ELSE '-12-31' END, "
            "x.VendorID, x.Payee, x.TIN, x.Address, x.TaxCode, x.TaxDesc, x.TaxRate, "
            "CASE WHEN x.MQ = 1 THEN x.Gross ELSE 0 END, CASE WHEN x.MQ = 2 THEN x.Gross ELSE 0 END, "
            "CASE WHEN x.MQ = 3 THEN x.Gross ELSE 0 END, x.Gross, x.Amount "
            "FROM (SELECT y.*, substr(y.DocDay, 1, 10) AS VDate, substr(y.Period, 1, 4) AS Yr, "
            "(y.M + 2) / 3 AS Q, (y.M + 2) % 3 + 1 AS MQ "
            "FROM (SELECT z.*, CAST(coalesce(nullif(substr(z.Period, 5, 2), ''), '0') AS INTEGER) AS M "
            "FROM (%1) z) y) x")
            .arg(lines),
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
    orl::server::apbook::writeForm2307Run(cn, runId, QStringLiteral("AP"), from, to);
    return Recordset();
});
} // namespace

void orl_register_apbook_form2307()
{
    orl::server::addMigration(apBookPrint2307);
    orl::server::declareCodeColumns(apBookPrint2307, {
        {orl::server::CodeKind::Vendor, "PRINT_2307", "VendorID", "Accounts Payable Book"},
        {orl::server::CodeKind::TaxCode, "PRINT_2307", "TaxCode", "Accounts Payable Book"},
    });
    orl::db::Registry::add(apBookForm2307Range);
}

// The lines of the monthly withholding alphalist file: one row per line, one
// column each, already formatted, so that the export window only joins them;
// and the rows the three printed monthly alphalists read (all payees,
// suppliers, doctors), taken from the same query.
//
// The taxes withheld are the month's rows of vwWithholding, the one
// definition of a month's withholding that every certificate and list reads:
// each amount keeps its own tax code and rate, and its income is the base
// the tax was withheld on. They are listed per payee, tax code and rate:
//
//   H1601EQ,<TIN>,<branch>,"<registered name>",<MM/yyyy>,<RDO code>
//   D1601EQ,<seq>,<TIN>,<branch>,"<registered name>","<last>","<first>","<middle>",<MM/yyyy>,<ATC>,<rate>,<income>,<tax>
//   C1601EQ,<TIN>,<branch>,<MM/yyyy>,<total income>,<total tax>
//
// TINs are nine digits and a four-digit branch code; names are upper case,
// written as taxFileName writes them, so that no comma or quote can split a
// field; the rate is a percentage and the amounts are "0.00".
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "server/tax/TaxFileText.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QDate>

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

QString digits(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}

// The nine-digit number and the four-digit branch code of a TIN as typed.
void splitTin(const QString &tin, QString &number, QString &branch)
{
    const QString d = digits(tin);
    number = d.left(9);
    branch = (QStringLiteral("0000") + d.mid(9, 5)).right(4);
}

// A code written bare: nothing that could split the line's fields.
QString bare(QString text)
{
    text.remove(u',');
    text.remove(u'"');
    text.remove(u'\r');
    text.remove(u'\n');
    return text.trimmed();
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', 2);
}

// The income an AP voucher's withholding line was taken from, read one way
// by every form that reports it (the alphalists, Form 2307, the withholding
// report). Both AP forms write a line's gross with its VAT in it and keep
// that VAT on the invoice line of the same number: the base is the gross
// less that VAT; a line with no invoice line keeps its gross.
const MigrationDef apWithholdingBase("0425_tax_ap_withholding_base", R"SQL(
CREATE VIEW vwAPWithholding AS
SELECT x.ID, x.Voucher, x.SeqNo, x.TaxCode, x.TaxRate, x.Gross, x.Amount, x.Gross - coalesce(i.AmountVAT, 0) AS Base
FROM APWTAX x
LEFT JOIN INVOICE i ON i.APVoucher = x.Voucher AND i.SeqNo = x.SeqNo AND coalesce(i.Source, 'AP') = 'AP';
)SQL");

// The withholding of the books, defined once: one row per withholding line
// of every live document that withholds, in the month the ledger books it
// (the closing posts an AP voucher's journal under AP.Period and a check
// voucher's or debit memo's under CDB.Period). The kinds:
//   AP  every AP voucher (suppliers', others', doctors' and readers' fee
//       vouchers): its APWTAX rows;
//   CV  check vouchers, DM debit memos: their WTax rows.
// Rate is a percentage; Base is the income the tax was withheld on. An AP
// line's gross holds its VAT, kept on the invoice line of the same number;
// a discounted suppliers' line was taxed on its amount less the discount,
// unless the books compute on the gross (USEGROSSCOMPUTATIONINAP). The
// AP-only view keeps its shape for the AP book's reports and reads that base.
const MigrationDef withholdingView("1050_tax_withholding", R"SQL(
DROP VIEW vwAPWithholding;
CREATE VIEW vwAPWithholding AS
SELECT x.ID, x.Voucher, x.SeqNo, x.TaxCode, x.TaxRate, x.Gross, x.Amount,
       x.Gross - coalesce(i.AmountVAT, 0) - CASE WHEN EXISTS (SELECT 1 FROM PARAMETERS p
           WHERE p.Code = 'USEGROSSCOMPUTATIONINAP' AND upper(trim(coalesce(p.ParamValue, ''))) = 'TRUE')
           THEN 0 ELSE coalesce(i.AmountDiscount, 0) END AS Base
FROM APWTAX x
LEFT JOIN INVOICE i ON i.APVoucher = x.Voucher AND i.SeqNo = x.SeqNo AND coalesce(i.Source, 'AP') = 'AP';

CREATE VIEW vwWithholding AS
SELECT 'AP' AS DocKind, h.Voucher AS DocNo, x.SeqNo AS LineNo, h.VoucherDate AS DocDate, h.Period,
       coalesce(h.VendorID, '') AS VendorID, h.Payee, coalesce(x.TaxCode, '') AS TaxCode,
       x.TaxRate * 100 AS Rate, x.Base, x.Amount AS Tax
FROM vwAPWithholding x JOIN AP h ON h.Voucher = x.Voucher
WHERE h.Cancelled = 0 AND x.Amount <> 0
UNION ALL
SELECT CASE WHEN upper(c.CVNo) LIKE 'DM%' THEN 'DM' ELSE 'CV' END, c.CVNo, w.RowNo, c.CVDate, c.Period,
       coalesce(nullif(w.VENDORID, ''), c.VendorID, ''), c.Payee, coalesce(w.TaxCODE, ''),
       w.RATE, w.GROSS - w.VAT, w.WHELD
FROM WTax w JOIN CDB c ON c.CVNo = w.CVNO
WHERE c.Cancelled = 0 AND w.WHELD <> 0;
)SQL");

// A check voucher whose check a journal batch voided paid nothing: its
// withholding was never an income payment, and no tax file or certificate
// lists it while the void stands. Same columns, so its readers stand.
const char *kWithholding = R"SQL(
SELECT 'AP' AS DocKind, h.Voucher AS DocNo, x.SeqNo AS LineNo, h.VoucherDate AS DocDate, h.Period,
       coalesce(h.VendorID, '') AS VendorID, h.Payee, coalesce(x.TaxCode, '') AS TaxCode,
       x.TaxRate * 100 AS Rate, x.Base, x.Amount AS Tax
FROM vwAPWithholding x JOIN AP h ON h.Voucher = x.Voucher
WHERE h.Cancelled = 0 AND x.Amount <> 0
UNION ALL
SELECT CASE WHEN upper(c.CVNo) LIKE 'DM%' THEN 'DM' ELSE 'CV' END, c.CVNo, w.RowNo, c.CVDate, c.Period,
       coalesce(nullif(w.VENDORID, ''), c.VendorID, ''), c.Payee, coalesce(w.TaxCODE, ''),
       w.RATE, w.GROSS - w.VAT, w.WHELD
FROM WTax w JOIN CDB c ON c.CVNo = w.CVNO
WHERE c.Cancelled = 0 AND w.WHELD <> 0
  AND NOT EXISTS (SELECT 1 FROM VoidedCheckVouchers v WHERE v.CVNo = c.CVNo)
)SQL";
const MigrationDef voidedWithholding("2153_tax_withholding_of_voided_checks", [](orl::db::Connection &cn) {
    if (cn.backend() == orl::db::Backend::Postgres)
        cn.runScript(QStringLiteral("CREATE OR REPLACE VIEW vwWithholding AS ") + QString::fromLatin1(kWithholding) +
                     QStringLiteral(";"));
    else
        cn.runScript(QStringLiteral("DROP VIEW vwWithholding; CREATE VIEW vwWithholding AS ") +
                     QString::fromLatin1(kWithholding) + QStringLiteral(";"));
});

enum class Payees { All, Suppliers, Doctors };

// The month's withholding per payee, tax code and rate, as the printed monthly
// alphalists list it and the file writes it: both read these rows, so that
// the printout and the file cannot disagree.
Recordset monthLines(Connection &cn, const QString &from, const QString &to, Payees payees)
{
    QString only;
    if (payees == Payees::Suppliers)
        only = QStringLiteral("AND coalesce(v.Class, '') <> 'D'");
    else if (payees == Payees::Doctors)
        only = QStringLiteral("AND coalesce(v.Class, '') = 'D'");
    return cn.Open(QStringLiteral(R"SQL(
SELECT coalesce(a.VendorID, '') AS VendorID, coalesce(v.TIN, '') AS TIN,
       coalesce(nullif(v.Company, ''), max(a.Payee), '') AS Payee, v.Company, v.LastName, v.FirstName,
       v.MiddleName, coalesce(nullif(a.TaxCode, ''), v.ATC, '') AS ATC, round(a.Rate, 4) AS Rate,
       sum(a.Base) AS Base, sum(a.Tax) AS Withheld
FROM vwWithholding a
LEFT JOIN VEND v ON v.VendorID = a.VendorID
WHERE a.Period >= ? AND a.Period <= ? %1
GROUP BY a.VendorID, v.VendorID, a.TaxCode, round(a.Rate, 4)
HAVING sum(a.Tax) <> 0
ORDER BY upper(coalesce(nullif(v.Company, ''), max(a.Payee), '')), a.VendorID, a.TaxCode, round(a.Rate, 4)
)SQL").arg(only),
                   {from, to});
}

// The two days of a month as the callers hand them; refused when missing or reversed.
void monthDays(const Args &a, const char *name, QString &from, QString &to)
{
    requireArity(a, {2}, name);
    const QDate first = a.date(0);
    const QDate last = a.date(1);
    if (!first.isValid() || !last.isValid() || last < first)
        throw AppError(50000, QStringLiteral("SQLite"), QStringLiteral("The month's first and last day are required."));
    // The ledger's months the days fall in.
    from = first.toString(QStringLiteral("yyyyMM"));
    to = last.toString(QStringLiteral("yyyyMM"));
}

ProcedureDef printedLines(const char *name, Payees payees)
{
    return ProcedureDef(name, [name, payees](Connection &cn, const Args &a) -> Recordset {
        QString from, to;
        monthDays(a, name, from, to);
        return monthLines(cn, from, to, payees);
    });
}

const ProcedureDef printedAll = printedLines("sp_Report_Alphalist_Monthly", Payees::All);
const ProcedureDef printedSuppliers = printedLines("sp_Report_Alphalist_Monthly_Suppliers", Payees::Suppliers);
const ProcedureDef printedDoctors = printedLines("sp_Report_Alphalist_Monthly_Doctors", Payees::Doctors);

const ProcedureDef alphalistFile("sp_Report_Alphalist_Monthly_FILE", [](Connection &cn, const Args &a) -> Recordset {
    QString from, to;
    monthDays(a, "sp_Report_Alphalist_Monthly_FILE", from, to);
    const QString month = a.date(0).toString(QStringLiteral("MM/yyyy"));

    QString ownTin, ownBranch, ownName, rdo;
    Recordset reg = cn.Open(QStringLiteral("SELECT TIN, RegisteredName, RDOCode FROM tbBIRRegistration LIMIT 1"));
    if (!reg.eof()) {
        splitTin(reg.text(QStringLiteral("TIN")), ownTin, ownBranch);
        ownName = reg.text(QStringLiteral("RegisteredName"));
        rdo = digits(reg.text(QStringLiteral("RDOCode")));
    } else {
        ownBranch = QStringLiteral("0000");
    }

    Recordset rs = monthLines(cn, from, to, Payees::All);


    std::vector<QVariantList> rows;
    rows.push_back({QStringLiteral("H1601EQ,%1,%2,%3,%4,%5")
                        .arg(ownTin, ownBranch, orl::taxFileName(ownName, 50), month, rdo)});
    Money totalIncome, totalTax;
    int seq = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        QString tin, branch;
        splitTin(rs.text(QStringLiteral("TIN")), tin, branch);
        const double rate = rs.Fields(QStringLiteral("Rate")).toDouble();
        const Money tax = rs.money(QStringLiteral("Withheld")).roundHalfAway(2);
        const Money income = rs.money(QStringLiteral("Base")).roundHalfAway(2);
        totalIncome += income;
        totalTax += tax;
        ++seq;
        rows.push_back({QStringLiteral("D1601EQ,%1,%2,%3,%4,%5,%6,%7,%8,%9,")
                            .arg(seq)
                            .arg(tin, branch, orl::taxFileName(rs.text(QStringLiteral("Company")), 50),
                                 orl::taxFileName(rs.text(QStringLiteral("LastName")), 30),
                                 orl::taxFileName(rs.text(QStringLiteral("FirstName")), 30),
                                 orl::taxFileName(rs.text(QStringLiteral("MiddleName")), 30), month,
                                 bare(rs.text(QStringLiteral("ATC")))) +
                        rateText(rate) + u',' + income.toFixed(2) + u',' + tax.toFixed(2)});
    }
    rows.push_back({QStringLiteral("C1601EQ,%1,%2,%3,%4,%5")
                        .arg(ownTin, ownBranch, month, totalIncome.toFixed(2), totalTax.toFixed(2))});
    return Recordset({QStringLiteral("Line")}, {QStringLiteral("TEXT")}, std::move(rows));
});

} // namespace

void orl_register_tax_alphalist()
{
    orl::server::addMigration(apWithholdingBase);
    orl::server::addMigration(withholdingView);
    orl::server::addMigration(voidedWithholding);
    orl::db::Registry::add(alphalistFile);
    orl::db::Registry::add(printedAll);
    orl::db::Registry::add(printedSuppliers);
    orl::db::Registry::add(printedDoctors);
}

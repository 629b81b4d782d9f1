// The lines of the monthly withholding alphalist file: one row per line, one
// column each, already formatted, so that the export window only joins them.
//
// The taxes withheld are the withholding-tax lines (accounts named by a
// withholding-tax code) of the check vouchers dated within the month that are
// not cancelled, and of the AP vouchers those check vouchers pay, each AP
// voucher counted once. They are listed per payee and tax code:
//
//   H1601EQ,<TIN>,<branch>,"<registered name>",<MM/yyyy>,<RDO code>
//   D1601EQ,<seq>,<TIN>,<branch>,"<registered name>","<last>","<first>","<middle>",<MM/yyyy>,<ATC>,<rate>,<income>,<tax>
//   C1601EQ,<TIN>,<branch>,<MM/yyyy>,<total income>,<total tax>
//
// TINs are nine digits and a four-digit branch code; names are upper case and
// keep only blanks, digits and letters, so that no comma or quote can split a
// field; the rate is a percentage and the amounts are "0.00". The income
// payment is the tax grossed up at the code's rate (0.00 where no rate is
// known).
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "server/tax/TaxFileText.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"

#include <QDate>

namespace {
using orl::AppError;
using orl::Money;
using orl::db::Args;
using orl::db::Connection;
using orl::db::ProcedureDef;
using orl::db::Recordset;
using orl::server::core::requireArity;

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

const ProcedureDef alphalistFile("sp_Report_Alphalist_Monthly_FILE", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {2}, "sp_Report_Alphalist_Monthly_FILE");
    const QDate first = a.date(0);
    const QDate last = a.date(1);
    if (!first.isValid() || !last.isValid() || last < first)
        throw AppError(50000, QStringLiteral("SQLite"), QStringLiteral("The month's first and last day are required."));
    const QString from = first.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = last.toString(QStringLiteral("yyyy-MM-dd"));
    const QString month = first.toString(QStringLiteral("MM/yyyy"));

    QString ownTin, ownBranch, ownName, rdo;
    Recordset reg = cn.Open(QStringLiteral("SELECT TIN, RegisteredName, RDOCode FROM tbBIRRegistration LIMIT 1"));
    if (!reg.eof()) {
        splitTin(reg.text(QStringLiteral("TIN")), ownTin, ownBranch);
        ownName = reg.text(QStringLiteral("RegisteredName"));
        rdo = digits(reg.text(QStringLiteral("RDOCode")));
    } else {
        ownBranch = QStringLiteral("0000");
    }

    Recordset rs = cn.Open(QStringLiteral(R"SQL(
WITH cv AS (
    SELECT CVNo, VendorID, ApVoucher FROM CDB
    WHERE Cancelled = 0 AND CVDate >= ? AND substr(CVDate, 1, 10) <= ?
),
taxacct AS (
    SELECT DISTINCT GLCode FROM WTAXCODE WHERE coalesce(GLCode, '') <> ''
),
lines AS (
    SELECT cv.VendorID, d.Code, d.Credit - d.Debit AS Tax
    FROM cv JOIN CDBDT d ON d.CVNo = cv.CVNo
    WHERE d.Code IN (SELECT GLCode FROM taxacct)
    UNION ALL
    SELECT p.VendorID, d.Code, d.Credit - d.Debit
    FROM (SELECT ApVoucher, min(VendorID) AS VendorID FROM cv
          WHERE coalesce(ApVoucher, '') <> '' GROUP BY ApVoucher) p
    JOIN APDT d ON d.Voucher = p.ApVoucher
    WHERE d.Code IN (SELECT GLCode FROM taxacct)
),
coded AS (
    SELECT l.VendorID, l.Tax,
           coalesce((SELECT w.TaxCode FROM WTAXCODE w JOIN VEND v ON v.WTax = w.TaxCode
                     WHERE v.VendorID = l.VendorID AND w.GLCode = l.Code),
                    (SELECT min(w.TaxCode) FROM WTAXCODE w WHERE w.GLCode = l.Code)) AS TaxCode
    FROM lines l
)
SELECT c.VendorID, v.TIN, v.Company, v.LastName, v.FirstName, v.MiddleName, c.TaxCode,
       coalesce(nullif(v.ATC, ''), c.TaxCode) AS ATC,
       coalesce(w.TaxPercent, v.WTXRate, 0) AS Rate,
       sum(c.Tax) AS Tax
FROM coded c
LEFT JOIN VEND v ON v.VendorID = c.VendorID
LEFT JOIN WTAXCODE w ON w.TaxCode = c.TaxCode
GROUP BY c.VendorID, c.TaxCode
HAVING sum(c.Tax) <> 0
ORDER BY upper(coalesce(v.Company, '')), c.VendorID, c.TaxCode
)SQL"),
                           {from, to});

    std::vector<QVariantList> rows;
    rows.push_back({QStringLiteral("H1601EQ,%1,%2,%3,%4,%5")
                        .arg(ownTin, ownBranch, orl::taxFileName(ownName, 50), month, rdo)});
    Money totalIncome, totalTax;
    int seq = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        QString tin, branch;
        splitTin(rs.text(QStringLiteral("TIN")), tin, branch);
        const double rate = rs.Fields(QStringLiteral("Rate")).toDouble();
        const Money tax = rs.money(QStringLiteral("Tax")).roundHalfAway(2);
        // Grossing up: the tax divided by the rate (a percentage), exactly,
        // rounded once to the cent.
        const orl::Rate percent = orl::Rate::fromDouble(rate, orl::Rounding::HalfEven);
        const Money income = percent > orl::Rate()
                                 ? tax.times(orl::Rate::fromInt(100), orl::Rounding::HalfEven)
                                       .dividedBy(percent, orl::Rounding::HalfAway, 2)
                                 : Money();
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
    orl::db::Registry::add(alphalistFile);
}

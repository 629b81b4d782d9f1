// The VAT purchases of a month or a quarter, prepared per user for the VAT
// purchases window and its two printouts.
//
// A load replaces the user's rows with one row per supplier of the period:
// the period's rows of vwInputVAT, the one definition of the books' input
// VAT, with the documents themselves kept beside the supplier rows for the
// detailed printout. Each user has a store of his own,
// so two users preparing different months do not disturb each other.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef vatStore("0400_tax_vat_purchases", R"SQL(
CREATE TABLE tbVATPurchases (
    EmployeeCode TEXT NOT NULL COLLATE CI,
    SeqNo INTEGER NOT NULL,
    VendorID TEXT COLLATE CI,
    TIN TEXT, RegisteredName TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT,
    Address1 TEXT, Address2 TEXT,
    TaxablePurchases INTEGER NOT NULL DEFAULT 0,
    InputTax INTEGER NOT NULL DEFAULT 0,
    PeriodFrom TEXT, PeriodTo TEXT,
    PRIMARY KEY (EmployeeCode, SeqNo)
);

CREATE TABLE tbVATPurchaseDetails (
    EmployeeCode TEXT NOT NULL COLLATE CI,
    SeqNo INTEGER NOT NULL,
    VendorID TEXT COLLATE CI,
    Voucher TEXT COLLATE CI, Invoice TEXT COLLATE CI, InvDate TEXT, Period TEXT COLLATE CI,
    Amount INTEGER NOT NULL DEFAULT 0,
    TaxablePurchases INTEGER NOT NULL DEFAULT 0,
    InputTax INTEGER NOT NULL DEFAULT 0,
    VatRate REAL NOT NULL DEFAULT 0
);
CREATE INDEX tbVATPurchaseDetails_User ON tbVATPurchaseDetails (EmployeeCode, SeqNo);
)SQL");

// The input VAT of the books, defined once: one row per document line that
// carries input VAT, in the month the ledger books the document in.
//   AP  the VAT-bearing invoice lines of the live AP vouchers, an amount
//       being VAT-inclusive (taxable purchases are the amount less its VAT
//       and, as in vwWithholding's base, less the discount its VAT was
//       worked out after, unless the books compute on the gross);
//   CM  credit memos and returns memos (an AP row of a negative amount): the
//       VAT they take back is what their journal credits, less what it
//       debits, to the input-VAT accounts (SYS.VATCode and the payable
//       types' input-tax accounts), carried as a negative input tax beside
//       their negative amount.
const MigrationDef inputVatView("1051_tax_input_vat", R"SQL(
CREATE VIEW vwInputVAT AS
SELECT 'AP' AS DocKind, h.Voucher AS DocNo, i.SeqNo AS LineNo, h.Period,
       coalesce(nullif(h.VendorID, ''), i.VendorID) AS VendorID, h.Payee, i.Invoice, i.InvDate, i.VatRate,
       i.Amount, i.Amount - i.AmountVAT - CASE WHEN EXISTS (SELECT 1 FROM PARAMETERS p
           WHERE p.Code = 'USEGROSSCOMPUTATIONINAP' AND upper(trim(coalesce(p.ParamValue, ''))) = 'TRUE')
           THEN 0 ELSE i.AmountDiscount END AS Taxable, i.AmountVAT AS InputTax
FROM AP h JOIN INVOICE i ON i.APVoucher = h.Voucher
WHERE h.Cancelled = 0 AND h.Amount >= 0 AND i.AmountVAT <> 0
UNION ALL
SELECT 'CM', h.Voucher, 0, h.Period, h.VendorID, h.Payee, h.Reference, h.VoucherDate, 0,
       h.Amount, h.Amount + t.Tax, -t.Tax
FROM AP h
JOIN (SELECT d.Voucher, CAST(sum(d.Credit) - sum(d.Debit) AS BIGINT) AS Tax FROM APDT d
      WHERE coalesce(nullif(d.Code, ''), d.Acct) IN (
          SELECT s.VATCode FROM SYS s WHERE coalesce(s.VATCode, '') <> ''
          UNION SELECT y.ITxAcctCode FROM APTYPE y WHERE coalesce(y.ITxAcctCode, '') <> '')
      GROUP BY d.Voucher) t ON t.Voucher = h.Voucher
WHERE h.Cancelled = 0 AND h.Amount < 0 AND t.Tax <> 0;
)SQL");

QString employee(const Args &a)
{
    const QString code = a.trimmed(0);
    if (code.isEmpty())
        refuse(QStringLiteral("An employee code is required."));
    return code;
}

// Replaces the user's store with the VAT purchases of the periods from..to
// ("yyyyMM" both), in one transaction.
void load(Connection &cn, const QString &emp, const QString &from, const QString &to)
{
    orl::db::Transaction tx(cn);
    cn.Execute(QStringLiteral("DELETE FROM tbVATPurchaseDetails WHERE EmployeeCode = ?"), {emp});
    cn.Execute(QStringLiteral("DELETE FROM tbVATPurchases WHERE EmployeeCode = ?"), {emp});

    // One line per supplier, numbered in the order the file lists them.
    Recordset suppliers = cn.Open(
        QStringLiteral(
            "SELECT s.VendorID, v.TIN, coalesce(nullif(v.Company, ''), max(s.Payee)) AS RegisteredName, "
            "v.LastName, v.FirstName, v.MiddleName, v.Addr1, v.Addr2, "
            "sum(s.Taxable) AS Taxable, sum(s.InputTax) AS Tax "
            "FROM vwInputVAT s LEFT JOIN VEND v ON v.VendorID = s.VendorID "
            "WHERE s.Period BETWEEN ? AND ? "
            "GROUP BY s.VendorID, v.VendorID "
            "ORDER BY upper(coalesce(nullif(v.Company, ''), max(s.Payee))), s.VendorID"),
        {from, to});
    int seq = 0;
    for (suppliers.MoveFirst(); !suppliers.eof(); suppliers.MoveNext()) {
        ++seq;
        const QVariant vendor = suppliers.Fields(QStringLiteral("VendorID")).Value();
        cn.Execute(QStringLiteral("INSERT INTO tbVATPurchases (EmployeeCode, SeqNo, VendorID, TIN, RegisteredName, "
                                  "LastName, FirstName, MiddleName, Address1, Address2, TaxablePurchases, InputTax, "
                                  "PeriodFrom, PeriodTo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {emp, seq, vendor, suppliers.Fields(QStringLiteral("TIN")).Value(),
                    suppliers.Fields(QStringLiteral("RegisteredName")).Value(),
                    suppliers.Fields(QStringLiteral("LastName")).Value(),
                    suppliers.Fields(QStringLiteral("FirstName")).Value(),
                    suppliers.Fields(QStringLiteral("MiddleName")).Value(),
                    suppliers.Fields(QStringLiteral("Addr1")).Value(),
                    suppliers.Fields(QStringLiteral("Addr2")).Value(),
                    QVariant::fromValue(suppliers.money(QStringLiteral("Taxable"))),
                    QVariant::fromValue(suppliers.money(QStringLiteral("Tax"))), from, to});
        cn.Execute(QStringLiteral(
                       "INSERT INTO tbVATPurchaseDetails (EmployeeCode, SeqNo, VendorID, Voucher, Invoice, InvDate, "
                       "Period, Amount, TaxablePurchases, InputTax, VatRate) "
                       "SELECT ?, ?, ?, s.DocNo, s.Invoice, s.InvDate, s.Period, s.Amount, s.Taxable, s.InputTax, "
                       "       s.VatRate "
                       "FROM vwInputVAT s WHERE s.Period BETWEEN ? AND ? AND s.VendorID IS ? "
                       "ORDER BY s.InvDate, s.DocNo, s.LineNo"),
                   {emp, seq, vendor, from, to, vendor});
    }
    tx.commit();
}

// spLoad_VATMonthly 'employee', 'yyyyMM', ''
const ProcedureDef loadMonthly("spLoad_VATMonthly", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {3}, "spLoad_VATMonthly");
    const QString emp = employee(a);
    const QString period = a.trimmed(1);
    if (!isPeriod(period))
        refuse(QStringLiteral("'%1' is not a period.").arg(period));
    load(cn, emp, period, period);
    return Recordset();
});

// spLoad_VATQuarterly 'employee', year, quarter, ''
const ProcedureDef loadQuarterly("spLoad_VATQuarterly", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {4}, "spLoad_VATQuarterly");
    const QString emp = employee(a);
    const qint64 year = a.integer(1);
    const qint64 quarter = a.integer(2);
    if (year < 1000 || year > 9999)
        refuse(QStringLiteral("%1 is not a year.").arg(year));
    if (quarter < 1 || quarter > 4)
        refuse(QStringLiteral("%1 is not a quarter.").arg(quarter));
    const auto period = [year](qint64 month) {
        return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    };
    load(cn, emp, period(quarter * 3 - 2), period(quarter * 3));
    return Recordset();
});

// The prepared rows: column 0 the line number, then TIN, the four names, the
// two address lines, taxable purchases and input tax as plain decimal texts.
const ProcedureDef reportVAT("spReport_VAT", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "spReport_VAT");
    Recordset rs = cn.Open(QStringLiteral("SELECT SeqNo, TIN, RegisteredName, LastName, FirstName, MiddleName, Address1, "
                                          "Address2, TaxablePurchases, InputTax FROM tbVATPurchases "
                                          "WHERE EmployeeCode = ? ORDER BY SeqNo"),
                           {a.trimmed(0)});
    const QStringList columns{QStringLiteral("SeqNo"),      QStringLiteral("TIN"),          QStringLiteral("RegisteredName"),
                              QStringLiteral("LastName"),   QStringLiteral("FirstName"),    QStringLiteral("MiddleName"),
                              QStringLiteral("Address1"),   QStringLiteral("Address2"),     QStringLiteral("TaxablePurchases"),
                              QStringLiteral("InputTax")};
    QStringList types;
    for (int i = 0; i < columns.size(); ++i)
        types << (i == 0 ? QStringLiteral("INTEGER") : QStringLiteral("TEXT"));
    std::vector<QVariantList> rows;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        QVariantList row;
        for (int i = 0; i < 8; ++i)
            row << rs.Fields(i).Value();
        row << rs.money(QStringLiteral("TaxablePurchases")).toFixed(4) << rs.money(QStringLiteral("InputTax")).toFixed(4);
        rows.push_back(row);
    }
    return Recordset(columns, types, std::move(rows));
});

} // namespace

void orl_register_tax_vat()
{
    orl::server::addMigration(vatStore);
    orl::server::addMigration(inputVatView);
    orl::server::declareCodeColumns(vatStore, {
        {orl::server::CodeKind::Vendor, "tbVATPurchases", "VendorID", "Cash Disbursement Book"},
        {orl::server::CodeKind::Vendor, "tbVATPurchaseDetails", "VendorID", "Cash Disbursement Book"},
    });
    orl::db::Registry::add(loadMonthly);
    orl::db::Registry::add(loadQuarterly);
    orl::db::Registry::add(reportVAT);
}

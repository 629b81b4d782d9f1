// The VAT purchases of a month or a quarter, prepared per user for the VAT
// purchases window and its two printouts.
//
// A load replaces the user's rows with one row per supplier of the period:
// the VAT-bearing invoices of the AP vouchers of the period that are not
// cancelled, an invoice's amount being VAT-inclusive (taxable purchases are
// the amount less its VAT). The invoices themselves are kept beside the
// supplier rows for the detailed printout. Each user has a store of his own,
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
            "sum(s.Amount - s.AmountVAT) AS Taxable, sum(s.AmountVAT) AS Tax "
            "FROM (SELECT coalesce(nullif(ap.VendorID, ''), i.VendorID) AS VendorID, ap.Payee, "
            "             i.Amount, i.AmountVAT "
            "      FROM AP ap JOIN INVOICE i ON i.APVoucher = ap.Voucher "
            "      WHERE ap.Cancelled = 0 AND ap.Period BETWEEN ? AND ? AND i.AmountVAT <> 0) s "
            "LEFT JOIN VEND v ON v.VendorID = s.VendorID "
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
                       "SELECT ?, ?, ?, ap.Voucher, i.Invoice, i.InvDate, ap.Period, i.Amount, "
                       "       i.Amount - i.AmountVAT, i.AmountVAT, i.VatRate "
                       "FROM AP ap JOIN INVOICE i ON i.APVoucher = ap.Voucher "
                       "WHERE ap.Cancelled = 0 AND ap.Period BETWEEN ? AND ? AND i.AmountVAT <> 0 "
                       "  AND coalesce(nullif(ap.VendorID, ''), i.VendorID) IS ? "
                       "ORDER BY i.InvDate, ap.Voucher, i.SeqNo"),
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
    orl::server::declareCodeColumns(vatStore, {
        {orl::server::CodeKind::Vendor, "tbVATPurchases", "VendorID"},
        {orl::server::CodeKind::Vendor, "tbVATPurchaseDetails", "VendorID"},
    });
    orl::db::Registry::add(loadMonthly);
    orl::db::Registry::add(loadQuarterly);
    orl::db::Registry::add(reportVAT);
}

// What the ledger's cash and income reports read besides the posted GL: the
// accounts that hold cash, and the hospital's billing records (the day's
// charges and collections of its reporting database, its package sales and
// its admissions), handed to the templates by four procedures.
//
// The package sales and the admissions belong to the hospital's own system;
// the two tables here stand for what it records, one row per package sold
// and one per admission with its running charges and payments.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QDate>

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

// Cash: the bank accounts, the GL bank code of the settings and every
// account of its GL group or of the cash-in-bank group.
const MigrationDef ledgerCashReports("2110_ledger_cashreports", R"SQL(
CREATE VIEW vwCashAccounts AS
SELECT a.Code, a.Description FROM ACCTCODE a, SYS s
WHERE upper(coalesce(a.Type, '')) = 'AS'
  AND (a.IsBankAcct = 1 OR a.Code = s.CSHAcct
       OR (coalesce(a.GLGroup, '') <> ''
           AND (a.GLGroup = s.CashInBank OR a.GLGroup = (SELECT c.GLGroup FROM ACCTCODE c WHERE c.Code = s.CSHAcct))));

CREATE TABLE REPORTS.tbRepPackageIncome (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TransDate TEXT NOT NULL, PackageCode TEXT NOT NULL COLLATE CI, PackageName TEXT,
    PatientName TEXT, PatientType TEXT COLLATE CI,
    Amount INTEGER NOT NULL DEFAULT 0, Discount INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX REPORTS.tbRepPackageIncome_Day ON tbRepPackageIncome (TransDate);

CREATE TABLE PATIENT_DATA.tbAdmissions (
    AdmissionNo TEXT NOT NULL PRIMARY KEY COLLATE CI,
    PatientName TEXT, Room TEXT,
    AdmissionDate TEXT NOT NULL, DischargeDate TEXT,
    Charges INTEGER NOT NULL DEFAULT 0, Payments INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX PATIENT_DATA.tbAdmissions_Admitted ON tbAdmissions (AdmissionDate);
)SQL");

// The first and last day of a period: its PERIODS row, else its calendar month.
std::pair<QString, QString> periodDays(Connection &cn, const QString &period)
{
    Recordset rs = cn.Open(QStringLiteral("SELECT PD_Start, PD_END FROM PERIODS WHERE Period = ?"), {period});
    QDate first, last;
    if (!rs.eof()) {
        first = rs.Fields(QStringLiteral("PD_Start")).toDate();
        last = rs.Fields(QStringLiteral("PD_END")).toDate();
    }
    if (!first.isValid() || !last.isValid()) {
        first = QDate(period.left(4).toInt(), period.mid(4, 2).toInt(), 1);
        last = first.addMonths(1).addDays(-1);
    }
    return {first.toString(QStringLiteral("yyyy-MM-dd")), last.toString(QStringLiteral("yyyy-MM-dd"))};
}

// (period): per day and revenue center the income charged, credits less
// debits on the income accounts, in-patients and out-patients apart.
const ProcedureDef dailyRevenue("sp_Report_GL_DailyRev", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_Report_GL_DailyRev");
    const auto [first, last] = periodDays(cn, periodArg(a));
    return cn.Open(QStringLiteral(
                       "SELECT t.ReportDate, coalesce(nullif(t.RevenueCenter, ''), '(none)') AS RevenueCenter, "
                       "SUM(CASE WHEN upper(t.PatientType) = 'I' THEN t.Credit - t.Debit ELSE 0 END) AS InPatient, "
                       "SUM(CASE WHEN upper(t.PatientType) = 'I' THEN 0 ELSE t.Credit - t.Debit END) AS OutPatient, "
                       "SUM(t.Credit - t.Debit) AS Total FROM REPORTS..tbRepAuditTrail t "
                       "JOIN ACCTCODE a ON a.Code = t.Acct WHERE upper(a.Type) = 'IN' AND t.ReportDate BETWEEN ? AND ? "
                       "GROUP BY t.ReportDate, coalesce(nullif(t.RevenueCenter, ''), '(none)') "
                       "ORDER BY t.ReportDate, 2"),
                   {first, last});
});

// (first day, last day): each official receipt of the days with the cash it
// brought in, by cashier.
const ProcedureDef cashPayments("sp_Report_CashPayments", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Report_CashPayments");
    return cn.Open(QStringLiteral("SELECT coalesce(Cashier, '') AS Cashier, ReportDate, coalesce(ORNo, '') AS ORNo, "
                                  "coalesce(MAX(Payor), '') AS Payor, SUM(Debit) AS Amount "
                                  "FROM REPORTS..tbRepCashAudit WHERE ReportDate BETWEEN ? AND ? "
                                  "GROUP BY coalesce(Cashier, ''), ReportDate, coalesce(ORNo, '') "
                                  "HAVING SUM(Debit) <> 0 ORDER BY 1, 2, 3"),
                   {dayArg(a, 0), dayArg(a, 1)});
});

// (period): the packages sold in the month, each sale with its discount and
// net amount, by package.
const ProcedureDef packageIncome("sp_Report_PackageIncome", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_Report_PackageIncome");
    const auto [first, last] = periodDays(cn, periodArg(a));
    return cn.Open(QStringLiteral("SELECT PackageCode, coalesce(PackageName, '') AS PackageName, TransDate, "
                                  "coalesce(PatientName, '') AS PatientName, coalesce(PatientType, '') AS PatientType, "
                                  "Amount, Discount, Amount - Discount AS Net FROM REPORTS..tbRepPackageIncome "
                                  "WHERE TransDate BETWEEN ? AND ? ORDER BY PackageCode, TransDate, ID"),
                   {first, last});
});

// (first day, last day): the patients admitted on those days who had not
// been discharged by the last one, with their charges, payments and balance.
const ProcedureDef patientsNotDischarged("sp_Report_PatientsNotDischarged", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Report_PatientsNotDischarged");
    const QString first = dayArg(a, 0), last = dayArg(a, 1);
    Recordset rs = cn.Open(QStringLiteral("SELECT AdmissionNo, coalesce(PatientName, '') AS PatientName, "
                                          "coalesce(Room, '') AS Room, AdmissionDate, Charges, Payments "
                                          "FROM PATIENT_DATA..tbAdmissions WHERE AdmissionDate BETWEEN ? AND ? "
                                          "AND (coalesce(DischargeDate, '') = '' OR DischargeDate > ?) "
                                          "ORDER BY AdmissionDate, AdmissionNo"),
                           {first, last, last});
    // The days in hospital up to the last day, counted here rather than by
    // the database's own date arithmetic.
    const QDate lastDay = QDate::fromString(last, Qt::ISODate);
    std::vector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        const QDate admitted = QDate::fromString(rs.text(QStringLiteral("AdmissionDate")).left(10), Qt::ISODate);
        const qint64 charges = rs.Fields(QStringLiteral("Charges")).toInt();
        const qint64 payments = rs.Fields(QStringLiteral("Payments")).toInt();
        rows.push_back({rs.text(QStringLiteral("AdmissionNo")), rs.text(QStringLiteral("PatientName")),
                        rs.text(QStringLiteral("Room")), rs.text(QStringLiteral("AdmissionDate")),
                        admitted.isValid() ? QVariant(admitted.daysTo(lastDay)) : QVariant(), charges, payments,
                        charges - payments});
    }
    return Recordset({QStringLiteral("AdmissionNo"), QStringLiteral("PatientName"), QStringLiteral("Room"),
                      QStringLiteral("AdmissionDate"), QStringLiteral("Days"), QStringLiteral("Charges"),
                      QStringLiteral("Payments"), QStringLiteral("Balance")},
                     {QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT"),
                      QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("INTEGER"),
                      QStringLiteral("INTEGER")},
                     std::move(rows));
});

// The demo books: a few packages sold and patients admitted over the last
// two months.
const MigrationDef ledgerCashReportsDemo(
    "2111_demo_ledger_cashreports",
    [](Connection &cn) {
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        auto at = [&](int monthsBack, int dayOfMonth) {
            return first.addMonths(-monthsBack).addDays(dayOfMonth - 1).toString(QStringLiteral("yyyy-MM-dd"));
        };
        const struct {
            int back, day;
            const char *code, *name, *patient, *type;
            qint64 amount, discount;
        } packages[] = {
            {1, 4, "PKG-NSD", "Normal delivery package", "Garcia, Ana", "I", 280000000, 0},
            {1, 12, "PKG-EXEC", "Executive check-up", "Lim, Tomas", "O", 85000000, 8500000},
            {1, 20, "PKG-NSD", "Normal delivery package", "Tan, Rosa", "I", 280000000, 28000000},
            {0, 2, "PKG-EXEC", "Executive check-up", "Cruz, Ramon", "O", 85000000, 0},
        };
        for (const auto &p : packages)
            cn.Execute(QStringLiteral("INSERT INTO REPORTS.tbRepPackageIncome (TransDate, PackageCode, PackageName, "
                                      "PatientName, PatientType, Amount, Discount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {at(p.back, p.day), QString::fromLatin1(p.code), QString::fromLatin1(p.name),
                        QString::fromLatin1(p.patient), QString::fromLatin1(p.type), p.amount, p.discount});
        const struct {
            const char *no, *patient, *room;
            int back, admitted, discharged; // discharged 0: still admitted
            qint64 charges, payments;
        } admissions[] = {
            {"ADM-0101", "Dela Rosa, Marco", "W-204", 1, 25, 0, 420000000, 150000000},
            {"ADM-0102", "Villanueva, Iris", "P-110", 1, 27, 0, 185000000, 0},
            {"ADM-0103", "Garcia, Ana", "OB-3", 1, 4, 6, 280000000, 280000000},
            {"ADM-0104", "Navarro, Jun", "W-208", 0, 1, 0, 64000000, 20000000},
        };
        for (const auto &m : admissions)
            cn.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbAdmissions (AdmissionNo, PatientName, Room, "
                                      "AdmissionDate, DischargeDate, Charges, Payments) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(m.no), QString::fromLatin1(m.patient), QString::fromLatin1(m.room),
                        at(m.back, m.admitted), m.discharged ? QVariant(at(m.back, m.discharged)) : QVariant(),
                        m.charges, m.payments});
    },
    true);
} // namespace

void orl_register_ledger_cashreports()
{
    orl::server::addMigration(ledgerCashReports);
    orl::server::addMigration(ledgerCashReportsDemo);
    orl::db::Registry::add(dailyRevenue);
    orl::db::Registry::add(cashPayments);
    orl::db::Registry::add(packageIncome);
    orl::db::Registry::add(patientsNotDischarged);
}

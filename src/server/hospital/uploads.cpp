// The hospital systems' day-by-day records as the uploads read them (billing
// charges and discharges, cashier and pharmacy collections, stock issues,
// cost of sales, readers' fees, depreciation), the extraction procedures
// that stage a day of them as journal lines through the link tables, the
// review, check and log procedures of the upload console, and the billing
// recomputes of discharged patients. A code without its link is left out of
// the lines and listed by the type's check until it is linked.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QDate>

namespace hospital_uploads {
namespace {
using namespace orl::server::core;

const orl::server::MigrationDef uploadsSchema("2392_hospital_uploads", R"SQL(
CREATE TABLE BILLING.tbUploadCharges (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, ChargeDate TEXT NOT NULL, IDNum TEXT COLLATE CI, PatientName TEXT,
    RevenueID TEXT NOT NULL COLLATE CI, ItemID TEXT NOT NULL DEFAULT '' COLLATE CI, ItemName TEXT,
    Amount INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BILLING.tbUploadCharges_Date ON tbUploadCharges (ChargeDate);
-- A discharged patient's bill; an incomplete one has a total that its
-- charges do not add up to until billing recomputes it.
CREATE TABLE BILLING.tbUploadDischarges (
    IDNum TEXT NOT NULL COLLATE CI PRIMARY KEY, PatientName TEXT, DischargeDate TEXT NOT NULL,
    BillTotal INTEGER NOT NULL DEFAULT 0, Complete INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE BILLING.tbUploadCollections (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, ORDate TEXT NOT NULL, RefNum TEXT, RevenueID TEXT NOT NULL COLLATE CI,
    ItemID TEXT NOT NULL DEFAULT '' COLLATE CI, ItemName TEXT, Amount INTEGER NOT NULL DEFAULT 0,
    Pharmacy INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE BILLING.tbUploadReadersFee (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, ResultDate TEXT NOT NULL, RevenueID TEXT NOT NULL COLLATE CI,
    DoctorID TEXT COLLATE CI, Amount INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE INVENTORY.tbUploadStockIssues (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, IssueDate TEXT NOT NULL, ClassID TEXT NOT NULL COLLATE CI,
    ClassName TEXT, Amount INTEGER NOT NULL DEFAULT 0, Retail INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE INVENTORY.tbUploadCostOfSales (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, SaleDate TEXT NOT NULL, ClassID TEXT NOT NULL COLLATE CI,
    ClassName TEXT, Amount INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE FIXEDASSET.tbUploadDepreciation (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, Period TEXT NOT NULL, CategoryID TEXT NOT NULL COLLATE CI,
    CategoryName TEXT, Amount INTEGER NOT NULL DEFAULT 0
);
-- The codes the last extraction found without their link, by kind of link.
CREATE TABLE tbUploadPending (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, UploadType TEXT NOT NULL COLLATE CI, TransDate TEXT, LinkKind TEXT NOT NULL,
    RevenueID TEXT COLLATE CI, ItemID TEXT COLLATE CI, ItemName TEXT, Description TEXT
);
-- A bank deposit's extraction stages its own lines only: the codes another
-- kind left pending are not the deposit's to report.
CREATE TRIGGER tbUploadStaging_BankDeposit AFTER INSERT ON tbUploadStaging
WHEN NEW.UploadType IN ('12', '29')
BEGIN
    DELETE FROM tbUploadPending;
END;
CREATE TABLE PATIENT_DATA.tbPatientRegistrations (
    IDNum TEXT NOT NULL COLLATE CI PRIMARY KEY, HospNum TEXT, LastName TEXT COLLATE CI, FirstName TEXT COLLATE CI,
    MiddleName TEXT, AccountNum TEXT, Company TEXT, AdmDate TEXT, DcrDate TEXT, BillingDate TEXT, Sex TEXT,
    BirthDate TEXT, Age TEXT, HouseStreet TEXT, Barangay TEXT, Town TEXT, Province TEXT, CivilStatus TEXT,
    CompanyClassID TEXT
);
)SQL");

// Yesterday at the hospital: charges, a discharge whose bill is short, the
// cashier's collections, stock issues, cost of sales and readers' fees; last
// month's depreciation; and the links, one of each kind left missing.
const orl::server::MigrationDef uploadsDemo("2393_hospital_uploads_demo", [](Connection &cn) {
    const QDate y = QDate::currentDate().addDays(-1);
    const QString d = y.toString(QStringLiteral("yyyy-MM-dd"));
    const QString period = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM"));
    auto m = [](qint64 units) { return QVariant::fromValue(Money::fromInt(units)); };
    // Rows another subsystem's demo may have made already are left as they are.
    cn.Execute(QStringLiteral("WITH v(RevenueID, ItemName, GLCode) AS (VALUES ('RB', 'ROOM AND BOARD', '4010'), "
                              "('LB', 'LABORATORY', '4030'), ('XR', 'X-RAY', '4040'), ('PH', 'PHARMACY', '4020'), "
                              "('PT', 'PHYSICAL THERAPY', '')) "
                              "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, GLCode) SELECT v.RevenueID, v.ItemName, "
                              "v.GLCode FROM v WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode r WHERE r.RevenueID = v.RevenueID)"));
    cn.Execute(QStringLiteral("WITH v(RevenueID, ChargeInAcct, ChargeOutAcct, CashAcct) AS (VALUES ('RB', '4010', '4010', '1100'), "
                              "('LB', '4030', '4030', '1105'), ('XR', '4040', '4040', '1105'), ('PH', '4020', '4020', '4020')) "
                              "INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct) "
                              "SELECT v.RevenueID, '', v.ChargeInAcct, v.ChargeOutAcct, v.CashAcct FROM v "
                              "WHERE NOT EXISTS (SELECT 1 FROM RevenueCode r WHERE r.RevenueID = v.RevenueID)"));
    cn.Execute(QStringLiteral("WITH v(ClassID, ClassDesc, PurchaseCode, RetailCode, ExpenseCode, CostCode) AS (VALUES "
                              "('MED', 'MEDICINES', '1200', '4020', '6210', '6210'), ('SUP', 'MEDICAL SUPPLIES', '1210', '4021', '6110', '6110')) "
                              "INSERT INTO tbinvclass_Link (ClassID, ClassDesc, PurchaseCode, RetailCode, ExpenseCode, CostCode) "
                              "SELECT v.ClassID, v.ClassDesc, v.PurchaseCode, v.RetailCode, v.ExpenseCode, v.CostCode FROM v "
                              "WHERE NOT EXISTS (SELECT 1 FROM tbinvclass_Link l WHERE l.ClassID = v.ClassID)"));
    cn.Execute(QStringLiteral("WITH v(CategoryID, PurchaseCode, DepCode, AccDepCode) AS (VALUES "
                              "('BLDG', '1510', '6640', '1600'), ('MEQ', '1520', '6640', '1610')) "
                              "INSERT INTO FACategoryLink (CategoryID, PurchaseCode, DepCode, AccDepCode) "
                              "SELECT v.CategoryID, v.PurchaseCode, v.DepCode, v.AccDepCode FROM v "
                              "WHERE NOT EXISTS (SELECT 1 FROM FACategoryLink l WHERE l.CategoryID = v.CategoryID)"));
    struct Charge { const char *id, *patient, *rev, *item, *name; qint64 units; };
    const Charge charges[] = {
        {"24001", "DELA CRUZ, JUAN", "RB", "", "WARD", 1500}, {"24001", "DELA CRUZ, JUAN", "LB", "CBC", "COMPLETE BLOOD COUNT", 350},
        {"24002", "SANTOS, MARIA", "XR", "CXR", "CHEST X-RAY", 600}, {"O-771", "REYES, PEDRO", "LB", "FBS", "FASTING BLOOD SUGAR", 200},
        {"O-772", "GARCIA, ANA", "PT", "", "PHYSICAL THERAPY", 800},
    };
    for (const Charge &c : charges)
        cn.Execute(QStringLiteral("INSERT INTO BILLING..tbUploadCharges (ChargeDate, IDNum, PatientName, RevenueID, ItemID, ItemName, Amount) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {d, QString::fromLatin1(c.id), QString::fromLatin1(c.patient), QString::fromLatin1(c.rev),
                    QString::fromLatin1(c.item), QString::fromLatin1(c.name), m(c.units)});
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbUploadDischarges (IDNum, PatientName, DischargeDate, BillTotal, Complete) VALUES "
                              "('24001', 'DELA CRUZ, JUAN', ?, ?, 1), ('24002', 'SANTOS, MARIA', ?, ?, 0)"),
               {d, m(1850), d, m(450)});
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbUploadCollections (ORDate, RefNum, RevenueID, ItemID, ItemName, Amount, Pharmacy) VALUES "
                              "(?, 'OR-5001', 'LB', 'FBS', 'FASTING BLOOD SUGAR', ?, 0), (?, 'OR-5002', 'XR', 'CXR', 'CHEST X-RAY', ?, 0), "
                              "(?, 'OR-5003', 'PH', '', 'PHARMACY', ?, 1)"),
               {d, m(200), d, m(600), d, m(420)});
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbUploadReadersFee (ResultDate, RevenueID, DoctorID, Amount) VALUES "
                              "(?, 'XR', 'D001', ?)"),
               {d, m(120)});
    cn.Execute(QStringLiteral("INSERT INTO INVENTORY..tbUploadStockIssues (IssueDate, ClassID, ClassName, Amount, Retail) VALUES "
                              "(?, 'MED', 'MEDICINES', ?, 1), (?, 'SUP', 'MEDICAL SUPPLIES', ?, 0), (?, 'DIE', 'DIETARY', ?, 0)"),
               {d, m(2500), d, m(900), d, m(300)});
    cn.Execute(QStringLiteral("INSERT INTO INVENTORY..tbUploadCostOfSales (SaleDate, ClassID, ClassName, Amount) VALUES "
                              "(?, 'MED', 'MEDICINES', ?)"),
               {d, m(1800)});
    cn.Execute(QStringLiteral("INSERT INTO FIXEDASSET..tbUploadDepreciation (Period, CategoryID, CategoryName, Amount) VALUES "
                              "(?, 'BLDG', 'HOSPITAL BUILDING', ?), (?, 'MEQ', 'MEDICAL EQUIPMENT', ?)"),
               {period, m(25000), period, m(8000)});
    cn.Execute(QStringLiteral(
        "INSERT INTO PATIENT_DATA..tbPatientRegistrations (IDNum, HospNum, LastName, FirstName, MiddleName, AccountNum, "
        "Company, AdmDate, DcrDate, BillingDate, Sex, BirthDate, Age, HouseStreet, Barangay, Town, Province, CivilStatus, "
        "CompanyClassID) VALUES "
        "('24001', 'H-1001', 'DELA CRUZ', 'JUAN', 'P', 'C01', 'SELF PAY', ?, ?, ?, 'M', '1970-04-02', '54', '12 Mabini St.', "
        "'San Roque', 'Marikina', 'Metro Manila', 'M', 'SP'), "
        "('24002', 'H-1002', 'SANTOS', 'MARIA', NULL, 'C02', 'SELF PAY', ?, NULL, NULL, 'F', '1988-11-20', '36', "
        "'4 Rizal Ave.', 'Poblacion', 'Antipolo', 'Rizal', '', 'SP')"),
        {d + QStringLiteral(" 14:05:00"), d + QStringLiteral(" 09:30:00"), d, d + QStringLiteral(" 00:30:00")});
}, true);

// One right per upload kind, so that User Settings can grant each.
const orl::server::MigrationDef uploadRights("2394_hospital_upload_rights", R"SQL(
INSERT INTO ACCESSTYPES (Sequence, AccessID, Description)
SELECT (SELECT COALESCE(MAX(Sequence), 0) FROM ACCESSTYPES) + n, 'IS' || n, d FROM (
  SELECT 1 AS n, 'Upload: Daily Charges' AS d UNION ALL SELECT 2, 'Upload: Daily Charges (Grouped by Revenue)'
  UNION ALL SELECT 3, 'Upload: Discharged Patient' UNION ALL SELECT 4, 'Upload: Cashier Collection'
  UNION ALL SELECT 5, 'Upload: Cashier Collection (Grouped by Revenue)' UNION ALL SELECT 6, 'Upload: Pharmacy Cash Collection'
  UNION ALL SELECT 7, 'Upload: Bank Deposit - JV' UNION ALL SELECT 8, 'Upload: Bank Deposit - CRB'
  UNION ALL SELECT 9, 'Upload: Inventory Stock Issuance (Retail)' UNION ALL SELECT 10, 'Upload: Inventory Stock Issuance (Consumption)'
  UNION ALL SELECT 11, 'Upload: Cost of Sales' UNION ALL SELECT 12, 'Upload: Payroll'
  UNION ALL SELECT 13, 'Upload: Readers Fee' UNION ALL SELECT 14, 'Upload: Depreciation')
WHERE NOT EXISTS (SELECT 1 FROM ACCESSTYPES a WHERE a.AccessID = 'IS' || n);
)SQL");

// A new staging of the type and day: its lines and the pending codes start
// afresh. Another day of the type, staged at another workstation, stays
// staged for its own posting.
void restage(Connection &cn, const QString &type, const QString &day)
{
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = ? AND TransDate = ?"), {type, day});
    cn.Execute(QStringLiteral("DELETE FROM tbUploadPending"));
}

// The link row a charged or collected item is read through: the item's own
// row when it has one, otherwise its revenue code's row (an ItemID left Null
// is the code row too). Joined on the code alone, a code with item rows
// would count each line once per row.
QString itemLinkOf(const char *link, const char *source)
{
    return QStringLiteral("%1.RevenueID = %2.RevenueID AND COALESCE(%1.ItemID, '') = CASE WHEN %2.ItemID <> '' AND EXISTS "
                          "(SELECT 1 FROM RevenueCode i WHERE i.RevenueID = %2.RevenueID AND i.ItemID = %2.ItemID) "
                          "THEN %2.ItemID ELSE '' END")
        .arg(QLatin1StringView(link), QLatin1StringView(source));
}

// The day's charges, credited to the income account that the Revenue Codes
// window keeps for each code (or item): its inpatient account for an
// admission (an all-digit admission number, as billing numbers them), its
// outpatient account otherwise. By item, or by account when grouped; the
// whole debited to the AR closing account.
void stageCharges(Connection &cn, const QString &type, const QString &day, const QString &arAcct, bool grouped,
                  const QString &sourceWhere, const QVariantList &sourceParams)
{
    restage(cn, type, day);
    const QString inpatient = orl::db::sqlAllDigits(QStringLiteral("c.IDNum"));
    const QString source =
        QStringLiteral("SELECT c.*, CASE WHEN %1 THEN 'CHARGEIN' ELSE 'CHARGEOUT' END AS LinkKind, "
                       "TRIM(COALESCE(CASE WHEN %1 THEN l.ChargeInAcct ELSE l.ChargeOutAcct END, '')) AS Acct "
                       "FROM BILLING..tbUploadCharges c LEFT JOIN RevenueCode l ON %2 WHERE ")
            .arg(inpatient, itemLinkOf("l", "c")) +
        sourceWhere;
    QVariantList pending{type, day};
    pending += sourceParams;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT ?, ?, s.LinkKind, s.RevenueID, s.ItemID, s.ItemName, "
                              "  COALESCE(r.ItemName, s.RevenueID) || ' - ' || COALESCE(s.ItemName, '') "
                              "FROM (%1) s LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID "
                              "WHERE s.Acct = ''").arg(source),
               pending);
    QVariantList lines{type, day};
    lines += sourceParams;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT ?, ?, s.Acct, %2, 0, SUM(s.Amount) FROM (%1) s "
                              "LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID "
                              "WHERE s.Acct <> '' GROUP BY s.Acct%3 ORDER BY s.Acct%3")
                   .arg(source,
                        grouped ? QStringLiteral("MIN(COALESCE(r.ItemName, s.RevenueID))")
                                : QStringLiteral("MIN(COALESCE(s.ItemName, r.ItemName, s.RevenueID))"),
                        grouped ? QString() : QStringLiteral(", s.RevenueID, s.ItemID")),
               lines);
    QVariantList total{type, day, arAcct};
    total += sourceParams;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT ?, ?, ?, 'PATIENT CHARGES', SUM(s.Amount), 0 FROM (%1) s "
                              "WHERE s.Acct <> '' HAVING SUM(s.Amount) <> 0").arg(source),
               total);
}

const ProcedureDef incomeUpload("sp_IncomeUpload", [](Connection &cn, const Args &a) {
    const QDate from = requireDate(a, 0, "sp_IncomeUpload");
    const QDate to = a.has(1) ? requireDate(a, 1, "sp_IncomeUpload") : from;
    const QString ar = a.trimmed(2);
    if (ar.isEmpty())
        throw orl::AppError(50000, QStringLiteral("sp_IncomeUpload"), QStringLiteral("Accounts receivable closing account is not yet set."));
    // One procedure serves both roads; the grouped one is told by the console's
    // last choice, which the staging of either replaces.
    for (const char *type : {"1", "19"})
        stageCharges(cn, QString::fromLatin1(type), dayText(from), ar, QLatin1StringView(type) == u"19",
                     QStringLiteral("c.ChargeDate >= ? AND c.ChargeDate <= ?"), {dayText(from), dayText(to)});
    return Recordset();
});

// The charges of the patients discharged on the day: each bill's total is
// debited to the AR closing account, the charges credited to income.
const ProcedureDef dischargedUpload("sp_DischargedUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_DischargedUpload");
    const QString ar = cn.Open(QStringLiteral("SELECT ARAcct FROM sys")).text(QStringLiteral("ARAcct")).trimmed();
    stageCharges(cn, QStringLiteral("2"), dayText(day), ar, false,
                 QStringLiteral("c.IDNum IN (SELECT IDNum FROM BILLING..tbUploadDischarges WHERE DischargeDate = ?)"), {dayText(day)});
    // The debit is the bills' totals, so an incomplete bill shows as a difference.
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = '2' AND Description = 'PATIENT CHARGES' "
                              "AND TransDate = ?"), {dayText(day)});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT '2', ?, ?, 'DISCHARGED PATIENTS', SUM(BillTotal), 0 FROM BILLING..tbUploadDischarges "
                              "WHERE DischargeDate = ? HAVING COUNT(*) > 0"),
               {dayText(day), ar, dayText(day)});
    return Recordset();
});

// The day's collections: the cash debited to the CRB closing account, each
// revenue code's collection account credited.
void stageCollections(Connection &cn, const QString &type, const QDate &day, const QString &crbAcct, bool pharmacy, bool grouped)
{
    restage(cn, type, dayText(day));
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT ?, ?, 'CASH', s.RevenueID, s.ItemID, s.ItemName, s.RevenueID || ' - ' || COALESCE(s.ItemName, '') "
                              "FROM BILLING..tbUploadCollections s LEFT JOIN RevenueCode r ON %1 "
                              "WHERE s.ORDate = ? AND s.Pharmacy = ? AND TRIM(COALESCE(r.CashAcct, '')) = ''")
                   .arg(itemLinkOf("r", "s")),
               {type, dayText(day), dayText(day), pharmacy ? 1 : 0});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT ?, ?, r.CashAcct, 'COLLECTION - ' || MIN(%1), 0, SUM(s.Amount) "
                              "FROM BILLING..tbUploadCollections s JOIN RevenueCode r ON %3 "
                              "WHERE s.ORDate = ? AND s.Pharmacy = ? AND TRIM(COALESCE(r.CashAcct, '')) <> '' "
                              "GROUP BY r.CashAcct%2 ORDER BY r.CashAcct%2")
                   .arg(grouped ? QStringLiteral("s.RevenueID") : QStringLiteral("s.RefNum"),
                        grouped ? QStringLiteral(", s.RevenueID") : QStringLiteral(", s.RefNum"), itemLinkOf("r", "s")),
               {type, dayText(day), dayText(day), pharmacy ? 1 : 0});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT ?, ?, ?, 'CASH COLLECTIONS', SUM(Credit), 0 FROM tbUploadStaging "
                              "WHERE UploadType = ? AND TransDate = ? HAVING SUM(Credit) <> 0"),
               {type, dayText(day), crbAcct, type, dayText(day)});
}

const ProcedureDef collectionUpload("sp_CollectionUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_CollectionUpload");
    stageCollections(cn, QStringLiteral("4"), day, a.trimmed(1), false, false);
    // The grouped road is staged beside it; its pending codes are the same.
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = '20' AND TransDate = ?"), {dayText(day)});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT '20', TransDate, Code, MIN(Description), SUM(Debit), SUM(Credit) FROM tbUploadStaging "
                              "WHERE UploadType = '4' AND TransDate = ? GROUP BY TransDate, Code, Debit = 0 ORDER BY MIN(ID)"),
               {dayText(day)});
    return Recordset();
});

const ProcedureDef pharmacyCollectionUpload("sp_PharmacyCollectionUpload", [](Connection &cn, const Args &a) {
    stageCollections(cn, QStringLiteral("15"), requireDate(a, 0, "sp_PharmacyCollectionUpload"), a.trimmed(1), true, true);
    return Recordset();
});

// Stock issued on the day by item class: retail issues to cost of sales,
// consumption to the class's expense, both out of its inventory account.
const ProcedureDef stockIssuance("sp_Upload_Inv_StockIssuance_Daily", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_Upload_Inv_StockIssuance_Daily");
    const bool retail = a.trimmed(2).compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
    const QString type = retail ? QStringLiteral("13") : QStringLiteral("14");
    const QString debit = retail ? QStringLiteral("l.CostCode") : QStringLiteral("l.ExpenseCode");
    restage(cn, type, dayText(day));
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT ?, ?, 'CLASS', s.ClassID, '', s.ClassName, s.ClassName "
                              "FROM INVENTORY..tbUploadStockIssues s LEFT JOIN tbinvclass_Link l ON l.ClassID = s.ClassID "
                              "WHERE s.IssueDate = ? AND s.Retail = ? AND (TRIM(COALESCE(%1, '')) = '' OR TRIM(COALESCE(l.PurchaseCode, '')) = '')")
                   .arg(debit),
               {type, dayText(day), dayText(day), retail ? 1 : 0});
    for (const auto &[acct, side] : {std::pair{debit, 0}, std::pair{QStringLiteral("l.PurchaseCode"), 1}})
        cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                                  "SELECT ?, ?, %1, 'STOCK ISSUED - ' || MIN(s.ClassName), %2, %3 "
                                  "FROM INVENTORY..tbUploadStockIssues s JOIN tbinvclass_Link l ON l.ClassID = s.ClassID "
                                  "WHERE s.IssueDate = ? AND s.Retail = ? AND TRIM(COALESCE(%4, '')) <> '' "
                                  "AND TRIM(COALESCE(l.PurchaseCode, '')) <> '' GROUP BY %1, s.ClassID ORDER BY s.ClassID")
                       .arg(acct, side == 0 ? QStringLiteral("SUM(s.Amount)") : QStringLiteral("0"),
                            side == 0 ? QStringLiteral("0") : QStringLiteral("SUM(s.Amount)"), debit),
                   {type, dayText(day), dayText(day), retail ? 1 : 0});
    return Recordset();
});

const ProcedureDef cosUpload("sp_COSUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_COSUpload");
    restage(cn, QStringLiteral("11"), dayText(day));
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT '11', ?, 'CLASS', s.ClassID, '', s.ClassName, s.ClassName "
                              "FROM INVENTORY..tbUploadCostOfSales s LEFT JOIN tbinvclass_Link l ON l.ClassID = s.ClassID "
                              "WHERE s.SaleDate = ? AND (TRIM(COALESCE(l.CostCode, '')) = '' OR TRIM(COALESCE(l.PurchaseCode, '')) = '')"),
               {dayText(day), dayText(day)});
    for (const auto &[acct, debitSide] : {std::pair{QStringLiteral("l.CostCode"), true}, std::pair{QStringLiteral("l.PurchaseCode"), false}})
        cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                                  "SELECT '11', ?, %1, 'COST OF SALES - ' || MIN(s.ClassName), %2 "
                                  "FROM INVENTORY..tbUploadCostOfSales s JOIN tbinvclass_Link l ON l.ClassID = s.ClassID "
                                  "WHERE s.SaleDate = ? AND TRIM(COALESCE(l.CostCode, '')) <> '' AND TRIM(COALESCE(l.PurchaseCode, '')) <> '' "
                                  "GROUP BY %1, s.ClassID ORDER BY s.ClassID")
                       .arg(acct, debitSide ? QStringLiteral("SUM(s.Amount), 0") : QStringLiteral("0, SUM(s.Amount)")),
                   {dayText(day), dayText(day)});
    return Recordset();
});

// Readers' fees of the day: carved out of the revenue code's income and
// owed to the readers on the readers' fee payable account.
const ProcedureDef readersFeeUpload("sp_ReadersFeeUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_ReadersFeeUpload");
    restage(cn, QStringLiteral("21"), dayText(day));
    const QString payable = cn.Open(QStringLiteral("SELECT ParamValue FROM PARAMETERS WHERE Code = 'READERSFEEAPCODE' "
                                                   "ORDER BY Client DESC LIMIT 1"))
                                .text(QStringLiteral("ParamValue")).trimmed();
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT '21', ?, 'REV', s.RevenueID, '', r.ItemName, 'READERS FEE - ' || s.RevenueID "
                              "FROM BILLING..tbUploadReadersFee s LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID "
                              "WHERE s.ResultDate = ? AND TRIM(COALESCE(r.GLCode, '')) = ''"),
               {dayText(day), dayText(day)});
    if (payable.isEmpty()) {
        cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                                  "SELECT '21', ?, 'PARAM', 'READERSFEEAPCODE', '', '', 'READERS FEE PAYABLE ACCOUNT' "
                                  "WHERE EXISTS (SELECT 1 FROM BILLING..tbUploadReadersFee WHERE ResultDate = ?)"),
                   {dayText(day), dayText(day)});
        return Recordset();
    }
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT '21', ?, r.GLCode, 'READERS FEE - ' || s.RevenueID, SUM(s.Amount), 0 "
                              "FROM BILLING..tbUploadReadersFee s JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID "
                              "WHERE s.ResultDate = ? AND TRIM(COALESCE(r.GLCode, '')) <> '' GROUP BY r.GLCode, s.RevenueID"),
               {dayText(day), dayText(day)});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                              "SELECT '21', ?, ?, 'READERS FEE PAYABLE', 0, SUM(Debit) FROM tbUploadStaging "
                              "WHERE UploadType = '21' AND TransDate = ? HAVING SUM(Debit) <> 0"),
               {dayText(day), payable, dayText(day)});
    return Recordset();
});

// The month's depreciation by category, dated the month's last day.
const ProcedureDef depreciationUpload("sp_DepreciationUpload", [](Connection &cn, const Args &a) {
    const QString period = a.trimmed(0);
    const QDate first = QDate::fromString(period + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (period.size() != 6 || !first.isValid())
        throw orl::AppError(50000, QStringLiteral("sp_DepreciationUpload"),
                            QStringLiteral("Period %1 is not valid.").arg(period));
    const QString day = dayText(first.addMonths(1).addDays(-1));
    restage(cn, QStringLiteral("25"), day);
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT '25', ?, 'FA', s.CategoryID, '', s.CategoryName, s.CategoryName "
                              "FROM FIXEDASSET..tbUploadDepreciation s LEFT JOIN FACategoryLink l ON l.CategoryID = s.CategoryID "
                              "WHERE s.Period = ? AND (TRIM(COALESCE(l.DepCode, '')) = '' OR TRIM(COALESCE(l.AccDepCode, '')) = '')"),
               {day, period});
    for (const auto &[acct, debitSide] : {std::pair{QStringLiteral("l.DepCode"), true}, std::pair{QStringLiteral("l.AccDepCode"), false}})
        cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                                  "SELECT '25', ?, %1, 'DEPRECIATION - ' || MIN(s.CategoryName), %2 "
                                  "FROM FIXEDASSET..tbUploadDepreciation s JOIN FACategoryLink l ON l.CategoryID = s.CategoryID "
                                  "WHERE s.Period = ? AND TRIM(COALESCE(l.DepCode, '')) <> '' "
                                  "AND TRIM(COALESCE(l.AccDepCode, '')) <> '' GROUP BY %1, s.CategoryID ORDER BY s.CategoryID")
                       .arg(acct, debitSide ? QStringLiteral("SUM(s.Amount), 0") : QStringLiteral("0, SUM(s.Amount)")),
                   {day, period});
    return Recordset();
});

// The review lines, in the seven columns the console shows by position.
Recordset review(Connection &cn, const QString &where, const QVariantList &params)
{
    return cn.Open(QStringLiteral("SELECT s.Code AS AccountCode, a.Description AS AccountName, s.Debit, s.Credit, "
                                  "NULL AS DueDate, NULL AS TaxDate, COALESCE(s.Dept, '') AS CostingCode "
                                  "FROM tbUploadStaging s LEFT JOIN ACCTCODE a ON a.Code = s.Code WHERE %1 ORDER BY s.ID")
                       .arg(where),
                   params);
}

// The type's staging; with a day, that day's only (the console's review of
// its own retrieval, whatever other days are staged elsewhere).
const ProcedureDef uploadReport("sp_UploadReport", [](Connection &cn, const Args &a) {
    if (a.has(1)) {
        QDate day = requireDate(a, 1, "sp_UploadReport");
        // The month's depreciation is staged on the month's last day.
        if (a.trimmed(0) == u"25")
            day = QDate(day.year(), day.month(), day.daysInMonth());
        return review(cn, QStringLiteral("s.UploadType = ? AND s.TransDate = ?"), {a.trimmed(0), dayText(day)});
    }
    return review(cn, QStringLiteral("s.UploadType = ?"), {a.trimmed(0)});
});

const ProcedureDef uploadReportCOS("sp_UploadReport_COS", [](Connection &cn, const Args &a) {
    return review(cn, QStringLiteral("s.UploadType = '11' AND s.TransDate = ?"), {dayText(requireDate(a, 0, "sp_UploadReport_COS"))});
});

// The lines with their descriptions, for the export of the collections listing.
const ProcedureDef uploadReportDetail("sp_UploadReportDetail", [](Connection &cn, const Args &a) {
    return cn.Open(QStringLiteral("SELECT s.TransDate, s.Code AS AccountCode, a.Description AS AccountName, s.Description, "
                                  "s.Debit, s.Credit FROM tbUploadStaging s LEFT JOIN ACCTCODE a ON a.Code = s.Code "
                                  "WHERE s.UploadType = ?%1 ORDER BY s.ID").arg(a.has(1) ? QStringLiteral(" AND s.TransDate = ?") : QString()),
                   a.has(1) ? QVariantList{a.trimmed(0), dayText(requireDate(a, 1, "sp_UploadReportDetail"))} : QVariantList{a.trimmed(0)});
});

// The pending codes of the kinds given that still lack their link.
Recordset pendingOf(Connection &cn, const QString &types)
{
    return cn.Open(QStringLiteral(
        "SELECT p.RevenueID, p.ItemID, p.ItemName, p.Description FROM tbUploadPending p "
        "WHERE p.UploadType IN (%1) AND CASE p.LinkKind "
        "  WHEN 'REV' THEN TRIM(COALESCE((SELECT r.GLCode FROM BUILD_FILE..tbCoRevenueCode r WHERE r.RevenueID = p.RevenueID), '')) = '' "
        "  WHEN 'CHARGEIN' THEN TRIM(COALESCE((SELECT r.ChargeInAcct FROM RevenueCode r WHERE %2), '')) = '' "
        "  WHEN 'CHARGEOUT' THEN TRIM(COALESCE((SELECT r.ChargeOutAcct FROM RevenueCode r WHERE %2), '')) = '' "
        "  WHEN 'CASH' THEN TRIM(COALESCE((SELECT r.CashAcct FROM RevenueCode r WHERE %2), '')) = '' "
        "  WHEN 'CLASS' THEN NOT EXISTS (SELECT 1 FROM tbinvclass_Link l WHERE l.ClassID = p.RevenueID "
        "      AND TRIM(COALESCE(l.PurchaseCode, '')) <> '' AND TRIM(COALESCE(CASE p.UploadType WHEN '14' THEN l.ExpenseCode "
        "      ELSE l.CostCode END, '')) <> '') "
        "  WHEN 'FA' THEN NOT EXISTS (SELECT 1 FROM FACategoryLink l WHERE l.CategoryID = p.RevenueID "
        "      AND TRIM(COALESCE(l.DepCode, '')) <> '' AND TRIM(COALESCE(l.AccDepCode, '')) <> '') "
        "  WHEN 'PARAM' THEN NOT EXISTS (SELECT 1 FROM PARAMETERS WHERE Code = p.RevenueID AND TRIM(COALESCE(ParamValue, '')) <> '') "
        "  ELSE 1 = 1 END ORDER BY p.ID").arg(types, itemLinkOf("r", "p")));
}

const ProcedureDef checkUpload("sp_CheckUpload", [](Connection &cn, const Args &) {
    return pendingOf(cn, QStringLiteral("'1', '19', '4', '20', '15', '21', '12', '29'"));
});
const ProcedureDef checkDischarged("sp_CheckUpload_Discharged", [](Connection &cn, const Args &) {
    return pendingOf(cn, QStringLiteral("'2'"));
});
const ProcedureDef checkCOS("sp_CheckUpload_COS", [](Connection &cn, const Args &a) {
    requireDate(a, 0, "sp_CheckUpload_COS");
    return pendingOf(cn, QStringLiteral("'11'"));
});
const ProcedureDef checkWD("sp_CheckUpload_WD", [](Connection &cn, const Args &) {
    return pendingOf(cn, QStringLiteral("'13', '14'"));
});
const ProcedureDef checkDepreciation("sp_CheckUpload_Depreciation", [](Connection &cn, const Args &) {
    return pendingOf(cn, QStringLiteral("'25'"));
});

// Type, upload number, day: the latest upload of that type and day.
const ProcedureDef loadLogFile("spReports_LoadLogFile", [](Connection &cn, const Args &a) {
    return cn.Open(QStringLiteral("SELECT ReportType, UploadDate, TransDate, UserName FROM REPORTS..tbRepUploadLog "
                                  "WHERE ReportType = ? AND TransDate = ? ORDER BY ID DESC"),
                   {a.trimmed(0), dayText(requireDate(a, 2, "spReports_LoadLogFile"))});
});

// Discharged patients whose bill does not add up to their charges.
const ProcedureDef dischargesIncomplete("sp_DischargesUpload_IncompleteData", [](Connection &cn, const Args &) {
    return cn.Open(QStringLiteral("SELECT PatientName, IDNum FROM BILLING..tbUploadDischarges WHERE Complete = 0 ORDER BY DischargeDate, IDNum"));
});

// The bill of one patient made to add up to its charges again.
Recordset recompute(Connection &cn, const Args &a, bool inPatient)
{
    const QString id = a.trimmed(0);
    if (allDigits(id) != inPatient)
        throw orl::AppError(50000, inPatient ? QStringLiteral("sp_MOLT_RecomputeInPatient") : QStringLiteral("sp_MOLT_RecomputeOutPatient"),
                            QStringLiteral("%1 is not an %2-patient admission.").arg(id, inPatient ? u"in" : u"out"));
    cn.Execute(QStringLiteral("UPDATE BILLING..tbUploadDischarges SET Complete = 1, BillTotal = "
                              "(SELECT COALESCE(SUM(c.Amount), 0) FROM BILLING..tbUploadCharges c WHERE c.IDNum = tbUploadDischarges.IDNum) "
                              "WHERE IDNum = ?"),
               {id});
    return Recordset();
}
const ProcedureDef recomputeIn("sp_MOLT_RecomputeInPatient", [](Connection &cn, const Args &a) { return recompute(cn, a, true); });
const ProcedureDef recomputeOut("sp_MOLT_RecomputeOutPatient", [](Connection &cn, const Args &a) { return recompute(cn, a, false); });

// Mode "1": the registration of an admission number; "0": by last name and
// first name, each a beginning.
const ProcedureDef patientSearch("sp_PatientSearch", [](Connection &cn, const Args &a) {
    const QString cols = QStringLiteral(
        "IDNum, LastName, FirstName, MiddleName, AdmDate, Company, HospNum, AccountNum, DcrDate, BillingDate, Sex, "
        "BirthDate, Age, HouseStreet, Barangay, Town, Province, CivilStatus, CompanyClassID");
    if (a.trimmed(0) == u"1")
        return cn.Open(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatientRegistrations WHERE IDNum = ?").arg(cols), {a.text(1)});
    return cn.Open(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatientRegistrations WHERE LastName LIKE ? ESCAPE '\\' "
                                  "AND COALESCE(FirstName, '') LIKE ? ESCAPE '\\' ORDER BY LastName, FirstName, IDNum").arg(cols),
                   {likePrefix(a.text(1).trimmed()), likePrefix(a.text(2).trimmed())});
});
} // namespace
} // namespace hospital_uploads

void orl_register_hospital_uploads()
{
    using namespace hospital_uploads;
    orl::server::addMigration(uploadsSchema);
    orl::server::declareNotCodes(uploadsSchema, {
        {"PATIENT_DATA.tbPatientRegistrations", "AccountNum", "the patient's account number at the hospital"},
    });
    orl::server::addMigration(uploadsDemo);
    orl::server::addMigration(uploadRights);
    for (const ProcedureDef *p : {&incomeUpload, &dischargedUpload, &collectionUpload, &pharmacyCollectionUpload, &stockIssuance,
                                  &cosUpload, &readersFeeUpload, &depreciationUpload, &uploadReport, &uploadReportCOS,
                                  &uploadReportDetail, &checkUpload, &checkDischarged, &checkCOS, &checkWD, &checkDepreciation,
                                  &loadLogFile, &dischargesIncomplete, &recomputeIn, &recomputeOut, &patientSearch})
        orl::db::Registry::add(*p);
}

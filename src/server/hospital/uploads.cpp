// The hospital systems' day-by-day records as the uploads read them (billing
// charges and discharges, cashier and pharmacy collections, stock issues,
// cost of sales, readers' fees, depreciation), the extraction procedures
// that stage a day of them as journal lines through the link tables, the
// review, check and log procedures of the upload console, and the billing
// recomputes of discharged patients. A code without its link is left out of
// the lines and listed by the type's check until it is linked.
#include "platform/base/AppError.h"
#include "platform/db/Catalogue.h"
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

// Which charges each staging of the two charge roads took: the daily road
// (types 1 and 19, a day's charges) and the discharge road (type 2, the
// charges of the patients discharged on a day) would otherwise both book the
// same charge as income. A charge is booked by the road whose live batch
// (uploaded, not cancelled) took it first; the other road leaves it out.
const orl::server::MigrationDef chargeRoads("2395_hospital_upload_charge_roads", R"SQL(
CREATE TABLE tbUploadStagedCharges (
    UploadType TEXT NOT NULL COLLATE CI, TransDate TEXT NOT NULL, ChargeID INTEGER NOT NULL,
    PRIMARY KEY (UploadType, TransDate, ChargeID)
);
CREATE INDEX tbUploadStagedCharges_Charge ON tbUploadStagedCharges (ChargeID);
)SQL");

// The stock and the depreciation come from a place the books keep a cost
// center for: the inventory's location, the fixed assets' department.
const orl::server::MigrationDef costCenters("2396_hospital_upload_cost_centers", R"SQL(
ALTER TABLE INVENTORY.tbUploadStockIssues ADD COLUMN LocationID TEXT COLLATE CI;
ALTER TABLE INVENTORY.tbUploadCostOfSales ADD COLUMN LocationID TEXT COLLATE CI;
ALTER TABLE FIXEDASSET.tbUploadDepreciation ADD COLUMN DeptID TEXT COLLATE CI;
)SQL");

// The demo's stock issued from its locations and its assets kept by its
// departments; its revenue codes charged on their departments.
const orl::server::MigrationDef costCentersDemo("2397_hospital_upload_cost_centers_demo", [](Connection &cn) {
    cn.Execute(QStringLiteral("UPDATE INVENTORY..tbUploadStockIssues SET LocationID = CASE ClassID WHEN 'MED' THEN 'PH' "
                              "WHEN 'SUP' THEN 'CS' ELSE 'LB' END WHERE LocationID IS NULL"));
    cn.Execute(QStringLiteral("UPDATE INVENTORY..tbUploadCostOfSales SET LocationID = 'PH' WHERE LocationID IS NULL"));
    cn.Execute(QStringLiteral("UPDATE FIXEDASSET..tbUploadDepreciation SET DeptID = CASE CategoryID WHEN 'BLDG' THEN 'D-ADM' "
                              "ELSE 'D-LAB' END WHERE DeptID IS NULL"));
    cn.Execute(QStringLiteral("UPDATE RevenueCode SET Dept = CASE RevenueID WHEN 'RB' THEN 'NUR' ELSE 'PHA' END "
                              "WHERE RevenueID IN ('RB', 'PH') AND ItemID = '' AND TRIM(COALESCE(Dept, '')) = ''"));
}, true);

// The demo's laboratory and X-ray collections are cash collected on their
// receivables, not cash against cash: their collection account.
const orl::server::MigrationDef collectionAccountsDemo("2399_hospital_upload_collection_accounts_demo", R"SQL(
UPDATE RevenueCode SET CashAcct = '1105' WHERE RevenueID IN ('LB', 'XR') AND CashAcct = '1010';
)SQL", true);

// Each retrieval keeps the pending codes of other days and types, so a bank
// deposit's staging no longer has to clear them.
const orl::server::MigrationDef pendingApart("2400_hospital_upload_pending_apart", [](Connection &cn) {
    orl::db::dropTriggersNamed(cn, QStringLiteral("tbUploadStaging_BankDeposit"));
});

// The condition that the charge c (a BILLING..tbUploadCharges row) is in a
// live AR batch of one of the types given.
QString chargeBookedBy(const char *types)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM tbUploadStagedCharges k JOIN AR b ON b.BatchDate = k.TransDate "
                          "AND b.BatchType = k.UploadType AND COALESCE(b.Cancelled, 0) = 0 "
                          "WHERE k.ChargeID = c.ID AND k.UploadType IN (%1))")
        .arg(QLatin1StringView(types));
}

// A new staging of the type and day: its lines and its pending codes start
// afresh. Another day or type, staged at another workstation, keeps its
// lines for its own posting and its pending codes for its own check.
void restage(Connection &cn, const QString &type, const QString &day)
{
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = ? AND TransDate = ?"), {type, day});
    cn.Execute(QStringLiteral("DELETE FROM tbUploadPending WHERE UploadType = ? AND TransDate = ?"), {type, day});
}

// The link row a charged or collected item is read through: the item's own
// row when it has one, otherwise its revenue code's row. Joined on the code
// alone, a code with item rows would count each line once per row.
QString itemLinkOf(const char *link, const char *source)
{
    // The link's own column on the left: its case-blind collation is the
    // comparison's, so an item sent as "cbc" finds the row of CBC.
    return QStringLiteral("%1.RevenueID = %2.RevenueID AND %1.ItemID = CASE WHEN %2.ItemID <> '' AND EXISTS "
                          "(SELECT 1 FROM RevenueCode i WHERE i.RevenueID = %2.RevenueID AND i.ItemID = %2.ItemID) "
                          "THEN %2.ItemID ELSE '' END")
        .arg(QLatin1StringView(link), QLatin1StringView(source));
}

// The cost center of a line on the account: the one its link names, else
// the account's default; none on an account kept without cost centers
// (Subsidiary other than 1), which the journal takes without one.
QString takesDept(const QString &acct)
{
    return QStringLiteral("COALESCE((SELECT a.Subsidiary FROM ACCTCODE a WHERE a.Code = %1), 0) = 1").arg(acct);
}
QString lineDept(const QString &acct, const QString &linkDept)
{
    return QStringLiteral("CASE WHEN %1 THEN COALESCE(NULLIF(TRIM(%2), ''), "
                          "NULLIF(TRIM((SELECT a.DefaultDept FROM ACCTCODE a WHERE a.Code = %3)), ''), '') ELSE '' END")
        .arg(takesDept(acct), linkDept, acct);
}

// The cost center of a line on a closing or payable account the upload is
// given rather than links: the account's default, where it takes one.
QString accountDept(Connection &cn, const QString &acct)
{
    Recordset rs = cn.Open(QStringLiteral("SELECT Subsidiary, DefaultDept FROM ACCTCODE WHERE Code = ?"), {acct});
    if (rs.eof() || rs.Fields(QStringLiteral("Subsidiary")).IsNull() || rs.Fields(QStringLiteral("Subsidiary")).toInt() != 1)
        return QString();
    return rs.text(QStringLiteral("DefaultDept")).trimmed();
}

// The cost center a revenue code's link names for an item: the item's own
// row's, else the code row's.
QString revenueDept(const char *link, const char *source)
{
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1.Dept), ''), (SELECT NULLIF(TRIM(r0.Dept), '') FROM RevenueCode r0 "
                          "WHERE r0.RevenueID = %2.RevenueID AND r0.ItemID = ''))")
        .arg(QLatin1StringView(link), QLatin1StringView(source));
}

// The lines of a staging source (columns Acct, LineDept) whose account takes
// a cost center that neither the link nor the account names: listed by the
// type's check, under a kind of link the check can test again.
void pendDept(Connection &cn, const QString &type, const QString &day, const QString &source, const QVariantList &params,
              const QString &kind, const QString &code, const QString &item, const QString &name)
{
    QVariantList values{type, day, kind};
    values += params;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT ?, ?, ?, %2, %3, %4, %4 || ' - NO COST CENTER FOR ' || s.Acct FROM (%1) s "
                              "WHERE s.Acct <> '' AND s.LineDept = '' AND %5")
                   .arg(source, code, item, name, takesDept(QStringLiteral("s.Acct"))),
               values);
}

// Where the inventory's accounts are kept, as the Program Settings say and
// the menu offers: by location, by classification, or by the pair of the two
// (each account of a pair without its own falling back to the
// classification's, then the location's, as the pairs' window shows them).
enum class InvLinks { Location, Classification, Pair };

bool settingOn(Connection &cn, const char *code)
{
    // A site's own row before the shared one, as the settings are read.
    Recordset rs = cn.Open(QStringLiteral("SELECT ParamValue FROM PARAMETERS WHERE Code = ? "
                                          "ORDER BY CASE WHEN COALESCE(Client, '') = '' THEN 1 ELSE 0 END LIMIT 1"),
                           {QString::fromLatin1(code)});
    return !rs.eof() && rs.text(QStringLiteral("ParamValue")).trimmed() == u"Y";
}

InvLinks invLinks(Connection &cn)
{
    if (settingOn(cn, "ISINVENTORYBASEDONLOCATION"))
        return InvLinks::Location;
    return settingOn(cn, "ISINVENTORYBASEDONCLASSIFICATION") ? InvLinks::Classification : InvLinks::Pair;
}

// One account ("PurchaseCode", "ExpenseCode" or "CostCode") of a location
// and classification, trimmed, '' when none.
QString invAccount(InvLinks links, const char *column, const QString &loc, const QString &cls)
{
    const QString col = QString::fromLatin1(column);
    const QString locCol = col == u"ExpenseCode" ? QStringLiteral("GLCODE") : col == u"CostCode" ? QStringLiteral("COSTCODE") : col;
    const QString ofLocation = QStringLiteral("(SELECT MIN(NULLIF(TRIM(x.%1), '')) FROM CSTCTRLOCATION x WHERE x.LocationID = %2)")
                                   .arg(locCol, loc);
    const QString ofClass = QStringLiteral("(SELECT NULLIF(TRIM(k.%1), '') FROM tbinvclass_Link k WHERE k.ClassID = %2)").arg(col, cls);
    switch (links) {
    case InvLinks::Location: return QStringLiteral("COALESCE(%1, '')").arg(ofLocation);
    case InvLinks::Classification: return QStringLiteral("COALESCE(%1, '')").arg(ofClass);
    case InvLinks::Pair: break;
    }
    return QStringLiteral("COALESCE((SELECT NULLIF(TRIM(m.%1), '') FROM tbInvClass_Matrix m WHERE m.LocationID = %2 "
                          "AND m.ItemClassificationID = %3), %4, %5, '')")
        .arg(col, loc, cls, ofClass, ofLocation);
}

QString invKind(InvLinks links)
{
    switch (links) {
    case InvLinks::Location: return QStringLiteral("INVLOC");
    case InvLinks::Classification: return QStringLiteral("CLASS");
    case InvLinks::Pair: break;
    }
    return QStringLiteral("INVPAIR");
}

// The location's cost center.
QString locationDept(const QString &loc)
{
    return QStringLiteral("(SELECT MIN(NULLIF(TRIM(x.CstCtr), '')) FROM CSTCTRLOCATION x WHERE x.LocationID = %1)").arg(loc);
}

// A day of an inventory source (s: ClassID, ClassName, LocationID, Amount)
// staged as the debit account against the inventory account, by location
// and class, each line on the location's cost center where its account
// takes one. A pair without both accounts is left out and listed.
void stageInventory(Connection &cn, const QString &type, const QString &day, const QString &from, const QString &where,
                    const QVariantList &params, const char *debitColumn, const QString &caption)
{
    const InvLinks links = invLinks(cn);
    const QString loc = QStringLiteral("s.LocationID"), cls = QStringLiteral("s.ClassID");
    const QString inner = QStringLiteral("SELECT s.ClassID, s.ClassName, COALESCE(s.LocationID, '') AS LocationID, s.Amount, "
                                         "%1 AS Debit_, %2 AS Inv_, %3 AS LinkDept FROM %4 s WHERE %5")
                              .arg(invAccount(links, debitColumn, loc, cls), invAccount(links, "PurchaseCode", loc, cls),
                                   locationDept(loc), from, where);
    const QString linked = QStringLiteral("SELECT t.*, %1 AS Acct, %2 AS LineDept FROM (%3) t WHERE t.Debit_ <> '' AND t.Inv_ <> ''");
    const QString kind = invKind(links);
    QVariantList pending{type, day, kind};
    pending += params;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT ?, ?, ?, %2, %3, t.ClassName, %4 FROM (%1) t WHERE t.Debit_ = '' OR t.Inv_ = ''")
                   .arg(inner,
                        links == InvLinks::Classification ? QStringLiteral("t.ClassID") : QStringLiteral("t.LocationID"),
                        links == InvLinks::Pair ? QStringLiteral("t.ClassID") : QStringLiteral("''"),
                        links == InvLinks::Classification ? QStringLiteral("t.ClassName")
                                                          : QStringLiteral("t.LocationID || ' - ' || COALESCE(t.ClassName, t.ClassID)")),
               pending);
    for (const auto &[acct, debitSide] : {std::pair{QStringLiteral("t.Debit_"), true}, std::pair{QStringLiteral("t.Inv_"), false}}) {
        const QString source = linked.arg(acct, lineDept(acct, QStringLiteral("t.LinkDept")), inner);
        pendDept(cn, type, day, source, params, QStringLiteral("LOCDEPT"), QStringLiteral("s.LocationID"), QStringLiteral("''"),
                 QStringLiteral("s.LocationID"));
        QVariantList lines{type, day};
        lines += params;
        cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                                  "SELECT ?, ?, s.Acct, '%2 - ' || MIN(s.ClassName), %3, s.LineDept FROM (%1) s "
                                  "GROUP BY s.Acct, s.LineDept, s.LocationID, s.ClassID ORDER BY s.LocationID, s.ClassID")
                       .arg(source, caption, debitSide ? QStringLiteral("SUM(s.Amount), 0") : QStringLiteral("0, SUM(s.Amount)")),
                   lines);
    }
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
    const QString inner =
        QStringLiteral("SELECT c.*, CASE WHEN %1 THEN 'CHARGEIN' ELSE 'CHARGEOUT' END AS LinkKind, "
                       "TRIM(COALESCE(CASE WHEN %1 THEN l.ChargeInAcct ELSE l.ChargeOutAcct END, '')) AS Acct, %3 AS LinkDept "
                       "FROM BILLING..tbUploadCharges c LEFT JOIN RevenueCode l ON %2 WHERE ")
            .arg(inpatient, itemLinkOf("l", "c"), revenueDept("l", "c")) +
        sourceWhere;
    const QString source = QStringLiteral("SELECT t.*, %1 AS LineDept FROM (%2) t")
                               .arg(lineDept(QStringLiteral("t.Acct"), QStringLiteral("t.LinkDept")), inner);
    // The charges this staging takes, for the other road to leave out.
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStagedCharges WHERE UploadType = ? AND TransDate = ?"), {type, day});
    QVariantList taken{type, day};
    taken += sourceParams;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStagedCharges (UploadType, TransDate, ChargeID) "
                              "SELECT ?, ?, s.ID FROM (%1) s").arg(inner),
               taken);
    QVariantList pending{type, day};
    pending += sourceParams;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT ?, ?, s.LinkKind, s.RevenueID, s.ItemID, s.ItemName, "
                              "  COALESCE(r.ItemName, s.RevenueID) || ' - ' || COALESCE(s.ItemName, '') "
                              "FROM (%1) s LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID "
                              "WHERE s.Acct = ''").arg(inner),
               pending);
    pendDept(cn, type, day, source, sourceParams, QStringLiteral("REVDEPT"), QStringLiteral("s.RevenueID"), QStringLiteral("s.ItemID"),
             QStringLiteral("s.RevenueID || ' - ' || COALESCE(s.ItemName, '')"));
    QVariantList lines{type, day};
    lines += sourceParams;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT ?, ?, s.Acct, %2, 0, SUM(s.Amount), s.LineDept FROM (%1) s "
                              "LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID "
                              "WHERE s.Acct <> '' GROUP BY s.Acct, s.LineDept%3 ORDER BY s.Acct, s.LineDept%3")
                   .arg(source,
                        grouped ? QStringLiteral("MIN(COALESCE(r.ItemName, s.RevenueID))")
                                : QStringLiteral("MIN(COALESCE(s.ItemName, r.ItemName, s.RevenueID))"),
                        grouped ? QString() : QStringLiteral(", s.RevenueID, s.ItemID")),
               lines);
    QVariantList total{type, day, arAcct, accountDept(cn, arAcct)};
    total += sourceParams;
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT ?, ?, ?, 'PATIENT CHARGES', SUM(s.Amount), 0, ? FROM (%1) s "
                              "WHERE s.Acct <> '' HAVING SUM(s.Amount) <> 0").arg(inner),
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
    // A charge already booked by the discharge road is left out.
    for (const char *type : {"1", "19"})
        stageCharges(cn, QString::fromLatin1(type), dayText(from), ar, QLatin1StringView(type) == u"19",
                     QStringLiteral("c.ChargeDate >= ? AND c.ChargeDate <= ? AND NOT ") + chargeBookedBy("'2'"),
                     {dayText(from), dayText(to)});
    return Recordset();
});

// The charges of the patients discharged on the day that the daily road has
// not booked: credited to income, and the bills' totals less what the daily
// road booked of them debited to the AR closing account.
const ProcedureDef dischargedUpload("sp_DischargedUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_DischargedUpload");
    const QString ar = cn.Open(QStringLiteral("SELECT ARAcct FROM sys")).text(QStringLiteral("ARAcct")).trimmed();
    const QString discharged = QStringLiteral("c.IDNum IN (SELECT IDNum FROM BILLING..tbUploadDischarges WHERE DischargeDate = ?)");
    const QString daily = chargeBookedBy("'1', '19'");
    stageCharges(cn, QStringLiteral("2"), dayText(day), ar, false, discharged + QStringLiteral(" AND NOT ") + daily, {dayText(day)});
    // The debit is the bills' totals, so an incomplete bill shows as a difference.
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = '2' AND Description = 'PATIENT CHARGES' "
                              "AND TransDate = ?"), {dayText(day)});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT '2', ?, ?, 'DISCHARGED PATIENTS', t.Bills - t.Booked, 0, ? FROM ("
                              "  SELECT (SELECT COALESCE(SUM(BillTotal), 0) FROM BILLING..tbUploadDischarges WHERE DischargeDate = ?) AS Bills, "
                              "  (SELECT COALESCE(SUM(c.Amount), 0) FROM BILLING..tbUploadCharges c WHERE %1 AND %2) AS Booked, "
                              "  (SELECT COUNT(*) FROM BILLING..tbUploadDischarges WHERE DischargeDate = ?) AS Bills_) t "
                              "WHERE t.Bills_ > 0 AND (t.Bills <> t.Booked OR EXISTS (SELECT 1 FROM tbUploadStaging "
                              "  WHERE UploadType = '2' AND TransDate = ?))")
                   .arg(discharged, daily),
               {dayText(day), ar, accountDept(cn, ar), dayText(day), dayText(day), dayText(day), dayText(day)});
    return Recordset();
});

// The day's collections: the cash debited to the CRB closing account, each
// revenue code's collection account credited.
void stageCollections(Connection &cn, const QString &type, const QDate &day, const QString &crbAcct, bool pharmacy, bool grouped)
{
    restage(cn, type, dayText(day));
    const QString source = QStringLiteral("SELECT t.*, %1 AS LineDept FROM (SELECT s.*, TRIM(COALESCE(r.CashAcct, '')) AS Acct, "
                                          "%2 AS LinkDept FROM BILLING..tbUploadCollections s LEFT JOIN RevenueCode r ON %3 "
                                          "WHERE s.ORDate = ? AND s.Pharmacy = ?) t")
                               .arg(lineDept(QStringLiteral("t.Acct"), QStringLiteral("t.LinkDept")), revenueDept("r", "s"),
                                    itemLinkOf("r", "s"));
    const QVariantList params{dayText(day), pharmacy ? 1 : 0};
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT ?, ?, 'CASH', s.RevenueID, s.ItemID, s.ItemName, s.RevenueID || ' - ' || COALESCE(s.ItemName, '') "
                              "FROM (%1) s WHERE s.Acct = ''")
                   .arg(source),
               {type, dayText(day), dayText(day), pharmacy ? 1 : 0});
    pendDept(cn, type, dayText(day), source, params, QStringLiteral("REVDEPT"), QStringLiteral("s.RevenueID"), QStringLiteral("s.ItemID"),
             QStringLiteral("s.RevenueID || ' - ' || COALESCE(s.ItemName, '')"));
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT ?, ?, s.Acct, 'COLLECTION - ' || MIN(%1), 0, SUM(s.Amount), s.LineDept FROM (%3) s "
                              "WHERE s.Acct <> '' GROUP BY s.Acct, s.LineDept%2 ORDER BY s.Acct, s.LineDept%2")
                   .arg(grouped ? QStringLiteral("s.RevenueID") : QStringLiteral("s.RefNum"),
                        grouped ? QStringLiteral(", s.RevenueID") : QStringLiteral(", s.RefNum"), source),
               {type, dayText(day), dayText(day), pharmacy ? 1 : 0});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT ?, ?, ?, 'CASH COLLECTIONS', SUM(Credit), 0, ? FROM tbUploadStaging "
                              "WHERE UploadType = ? AND TransDate = ? HAVING SUM(Credit) <> 0"),
               {type, dayText(day), crbAcct, accountDept(cn, crbAcct), type, dayText(day)});
}

const ProcedureDef collectionUpload("sp_CollectionUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_CollectionUpload");
    stageCollections(cn, QStringLiteral("4"), day, a.trimmed(1), false, false);
    // The grouped road is staged beside it; its pending codes are the same.
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = '20' AND TransDate = ?"), {dayText(day)});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT '20', TransDate, Code, MIN(Description), SUM(Debit), SUM(Credit), COALESCE(Dept, '') "
                              "FROM tbUploadStaging WHERE UploadType = '4' AND TransDate = ? "
                              "GROUP BY TransDate, Code, COALESCE(Dept, ''), Debit = 0 ORDER BY MIN(ID)"),
               {dayText(day)});
    return Recordset();
});

const ProcedureDef pharmacyCollectionUpload("sp_PharmacyCollectionUpload", [](Connection &cn, const Args &a) {
    stageCollections(cn, QStringLiteral("15"), requireDate(a, 0, "sp_PharmacyCollectionUpload"), a.trimmed(1), true, true);
    return Recordset();
});

// Stock issued on the day by location and item class: retail issues to cost
// of sales, consumption to expense, both out of the inventory account.
const ProcedureDef stockIssuance("sp_Upload_Inv_StockIssuance_Daily", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_Upload_Inv_StockIssuance_Daily");
    const bool retail = a.trimmed(2).compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
    const QString type = retail ? QStringLiteral("13") : QStringLiteral("14");
    restage(cn, type, dayText(day));
    stageInventory(cn, type, dayText(day), QStringLiteral("INVENTORY..tbUploadStockIssues"),
                   QStringLiteral("s.IssueDate = ? AND s.Retail = ?"), {dayText(day), retail ? 1 : 0},
                   retail ? "CostCode" : "ExpenseCode", QStringLiteral("STOCK ISSUED"));
    return Recordset();
});

const ProcedureDef cosUpload("sp_COSUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_COSUpload");
    restage(cn, QStringLiteral("11"), dayText(day));
    stageInventory(cn, QStringLiteral("11"), dayText(day), QStringLiteral("INVENTORY..tbUploadCostOfSales"),
                   QStringLiteral("s.SaleDate = ?"), {dayText(day)}, "CostCode", QStringLiteral("COST OF SALES"));
    return Recordset();
});

// Readers' fees of the day: carved out of the revenue code's income (the
// outpatient account of its row in Revenue Codes: a reading carries no
// admission) on its cost center, and owed to the readers on the readers'
// fee payable account.
const ProcedureDef readersFeeUpload("sp_ReadersFeeUpload", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "sp_ReadersFeeUpload");
    restage(cn, QStringLiteral("21"), dayText(day));
    const QString payable = cn.Open(QStringLiteral("SELECT ParamValue FROM PARAMETERS WHERE Code = 'READERSFEEAPCODE' "
                                                   "ORDER BY Client DESC LIMIT 1"))
                                .text(QStringLiteral("ParamValue")).trimmed();
    const QString source = QStringLiteral("SELECT t.*, %1 AS LineDept FROM (SELECT s.*, '' AS ItemID, "
                                          "TRIM(COALESCE(r.ChargeOutAcct, '')) AS Acct, NULLIF(TRIM(r.Dept), '') AS LinkDept "
                                          "FROM BILLING..tbUploadReadersFee s LEFT JOIN RevenueCode r ON r.RevenueID = s.RevenueID "
                                          "AND r.ItemID = '' WHERE s.ResultDate = ?) t")
                               .arg(lineDept(QStringLiteral("t.Acct"), QStringLiteral("t.LinkDept")));
    cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                              "SELECT DISTINCT '21', ?, 'CHARGEOUT', s.RevenueID, '', r.ItemName, 'READERS FEE - ' || s.RevenueID "
                              "FROM (%1) s LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID WHERE s.Acct = ''")
                   .arg(source),
               {dayText(day), dayText(day)});
    pendDept(cn, QStringLiteral("21"), dayText(day), source, {dayText(day)}, QStringLiteral("REVDEPT"), QStringLiteral("s.RevenueID"),
             QStringLiteral("''"), QStringLiteral("'READERS FEE - ' || s.RevenueID"));
    if (payable.isEmpty()) {
        cn.Execute(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) "
                                  "SELECT '21', ?, 'PARAM', 'READERSFEEAPCODE', '', '', 'READERS FEE PAYABLE ACCOUNT' "
                                  "WHERE EXISTS (SELECT 1 FROM BILLING..tbUploadReadersFee WHERE ResultDate = ?)"),
                   {dayText(day), dayText(day)});
        return Recordset();
    }
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT '21', ?, s.Acct, 'READERS FEE - ' || s.RevenueID, SUM(s.Amount), 0, s.LineDept FROM (%1) s "
                              "WHERE s.Acct <> '' GROUP BY s.Acct, s.LineDept, s.RevenueID ORDER BY s.RevenueID")
                   .arg(source),
               {dayText(day), dayText(day)});
    cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                              "SELECT '21', ?, ?, 'READERS FEE PAYABLE', 0, SUM(Debit), ? FROM tbUploadStaging "
                              "WHERE UploadType = '21' AND TransDate = ? HAVING SUM(Debit) <> 0"),
               {dayText(day), payable, accountDept(cn, payable), dayText(day)});
    return Recordset();
});

// The month's depreciation by category and fixed-asset department, dated
// the month's last day, the expense on the department's cost center.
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
    for (const auto &[acct, debitSide] : {std::pair{QStringLiteral("l.DepCode"), true}, std::pair{QStringLiteral("l.AccDepCode"), false}}) {
        const QString source =
            QStringLiteral("SELECT t.*, %1 AS LineDept FROM (SELECT s.*, COALESCE(s.DeptID, '') AS FADept, TRIM(%2) AS Acct, "
                           "(SELECT MIN(NULLIF(TRIM(f.CstCtr), '')) FROM FADepartmentCstCtr f WHERE f.DeptID = s.DeptID) AS LinkDept "
                           "FROM FIXEDASSET..tbUploadDepreciation s JOIN FACategoryLink l ON l.CategoryID = s.CategoryID "
                           "WHERE s.Period = ? AND TRIM(COALESCE(l.DepCode, '')) <> '' AND TRIM(COALESCE(l.AccDepCode, '')) <> '') t")
                .arg(lineDept(QStringLiteral("t.Acct"), QStringLiteral("t.LinkDept")), acct);
        pendDept(cn, QStringLiteral("25"), day, source, {period}, QStringLiteral("FADEPT"), QStringLiteral("s.FADept"), QStringLiteral("''"),
                 QStringLiteral("'DEPARTMENT ' || s.FADept"));
        cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit, Dept) "
                                  "SELECT '25', ?, s.Acct, 'DEPRECIATION - ' || MIN(s.CategoryName), %2, s.LineDept FROM (%1) s "
                                  "GROUP BY s.Acct, s.LineDept, s.CategoryID, s.FADept ORDER BY s.CategoryID, s.FADept")
                       .arg(source, debitSide ? QStringLiteral("SUM(s.Amount), 0") : QStringLiteral("0, SUM(s.Amount)")),
                   {day, period});
    }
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

// The pending codes of the kinds given that still lack their link; with a
// day, that day's only (what the console retrieved, whatever other days of
// the kinds are staged at other workstations).
Recordset pendingOf(Connection &cn, const QString &types, const Args &a, int dayArg)
{
    // The account an inventory line of the pending row's type debits.
    const auto inv = [](InvLinks links, const QString &loc, const QString &cls) {
        return QStringLiteral("(CASE p.UploadType WHEN '14' THEN %1 ELSE %2 END = '' OR %3 = '')")
            .arg(invAccount(links, "ExpenseCode", loc, cls), invAccount(links, "CostCode", loc, cls),
                 invAccount(links, "PurchaseCode", loc, cls));
    };
    const QString p = QStringLiteral("p.RevenueID"), none = QStringLiteral("''");
    QVariantList params;
    QString day;
    if (a.has(dayArg)) {
        day = QStringLiteral(" AND p.TransDate = ?");
        params << dayText(requireDate(a, dayArg, "sp_CheckUpload"));
    }
    return cn.Open(QStringLiteral(
        "SELECT p.RevenueID, p.ItemID, p.ItemName, p.Description FROM tbUploadPending p "
        "WHERE p.UploadType IN (%1)%7 AND CASE p.LinkKind "
        "  WHEN 'REV' THEN TRIM(COALESCE((SELECT r.GLCode FROM BUILD_FILE..tbCoRevenueCode r WHERE r.RevenueID = p.RevenueID), '')) = '' "
        "  WHEN 'CHARGEIN' THEN TRIM(COALESCE((SELECT r.ChargeInAcct FROM RevenueCode r WHERE %2), '')) = '' "
        "  WHEN 'CHARGEOUT' THEN TRIM(COALESCE((SELECT r.ChargeOutAcct FROM RevenueCode r WHERE %2), '')) = '' "
        "  WHEN 'CASH' THEN TRIM(COALESCE((SELECT r.CashAcct FROM RevenueCode r WHERE %2), '')) = '' "
        "  WHEN 'REVDEPT' THEN NOT EXISTS (SELECT 1 FROM RevenueCode r WHERE r.RevenueID = p.RevenueID "
        "      AND r.ItemID IN (p.ItemID, '') AND TRIM(COALESCE(r.Dept, '')) <> '') "
        "  WHEN 'CLASS' THEN %3 "
        "  WHEN 'INVLOC' THEN %4 "
        "  WHEN 'INVPAIR' THEN %5 "
        "  WHEN 'LOCDEPT' THEN %6 IS NULL "
        "  WHEN 'FA' THEN NOT EXISTS (SELECT 1 FROM FACategoryLink l WHERE l.CategoryID = p.RevenueID "
        "      AND TRIM(COALESCE(l.DepCode, '')) <> '' AND TRIM(COALESCE(l.AccDepCode, '')) <> '') "
        "  WHEN 'FADEPT' THEN NOT EXISTS (SELECT 1 FROM FADepartmentCstCtr f WHERE f.DeptID = p.RevenueID "
        "      AND TRIM(COALESCE(f.CstCtr, '')) <> '') "
        "  WHEN 'PARAM' THEN NOT EXISTS (SELECT 1 FROM PARAMETERS WHERE Code = p.RevenueID AND TRIM(COALESCE(ParamValue, '')) <> '') "
        "  ELSE 1 = 1 END ORDER BY p.ID")
                       .arg(types, itemLinkOf("r", "p"), inv(InvLinks::Classification, none, p), inv(InvLinks::Location, p, none),
                            inv(InvLinks::Pair, p, QStringLiteral("p.ItemID")), locationDept(p), day),
                   params);
}

// Each check takes, beside the values it is called with, the day the
// console retrieved (the upload type first for sp_CheckUpload, which serves
// several): without it, every day's pending codes of its types.
const ProcedureDef checkUpload("sp_CheckUpload", [](Connection &cn, const Args &a) {
    if (a.has(1)) {
        // The grouped collections are staged beside the others, under their codes.
        const int type = a.trimmed(0).toInt();
        return pendingOf(cn, type == 20 ? QStringLiteral("'4', '20'") : QStringLiteral("'%1'").arg(type), a, 1);
    }
    return pendingOf(cn, QStringLiteral("'1', '19', '4', '20', '15', '21', '12', '29'"), a, 99);
});
const ProcedureDef checkDischarged("sp_CheckUpload_Discharged", [](Connection &cn, const Args &a) {
    return pendingOf(cn, QStringLiteral("'2'"), a, 0);
});
const ProcedureDef checkCOS("sp_CheckUpload_COS", [](Connection &cn, const Args &a) {
    requireDate(a, 0, "sp_CheckUpload_COS");
    return pendingOf(cn, QStringLiteral("'11'"), a, 0);
});
const ProcedureDef checkWD("sp_CheckUpload_WD", [](Connection &cn, const Args &a) {
    return pendingOf(cn, QStringLiteral("'13', '14'"), a, 0);
});
const ProcedureDef checkDepreciation("sp_CheckUpload_Depreciation", [](Connection &cn, const Args &a) {
    return pendingOf(cn, QStringLiteral("'25'"), a, 0);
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
    orl::server::addMigration(chargeRoads);
    orl::server::addMigration(costCenters);
    orl::server::declareNotCodes(costCenters, {
        {"INVENTORY.tbUploadStockIssues", "LocationID", "the inventory's location, linked through CSTCTRLOCATION"},
        {"INVENTORY.tbUploadCostOfSales", "LocationID", "the inventory's location, linked through CSTCTRLOCATION"},
        {"FIXEDASSET.tbUploadDepreciation", "DeptID", "the fixed assets' department, linked through FADepartmentCstCtr"},
    });
    orl::server::addMigration(costCentersDemo);
    orl::server::addMigration(collectionAccountsDemo);
    orl::server::addMigration(pendingApart);
    orl::server::declareNotCodes(chargeRoads, {
        {"tbUploadStagedCharges", "ChargeID", "a row of the billing charges"},
    });
    for (const ProcedureDef *p : {&incomeUpload, &dischargedUpload, &collectionUpload, &pharmacyCollectionUpload, &stockIssuance,
                                  &cosUpload, &readersFeeUpload, &depreciationUpload, &uploadReport, &uploadReportCOS,
                                  &uploadReportDetail, &checkUpload, &checkDischarged, &checkCOS, &checkWD, &checkDepreciation,
                                  &loadLogFile, &dischargesIncomplete, &recomputeIn, &recomputeOut, &patientSearch})
        orl::db::Registry::add(*p);
}

// The hospital system's code tables as the link windows read them (revenue
// codes and their items, business classes, cards, depository banks,
// charge-slip suffixes, companies, AR codes), the books' link tables of those
// codes, and the server procedures the link windows call. Every value reaches
// the statements bound.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

// The link table of the revenue codes kept only the cash account of a code
// until now; it becomes the table of code rows (ItemID '') and item rows,
// keeping the rows it holds as code rows.
const orl::server::MigrationDef revenueLinks("2380_hospital_revenue_links", R"SQL(
CREATE TABLE RevenueCode_links (
    RevenueID TEXT NOT NULL COLLATE CI,
    ItemID TEXT NOT NULL DEFAULT '' COLLATE CI,
    ChargeInAcct TEXT COLLATE CI,
    ChargeOutAcct TEXT COLLATE CI,
    CashAcct TEXT COLLATE CI,
    Dept TEXT COLLATE CI,
    RFAmountPercent INTEGER,
    RFAmountFixed INTEGER,
    Classification TEXT,
    DiscAcct TEXT COLLATE CI,
    PRIMARY KEY (RevenueID, ItemID)
);
INSERT INTO RevenueCode_links (RevenueID, ItemID, CashAcct) SELECT RevenueID, '', CashAcct FROM RevenueCode;
DROP TABLE RevenueCode;
ALTER TABLE RevenueCode_links RENAME TO RevenueCode;

-- The receivable account of each business class of the hospital's companies.
CREATE TABLE tbMOLT_Acct_CodeLink (
    PCode TEXT NOT NULL COLLATE CI PRIMARY KEY,
    ACode TEXT COLLATE CI,
    Description TEXT,
    AcctTitle TEXT
);

-- The hospital system's own tables.
CREATE TABLE BUILD_FILE.tbCoRevenueCode (
    RevenueID TEXT NOT NULL COLLATE CI PRIMARY KEY,
    ItemName TEXT,
    RecordStatus TEXT,
    GLCode TEXT COLLATE CI
);
CREATE TABLE BUILD_FILE.tbCoRevenueItem (
    RevenueID TEXT NOT NULL COLLATE CI,
    ItemID TEXT NOT NULL COLLATE CI,
    Description TEXT,
    Status TEXT,
    IncomeCode TEXT COLLATE CI,
    PRIMARY KEY (RevenueID, ItemID)
);
CREATE TABLE BUILD_FILE.tbCoBusinessClass (
    Code TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Description TEXT,
    Status INTEGER
);
CREATE TABLE BUILD_FILE.tbCoCard (
    CardID TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Card TEXT,
    Status INTEGER
);
CREATE TABLE BUILD_FILE.tbCoBank (
    BankID TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Description TEXT,
    Acct TEXT COLLATE CI,
    Status TEXT
);
CREATE TABLE BUILD_FILE.tbCoChargeSlipSuffix (
    Suffix TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Location TEXT,
    CstCtr TEXT COLLATE CI
);
CREATE TABLE BUILD_FILE.tbCoCompany (
    AccountNum TEXT NOT NULL COLLATE CI PRIMARY KEY,
    Company TEXT,
    ARGL TEXT COLLATE CI,
    Status TEXT
);
CREATE TABLE BUILD_FILE.tbCoARCode (
    ARCode TEXT NOT NULL COLLATE CI PRIMARY KEY,
    ARDescription TEXT,
    DebitCode TEXT COLLATE CI,
    CreditCode TEXT COLLATE CI,
    Income TEXT
);
)SQL");

// Sample rows for the tables revenueLinks creates, so that migration has to come first. They cover
// the cases the procedures below must handle: LB has items and a code link, US has neither, LB002
// has no link row, CORP is a class without an account link, and C002 is a company with an empty
// account.
const orl::server::MigrationDef revenueLinksDemo("2381_demo_hospital_codes", R"SQL(
INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, RecordStatus, GLCode) VALUES
 ('LB', 'LABORATORY', 'A', '4030'),
 ('XR', 'X-RAY', 'A', '4040'),
 ('US', 'ULTRASOUND', 'A', ''),
 ('RB', 'ROOM AND BOARD', 'A', '4010'),
 ('ER', 'EMERGENCY ROOM', 'A', NULL),
 ('MD', 'PROFESSIONAL FEES', 'A', ''),
 ('OR', 'OPERATING ROOM', 'I', '4050');
INSERT INTO BUILD_FILE.tbCoRevenueItem (RevenueID, ItemID, Description, Status, IncomeCode) VALUES
 ('LB', 'LB001', 'COMPLETE BLOOD COUNT', 'A', '4030'),
 ('LB', 'LB002', 'URINALYSIS', 'A', NULL),
 ('LB', 'LB003', 'FASTING BLOOD SUGAR', 'I', '4030'),
 ('XR', 'XR001', 'CHEST PA', 'A', '4040'),
 ('XR', 'XR002', 'SKULL APL', 'A', NULL);
INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept, RFAmountPercent, RFAmountFixed) VALUES
 ('LB', '', '4030', '4030', '1010', 'LAB', NULL, NULL),
 ('XR', '', '4040', '4040', '1010', 'RAD', 100000, 15000000),
 ('LB', 'LB001', '4030', '4030', '1010', 'LAB', NULL, NULL);
INSERT INTO BUILD_FILE.tbCoBusinessClass (Code, Description, Status) VALUES
 ('HMO', 'HEALTH MAINTENANCE ORGANIZATIONS', 1),
 ('CORP', 'CORPORATE ACCOUNTS', 1),
 ('GOV', 'GOVERNMENT AGENCIES', 0),
 ('INS', 'INSURANCE COMPANIES', NULL);
INSERT INTO tbMOLT_Acct_CodeLink (PCode, ACode, Description, AcctTitle) VALUES
 ('HMO', '1110', 'HEALTH MAINTENANCE ORGANIZATIONS', 'Accounts Receivable - Health Maintenance Organizations');
INSERT INTO BUILD_FILE.tbCoCard (CardID, Card, Status) VALUES
 ('1', 'VISA', 1), ('2', 'MASTERCARD', 1), ('3', 'DINERS CLUB', 0);
INSERT INTO BUILD_FILE.tbCoBank (BankID, Description, Acct, Status) VALUES
 ('01', 'HARBOR SAVINGS BANK - CURRENT', '1020', 'A'),
 ('02', 'HARBOR SAVINGS BANK - SAVINGS', '1021', 'A'),
 ('03', 'CALDERON COMMERCIAL BANK', '1022', 'I');
INSERT INTO BUILD_FILE.tbCoChargeSlipSuffix (Suffix, Location, CstCtr) VALUES
 ('L', 'LABORATORY', 'LAB'), ('R', 'RADIOLOGY', 'RAD'), ('P', 'PHARMACY', ''), ('N', 'NURSING STATION', NULL);
INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, ARGL, Status) VALUES
 ('C001', 'MERIDIAN HEALTH PLAN', '1110', 'A'),
 ('C002', 'HARBOR SHIPPING CORP.', '', 'A'),
 ('C003', 'NATIONAL HEALTH INSURANCE', '1120', 'I');
INSERT INTO BUILD_FILE.tbCoARCode (ARCode, ARDescription, DebitCode, CreditCode, Income) VALUES
 ('PHIC', 'NATIONAL HEALTH INSURANCE', '1120', '1100', 'D'),
 ('HMO', 'HMO CHARGES', '1110', '1100', 'I'),
 ('EMP', 'EMPLOYEE CHARGES', '1130', '1100', '');
)SQL",
                                                   true);

// Takes the argument through Args::text; the company class procedures use Args::trimmed instead,
// so both tables they write get the same trimmed key.
QString text(const Args &a, int i) { return a.text(i); }

// Wraps a change count as a result of one row and one column, so a caller reads it the way it
// reads a query.
Recordset rowsAffected(int n)
{
    return Recordset({QStringLiteral("RowsAffected")}, {QStringLiteral("INTEGER")}, {{QVariant(n)}});
}

// One row per hospital revenue code with the links of its code row and its
// own income account. A code has items when the item table lists any.
const ProcedureDef revenueCodes("Codes_RevenueCode", [](Connection &cn, const Args &) {
    // The ItemID = '' test stands in the join, not in a WHERE clause. There it picks the code row
    // alone, so LB comes once although LB001 has a link row too, and a code without links, such as
    // US, still comes with nulls. In a WHERE clause it would drop the unlinked codes. EXISTS looks
    // at items of any status, and inactive codes such as OR are listed with their RecordStatus.
    return cn.Open(QStringLiteral(
        "SELECT r.RevenueID, r.ItemName, "
        "CASE WHEN EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRevenueItem i WHERE i.RevenueID = r.RevenueID) "
        "THEN 'Y' ELSE 'N' END AS RWith, r.RecordStatus, "
        "l.ChargeInAcct, l.ChargeOutAcct, l.CashAcct, l.Dept, l.RFAmountPercent, l.RFAmountFixed, "
        "l.Classification, l.DiscAcct, r.GLCode AS IncomeCode, a.Description AS IncomeDesc "
        "FROM BUILD_FILE.tbCoRevenueCode r "
        "LEFT JOIN RevenueCode l ON l.RevenueID = r.RevenueID AND l.ItemID = '' "
        "LEFT JOIN ACCTCODE a ON a.Code = r.GLCode "
        "ORDER BY r.RevenueID"));
});

// The items of one revenue code with their link rows and their income account.
const ProcedureDef itemCodes("Codes_ItemCodes", [](Connection &cn, const Args &a) {
    // An item shows only its own link row and does not fall back on the code row: for LB, LB001
    // comes with its accounts while LB002 and LB003 come with nulls, although LB itself is linked.
    // Inactive items are listed too, told apart by Status. A revenue code without items gives no
    // rows.
    return cn.Open(QStringLiteral(
                       "SELECT i.ItemID, i.ItemID AS Code, i.Description, "
                       "l.ChargeInAcct, l.ChargeOutAcct, l.CashAcct, l.Dept, l.RFAmountPercent, l.RFAmountFixed, "
                       "l.DiscAcct, i.IncomeCode, a.Description AS IncomeDesc, i.Status "
                       "FROM BUILD_FILE.tbCoRevenueItem i "
                       "LEFT JOIN RevenueCode l ON l.RevenueID = i.RevenueID AND l.ItemID = i.ItemID "
                       "LEFT JOIN ACCTCODE a ON a.Code = i.IncomeCode "
                       "WHERE i.RevenueID = ? ORDER BY i.ItemID"),
                   {text(a, 0)});
});

// The income account of one item; the number of items changed comes back.
const ProcedureDef updateItemIncome("Codes_UpdateItemIncomeCodes", [](Connection &cn, const Args &a) {
    // The arguments come as revenue code, item, account, but the account is bound first because
    // SET precedes WHERE. An item not on file gives 0, and no row is added for it.
    return rowsAffected(cn.Execute(
        QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueItem SET IncomeCode = ? WHERE RevenueID = ? AND ItemID = ?"),
        {text(a, 2), text(a, 0), text(a, 1)}));
});

// The description and receivable account of one business class, found by its trimmed code, as the
// update below stores it.
const ProcedureDef loadCompanyARClass("sp_Load_CompanyARClass", [](Connection &cn, const Args &a) {
    // The class table leads the join: a class without a link, such as CORP, returns its
    // description with a null ARGL, while a link whose class is missing returns nothing.
    return cn.Open(QStringLiteral("SELECT b.Description AS BusinessClass, l.ACode AS ARGL "
                                  "FROM BUILD_FILE.tbCoBusinessClass b "
                                  "LEFT JOIN tbMOLT_Acct_CodeLink l ON l.PCode = b.Code WHERE b.Code = ?"),
                   {a.trimmed(0)});
});

// The class's link, its description kept with the class; a class the
// hospital's table lacks is added, active.
const ProcedureDef updateCompanyARClass("sp_Update_CompanyARClass", [](Connection &cn, const Args &a) {
    // One trimmed code keys both tables. If the two statements used different forms of it, the
    // load above could not join the class to its link.
    const QString code = a.trimmed(0);
    const QString description = a.trimmed(1);
    // An update that touches no row means the class is new, and only then is it inserted with
    // status 1. A class already on file keeps its status, so saving GOV leaves it at 0.
    if (cn.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoBusinessClass SET Description = ? WHERE Code = ?"),
                   {description, code}) == 0)
        cn.Execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoBusinessClass (Code, Description, Status) VALUES (?, ?, 1)"),
                   {code, description});
    // The link is tested separately from the class, since one can exist without the other: saving
    // CORP for the first time updates its class row but inserts its link. An update replaces the
    // account and title even with blanks.
    if (cn.Execute(QStringLiteral("UPDATE tbMOLT_Acct_CodeLink SET ACode = ?, Description = ?, AcctTitle = ? WHERE PCode = ?"),
                   {a.trimmed(2), description, a.trimmed(3), code}) == 0)
        cn.Execute(QStringLiteral("INSERT INTO tbMOLT_Acct_CodeLink (PCode, ACode, Description, AcctTitle) VALUES (?, ?, ?, ?)"),
                   {code, a.trimmed(2), description, a.trimmed(3)});
    return Recordset();
});

const ProcedureDef loadCompanyARCode("sp_Load_CompanyARCode", [](Connection &cn, const Args &a) {
    // The left join keeps a company whose account is blank or not in the chart: C002 returns its
    // name with a null account description. Status is not tested, so the inactive C003 is found as
    // well.
    return cn.Open(QStringLiteral("SELECT c.Company, c.ARGL, acc.Description FROM BUILD_FILE.tbCoCompany c "
                                  "LEFT JOIN ACCTCODE acc ON acc.Code = c.ARGL WHERE c.AccountNum = ?"),
                   {text(a, 0)});
});

const ProcedureDef loadARCode("sp_Load_ARCode", [](Connection &cn, const Args &a) {
    // The chart of accounts is joined twice, once for each side: for HMO, d names account 1110 and
    // c names 1100. A side whose account is not in the chart gets a null name and the AR code
    // still comes back.
    return cn.Open(QStringLiteral("SELECT r.ARDescription, r.DebitCode AS DrCode, d.Description AS DrName, "
                                  "r.CreditCode AS CrCode, c.Description AS CrName, r.Income "
                                  "FROM BUILD_FILE.tbCoARCode r LEFT JOIN ACCTCODE d ON d.Code = r.DebitCode "
                                  "LEFT JOIN ACCTCODE c ON c.Code = r.CreditCode WHERE r.ARCode = ?"),
                   {text(a, 0)});
});

// Adds the AR code or changes it.
const ProcedureDef updateARCode("sp_Update_ARCode", [](Connection &cn, const Args &a) {
    // The code, argument 0, goes last because it fills the WHERE of the update and the last column
    // of the insert. One list serves both statements, so a change in the column order of either
    // must be made in the other and here.
    const QVariantList v{text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 0)};
    // No row updated means the code is not on file yet, and the insert follows. All four fields
    // are overwritten, so a caller has to pass the values it wants kept.
    if (cn.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoARCode SET ARDescription = ?, DebitCode = ?, CreditCode = ?, "
                                  "Income = ? WHERE ARCode = ?"),
                   v) == 0)
        cn.Execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoARCode (ARDescription, DebitCode, CreditCode, Income, ARCode) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   v);
    return Recordset();
});

// A depository bank's name, account and status; "NEW" adds a bank under the
// next free number (two digits at least). The code saved comes back.
const ProcedureDef updateBank("spCash_UpdateBank", [](Connection &cn, const Args &a) {
    // Not const, because "NEW" is replaced below by the number given out, and that number is
    // returned.
    QString code = text(a, 0);
    // Only an exact capital "A" makes the bank active; a blank, a lower-case "a" or other text is
    // stored as "I".
    const QString status = text(a, 3) == QStringLiteral("A") ? QStringLiteral("A") : QStringLiteral("I");
    // The word is matched in either case, so no bank can be saved under the code NEW itself.
    if (code.compare(QStringLiteral("NEW"), Qt::CaseInsensitive) == 0) {
        // The highest number is found here and not by a MAX in the query because the codes are
        // text, where "9" sorts after "10". Inactive banks count too, so their numbers are not
        // given out again.
        Recordset rs = cn.Open(QStringLiteral("SELECT BankID FROM BUILD_FILE.tbCoBank"));
        // Starting from zero gives the first bank of an empty table the code "01".
        qint64 top = 0;
        for (; !rs.eof(); rs.MoveNext()) {
            bool ok = false;
            // Leading zeros do not matter, "03" reads as 3. A code that is not a whole number
            // leaves ok false and is passed over.
            const qint64 n = rs.text(QStringLiteral("BankID")).trimmed().toLongLong(&ok);
            if (ok && n > top)
                top = n;
        }
        // Keeps new codes within nine digits: 999999999 is the last one given out, and once it is
        // on file the next request is refused before anything is written.
        if (top >= 999999999)
            throw orl::AppError(orl::kOwnFirstNumber, QStringLiteral("spCash_UpdateBank"),
                                QStringLiteral("The depository bank codes are used up."));
        // The number after the highest, padded to two digits: 3 gives "04", 9 gives "10" and 99
        // gives "100", since the width is a minimum. Gaps are not filled, so banks 01 and 05 lead
        // to "06".
        code = QStringLiteral("%1").arg(top + 1, 2, 10, QLatin1Char('0'));
        cn.Execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoBank (BankID, Description, Acct, Status) VALUES (?, ?, ?, ?)"),
                   {code, text(a, 1), text(a, 2), status});
    } else if (cn.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoBank SET Description = ?, Acct = ?, Status = ? "
                                         "WHERE BankID = ?"),
                          {text(a, 1), text(a, 2), status, code}) == 0) {
        // A code other than "NEW" that is not on file is added under the code the caller gave,
        // without numbering or padding.
        cn.Execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoBank (BankID, Description, Acct, Status) VALUES (?, ?, ?, ?)"),
                   {code, text(a, 1), text(a, 2), status});
    }
    // For "NEW" this is the only way the caller learns which number the bank received; otherwise
    // it gets back the code it sent.
    return Recordset({QStringLiteral("BankID")}, {QStringLiteral("TEXT")}, {{QVariant(code)}});
});

} // namespace

// The definitions above are local to this file and take effect only through this function, which
// hands over the migrations, the column declarations and the procedures.
void orl_register_hospital_codelinks()
{
    orl::server::addMigration(revenueLinks);
    // Each entry names a column holding an account or cost center of the books, with the label of
    // the place it belongs to. A new column of that sort in revenueLinks belongs in this list.
    orl::server::declareCodeColumns(revenueLinks, {
        {orl::server::CodeKind::Account, "RevenueCode", "ChargeInAcct", "Revenue Codes"},
        {orl::server::CodeKind::Account, "RevenueCode", "ChargeOutAcct", "Revenue Codes"},
        {orl::server::CodeKind::Account, "RevenueCode", "DiscAcct", "Revenue Codes"},
        {orl::server::CodeKind::CostCenter, "RevenueCode", "Dept", "Revenue Codes"},
        {orl::server::CodeKind::Account, "BUILD_FILE.tbCoRevenueItem", "IncomeCode", "Revenue Items"},
        {orl::server::CodeKind::Account, "tbMOLT_Acct_CodeLink", "ACode", "A.R. Company Codes"},
        {orl::server::CodeKind::Account, "BUILD_FILE.tbCoRevenueCode", "GLCode", "Revenue Codes"},
        {orl::server::CodeKind::Account, "BUILD_FILE.tbCoBank", "Acct", "Depository Banks"},
        {orl::server::CodeKind::CostCenter, "BUILD_FILE.tbCoChargeSlipSuffix", "CstCtr", "Charge Slip Suffix"},
        {orl::server::CodeKind::Account, "BUILD_FILE.tbCoCompany", "ARGL", "AR Company Codes"},
        {orl::server::CodeKind::Account, "BUILD_FILE.tbCoARCode", "DebitCode", "AR Codes"},
        {orl::server::CodeKind::Account, "BUILD_FILE.tbCoARCode", "CreditCode", "AR Codes"},
    });
    // Columns whose names could pass for codes of the books but hold something else, each with its
    // reason.
    orl::server::declareNotCodes(revenueLinks, {
        {"tbMOLT_Acct_CodeLink", "AcctTitle", "the account's name as the link shows it"},
        {"BUILD_FILE.tbCoBank", "BankID", "the hospital's own bank code, not a bank of the books"},
        {"BUILD_FILE.tbCoCompany", "AccountNum", "the company's account number at the hospital"},
        {"BUILD_FILE.tbCoBusinessClass", "Code", "the business classes' own key"},
    });
    orl::server::addMigration(revenueLinksDemo);
    // A procedure defined above is registered only if it is listed here, so a new one must be
    // added to the list.
    for (const ProcedureDef *p : {&revenueCodes, &itemCodes, &updateItemIncome, &loadCompanyARClass,
                                  &updateCompanyARClass, &loadCompanyARCode, &loadARCode, &updateARCode, &updateBank})
        orl::db::Registry::add(*p);
}

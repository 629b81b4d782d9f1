// Tables of the application core and program settings, and the hospital
// tables the core reads.
#include "platform/server/Schema.h"
#include "server/core/CodeColumns.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {
using orl::server::MigrationDef;

const MigrationDef sysTable("0100_core_sys", R"SQL(
CREATE TABLE SYS (
    Company TEXT COLLATE CI, Address1 TEXT COLLATE CI,
    APAcct TEXT COLLATE CI, VATCode TEXT COLLATE CI, Vatable TEXT COLLATE CI,
    SW_CVNO TEXT, sw_CheckNo TEXT, sw_ChkPrint TEXT, sw_APVPrint TEXT, sw_APVNo TEXT,
    Client TEXT COLLATE CI, YearType TEXT COLLATE CI,
    ProfitLoss TEXT COLLATE CI, CashInBank TEXT COLLATE CI, CSHAcct TEXT COLLATE CI,
    sw_Compare TEXT, SW_BegPage TEXT, sw_link TEXT, sw_wDirect TEXT, SW_CV TEXT,
    ApprovedBy TEXT, CDBClerk TEXT COLLATE CI, CDBClerkName TEXT, PostedBy TEXT, VerifiedBy TEXT,
    WTax TEXT COLLATE CI, EWTax TEXT COLLATE CI, MonthEnd TEXT,
    CRBAcct TEXT COLLATE CI, ARAcct TEXT COLLATE CI,
    APPeriod TEXT, GLPeriod TEXT, CDBPeriod TEXT,
    PreparedBy TEXT, apnontrade TEXT COLLATE CI, rptpdStart TEXT, rptpdEnd TEXT,
    RetainedEarning TEXT COLLATE CI, AEAcct TEXT COLLATE CI, payAcct TEXT COLLATE CI, FixedAsset TEXT COLLATE CI,
    Voucher TEXT, PFV TEXT, CVNo INTEGER, CheckNo INTEGER, CreditMemo INTEGER, DebitMemo TEXT,
    CRBBatch INTEGER, ARBatch INTEGER
);
-- The one row exists from the creation of the books; the program never adds or removes it.
INSERT INTO SYS (Company, Address1, Client, YearType, sw_CheckNo, sw_ChkPrint, sw_APVPrint, sw_APVNo,
                 sw_Compare, sw_wDirect, SW_CV, SW_CVNO, SW_BegPage, sw_link, MonthEnd,
                 APPeriod, GLPeriod, CDBPeriod, rptpdStart, rptpdEnd,
                 Voucher, PFV, CVNo, CheckNo, CreditMemo, DebitMemo, CRBBatch, ARBatch)
VALUES ('', '', '', 'CALENDAR', '0', '0', '0', '1', '0', '0', '1', '0', '0', '0', '0',
        substr(getdate(), 1, 4) || substr(getdate(), 6, 2), substr(getdate(), 1, 4) || substr(getdate(), 6, 2),
        substr(getdate(), 1, 4) || substr(getdate(), 6, 2), substr(getdate(), 1, 4) || substr(getdate(), 6, 2),
        substr(getdate(), 1, 4) || substr(getdate(), 6, 2), '0', '0', 1, 1, 1, '0', 0, 0);

CREATE TABLE PARAMETERS (
    Code TEXT NOT NULL COLLATE CI,
    ParamValue TEXT,
    Description TEXT,
    Client TEXT COLLATE CI
);
CREATE INDEX PARAMETERS_Code ON PARAMETERS (Code);

CREATE TABLE ACCESSTYPES (
    Sequence INTEGER,
    AccessID TEXT NOT NULL COLLATE CI UNIQUE,
    Description TEXT
);
CREATE TABLE ACCESS (
    UserID TEXT NOT NULL COLLATE CI,
    AccessID TEXT NOT NULL COLLATE CI,
    CanAccess INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, AccessID)
);

CREATE TABLE tbUserLogs (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmployeeCode TEXT COLLATE CI,
    Application TEXT COLLATE CI,
    Activity TEXT,
    LogDate TEXT NOT NULL
);
CREATE INDEX tbUserLogs_Date ON tbUserLogs (LogDate, EmployeeCode);
CREATE TABLE tbAuditLog (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmployeeCode TEXT COLLATE CI,
    Module TEXT COLLATE CI,
    Account TEXT COLLATE CI,
    Document TEXT COLLATE CI,
    Action TEXT,
    LogDate TEXT NOT NULL
);

CREATE TABLE tbBIRRegistration (
    TIN TEXT, RegisteredName TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT, TradeName TEXT,
    Address1 TEXT, Address2 TEXT, RDOCode TEXT, Representative TEXT, RepresentativeTitle TEXT,
    RepresentativeTIN TEXT, ZipCode TEXT
);

-- The hospital system's user table. Passwords are kept only as salted
-- one-way hashes; the department code says who may open the books.
CREATE TABLE PASSWORD.tbPasswordMain (
    EmployeeID TEXT NOT NULL COLLATE CI PRIMARY KEY,
    LastName TEXT, FirstName TEXT, MiddleName TEXT,
    DeptCode TEXT COLLATE CI,
    UserRights TEXT,
    PasswordHash TEXT, PasswordSalt TEXT, HashIterations INTEGER,
    FailedAttempts INTEGER NOT NULL DEFAULT 0
);

-- A row source for the server clock; it must never be empty.
CREATE TABLE PATIENT_DATA.tbhospitalinfo (
    HospitalName TEXT, Address TEXT
);
INSERT INTO PATIENT_DATA.tbhospitalinfo (HospitalName, Address) VALUES ('', '');
)SQL");

const MigrationDef accessTypes("0101_core_accesstypes", R"SQL(
INSERT INTO ACCESSTYPES (Sequence, AccessID, Description) VALUES
 (1, 'AP', 'Accounts Payable Book'),
 (2, 'CDB', 'Cash Disbursement Book'),
 (3, 'AR', 'Accounts Receivable Book'),
 (4, 'CRB', 'Cash Receipts Book'),
 (5, 'JV', 'Journal Voucher Book'),
 (6, 'GL', 'General Ledger'),
 (7, 'COA', 'Chart of Accounts'),
 (8, 'PER', 'Periods'),
 (9, 'CC', 'Cost Centers'),
 (10, 'VEND', 'Vendors'),
 (11, 'EQ', 'Equity'),
 (12, 'UL', 'User Logs'),
 (13, 'HLINK', 'Hospital Links'),
 (14, 'LINK3', 'Links'),
 (15, 'LINK7', 'Links'),
 (16, 'AV', 'AP Verification'),
 (17, 'AP7', 'AP Approval');
)SQL");

// The rights' descriptions as User Settings lists them, each saying what the
// box grants (books made before keep their rows and get the new texts).
const MigrationDef accessTypeDescriptions("0102_core_accesstypes_descriptions", R"SQL(
UPDATE ACCESSTYPES SET Description = 'Payroll Links (File Maintenance)' WHERE AccessID = 'LINK3';
UPDATE ACCESSTYPES SET Description = 'Inventory Classification Links (File Maintenance)' WHERE AccessID = 'LINK7';
UPDATE ACCESSTYPES SET Description = 'View Only: no entries or changes in the books' WHERE AccessID = 'AV';
)SQL");

// The administrator password that guards Program Settings and User Settings
// is one salted hash in the books, written at the first start and afterwards
// only by the command line. Wrong log-in passwords are counted per typed code
// (see the login guard's key below), with the time before which the code is
// refused.
const MigrationDef loginTables("0110_core_login", R"SQL(
CREATE TABLE tbAdminPassword (
    ID INTEGER NOT NULL PRIMARY KEY CHECK (ID = 1),
    PasswordHash TEXT NOT NULL,
    SetDate TEXT NOT NULL
);
CREATE TABLE PASSWORD.tbLoginGuard (
    UserCode TEXT NOT NULL COLLATE CI PRIMARY KEY,
    FailedAttempts INTEGER NOT NULL DEFAULT 0,
    LockedUntil TEXT
);
)SQL");

// The codes once counted under their own text (perhaps a password typed into
// the wrong box) are removed.
const MigrationDef loginGuardCodes("0112_core_login_guard_codes", R"SQL(
DELETE FROM PASSWORD.tbLoginGuard WHERE UserCode NOT IN (SELECT EmployeeID FROM PASSWORD.tbPasswordMain);
ALTER TABLE PASSWORD.tbLoginGuard ADD COLUMN LastFailure TEXT;
)SQL");

// Books made before the password moved into them kept it in a file beside
// them; its hash is taken over once and the file removed, so deleting a file
// can no longer reset the password.
const MigrationDef adminPasswordFile("0111_core_admin_password_file", [](orl::db::Connection &cn) {
    // Books on a server have no folder, so nothing beside them: a file of
    // that name in the working folder is nobody's password.
    if (cn.dataFolder().isEmpty())
        return;
    const QString path = QDir(cn.dataFolder()).filePath(QStringLiteral("admin-password"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString record = QString::fromLatin1(f.read(4096)).trimmed();
    f.close();
    // pbkdf2-sha256$iterations$salt$hash
    const QStringList parts = record.split(u'$');
    if (parts.size() == 4 && parts[0] == QStringLiteral("pbkdf2-sha256") && parts[1].toInt() > 0 &&
        !parts[2].isEmpty() && !parts[3].isEmpty())
        cn.Execute(QStringLiteral("INSERT INTO tbAdminPassword (ID, PasswordHash, SetDate) VALUES (1, ?, ?)"),
                   {record, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    QFile::remove(path);
});
// Each typed code, whether it names a user or nobody, keeps its own count of
// wrong passwords under a keyed hash of the code, never the code itself: a
// code that names nobody is counted, refused and kept waiting exactly as a
// user's is, so no answer tells which codes exist. The key is the books' own,
// made once; the counts under the earlier keys mean nothing now and go.
orl::server::Migration loginGuardKeyed()
{
    orl::server::Migration m;
    m.id = QStringLiteral("0113_core_login_guard_keyed");
    m.sql = QStringLiteral(R"SQL(
DELETE FROM PASSWORD.tbLoginGuard;
CREATE TABLE PASSWORD.tbLoginGuardKey (
    ID INTEGER NOT NULL PRIMARY KEY CHECK (ID = 1),
    GuardKey TEXT NOT NULL
);
)SQL");
    m.code = [](orl::db::Connection &cn) {
        QByteArray key(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / 4);
        cn.Execute(QStringLiteral("INSERT INTO PASSWORD..tbLoginGuardKey (ID, GuardKey) VALUES (1, ?)"),
                   {QString::fromLatin1(key.toHex())});
    };
    return m;
}
} // namespace

void orl_register_core_schema()
{
    orl::server::addMigration(sysTable);
    orl::server::declareCodeColumns(sysTable, {
        {orl::server::CodeKind::Account, "SYS", "APAcct"},
        {orl::server::CodeKind::Account, "SYS", "VATCode"},
        {orl::server::CodeKind::Account, "SYS", "CSHAcct"},
        {orl::server::CodeKind::Account, "SYS", "WTax"},
        {orl::server::CodeKind::Account, "SYS", "EWTax"},
        {orl::server::CodeKind::Account, "SYS", "CRBAcct"},
        {orl::server::CodeKind::Account, "SYS", "ARAcct"},
        {orl::server::CodeKind::Account, "SYS", "RetainedEarning"},
        {orl::server::CodeKind::Account, "SYS", "ProfitLoss"},
        {orl::server::CodeKind::Account, "SYS", "AEAcct"},
        {orl::server::CodeKind::Account, "SYS", "payAcct"},
        {orl::server::CodeKind::Account, "SYS", "apnontrade"},
        {orl::server::CodeKind::Account, "SYS", "FixedAsset"},
    });
    orl::server::declareCodeSettings(sysTable, {
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "CapitalGoodsInputTaxCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "PurchaseDiscountCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "FreeGoodsCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "FreeGoodsFACode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "DonationCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "DischargeCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "DrPayableCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "DRPAYABLEPHIC", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "DrWTaxCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "CostOfServiceCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "ReadersFeeCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "ReadersFeeAPCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "AdvancesToSupplierCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "AdvancesToEmployeeCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "StaleChecksAPCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "PFHandlingCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "PFBankChargeCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "PFHouseCaseCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "DepreciationCode", "ParamValue"},
        {orl::server::CodeKind::Account, "PARAMETERS", "Code", "STOCKWDACCT", "ParamValue"},
        {orl::server::CodeKind::Vendor, "PARAMETERS", "Code", "BIRVendorID", "ParamValue"},
    });
    orl::server::declareNotCodes(sysTable, {
        {"SYS", "CashInBank", "the group of the cash-in-bank accounts, not an account"},
        {"PARAMETERS", "Code", "the name of a setting"},
        {"tbAuditLog", "Account", "the audit line's record of what was touched, kept as written"},
        {"PASSWORD.tbPasswordMain", "DeptCode", "the hospital department of a member of staff, not a cost center"},
    });
    orl::server::addMigration(accessTypes);
    orl::server::addMigration(accessTypeDescriptions);
    orl::server::addMigration(loginTables);
    orl::server::addMigration(adminPasswordFile);
    orl::server::addMigration(loginGuardCodes);
    orl::server::addMigration(loginGuardKeyed());
}

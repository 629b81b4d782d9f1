// The cashier's side in BILLING as the bank deposit reads and writes it: the
// day's collections by cash-on-hand item, the deposit slips and the deposited
// cash on hand of a day, and the type-12 chain that turns a saved day into
// the cash receipts book's bank-deposit batch.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Registry.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QDate>

#include <optional>
#include <utility>

namespace {
using namespace orl::server::core;

const orl::server::MigrationDef depositSchema("0820_bank_deposits", R"SQL(
-- The cash-on-hand items of the cashier and what each collected, by day.
CREATE TABLE BILLING.tbCashCOH (
    COHID TEXT NOT NULL COLLATE CI PRIMARY KEY, Description TEXT, SortOrder INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE BILLING.tbCashCollections (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, COHID TEXT NOT NULL COLLATE CI, CollectionDate TEXT NOT NULL,
    RefNum TEXT COLLATE CI, Amount INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BILLING.tbCashCollections_Date ON tbCashCollections (CollectionDate);
CREATE TABLE BILLING.tbCashDepositSlips (
    DepositSlip INTEGER PRIMARY KEY AUTOINCREMENT, DepositDate TEXT NOT NULL, BankID TEXT COLLATE CI,
    Amount INTEGER NOT NULL DEFAULT 0, Encoder TEXT COLLATE CI, RefNum TEXT, CollectionDate TEXT,
    LineNo INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BILLING.tbCashDepositSlips_Date ON tbCashDepositSlips (DepositDate);
CREATE TABLE BILLING.tbCashDepositCOH (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, depdate TEXT NOT NULL, COHID TEXT COLLATE CI,
    BegBalance INTEGER NOT NULL DEFAULT 0, Collection INTEGER NOT NULL DEFAULT 0,
    Deposited INTEGER NOT NULL DEFAULT 0, EndBalance INTEGER NOT NULL DEFAULT 0, CollectionDate TEXT
);
CREATE INDEX BILLING.tbCashDepositCOH_Date ON tbCashDepositCOH (depdate);
-- The staging lines of an upload until its posting makes them a batch.
CREATE TABLE tbUploadStaging (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, UploadType TEXT NOT NULL COLLATE CI, TransDate TEXT,
    Code TEXT COLLATE CI, Description TEXT, Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE REPORTS.tbRepUploadLog (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, ReportType TEXT COLLATE CI, UploadNo TEXT, UploadDate TEXT,
    TransDate TEXT, UserName TEXT COLLATE CI
);
)SQL");

// A day of the cashier's collections: yesterday's, so the deposit of it is
// entered today.
const orl::server::MigrationDef depositDemo("0821_bank_deposits_demo", [](Connection &cn) {
    const QString day = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbCashCOH (COHID, Description, SortOrder) VALUES "
                              "('CASH', 'CASH COLLECTIONS', 1), ('CHECK', 'CHECK COLLECTIONS', 2)"));
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbCashCollections (COHID, CollectionDate, RefNum, Amount) VALUES "
                              "('CASH', ?, 'OR-100231', 125000000), ('CASH', ?, 'OR-100232', 48050000), "
                              "('CHECK', ?, 'OR-100233', 90000000)"),
               {day, day, day});
}, true);

// The day's lines per cash-on-hand item: what was saved for the day, else the
// item's balance carried from the last saved day and the day's collection;
// then, in the order saved, the day's saved lines of no item (rows the
// cashier added), so that a reopened day shows all it holds. Beside them, for
// an item, the carried balance and the collection as the books hold them now
// (a deposit saved since for a day before changes what is carried).
Recordset cohLines(Connection &cn, const QDate &day)
{
    const QString carried = QStringLiteral(
        "(SELECT COALESCE(SUM(x.Amount), 0) FROM BILLING..tbCashCollections x "
        "    WHERE x.COHID = c.COHID AND x.CollectionDate < ?) "
        "  - (SELECT COALESCE(SUM(y.Deposited), 0) FROM BILLING..tbCashDepositCOH y "
        "    WHERE y.COHID = c.COHID AND y.depdate < ?)");
    const QString collected = QStringLiteral(
        "(SELECT COALESCE(SUM(x.Amount), 0) FROM BILLING..tbCashCollections x "
        "    WHERE x.COHID = c.COHID AND x.CollectionDate = ?)");
    return cn.Open(QStringLiteral(
        "SELECT COHID, Description, CollectionDate, BegBalance, Collection, Deposited, EndBalance, CarriedBalance, "
        "DayCollection FROM ("
        "SELECT 0 AS Part, c.SortOrder AS SortOrder, c.COHID AS SortID, 0 AS SavedID, "
        "  c.COHID, c.Description, ? AS CollectionDate, "
        "  COALESCE(s.BegBalance, %1) AS BegBalance, COALESCE(s.Collection, %2) AS Collection, "
        "  COALESCE(s.Deposited, 0) AS Deposited, s.EndBalance, %1 AS CarriedBalance, %2 AS DayCollection "
        "FROM BILLING..tbCashCOH c LEFT JOIN BILLING..tbCashDepositCOH s ON s.COHID = c.COHID AND s.depdate = ? "
        "UNION ALL "
        "SELECT 1, 0, '', s.ID, s.COHID, '', s.CollectionDate, s.BegBalance, s.Collection, s.Deposited, s.EndBalance, "
        "  NULL, NULL "
        "FROM BILLING..tbCashDepositCOH s WHERE s.depdate = ? "
        "  AND NOT EXISTS (SELECT 1 FROM BILLING..tbCashCOH c WHERE c.COHID = s.COHID)"
        ") ORDER BY Part, SortOrder, SortID, SavedID").arg(carried, collected),
        {dayText(day), dayText(day), dayText(day), dayText(day), dayText(day), dayText(day), dayText(day), dayText(day), dayText(day)});
}

const ProcedureDef slipsByDate("spCash_DepositSlips_ByDate", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 0, "spCash_DepositSlips_ByDate");
    return cn.Open(QStringLiteral("SELECT s.BankID AS Code, b.Description, s.RefNum, s.CollectionDate, s.Amount, "
                                  "s.DepositSlip FROM BILLING..tbCashDepositSlips s "
                                  "LEFT JOIN BANK b ON CAST(b.BankId AS TEXT) = s.BankID "
                                  "WHERE s.DepositDate = ? ORDER BY s.LineNo, s.DepositSlip"),
                   {dayText(day)});
});

const ProcedureDef cohByDate("spCash_DepositCOH_ByDate", [](Connection &cn, const Args &a) {
    return cohLines(cn, requireDate(a, 0, "spCash_DepositCOH_ByDate"));
});

// Slip id (blank when new), amount, deposit date, bank, encoder, reference,
// collection date, row number, collection date again.
const ProcedureDef updateSlip("spCash_Update_DepositSlip_Batch", [](Connection &cn, const Args &a) {
    requireArityTooMany(a, {9}, "spCash_Update_DepositSlip_Batch");
    const QDate day = requireDate(a, 2, "spCash_Update_DepositSlip_Batch");
    const QDate collected = a.date(6);
    const QVariant id = a.integerOrNull(0);
    orl::db::Params values{dayText(day), a.trimmed(3), QVariant::fromValue(a.money(1)), a.trimmed(4), a.text(5),
                           collected.isValid() ? QVariant(dayText(collected)) : QVariant(), a.integer(7)};
    // A new slip leaves its id to the key, which draws it (a Null key is
    // refused outright by a server).
    const bool isNew = id.isNull();
    if (!isNew)
        values.prepend(id);
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbCashDepositSlips (%1DepositDate, BankID, Amount, Encoder, "
                              "RefNum, CollectionDate, LineNo) VALUES (%2?, ?, ?, ?, ?, ?, ?)")
                   .arg(isNew ? QString() : QStringLiteral("DepositSlip, "), isNew ? QString() : QStringLiteral("?, ")),
               values);
    return Recordset();
});

// Deposit date, COH id, beginning, collection, deposited, ending, collection date.
const ProcedureDef updateCOH("spCash_Update_DepositCOH_Batch", [](Connection &cn, const Args &a) {
    requireArityTooMany(a, {7}, "spCash_Update_DepositCOH_Batch");
    const QDate day = requireDate(a, 0, "spCash_Update_DepositCOH_Batch");
    const QDate collected = a.date(6);
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbCashDepositCOH (depdate, COHID, BegBalance, Collection, Deposited, "
                              "EndBalance, CollectionDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {dayText(day), a.trimmed(1), QVariant::fromValue(a.money(2)), QVariant::fromValue(a.money(3)),
                QVariant::fromValue(a.money(4)), QVariant::fromValue(a.money(5)),
                collected.isValid() ? QVariant(dayText(collected)) : QVariant()});
    return Recordset();
});

// The day's staging of the bank deposit: each bank's cash account takes what
// was deposited into it, the cash on hand gives up the whole. Only the day's
// own staging is replaced: another day staged elsewhere is that day's.
const ProcedureDef bankDepositUpload("sp_BankDeposit_Upload", [](Connection &cn, const Args &a) {
    using orl::server::core::refuse;
    const QDate day = requireDate(a, 0, "sp_BankDeposit_Upload");
    cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType IN ('12', '29') AND TransDate = ?"), {dayText(day)});
    Recordset banks = cn.Open(QStringLiteral("SELECT s.BankID, MIN(b.BankId) AS OnFile, MIN(b.Acct) AS Acct, "
                                             "MIN(b.Description) AS Description, SUM(s.Amount) AS Amount "
                                             "FROM BILLING..tbCashDepositSlips s "
                                             "LEFT JOIN BANK b ON CAST(b.BankId AS TEXT) = s.BankID "
                                             "WHERE s.DepositDate = ? GROUP BY s.BankID ORDER BY MIN(b.Acct), s.BankID"),
                              {dayText(day)});
    Money total;
    for (; !banks.eof(); banks.MoveNext()) {
        const QString bank = banks.text(QStringLiteral("BankID")).trimmed();
        // A bank deleted at another workstation since the slip was typed.
        if (banks.Fields(QStringLiteral("OnFile")).IsNull())
            refuse(QStringLiteral("Bank %1 of the deposit is no longer on file. Nothing was saved.").arg(bank));
        const QString acct = banks.text(QStringLiteral("Acct")).trimmed();
        if (acct.isEmpty())
            refuse(QStringLiteral("Bank %1 (%2) of the deposit has no cash account. Nothing was saved.")
                       .arg(bank, banks.text(QStringLiteral("Description")).trimmed()));
        const Money amount = banks.money(QStringLiteral("Amount"));
        const std::optional<Money> sum = total.plus(amount);
        if (!sum)
            refuse(QStringLiteral("With this amount the total would be too large."));
        total = *sum;
        for (const char *type : {"12", "29"})
            cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                                      "VALUES (?, ?, ?, ?, ?, 0)"),
                       {QString::fromLatin1(type), dayText(day), acct, QStringLiteral("DEPOSIT - ") + banks.text(QStringLiteral("Description")),
                        QVariant::fromValue(amount)});
    }
    if (total != Money()) {
        const QString cash = cn.Open(QStringLiteral("SELECT CSHAcct FROM sys")).text(QStringLiteral("CSHAcct")).trimmed();
        // Without it the credit would go to no account at all.
        if (cash.isEmpty())
            refuse(QStringLiteral("The GL Bank Code of the system settings is empty: the deposit has no cash on hand "
                                  "account to credit. Nothing was saved."));
        for (const char *type : {"12", "29"})
            cn.Execute(QStringLiteral("INSERT INTO tbUploadStaging (UploadType, TransDate, Code, Description, Debit, Credit) "
                                      "VALUES (?, ?, ?, 'CASH ON HAND DEPOSITED', 0, ?)"),
                       {QString::fromLatin1(type), dayText(day), cash, QVariant::fromValue(total)});
    }
    return Recordset();
});

QString bookOf(const QString &type)
{
    if (type == u"12" || type == u"4" || type == u"15" || type == u"20")
        return QStringLiteral("CRB");
    if (type == u"1" || type == u"2" || type == u"19")
        return QStringLiteral("AR");
    return QStringLiteral("JV");
}

// The day a staging of the type carries: the day itself, but the month's
// last day for the month's depreciation.
QString stagedDay(const QString &type, const QDate &day)
{
    return dayText(type == u"25" ? QDate(day.year(), day.month(), day.daysInMonth()) : day);
}

// What a batch of the type is called in its book.
QString nameOf(const QString &type)
{
    static const std::pair<const char *, const char *> names[] = {
        {"1", "DAILY CHARGES"}, {"19", "DAILY CHARGES (GROUPED BY REVENUE)"}, {"2", "DISCHARGED PATIENT"},
        {"4", "CASHIER COLLECTION"}, {"20", "CASHIER COLLECTION (GROUPED BY REVENUE)"}, {"15", "PHARMACY CASH COLLECTION"},
        {"29", "BANK DEPOSIT"}, {"12", "BANK DEPOSIT"}, {"13", "INVENTORY STOCK ISSUANCE (RETAIL)"},
        {"14", "INVENTORY STOCK ISSUANCE (CONSUMPTION)"}, {"11", "COST OF SALES"}, {"10", "PAYROLL"},
        {"21", "READERS FEE"}, {"25", "DEPRECIATION"}};
    for (const auto &[t, name] : names)
        if (type == QLatin1StringView(t))
            return QString::fromLatin1(name);
    return QStringLiteral("UPLOAD TYPE %1").arg(type);
}

// The staging set of the type and day becomes the batch of the type's book
// dated the day; an unposted batch of the same day and type is replaced, a
// posted one refused. A day's bank deposit reaches the books by one road
// only: a batch of the other road, posted or not, refuses this one.
const ProcedureDef exportReport("sp_ExportReport", [](Connection &cn, const Args &a) {
    using orl::server::core::refuse;
    const QString type = a.trimmed(0);
    const QDate day = requireDate(a, 1, "sp_ExportReport");
    const QString book = bookOf(type);
    const QString period = day.toString(QStringLiteral("yyyyMM"));
    const QString bookCode = book == u"CRB" ? QStringLiteral("CR") : book;
    if (!cn.Open(QStringLiteral("SELECT 1 FROM GL WHERE Period = ? AND BatchType = ? LIMIT 1"), {period, bookCode}).eof())
        refuse(QStringLiteral("The month of %1 is closed.").arg(dayText(day)));
    if (type == u"12" || type == u"29") {
        const bool intoCRB = type == u"12";
        Recordset other = cn.Open(QStringLiteral("SELECT Batch FROM %1 WHERE BatchDate = ? AND BatchType = ? "
                                                 "AND COALESCE(Cancelled, 0) = 0").arg(intoCRB ? u"JV" : u"CRB"),
                                  {dayText(day), intoCRB ? QStringLiteral("29") : QStringLiteral("12")});
        if (!other.eof())
            refuse(QStringLiteral("The deposits of %1 are already in the %2 book as batch %3. Nothing was saved.")
                       .arg(dayText(day), intoCRB ? QStringLiteral("JV") : QStringLiteral("CRB"), other.text(QStringLiteral("Batch"))));
    }
    Recordset old = cn.Open(QStringLiteral("SELECT Batch, Posted FROM %1 WHERE BatchDate = ? AND BatchType = ? "
                                           "AND COALESCE(Cancelled, 0) = 0").arg(book),
                            {dayText(day), type});
    QString batch;
    for (; !old.eof(); old.MoveNext()) {
        if (old.Fields(QStringLiteral("Posted")).toInt() != 0)
            refuse(QStringLiteral("The batch of %1 is already posted.").arg(dayText(day)));
        batch = old.text(QStringLiteral("Batch"));
        cn.Execute(QStringLiteral("DELETE FROM %1DT WHERE Batch = ?").arg(book), {batch});
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(book), {batch});
    }
    if (batch.isEmpty()) {
        const QString fn = book == u"CRB" ? QStringLiteral("fn_NewCRBNum") : book == u"AR" ? QStringLiteral("fn_NewARNum")
                                                                                            : QStringLiteral("fn_NewJVNum");
        batch = cn.Open(QStringLiteral("SELECT dbo.%1() AS Batch FROM sys").arg(fn)).text(QStringLiteral("Batch"));
    }
    Recordset sums = cn.Open(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) AS D, COALESCE(SUM(Credit), 0) AS C "
                                            "FROM tbUploadStaging WHERE UploadType = ? AND TransDate = ?"), {type, stagedDay(type, day)});
    const Money debits = sums.money(QStringLiteral("D")), credits = sums.money(QStringLiteral("C"));
    cn.Execute(QStringLiteral("INSERT INTO %1 (Batch, BatchDate, Period, BatchType, Total, Debits, Credits, Particular, "
                              "Encoder, Posted, TransDate, Cancelled, ReportDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?)")
                   .arg(book),
               {batch, dayText(day), period, type, QVariant::fromValue(debits), QVariant::fromValue(debits),
                QVariant::fromValue(credits), QStringLiteral("%1 OF %2").arg(nameOf(type), dayText(day)), a.trimmed(2),
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), dayText(day)});
    return Recordset();
});

// The staging lines of the type and day, with their cost centers, become the
// batch's lines; that staging is used up.
const ProcedureDef exportARCR("sp_Export_ARCR", [](Connection &cn, const Args &a) {
    const QString type = a.trimmed(0);
    const QDate day = requireDate(a, 1, "sp_Export_ARCR");
    const QString book = bookOf(type);
    Recordset h = cn.Open(QStringLiteral("SELECT Batch, Period FROM %1 WHERE BatchDate = ? AND BatchType = ? AND Posted = 0 "
                                         "AND COALESCE(Cancelled, 0) = 0").arg(book),
                          {dayText(day), type});
    if (h.eof())
        orl::server::core::refuse(QStringLiteral("No batch of %1 to fill.").arg(dayText(day)));
    const QString batch = h.text(QStringLiteral("Batch")), period = h.text(QStringLiteral("Period"));
    // A link may name an account or a cost center deleted since: the batch
    // would post to it. Only the lines this batch takes are its concern;
    // another day staged elsewhere is refused at its own posting.
    Recordset off = cn.Open(QStringLiteral("SELECT s.Code, s.Description FROM tbUploadStaging s WHERE s.UploadType = ? "
                                           "AND s.TransDate = ? AND COALESCE(s.Code, '') <> '' "
                                           "AND NOT EXISTS (SELECT 1 FROM ACCTCODE a WHERE a.Code = s.Code) ORDER BY s.ID LIMIT 1"),
                            {type, stagedDay(type, day)});
    if (!off.eof())
        throw orl::AppError(50000, QStringLiteral("sp_Export_ARCR"),
                            QStringLiteral("Account %1 (%2) is no longer in the chart of accounts. Nothing was posted.")
                                .arg(off.text(QStringLiteral("Code")), off.text(QStringLiteral("Description"))));
    Recordset offCenter = cn.Open(QStringLiteral("SELECT s.Dept, s.Description FROM tbUploadStaging s WHERE s.UploadType = ? "
                                                 "AND s.TransDate = ? AND COALESCE(s.Dept, '') <> '' "
                                                 "AND NOT EXISTS (SELECT 1 FROM CSTCTR c WHERE c.CstCtr = s.Dept) ORDER BY s.ID LIMIT 1"),
                                  {type, stagedDay(type, day)});
    if (!offCenter.eof())
        throw orl::AppError(50000, QStringLiteral("sp_Export_ARCR"),
                            QStringLiteral("Cost center %1 (%2) is no longer on file. Nothing was posted.")
                                .arg(offCenter.text(QStringLiteral("Dept")), offCenter.text(QStringLiteral("Description"))));
    cn.Execute(QStringLiteral("DELETE FROM %1DT WHERE Batch = ?").arg(book), {batch});
    cn.Execute(QStringLiteral("INSERT INTO %1DT (Batch, SeqNo, Period, Code, Acct, Dept, BatchDate, ReportDate, Description, "
                              "Debit, Credit, Posted) SELECT ?, ROW_NUMBER() OVER (ORDER BY ID), ?, Code, Code, "
                              "Dept, ?, ?, Description, Debit, Credit, 0 FROM tbUploadStaging "
                              "WHERE UploadType = ? AND TransDate = ?")
                   .arg(book),
               {batch, period, dayText(day), dayText(day), type, stagedDay(type, day)});
    // The bank deposit is staged for both of its roads; posting by one uses it up for both.
    if (type == u"12" || type == u"29")
        cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType IN ('12', '29') AND TransDate = ?"), {dayText(day)});
    else
        cn.Execute(QStringLiteral("DELETE FROM tbUploadStaging WHERE UploadType = ? AND TransDate = ?"),
                   {type, stagedDay(type, day)});
    return Recordset();
});

// The slips of the days between the two dates, for the daily deposits report.
const ProcedureDef reportDeposits("sp_Report_DailyCashDeposit", [](Connection &cn, const Args &a) {
    const QDate from = requireDate(a, 0, "sp_Report_DailyCashDeposit"), to = requireDate(a, 1, "sp_Report_DailyCashDeposit");
    return cn.Open(QStringLiteral("SELECT s.DepositDate, s.BankID AS Code, b.Description, s.RefNum, s.CollectionDate, s.Amount "
                                  "FROM BILLING..tbCashDepositSlips s LEFT JOIN BANK b ON CAST(b.BankId AS TEXT) = s.BankID "
                                  "WHERE s.DepositDate >= ? AND s.DepositDate <= ? ORDER BY s.DepositDate, s.LineNo"),
                   {dayText(from), dayText(to)});
});

// Type, upload number, day, employee.
const ProcedureDef saveLogFile("spUpload_SaveLogFile", [](Connection &cn, const Args &a) {
    const QDate day = requireDate(a, 2, "spUpload_SaveLogFile");
    cn.Execute(QStringLiteral("INSERT INTO REPORTS..tbRepUploadLog (ReportType, UploadNo, UploadDate, TransDate, UserName) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {a.trimmed(0), a.trimmed(1), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                dayText(day), a.trimmed(3)});
    return Recordset();
});
} // namespace

void orl_register_bank_deposit()
{
    orl::server::addMigration(depositSchema);
    orl::server::declareCodeColumns(depositSchema, {
        {orl::server::CodeKind::Bank, "BILLING.tbCashDepositSlips", "BankID", "Bank Deposit"},
    });
    orl::server::declareNotCodes(depositSchema, {
        {"tbUploadStaging", "Code", "upload rows before posting: the upload refuses a code no longer on file"},
    });
    orl::server::addMigration(depositDemo);
    orl::db::Registry::add(slipsByDate);
    orl::db::Registry::add(cohByDate);
    orl::db::Registry::add(updateSlip);
    orl::db::Registry::add(updateCOH);
    orl::db::Registry::add(bankDepositUpload);
    orl::db::Registry::add(exportReport);
    orl::db::Registry::add(exportARCR);
    orl::db::Registry::add(saveLogFile);
    orl::db::Registry::add(reportDeposits);
}

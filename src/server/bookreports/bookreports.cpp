// What the period reports of the books read, prepared by the server before
// the template opens.
//
// The detailed AP and cash disbursement books are laid out one line per
// journal line of the month's documents that are not cancelled; the rows
// of a month are replaced whole at each preparation, so two users printing
// the same month read the same rows.
//
// The check-status reports list the checks as they stood on a day: the
// checks written up to that day and not cleared by then (mode 2), the
// checks cleared in the month (mode 3) or staled in it (mode 4). These rows
// are kept per workstation session (`fn_WorkSession()`), since the
// templates that read them know only the session, not the month.
#include "platform/base/AppError.h"
#include "server/core/CodeColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "server/checkinquiry/checkinquiry.h"
#include "server/checks/checks.h"
#include "server/core/standin_util.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef bookReportsStore("0800_bookreports_work_rows", R"SQL(
CREATE TABLE tbRptAPBook (
    Period TEXT NOT NULL COLLATE CI,
    LineNo INTEGER NOT NULL,
    Voucher TEXT COLLATE CI, VoucherDate TEXT, VendorID TEXT COLLATE CI, Payee TEXT, Particular TEXT,
    SeqNo INTEGER, Code TEXT COLLATE CI, AcctName TEXT, Description TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Period, LineNo)
);
CREATE TABLE tbRptCDBook (
    Period TEXT NOT NULL COLLATE CI,
    LineNo INTEGER NOT NULL,
    CVNo TEXT COLLATE CI, CVDate TEXT, VendorID TEXT COLLATE CI, Payee TEXT, Particular TEXT, CheckNo TEXT,
    SeqNo INTEGER, Code TEXT COLLATE CI, AcctName TEXT, Description TEXT,
    Debit INTEGER NOT NULL DEFAULT 0, Credit INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Period, LineNo)
);
CREATE TABLE tbRptOutCheck (
    Session TEXT NOT NULL,
    Mode TEXT NOT NULL,
    Period TEXT COLLATE CI, AsOf TEXT,
    CheckId INTEGER, BankId INTEGER, BankName TEXT, GlBank TEXT COLLATE CI,
    CVNo TEXT COLLATE CI, CheckNo TEXT COLLATE CI, ChkDate TEXT, Payee TEXT,
    Amount INTEGER NOT NULL DEFAULT 0, DateCleared TEXT, DateStaled TEXT
);
CREATE INDEX tbRptOutCheck_Session ON tbRptOutCheck (Session);
)SQL");

QString bookReportsSession(const Connection &cn)
{
    return QStringLiteral("%1:%2:%3")
        .arg(QSysInfo::machineHostName())
        .arg(QCoreApplication::applicationPid())
        .arg(quintptr(&cn), 0, 16);
}

const FunctionDef bookReportsWorkSession("fn_WorkSession", [](Connection &cn, const Args &) -> QVariant {
    return bookReportsSession(cn);
}, orl::db::ServerFunction::connectionValue());

// Replaces the period's work rows of `table` by the lines `lines` selects
// (the period bound twice: its row's own and its filter), in one transaction.
Recordset bookReportsRefill(Connection &cn, const Args &a, const char *procedure, const QString &table,
                            const QString &lines)
{
    requireArity(a, {1}, procedure);
    const QString p = periodArg(a);
    orl::db::Transaction tx(cn);
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Period = ?").arg(table), {p});
    cn.Execute(lines, {p, p});
    tx.commit();
    return Recordset();
}

const ProcedureDef bookReportsAPBook("sp_Retrieve_APBook", [](Connection &cn, const Args &a) {
    return bookReportsRefill(
        cn, a, "sp_Retrieve_APBook", QStringLiteral("tbRptAPBook"),
        QStringLiteral("INSERT INTO tbRptAPBook (Period, LineNo, Voucher, VoucherDate, VendorID, Payee, Particular, "
                       "SeqNo, Code, AcctName, Description, Debit, Credit) "
                       "SELECT ?, ROW_NUMBER() OVER (ORDER BY CASE WHEN h.VoucherDate IS NULL THEN 0 ELSE 1 END, "
                       "h.VoucherDate, h.Voucher, d.SeqNo), h.Voucher, "
                       "h.VoucherDate, h.VendorID, h.Payee, h.Particular, d.SeqNo, "
                       "COALESCE(NULLIF(d.Code, ''), d.Acct), COALESCE(c.Description, ''), d.Description, d.Debit, "
                       "d.Credit "
                       "FROM AP h JOIN APDT d ON d.Voucher = h.Voucher "
                       "LEFT JOIN ACCTCODE c ON c.Code = COALESCE(NULLIF(d.Code, ''), d.Acct) "
                       "WHERE h.Period = ? AND h.Cancelled = 0"));
});

const ProcedureDef bookReportsCDBook("sp_Retrieve_CDBook", [](Connection &cn, const Args &a) {
    return bookReportsRefill(
        cn, a, "sp_Retrieve_CDBook", QStringLiteral("tbRptCDBook"),
        QStringLiteral("INSERT INTO tbRptCDBook (Period, LineNo, CVNo, CVDate, VendorID, Payee, Particular, CheckNo, "
                       "SeqNo, Code, AcctName, Description, Debit, Credit) "
                       "SELECT ?, ROW_NUMBER() OVER (ORDER BY CASE WHEN h.CVDate IS NULL THEN 0 ELSE 1 END, "
                       "h.CVDate, h.CVNo, d.SeqNo), h.CVNo, h.CVDate, h.VendorID, "
                       "h.Payee, h.Particular, "
                       "(SELECT MIN(k.CheckNo) FROM CHECKS k WHERE k.CVNo = h.CVNo AND k.Cancelled = 0), "
                       "d.SeqNo, d.Code, COALESCE(c.Description, ''), d.Description, d.Debit, d.Credit "
                       "FROM CDB h JOIN CDBDT d ON d.CVNo = h.CVNo LEFT JOIN ACCTCODE c ON c.Code = d.Code "
                       "WHERE h.Period = ? AND h.Cancelled = 0 AND d.Cancelled = 0"));
});

// (period, day, mode) from the period dialog; (period, day, mode, option,
// bank) from the check handling, where the bank narrows the list to one
// bank's checks (blank: every bank).
const ProcedureDef bookReportsOutCheck("sp_GetOutCheck", [](Connection &cn, const Args &a) {
    requireArity(a, {3, 5}, "sp_GetOutCheck");
    // The list of posted checks reads its rows at once, without a period.
    if (a.size() == 5 && (a.trimmed(2) == u"5" || a.trimmed(2) == u"6"))
        return orl::server::checkinquiry::checksToAdjust(cn, a);
    // The cashier's receipt: ('', day, "4", '', bank) lists checks, it prepares nothing.
    if (a.size() == 5 && a.trimmed(2) == u"4")
        return orl::server::checks::ReceivableChecks(cn, a.date(1), a.text(4));
    const QString p = periodArg(a);
    const QDate asOf = a.date(1);
    if (!asOf.isValid())
        refuse(QStringLiteral("The date '%1' is not valid.").arg(a.text(1)));
    const QString mode = a.trimmed(2);
    QString condition;
    if (mode == u"2")
        condition = QStringLiteral("substr(k.ChkDate, 1, 10) <= :asof AND (COALESCE(k.Date_Cleared, '') = '' OR "
                                   "substr(k.Date_Cleared, 1, 10) > :asof) AND (COALESCE(k.Date_Adjusted, '') = '' "
                                   "OR substr(k.Date_Adjusted, 1, 10) > :asof)");
    else if (mode == u"3")
        condition = QStringLiteral("substr(k.Date_Cleared, 1, 10) BETWEEN :first AND :asof");
    else if (mode == u"4")
        condition = QStringLiteral("substr(k.Date_Adjusted, 1, 10) BETWEEN :first AND :asof");
    else
        refuse(QStringLiteral("The mode '%1' is not a check status.").arg(mode));
    const QString bank = a.size() == 5 ? a.trimmed(4) : QString();
    const QString session = bookReportsSession(cn);
    const QString iso = asOf.toString(QStringLiteral("yyyy-MM-dd"));
    const QString first = QDate(asOf.year(), asOf.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
    condition.replace(QStringLiteral(":asof"), QStringLiteral("r.asof")).replace(QStringLiteral(":first"),
                                                                                   QStringLiteral("r.first"));
    orl::db::Transaction tx(cn);
    cn.Execute(QStringLiteral("DELETE FROM tbRptOutCheck WHERE Session = ?"), {session});
    cn.Execute(QStringLiteral("WITH r(asof, first, bank) AS (SELECT ?, ?, ?) "
                              "INSERT INTO tbRptOutCheck (Session, Mode, Period, AsOf, CheckId, BankId, BankName, "
                              "GlBank, CVNo, CheckNo, ChkDate, Payee, Amount, DateCleared, DateStaled) "
                              "SELECT ?, ?, ?, r.asof, k.CheckId, k.BankId, COALESCE(b.Description, ''), k.GlBank, "
                              "k.CVNo, k.CheckNo, k.ChkDate, k.Payee, k.Amount, k.Date_Cleared, k.Date_Adjusted "
                              "FROM CHECKS k CROSS JOIN r LEFT JOIN BANK b ON b.BankId = k.BankId "
                              "WHERE k.Cancelled = 0 AND (r.bank = '' OR CAST(k.BankId AS TEXT) = r.bank) AND ") +
                   condition,
               {iso, first, bank, session, mode, p});
    tx.commit();
    return Recordset();
});
} // namespace

void orl_register_bookreports_demo();
void orl_register_bookreports_hospital_audit();

void orl_register_bookreports_procedures()
{
    orl_register_bookreports_demo();
    orl_register_bookreports_hospital_audit();
    orl::server::addMigration(bookReportsStore);
    // Work rows of one print, rebuilt each time: a code there keeps nothing.
    orl::server::declareNotCodes(bookReportsStore, {
        {"tbRptAPBook", "VendorID", "work rows of one print"},
        {"tbRptAPBook", "Code", "work rows of one print"},
        {"tbRptAPBook", "AcctName", "work rows of one print"},
        {"tbRptCDBook", "VendorID", "work rows of one print"},
        {"tbRptCDBook", "Code", "work rows of one print"},
        {"tbRptCDBook", "AcctName", "work rows of one print"},
        {"tbRptOutCheck", "BankId", "work rows of one print"},
        {"tbRptOutCheck", "GlBank", "work rows of one print"},
    });
    orl::db::Registry::add(bookReportsWorkSession);
    orl::db::Registry::add(bookReportsAPBook);
    orl::db::Registry::add(bookReportsCDBook);
    orl::db::Registry::add(bookReportsOutCheck);
}

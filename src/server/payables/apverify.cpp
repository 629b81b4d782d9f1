// The stand-ins behind the checks after AP voucher entry: the view of a
// voucher with its printed number and terms, the voucher's payees and its
// ledger, the cancellation of a voucher or credit memo, and the journal
// batch that reverses a posted voucher.
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/Transaction.h"
#include "platform/server/Schema.h"
#include "server/checks/checks.h"
#include "server/core/standin_util.h"

namespace {
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef apverifyView("0920_payables_apverify_view", R"SQL(
CREATE VIEW vwAP AS
SELECT a.Voucher, a.VendorID, a.Payee, a.VoucherDate, a.DueDate, a.Particular, a.Amount, a.Period,
       a.TermsID, a.APType, a.Posted, a.Cancelled, a.ApprovedDate, a.ApprovedBy, a.Encoder, a.Reference,
       a.Trade, a.Others, a.FromRr, a.Date_Adjusted, a.Batch, a.TransDate,
       t.Terms, p.PrintVoucher
FROM AP a
LEFT JOIN AP2 p ON p.Voucher = a.Voucher
LEFT JOIN TERMS t ON t.TermsID = a.TermsID;
)SQL");

// The month of a voucher date as a period, "" when the date is missing.
QString apverifyPeriodOf(const QString &date)
{
    const QString d = date.trimmed();
    if (d.size() < 7 || d.at(4) != u'-')
        return QString();
    return d.left(4) + d.mid(5, 2);
}

// A voucher that live payments reach is no longer the voucher's own to change.
void apverifyRefusePaid(Connection &cn, const QString &voucher)
{
    Recordset paid =
        cn.Open(QStringLiteral("SELECT COALESCE(SUM(Amt_Paid), 0) FROM APCDBLive WHERE ApVoucher = ?"), {voucher});
    if (!paid.eof() && paid.Fields(0).toInt() != 0)
        refuse(QStringLiteral("AP Voucher %1 has been paid.").arg(voucher));
}

// A voucher that live credit memos or beginning balances stand on, or that an
// adjustment batch reversed, keeps its place in the books: cancelling it
// would leave them crediting nothing, or take it out of the payable twice.
void apverifyRefuseHeld(Connection &cn, const QString &voucher)
{
    Recordset adjusted = cn.Open(QStringLiteral("SELECT COALESCE(Date_Adjusted, '') AS Adjusted, COALESCE(Batch, '') AS Batch "
                                                "FROM AP WHERE Voucher = ?"),
                                 {voucher});
    if (!adjusted.eof() && !adjusted.text(QStringLiteral("Adjusted")).trimmed().isEmpty())
        refuse(QStringLiteral("AP Voucher %1 was reversed by adjustment batch %2.")
                   .arg(voucher, adjusted.text(QStringLiteral("Batch")).trimmed()));
    QStringList memos;
    Recordset m = cn.Open(QStringLiteral("SELECT Voucher FROM AP WHERE Reference = ? AND Voucher <> ? AND Amount < 0 "
                                         "AND Cancelled = 0 ORDER BY Voucher"),
                          {voucher, voucher});
    for (; !m.eof(); m.MoveNext())
        memos << m.text(QStringLiteral("Voucher")).trimmed();
    if (!memos.isEmpty())
        refuse(QStringLiteral("AP Voucher %1 cannot be cancelled: credit memo %2 stands on it. Cancel the memo first.")
                   .arg(voucher, memos.join(QStringLiteral(", "))));
    Recordset b = cn.Open(QStringLiteral("SELECT COUNT(*) FROM VouchersPayableBegin WHERE Voucher = ?"), {voucher});
    if (!b.eof() && b.Fields(0).toInt() > 0)
        refuse(QStringLiteral("AP Voucher %1 cannot be cancelled: it has %2 beginning balance row(s) in the vouchers "
                              "payable register.")
                   .arg(voucher)
                   .arg(b.Fields(0).toInt()));
}

// Everything the cancellation dialog tested is tested again here, inside the
// change, so a posting, a payment or a closing made meanwhile is refused;
// the documents and advances the voucher took are freed to be taken again.
const ProcedureDef apverifyCancel("sp_APVCancel", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_APVCancel");
    const QString voucher = a.trimmed(0);
    orl::db::Transaction tx(cn);
    Recordset rs = cn.Open(QStringLiteral("SELECT Posted, Cancelled, VoucherDate FROM AP WHERE Voucher = ?"), {voucher});
    if (rs.eof())
        refuse(QStringLiteral("AP Voucher %1 does not exist.").arg(voucher));
    if (rs.Fields(QStringLiteral("Posted")).toInt() != 0)
        refuse(QStringLiteral("AP Voucher %1 is posted.").arg(voucher));
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        refuse(QStringLiteral("AP Voucher %1 is already cancelled.").arg(voucher));
    const QString period = apverifyPeriodOf(rs.text(QStringLiteral("VoucherDate")));
    rs.Close();
    apverifyRefusePaid(cn, voucher);
    apverifyRefuseHeld(cn, voucher);
    Recordset closed =
        cn.Open(QStringLiteral("SELECT COUNT(*) FROM GL WHERE Period = ? AND BatchType = 'AP'"), {period});
    if (!closed.eof() && closed.Fields(0).toInt() > 0)
        refuse(QStringLiteral("The AP book is closed for %1.").arg(period));
    // The fees it took are freed first: once it is cancelled, the books keep
    // all of it as it stands.
    cn.Execute(QStringLiteral("UPDATE PFVoucherDetails SET PFVoucher = NULL WHERE PFVoucher = ?"), {voucher});
    cn.Execute(QStringLiteral("UPDATE tbDailyReadersFee SET Voucher = NULL WHERE Voucher = ?"), {voucher});
    const int changed = cn.Execute(
        QStringLiteral("UPDATE AP SET Cancelled = 1 WHERE Voucher = ? AND Cancelled = 0 AND Posted = 0"), {voucher});
    if (changed != 1)
        refuse(QStringLiteral("AP Voucher %1 could not be cancelled.").arg(voucher));
    cn.Execute(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL WHERE Voucher = ?"), {voucher});
    cn.Execute(QStringLiteral("UPDATE FIXEDASSET.tbFACAHeader SET Voucher = NULL WHERE Voucher = ?"), {voucher});
    cn.Execute(QStringLiteral("DELETE FROM ADVANCES WHERE VOUCHER = ?"), {voucher});
    // A stale voucher replaced a check: cancelled, it gives the check back to
    // the outstanding checks.
    orl::server::checks::takeBackAdjustment(cn, voucher, QStringLiteral("AP"));
    tx.commit();
    return Recordset();
});

// One row per payee of the voucher: the payee with the invoices' gross and VAT.
const ProcedureDef apverifyVendor("sp_Load_APVendor", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_Load_APVendor");
    return cn.Open(QStringLiteral("SELECT a.VendorID, a.Payee, "
                                  "(SELECT SUM(i.Amount) FROM INVOICE i WHERE i.APVoucher = a.Voucher "
                                  "AND COALESCE(i.Source, 'AP') = 'AP') AS Gross, "
                                  "(SELECT COALESCE(SUM(i.AmountVAT), 0) FROM INVOICE i WHERE i.APVoucher = a.Voucher "
                                  "AND COALESCE(i.Source, 'AP') = 'AP') AS VAT "
                                  "FROM AP a WHERE a.Voucher = ?"),
                   {a.trimmed(0)});
});

// The voucher's own row (what it set up as payable), then each standing
// payment or adjustment linked to it: a journal batch, or a check voucher with
// its check that is not cancelled.
const ProcedureDef apverifyLedger("sp_Load_VoucherLedger", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {1}, "sp_Load_VoucherLedger");
    return cn.Open(
        QStringLiteral(
            "SELECT 'AP' AS Source, a.VoucherDate AS ReportDate, v.Company, CAST(NULL AS TEXT) AS CheckNo, "
            "CAST(NULL AS TEXT) AS ChkDate, a.Payee, 0 AS Debit, a.Amount AS Credit, 0 AS Ord, 0 AS SeqNo "
            "FROM AP a LEFT JOIN VEND v ON v.VendorID = a.VendorID WHERE a.Voucher = ? "
            "UNION ALL "
            "SELECT 'JV', j.BatchDate, v.Company, NULL, NULL, a.Payee, l.Amt_Paid, 0, 1, l.SeqNo "
            "FROM APCDBLive l JOIN AP a ON a.Voucher = l.ApVoucher LEFT JOIN VEND v ON v.VendorID = a.VendorID "
            "LEFT JOIN JV j ON j.Batch = l.CVNo WHERE l.ApVoucher = ? AND l.CvSeries = 'JV' "
            "UNION ALL "
            "SELECT l.CVNo, d.CVDate, v.Company, c.CheckNo, c.ChkDate, COALESCE(c.Payee, d.Payee), l.Amt_Paid, 0, 1, "
            "l.SeqNo "
            "FROM APCDBLive l LEFT JOIN CDB d ON d.CVNo = l.CVNo LEFT JOIN VEND v ON v.VendorID = d.VendorID "
            "LEFT JOIN CHECKS c ON c.CVNo = l.CVNo AND c.Cancelled = 0 "
            "WHERE l.ApVoucher = ? AND COALESCE(l.CvSeries, '') <> 'JV' "
            "ORDER BY Ord, ReportDate, SeqNo"),
        {a.trimmed(0), a.trimmed(0), a.trimmed(0)});
});

// batch, period end, voucher: marks the voucher adjusted by the batch and
// makes the batch's header when the caller has not. What the adjustment
// window tested when the voucher was typed is tested again here, inside the
// change: another workstation may have adjusted, cancelled, unposted or paid
// it since, and a second reversing batch would take it out of the books twice.
// The batch that already adjusts it may be saved again.
const ProcedureDef apverifyPostAdjusted("sp_PostAdjustedVoucher", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {3}, "sp_PostAdjustedVoucher");
    const QString batch = a.trimmed(0);
    const QVariant date = orl::server::core::isoDate(a, 1);
    const QString voucher = a.trimmed(2);
    if (batch.isEmpty() || !date.isValid())
        refuse(QStringLiteral("A batch and a date are required."));
    orl::db::Transaction tx(cn);
    Recordset ap = cn.Open(
        QStringLiteral("SELECT Posted, Cancelled, COALESCE(Date_Adjusted, '') AS Adjusted, COALESCE(Batch, '') AS Batch "
                       "FROM AP WHERE Voucher = ?"),
        {voucher});
    if (ap.eof())
        refuse(QStringLiteral("AP Voucher %1 does not exist.").arg(voucher));
    if (ap.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        refuse(QStringLiteral("AP Voucher %1 was cancelled.").arg(voucher));
    if (ap.Fields(QStringLiteral("Posted")).toInt() == 0)
        refuse(QStringLiteral("AP Voucher %1 is not posted.").arg(voucher));
    const QString by = ap.text(QStringLiteral("Batch")).trimmed();
    if (!ap.text(QStringLiteral("Adjusted")).trimmed().isEmpty() && by.compare(batch, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("AP Voucher %1 was already adjusted using JV # %2.").arg(voucher, by));
    ap.Close();
    apverifyRefusePaid(cn, voucher);
    const int changed = cn.Execute(
        QStringLiteral("UPDATE AP SET Date_Adjusted = ?, Batch = ? WHERE Voucher = ? AND Cancelled = 0 AND Posted <> 0"),
        {date, batch, voucher});
    if (changed != 1)
        refuse(QStringLiteral("AP Voucher %1 cannot be adjusted.").arg(voucher));
    Recordset jv = cn.Open(QStringLiteral("SELECT Batch FROM JV WHERE Batch = ?"), {batch});
    if (jv.eof())
        cn.Execute(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, TransDate) VALUES (?, ?, ?, 'JV', ?)"),
                   {batch, date, date.toString().left(4) + date.toString().mid(5, 2), orl::server::core::stamp()});
    tx.commit();
    return Recordset();
});

// account, department, description, debit, credit, batch, date, period, line;
// the void of a check sends its line as text and a tenth value, Null.
const ProcedureDef apverifyInsertJVDT("sp_Insert_JVDT", [](Connection &cn, const Args &a) -> Recordset {
    requireArity(a, {9, 10}, "sp_Insert_JVDT");
    auto amount = [&a](int i) {
        const std::optional<Money> m = Money::parse(a.trimmed(i).isEmpty() ? QStringLiteral("0") : a.trimmed(i));
        if (!m)
            refuse(QStringLiteral("Error converting '%1' to a number.").arg(a.text(i)));
        return *m;
    };
    cn.Execute(QStringLiteral("INSERT INTO JVDT (Code, Dept, Description, Debit, Credit, Batch, BatchDate, Period, "
                              "SeqNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {a.trimmed(0), a.trimmed(1), a.trimmed(2), QVariant::fromValue(amount(3)), QVariant::fromValue(amount(4)),
                a.trimmed(5), orl::server::core::isoDate(a, 6), a.trimmed(7), a.integer(8)});
    return Recordset();
});

} // namespace

void orl_register_payables_apverify()
{
    orl::server::addMigration(apverifyView);
    orl::db::Registry::add(apverifyCancel);
    orl::db::Registry::add(apverifyVendor);
    orl::db::Registry::add(apverifyLedger);
    orl::db::Registry::add(apverifyPostAdjusted);
    orl::db::Registry::add(apverifyInsertJVDT);
}

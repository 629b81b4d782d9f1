/*
 * Reads saved check vouchers, their journal lines and their invoices through module1::Connection
 * into plain holders, and lets the user pick a voucher number in the search window. The list calls
 * differ only in the arguments they give CollectionQuery, whose text and parameters GetCollection
 * then runs. List reads and the single read share kHeaderColumns and fillHeader, which must name
 * the same columns. A voucher that is absent comes back as null, and a query without rows gives an
 * empty list.
 */
#include "books/disbursements/clsCheckVoucher.h"

#include "controls/Formats.h"
#include "controls/frmSearchVoucher.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/db/Recordset.h"

#include <QDateTime>

namespace {
using orl::db::Recordset;

// Dates are stored "yyyy-MM-dd" (with the time after it where there is one)
// and handed on in the workstation's short form.
QString cvShortDate(const orl::db::Field &f)
{
    if (f.IsNull())
        return QString();
    // Text that does not begin with a readable date is handed back trimmed instead of being
    // dropped, so the user still sees what is stored.
    const QString t = f.toString().trimmed();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? orl::controls::shortDate(d) : t;
}

// The whole stored value: the date, and its time of day when it has one.
QString cvFullDate(const orl::db::Field &f)
{
    if (f.IsNull())
        return QString();
    const QString t = f.toString().trimmed();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return t;
    QString out = orl::controls::shortDate(d);
    // Skips the ten characters of the date and the separator after them: in "yyyy-MM-dd 14:30:00"
    // the eight characters from position 11 are 14:30:00. Midnight counts as no time and adds
    // nothing, and fractions of a second are cut off.
    const QTime time = QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (time.isValid() && time != QTime(0, 0))
        out += u' ' + time.toString(QStringLiteral("HH:mm:ss"));
    return out;
}

qint16 cvInt16(const orl::db::Field &f)
{
    if (f.IsNull())
        return 0;
    // Reads the wide value first and checks it before narrowing, so 32768 raises an Overflow error
    // instead of turning into a negative number. Null counts as 0.
    const qint64 v = f.toInt();
    if (v < -32768 || v > 32767)
        throw orl::AppError(6, QStringLiteral("Orlanbrooke"), QStringLiteral("Overflow"));
    return qint16(v);
}

// The header columns every read of a voucher takes, CDB as A and CDB2 as B.
const char *const kHeaderColumns =
    "A.CVNo, A.CVDate, A.CVAmt, A.Particular, A.VendorID, A.Payee, A.ApVoucher, A.Period, A.Posted, A.Cancelled, "
    "A.Encoder, A.TransDate, A.BankID, A.APType, A.EditEncoder, A.EditTransDate, "
    "B.PrintCVNo, B.CVYear, B.CVMonth, B.CVSeries";

// Copies the current row without moving the recordset, so the caller checks eof first. It leaves
// Key and the fields for lists untouched, and PrintCVNo as read; the callers put in the CVNo when
// it is empty.
void fillHeader(const Recordset &rs, clsCDB &r, bool fullTransDate)
{
    r.CVNo = rs.text(QStringLiteral("CVNo"));
    r.CV_Date = cvShortDate(rs.Fields(QStringLiteral("CVDate")));
    r.CVAmt = rs.Fields(QStringLiteral("CVAmt")).toMoney();
    r.Particular = rs.text(QStringLiteral("Particular"));
    r.VendorID = rs.text(QStringLiteral("VendorID"));
    r.Payee = rs.text(QStringLiteral("Payee"));
    r.ApVoucher = rs.text(QStringLiteral("ApVoucher"));
    r.Period = rs.text(QStringLiteral("Period"));
    r.Posted = rs.Fields(QStringLiteral("Posted")).toInt() != 0;
    r.Cancelled = rs.Fields(QStringLiteral("Cancelled")).toInt() != 0;
    r.Encoder = rs.text(QStringLiteral("Encoder"));
    // Lists want the short date alone; the single voucher keeps the time of entry as well.
    r.TransDate = fullTransDate ? cvFullDate(rs.Fields(QStringLiteral("TransDate")))
                                : cvShortDate(rs.Fields(QStringLiteral("TransDate")));
    r.BankId = cvInt16(rs.Fields(QStringLiteral("BankID")));
    r.APType = cvInt16(rs.Fields(QStringLiteral("APType")));
    r.EditEncoder = rs.text(QStringLiteral("EditEncoder"));
    r.EditTransDate = cvShortDate(rs.Fields(QStringLiteral("EditTransDate")));
    r.PrintCVNo = rs.text(QStringLiteral("PrintCVNo"));
    r.CVYear = rs.text(QStringLiteral("CVYear"));
    r.CVMonth = rs.text(QStringLiteral("CVMonth"));
    r.CvSeries = rs.text(QStringLiteral("CVSeries"));
}
} // namespace

// ---- The collection ----------------------------------------------------------

void clsCDBCollection::Add(std::shared_ptr<clsCDB> item, const QString &key)
{
    // The search for a held key comes before the append, so a refused item leaves the collection
    // as it was.
    for (const auto &held : items_)
        if (held.first.compare(key, Qt::CaseInsensitive) == 0)
            throw orl::AppError(457, QStringLiteral("Orlanbrooke"),
                                QStringLiteral("This key is already associated with an element of this collection"));
    items_.emplace_back(key, std::move(item));
}

std::shared_ptr<clsCDB> clsCDBCollection::Item(int position) const
{
    // Positions count from 1, so position 1 is items_[0]; 0, a negative number or one past the end
    // gives null rather than an error.
    if (position < 1 || position > int(items_.size()))
        return nullptr;
    return items_[size_t(position - 1)].second;
}

std::shared_ptr<clsCDB> clsCDBCollection::Item(const QString &key) const
{
    for (const auto &held : items_)
        if (held.first.compare(key, Qt::CaseInsensitive) == 0)
            return held.second;
    return nullptr;
}

// ---- The queries ---------------------------------------------------------------

clsCheckVoucher::Query clsCheckVoucher::CollectionQuery(bool ascending, qint16 top, qint16 posted,
                                                        const QString &period, const QString &vendor)
{
    Query q;
    ORL_PROC("clsCheckVoucher.CollectionQuery");
    // Only the live check of a voucher (its newest uncancelled one): a check
    // cancelled and written again leaves one row per voucher.
    q.sql = QStringLiteral("SELECT ") + QString::fromLatin1(kHeaderColumns) +
            QStringLiteral(", CH.CheckNo, CH.ChkDate, fn_GetCountPaidVouchers(A.CVNo) AS PaidVouchers, "
                           "COALESCE(A.VariousDr, 0) AS VariousDr "
                           "FROM CDB A LEFT JOIN CDB2 B ON B.CVNo = A.CVNo "
                           "LEFT JOIN CHECKS CH ON CH.CheckId = (SELECT MAX(C2.CheckId) FROM CHECKS C2 "
                           "WHERE C2.CVNo = A.CVNo AND C2.Cancelled = 0) "
                           "WHERE A.Cancelled = 0");
    // Each filter adds its condition and its parameter together, because the question marks are
    // bound by order. With posted 0 and a period, the text gains Posted then Period, and the
    // parameters are 0 and that period. A negative posted takes both posted and unposted vouchers.
    if (posted >= 0) {
        q.sql += QStringLiteral(" AND A.Posted = ?");
        q.params << int(posted);
    }
    if (!period.isEmpty()) {
        q.sql += QStringLiteral(" AND A.Period = ?");
        q.params << period;
    }
    if (!vendor.isEmpty()) {
        q.sql += QStringLiteral(" AND A.VendorID = ?");
        q.params << vendor;
    }
    // Missing dates and printed numbers sort below every value, on every backend.
    const QString dir = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // Both %1 marks take the same direction, so undated vouchers come first in an ascending list
    // and last in a descending one. The printed number and CVNo carry no mark: vouchers of one
    // date stay in ascending number order either way.
    q.sql += QStringLiteral(" ORDER BY CASE WHEN A.CVDate IS NULL THEN 0 ELSE 1 END %1, A.CVDate %1, "
                            "CASE WHEN B.PrintCVNo IS NULL THEN 0 ELSE 1 END, B.PrintCVNo, A.CVNo")
                 .arg(dir);
    // Must come last, as its parameter is the last one bound. The limit cuts after the sort, so a
    // descending list keeps the latest dates. Zero or less means no limit.
    if (top > 0) {
        q.sql += QStringLiteral(" LIMIT ?");
        q.params << int(top);
    }
    return q;
    ORL_RAISES;
}

clsCDBCollection clsCheckVoucher::GetCollection(const Query &query)
{
    clsCDBCollection list;
    ORL_PROC("clsCheckVoucher.GetCollection");
    // The rows are read once from first to last, which is all the loop needs.
    Recordset rs = module1::Connection->OpenForwardOnly(query.sql, query.params);
    for (; !rs.eof(); rs.MoveNext()) {
        auto r = std::make_shared<clsCDB>();
        fillHeader(rs, *r, false);
        r->CheckNo = rs.text(QStringLiteral("CheckNo"));
        r->CheckDate = cvShortDate(rs.Fields(QStringLiteral("ChkDate")));
        r->PaidVouchers = cvInt16(rs.Fields(QStringLiteral("PaidVouchers")));
        r->IsVariousDr = rs.Fields(QStringLiteral("VariousDr")).toInt() != 0;
        if (r->PrintCVNo.isEmpty())
            r->PrintCVNo = r->CVNo;
        r->Key = QStringLiteral("K") + r->CVNo;
        // Add raises an error for a key already held, so the query has to give one row per CVNo.
        // Its MAX(CheckId) subquery sees to that for checks; a join added to it that repeats a
        // voucher would make the whole list fail.
        list.Add(r, r->Key);
    }
    rs.Close();
    return list;
    ORL_RAISES;
}

clsCDBCollection clsCheckVoucher::GetPendingCheckVouchers()
{
    ORL_PROC("clsCheckVoucher.GetPendingCheckVouchers");
    // Oldest first, without a limit, and unposted only (0); the empty period and vendor add no
    // filter.
    return GetCollection(CollectionQuery(true, -1, 0, QString(), QString()));
    ORL_RAISES;
}

clsCDBCollection clsCheckVoucher::GetPostedCheckVouchers(const QString &period)
{
    ORL_PROC("clsCheckVoucher.GetPostedCheckVouchers");
    // Posted vouchers only (1). An empty period is no filter, so it brings the posted vouchers of
    // every period.
    return GetCollection(CollectionQuery(true, -1, 1, period, QString()));
    ORL_RAISES;
}

clsCDBCollection clsCheckVoucher::GetCheckVouchers(const QString &vendorID)
{
    ORL_PROC("clsCheckVoucher.GetCheckVouchers");
    // Latest dates first and at most 5000, posted or not; older vouchers beyond that number are
    // left out. An empty vendor ID lists vouchers of all vendors.
    return GetCollection(CollectionQuery(false, 5000, -1, QString(), vendorID));
    ORL_RAISES;
}

clsCDBDTCollection clsCheckVoucher::GetVoucherDetails(const QString &cvNo)
{
    clsCDBDTCollection lines;
    ORL_PROC("clsCheckVoucher.GetVoucherDetails");
    // Asked on every call: the tax codes' accounts are optional in the books.
    const bool taxAccounts = module1::ColumnExists(*module1::Connection, QStringLiteral("WTAXCODE"),
                                                   QStringLiteral("GLCODE"));
    // Gathers the accounts the voucher itself uses: those of its AP voucher links and the bank
    // accounts of its checks. UNION drops repeats. A journal line whose Code is among them is
    // marked 'Y' further down.
    QString own = QStringLiteral("SELECT ACCT AS Acct FROM APCDB WHERE CVNO = ? "
                                 "UNION SELECT GLBANK FROM CHECKS WHERE CVNO = ?");
    // One entry for each question mark so far. Together with the one for the tax part, when it is
    // added, and the one for the journal lines, that makes three or four, all the same number.
    QVariantList params{cvNo, cvNo};
    if (taxAccounts) {
        // The column is named in the SQL only when it exists; otherwise the whole statement would
        // fail and no journal line would be read.
        own += QStringLiteral(" UNION SELECT DISTINCT W.GLCODE FROM WTax T LEFT JOIN WTAXCODE W ON W.TAXCODE = T.TaxCODE "
                              "WHERE T.CVNO = ?");
        params << cvNo;
    }
    // Belongs to the WHERE of the outer select, which stands after the account list in the text
    // and so binds last.
    params << cvNo;
    Recordset rs = module1::Connection->OpenForwardOnly(
        QStringLiteral("WITH A (Acct) AS (") + own +
            QStringLiteral(") SELECT D.*, CASE WHEN EXISTS (SELECT 1 FROM A WHERE A.Acct = D.Code) THEN 'Y' END AS IsAuto "
                           "FROM CDBDT D WHERE D.CVNO = ? ORDER BY CASE WHEN D.SeqNo IS NULL THEN 0 ELSE 1 END, D.SeqNo"),
        params);
    for (; !rs.eof(); rs.MoveNext()) {
        auto l = std::make_shared<clsCDBDT>();
        l->CVNo = rs.text(QStringLiteral("CVNo"));
        l->Code = rs.text(QStringLiteral("Code"));
        l->Dept = rs.text(QStringLiteral("Dept"));
        l->Description = rs.text(QStringLiteral("Description"));
        l->Debit = rs.Fields(QStringLiteral("Debit")).toMoney();
        l->Credit = rs.Fields(QStringLiteral("Credit")).toMoney();
        l->Period = rs.text(QStringLiteral("Period"));
        l->Posted = rs.Fields(QStringLiteral("Posted")).toInt() != 0;
        // A line without a sequence number reads as 0, and the query sorts such lines ahead of the
        // numbered ones.
        l->SeqNo = cvInt16(rs.Fields(QStringLiteral("SeqNo")));
        l->Cancelled = rs.Fields(QStringLiteral("Cancelled")).toInt() != 0;
        l->Taxable = rs.text(QStringLiteral("Taxable"));
        // The CASE has no ELSE, so a line on an account outside the voucher's own set has Null
        // here, not 'N'.
        l->IsAuto = rs.text(QStringLiteral("IsAuto"));
        lines.push_back(l);
    }
    rs.Close();
    return lines;
    ORL_RAISES;
}

std::vector<std::shared_ptr<clsInvoice>> clsCheckVoucher::GetInvoicesByVoucher(const QString &cvNo)
{
    std::vector<std::shared_ptr<clsInvoice>> lines;
    ORL_PROC("clsCheckVoucher.GetInvoicesByVoucher");
    // The voucher number is matched against APVoucher, and Source = 'CD' keeps out rows stored
    // under that same number by another source.
    Recordset rs = module1::Connection->OpenForwardOnly(
        QStringLiteral("SELECT * FROM INVOICE WHERE APVoucher = ? AND Source = 'CD' ORDER BY SeqNo"), {cvNo});
    for (; !rs.eof(); rs.MoveNext()) {
        auto i = std::make_shared<clsInvoice>();
        i->ApVoucher = rs.text(QStringLiteral("APVoucher"));
        i->VendorID = rs.text(QStringLiteral("VendorID"));
        i->Invoice = rs.text(QStringLiteral("Invoice"));
        i->PO = rs.text(QStringLiteral("PO"));
        i->RR = rs.text(QStringLiteral("RR"));
        i->InvDate = cvShortDate(rs.Fields(QStringLiteral("InvDate")));
        i->Amount = rs.Fields(QStringLiteral("Amount")).toMoney();
        i->Period = rs.text(QStringLiteral("Period"));
        // Goes through the range check, so a sequence number too large for 16 bits stops the read
        // with an error and no partial list comes back.
        i->SeqNo = cvInt16(rs.Fields(QStringLiteral("SeqNo")));
        i->Source = rs.text(QStringLiteral("Source"));
        i->RecordNumber = rs.Fields(QStringLiteral("RecordNumber")).toInt();
        i->FGAmount = rs.Fields(QStringLiteral("FGAmount")).toMoney();
        i->FGRecordNumber = rs.Fields(QStringLiteral("FGRecordNumber")).toInt();
        i->AmountDiscount = rs.Fields(QStringLiteral("AmountDiscount")).toMoney();
        i->AmountVAT = rs.Fields(QStringLiteral("AmountVAT")).toMoney();
        lines.push_back(i);
    }
    rs.Close();
    return lines;
    ORL_RAISES;
}

std::shared_ptr<clsCDB> clsCheckVoucher::GetVoucherByNumber(const QString &cvNo)
{
    ORL_PROC("clsCheckVoucher.GetVoucherByNumber");
    // There is no test on Cancelled here, unlike in the lists, so a cancelled voucher can still be
    // opened by its number.
    Recordset rs = module1::Connection->Open(QStringLiteral("SELECT ") + QString::fromLatin1(kHeaderColumns) +
                                                 QStringLiteral(" FROM CDB A LEFT JOIN CDB2 B ON B.CVNo = A.CVNo "
                                                                "WHERE A.CVNo = ?"),
                                             {cvNo});
    // Null tells the caller that there is no such voucher; it must be tested before use.
    if (rs.eof())
        return nullptr;
    auto r = std::make_shared<clsCDB>();
    fillHeader(rs, *r, true);
    if (r->PrintCVNo.isEmpty())
        r->PrintCVNo = r->CVNo;
    // A voucher without a date of its own takes the date it was entered. That text was read in
    // full, so here CV_Date can carry a time of day as well. This has to follow fillHeader, which
    // sets both fields.
    if (r->CV_Date.isEmpty())
        r->CV_Date = r->TransDate;
    r->Key = QStringLiteral("K") + r->CVNo;
    rs.Close();
    return r;
    ORL_RAISES;
}

QString clsCheckVoucher::pick(const QString &query)
{
    // This is the window's shared instance, so caption, criteria and query are set on each call;
    // the empty criteria clears what an earlier search may have left.
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Check Vouchers");
    w.Criteria = QString();
    w.Query = query;
    w.Show();
    // Read straight after Show, so this relies on Show returning once the user is done. Without a
    // valid choice the result is empty, which callers take as nothing picked.
    return w.Valid ? w.ResultCode : QString();
}

QString clsCheckVoucher::ListPending()
{
    ORL_PROC("clsCheckVoucher.ListPending");
    // Differs from ListCVs only in the query the search window is given; the window and the way
    // the choice comes back are the same.
    return pick(QStringLiteral("sp_List_PendingVouchers"));
    ORL_RAISES;
}

QString clsCheckVoucher::ListCVs()
{
    ORL_PROC("clsCheckVoucher.ListCVs");
    return pick(QStringLiteral("sp_SearchCV"));
    ORL_RAISES;
}

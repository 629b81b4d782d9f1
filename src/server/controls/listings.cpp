// The procedures behind the search listings and lookups: accounts, vendors,
// vouchers, check vouchers, batches and checks. Every value arrives bound.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"

#include <QDate>

namespace {
using namespace orl::server::core;

// Money columns of a listing shown as plain decimal text ("1234.50"); the
// listing shows what the procedure returns.
Recordset withAmountsAsText(const Recordset &rs, const QStringList &moneyColumns)
{
    if (rs.RecordCount() == 0)
        return rs;
    QStringList types;
    std::vector<int> money;
    for (int c = 0; c < rs.FieldCount(); ++c) {
        const bool m = moneyColumns.contains(rs.columnNames()[c], Qt::CaseInsensitive);
        money.push_back(m ? 1 : 0);
        types << (m ? QStringLiteral("TEXT") : rs.Fields(c).Type());
    }
    std::vector<QVariantList> rows;
    for (const QVariantList &row : rs.rows()) {
        QVariantList out = row;
        for (int c = 0; c < out.size(); ++c)
            if (money[size_t(c)])
                out[c] = out[c].isNull() ? QVariant(QString()) : QVariant(Money::fromDb(out[c]).toFixed(2));
        rows.push_back(out);
    }
    return Recordset(rs.columnNames(), types, rows);
}

// The condition a listing's optional filter adds: none for an empty value,
// else the column equal to the value, bound.
QString listingFilter(const QString &value, const char *column, QVariantList &params)
{
    if (value.isEmpty())
        return QString();
    params << value;
    return QStringLiteral(" and %1 = ?").arg(QString::fromLatin1(column));
}

// "ALL" (or nothing) lists every account; any other filter is an account type.
QString acctFilter(const Args &a, QVariantList &params)
{
    const QString f = a.trimmed(2);
    return listingFilter(f.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0 ? QString() : f, "Type", params);
}

const ProcedureDef searchAcct("sp_Search_Acct", [](Connection &cn, const Args &a) -> Recordset {
    const QString mode = a.trimmed(0);
    const QString text = a.text(1).trimmed();
    QVariantList p;
    if (mode == QStringLiteral("1")) {
        p << text;
        const QString f = acctFilter(a, p);
        return cn.Open(QStringLiteral("select Code, Description, Type, Subsidiary, IsBankAcct, Class, GLGroup "
                                      "from ACCTCODE where Code = ?") + f, p);
    }
    if (mode == QStringLiteral("2")) {
        p << text + QStringLiteral("%");
        const QString f = acctFilter(a, p);
        return cn.Open(QStringLiteral("select count(*) as RecCount from ACCTCODE where Description like ?") + f, p);
    }
    if (mode == QStringLiteral("3")) {
        p << text + QStringLiteral("%");
        const QString f = acctFilter(a, p);
        return cn.Open(QStringLiteral("select Description as [Account Title], Code, Type from ACCTCODE "
                                      "where coalesce(Mast_Dept, '') <> '' and Description like ?") + f +
                           QStringLiteral(" order by Description"),
                       p);
    }
    // No text lists every account with a title, which is what the pattern
    // "%" matches. Said so, the server knows that every row comes and reads
    // them in title order from the listing's key instead of sorting them.
    QString titled = QStringLiteral("Description is not null");
    if (!text.isEmpty()) {
        p << text + QStringLiteral("%");
        titled = QStringLiteral("Description like ?");
    }
    const QString f = acctFilter(a, p);
    return cn.Open(QStringLiteral("select Description as [Account Title], Code, Type from ACCTCODE where ") + titled +
                       f + QStringLiteral(" order by Description"),
                   p);
});

// "" lists every vendor; "C" the disbursing officers; any other a vendor class.
QString vendClass(const Args &a, QVariantList &params)
{
    return listingFilter(a.trimmed(2), "Class", params);
}

const ProcedureDef searchVend("sp_Search_Vend", [](Connection &cn, const Args &a) -> Recordset {
    const QString mode = a.trimmed(0);
    const QString text = a.text(1).trimmed();
    QVariantList p;
    if (mode == QStringLiteral("1")) {
        p << text;
        const QString c = vendClass(a, p);
        return cn.Open(QStringLiteral("select VendorID, Company, Addr1, Addr2, Phone, VAT, City, PROV, ZIP, TIN, "
                                      "Contact, Fax, Class, WTax, LastName, FirstName, MiddleName, Active, APType, "
                                      "APTerm, WTXRate, VatRate, INRate, ATC from VEND where VendorID = ?") + c,
                       p);
    }
    // The count and the listing offer what the exact lookup would take (the
    // code itself) and the vendors whose names begin with the text.
    p << text << text + QStringLiteral("%");
    const QString c = vendClass(a, p);
    if (mode == QStringLiteral("2"))
        return cn.Open(QStringLiteral("select count(*) as RecCount from VEND where (VendorID = ? or Company like ?)") + c,
                       p);
    return cn.Open(QStringLiteral("select Company as [Vendor Name], VendorID as Code, Class, Addr1 as Address, "
                                  "TIN from VEND where (VendorID = ? or Company like ?)") + c +
                       QStringLiteral(" order by Company"),
                   p);
});

const ProcedureDef searchAP("sp_SearchAP", [](Connection &cn, const Args &) -> Recordset {
    return withAmountsAsText(
        cn.Open(QStringLiteral("select Voucher, Payee, VoucherDate as [Date], Amount from AP "
                               "where coalesce(Cancelled, 0) = 0 order by Voucher desc")),
        {QStringLiteral("Amount")});
});

const ProcedureDef searchCV("sp_SearchCV", [](Connection &cn, const Args &) -> Recordset {
    return withAmountsAsText(
        cn.Open(QStringLiteral("select CVNo as [CV No], Payee, CVDate as [Date], CVAmt as Amount from CDB "
                               "where coalesce(Cancelled, 0) = 0 order by CVNo desc")),
        {QStringLiteral("Amount")});
});

// Two callers: with a flag (1/0: made from receiving reports or not) the AP
// vouchers not yet posted, and with 1 none that a standing payment has
// reached, since those can no longer be edited; without one the check vouchers not yet posted.
const ProcedureDef listPending("sp_List_PendingVouchers", [](Connection &cn, const Args &a) -> Recordset {
    if (a.has(0) && !a.isNull(0) && !a.text(0).trimmed().isEmpty()) {
        const qint64 fromRR = a.integer(0) != 0 ? 1 : 0;
        return withAmountsAsText(
            cn.Open(QStringLiteral("select Voucher, Payee, VoucherDate as [Date], Amount from AP "
                                   "where coalesce(Posted, 0) = 0 and coalesce(Cancelled, 0) = 0 "
                                   "and (case when coalesce(FromRr, 0) <> 0 then 1 else 0 end) = ? "
                                   "and (? = 0 or coalesce((select sum(Amt_Paid) from APCDBLive p "
                                   "where p.ApVoucher = AP.Voucher), 0) = 0) "
                                   "order by Voucher"),
                    {fromRR, fromRR}),
            {QStringLiteral("Amount")});
    }
    return withAmountsAsText(
        cn.Open(QStringLiteral("select CVNo as [CV No], Payee, CVDate as [Date], CVAmt as Amount from CDB "
                               "where coalesce(Posted, 0) = 0 and coalesce(Cancelled, 0) = 0 order by CVNo")),
        {QStringLiteral("Amount")});
});

// The vendor's vouchers still open to a paying document, with what the
// document itself pays of each. Three call shapes:
//   (vendor, CV number)                 rows by name for the check voucher entry;
//   (vendor, batch, "JV")               the unpaid-voucher listing, by position;
//   (vendor, CV number, "CV", various)  rows by name; "1" lists the vouchers
//                                       of every doctor, whatever the vendor.
const ProcedureDef vouchersToPay("sp_Load_VouchersToPay", [](Connection &cn, const Args &a) -> Recordset {
    const QString vendor = a.text(0);
    const QString doc = a.trimmed(1);
    const QString source = a.trimmed(2).toUpper();
    const bool allDoctors = a.trimmed(3) == QStringLiteral("1");
    // What others paid counts the standing links only; the document's own
    // links are those of its number in its own book.
    const QString own = QStringLiteral("l.CVNo = ? and (case when l.CvSeries = 'JV' then 'JV' else 'CV' end) = ?");
    // The invoices in the order of the voucher's key of them (source, line,
    // then the place the row is stored at), said so rather than left to the
    // key a backend finds them by: the server's is a hash, which keeps no
    // order.
    const QString place = QStringLiteral("i.") + cn.rowPlace();
    const QString core = QStringLiteral(
        "select ap.Voucher as ApVoucher, "
        "(select string_agg(x.Invoice, ', ') from (select i.Invoice from INVOICE i where i.ApVoucher = ap.Voucher "
        "   and coalesce(i.Source, 'AP') = 'AP' order by i.Source, i.SeqNo, ") + place + QStringLiteral(") x) as Invoice, "
        "ap.Amount as APVAmount, "
        // What the books' balance counts of the document's own standing
        // links, on the voucher and on the credit memos it holds, is given
        // back: the document pays them again. Both sets are found once by
        // the document's number, like its links below.
        "ob.Balance + coalesce(mineLive.Paid, 0) + coalesce(mineHeld.Paid, 0) as APVBalance, "
        "coalesce(mine.Paid, 0) as AmtToPay, "
        "ap.VoucherDate as APVDate, ap.DueDate, ap.Trade, ap.Acct, "
        "ap2.PrintVoucher as VoucherDisplay, ap.Payee, ap.VendorID "
        "from AP ap join APOpenBalance ob on ob.Voucher = ap.Voucher left join AP2 ap2 on ap2.Voucher = ap.Voucher "
        // The document's own links are found once by its number, not
        // looked for under each of the vendor's vouchers.
        "left join (select l.ApVoucher, sum(l.Amt_Paid) as Paid from APCDB l where ") + own +
        QStringLiteral(" group by l.ApVoucher) mine on mine.ApVoucher = ap.Voucher "
        "left join (select l.ApVoucher, sum(l.Amt_Paid) as Paid from APCDBLive l where ") + own +
        QStringLiteral(" group by l.ApVoucher) mineLive on mineLive.ApVoucher = ap.Voucher "
        "left join (select m.Reference, sum(l.Amt_Paid) as Paid from APCDBLive l join AP m on m.Voucher = l.ApVoucher "
        "   join APOpenBalance x on x.Voucher = m.Voucher where x.Holder <> x.Voucher and ") + own +
        QStringLiteral(" group by m.Reference) mineHeld on mineHeld.Reference = ap.Voucher "
        "where coalesce(ap.Cancelled, 0) = 0");
    const QString book = source == QStringLiteral("JV") ? QStringLiteral("JV") : QStringLiteral("CV");
    QVariantList p{doc, book, doc, book, doc, book};
    // The listed vouchers are kept aside once, each column worked out once a
    // voucher: the invoices for the two columns that show them, the balance
    // and the payment for the test of what is listed (a test inside the set
    // aside would work them out again).
    QString sql = QStringLiteral("with v as materialized (") + core;
    if (allDoctors) {
        // A doctor is a vendor of the doctors' class (the settings may name
        // another than "D") or one linked to a doctor of the hospital.
        sql += QStringLiteral(
            " and exists (select 1 from VEND d where d.VendorID = ap.VendorID and (d.Class = coalesce(("
            "select nullif(trim(ParamValue), '') from PARAMETERS where Code = 'DOCTORVENDCLASS' "
            "order by case when coalesce(Client, '') = (select coalesce(Client, '') from SYS) then 0 else 1 end "
            "limit 1), 'D') or exists (select 1 from VENDDOCTOR x where x.VendorID = d.VendorID)))");
    } else {
        sql += QStringLiteral(" and ap.VendorID = ?");
        p << vendor;
    }
    sql += QStringLiteral(") "
                          "select v.ApVoucher, v.Invoice, v.APVAmount, v.APVBalance, v.AmtToPay, v.APVDate, v.DueDate, "
                          "v.Trade, v.Acct, v.Invoice as InvoiceList, v.VoucherDisplay, v.Payee, v.VendorID from v "
                          "where v.APVBalance <> 0 or v.AmtToPay <> 0 order by v.APVDate, v.ApVoucher");
    Recordset rs = cn.Open(sql, p);
    if (source != QStringLiteral("JV"))
        return rs;
    // The listing of the journal-voucher lines: voucher, invoice, amount,
    // balance, paid by the batch, date.
    QStringList cols{QStringLiteral("Voucher"), QStringLiteral("Invoice"), QStringLiteral("Amount"),
                     QStringLiteral("Balance"), QStringLiteral("Paid"), QStringLiteral("Date")};
    std::vector<QVariantList> rows;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        rows.push_back({rs.text(QStringLiteral("ApVoucher")), rs.text(QStringLiteral("Invoice")),
                        rs.money(QStringLiteral("APVAmount")).toFixed(2), rs.money(QStringLiteral("APVBalance")).toFixed(2),
                        rs.money(QStringLiteral("AmtToPay")).toFixed(2),
                        rs.Fields(QStringLiteral("APVDate")).toDate().toString(QStringLiteral("yyyy-MM-dd"))});
    }
    return Recordset(cols, QStringList(6, QStringLiteral("TEXT")), rows);
});

// (bank id): the journal-voucher batches a check of the bank can be linked
// to as its void, those with a line on the bank's GL account.
const ProcedureDef searchJVByCode("sp_Search_JV_ByCode", [](Connection &cn, const Args &a) -> Recordset {
    return withAmountsAsText(
        cn.Open(QStringLiteral("select j.Batch, j.BatchDate as [Date], j.Particular, j.Total from JV j "
                               "where coalesce(j.Cancelled, 0) = 0 and exists (select 1 from JVDT d "
                               "join BANK b on b.Acct = d.Code where d.Batch = j.Batch "
                               "and cast(b.BankId as text) = ? and coalesce(b.Acct, '') <> '') "
                               "order by j.Batch desc"),
                {a.trimmed(0)}),
        {QStringLiteral("Total")});
});

const ProcedureDef searchChecks("sp_SearchChecks", [](Connection &cn, const Args &) -> Recordset {
    return withAmountsAsText(
        cn.Open(QStringLiteral("select c.CheckNo as [Check No], c.Payee, c.ChkDate as [Date], c.Amount, c.CVNo as [CV No], "
                               "b.Description as Bank from CHECKS c left join BANK b on b.BankId = c.BankId "
                               "order by c.ChkDate desc, c.CheckNo desc")),
        {QStringLiteral("Amount")});
});

// Modes: "4" the checks whose number is the text, each with its row key;
// "0" the listing of the checks whose number begins with the text (column 1
// the number the search box shows, column 2 the row key that mode "3" reads);
// "3" the check of that row key. One number can be in several banks, so a
// pick is read back by its row, never by its number.
const ProcedureDef searchCheck("sp_Search_Check", [](Connection &cn, const Args &a) -> Recordset {
    const QString mode = a.trimmed(0);
    const QString text = a.text(1).trimmed();
    if (mode == QStringLiteral("0"))
        return withAmountsAsText(
            cn.Open(QStringLiteral("select c.CheckNo as [Check No], c.CheckId as Code, b.Description as Bank, "
                                   "c.ChkDate as [Date], c.Amount, c.Payee, c.CVNo as [CV No] "
                                   "from CHECKS c left join BANK b on b.BankId = c.BankId "
                                   "where c.CheckNo like ? order by c.CheckNo, c.BankId, c.CheckId"),
                    {text + QStringLiteral("%")}),
            {QStringLiteral("Amount")});
    if (mode == QStringLiteral("3")) {
        // A text that is no row key matches no row.
        bool isKey = false;
        const qint64 key = text.toLongLong(&isKey);
        return cn.Open(QStringLiteral("select CheckId, CheckNo, CVNo, BankId, Cancelled from CHECKS where CheckId = ?"),
                       {isKey ? QVariant::fromValue(key) : QVariant()});
    }
    return cn.Open(QStringLiteral("select CheckId, CheckNo, CVNo, BankId from CHECKS where CheckNo = ? order by CheckId"),
                   {text});
});

// The vendor's advances: check vouchers whose lines put an amount on the
// account of advances to suppliers, less what other vouchers applied.
// Extra values some callers send are not used.
const ProcedureDef advancesToApply("sp_Load_AdvancesToApply", [](Connection &cn, const Args &a) -> Recordset {
    const QString vendor = a.text(0);
    const QString voucher = a.trimmed(1);
    Recordset acct = cn.Open(QStringLiteral("select ParamValue from PARAMETERS where Code = 'ADVANCESTOSUPPLIERCODE' "
                                            "order by case when coalesce(Client, '') = (select coalesce(Client, '') from SYS) "
                                            "then 0 else 1 end"));
    const QString code = acct.RecordCount() ? acct.text(QStringLiteral("ParamValue")).trimmed() : QString();
    return cn.Open(
        QStringLiteral(
            "select case when v.AmountToApply > 0 then 'X' else '' end as Mark, v.* from ("
            " select d.CVNo, coalesce(c2.PrintCVNo, d.CVNo) as DisplayCVNo, d.CVDate as cvDate,"
            "  (select coalesce(sum(coalesce(t.Debit, 0) - coalesce(t.Credit, 0)), 0) from CDBDT t"
            "    where t.CVNo = d.CVNo and t.Code = ?) as Amount,"
            "  (select coalesce(sum(coalesce(t.Debit, 0) - coalesce(t.Credit, 0)), 0) from CDBDT t"
            "    where t.CVNo = d.CVNo and t.Code = ?)"
            "   - coalesce((select sum(x.AMOUNT) from ADVANCES x where x.CVNO = d.CVNo and x.VOUCHER <> ?), 0) as Balance,"
            "  coalesce((select sum(x.AMOUNT) from ADVANCES x where x.CVNO = d.CVNo and x.VOUCHER = ?), 0) as AmountToApply,"
            "  'CV' as DocSource, d.Particular as Particulars, d.Payee as Company, ? as Code"
            " from CDB d left join CDB2 c2 on c2.CVNo = d.CVNo"
            " where d.VendorID = ? and coalesce(d.Cancelled, 0) = 0"
            ") v where v.Amount > 0 order by v.cvDate, v.CVNo"),
        {code, code, voucher, voucher, code, vendor});
});

} // namespace

void orl_register_controls_listings()
{
    orl::db::Registry::add(searchAcct);
    orl::db::Registry::add(searchVend);
    orl::db::Registry::add(searchAP);
    orl::db::Registry::add(searchCV);
    orl::db::Registry::add(listPending);
    orl::db::Registry::add(vouchersToPay);
    orl::db::Registry::add(searchJVByCode);
    orl::db::Registry::add(searchChecks);
    orl::db::Registry::add(searchCheck);
    orl::db::Registry::add(advancesToApply);
}

#include "support/BooksCheck.h"

#include "server/core/CodeColumns.h"

namespace orltest {

namespace {

// A rule: the query returns one row per thing that breaks it, its first
// column naming that thing.
struct Rule {
    const char *what;
    const char *sql;
};

// The ledger rows of a closing, per document and account, and the lines of
// the documents the ledger says were closed: the two must match. A journal
// book's document is its batch; AP and CD post per voucher.
#define ORL_BOOK_LINES(book, header, key, lines, lineKey, code, extra)                                              \
    "SELECT '" book " ' || h." key ", COALESCE(" code ", ''), COALESCE(d.Dept, ''), SUM(d.Debit), SUM(d.Credit) "  \
    "FROM " header " h JOIN " lines " d ON d." lineKey " = h." key " "                                                \
    "WHERE h.Cancelled = 0 " extra " AND EXISTS (SELECT 1 FROM GL m WHERE m.BatchType = '" book "' "                  \
    "AND m.Period = COALESCE(NULLIF(h.Period, ''), '-')) "                                                            \
    "GROUP BY h." key ", COALESCE(" code ", ''), COALESCE(d.Dept, '')"
#define ORL_BOOK_GL(book, docColumn)                                                                                  \
    "SELECT '" book " ' || g." docColumn ", COALESCE(g.Code, ''), COALESCE(g.Dept, ''), SUM(g.Debit), SUM(g.Credit) " \
    "FROM GL g WHERE g.BatchType = '" book "' AND COALESCE(g." docColumn ", '') <> '' "                              \
    "GROUP BY g." docColumn ", COALESCE(g.Code, ''), COALESCE(g.Dept, '')"
#define ORL_BOOK_MATCH(book, header, key, lines, lineKey, code, extra, docColumn)                                    \
    "SELECT * FROM (" ORL_BOOK_LINES(book, header, key, lines, lineKey, code, extra) " EXCEPT "                      \
    ORL_BOOK_GL(book, docColumn) ") x UNION ALL SELECT * FROM (" ORL_BOOK_GL(book, docColumn) " EXCEPT "             \
    ORL_BOOK_LINES(book, header, key, lines, lineKey, code, extra) ") y"

const Rule kRules[] = {
    {"a ledger batch does not balance",
     "SELECT Period || ' ' || BatchType || ' ' || COALESCE(CASE WHEN BatchType IN ('JV', 'CR', 'AR') THEN Batch "
     "WHEN BatchType IN ('AP', 'CD') THEN Voucher END, '') || ': ' || SUM(Debit) || ' / ' || SUM(Credit) "
     "FROM GL GROUP BY Period, BatchType, "
     "COALESCE(CASE WHEN BatchType IN ('JV', 'CR', 'AR') THEN Batch WHEN BatchType IN ('AP', 'CD') THEN Voucher END, '') "
     "HAVING SUM(Debit) <> SUM(Credit)"},
    {"the ledger differs from the lines of a closed month's document (document, account, department, debit, credit)",
     ORL_BOOK_MATCH("AP", "AP", "Voucher", "APDT", "Voucher", "NULLIF(d.Code, ''), d.Acct", "", "Voucher")},
    {"the ledger differs from the lines of a closed month's document (document, account, department, debit, credit)",
     ORL_BOOK_MATCH("CD", "CDB", "CVNo", "CDBDT", "CVNo", "d.Code", "AND d.Cancelled = 0", "Voucher")},
    {"the ledger differs from the lines of a closed month's document (document, account, department, debit, credit)",
     ORL_BOOK_MATCH("JV", "JV", "Batch", "JVDT", "Batch", "NULLIF(d.Code, ''), d.Acct", "", "Batch")},
    {"the ledger differs from the lines of a closed month's document (document, account, department, debit, credit)",
     ORL_BOOK_MATCH("CR", "CRB", "Batch", "CRBDT", "Batch", "NULLIF(d.Code, ''), d.Acct", "", "Batch")},
    {"the ledger differs from the lines of a closed month's document (document, account, department, debit, credit)",
     ORL_BOOK_MATCH("AR", "AR", "Batch", "ARDT", "Batch", "NULLIF(d.Code, ''), d.Acct", "", "Batch")},
    // A report stamped with a voucher that is not on file is taken by one of
    // the books kept before these (the demo books hold one such). A return is
    // taken by the credit memo its stamp names: the memo's invoices do not
    // carry the report.
    {"a receiving report is stamped with a voucher that does not hold it",
     "SELECT 'RR ' || r.RecordNumber || ' on ' || r.Voucher FROM INVENTORY.tbInvRRHeader r "
     "WHERE COALESCE(r.Voucher, '') <> '' AND EXISTS (SELECT 1 FROM AP o WHERE o.Voucher = r.Voucher) "
     "AND NOT (r.SummaryCode = 'RS' AND EXISTS (SELECT 1 FROM AP m WHERE m.Voucher = r.Voucher AND m.Cancelled = 0)) "
     "AND NOT EXISTS (SELECT 1 FROM AP a JOIN INVOICE i ON i.APVoucher = a.Voucher "
     "WHERE a.Voucher = r.Voucher AND a.Cancelled = 0 "
     "AND (i.RecordNumber = r.RecordNumber OR i.FGRecordNumber = r.RecordNumber))"},
    // A fee is taken either by an AP voucher or by a PF voucher of the fee
    // entry (its own table).
    {"a professional fee is stamped with a voucher that is not a live one",
     "SELECT 'fee ' || f.SEQNO || ' on ' || f.PFVoucher FROM PFVoucherDetails f "
     "WHERE COALESCE(f.PFVoucher, '') <> '' "
     "AND NOT EXISTS (SELECT 1 FROM AP a WHERE a.Voucher = f.PFVoucher AND a.Cancelled = 0) "
     "AND NOT EXISTS (SELECT 1 FROM PFVoucher p WHERE p.PFVoucher = f.PFVoucher)"},
    {"a reader's fee is stamped with a voucher that is not a live one",
     "SELECT 'fee ' || f.SeqNo || ' on ' || f.Voucher FROM tbDailyReadersFee f "
     "WHERE COALESCE(f.Voucher, '') <> '' "
     "AND NOT EXISTS (SELECT 1 FROM AP a WHERE a.Voucher = f.Voucher AND a.Cancelled = 0)"},
    // A voucher owes between nothing and what it set up as payable (its
    // amount, and the credits of its beginning balances); a credit memo holds
    // between its own negative amount and nothing.
    {"a voucher's open balance is below zero or above its amount (voucher: balance of amount)",
     "SELECT o.Voucher || ': ' || o.Balance || ' of ' || o.Amount FROM APOpenBalance o "
     "WHERE o.Holder = o.Voucher AND ((o.Amount >= 0 AND (o.Balance < 0 OR o.Balance > o.Amount + "
     "COALESCE((SELECT SUM(b.Credit) FROM VouchersPayableBegin b WHERE b.Voucher = o.Voucher), 0))) "
     "OR (o.Amount < 0 AND (o.Balance > 0 OR o.Balance < o.Amount)))"},
    // The journal of an AP voucher made by a voucher form (its lines marked)
    // says what its withholding rows and its header say.
    {"an AP voucher's withholding credits differ from its withholding rows (voucher, credited, withheld)",
     "SELECT 'AP ' || a.Voucher || ': ' || COALESCE(j.t, 0) || ' / ' || COALESCE(w.t, 0) FROM AP a "
     "LEFT JOIN (SELECT Voucher, SUM(Credit - Debit) AS t FROM APDT WHERE LineKind = 'WTAX' GROUP BY Voucher) j "
     "ON j.Voucher = a.Voucher "
     "LEFT JOIN (SELECT Voucher, SUM(Amount) AS t FROM APWTAX GROUP BY Voucher) w ON w.Voucher = a.Voucher "
     "WHERE EXISTS (SELECT 1 FROM APDT m WHERE m.Voucher = a.Voucher AND m.LineKind IS NOT NULL) "
     "AND COALESCE(j.t, 0) <> COALESCE(w.t, 0)"},
    // The withholding view holds each live document's withholding rows once:
    // none dropped, none doubled by what it joins (an AP line's base is read
    // from the invoice line of its number). With the rule above, a voucher
    // whose lines are marked ties the view to its journal, and so to GL.
    // A check voided gives back what its voucher paid, its withholding too.
    {"a document's withholding in the tax view differs from its withholding rows (document, view, rows)",
     "SELECT x.k || ' ' || x.d || ': ' || COALESCE(v.t, 0) || ' / ' || COALESCE(r.t, 0) FROM ("
     "SELECT DocKind AS k, DocNo AS d FROM vwWithholding UNION "
     "SELECT 'AP', h.Voucher FROM AP h JOIN APWTAX w ON w.Voucher = h.Voucher WHERE h.Cancelled = 0 UNION "
     "SELECT CASE WHEN upper(c.CVNo) LIKE 'DM%' THEN 'DM' ELSE 'CV' END, c.CVNo FROM CDB c "
     "JOIN WTax w ON w.CVNO = c.CVNo WHERE c.Cancelled = 0 "
     "AND NOT EXISTS (SELECT 1 FROM VoidedCheckVouchers o WHERE o.CVNo = c.CVNo)) x "
     "LEFT JOIN (SELECT DocKind AS k, DocNo AS d, SUM(Tax) AS t FROM vwWithholding GROUP BY DocKind, DocNo) v "
     "ON v.k = x.k AND v.d = x.d "
     "LEFT JOIN (SELECT 'AP' AS k, h.Voucher AS d, SUM(w.Amount) AS t FROM AP h JOIN APWTAX w ON w.Voucher = h.Voucher "
     "WHERE h.Cancelled = 0 GROUP BY h.Voucher UNION ALL "
     "SELECT CASE WHEN upper(c.CVNo) LIKE 'DM%' THEN 'DM' ELSE 'CV' END, c.CVNo, SUM(w.WHELD) FROM CDB c "
     "JOIN WTax w ON w.CVNO = c.CVNo WHERE c.Cancelled = 0 "
     "AND NOT EXISTS (SELECT 1 FROM VoidedCheckVouchers o WHERE o.CVNo = c.CVNo) "
     "GROUP BY c.CVNo) r ON r.k = x.k AND r.d = x.d "
     "WHERE COALESCE(v.t, 0) <> COALESCE(r.t, 0)"},
    {"an AP voucher's payable line differs from its amount (voucher, payable, amount)",
     "SELECT 'AP ' || a.Voucher || ': ' || COALESCE(j.t, 0) || ' / ' || a.Amount FROM AP a "
     "LEFT JOIN (SELECT Voucher, SUM(Credit - Debit) AS t FROM APDT WHERE LineKind = 'PAYABLE' GROUP BY Voucher) j "
     "ON j.Voucher = a.Voucher "
     "WHERE EXISTS (SELECT 1 FROM APDT m WHERE m.Voucher = a.Voucher AND m.LineKind IS NOT NULL) "
     "AND COALESCE(j.t, 0) <> a.Amount"},
    // What a check pays out is what its voucher credits the bank with; a
    // voucher without a journal yet is still being written, and a check
    // without its bank's account names no account to credit.
    {"a check's amount differs from its voucher's credit to the bank (check, voucher, amount, credited)",
     "SELECT k.CheckNo || ' of ' || k.CVNo || ': ' || k.Amount || ' / ' || COALESCE((SELECT SUM(d.Credit - d.Debit) "
     "FROM CDBDT d WHERE d.CVNo = k.CVNo AND d.Code = k.GlBank AND d.Cancelled = 0), 0) FROM CHECKS k "
     "JOIN CDB h ON h.CVNo = k.CVNo AND h.Cancelled = 0 "
     "WHERE k.Cancelled = 0 AND COALESCE(k.CVNo, '') <> '' AND COALESCE(k.GlBank, '') <> '' "
     "AND EXISTS (SELECT 1 FROM CDBDT m WHERE m.CVNo = k.CVNo AND m.Cancelled = 0) "
     "AND k.Amount <> COALESCE((SELECT SUM(d.Credit - d.Debit) FROM CDBDT d WHERE d.CVNo = k.CVNo "
     "AND d.Code = k.GlBank AND d.Cancelled = 0), 0)"},
    // A check voided or staled never reaches the bank.
    {"a voided or staled check is cleared (check, bank, adjusted, cleared)",
     "SELECT 'check ' || CheckNo || ', bank ' || COALESCE(CAST(BankId AS TEXT), '') || ', ' || Date_Adjusted || ', ' || "
     "Date_Cleared FROM CHECKS WHERE COALESCE(Cancelled, 0) = 0 AND COALESCE(Date_Adjusted, '') <> '' "
     "AND COALESCE(Date_Cleared, '') <> ''"},
    // The year-end closing's rows in the ledger and the year's record are
    // written together; the record is what every later write asks.
    {"the ledger holds a year's closing the books have no record of (year)",
     "SELECT DISTINCT 'year ' || substr(g.Period, 1, 4) FROM GL g WHERE UPPER(g.BatchType) = 'YE' "
     "AND NOT EXISTS (SELECT 1 FROM GLYearPosting y WHERE UPPER(y.Kind) = 'YE' "
     "AND y.Year = CAST(substr(g.Period, 1, 4) AS INTEGER))"},
    {"a line or ledger row names an account that is not in the chart",
     "SELECT x.t || ' ' || x.doc || ': ' || x.code FROM ("
     "SELECT 'AP' AS t, Voucher AS doc, COALESCE(NULLIF(Code, ''), Acct) AS code FROM APDT UNION ALL "
     "SELECT 'CD', CVNo, Code FROM CDBDT UNION ALL "
     "SELECT 'JV', Batch, COALESCE(NULLIF(Code, ''), Acct) FROM JVDT UNION ALL "
     "SELECT 'CR', Batch, COALESCE(NULLIF(Code, ''), Acct) FROM CRBDT UNION ALL "
     "SELECT 'AR', Batch, COALESCE(NULLIF(Code, ''), Acct) FROM ARDT UNION ALL "
     "SELECT 'GL ' || BatchType, COALESCE(Batch, '') || COALESCE(Voucher, ''), Code FROM GL) x "
     "WHERE COALESCE(x.code, '') <> '' AND NOT EXISTS (SELECT 1 FROM ACCTCODE c WHERE c.Code = x.code)"},
};

#undef ORL_BOOK_LINES
#undef ORL_BOOK_GL
#undef ORL_BOOK_MATCH

// One line naming the first few rows a rule's query returns; nothing when
// it returns none.
void addFault(orl::db::Connection &cn, const Rule &r, QStringList &out)
{
    orl::db::Recordset rs = cn.Open(QString::fromLatin1(r.sql));
    QStringList rows;
    for (; !rs.eof() && rows.size() < 5; rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i)
            cells << rs.Fields(i).toString();
        rows << cells.join(QStringLiteral(", "));
    }
    if (!rows.isEmpty())
        out << QString::fromLatin1(r.what) + QStringLiteral(": ") + rows.join(QStringLiteral("; "));
}

// The bank's book side ties to the ledger document by document: whatever a
// closed month's document put on a bank's account (its checks, or its own
// lines where it has no live check) is what the ledger holds of it on that
// account. Per document rather than per month, as a post-dated check
// belongs to its voucher's month in the ledger but to its own day at the
// bank.
void bankBookSideFaults(orl::db::Connection &cn, QStringList &out)
{
    static const Rule rule{
        "the bank's book side differs from the ledger on a bank's account (book document on account: book side / ledger)",
        "WITH banks AS (SELECT DISTINCT Acct FROM BANK WHERE COALESCE(Acct, '') <> ''), "
        "docs AS (SELECT 'CD' AS Book, CVNo AS Doc, Period FROM CDB UNION ALL SELECT 'CR', Batch, Period FROM CRB "
        "UNION ALL SELECT 'AR', Batch, Period FROM AR UNION ALL SELECT 'JV', Batch, Period FROM JV "
        "UNION ALL SELECT 'AP', Voucher, Period FROM AP), "
        "side AS (SELECT CASE t.DocSource WHEN 'CHECK' THEN 'CD' WHEN 'CDB' THEN 'CD' WHEN 'CRB' THEN 'CR' "
        "ELSE t.DocSource END AS Book, t.OrigDocNum AS Doc, t.GLBank AS Code, t.Debit - t.Credit AS Net "
        "FROM BankBookSide t WHERE (t.InBook = 1 OR t.Adjustment = 1) AND t.GLBank IN (SELECT Acct FROM banks)), "
        "closed AS (SELECT s.Book, s.Doc, s.Code, s.Net AS BookSide, 0 AS Ledger FROM side s "
        "JOIN docs d ON d.Book = s.Book AND d.Doc = s.Doc WHERE EXISTS (SELECT 1 FROM GL m "
        "WHERE m.BatchType = d.Book AND m.Period = COALESCE(NULLIF(d.Period, ''), '-'))), "
        "ledger AS (SELECT g.BatchType AS Book, CASE WHEN g.BatchType IN ('AP', 'CD') THEN g.Voucher ELSE g.Batch END "
        "AS Doc, g.Code, 0 AS BookSide, g.Debit - g.Credit AS Ledger FROM GL g "
        "WHERE g.BatchType IN ('AP', 'CD', 'JV', 'CR', 'AR') AND g.Code IN (SELECT Acct FROM banks)) "
        "SELECT x.Book || ' ' || x.Doc || ' on ' || x.Code || ': ' || SUM(x.BookSide) || ' / ' || SUM(x.Ledger) "
        "FROM (SELECT * FROM closed UNION ALL SELECT * FROM ledger) x GROUP BY x.Book, x.Doc, x.Code "
        "HAVING SUM(x.BookSide) <> SUM(x.Ledger)"};
    addFault(cn, rule, out);
}

// A month's activity is the documents' lines: every amount GLActivity counts
// belongs to a document of its book (which the rules above match line for
// line), and what GL holds besides is an opening or closing row.
void activityFaults(orl::db::Connection &cn, QStringList &out)
{
    static const Rule rule{
        "a month's activity holds a ledger row of no document (period book account: debit / credit)",
        "SELECT g.Period || ' ' || COALESCE(g.BatchType, '') || ' ' || COALESCE(g.Code, '') || ': ' || g.Debit || ' / ' "
        "|| g.Credit FROM GLActivity g WHERE (g.Debit <> 0 OR g.Credit <> 0) "
        "AND NOT (g.BatchType IN ('AP', 'CD') AND COALESCE(g.Voucher, '') <> '') "
        "AND NOT (g.BatchType IN ('JV', 'CR', 'AR') AND COALESCE(g.Batch, '') <> '')"};
    addFault(cn, rule, out);
}

// No row names a code of any declared kind that is not on file: every
// column the schema declares as holding an account, bank, vendor, cost
// center, payable type or tax code. A blank names none, as do payable type 0
// and the revenue links' placeholders.
void codesOffFileFaults(orl::db::Connection &cn, QStringList &out)
{
    using orl::server::CodeKind;
    struct File {
        CodeKind kind;
        const char *table, *key;
        bool numbered;
    };
    static const File files[] = {{CodeKind::Account, "ACCTCODE", "Code", false},
                                 {CodeKind::Bank, "BANK", "BankId", true},
                                 {CodeKind::Vendor, "VEND", "VendorID", false},
                                 {CodeKind::CostCenter, "CSTCTR", "CstCtr", false},
                                 {CodeKind::PayableType, "APTYPE", "Code", true},
                                 {CodeKind::TaxCode, "WTAXCODE", "TaxCode", false}};
    QStringList parts;
    QVariantList p;
    for (const orl::server::CodeColumn &c : orl::server::allCodeColumns()) {
        const File *f = nullptr;
        for (const File &each : files)
            if (each.kind == c.kind)
                f = &each;
        const QString v = QStringLiteral("CAST(t.%1 AS TEXT)").arg(c.column);
        QString none = QStringLiteral("''");
        if (c.kind == CodeKind::PayableType)
            none += QStringLiteral(", '0'");
        if (c.table.compare(QLatin1String("RevenueCode"), Qt::CaseInsensitive) == 0 ||
            c.table.compare(QLatin1String("BUILD_FILE.tbCoRevenueItem"), Qt::CaseInsensitive) == 0)
            none += QStringLiteral(", '000', '000-000'");
        const QString onFile =
            f->numbered ? QStringLiteral("ltrim(CAST(o.%1 AS TEXT), '0') = ltrim(%2, '0')").arg(QLatin1String(f->key), v)
                        : QStringLiteral("o.%1 = %2 COLLATE CI").arg(QLatin1String(f->key), v);
        QString where = QStringLiteral("COALESCE(TRIM(%1), '') NOT IN (%2) AND NOT EXISTS (SELECT 1 FROM %3 o WHERE %4)")
                            .arg(v, none, QLatin1String(f->table), onFile);
        if (!c.keyColumn.isEmpty()) {
            where += QStringLiteral(" AND upper(t.%1) = upper(?)").arg(c.keyColumn);
            p << c.keyValue;
        }
        parts << QStringLiteral("SELECT DISTINCT CAST(? AS TEXT) || ': ' || %1 FROM %2 t WHERE %3").arg(v, c.table, where);
        p.insert(p.size() - (c.keyColumn.isEmpty() ? 0 : 1), c.label() + u' ' + orl::server::codeKindName(c.kind));
    }
    orl::db::Recordset rs = cn.Open(parts.join(QStringLiteral(" UNION ALL ")), p);
    QStringList rows;
    // Enough to show a column of each kind at once.
    for (; !rs.eof() && rows.size() < 10; rs.MoveNext())
        rows << rs.Fields(0).toString();
    if (!rows.isEmpty())
        out << QStringLiteral("a row names a code that is not on file (column kind: code): ") + rows.join(QStringLiteral("; "));
}

// The open vouchers add up to what the ledger holds on the payables control
// accounts (those the settings, the payable types and the vouchers name, and
// those the chart marks as payables); books that name none have no control
// account to tie to. The two are compared once nothing that moves a payable
// waits for its month to be closed: until then the subsidiary runs ahead of
// the ledger by that month's documents.
void apSubsidiaryFaults(orl::db::Connection &cn, QStringList &out)
{
#define ORL_AP_NOT_IN_GL(book) \
    "NOT EXISTS (SELECT 1 FROM GL m WHERE m.BatchType = '" book "' AND m.Period = COALESCE(NULLIF(h.Period, ''), '-'))"
#define ORL_AP_LINES_ON_CONTROL(lines, key, code) \
    "EXISTS (SELECT 1 FROM " lines " d WHERE d." key " = h." key " AND " code " IN (SELECT Code FROM ctl))"
    static const Rule rule{
        "the open vouchers differ from the payables control accounts in the ledger (open vouchers / ledger)",
        "WITH ctl AS (SELECT APAcct AS Code FROM SYS WHERE COALESCE(APAcct, '') <> '' "
        "UNION SELECT APAcct FROM APTYPE WHERE COALESCE(APAcct, '') <> '' "
        "UNION SELECT Acct FROM AP WHERE COALESCE(Acct, '') <> '' "
        "UNION SELECT Code FROM ACCTCODE WHERE IsAPAccount = 1), "
        "pending AS (SELECT h.Voucher AS Doc FROM AP h WHERE h.Cancelled = 0 AND " ORL_AP_NOT_IN_GL("AP") " "
        "UNION ALL SELECT h.CVNo FROM CDB h WHERE h.Cancelled = 0 AND " ORL_AP_NOT_IN_GL("CD") " "
        "AND (EXISTS (SELECT 1 FROM APCDB l WHERE l.CVNo = h.CVNo AND COALESCE(l.CvSeries, '') <> 'JV') OR "
        ORL_AP_LINES_ON_CONTROL("CDBDT", "CVNo", "d.Code") ") "
        "UNION ALL SELECT h.Batch FROM JV h WHERE h.Cancelled = 0 AND " ORL_AP_NOT_IN_GL("JV") " "
        "AND (EXISTS (SELECT 1 FROM APCDB l WHERE l.CVNo = h.Batch AND l.CvSeries = 'JV') OR "
        ORL_AP_LINES_ON_CONTROL("JVDT", "Batch", "COALESCE(NULLIF(d.Code, ''), d.Acct)") ") "
        "UNION ALL SELECT h.Batch FROM CRB h WHERE h.Cancelled = 0 AND " ORL_AP_NOT_IN_GL("CR") " AND "
        ORL_AP_LINES_ON_CONTROL("CRBDT", "Batch", "COALESCE(NULLIF(d.Code, ''), d.Acct)") " "
        "UNION ALL SELECT h.Batch FROM AR h WHERE h.Cancelled = 0 AND " ORL_AP_NOT_IN_GL("AR") " AND "
        ORL_AP_LINES_ON_CONTROL("ARDT", "Batch", "COALESCE(NULLIF(d.Code, ''), d.Acct)") " "
        "UNION ALL SELECT b.Code FROM BegBalance b WHERE b.Code IN (SELECT Code FROM ctl) "
        "AND (b.Debit <> 0 OR b.Credit <> 0) AND CASE WHEN COALESCE(b.Period, '') = '' "
        "THEN NOT EXISTS (SELECT 1 FROM GL m WHERE m.BatchType = 'FB' AND m.Code = b.Code) "
        "ELSE NOT EXISTS (SELECT 1 FROM GL m WHERE m.BatchType = 'BB' AND m.Period = b.Period) END), "
        "sides AS (SELECT (SELECT COALESCE(SUM(o.Balance), 0) FROM APOpenBalance o) AS Subsidiary, "
        "(SELECT COALESCE(SUM(g.Credit - g.Debit), 0) FROM GL g WHERE g.Code IN (SELECT Code FROM ctl)) AS Ledger) "
        "SELECT s.Subsidiary || ' / ' || s.Ledger FROM sides s "
        "WHERE s.Subsidiary <> s.Ledger AND EXISTS (SELECT 1 FROM ctl) AND NOT EXISTS (SELECT 1 FROM pending)"};
#undef ORL_AP_NOT_IN_GL
#undef ORL_AP_LINES_ON_CONTROL
    addFault(cn, rule, out);
}

} // namespace

QStringList booksFaults(orl::db::Connection &cn)
{
    QStringList out;
    for (const Rule &r : kRules)
        addFault(cn, r, out);
    codesOffFileFaults(cn, out);
    bankBookSideFaults(cn, out);
    activityFaults(cn, out);
    apSubsidiaryFaults(cn, out);
    return out;
}

} // namespace orltest

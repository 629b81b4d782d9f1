// What the disbursement voucher form writes and reads on the server: the
// next internal CV number, the printed-number row, the check, the used series
// of a period, and the withholding lines read back for editing.
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"
#include "platform/server/Schema.h"
#include "server/core/standin_util.h"

#include <QRegularExpression>

namespace {
using namespace orl::server::core;

// A number format is zeros and hashes only; anything else would reach the
// number as text, so it falls back to the six-digit default.
QString cvsFormat(const QString &format)
{
    static const QRegularExpression re(QStringLiteral("^[0#]{1,12}$"));
    return re.match(format).hasMatch() ? format : QStringLiteral("000000");
}

// The check vouchers by the length of their number, then the number: the
// next CV number reads the highest of each length from here.
const orl::server::MigrationDef cvNumberLengths("0942_disbursements_cv_number_lengths", R"SQL(
CREATE INDEX IF NOT EXISTS CDB_NumberLength ON CDB (LENGTH(CVNo), CVNo);
)SQL");

// (format): the next free internal CV number, at or above SYS.CVNo and above
// every numeric CV on file, padded to the format's width.
const FunctionDef newCVNum("fn_NewCVNum", [](Connection &cn, const Args &a) -> QVariant {
    const int width = int(cvsFormat(a.size() > 0 ? a.trimmed(0) : QString()).size());
    // The highest numeric CV of each length is the first the length's key
    // gives from the top, so no save reads every check voucher of the books;
    // the highest of them all is the highest of those twelve, read in one
    // statement of twelve such lookups, with the counter of SYS. The save's
    // write lock keeps the counter while the number is drawn.
    // Each lookup sorts by the length too, and bounds it from both sides
    // rather than naming it: a plan made for any values (as a save's are)
    // could otherwise walk the CV key from the top through every voucher
    // of another length, a full read of the book for each length on file.
    constexpr int kLongest = 12;
    static const QString highestOfEachLength = [] {
        QStringList lengths{QStringLiteral("SELECT NULL AS CVNo, COALESCE(CVNo, 0) AS Counter FROM SYS")};
        for (int length = 1; length <= kLongest; ++length)
            lengths << QStringLiteral("SELECT CVNo, NULL FROM (SELECT CVNo FROM CDB WHERE LENGTH(CVNo) >= ? "
                                      "AND LENGTH(CVNo) <= ? AND CVNo >= ? AND CVNo <= ? AND %1 "
                                      "ORDER BY LENGTH(CVNo) DESC, CVNo DESC LIMIT 1) AS length%2")
                           .arg(orl::db::sqlAllDigits(QStringLiteral("CVNo")), QString::number(length));
        return lengths.join(QStringLiteral(" UNION ALL "));
    }();
    QVariantList values;
    for (int length = 1; length <= kLongest; ++length)
        values << length << length << QString(length, u'0') << QString(length, u'9');
    qint64 next = 1, highest = 0;
    for (Recordset rs = cn.Open(highestOfEachLength, values); !rs.eof(); rs.MoveNext()) {
        if (rs.Fields(QStringLiteral("CVNo")).IsNull())
            next = std::max<qint64>(next, rs.Fields(QStringLiteral("Counter")).toInt());
        else
            highest = std::max(highest, rs.text(QStringLiteral("CVNo")).toLongLong());
    }
    next = std::max(next, highest + 1);
    for (qint64 n = next;; ++n) {
        // A number of digits no longer than those read is above every one
        // on file: only a longer one is looked for.
        const QString candidate = QString::number(n).rightJustified(width, u'0');
        if (candidate.size() <= kLongest || cn.Open(QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ?"), {candidate}).eof())
            return candidate;
    }
});

// (CV, printed number, division, year, month, series): the CV's one row.
const ProcedureDef insertCDB2("sp_Insert_CDB2", [](Connection &cn, const Args &a) {
    requireArity(a, {6}, "sp_Insert_CDB2");
    const QString cv = a.trimmed(0);
    if (cv.isEmpty())
        throw orl::AppError(515, QStringLiteral("SQLite"),
                            QStringLiteral("Cannot insert the value NULL into column 'CVNo', table 'CDB2'."));
    const QString printed = a.trimmed(1);
    if (!printed.isEmpty()) {
        Recordset taken = cn.Open(QStringLiteral("SELECT CVNo FROM CDB2 WHERE PrintCVNo = ? AND CVNo <> ?"), {printed, cv});
        if (!taken.eof())
            throw orl::AppError(2627, QStringLiteral("SQLite"),
                                QStringLiteral("The printed CV number %1 is already used by CV %2.")
                                    .arg(printed, taken.text(QStringLiteral("CVNo"))));
    }
    cn.ExecuteQueued(QStringLiteral("DELETE FROM CDB2 WHERE CVNo = ?"), {cv});
    cn.ExecuteQueued(QStringLiteral("INSERT INTO CDB2 (CVNo, PrintCVNo, Division, CVYear, CVMonth, CVSeries) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {cv, printed, a.trimmed(2), a.trimmed(3), a.trimmed(4), a.trimmed(5)});
    return Recordset();
});

// (CV, bank GL account, check number, check date, payee, amount, period, CV
// date, bank id, row id, encoder): row id 0 adds a check, any other replaces
// that check of the CV.
const ProcedureDef insertChecks("sp_Insert_Checks", [](Connection &cn, const Args &a) {
    requireArity(a, {11}, "sp_Insert_Checks");
    const QString cv = a.trimmed(0);
    if (cv.isEmpty())
        refuse(QStringLiteral("A check needs its check voucher."));
    const qint64 rowId = a.isNull(9) ? 0 : a.integer(9);
    QVariantList values{a.trimmed(1), a.trimmed(2), isoDate(a, 3), a.trimmed(4), QVariant::fromValue(a.money(5)),
                        a.trimmed(6), isoDate(a, 7), a.integerOrNull(8)};
    if (rowId == 0) {
        cn.ExecuteQueued(QStringLiteral("INSERT INTO CHECKS (GlBank, CheckNo, ChkDate, Payee, Amount, Period, Date_Prepared, "
                                        "BankId, CVNo, Encoder, TransDate, Posted, Cancelled, Released) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                         values << cv << a.trimmed(10) << stamp());
        return Recordset();
    }
    Recordset was = cn.Open(QStringLiteral("SELECT CheckNo, Amount, COALESCE(Released, 0) AS Released, "
                                           "COALESCE(Transfer, '') AS Transfer, Printed, COALESCE(GlBank, '') AS GlBank, "
                                           "BankId, COALESCE(Payee, '') AS Payee, COALESCE(ChkDate, '') AS ChkDate, "
                                           "COALESCE(Date_Adjusted, '') AS Adjusted, COALESCE(Batch, '') AS Batch, "
                                           "COALESCE(Date_Cleared, '') AS Cleared FROM CHECKS "
                                           "WHERE CheckId = ? AND CVNo = ?"),
                            {QVariant::fromValue(rowId), cv});
    if (was.eof())
        refuse(QStringLiteral("Check %1 does not belong to CV %2.").arg(rowId).arg(cv));
    // A check printed or handed out is on paper: what it says stays as
    // written (number, amount, bank, payee, date). One the bank cleared, or a
    // journal batch voided or an AP voucher staled, is the bank's or that
    // document's: nothing of it changes.
    const QString wasNo = was.text(QStringLiteral("CheckNo")).trimmed();
    const bool released =
        was.Fields(QStringLiteral("Released")).toInt() != 0 || !was.text(QStringLiteral("Transfer")).trimmed().isEmpty();
    const bool printed = was.Fields(QStringLiteral("Printed")).toInt() != 0;
    const bool sameBank = was.text(QStringLiteral("GlBank")).trimmed().compare(a.trimmed(1), Qt::CaseInsensitive) == 0 &&
                          was.Fields(QStringLiteral("BankId")).Value() == a.integerOrNull(8);
    const bool same = wasNo.compare(a.trimmed(2), Qt::CaseInsensitive) == 0 &&
                      was.money(QStringLiteral("Amount")) == a.money(5) && sameBank &&
                      was.text(QStringLiteral("Payee")).trimmed() == a.trimmed(4) &&
                      was.text(QStringLiteral("ChkDate")).left(10) == isoDate(a, 3).toString().left(10);
    const QString adjusted = was.text(QStringLiteral("Adjusted")).trimmed();
    const QString cleared = was.text(QStringLiteral("Cleared")).trimmed();
    if (!same && (!adjusted.isEmpty() || !cleared.isEmpty()))
        refuse(QStringLiteral("Check %1 of CV %2 %3: nothing of it can change. Nothing was saved.")
                   .arg(wasNo, cv,
                        adjusted.isEmpty() ? QStringLiteral("has cleared the bank on %1").arg(cleared.left(10))
                                           : QStringLiteral("was adjusted by %1 on %2")
                                                 .arg(was.text(QStringLiteral("Batch")).trimmed(), adjusted.left(10))));
    if ((released || printed) && !same)
        refuse(QStringLiteral("Check %1 of CV %2 was already %3: its number, amount, bank, payee and date cannot "
                              "change. Nothing was saved.")
                   .arg(wasNo, cv, released ? QStringLiteral("released") : QStringLiteral("printed")));
    // A check on paper saved again as it stands keeps what the books hold of
    // it as stored: the voucher window sends its date and payee as typed.
    if (same && (released || printed)) {
        cn.Execute(QStringLiteral("UPDATE CHECKS SET Date_Prepared = ?, EditEncoder = ?, EditTransDate = ? WHERE CheckId = ?"),
                   {values.at(6), a.trimmed(10), stamp(), QVariant::fromValue(rowId)});
        return Recordset();
    }
    cn.Execute(QStringLiteral("UPDATE CHECKS SET GlBank = ?, CheckNo = ?, ChkDate = ?, Payee = ?, Amount = ?, Period = ?, "
                              "Date_Prepared = ?, BankId = ?, EditEncoder = ?, EditTransDate = ? WHERE CheckId = ?"),
               values << a.trimmed(10) << stamp() << QVariant::fromValue(rowId));
    return Recordset();
});

// (period, division, type, series): the series row of the period keeps the
// highest series used; it never moves back.
const ProcedureDef updateBatchNumbers("sp_Update_BatchNumbers", [](Connection &cn, const Args &a) {
    requireArity(a, {4}, "sp_Update_BatchNumbers");
    const QString period = periodArg(a, 0);
    const QString division = a.trimmed(1);
    const QString type = a.trimmed(2).toUpper();
    const QString series = a.trimmed(3);
    if (type.isEmpty())
        refuse(QStringLiteral("A series type is needed."));
    cn.ExecuteQueued(QStringLiteral("INSERT INTO tbBatchNumbers (Period, Division, SeriesType, LastSeries) "
                                    "VALUES (?, ?, ?, 0) ON CONFLICT DO NOTHING"),
                     {period, division, type});
    // A series that is the document's own number (prefix mode) is no series.
    if (allDigits(series) && series.size() <= 6)
        cn.ExecuteQueued(QStringLiteral("UPDATE tbBatchNumbers SET LastSeries = ? WHERE Period = ? AND Division = ? AND "
                                        "SeriesType = ? AND LastSeries < ?"),
                         {series.toLongLong(), period, division, type, series.toLongLong()});
    return Recordset();
});

// (CV): the withholding lines of the CV in grid order, with what the debit
// memos read of them; a line of another payee than the document's vendor
// shows that payee's name.
const ProcedureDef loadWTax = ProcedureDef::query("sp_Load_WTax", [](const Args &a) {
    requireArity(a, {1}, "sp_Load_WTax");
    return orl::db::Query{QStringLiteral("SELECT w.RowNo, w.TaxCODE AS TaxCode, COALESCE(c.TaxDesc, '') AS Description, "
                                         "w.GROSS AS Gross, w.VATRATE AS VatRate, w.VAT AS VAT, w.RATE AS Rate, w.WHELD AS Wheld, "
                                         "COALESCE(NULLIF(w.VENDORID, ''), h.VendorID) AS VendorID, "
                                         "CASE WHEN COALESCE(w.VENDORID, '') NOT IN ('', COALESCE(h.VendorID, '')) "
                                         "THEN COALESCE(v.Company, '') ELSE h.Payee END AS Payee, "
                                         "w.INCENTIVES AS Incentives, w.INRATE AS INRate "
                                         "FROM WTax w LEFT JOIN WTAXCODE c ON c.TaxCode = w.TaxCODE "
                                         "LEFT JOIN CDB h ON h.CVNo = w.CVNO LEFT JOIN VEND v ON v.VendorID = w.VENDORID "
                                         "WHERE w.CVNO = ? ORDER BY w.RowNo"),
                          {a.trimmed(0)}};
});
} // namespace

void orl_register_disbursements_checkvouchers()
{
    orl::server::addMigration(cvNumberLengths);
    orl::db::Registry::add(newCVNum);
    orl::db::Registry::add(insertCDB2);
    orl::db::Registry::add(insertChecks);
    orl::db::Registry::add(updateBatchNumbers);
    orl::db::Registry::add(loadWTax);
}

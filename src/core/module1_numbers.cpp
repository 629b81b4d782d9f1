// Document numbers: the internal AP voucher number, the journal books' batch
// numbers, the credit-memo number, and the printed numbers of AP vouchers,
// check vouchers and JV batches with their parts.
//
// The saves draw their numbers inside their transaction. The transaction
// holds the database's write lock from its start, so no other workstation
// can draw or write between the draw and the write of the document.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_periods.h"
#include "core/module1_numbers.h"
#include "core/module1_lookups.h"
#include "core/clsParameters.h"
#include "platform/db/SqlDialect.h"

#include <QRegularExpression>

#include <algorithm>

namespace module1 {

namespace {
QString readVoucher(const QString &sql, const QVariantList &params = {})
{
    return FirstText(sql, params, QStringLiteral("Voucher"));
}

// The series row of a period and type must exist before its number is read.
void initSeries(const QString &period, const QString &type)
{
    Connection->Call(QStringLiteral("sp_Init_BatchNumbers"), {period, QString(), type});
    if (!Connection->Errors().empty()) {
        const orl::db::DbError &e = Connection->Errors().front();
        throw orl::AppError(e.Number, e.Source, e.Description);
    }
}

QString replaceAll(QString text, const QString &token, const QString &by)
{
    return text.replace(token, by, Qt::CaseSensitive);
}

bool isNumericText(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[0-9]+\\s*$"));
    return re.match(s).hasMatch();
}
} // namespace

QString ReplaceDateTokens(const QString &pattern, const QDate &date)
{
    QString s = replaceAll(pattern, QStringLiteral("MM"), date.toString(QStringLiteral("MM")));
    s = replaceAll(s, QStringLiteral("YYYY"), date.toString(QStringLiteral("yyyy")));
    return replaceAll(s, QStringLiteral("YY"), date.toString(QStringLiteral("yyyy")).right(2));
}

void ClaimNewNumber(NumberedBook book, const QString &number)
{
    ORL_PROC("module1.ClaimNewNumber");
    // Only inside the save's transaction does the answer still hold when the rows are written.
    if (Connection->transactionDepth() == 0)
        orl::trail::raiseOwn(QStringLiteral("A document number can only be claimed inside the save's transaction."));
    struct Book { const char *sql; const char *what; };
    static const Book books[] = {
        {"SELECT 1 FROM AP WHERE Voucher = ?", "Voucher number "},
        {"SELECT 1 FROM CDB WHERE CVNo = ?", "CV number "},
        {"SELECT 1 FROM AR WHERE Batch = ?", "Batch number "},
        {"SELECT 1 FROM CRB WHERE Batch = ?", "Batch number "},
        {"SELECT 1 FROM JV WHERE Batch = ?", "Batch number "},
    };
    const Book &b = books[int(book)];
    if (ATrim(number).isEmpty() || !Connection->Open(QString::fromLatin1(b.sql), {ATrim(number)}).eof())
        orl::trail::raiseOwn(QString::fromLatin1(b.what) + number +
                             QStringLiteral(" is already used by another document. Nothing was saved."));
    ORL_RAISES;
}

QString GetNewAPNo(const QString &prefix, bool feeSeries)
{
    ORL_PROC("module1.GetNewAPNo");
    if (sw_APVNo != u"0")
        return readVoucher(feeSeries ? QStringLiteral("select dbo.fn_NextPFVoucher() as Voucher from sys")
                                     : QStringLiteral("select dbo.fn_NewAPNum() as Voucher from sys"));
    // Only vouchers of digits alone take part (credit memos "CM...", numbers
    // with letters, do not); the highest is the longest, then the highest of
    // that length.
    const QString digitsOnly = orl::db::sqlAllDigits(QStringLiteral("Voucher"));
    const bool digits = !prefix.isEmpty() && std::all_of(prefix.begin(), prefix.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    auto first = [](const QString &sql, const QVariantList &values) {
        return FirstText(sql, values, QStringLiteral("NextVoucher"));
    };
    QString highest;
    if (!digits) {
        highest = first(QStringLiteral("SELECT Voucher AS NextVoucher FROM AP WHERE Voucher LIKE ? || '%' AND ") + digitsOnly +
                            QStringLiteral(" ORDER BY LENGTH(Voucher) DESC, Voucher DESC LIMIT 1"),
                        {prefix});
    } else {
        // The vouchers of a prefix of digits (a period) are a range of the
        // key. Sorting the whole range by length would read every voucher of
        // the month; a period's numbers are its six digits and four of the
        // sequence, so the longer ones (past 9999, typed by hand) are read
        // from their own small index first, then the highest of ten digits
        // is the first one the key gives from the top, and only a month
        // without either reads its (few) shorter numbers.
        QString above = prefix;
        above.back() = QChar(char16_t(prefix.back().unicode() + 1));
        const QString range = QStringLiteral("Voucher >= ? AND Voucher < ? AND Voucher LIKE ? || '%' AND ") + digitsOnly;
        highest = first(QStringLiteral("SELECT Voucher AS NextVoucher FROM AP WHERE length(Voucher) > 10 AND ") + range +
                            QStringLiteral(" ORDER BY LENGTH(Voucher) DESC, Voucher DESC LIMIT 1"),
                        {prefix, above, prefix});
        if (highest.isEmpty() && prefix.size() < 10)
            highest = first(QStringLiteral("SELECT Voucher AS NextVoucher FROM AP WHERE length(Voucher) = 10 AND Voucher <= ? AND ") +
                                range + QStringLiteral(" ORDER BY Voucher DESC LIMIT 1"),
                            {prefix + QString(10 - prefix.size(), u'9'), prefix + QString(10 - prefix.size(), u'0'), above,
                             prefix});
        if (highest.isEmpty())
            highest = first(QStringLiteral("SELECT Voucher AS NextVoucher FROM AP WHERE length(Voucher) <= 10 AND ") + range +
                                QStringLiteral(" ORDER BY LENGTH(Voucher) DESC, Voucher DESC LIMIT 1"),
                            {prefix, above, prefix});
    }
    if (highest.isEmpty() || highest.size() <= prefix.size())
        return prefix + QStringLiteral("0001");
    // The sequence after the period: past 9999 it grows a digit instead of
    // running into the next month's numbers.
    const qint64 next = highest.mid(prefix.size()).toLongLong() + 1;
    return prefix + QString::number(next).rightJustified(4, u'0');
    ORL_RAISES;
}

QString GetNewAPNoByDate(const QDate &voucherDate)
{
    ORL_PROC("module1.GetNewAPNoByDate");
    return GetNewAPNo(GetPeriod(voucherDate), false);
    ORL_RAISES;
}

QString GetNewBatchNum(const QString &bookCode)
{
    ORL_PROC("module1.GetNewBatchNum");
    const QString fn = bookCode == u"AR"   ? QStringLiteral("dbo.fn_NewARNum()")
                       : bookCode == u"CR" ? QStringLiteral("dbo.fn_NewCRBNum()")
                                           : QStringLiteral("dbo.fn_NewJVNum()");
    return readVoucher(QStringLiteral("select ") + fn + QStringLiteral(" as Voucher from sys"));
    ORL_RAISES;
}

QString GetNextCreditMemo()
{
    ORL_PROC("module1.GetNextCreditMemo");
    qint64 n = 1;
    orl::db::Recordset rs = Connection->Open(QStringLiteral("SELECT CreditMemo FROM Sys"));
    if (!rs.eof() && !rs.text(QStringLiteral("CreditMemo")).isEmpty())
        n = std::max<qint64>(1, rs.Fields(QStringLiteral("CreditMemo")).toInt());
    rs.Close();
    // A memo number typed ahead of the series (a returns memo may be keyed by
    // hand) is passed over, so that the series never runs into it.
    auto number = [](qint64 k) { return QStringLiteral("CM") + QString::number(k).rightJustified(6, u'0'); };
    while (!Connection->Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {number(n)}).eof())
        ++n;
    return number(n);
    ORL_RAISES;
}

double GetNewSeriesCount(const QString &period, const QString &seriesType, const QString &templateText)
{
    ORL_PROC("module1.GetNewSeriesCount");
    const QString v = readVoucher(QStringLiteral("select dbo.fn_NewSeriesNum(?, '', ?, ?) as Voucher from sys"),
                                  {period, seriesType, templateText});
    return v.trimmed().isEmpty() ? 1.0 : v.toDouble();
    ORL_RAISES;
}

void GetNextPrintVoucher(QString &printed, QString &year, QString &month, QString &series, QDate voucherDate,
                         QString voucher)
{
    ORL_PROC("module1.GetNextPrintVoucher");
    year = voucherDate.toString(QStringLiteral("yyyy"));
    month = voucherDate.toString(QStringLiteral("MM"));
    if (Parameters().UsePrintVoucher()) {
        const QString period = voucherDate.toString(QStringLiteral("yyyyMM"));
        initSeries(period, QStringLiteral("AP"));
        const QString templ = Parameters().PrintVoucherFormat();
        const QString withDate = ReplaceDateTokens(templ, voucherDate);
        series = QString::number(qint64(GetNewSeriesCount(period, QStringLiteral("AP"), templ))).rightJustified(3, u'0');
        printed = replaceAll(withDate, QStringLiteral("###"), series);
    } else {
        series = voucher;
        printed = ReplaceDateTokens(Parameters().VoucherPrefix(), voucherDate) + voucher;
    }
    ORL_RAISES;
}

void KeepOrNextPrintVoucher(QString &printed, QString &year, QString &month, QString &series, QDate voucherDate,
                            const QString &voucher, bool isNew)
{
    ORL_PROC("module1.KeepOrNextPrintVoucher");
    if (!isNew) {
        orl::db::Recordset ap2 = Connection->Open(
            QStringLiteral("SELECT PrintVoucher, APYear, APMonth, APSeries FROM AP2 WHERE Voucher = ?"), {voucher});
        if (!ap2.eof() && !ap2.text(QStringLiteral("PrintVoucher")).isEmpty()) {
            printed = ap2.text(QStringLiteral("PrintVoucher"));
            year = ap2.text(QStringLiteral("APYear"));
            month = ap2.text(QStringLiteral("APMonth"));
            series = ap2.text(QStringLiteral("APSeries"));
            return;
        }
    }
    GetNextPrintVoucher(printed, year, month, series, voucherDate, voucher);
    ORL_RAISES;
}

void GetNextPrintCVNo(QString &printed, QString &year, QString &month, QString &series, QDate cvDate, QString cvNo)
{
    ORL_PROC("module1.GetNextPrintCVNo");
    Parameters().LoadParameters(Client);
    const bool templateMode = Parameters().UsePrintCVNo();
    QString pattern;
    if (templateMode) {
        const QString period = cvDate.toString(QStringLiteral("yyyyMM"));
        initSeries(period, QStringLiteral("CV"));
        pattern = Parameters().PrintCVNoFormat();
        if (series.isEmpty())
            series = QString::number(qint64(GetNewSeriesCount(period, QStringLiteral("CV"), pattern)))
                         .rightJustified(3, u'0');
    } else {
        series = cvNo;
        pattern = Parameters().CVPrefix();
    }
    year = cvDate.toString(QStringLiteral("yyyy"));
    month = cvDate.toString(QStringLiteral("MM"));
    const QString withDate = ReplaceDateTokens(pattern, cvDate);
    printed = templateMode ? replaceAll(withDate, QStringLiteral("###"), series) : withDate + cvNo;
    ORL_RAISES;
}

void GetNextJvNumber(QString &printed, QString &year, QString &month, QString &series, QString unused,
                     const QString &period, const QDate &batchDate)
{
    ORL_PROC("module1.GetNextJvNumber");
    Q_UNUSED(unused);
    const bool templateMode = Parameters().UsePrintJVBatch();
    if (templateMode)
        initSeries(period, QStringLiteral("JV"));
    year = batchDate.toString(QStringLiteral("yyyy"));
    month = batchDate.toString(QStringLiteral("MM"));
    const QString templ = templateMode ? Parameters().PrintJVBatchFormat() : Parameters().JVPrefix();
    const QString withDate = ReplaceDateTokens(templ, batchDate);
    if (templateMode) {
        // A 64-bit series: the JV series is not limited to 32,767 documents a month.
        const qint64 n = qint64(GetNewSeriesCount(period, QStringLiteral("JV"), templ));
        series = QString::number(n).rightJustified(3, u'0');
        printed = replaceAll(replaceAll(withDate, QStringLiteral("####"), QString::number(n).rightJustified(4, u'0')),
                             QStringLiteral("###"), series);
    } else {
        series = isNumericText(BatchNo) ? BatchNo : GetNewBatchNum(QStringLiteral("JV"));
        printed = withDate + series;
    }
    ORL_RAISES;
}

void GetInternalNumbersAP(const QString &printed, QString &voucher, QString &year, QString &month, QString &series)
{
    ORL_PROC("module1.GetInternalNumbersAP");
    voucher.clear();
    year.clear();
    month.clear();
    series.clear();
    orl::db::Recordset rs = Connection->Open(
        QStringLiteral("SELECT Voucher, APYear, APMonth, APSeries FROM AP2 WHERE PrintVoucher = ? ORDER BY Voucher"),
        {printed});
    if (!rs.eof()) {
        voucher = rs.text(QStringLiteral("Voucher"));
        year = rs.text(QStringLiteral("APYear"));
        month = rs.text(QStringLiteral("APMonth"));
        series = rs.text(QStringLiteral("APSeries"));
    }
    rs.Close();
    ORL_RAISES;
}

} // namespace module1

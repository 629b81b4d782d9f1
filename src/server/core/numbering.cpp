// The numbering objects: the printed-number series of each period and type,
// and the next free internal numbers of the AP voucher series, the fee voucher
// series and the three journal books. The functions only read: a number is
// taken when its document is saved, and the saves draw inside their
// transaction, whose write lock keeps a second workstation from drawing the
// same number before the first has written it.
#include "server/core/standin_util.h"
#include "platform/db/SqlDialect.h"

#include <algorithm>
#include <utility>

namespace {
using namespace orl::db;
using namespace orl::server::core;

qint64 scalarInt(Connection &cn, const QString &sql, const QVariantList &params = {})
{
    Recordset rs = cn.Open(sql, params);
    return rs.eof() ? 0 : rs.Fields(0).toInt();
}

// Digits-only values; nothing else takes part in a numeric series.
QString digitsOnly(const QString &column)
{
    return orl::db::sqlAllDigits(column);
}

// The first number from `start` that the table does not hold, written with
// at least `width` digits after `prefix`.
QString firstFree(Connection &cn, const QString &table, const QString &column, const QString &prefix, qint64 start,
                  int width)
{
    for (qint64 n = start;; ++n) {
        const QString candidate = prefix + QString::number(n).rightJustified(width, u'0');
        if (cn.Open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column), {candidate}).eof())
            return candidate;
    }
}

const ProcedureDef initBatchNumbers("sp_Init_BatchNumbers", [](Connection &cn, const Args &a) {
    requireArity(a, {3}, "sp_Init_BatchNumbers");
    const QString period = a.text(0).trimmed();
    const QString type = a.text(2).trimmed().toUpper();
    if (!isPeriod(period))
        throw orl::AppError(50000, QStringLiteral("SQLite"), QStringLiteral("Invalid period '%1'.").arg(period));
    if (type.isEmpty())
        throw orl::AppError(50000, QStringLiteral("SQLite"), QStringLiteral("A series type is needed."));
    cn.Execute(QStringLiteral("INSERT INTO tbBatchNumbers (Period, Division, SeriesType, LastSeries) "
                              "VALUES (?, ?, ?, 0) ON CONFLICT DO NOTHING"),
               {period, a.text(1).trimmed().isNull() ? QStringLiteral("") : a.text(1).trimmed(), type});
    return Recordset();
});

// The series number of the next document of a period and type: one above the
// highest printed series already stored for that period (and above the
// counter of the series row).
const FunctionDef newSeriesNum("fn_NewSeriesNum", [](Connection &cn, const Args &a) -> QVariant {
    const QString period = a.text(0).trimmed();
    const QString type = a.text(2).trimmed().toUpper();
    const QString year = period.left(4), month = period.mid(4, 2);
    qint64 last = scalarInt(cn,
                            QStringLiteral("SELECT MAX(LastSeries) FROM tbBatchNumbers WHERE Period = ? AND SeriesType = ?"),
                            {period, type});
    QString table, yearCol, monthCol, seriesCol;
    if (type == u"AP") {
        table = QStringLiteral("AP2"), yearCol = QStringLiteral("APYear"), monthCol = QStringLiteral("APMonth"),
        seriesCol = QStringLiteral("APSeries");
    } else if (type == u"CV") {
        table = QStringLiteral("CDB2"), yearCol = QStringLiteral("CVYear"), monthCol = QStringLiteral("CVMonth"),
        seriesCol = QStringLiteral("CVSeries");
    } else if (type == u"JV") {
        table = QStringLiteral("JV2"), yearCol = QStringLiteral("JVYear"), monthCol = QStringLiteral("JVMonth"),
        seriesCol = QStringLiteral("JVSeries");
    }
    if (!table.isEmpty()) {
        // In prefix mode the series column holds the document's own number;
        // series of more than six digits are not series numbers.
        const qint64 stored = scalarInt(
            cn, QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2 WHERE %3 = ? AND %4 = ? AND %5 AND LENGTH(%1) <= 6")
                    .arg(seriesCol, table, yearCol, monthCol, digitsOnly(seriesCol)),
            {year, month});
        last = std::max(last, stored);
    }
    return QVariant::fromValue<qint64>(last + 1);
});

const FunctionDef newAPNum("fn_NewAPNum", [](Connection &cn, const Args &) -> QVariant {
    // The AP voucher series of six digits; SYS.Voucher holds the last one
    // saved. The numbers of up to eight characters have their own small
    // index, so the books' longer numbers (a period's) are not read.
    Recordset sys = cn.Open(QStringLiteral("SELECT Voucher FROM SYS"));
    qint64 last = 0;
    if (!sys.eof() && allDigits(sys.text(QStringLiteral("Voucher")).trimmed()))
        last = sys.text(QStringLiteral("Voucher")).trimmed().toLongLong();
    last = std::max(last, scalarInt(cn, QStringLiteral("SELECT MAX(CAST(Voucher AS INTEGER)) FROM AP WHERE %1 "
                                                       "AND LENGTH(Voucher) <= 8")
                                            .arg(digitsOnly(QStringLiteral("Voucher")))));
    return firstFree(cn, QStringLiteral("AP"), QStringLiteral("Voucher"), QString(), last + 1, 6);
});

const FunctionDef nextPFVoucher("fn_NextPFVoucher", [](Connection &cn, const Args &) -> QVariant {
    // The separate fee series "PF" + six digits; SYS.PFV holds the last number part.
    Recordset sys = cn.Open(QStringLiteral("SELECT PFV FROM SYS"));
    qint64 last = 0;
    if (!sys.eof() && allDigits(sys.text(QStringLiteral("PFV")).trimmed()))
        last = sys.text(QStringLiteral("PFV")).trimmed().toLongLong();
    // Every fee voucher holds its number in PFVoucher, a keyed one before it
    // is an AP voucher, so both tables count. The fee vouchers are a range of
    // each key (which ignores case, as LIKE does): the other vouchers of the
    // books are not read.
    for (const auto &[table, column] : {std::pair{"AP", "Voucher"}, std::pair{"PFVoucher", "PFVoucher"}}) {
        const QString c = QString::fromLatin1(column);
        last = std::max(last, scalarInt(cn, QStringLiteral("SELECT MAX(CAST(SUBSTR(%1, 3) AS INTEGER)) FROM %2 "
                                                           "WHERE %1 >= 'PF' AND %1 < 'PG' AND %1 LIKE 'PF%' AND ")
                                                    .arg(c, QString::fromLatin1(table)) +
                                                digitsOnly(QStringLiteral("SUBSTR(%1, 3)").arg(c))));
    }
    for (qint64 n = last + 1;; ++n) {
        const QString candidate = QStringLiteral("PF") + QString::number(n).rightJustified(6, u'0');
        if (cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {candidate}).eof() &&
            cn.Open(QStringLiteral("SELECT 1 FROM PFVoucher WHERE PFVoucher = ?"), {candidate}).eof())
            return candidate;
    }
});

// A journal book's next batch: above its SYS counter (when it has one) and
// above every numeric batch of its table.
QVariant nextBatch(Connection &cn, const QString &table, const QString &sysCounter)
{
    qint64 last = 0;
    if (!sysCounter.isEmpty())
        last = scalarInt(cn, QStringLiteral("SELECT COALESCE(%1, 0) FROM SYS").arg(sysCounter));
    last = std::max(last, scalarInt(cn, QStringLiteral("SELECT MAX(CAST(Batch AS INTEGER)) FROM %1 WHERE %2")
                                            .arg(table, digitsOnly(QStringLiteral("Batch")))));
    return firstFree(cn, table, QStringLiteral("Batch"), QString(), last + 1, 6);
}

const FunctionDef newARNum("fn_NewARNum", [](Connection &cn, const Args &) -> QVariant {
    return nextBatch(cn, QStringLiteral("AR"), QStringLiteral("ARBatch"));
});
const FunctionDef newCRBNum("fn_NewCRBNum", [](Connection &cn, const Args &) -> QVariant {
    return nextBatch(cn, QStringLiteral("CRB"), QStringLiteral("CRBBatch"));
});
const FunctionDef newJVNum("fn_NewJVNum", [](Connection &cn, const Args &) -> QVariant {
    return nextBatch(cn, QStringLiteral("JV"), QString());
});
} // namespace

void orl_register_core_numbering()
{
    orl::db::Registry::add(initBatchNumbers);
    orl::db::Registry::add(newSeriesNum);
    orl::db::Registry::add(newAPNum);
    orl::db::Registry::add(nextPFVoucher);
    orl::db::Registry::add(newARNum);
    orl::db::Registry::add(newCRBNum);
    orl::db::Registry::add(newJVNum);
}

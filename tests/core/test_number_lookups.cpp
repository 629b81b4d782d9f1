// The next voucher number of a period found by the keys gives what sorting
// every number of the period gave, on numbers of every length, with leading
// zeros, gaps, letters, other prefixes and a sequence past 9999.
#include "core/module1.h"
#include "core/module1_numbers.h"
#include "platform/db/SqlDialect.h"
#include "support/TestDb.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace orltest_test_number_lookups {

// The number as it was drawn before: the whole period read and sorted.
QString sortedNext(orl::db::Connection &cn, const QString &prefix)
{
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT Voucher FROM AP WHERE Voucher LIKE ? || '%' AND ") +
                                        orl::db::sqlAllDigits(QStringLiteral("Voucher")) +
                                        QStringLiteral(" ORDER BY LENGTH(Voucher) DESC, Voucher DESC LIMIT 1"),
                                    {prefix});
    const QString highest = rs.eof() ? QString() : rs.text(QStringLiteral("Voucher"));
    if (highest.isEmpty() || highest.size() <= prefix.size())
        return prefix + QStringLiteral("0001");
    return prefix + QString::number(highest.mid(prefix.size()).toLongLong() + 1).rightJustified(4, u'0');
}

TEST(NumberLookups, ThePeriodsNextVoucherIsTheOneTheSortedPeriodGave)
{
    orltest::TestDb db;
    module1::sw_APVNo = QStringLiteral("0");
    const QStringList prefixes{QStringLiteral("202601"), QStringLiteral("202602"), QStringLiteral("202603"),
                               QStringLiteral("202604"), QStringLiteral("202605"), QStringLiteral("202606"),
                               QStringLiteral("202607"), QStringLiteral("202608"), QStringLiteral("202609"),
                               QStringLiteral("202610"), QStringLiteral("202611"), QStringLiteral("202612"),
                               QStringLiteral("202699"), QStringLiteral("2026"),   QStringLiteral("20260"),
                               QStringLiteral("2026030"), QStringLiteral("2026030001"), QStringLiteral("20260300012"),
                               QStringLiteral("9"), QStringLiteral("CM"), QStringLiteral("PF")};
    auto compare = [&](const char *stage) {
        for (const QString &p : prefixes)
            EXPECT_EQ(module1::GetNewAPNo(p, false), sortedNext(db.cn(), p)) << stage << ", prefix " << p.toStdString();
    };
    compare("empty books");
    // Per month: 02 ten-digit numbers with gaps; 03 every length beside them,
    // a leading zero past the ten digits, letters; 04 only shorter numbers;
    // 05 past 9999; 06 only longer ones; 07 letters and a number too long to
    // read; 08 one number exactly the prefix; 09 a lower-case letter among
    // ten digits; 99 the last month a prefix of digits can have.
    db.exec(QStringLiteral(
        "INSERT INTO AP (Voucher) VALUES ('2026020007'), ('2026020003'), ('2026020012'), "
        "('2026030001'), ('2026030250'), ('202603999'), ('2026031'), ('20260300012'), ('2026030009A'), "
        "('202603ZZZZ'), ('2026039999X'), ('20260'), "
        "('202604'), ('2026041'), ('20260412'), ('202604123'), "
        "('2026059998'), ('2026059999'), ('20260510000'), ('20260510001'), ('2026050001'), "
        "('202606000001'), ('20260600002'), "
        "('202607A0001'), ('2026071234567890123456789'), ('2026070001'), "
        "('202608'), ('2026090001'), ('202609000a'), ('2026099999'), "
        "('2026990010'), ('2026999'), ('CM000123'), ('PF000008'), ('9000001'), ('99')"));
    compare("tricky numbers");
    // Each month's next numbers, written one after the other, keep agreeing
    // (in 03 and 06 the longer number with leading zeros stays the highest,
    // so the next number does not move: the save refuses it as taken).
    for (int round = 0; round < 3; ++round)
        for (const char *p : {"202602", "202605", "202612"}) {
            const QString next = module1::GetNewAPNo(QString::fromLatin1(p), false);
            EXPECT_EQ(next, sortedNext(db.cn(), QString::fromLatin1(p))) << p;
            db.cn().Execute(QStringLiteral("INSERT INTO AP (Voucher) VALUES (?)"), {next});
        }
    compare("after the saves");
    EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("202605"), false), QStringLiteral("20260510005"));
    EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("202612"), false), QStringLiteral("2026120004"));
}

// The free number of a series from the highest the whole table held, as the
// server's numbering drew it before: `sql` gives that highest.
QString scannedNext(orl::db::Connection &cn, const QString &sql, const char *counter, const QString &prefix)
{
    qint64 last = 0;
    const QString kept = cn.Open(QStringLiteral("SELECT %1 FROM SYS").arg(QString::fromLatin1(counter))).text(QString::fromLatin1(counter)).trimmed();
    if (!kept.isEmpty() && std::all_of(kept.begin(), kept.end(), [](QChar c) { return c.isDigit(); }))
        last = kept.toLongLong();
    orl::db::Recordset rs = cn.Open(sql);
    if (!rs.eof() && !rs.Fields(0).IsNull())
        last = std::max(last, rs.Fields(0).toInt());
    for (qint64 n = last + 1;; ++n) {
        const QString candidate = prefix + QString::number(n).rightJustified(6, u'0');
        if (cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {candidate}).eof())
            return candidate;
    }
}

TEST(NumberLookups, TheSixDigitAndFeeSeriesAreTheOnesTheWholeBooksGave)
{
    orltest::TestDb db;
    module1::sw_APVNo = QStringLiteral("1");
    const QString series = QStringLiteral("SELECT MAX(CAST(Voucher AS INTEGER)) FROM AP WHERE ") +
                           orl::db::sqlAllDigits(QStringLiteral("Voucher")) + QStringLiteral(" AND LENGTH(Voucher) <= 8");
    const QString fees = QStringLiteral("SELECT MAX(CAST(SUBSTR(Voucher, 3) AS INTEGER)) FROM AP WHERE Voucher LIKE 'PF%' AND ") +
                         orl::db::sqlAllDigits(QStringLiteral("SUBSTR(Voucher, 3)"));
    auto compare = [&](const char *stage) {
        EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("202603"), false), scannedNext(db.cn(), series, "Voucher", QString()))
            << stage;
        EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("202603"), true), scannedNext(db.cn(), fees, "PFV", QStringLiteral("PF")))
            << stage;
    };
    compare("empty books");
    // Numbers of every length about the eight characters, leading zeros, the
    // fee prefix in either case, with letters, alone, and its neighbours.
    db.exec(QStringLiteral(
        "UPDATE SYS SET Voucher = '41', PFV = '7';"
        "INSERT INTO AP (Voucher) VALUES ('000042'), ('00000043'), ('123456789'), ('0000000099'), ('7'), "
        "('2026030001'), ('CM000123'), ('PF000008'), ('pf000011'), ('PF12A'), ('PFX'), ('PF'), ('PG000099'), "
        "('P000001'), ('PE000500'), ('PF0000000013'), ('PF000044')"));
    compare("tricky numbers");
    db.exec(QStringLiteral("UPDATE SYS SET Voucher = '99999', PFV = 'x';"));
    compare("counters ahead and unreadable");
    EXPECT_EQ(module1::GetNewAPNo(QString(), true), QStringLiteral("PF000045"));
    module1::sw_APVNo = QStringLiteral("0");
}


// The next CV number as the whole table gave it: the highest numeric CV of up
// to twelve characters, the counter, then the first free number of the width.
QString wholeTableCV(orl::db::Connection &cn, const QString &format)
{
    const int width = int(format.size());
    orl::db::Recordset counter = cn.Open(QStringLiteral("SELECT COALESCE(CVNo, 0) FROM SYS"));
    qint64 next = std::max<qint64>(1, counter.eof() || counter.Fields(0).IsNull() ? 0 : counter.Fields(0).toInt());
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT MAX(CAST(CVNo AS INTEGER)) FROM CDB WHERE ") +
                                    orl::db::sqlAllDigits(QStringLiteral("CVNo")) + QStringLiteral(" AND LENGTH(CVNo) <= 12"));
    next = std::max(next, (rs.eof() || rs.Fields(0).IsNull() ? 0 : rs.Fields(0).toInt()) + 1);
    for (qint64 n = next;; ++n) {
        const QString candidate = QString::number(n).rightJustified(width, u'0');
        if (cn.Open(QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ?"), {candidate}).eof())
            return candidate;
    }
}

TEST(NumberLookups, TheNextCVNumberIsTheOneTheWholeTableGave)
{
    orltest::TestDb db;
    auto compare = [&](const char *stage) {
        for (const char *format : {"000000", "00000000", "0000"}) {
            const QString f = QString::fromLatin1(format);
            EXPECT_EQ(db.cn().Open(QStringLiteral("SELECT fn_NewCVNum(?) FROM SYS"), {f}).Fields(0).toString(),
                      wholeTableCV(db.cn(), f))
                << stage << ", format " << format;
        }
    };
    compare("empty books");
    // Every length up to twelve and past it, leading zeros, a short number
    // above longer ones, letters, a number the width takes next.
    db.exec(QStringLiteral(
        "UPDATE SYS SET CVNo = 5;"
        "INSERT INTO CDB (CVNo) VALUES ('000042'), ('00000043'), ('7'), ('98'), ('0000000000099'), ('CV000500'), "
        "('12A'), ('0000000000000000007000'), ('000044'), ('00000045'), ('0045'), ('0046')"));
    compare("tricky numbers");
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo) VALUES ('000000000123'), ('9999999999999'), ('0000124')"));
    compare("twelve characters and more");
    db.exec(QStringLiteral("UPDATE SYS SET CVNo = 300;"));
    compare("counter ahead");
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo) VALUES ('999999999999')"));
    compare("the highest twelve digits");
}

} // namespace orltest_test_number_lookups

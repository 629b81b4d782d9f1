/*
 * Draws voucher, batch and printed numbers through module1 and compares the text that comes back,
 * mostly after planting rows that are near misses for the series asked for. Each test builds its
 * own TestDb, but the settings module1 reads are globals: sw_APVNo, BatchNo and the loaded
 * parameters outlive a test, so a test sets the ones it depends on before it draws. Printed
 * numbers take their format from parameters, which settings() must load first. The last two tests
 * follow a number through a save, with transactions, a second connection and a number already
 * taken.
 */
#include "core/ErrTrail.h"
#include "platform/base/AppError.h"
#include "core/module1.h"
#include "core/module1_numbers.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_core_series {

// Settings for one test: rows written, then the store reloaded.
void settings(orltest::TestDb &db, const QString &rows)
{
    // The delete goes in the same script as the new rows, so a second call in one test replaces
    // the rows of the first instead of adding to them.
    db.exec(QStringLiteral("DELETE FROM PARAMETERS;") + rows);
    module1::Client = QString();
    module1::Parameters().LoadParameters(module1::Client);
}

// The printed-number switches keep their value from load to load: a test
// that turns them on turns them off again for the tests after it.
struct SwitchesOff {
    // Held by reference, so a guard must be declared after its database: locals are destroyed in
    // reverse order, and the destructor still runs SQL.
    orltest::TestDb &db;
    ~SwitchesOff()
    {
        // Deleting the rows would not be enough, since a switch whose row is absent stays as it
        // was. An explicit N is loaded for each of the three switches.
        settings(db, QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('USEPRINTVOUCHER', 'N'), "
                                    "('USEPRINTCVNO', 'N'), ('USEPRINTJVBATCH', 'N');"));
        // The table is emptied without another load, so the N values just loaded stay in force.
        db.exec(QStringLiteral("DELETE FROM PARAMETERS;"));
    }
};

// The print routines write these through reference parameters. GetNextPrintCVNo also reads the
// series on entry, so a reused Printed can carry an old series into the next call.
struct Printed { QString number, year, month, series; };

Printed printAP(const QDate &d, const QString &voucher)
{
    Printed p;
    module1::GetNextPrintVoucher(p.number, p.year, p.month, p.series, d, voucher);
    return p;
}

// With sw_APVNo at 0 the number is the year and month followed by a sequence, one above the
// highest of that month.
TEST(CoreSeries, PeriodPrefixedVoucherNumbers)
{
    orltest::TestDb db;
    module1::sw_APVNo = QStringLiteral("0");
    EXPECT_EQ(module1::GetNewAPNoByDate(QDate(2026, 3, 15)), QStringLiteral("2026030001"));
    // For March, 0007 is the highest number that counts: the one ending in 9A is not all digits
    // and CM000123 has no period, so 0008 is next. June has no rows and starts at 0001.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher) VALUES ('2026030007'), ('2026030003'), ('CM000123'), "
                           "('2026030009A'), ('2026040002'), ('2026059999');"));
    struct C { int year, month; const char *next; };
    for (const C &c : {C{2026, 3, "2026030008"}, C{2026, 4, "2026040003"}, C{2026, 6, "2026060001"},
                       // Past 9999 the sequence widens rather than take the next month's numbers.
                       C{2026, 5, "20260510000"}})
        EXPECT_EQ(module1::GetNewAPNoByDate(QDate(c.year, c.month, 1)), QString::fromLatin1(c.next)) << c.next;
    // The sequence has to be compared as a number. As text 20260510000 sorts below 2026059999, and
    // the highest would stay 9999 and give 10000 a second time. The true flag, which asks for a PF
    // number in the other mode, changes nothing here.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher) VALUES ('20260510000');"));
    EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("202605"), true), QStringLiteral("20260510001"));
}

// With sw_APVNo at 1 the numbers come from counters in SYS, and the period passed in has no effect
// on them.
TEST(CoreSeries, ServerNumbersAreFreeNumbersOfTheirSeries)
{
    orltest::TestDb db;
    module1::sw_APVNo = QStringLiteral("1");
    EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("ignored"), false), QStringLiteral("000001"));
    // The counters lag behind the books on purpose. Voucher 41 would give 42, which AP holds, so
    // 43 is drawn; PFV 7 would give 8, also held, so PF000009. The ten-digit voucher belongs to
    // the other series and must not push the result up. In JV, SC-1 is passed over and 10 leads to
    // 11.
    db.exec(QStringLiteral("UPDATE SYS SET Voucher = '41', PFV = '7', ARBatch = 5, CRBBatch = 0;"
                           "INSERT INTO AP (Voucher) VALUES ('000042'), ('2026030001'), ('PF000008');"
                           "INSERT INTO JV (Batch) VALUES ('000010'), ('SC-1');"));
    EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("202603"), false), QStringLiteral("000043"));
    EXPECT_EQ(module1::GetNewAPNo(QStringLiteral("202603"), true), QStringLiteral("PF000009"));
    struct B { const char *book; const char *next; };
    // Only the exact upper-case AR and CR pick their own counters; "ar" and "GL" get the JV
    // number. It is 000011 three times running because drawing alone adds no batch to JV.
    for (const B &c : {B{"AR", "000006"}, B{"CR", "000001"}, B{"JV", "000011"}, B{"ar", "000011"}, B{"GL", "000011"}}) {
        EXPECT_EQ(module1::GetNewBatchNum(QString::fromLatin1(c.book)), QString::fromLatin1(c.next)) << c.book;
    }
}

// CreditMemo in SYS holds the next number itself, not the last one used: 41 prints as CM000041.
// NULL counts as 1, and a seventh digit widens the number instead of being cut.
TEST(CoreSeries, CreditMemoNumbers)
{
    orltest::TestDb db;
    struct C { const char *value; const char *number; };
    for (const C &c : {C{"41", "CM000041"}, C{"NULL", "CM000001"}, C{"1234567", "CM1234567"}}) {
        db.exec(QStringLiteral("UPDATE SYS SET CreditMemo = %1;").arg(QString::fromLatin1(c.value)));
        EXPECT_EQ(module1::GetNextCreditMemo(), QString::fromLatin1(c.number)) << c.value;
    }
    // A SYS table with no row at all gives the same first number as a NULL.
    db.exec(QStringLiteral("DELETE FROM SYS;"));
    EXPECT_EQ(module1::GetNextCreditMemo(), QStringLiteral("CM000001"));
}

TEST(CoreSeries, TemplatesWithTheirTokens)
{
    orltest::TestDb db;
    SwitchesOff off{db};
    // March holds series 002 and a ten-digit series of the kind prefix mode leaves behind; the
    // latter is not counted, so 003 follows. April holds 998 and 999, so the next is 1000 and a
    // ### field grows to four digits.
    db.exec(QStringLiteral("INSERT INTO AP2 (Voucher, PrintVoucher, APYear, APMonth, APSeries) VALUES "
                           "('A1', 'APD03-002-24', '2024', '03', '002'), ('A2', 'X', '2024', '04', '998'), "
                           "('A3', 'Y', '2024', '04', '999'), ('A4', 'Z', '2024', '03', '2024030007');"
                           "INSERT INTO JV2 (Batch, PrintJVBatch, JVYear, JVMonth, JVSeries) VALUES "
                           "('B1', 'JV-2024-03-0002', '2024', '03', '002');"));
    struct T { const char *format; int month; const char *printed; const char *series; };
    // Tokens are case-sensitive: mm and yy stay as typed. For vouchers only three # signs are
    // replaced, so AP-#### keeps one of them and prints AP-003#.
    for (const T &c : {T{"APDMM-###-YY", 3, "APD03-003-24", "003"}, T{"APDMM-###-YY", 4, "APD04-1000-24", "1000"},
                       T{"dmm-###-yy", 3, "dmm-003-yy", "003"}, T{"AP-####", 3, "AP-003#", "003"},
                       T{"AP-YYYY/MM-###", 3, "AP-2024/03-003", "003"}, T{"APDMM-###-YY", 5, "APD05-001-24", "001"}}) {
        settings(db, QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('UsePrintVoucher', 'Y'), "
                                    "('PrintVoucherFormat', '%1');")
                         .arg(QString::fromLatin1(c.format)));
        // Nothing is saved to AP2 between the cases, which is why March gives 003 each time.
        const Printed p = printAP(QDate(2024, c.month, 20), QStringLiteral("2024030010"));
        EXPECT_EQ(p.number, QString::fromLatin1(c.printed)) << c.format;
        EXPECT_EQ(p.series, QString::fromLatin1(c.series)) << c.format;
        EXPECT_EQ(p.year, QStringLiteral("2024"));
        EXPECT_EQ(p.month, QStringLiteral("%1").arg(c.month, 2, 10, QChar(u'0')));
    }
    // The series row of the period exists once a number has been drawn.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbBatchNumbers WHERE Period = '202405' AND SeriesType = 'AP'")),
              QStringLiteral("1"));

    // In the JV template #### does become four digits, 0003, while the series handed back for
    // storing keeps three, 003.
    settings(db, QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('UsePrintJVBatch', 'Y'), "
                                "('PrintJVBatchFormat', 'JV-YYYY-MM-####');"));
    Printed jv;
    module1::GetNextJvNumber(jv.number, jv.year, jv.month, jv.series, QString(), QStringLiteral("202403"),
                             QDate(2024, 3, 8));
    EXPECT_EQ(jv.number, QStringLiteral("JV-2024-03-0003"));
    EXPECT_EQ(jv.series, QStringLiteral("003"));
}

// With the switches at N the printed number is the prefix, its date tokens filled in, followed by
// the internal number. The series returned is then the whole internal number, not a short one.
TEST(CoreSeries, PrefixMode)
{
    orltest::TestDb db;
    SwitchesOff off{db};
    settings(db, QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('UsePrintVoucher', 'N'), "
                                "('VoucherPrefix', 'AP-YY-'), ('UsePrintJVBatch', 'N'), ('JVPrefix', 'JMM'), "
                                "('UsePrintCVNo', 'N'), ('CVPrefix', 'CV-YYYY-');"));
    const Printed p = printAP(QDate(2024, 7, 1), QStringLiteral("2024070004"));
    EXPECT_EQ(p.number, QStringLiteral("AP-24-2024070004"));
    EXPECT_EQ(p.series, QStringLiteral("2024070004"));

    Printed jv;
    // The JV routine is given no internal number here and takes it from the global BatchNo, so
    // that must be set before the call.
    module1::BatchNo = QStringLiteral("000123");
    module1::GetNextJvNumber(jv.number, jv.year, jv.month, jv.series, QString(), QStringLiteral("202407"),
                             QDate(2024, 7, 2));
    EXPECT_EQ(jv.number, QStringLiteral("J07000123"));
    // NEW is not printed as it stands: the number becomes 000001, this test having added no batch.
    module1::BatchNo = QStringLiteral("NEW");
    module1::GetNextJvNumber(jv.number, jv.year, jv.month, jv.series, QString(), QStringLiteral("202407"),
                             QDate(2024, 7, 2));
    EXPECT_EQ(jv.number, QStringLiteral("J07000001"));

    Printed cv;
    module1::GetNextPrintCVNo(cv.number, cv.year, cv.month, cv.series, QDate(2024, 7, 3), QStringLiteral("000456"));
    EXPECT_EQ(cv.number, QStringLiteral("CV-2024-000456"));
    EXPECT_EQ(cv.series, QStringLiteral("000456"));
}

TEST(CoreSeries, AGivenCVSeriesIsUsedAndTheSeriesStillPrepared)
{
    orltest::TestDb db;
    SwitchesOff off{db};
    settings(db, QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('UsePrintCVNo', 'Y');"));
    Printed cv;
    // A series filled in before the call is kept and printed, 012 giving D03-012-24. The
    // tbBatchNumbers row for the period is made all the same.
    cv.series = QStringLiteral("012");
    module1::GetNextPrintCVNo(cv.number, cv.year, cv.month, cv.series, QDate(2024, 3, 9), QStringLiteral("000456"));
    EXPECT_EQ(cv.number, QStringLiteral("D03-012-24"));
    EXPECT_EQ(cv.series, QStringLiteral("012"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbBatchNumbers WHERE Period = '202403' AND SeriesType = 'CV'")),
              QStringLiteral("1"));
    // With the series empty one is drawn. It is 001, not 013, because the given 012 was never
    // saved with a voucher.
    cv.series.clear();
    module1::GetNextPrintCVNo(cv.number, cv.year, cv.month, cv.series, QDate(2024, 3, 9), QStringLiteral("000456"));
    EXPECT_EQ(cv.number, QStringLiteral("D03-001-24"));
}

TEST(CoreSeries, InternalNumberBehindAPrintedOne)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO AP2 (Voucher, PrintVoucher, APYear, APMonth, APSeries) VALUES "
                           "('2024030007', 'APD03-003-24', '2024', '03', '003');"));
    // The x values show that the call overwrites all four outputs. The lookup ignores case: the
    // lower-case apd finds the stored APD.
    QString v = QStringLiteral("x"), y = QStringLiteral("x"), m = QStringLiteral("x"), s = QStringLiteral("x");
    module1::GetInternalNumbersAP(QStringLiteral("apd03-003-24"), v, y, m, s);
    EXPECT_EQ((QStringList{v, y, m, s}),
              (QStringList{QStringLiteral("2024030007"), QStringLiteral("2024"), QStringLiteral("03"), QStringLiteral("003")}));
    // The quotes are part of the value looked for, which matches no row. The outputs are then
    // emptied, so nothing of the previous result remains.
    module1::GetInternalNumbersAP(QStringLiteral("X' OR '1'='1"), v, y, m, s);
    EXPECT_EQ((QStringList{v, y, m, s}), (QStringList{QString(), QString(), QString(), QString()}));
}

TEST(CoreSeries, NumbersDrawnInsideTheSaveCannotBeDrawnTwice)
{
    orltest::TestDb db;
    module1::sw_APVNo = QStringLiteral("0");
    orl::db::Connection other(QStringLiteral("orl-core-series-other"));
    db.openAnother(other);
    // Both connections run on this one thread, so the second has to fail instead of waiting: the
    // first could not release its lock during the wait.
    other.CommandTimeout = 0;
    other.applyTimeout();

    // The first save holds the write lock from its start: the second cannot
    // even begin until the first has written its voucher.
    db.cn().BeginTrans();
    // Drawn after BeginTrans, since a number read before the lock is held could be read by another
    // save too.
    const QString first = module1::GetNewAPNoByDate(QDate(2026, 8, 3));
    EXPECT_THROW(other.BeginTrans(), orl::AppError);
    db.cn().Execute(QStringLiteral("INSERT INTO AP (Voucher) VALUES (?)"), {first});
    db.cn().CommitTrans();

    other.BeginTrans();
    orl::db::Recordset rs = other.Open(
        QStringLiteral("SELECT MAX(Voucher) AS V FROM AP WHERE Voucher LIKE '202608%'"));
    EXPECT_EQ(rs.text(QStringLiteral("V")), first);
    // Ends the second connection's transaction, so that the first can begin its next one below.
    other.RollbackTrans();
    other.Close();
    EXPECT_EQ(first, QStringLiteral("2026080001"));

    // A printed number another voucher holds is refused, and the save with it.
    db.cn().Call(QStringLiteral("sp_Insert_AP2"), {QStringLiteral("2026080001"), QStringLiteral("APD08-001-26"),
                                                   QString(), QStringLiteral("2026"), QStringLiteral("08"),
                                                   QStringLiteral("001")});
    db.cn().BeginTrans();
    db.cn().Execute(QStringLiteral("INSERT INTO AP (Voucher) VALUES ('2026080002')"));
    EXPECT_THROW(db.cn().Call(QStringLiteral("sp_Insert_AP2"),
                              {QStringLiteral("2026080002"), QStringLiteral("APD08-001-26"), QString(),
                               QStringLiteral("2026"), QStringLiteral("08"), QStringLiteral("001")}),
                 orl::AppError);
    // The AP row was already inserted when the printed number was refused, and the rollback
    // removes it. The counts below check that 2026080002 is gone and the first voucher still holds
    // its printed number.
    db.cn().RollbackTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Voucher FROM AP2 WHERE PrintVoucher = 'APD08-001-26'")),
              QStringLiteral("2026080001"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Voucher = '2026080002'")), QStringLiteral("0"));
}

TEST(CoreSeries, ASaveThatFindsItsNumberTakenStopsWithoutReplacingTheOther)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company) VALUES ('V1', 'ACME');"
                           "INSERT INTO ACCTCODE (Code, Description) VALUES ('2101', 'Accounts Payable');"));
    module1::sw_APVNo = QStringLiteral("0");
    // Two entries drew the same number before either saved.
    const QString drawn = module1::GetNewAPNoByDate(QDate(2026, 9, 1));
    // The claim stands inside the transaction and ahead of the write. When it throws, sp_Update_AP
    // is not reached, so the voucher saved first keeps its payee.
    auto save = [&](const QString &payee) {
        ORL_PROC("frmTest.Save_Routine");
        module1::Connection->BeginTrans();
        module1::ClaimNewNumber(module1::NumberedBook::APVoucher, drawn);
        db.cn().Call(QStringLiteral("sp_Update_AP"),
                     {QStringLiteral("V1"), drawn, QStringLiteral("2026-09-01"), QVariant(), QVariant(), QStringLiteral("x"),
                      QStringLiteral("1.00"), payee, QStringLiteral("202609"), QStringLiteral("E01"), 0, 0, 0,
                      QStringLiteral("2101")});
        module1::Connection->CommitTrans();
        ORL_RAISES;
    };
    save(QStringLiteral("First"));
    try {
        save(QStringLiteral("Second"));
        FAIL();
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Voucher number 2026090001 is already used by another "
                                                              "document. Nothing was saved.")));
    }
    // The exception left save() before CommitTrans, and save() has no rollback of its own, so the
    // caller ends the transaction.
    module1::Connection->RollbackTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Payee FROM AP WHERE Voucher = '2026090001'")), QStringLiteral("First"));
    // No transaction is open at this point, and claiming a number outside one is an error.
    EXPECT_THROW(module1::ClaimNewNumber(module1::NumberedBook::JVBatch, QStringLiteral("000001")), orl::AppError);
}

} // namespace orltest_test_core_series

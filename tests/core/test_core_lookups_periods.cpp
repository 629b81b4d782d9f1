/*
 * Checks the lookups that turn codes into names, amounts and schema answers, and the period
 * functions that turn six-digit texts into dates and decide whether a book is still open. Tests
 * that need data build a TestDb first and fill the few rows they rely on, since most of the
 * functions take no connection and work on the shared one. The pure date functions are run without
 * a database. Message boxes are announced to a UiDriver before the call that raises them. WTax,
 * Client and the loaded parameters are shared by the whole program, so tests set the ones they
 * depend on themselves.
 */
#include "platform/base/AppError.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_core_lookups_periods {

using orl::Money;

// The masters the lookups read belong to later parts of the books; the tests
// bring the columns they need when the schema does not have them yet.
void masters(orltest::TestDb &db)
{
    // The tables are created only when absent, but the rows are inserted unconditionally, so
    // calling this twice on one database would collide with the primary keys. V002 has a Null
    // company on purpose, to tell a vendor without a name from an unknown one.
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS VEND (VendorID TEXT COLLATE CI PRIMARY KEY, Company TEXT);"
        "CREATE TABLE IF NOT EXISTS ACCTCODE (Code TEXT COLLATE CI PRIMARY KEY, Description TEXT);"
        "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'Acme Supplies'), ('V002', NULL);"
        "INSERT INTO ACCTCODE (Code, Description) VALUES ('1101', 'Cash in Bank');"));
}

TEST(CoreLookups, NamesAndTitles)
{
    orltest::TestDb db;
    masters(db);
    // Blanks around the id are dropped before the lookup. A vendor that exists without a name
    // gives an empty text, while an unknown one gives a message in place of the name, so callers
    // can't test for empty to find a missing vendor.
    EXPECT_EQ(module1::GetVendorName(QStringLiteral("  V001 ")), QStringLiteral("Acme Supplies"));
    EXPECT_EQ(module1::GetVendorName(QStringLiteral("V002")), QString());
    EXPECT_EQ(module1::GetVendorName(QStringLiteral("NOPE")), QStringLiteral("Vendor ID not found!"));
    EXPECT_EQ(module1::GetVendorName(QStringLiteral("V001' OR '1'='1")), QStringLiteral("Vendor ID not found!"));
    EXPECT_EQ(module1::GetAcctName(QStringLiteral(" 1101 "), QString()), QStringLiteral("Cash in Bank"));
    // Unlike the vendor lookup, an unknown account gives an empty text and no message.
    EXPECT_EQ(module1::GetAcctName(QStringLiteral("9999"), QString()), QString());

    db.exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, FirstName, MiddleName, LastName) VALUES "
                           "('E1', 'MARITES', 'pascual', 'DELA CRUZ'), ('E2', 'ana', '', 'LIM'), ('E3', 'Jo', ' ', 'Tan');"));
    struct N { const char *id; const char *name; };
    // Names are put in proper case and the middle name is cut to its initial with a period:
    // "pascual" becomes "P.". An empty middle name drops the initial, but a single blank counts as
    // one, which yields "Jo", two blanks, a period and "Tan". An unknown id gives an empty name.
    for (const N &c : {N{"E1", "Marites P. Dela Cruz"}, N{"E2", "Ana Lim"}, N{"E3", "Jo  . Tan"}, N{"E9", ""}}) {
        EXPECT_EQ(module1::GetEmployeeName(QString::fromLatin1(c.id)), QString::fromLatin1(c.name)) << c.id;
    }
}

TEST(CoreLookups, AmountPaidIsZeroForAnUnpaidVoucher)
{
    orltest::TestDb db;
    // No payment has been entered at this point, and the answer must be zero and not an error.
    EXPECT_EQ(module1::GetAPVPaid(QStringLiteral("2026030001  ")), Money());
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS APCDB (ApVoucher TEXT COLLATE CI, CVNo TEXT, Amt_Paid INTEGER);"
                           "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('2026030001', 'CV1', 1000000), "
                           "('2026030001', 'CV2', 250000);"));
    // Amounts are stored in ten-thousandths: 1000000 and 250000 add up to 1250000, which is 125.
    // The sum runs over both check vouchers, and the blank after the voucher number is ignored.
    EXPECT_EQ(module1::GetAPVPaid(QStringLiteral("2026030001 ")), Money::fromInt(125));
    EXPECT_EQ(module1::GetAPVPaid(QStringLiteral("2026030002")), Money());
}

TEST(CoreLookups, SchemaProbesAnswerFromTheBooksAndTheServer)
{
    orltest::TestDb db;
    // One object is a view in the books and the other a table in a second database, to mark the
    // limits of the probes: views count as tables, but a table outside the books does not.
    db.exec(QStringLiteral("CREATE VIEW vwCards AS SELECT 1 AS CardID;"
                           "CREATE TABLE INVENTORY.OnlyThere (X TEXT);"));
    orl::db::Connection &cn = *module1::Connection;
    EXPECT_TRUE(module1::TableExists(cn, QStringLiteral("AP")));
    EXPECT_TRUE(module1::TableExists(cn, QStringLiteral("ap")));
    EXPECT_TRUE(module1::TableExists(cn, QStringLiteral("vwCards")));
    // The table does exist in INVENTORY, so a probe that searched all databases would wrongly say
    // yes. The column probe further down keeps to the same limit.
    EXPECT_FALSE(module1::TableExists(cn, QStringLiteral("OnlyThere")));
    EXPECT_FALSE(module1::TableExists(cn, QStringLiteral("CardLink")));
    EXPECT_TRUE(module1::ColumnExists(cn, QStringLiteral("CDBDT"), QStringLiteral("code")));
    EXPECT_TRUE(module1::ColumnExists(cn, QStringLiteral("vwCards"), QStringLiteral("CardID")));
    EXPECT_FALSE(module1::ColumnExists(cn, QStringLiteral("JVDT"), QStringLiteral("NoSuch")));
    EXPECT_FALSE(module1::ColumnExists(cn, QStringLiteral("OnlyThere"), QStringLiteral("X")));
    // The text is a table name like any other and matches none. Read as SQL, its OR 1=1 would make
    // the probe answer yes.
    EXPECT_FALSE(module1::ColumnExists(cn, QStringLiteral("AP' OR 1=1 --"), QStringLiteral("Voucher")));
    // ObjectExists reaches further than TableExists: it also finds procedures and functions by
    // name, which lets callers ask whether the server offers a routine before using it.
    EXPECT_TRUE(module1::ObjectExists(QStringLiteral("sp_Update_AP")));
    EXPECT_TRUE(module1::ObjectExists(QStringLiteral("fn_NewAPNum")));
    EXPECT_TRUE(module1::ObjectExists(QStringLiteral("PERIODS")));
    EXPECT_FALSE(module1::ObjectExists(QStringLiteral("fn_NoSuchFunction")));
}

TEST(CoreLookups, FieldProbesIgnoreCaseAndFallBackOnNull)
{
    orltest::TestDb db;
    // One row of literals is enough here, because these probes look at the recordset and not at a
    // table. It holds a text, a Null and a number.
    orl::db::Recordset rs =
        db.cn().Open(QStringLiteral("SELECT 'V-1' AS VoucherDisplay, NULL AS GLCode, 3 AS SeqNo"));
    EXPECT_TRUE(module1::IsFieldExists(rs, QStringLiteral("voucherdisplay")));
    EXPECT_FALSE(module1::IsFieldExists(rs, QStringLiteral("DonationCode")));
    EXPECT_EQ(module1::WhenMissing(rs, QStringLiteral("VOUCHERDISPLAY"), QString()).toString(), QStringLiteral("V-1"));
    // A Null value and an absent column both give the fallback, so the result alone does not tell
    // which it was. IsFieldExists answers that question.
    EXPECT_EQ(module1::WhenMissing(rs, QStringLiteral("GLCode"), QStringLiteral("dflt")).toString(), QStringLiteral("dflt"));
    EXPECT_EQ(module1::WhenMissing(rs, QStringLiteral("FreeGoodsCode"), QStringLiteral("dflt")).toString(),
              QStringLiteral("dflt"));
    EXPECT_EQ(module1::WhenMissing(rs, QStringLiteral("seqno"), 0).toInt(), 3);
}

TEST(CoreLookups, TaxAccounts)
{
    orltest::TestDb db;
    // IsTaxAccount compares with this shared default, so it is set here and not left to whatever
    // ran before.
    module1::WTax = QStringLiteral("2105");
    module1::Client = QString();
    // Without a tax-code master only the default account is a tax account.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS WTAXCODE (TaxCode TEXT COLLATE CI PRIMARY KEY, TaxDesc TEXT);"
                           "INSERT INTO WTAXCODE (TaxCode, TaxDesc) VALUES ('WC100', 'Rentals');"));
    // When the schema has no GLCode column, the function must cope with that and refuse 2106
    // without failing. The column is then added so that the rest of the test runs the same way on
    // either schema.
    if (!module1::ColumnExists(db.cn(), QStringLiteral("WTAXCODE"), QStringLiteral("GLCODE"))) {
        EXPECT_FALSE(module1::IsTaxAccount(QStringLiteral("2106")));
        db.exec(QStringLiteral("ALTER TABLE WTAXCODE ADD COLUMN GLCode TEXT COLLATE CI;"));
    }
    // Ties account 2106 to tax code WC100. From here on 2106 is a tax account through the master,
    // although it differs from the default 2105.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('2106', 'Withholding Tax - Rentals');"
                           "UPDATE WTAXCODE SET GLCode = '2106' WHERE TaxCode = 'WC100';"));
    EXPECT_FALSE(module1::IsTaxAccount(QString()));
    EXPECT_TRUE(module1::IsTaxAccount(QStringLiteral("2105")));
    EXPECT_FALSE(module1::IsTaxAccount(QStringLiteral("2105 ")));   // exact, not a lookup of WTax
    EXPECT_TRUE(module1::IsTaxAccount(QStringLiteral("2106")));
    EXPECT_FALSE(module1::IsTaxAccount(QStringLiteral("5101")));
    // The tax code's own account (GetGLCodeByTaxCode) is read through the
    // tax-code lookup; its cases are with the lookup's tests (tests/masters).
}

// ---- Periods ------------------------------------------------------------------

TEST(CorePeriods, DatesAndNeighboursOfAPeriod)
{
    // Each row gives a period, its first and last day, the period before, the same month a year
    // earlier, and the answer of the lenient GetLastPeriod.
    struct P { const char *period; const char *start; const char *end; const char *previous; const char *lastYear; const char *last; };
    // Months 13 and 00 roll over into the neighbouring year: 202413 is read as January 2025, so
    // its previous period is 202412 and its last-year period 202401. 202400 is December 2023 in
    // the same way. GetLastPeriod does not roll and gives an empty text for both. February covers
    // a leap year and a common one.
    for (const P &c : {P{"202402", "2024-02-01", "2024-02-29", "202401", "202302", "202401"},
                       P{"202312", "2023-12-01", "2023-12-31", "202311", "202212", "202311"},
                       P{"202401", "2024-01-01", "2024-01-31", "202312", "202301", "202312"},
                       P{"202502", "2025-02-01", "2025-02-28", "202501", "202402", "202501"},
                       P{"202413", "2025-01-01", "2025-01-31", "202412", "202401", ""},
                       P{"202400", "2023-12-01", "2023-12-31", "202311", "202212", ""}}) {
        const QString p = QString::fromLatin1(c.period);
        EXPECT_EQ(module1::GetPeriodStartDate(p), QDate::fromString(QString::fromLatin1(c.start), Qt::ISODate)) << c.period;
        EXPECT_EQ(module1::GetPeriodEndDate(p), QDate::fromString(QString::fromLatin1(c.end), Qt::ISODate)) << c.period;
        EXPECT_EQ(module1::GetPreviousPeriod(p), QString::fromLatin1(c.previous)) << c.period;
        EXPECT_EQ(module1::GetLastPeriod(p), QString::fromLatin1(c.last)) << c.period;
        EXPECT_EQ(module1::GetLastYearPeriod(p), QString::fromLatin1(c.lastYear)) << c.period;
    }
    EXPECT_EQ(module1::GetPeriod(QDate(2026, 3, 31)), QStringLiteral("202603"));
}

TEST(CorePeriods, MalformedPeriodsFailWithTheirText)
{
    // Covers separators, letters, a sign, wrong lengths and the empty text. The last two have six
    // digits but lead to no date: there is no year 0000, and month 00 of year 0001 would fall
    // before the first year.
    for (const char *bad : {"2024-03", "ABCDEF", "", "20243", "2024031", "+20243", "2024.3", "2024 3", "000000",
                            "000100"}) {
        const QString p = QString::fromLatin1(bad);
        try {
            module1::GetPeriodStartDate(p);
            ADD_FAILURE() << bad;
        } catch (const orl::AppError &e) {
            const QStringList lines = e.description().split(QStringLiteral("\r\n"));
            // Stops the test if the trail line is missing, because the checks below index both
            // lines. The first line carries the message with the offending text, the second the
            // place where it was raised.
            ASSERT_EQ(lines.size(), 2) << bad;
            EXPECT_EQ(lines[0], QStringLiteral("Period \u00AB") + p + QStringLiteral("\u00BB is not valid.")) << bad;
            EXPECT_TRUE(lines[1].startsWith(QStringLiteral("in Orlanbrooke.module1.GetPeriodStartDate at line ")));
        }
        EXPECT_THROW(module1::GetPeriodEndDate(p), orl::AppError) << bad;
        EXPECT_THROW(module1::GetPreviousPeriod(p), orl::AppError) << bad;
        EXPECT_THROW(module1::GetLastYearPeriod(p), orl::AppError) << bad;
        // The lenient twin only asks whether year and month make a date.
        EXPECT_EQ(module1::GetLastPeriod(p), p == u"2024-03" ? QStringLiteral("202402") : QString()) << bad;
    }
}

TEST(CorePeriods, NoPeriodLeadsOutOfTheYearsOfSixDigitPeriods)
{
    // The first month of year 0001 has no month before it, nor a year.
    const QString first = QStringLiteral("000101");
    // The period itself is valid and has a start date. Only stepping back from it fails, with an
    // error from the strict functions and an empty text from GetLastPeriod.
    EXPECT_EQ(module1::GetPeriodStartDate(first), QDate(1, 1, 1));
    EXPECT_THROW(module1::GetPreviousPeriod(first), orl::AppError);
    EXPECT_THROW(module1::GetLastYearPeriod(first), orl::AppError);
    EXPECT_EQ(module1::GetLastPeriod(first), QString());
    EXPECT_EQ(module1::GetPeriodEndDate(QStringLiteral("999912")), QDate(9999, 12, 31));
    // Month 13 would roll over into January of year 10000, which no longer fits six digits, so
    // this is an error although 202413 is accepted.
    EXPECT_THROW(module1::GetPeriodStartDate(QStringLiteral("999913")), orl::AppError);
}

TEST(CorePeriods, ClosedBooksComeFromTheLedger)
{
    orltest::TestDb db;
    // A book counts as closed for a period once the ledger holds a row with its batch type. Here
    // CD and JV are closed for March and AP for February.
    db.exec(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES ('202603', 'CD'), ('202603', 'JV'), ('202602', 'AP');"));
    EXPECT_TRUE(module1::IsBookOpen(QStringLiteral("AP"), QStringLiteral("202603")));
    EXPECT_FALSE(module1::IsBookOpen(QStringLiteral("CD"), QStringLiteral("202603")));
    EXPECT_FALSE(module1::IsBookOpen(QStringLiteral("AP"), QStringLiteral("202602")));
    // AP itself is closed for 202602, so "open" shows that the quoted text was compared as a whole
    // and matched no batch type.
    EXPECT_TRUE(module1::IsBookOpen(QStringLiteral("AP' OR '1'='1"), QStringLiteral("202602")));

    struct C { int year, month, day, book, answer; };
    // An answer of 1 means open and 2 closed. Book 0 follows the AP rows: it is open in March,
    // where only CD and JV are posted, and closed in February, where only AP is. Books 1 and 7 are
    // closed in March, 2 and 3 are not.
    for (const C &c : {C{2026, 3, 10, 0, 1}, C{2026, 3, 10, 1, 2}, C{2026, 3, 10, 7, 2}, C{2026, 3, 10, 2, 1},
                       C{2026, 3, 10, 3, 1}, C{2026, 2, 28, 0, 2}})
        EXPECT_EQ(modPeriod::CheckPeriodDate(QDate(c.year, c.month, c.day), c.book), c.answer)
            << c.year << c.month << c.day << " book " << c.book;

    // The running month: 0 while its book is open, from its first midnight up
    // to its last day, which is tested like any other day; a book already
    // closed for the running month is closed.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // Going to the first of the next month and one day back gives the right last day for any month
    // length, for example 29 February 2024 from 1 March.
    const QDate last = first.addMonths(1).addDays(-1);
    EXPECT_EQ(modPeriod::CheckPeriodDate(QDateTime(first, QTime(0, 0)), 0), 0);
    EXPECT_EQ(modPeriod::CheckPeriodDate(QDateTime(first.addDays(14), QTime(10, 0)), 0), 0);
    EXPECT_EQ(modPeriod::CheckPeriodDate(QDateTime(last, QTime(0, 0)), 0), 1);
    // Posting AP for the running month must override the 0 given before: the fifteenth goes from 0
    // to 2 and the last day from 1 to 2.
    db.cn().Execute(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES (?, 'AP')"), {module1::GetPeriod(today)});
    EXPECT_EQ(modPeriod::CheckPeriodDate(QDateTime(first.addDays(14), QTime(10, 0)), 0), 2);
    EXPECT_EQ(modPeriod::CheckPeriodDate(QDateTime(last, QTime(0, 0)), 0), 2);
}

TEST(CorePeriods, TypedDatesAndDatesOfAPeriod)
{
    orltest::TestDb db;
    orltest::UiDriver ui;
    // An empty or blank text passes as a valid date, so a field that must be filled needs a check
    // of its own.
    EXPECT_TRUE(module1::ValidDate(QString()));
    EXPECT_TRUE(module1::ValidDate(QStringLiteral("   ")));
    EXPECT_TRUE(module1::ValidDate(QStringLiteral("01/01/2000")));
    EXPECT_TRUE(module1::ValidDate(QStringLiteral("2026-03-31")));
    // The day before 01/01/2000 is refused for its age, 02/31 because no such day exists, and the
    // last because it is no date at all. Each refusal shows its own box.
    for (const char *bad : {"12/31/1999", "02/31/2026", "not a date"}) {
        ui.expectBox(QStringLiteral("Invalid date!"));
        EXPECT_FALSE(module1::ValidDate(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    for (const orltest::ShownBox &b : ui.boxes()) {
        EXPECT_EQ(b.icon, orl::forms::Icon::Exclamation);
        EXPECT_EQ(b.title, QStringLiteral("Orlanbrooke"));
    }

    module1::Client = QString();
    db.exec(QStringLiteral("INSERT INTO PERIODS (Period, PD_Start, PD_END) VALUES ('202603', '2026-03-01', '2026-03-31');"
                           "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ENABLEADVANCECHECKDATE', 'N');"));
    // Brings the changed table into the shared parameters. The same reload follows each later
    // change, so that the next check works with the new setting.
    module1::Parameters().LoadParameters(module1::Client);
    EXPECT_TRUE(module1::ValidPeriodDate(QDate(2026, 3, 1), QStringLiteral("202603")));
    EXPECT_TRUE(module1::ValidPeriodDate(QDate(2026, 3, 31), QStringLiteral("202603")));
    // PERIODS has no row for 209912, and without a row there is nothing to hold the date against,
    // so even a date decades away passes.
    EXPECT_TRUE(module1::ValidPeriodDate(QDate(2020, 1, 1), QStringLiteral("209912")));
    ui.expectBox(QStringLiteral("Date is not covered by the period."));
    // One day past PD_END is refused, while both the first and the last day were accepted above,
    // so the limits belong to the period.
    EXPECT_FALSE(module1::ValidPeriodDate(QDate(2026, 4, 1), QStringLiteral("202603")));
    EXPECT_TRUE(ui.done());
    db.exec(QStringLiteral("UPDATE PARAMETERS SET ParamValue = 'Y' WHERE Code = 'ENABLEADVANCECHECKDATE';"));
    module1::Parameters().LoadParameters(module1::Client);
    // The same date that was just refused passes once advance check dates are enabled.
    EXPECT_TRUE(module1::ValidPeriodDate(QDate(2026, 4, 1), QStringLiteral("202603")));
    // Three boxes came from the invalid dates and one from the uncovered date, so the last call
    // showed none.
    EXPECT_EQ(ui.boxes().size(), 4u);
    db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'ENABLEADVANCECHECKDATE';"));
    // The parameters outlive this database, so the setting is removed and loaded once more to keep
    // it from reaching other tests.
    module1::Parameters().LoadParameters(module1::Client);
}

TEST(CorePeriods, DemoBooksHoldThisYearsPeriods)
{
    // The true argument asks for the demo books, whose periods must follow the current year and
    // not a fixed one.
    orltest::TestDb db(true);
    const int year = QDate::currentDate().year();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PERIODS WHERE Period LIKE ?"), {QString::number(year) + u'%'}),
              QStringLiteral("12"));
    // The expected end of February is taken as the day before 1 March, which holds in leap years
    // too. PD_END is compared as ISO text, the form in which it is stored.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PD_END FROM PERIODS WHERE Period = ?"), {QString::number(year) + "02"}),
              QDate(year, 3, 1).addDays(-1).toString(Qt::ISODate));
}

} // namespace orltest_test_core_lookups_periods

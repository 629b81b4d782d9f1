/*
 * Checks the builders of Module2 and module1 from two sides: the ordered, typed values a command
 * would send, and what is left in the database once it has run. A builder hands back a
 * module1::Command that writes nothing until Execute, so describe can flatten it to words and
 * compare it with one expected line. The running tests make a TestDb first, then fill the masters
 * with chart where vouchers need them. The mode of payment must be set before apHeader is called,
 * because it decides how many values the header carries. That setting lives in module1 rather than
 * in the test's database, so tests that switch it on switch it off again at their end.
 */
#include "platform/base/AppError.h"
#include "core/Module2.h"
#include "core/module1.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"

#include "support/TestMoney.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_core_calls {

using orl::Money;

using orltest::m;

// Each value with the encoding it carries: q text, m money, i integer, r rate.
QString describe(const QVariant &v)
{
    // An SQL Null and an empty text are kept apart: a Null prints as NULL, while an empty string
    // prints as a bare q: with nothing after it. Several expected lines depend on that difference.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    // The type id of Money is registered at run time and is no constant, so it cannot be a case
    // label and is tested before the switch. Four decimals show the whole stored amount, so
    // 1234.505 rounded to cents reads 1234.5100 while an unrounded 1234.5678 keeps all its digits.
    if (v.userType() == qMetaTypeId<Money>())
        return QStringLiteral("m:") + v.value<Money>().toFixed(4);
    switch (v.typeId()) {
    // Matches 64-bit integers alone. An expected i:1 therefore also pins the type, since a plain
    // int or a bool would fall through to the default and print with q.
    case QMetaType::LongLong: return QStringLiteral("i:") + QString::number(v.toLongLong());
    // Fifteen significant digits print a rate as it was written, 0.12 and not its binary tail, and
    // a rate of zero as 0.
    case QMetaType::Double: return QStringLiteral("r:") + QString::number(v.toDouble(), 'g', 15);
    // A plain date and a date with a time get different marks, so a builder that drops or keeps
    // the time of day can be told from the outcome.
    case QMetaType::QDate: return QStringLiteral("d:") + v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return QStringLiteral("dt:") + v.toDateTime().toString(Qt::ISODate);
    // Takes text and every type not named above. The terms of a voucher enter apHeader as a number
    // but are expected as q:30, so they must not leave the builder as a 64-bit integer.
    default: return QStringLiteral("q:") + v.toString();
    }
}
QStringList describe(const module1::Command &c)
{
    // The first word names what would run: the procedure, or the SQL statement itself when the
    // command has no procedure, as with the deletion of voucher lines. Values follow from index 1
    // on, which the mid calls below count with.
    QStringList out{c.procedure.isEmpty() ? c.statement : c.procedure};
    for (const QVariant &v : c.values)
        out << describe(v);
    return out;
}
// Splits at each single blank, so two blanks in a row would give an extra empty word and shift the
// comparison. A blank inside a value is written as ~ and put back by the caller after the split.
QStringList words(const char *spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(u' ');
}

// The masters the vouchers of these tests are written on: a voucher names
// accounts of the chart, its vendor, payable type, bank and cost centers.
void chart(orltest::TestDb &db)
{
    // The codes fit the literals used further down: payable type 2 in apHeader and 3 in the
    // AP-others call, bank 3 for the staled check and 4 for the debit memo, cost center D1 on the
    // header.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('5101', 'Supplies Expense'), "
                           "('2101', 'Accounts Payable');"
                           "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME'), ('V1', 'Bright Pharma');"
                           "INSERT INTO APTYPE (Code, Description, APAcct, Status) VALUES (1, 'TRADE', '', 'A'), "
                           "(2, 'NON TRADE', '', 'A'), (3, 'OTHERS', '', 'A');"
                           "INSERT INTO BANK (BankId, Description) VALUES (3, 'Harbor Bank'), (4, 'Summit Bank');"
                           "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('D1', 'PHARMACY'), ('D2', 'LABORATORY');"));
}

// Switches the parameter that selects the short or the long voucher header, and may be called
// repeatedly within one test.
void modeOfPayment(orltest::TestDb &db, bool on)
{
    // The old row is deleted before the insert, so switching back and forth leaves one row for the
    // code and not several with conflicting values.
    db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'ENABLEMODEOFPAYMENT';"
                           "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ENABLEMODEOFPAYMENT', '%1');")
                .arg(on ? QStringLiteral("Y") : QStringLiteral("N")));
    module1::Client = QString();
    // Loading comes after the row is written; loaded earlier, the parameters would still hold the
    // previous setting when the next header is built.
    module1::Parameters().LoadParameters(module1::Client);
}

// Builds the same header each time except for the arguments that the tests vary. The blanks around
// the particulars and the payee are there to show trimming. Raw money counts ten-thousandths, so
// the default 12345050 is 1234.505, an amount that has to be rounded to cents.
module1::Command apHeader(const QString &voucher, qint64 terms, const QString &due, const QString &transDate,
                          Money amount = Money::fromRaw(12345050), bool claimedNew = false)
{
    return Module2::Query_Update_AP(QStringLiteral("V001"), voucher, QStringLiteral("2026-03-05"), terms, due,
                                    QStringLiteral("  O'Neil supplies "), amount, QStringLiteral(" ACME "),
                                    QStringLiteral("202603"), QStringLiteral("E01"), true, 2, false,
                                    QStringLiteral("2101"), false, QStringLiteral("D1"), QString(), transDate,
                                    QStringLiteral("CHECK"), true, false, true, false, false, true,
                                    QStringLiteral("memo"), claimedNew);
}

// Compares the header's values by position in both forms. The short form is the procedure name and
// 18 values, ending with the transaction date; the long one keeps these and adds ten more.
TEST(CoreCalls, VoucherHeaderValuesInTheirOrder)
{
    orltest::TestDb db;
    modeOfPayment(db, false);
    // Money "0.00" rounds half away from zero: 1234.505 is sent as 1234.51.
    EXPECT_EQ(describe(apHeader(QStringLiteral("2026030007"), 30, QStringLiteral("2026-04-04"), QString())),
              words("sp_Update_AP q:V001 q:2026030007 q:2026-03-05 q:30 q:2026-04-04 q:O'Neil~supplies m:1234.5100 "
                    "q:ACME q:202603 q:E01 i:1 i:2 i:0 q:2101 i:0 q:D1 NULL NULL")
                  .replaceInStrings(QStringLiteral("~"), QStringLiteral(" ")));
    // Terms 0 and an empty due date are Null; a stored date travels as given, a non-date as Null.
    const QStringList zero = describe(apHeader(QStringLiteral("CM1"), 0, QString(), QStringLiteral("2026-03-01"), -m("1234.5")));
    // Index 0 is the procedure, so the four words from index 4 are terms, due date, particulars
    // and amount. The negative amount must keep its sign.
    EXPECT_EQ(zero.mid(4, 4), words("NULL NULL q:O'Neil~supplies m:-1234.5000").replaceInStrings(QStringLiteral("~"), QStringLiteral(" ")));
    // The transaction date is the last value while the mode of payment is off; in the long form
    // this check would look at another value.
    EXPECT_EQ(zero.last(), QStringLiteral("q:2026-03-01"));
    EXPECT_EQ(describe(apHeader(QStringLiteral("CM1"), 0, QString(), QStringLiteral("soon"))).last(), QStringLiteral("NULL"));

    modeOfPayment(db, true);
    const QStringList mop = describe(apHeader(QStringLiteral("2026030007"), 30, QString(), QString()));
    // Stops here if the count is wrong, since the tail compared next would then start at the wrong
    // value. The procedure and 28 values make 29 words.
    ASSERT_EQ(mop.size(), 29);
    // Index 18 is the transaction date, Null here, and the ten words after it are the long form's
    // own: two empty texts, the mode of payment, six flags as integers and the memo.
    EXPECT_EQ(mop.mid(18), words("NULL q: q: q:CHECK i:1 i:0 i:1 i:0 i:0 i:1 q:memo"));
    modeOfPayment(db, false);
}

// Runs one table over the remaining builders, each row holding a command built with awkward input
// and the exact words it must give.
TEST(CoreCalls, LineBuildersValuesInTheirOrder)
{
    orltest::TestDb db;
    struct Case { const char *name; module1::Command command; const char *expected; };
    // Rows come in pairs where a rule has two sides. A bank of 0 becomes Null but 3 stays i:3. An
    // absent department is Null, while one of blanks is trimmed to an empty text. An impossible
    // date such as 02/31/2026 becomes Null. An invoice without a source gets IN, and one with
    // source FA sends Null for its record numbers even when they are integers, as 17 and 18 are.
    // The check voucher's 1234.5678 stays unrounded, but the professional fee's 100.005 becomes
    // 100.01.
    const Case cases[] = {
        {"APDT",
         Module2::Query_Insert_APDT(QStringLiteral("2026030007"), QStringLiteral(" 5101 "), QStringLiteral(" D1"),
                                    QStringLiteral(" Supplies "), m("1234.5"), Money(), QStringLiteral("202603"), 1),
         "sp_Insert_APDT q:2026030007 q: q:Supplies m:1234.5000 m:0.0000 q:202603 i:1 q:5101 q:D1"},
        {"CDB",
         Module2::Query_Insert_CDB(QStringLiteral("V001"), QStringLiteral("CV0001"), QStringLiteral("03/05/2026"),
                                   QStringLiteral(" Payment "), m("1234.5678"), QStringLiteral("ACME"),
                                   QStringLiteral("202603"), QStringLiteral("E01"), 0, 0, true),
         "sp_Insert_CDB q:V001 q:CV0001 q:03/05/2026 q:Payment m:1234.5678 q:ACME q:202603 q:E01 NULL NULL i:1"},
        {"CDB with bank",
         Module2::Query_Insert_CDB(QStringLiteral("V001"), QStringLiteral("CV0001"), QStringLiteral("03/05/2026"),
                                   QString(), m("10"), QString(), QStringLiteral("202603"), QStringLiteral("E01"), 3,
                                   2, false),
         "sp_Insert_CDB q:V001 q:CV0001 q:03/05/2026 q: m:10.0000 q: q:202603 q:E01 i:3 i:2 i:0"},
        {"Invoice, general form",
         Module2::Query_Insert_Invoice(QStringLiteral("2026030007"), QStringLiteral("INV-1"), QStringLiteral("RR-1"),
                                       QStringLiteral("PO-1"), QStringLiteral("2026-03-01"), m("1120"),
                                       QStringLiteral("202603"), QStringLiteral("V001"), 1, QString(), Money(),
                                       QStringLiteral("0"), Money(), m("120"), 0.12, Money(), Money(), QString(),
                                       QString(), QString(), QString()),
         "sp_Insert_Invoice q:2026030007 q:V001 q:INV-1 q:PO-1 q:RR-1 q:2026-03-01 m:1120.0000 q:202603 i:1 q:AP "
         "NULL m:0.0000 i:0 m:0.0000 m:120.0000 m:0.0000 m:0.0000 q:IN r:0.12 q: q: q:"},
        {"Invoice, fixed assets",
         Module2::Query_Insert_Invoice(QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("R"),
                                       QStringLiteral("P"), QStringLiteral("02/31/2026"), m("1"),
                                       QStringLiteral("202603"), QStringLiteral("V1"), 2, QStringLiteral("17"),
                                       m("0.5"), QStringLiteral("18"), m("0.1"), m("0.2"), 0, m("0.3"), m("0.4"),
                                       QStringLiteral("FA"), QStringLiteral("C1"), QStringLiteral("1501"),
                                       QStringLiteral("D2")),
         "sp_Insert_Invoice q:A1 q:V1 q:I q:P q:R NULL m:1.0000 q:202603 i:2 q:AP NULL m:0.5000 NULL m:0.1000 "
         "m:0.2000 m:0.3000 m:0.4000 q:FA r:0 q:C1 q:1501 q:D2"},
        {"Invoice, record numbers that are not integers",
         Module2::Query_Insert_Invoice(QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("R"),
                                       QStringLiteral("P"), QString(), m("1"), QStringLiteral("202603"),
                                       QStringLiteral("V1"), 3, QStringLiteral("1,000"), Money(),
                                       QStringLiteral("1.5"), Money(), Money(), 0.12, Money(), Money(),
                                       QStringLiteral("IN"), QString(), QString(), QString()),
         "sp_Insert_Invoice q:A1 q:V1 q:I q:P q:R NULL m:1.0000 q:202603 i:3 q:AP NULL m:0.0000 NULL m:0.0000 "
         "m:0.0000 m:0.0000 m:0.0000 q:IN r:0.12 q: q: q:"},
        {"AP2",
         Module2::Query_Insert_AP2(QStringLiteral("2026030007"), QStringLiteral("APD03-003-26"), QStringLiteral("2026"),
                                   QStringLiteral("03"), QStringLiteral("003")),
         "sp_Insert_AP2 q:2026030007 q:APD03-003-26 q: q:2026 q:03 q:003"},
        {"PF",
         Module2::Query_Insert_PFVoucherDetails(QStringLiteral("R001"), QStringLiteral("2026-03-05"), QString(),
                                                QStringLiteral("DR01"), QStringLiteral(" PHIC "), QStringLiteral("ID9"),
                                                QStringLiteral(" DOE, JOHN "), m("1000"), m("100.005"), Money(), 1,
                                                QStringLiteral("IP"), 0.1, 0.12, QStringLiteral("N"), Money(),
                                                QString()),
         "sp_Insert_PFVoucherDetails q:R001 q:2026-03-05 q: q:DR01 q:PHIC q:ID9 q:DOE,~JOHN m:1000.0000 m:100.0100 "
         "m:0.0000 i:1 q:IP r:0.1 r:0.12 q:N m:0.0000 NULL"},
        {"CDBDT",
         module1::Query_Insert_CDBDT(QStringLiteral(" CV0001 "), QString(), QStringLiteral("Payment"), Money(),
                                     m("1234.5"), QStringLiteral("202603"), 1, QStringLiteral("1101"), QString(),
                                     QString()),
         "sp_Insert_CDBDT q:CV0001 q: q:Payment m:0.0000 m:1234.5000 q:202603 i:1 q:1101 NULL NULL"},
        {"CDBDT, department of blanks",
         module1::Query_Insert_CDBDT(QStringLiteral("CV0001"), QString(), QStringLiteral("x"), Money(), Money(),
                                     QStringLiteral("202603"), 2, QStringLiteral(" 1101 "), QStringLiteral("  "),
                                     QStringLiteral(" ")),
         "sp_Insert_CDBDT q:CV0001 q: q:x m:0.0000 m:0.0000 q:202603 i:2 q:1101 q: q:"},
        {"Delete APDT", Module2::Query_Delete_APDT(QStringLiteral(" O'1 ")),
         "DELETE~FROM~APDT~WHERE~Voucher~=~? q:O'1"},
        {"Stale check",
         Module2::Query_PostStaledCheck(QStringLiteral("JV000123"), QStringLiteral("2026-03-31"),
                                        QStringLiteral("000456"), 3, QString(), QStringLiteral("JV")),
         "sp_PostStaledCheck q:JV000123 q:2026-03-31 q:000456 q:3 NULL q:JV"},
    };
    // The row's name is printed on a mismatch, as all rows fail at this same statement.
    for (const Case &c : cases)
        EXPECT_EQ(describe(c.command), words(c.expected).replaceInStrings(QStringLiteral("~"), QStringLiteral(" ")))
            << c.name;
    // Building writes nothing: no log line until a command has run.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog")), QStringLiteral("0"));
}

TEST(CoreCalls, BatchHeaderChoosesItsBookAndCarriesItsDate)
{
    orltest::TestDb db;
    struct B { const char *book; const char *procedure; };
    // The book is matched exactly: AR and CR have procedures of their own, and an empty book or a
    // lower-case cr falls back to the journal voucher.
    for (const B &c : {B{"AR", "sp_Insert_AR"}, B{"CR", "sp_Insert_CRB"}, B{"JV", "sp_Insert_JV"}, B{"", "sp_Insert_JV"},
                       B{"cr", "sp_Insert_JV"}}) {
        // The period is no argument; 202603 in the expected words has to come from the batch date.
        // The two last amounts lie on either side of the rounding step: 1000.004 gives 1000.00 and
        // 1000.005 gives 1000.01. Midnight is sent as a plain date.
        const module1::Command cmd = Module2::Query_Insert_Batch(
            QStringLiteral("000123"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QStringLiteral("JV"), m("1000"),
            m("1000.004"), m("1000.005"), QStringLiteral(" Adjustment "), QStringLiteral("E01"),
            QString::fromLatin1(c.book));
        // The x stands for the procedure and is replaced wherever it occurs in the list, so no
        // other expected word may contain that letter.
        EXPECT_EQ(describe(cmd), words("x q:000123 d:2026-03-05 q:JV m:1000.0000 m:1000.0000 m:1000.0100 q:202603 "
                                       "q:Adjustment q:E01")
                                     .replaceInStrings(QStringLiteral("x"), QString::fromLatin1(c.procedure)))
            << c.book;
    }
    const module1::Command withTime = Module2::Query_Insert_Batch(
        QStringLiteral("000124"), QDateTime(QDate(2026, 3, 5), QTime(14, 30)), QStringLiteral("CR"), Money(), Money(),
        Money(), QString(), QStringLiteral("E01"), QStringLiteral("CR"));
    // Run for real to show that a time of day other than midnight survives: 14:30 is stored with
    // the date, and the period is still taken from the date alone.
    withTime.Execute();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BatchDate || '|' || Period || '|' || Posted FROM CRB WHERE Batch = '000124'")),
              QStringLiteral("2026-03-05 14:30:00|202603|0"));
}

// Saves one voucher twice with different amounts and checks that the second save took the place of
// the first, in header, lines and audit log.
TEST(CoreCalls, AVoucherSavedTwiceIsReplacedAndAuditedAddedThenEdited)
{
    orltest::TestDb db;
    chart(db);
    modeOfPayment(db, true);
    // Follows the order of a whole save inside one transaction: header, removal of the old lines,
    // new lines, then the second number. Both lines carry the same amount, one as debit and one as
    // credit, so the voucher balances.
    auto save = [&](Money amount) {
        module1::Connection->BeginTrans();
        apHeader(QStringLiteral("2026030007"), 30, QStringLiteral("2026-04-04"), QString(), amount).Execute();
        // Without this deletion the second save would add its lines to those of the first, and the
        // count below would be four instead of two.
        Module2::Query_Delete_APDT(QStringLiteral("2026030007")).Execute();
        Module2::Query_Insert_APDT(QStringLiteral("2026030007"), QStringLiteral("5101"), QString(),
                                   QStringLiteral("Supplies"), amount, Money(), QStringLiteral("202603"), 1)
            .Execute();
        Module2::Query_Insert_APDT(QStringLiteral("2026030007"), QStringLiteral("2101"), QString(),
                                   QStringLiteral("Supplies"), Money(), amount, QStringLiteral("202603"), 2)
            .Execute();
        Module2::Query_Insert_AP2(QStringLiteral("2026030007"), QStringLiteral("APD03-001-26"), QStringLiteral("2026"),
                                  QStringLiteral("03"), QStringLiteral("001"))
            .Execute();
        module1::Connection->CommitTrans();
    };
    save(m("100"));
    save(m("250.255"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP")), QStringLiteral("1"));
    orl::db::Recordset ap = db.cn().Open(QStringLiteral("SELECT * FROM AP"));
    // The second amount, 250.255, is rounded to cents on its way in and so reads back as 250.26.
    EXPECT_EQ(ap.money(QStringLiteral("Amount")), m("250.26"));
    EXPECT_EQ(ap.text(QStringLiteral("Particular")), QStringLiteral("O'Neil supplies"));
    EXPECT_EQ(ap.text(QStringLiteral("TermsID")), QStringLiteral("30"));
    EXPECT_EQ(ap.text(QStringLiteral("ModeOfPayment")), QStringLiteral("CHECK"));
    EXPECT_EQ(ap.text(QStringLiteral("isBIR")), QStringLiteral("1"));
    EXPECT_EQ(ap.text(QStringLiteral("DocOthers")), QStringLiteral("memo"));
    // No transaction date was passed in, so a value here shows that the server filled it in.
    EXPECT_FALSE(ap.text(QStringLiteral("TransDate")).isEmpty());
    EXPECT_FALSE(ap.text(QStringLiteral("LastEdit")).isEmpty());
    // The sum is in ten-thousandths: the one debit line of 250.26 gives 2502600, and the credit
    // line adds nothing. The line amount is thus rounded just as the header's is, or the two would
    // disagree.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || '|' || SUM(Debit) || '|' || group_concat(Code) FROM APDT")),
              QStringLiteral("2|2502600|5101,2101"));
    // The first save is logged as added and the second as edited, so the log depends on whether
    // the voucher was already there.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Action, '/') FROM tbAuditLog")),
              QStringLiteral("Added on AP Voucher : 2026030007/Edited on AP Voucher : 2026030007"));
    modeOfPayment(db, false);
}

// Writes the same header twice under two numbers, once looked up and once claimed as new, and
// expects equal rows; then claims a number that is already taken.
TEST(CoreCalls, AHeaderClaimedNewIsWrittenAsAHeaderLookedUp)
{
    orltest::TestDb db;
    chart(db);
    // Filled in by the server, not by the caller.
    const QStringList ownValues{QStringLiteral("Voucher"), QStringLiteral("TransDate"), QStringLiteral("ID")};
    for (const bool mop : {false, true}) {
        SCOPED_TRACE(mop ? "with the mode of payment" : "general form");
        modeOfPayment(db, mop);
        // The second round uses the same two voucher numbers, so the rows and audit lines of the
        // first must go, or its headers would be edits and no longer additions.
        db.exec(QStringLiteral("DELETE FROM AP; DELETE FROM tbAuditLog;"));
        for (const bool claimed : {false, true}) {
            module1::Connection->BeginTrans();
            apHeader(claimed ? QStringLiteral("2026030002") : QStringLiteral("2026030001"), 30,
                     QStringLiteral("2026-04-04"), QStringLiteral("2026-03-01"), Money::fromRaw(12345050), claimed)
                .Execute();
            module1::Connection->CommitTrans();
        }
        orl::db::Recordset looked = db.cn().Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = '2026030001'"));
        orl::db::Recordset claimed = db.cn().Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = '2026030002'"));
        ASSERT_FALSE(looked.eof());
        ASSERT_FALSE(claimed.eof());
        // Columns are taken from the row itself, so a column added to the table later is compared
        // too unless it is listed in ownValues. Names are matched without regard to case.
        for (const QString &column : looked.columnNames()) {
            if (!ownValues.contains(column, Qt::CaseInsensitive)) {
                EXPECT_EQ(claimed.text(column), looked.text(column)) << column.toStdString();
            }
        }
        // Claiming a number as new must not cost the audit line: both ways log an addition, in the
        // order of the saves.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Action, '/') FROM tbAuditLog")),
                  QStringLiteral("Added on AP Voucher : 2026030001/Added on AP Voucher : 2026030002"));
    }
    // A number wrongly said to be new is refused with the save, not written over.
    const QString kept = db.scalar(QStringLiteral("SELECT Amount || '|' || Particular FROM AP WHERE Voucher = '2026030001'"));
    // The mode of payment is still on from the loop's last round, so the refusal is tried with the
    // long header. Execute and commit are both inside the expectation, which holds whichever of
    // them throws.
    module1::Connection->BeginTrans();
    EXPECT_THROW(
        {
            apHeader(QStringLiteral("2026030001"), 30, QString(), QString(), Money::fromRaw(1), true).Execute();
            module1::Connection->CommitTrans();
        },
        orl::AppError);
    // The failure may or may not have ended the transaction, so it is rolled back only if one is
    // still open. Left open, it would reach into the statements that follow.
    if (module1::Connection->transactionDepth() > 0)
        module1::Connection->RollbackTrans();
    // The amount is the telling half, as the particulars are the same in every header built here.
    // The kept row holds 12345100, that is 1234.51, where the refused one carried a raw amount of
    // 1.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount || '|' || Particular FROM AP WHERE Voucher = '2026030001'")),
              kept);
    modeOfPayment(db, false);
}

// Logging must follow success: a refused header leaves no audit line, and a staled check is logged
// when it runs, not when its command is built.
TEST(CoreCalls, AFailedHeaderLeavesNoAuditLine)
{
    orltest::TestDb db;
    chart(db);
    modeOfPayment(db, false);
    // A header without a voucher number is refused by the server.
    EXPECT_THROW(apHeader(QString(), 0, QString(), QString()).Execute(), orl::AppError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog")), QStringLiteral("0"));

    // The staled-check link: logged once it has been recorded, and marking
    // the live check only, not a cancelled one of the same number.
    // The live one is posted: only a posted check is staled.
    db.exec(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled, Posted) VALUES ('CV1', '000456', 3, 1, 0), "
                           "('CV2', '000456', 3, 0, 1);"));
    // Built but not yet run, so the count that follows must still be 0. The empty user must end up
    // as Null in the link table.
    const module1::Command stale = Module2::Query_PostStaledCheck(
        QStringLiteral("2026030009"), QStringLiteral("2026-03-31"), QStringLiteral("000456"), 3, QString(),
        QStringLiteral("AP"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("0"));
    stale.Execute();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Activity FROM tbUserLogs")), QStringLiteral("Post Staled Check : 000456"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Document || '|' || AdjustDate || '|' || Book || '|' || "
                                       "COALESCE(UserID, 'null') FROM tbStaledCheckLink")),
              QStringLiteral("2026030009|2026-03-31|AP|null"));
    // Both checks share number and bank. CV1 is cancelled and keeps an empty batch, shown as a
    // dash, while the live CV2 receives the document number of the adjustment.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(CVNo || ':' || COALESCE(Batch, '-'), ' ') FROM CHECKS")),
              QStringLiteral("CV1:- CV2:2026030009"));
    // This command has no document number, and its check 000457 is not in the table either. It
    // must throw and leave the log at the one line written by the good command.
    const module1::Command badStale = Module2::Query_PostStaledCheck(
        QString(), QStringLiteral("2026-03-31"), QStringLiteral("000457"), 3, QStringLiteral("E01"), QStringLiteral("JV"));
    EXPECT_THROW(badStale.Execute(), orl::AppError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("1"));
}

// Calls the procedures directly with shorter value lists than the builders send, then runs the
// builders not yet executed in this test program's tables.
TEST(CoreCalls, WritersAcceptEveryCallersShape)
{
    orltest::TestDb db;
    chart(db);
    // AP-others sends 14 header values and 7 line values (the account in the second).
    db.cn().Call(QStringLiteral("sp_Update_AP"),
                 {QStringLiteral("V1"), QStringLiteral("AO1"), QStringLiteral("2026-03-05"), QStringLiteral("30"),
                  QStringLiteral("2026-04-04"), QStringLiteral("Others"), QStringLiteral("10.00"), QStringLiteral("P"),
                  QStringLiteral("202603"), QStringLiteral("E01"), 1, 3, 1, QStringLiteral("2101")});
    db.cn().Execute(QStringLiteral("sp_Insert_APDT 'AO1', '5101', 'Line', 10.00, 0.00, '202603', 1"));
    // The short form gives the account as its second value and has no eighth, so one account must
    // fill both Acct and Code. The 10.00 is stored as 100000 ten-thousandths.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Acct || '|' || Code || '|' || Debit FROM APDT WHERE Voucher = 'AO1'")),
              QStringLiteral("5101|5101|100000"));
    // Type 3 and the others flag 1 are the twelfth and thirteenth values, so this also shows that
    // a short list is read by position. The amount was sent as text and is still stored as a
    // number.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount || '|' || Others || '|' || APType FROM AP WHERE Voucher = 'AO1'")),
              QStringLiteral("100000|1|3"));
    // Debit memos send nine header values.
    db.cn().Execute(QStringLiteral("sp_Insert_CDB 'V1', 'DM0001', '2026-03-05', 'Memo', 55.5, 'P', '202603', 'E01', 4"));
    // The ninth value is the bank, and 55.5 is stored as 555000.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CVAmt || '|' || BankID || '|' || CVDate FROM CDB WHERE CVNo = 'DM0001'")),
              QStringLiteral("555000|4|2026-03-05"));
    // A list with nothing but the vendor is too short for any header and must be refused, not
    // filled up with Nulls.
    EXPECT_THROW(db.cn().Call(QStringLiteral("sp_Update_AP"), {QStringLiteral("V1")}), orl::AppError);

    // The rest, run from their commands.
    Module2::Query_Insert_Invoice(QStringLiteral("AO1"), QStringLiteral("INV-1"), QStringLiteral("RR-1"),
                                  QStringLiteral("PO-1"), QStringLiteral("03/01/2026"), m("1120"),
                                  QStringLiteral("202603"), QStringLiteral("V1"), 1, QStringLiteral("77"), Money(),
                                  QStringLiteral("0"), Money(), m("120"), 0.12, Money(), Money(), QString(),
                                  QString(), QString(), QString())
        .Execute();
    // The date given as 03/01/2026 is stored in year-month-day order, an integer record number is
    // kept, and the empty source has become IN. The tax of 120 is scaled to 1200000, while the
    // rate stays a plain 0.12.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT InvDate || '|' || RecordNumber || '|' || RRSource || '|' || VatRate || "
                                       "'|' || AmountVAT FROM INVOICE")),
              QStringLiteral("2026-03-01|77|IN|0.12|1200000"));
    Module2::Query_Insert_PFVoucherDetails(QStringLiteral("R001"), QStringLiteral("2026-03-05"), QString(),
                                           QStringLiteral("DR01"), QStringLiteral("PHIC"), QStringLiteral("ID9"),
                                           QStringLiteral("DOE, JOHN"), m("1000"), m("100"), Money(), 1,
                                           QStringLiteral("IP"), 0.1, 0.12, QStringLiteral("N"), Money(),
                                           QStringLiteral("55"))
        .Execute();
    // Money and rate are stored differently here as well: 100 withheld becomes 1000000, but the
    // tax rate remains 0.1. The last argument, Null in the table of builders above, arrives as 55.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RefNum || '|' || Withheld || '|' || TaxRate || '|' || PHICID "
                                       "FROM PFVoucherDetails")),
              QStringLiteral("R001|1000000|0.1|55"));
}

} // namespace orltest_test_core_calls

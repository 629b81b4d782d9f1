// The program's own scalar functions inside larger queries, and SQLite's
// functions the statements use, giving the same answers on both backends.
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db_functions {

using namespace orl::db;

// Runs the registered C++ function directly, without any SQL, to give the answer a query's result
// is compared with. An unregistered name raises an error that names it, instead of a call through
// a null pointer.
QVariant ownValue(Connection &cn, const char *function, const QVariantList &args)
{
    const ScalarFunction *fn = Registry::function(QString::fromLatin1(function));
    if (!fn)
        throw orl::AppError(0, QStringLiteral("test"), QStringLiteral("%1 is not registered").arg(QLatin1String(function)));
    return (*fn)(cn, Args(args));
}

// Keeps Null apart from an empty text, which would otherwise both print as nothing; the tables of
// expected values write Null the same way.
std::string shown(const QVariant &v)
{
    return v.isNull() ? std::string("<null>") : v.toString().toStdString();
}

// Amounts are ten-thousandths; every one is written out by the query itself
// (on a server by the server's form of the function) and by the program.
TEST(DbOwnFunctions, AmountInWordsIsTheProgramsTextForEveryAmount)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbWords (Seq INTEGER, Amount INTEGER);"));
    // Dividing raw by 10000 gives pesos: 12345000 is 1234.50. Rounding to centavos comes before
    // the split into pesos and centavos, so 99950, which is 9.995, becomes ten pesos, and
    // 9999999999999999 carries all the way to one trillion.
    struct Case {
        qint64 raw;
        const char *words;   // nullptr: Null
    } cases[] = {
        {0, "ZERO PESOS AND 00/100 ONLY"},
        {49, "ZERO PESOS AND 00/100 ONLY"},                    // below half a centavo
        {50, "ZERO PESOS AND 01/100 ONLY"},                    // half a centavo goes up
        {-50, "MINUS ZERO PESOS AND 01/100 ONLY"},             // and away from zero below it
        {-49, "ZERO PESOS AND 00/100 ONLY"},
        {10000, "ONE PESO AND 00/100 ONLY"},
        {10100, "ONE PESO AND 01/100 ONLY"},
        {-10000, "MINUS ONE PESO AND 00/100 ONLY"},
        {99950, "TEN PESOS AND 00/100 ONLY"},                     // a centavo rounds into the pesos
        {125050, "TWELVE PESOS AND 51/100 ONLY"},
        {200000, "TWENTY PESOS AND 00/100 ONLY"},
        {210000, "TWENTY-ONE PESOS AND 00/100 ONLY"},
        {1000000, "ONE HUNDRED PESOS AND 00/100 ONLY"},
        {12345000, "ONE THOUSAND TWO HUNDRED THIRTY-FOUR PESOS AND 50/100 ONLY"},
        {10000000000, "ONE MILLION PESOS AND 00/100 ONLY"},
        {10010010000, "ONE MILLION ONE THOUSAND ONE PESOS AND 00/100 ONLY"},
        {9999999999999999, "ONE TRILLION PESOS AND 00/100 ONLY"},
        {9999999999999900, "NINE HUNDRED NINETY-NINE BILLION NINE HUNDRED NINETY-NINE MILLION NINE HUNDRED "
                           "NINETY-NINE THOUSAND NINE HUNDRED NINETY-NINE PESOS AND 99/100 ONLY"},
        {9223372036854775807, nullptr},
        {-9223372036854775807, nullptr},
        {1000000000000000000, "ONE HUNDRED TRILLION PESOS AND 00/100 ONLY"},
    };
    // Seq counts from 1 in the order of the cases, so after ORDER BY Seq row i belongs to
    // cases[i]. After the last insert it is also the number of rows expected.
    int seq = 0;
    for (const Case &c : cases)
        db.cn().Execute(QStringLiteral("INSERT INTO tbWords (Seq, Amount) VALUES (?, ?)"),
                        {++seq, QVariant::fromValue<qint64>(c.raw)});
    // The Null amount goes in last and has no entry in cases, which is why the loop below checks
    // the index before it looks there.
    db.cn().Execute(QStringLiteral("INSERT INTO tbWords (Seq, Amount) VALUES (?, NULL)"), {++seq});
    // The function is called inside a concatenation and on a negated column, not just on a bare
    // column. A Null answer makes the whole framed text Null, since || with a Null gives Null.
    const Recordset rs = db.cn().Open(QStringLiteral(
        "SELECT Amount, '**' || dbo.fn_AmountInWords(Amount) || '**' AS Framed, dbo.fn_AmountInWords(-Amount) AS Negated "
        "FROM tbWords ORDER BY Seq"));
    ASSERT_EQ(rs.RecordCount(), seq);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QVariant amount = rs.fieldAt(i, 0).Value();
        // The amount is taken as the query returned it, so the program and the query work from the
        // same value.
        const QVariant program = ownValue(db.cn(), "fn_AmountInWords", {amount});
        const std::string framed = program.isNull() ? std::string("<null>") : "**" + program.toString().toStdString() + "**";
        EXPECT_EQ(shown(rs.fieldAt(i, 1).Value()), framed) << qPrintable(amount.toString());
        // The largest amounts in the cases are plus and minus 9223372036854775807, so negating
        // them stays within qint64; the smallest qint64 has no positive counterpart and must not
        // be added to the cases.
        const QVariant negated = amount.isNull() ? QVariant()
                                                 : ownValue(db.cn(), "fn_AmountInWords",
                                                            {QVariant::fromValue<qint64>(-amount.toLongLong())});
        EXPECT_EQ(shown(rs.fieldAt(i, 2).Value()), shown(negated)) << qPrintable(amount.toString());
        // Agreement between query and program isn't enough, as both could be wrong alike; the
        // written-out words pin the text itself.
        if (i < int(std::size(cases)) && cases[i].words) {
            EXPECT_EQ(shown(program), cases[i].words) << cases[i].raw;
        }
    }
}

// The functions that read the books, called per row of a larger query: the
// server's answer is the program's.
TEST(DbOwnFunctions, FunctionsThatReadTheBooksAnswerPerRowAsTheProgramDoes)
{
    orltest::TestDb db;
    // The rows mix the case of voucher and CV numbers, leave some print numbers empty or Null, and
    // include check numbers with leading zeros, with letters and with more digits than a qint64
    // holds. tbArgs holds the arguments, one row for each call, with unknown, empty and Null ones
    // among them.
    db.exec(QStringLiteral(
        "INSERT INTO AP2 (Voucher, PrintVoucher) VALUES ('V001', 'PV-0001'), ('V002', ''), ('v003', 'PV-0003');"
        "INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('CV01', 'PCV-01'), ('CV02', NULL);"
        "INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (1, 'FIRST BANK', '', 'A'),"
        " (2, 'SECOND BANK', '', 'A'), (3, 'THIRD BANK', '', 'A');"
        "INSERT INTO CHECKS (BankId, CheckNo, CVNo, Cancelled) VALUES (1, '000120', 'CV01', 0), (1, '99', 'CV01', 0),"
        " (1, 'ABC', 'CV01', 0), (1, '0130', 'CV01', 1), (2, '0000', 'CV02', 0), (3, '12345678901234567890', 'CV02', 0),"
        " (3, '9999999999999999999', 'CV02', 0);"
        // V001 is paid whole: by CV01 and, for what is left, by a journal batch.
        "INSERT INTO AP (Voucher, Amount) VALUES ('V001', 10001), ('V002', 20000);"
        "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES ('V001', 'CV01', 10000, 'CV'),"
        " ('V002', 'cv01', 5000, NULL), ('V002', 'CV01', 5000, NULL), ('V404', 'CV01', 1, NULL),"
        " ('V001', 'CV02', 1, 'JV');"
        "CREATE TABLE tbArgs (Seq INTEGER, K TEXT COLLATE CI, N INTEGER);"
        "INSERT INTO tbArgs (Seq, K, N) VALUES (1, 'V001', 1), (2, 'v002', 2), (3, 'V003', 3), (4, 'CV01', 4),"
        " (5, 'cv02', NULL), (6, ' CV01', 1), (7, NULL, NULL), (8, '', 0);"));
    // One entry for each tbArgs row, in Seq order. Without a print number the argument comes back
    // as it was written, so 'v002' stays in lower case although the books have 'V002'. A Null
    // voucher gives an empty text, but a Null CV number stays Null. The leading blank of ' CV01'
    // doesn't matter to the CV display, yet it finds no paid vouchers. Check numbers compare as
    // numbers: bank 1 gives 130 and passes over 'ABC', and bank 3's twenty digits beat nineteen
    // nines, which would win as text.
    struct Expected {
        const char *voucher, *cv, *lastCheck;
        qint64 paid;
    } expected[] = {
        {"PV-0001", "V001", "130", 0},   // a cancelled check's number is used up
        {"v002", "v002", "0", 0},
        {"PV-0003", "V003", "12345678901234567890", 0},
        {"CV01", "PCV-01", "<null>", 2},
        {"cv02", "cv02", "<null>", 0},
        {" CV01", "PCV-01", "130", 0},
        {"", "<null>", "<null>", 0},
        {"", "", "<null>", 0},
    };
    const Recordset rs = db.cn().Open(QStringLiteral(
        "SELECT K, N, dbo.fn_GetDisplayVoucher(K) AS V, dbo.fn_GetDisplayCVNo(K) AS C, "
        "dbo.fn_GetLastIssuedCheck(N) AS L, dbo.fn_GetCountPaidVouchers(K) AS P FROM tbArgs ORDER BY Seq"));
    // Has to stop the test on a mismatch, because the loop uses the row number as an index into
    // expected.
    ASSERT_EQ(rs.RecordCount(), int(std::size(expected)));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QVariant k = rs.fieldAt(i, 0).Value(), n = rs.fieldAt(i, 1).Value();
        // Names the row and its arguments, so a failure in the loop shows which call it came from.
        const QString at = QStringLiteral("row %1 (%2, %3)").arg(i + 1).arg(QString::fromStdString(shown(k)), QString::fromStdString(shown(n)));
        EXPECT_EQ(shown(rs.fieldAt(i, 2).Value()), std::string(expected[i].voucher)) << qPrintable(at);
        EXPECT_EQ(shown(rs.fieldAt(i, 3).Value()), std::string(expected[i].cv)) << qPrintable(at);
        EXPECT_EQ(shown(rs.fieldAt(i, 4).Value()), std::string(expected[i].lastCheck)) << qPrintable(at);
        EXPECT_EQ(rs.fieldAt(i, 5).Value().toLongLong(), expected[i].paid) << qPrintable(at);
        // The checks above hold the query to the fixed answers; these hold it to the program's own
        // function, given the same arguments.
        EXPECT_EQ(shown(rs.fieldAt(i, 2).Value()), shown(ownValue(db.cn(), "fn_GetDisplayVoucher", {k}))) << qPrintable(at);
        EXPECT_EQ(shown(rs.fieldAt(i, 3).Value()), shown(ownValue(db.cn(), "fn_GetDisplayCVNo", {k}))) << qPrintable(at);
        EXPECT_EQ(shown(rs.fieldAt(i, 4).Value()), shown(ownValue(db.cn(), "fn_GetLastIssuedCheck", {n}))) << qPrintable(at);
        EXPECT_EQ(rs.fieldAt(i, 5).Value().toLongLong(), ownValue(db.cn(), "fn_GetCountPaidVouchers", {k}).toLongLong()) << qPrintable(at);
    }
}

// The work session is the connection's own: rows written under it in one
// statement are found by it in another, and another workstation's are not.
TEST(DbOwnFunctions, TheWorkSessionIsEachConnectionsOwn)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbSessionRows (Session TEXT NOT NULL, N INTEGER);"));
    // A second connection, under a name of its own, to the same books, standing for another
    // workstation.
    Connection other(QStringLiteral("orl-test-other-session"));
    db.openAnother(other);
    // The function is called once within VALUES and once in a SELECT without a table, so both
    // forms of insert must store the session of the connection that runs them.
    db.cn().Execute(QStringLiteral("INSERT INTO tbSessionRows (Session, N) VALUES (dbo.fn_WorkSession(), ?)"), {1});
    other.Execute(QStringLiteral("INSERT INTO tbSessionRows (Session, N) SELECT dbo.fn_WorkSession(), ?"), {2});
    for (Connection *cn : {&db.cn(), &other}) {
        // Reading the session alone must give what the program's function gives for this same
        // connection.
        const QVariant alone = cn->Open(QStringLiteral("SELECT dbo.fn_WorkSession() AS S FROM SYS")).Fields(0).Value();
        EXPECT_EQ(shown(alone), shown(ownValue(*cn, "fn_WorkSession", {})));
        // Both rows are in the table, so finding exactly one shows that the sessions differ and
        // that each stays the same from one statement to the next. The name is written without
        // dbo. here, which must work as well.
        const Recordset rs = cn->Open(QStringLiteral("SELECT N, Session FROM tbSessionRows WHERE Session = fn_WorkSession()"));
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.fieldAt(0, 0).Value().toInt(), cn == &other ? 2 : 1);
        EXPECT_EQ(shown(rs.fieldAt(0, 1).Value()), shown(alone));
    }
}

// SQLite's date and number functions as the statements use them, with
// SQLite's answers on both backends (dates are the books' texts).
TEST(DbSqliteFunctions, DatesAndNumbersGiveSQLitesAnswers)
{
    orltest::TestDb db;
    // Each expression runs in a statement of its own, with params bound to its question marks in
    // order.
    struct Case {
        const char *expr;
        QVariantList params;
        const char *expected;
    } cases[] = {
        {"date('2026-03-15')", {}, "2026-03-15"},
        {"date('2026-03-15 14:05:09')", {}, "2026-03-15"},
        {"date(?)", {QStringLiteral("2026-03-15T08:00:00")}, "2026-03-15"},
        {"date('2026-02-30', '+1 day')", {}, "2026-03-03"},         // past the month's end runs over
        {"date('2026-13-01')", {}, "<null>"},
        {"date('15/03/2026')", {}, "<null>"},
        {"date('')", {}, "<null>"},
        {"date(NULL)", {}, "<null>"},
        {"date('2026-03-15', 'start of month')", {}, "2026-03-01"},
        {"date('2026-03-15', 'start of year')", {}, "2026-01-01"},
        {"date('2026-03-15', '+1 day')", {}, "2026-03-16"},
        {"date('2026-03-15', '-15 days')", {}, "2026-02-28"},
        {"date('2026-01-31', '+1 month')", {}, "2026-03-03"},      // the day number stays and runs over
        {"date('2024-02-29', '+1 year')", {}, "2025-03-01"},
        {"date('2026-03-15', '-3 months')", {}, "2025-12-15"},
        {"date('2026-03-15', 'start of month', '+1 month', '-1 day')", {}, "2026-03-31"},
        {"date(substr(?, 1, 4) || '-' || substr(?, 5, 2) || '-01', '+1 month', '-1 day')",
         {QStringLiteral("202402"), QStringLiteral("202402")}, "2024-02-29"},
        {"date(?, '+1 day')", {QStringLiteral("2026-12-31")}, "2027-01-01"},
        {"date('2026-03-15', 'weekday 0')", {}, "2026-03-15"},     // a Sunday already
        {"date('2026-03-16', 'weekday 0')", {}, "2026-03-22"},
        {"date('2026-03-15', 'fortnight')", {}, "<null>"},
        {"datetime('2026-03-15')", {}, "2026-03-15 00:00:00"},
        {"datetime('2026-03-15 23:30:00', '+45 minutes')", {}, "2026-03-16 00:15:00"},
        {"datetime('2026-03-15 10:00:00.999')", {}, "2026-03-15 10:00:00"},
        {"datetime('2026-03-15 10:00:00', '+1.5 hours')", {}, "2026-03-15 11:30:00"},
        {"datetime('2026-03-15 10:00:00+02:00')", {}, "2026-03-15 08:00:00"},
        {"julianday('2026-03-01')", {}, "2461100.5"},
        {"julianday('2026-03-01 12:00:00')", {}, "2461101"},
        {"julianday(date(?)) - julianday(substr(?, 1, 10))", {QStringLiteral("2026-03-31"), QStringLiteral("2025-12-31 10:00:00")}, "90"},
        {"date(julianday('2026-03-01') + 1)", {}, "2026-03-02"},
        {"strftime('%Y-%m-%d %H:%M:%S.000', '2026-03-01 07:00:00', '+' || 37 || ' seconds')", {}, "2026-03-01 07:00:37.000"},
        {"strftime('%d/%m/%Y %j %w %%', '2026-03-15')", {}, "15/03/2026 074 0 %"},
        {"strftime('%s', '1970-01-02')", {}, "86400"},
        {"strftime('%f', '2026-03-15 10:00:07.250')", {}, "07.250"},
        {"round(CAST(? AS REAL), 2)", {2.675}, "2.68"},
        {"round(CAST(? AS REAL), 4)", {0.12345}, "0.1235"},
        {"round(CAST(? AS REAL), 0)", {-2.5}, "-3"},
        {"round(CAST(? AS REAL), 1)", {-0.05}, "-0.1"},
        {"substr(CAST(? AS INTEGER), 1, 4)", {202603}, "2026"},
        {"substr(CAST(? AS INTEGER), 5)", {202603}, "03"},
        {"instr('ABCDEF', 'CD')", {}, "3"},
        {"instr('ABCDEF', 'X')", {}, "0"},
    };
    // The try is inside the loop, so an expression the backend refuses is reported by its text and
    // the remaining ones still run.
    for (const Case &c : cases) {
        try {
            const QVariant v = db.cn().Open(QStringLiteral("SELECT %1 AS V").arg(QLatin1String(c.expr)), c.params).Fields(0).Value();
            // A real prints as SQLite prints it: no trailing ".0".
            QString got = v.isNull() ? QStringLiteral("<null>") : v.toString();
            // Fifteen significant digits hide the binary tail of a double: 2461101.0 prints as
            // 2461101, and 2461100.5 keeps its half.
            if (v.typeId() == QMetaType::Double)
                got = QString::number(v.toDouble(), 'g', 15);
            EXPECT_EQ(got.toStdString(), c.expected) << c.expr;
        } catch (const orl::AppError &e) {
            ADD_FAILURE() << c.expr << ": " << e.description().toStdString();
        }
    }
}

// The catalogue as SQLite lists it, on both backends: the databases of the
// books, each one's tables, and a table's columns with their declared types.
TEST(DbCatalogue, TheBooksTablesAndColumnsAreListedAsSQLiteListsThem)
{
    orltest::TestDb db;
    // The second table is created in the INVENTORY database, so the listings below can show that a
    // table appears only under the database it belongs to.
    db.exec(QStringLiteral("CREATE TABLE tbCat (K TEXT NOT NULL COLLATE CI PRIMARY KEY, N INTEGER DEFAULT 0, R REAL, B BLOB);"
                           "CREATE TABLE INVENTORY.tbCatStock (Item TEXT, Qty INTEGER NOT NULL DEFAULT 0);"));
    // Joins one column of all rows with commas, in upper case, so the comparison doesn't depend on
    // the case in which a backend keeps names. No rows give an empty text.
    auto upper = [](const Recordset &rs, int col) {
        QStringList out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << (rs.fieldAt(i, col).Value().isNull() ? QStringLiteral("<null>") : rs.fieldAt(i, col).Value().toString().toUpper());
        return out.join(u',').toStdString();
    };
    // Each column becomes one text: name, type, not-null flag, default and place in the primary
    // key. COALESCE is needed because a Null default would make the whole text Null. The quotes
    // around notnull are needed because it is also an SQL operator.
    const Recordset columns = db.cn().Open(
        QStringLiteral("SELECT name || '|' || type || '|' || \"notnull\" || '|' || COALESCE(dflt_value, '-') || '|' || pk "
                       "FROM pragma_table_info(?, ?) ORDER BY cid"),
        {QStringLiteral("tbCat"), QStringLiteral("main")});
    EXPECT_EQ(upper(columns, 0), "K|TEXT|1|-|1,N|INTEGER|0|0|0,R|REAL|0|-|0,B|BLOB|0|-|0");
    // The same listing with the names written into the statement instead of bound, and for a
    // database other than main. The table has no primary key, so pk = 0 keeps both columns.
    EXPECT_EQ(upper(db.cn().Open(QStringLiteral("SELECT name || '|' || \"notnull\" || '|' || COALESCE(dflt_value, '-') FROM "
                                                 "pragma_table_info('tbCatStock', 'INVENTORY') WHERE pk = 0")),
                    0),
              "ITEM|0|-,QTY|1|0");
    // The temp database isn't part of the books and is left out; ordering by seq makes the list
    // comparable with main followed by the program's own list.
    const Recordset dbs =
        db.cn().Open(QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp' ORDER BY seq"));
    // Only the queried names are put in upper case, so this needs hospitalDatabases() to give its
    // names in upper case and in the order of seq.
    EXPECT_EQ(upper(dbs, 0), ("MAIN," + hospitalDatabases().join(u',')).toStdString());
    for (int i = 0; i < dbs.RecordCount(); ++i) {
        const QString d = dbs.fieldAt(i, 0).Value().toString();
        // A database name can't be bound as a parameter, so it is put into the statement as a
        // quoted identifier. The lower-case pattern must still find tbCat and tbCatStock.
        const Recordset tables = db.cn().Open(
            QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' AND name LIKE 'tbcat%' ORDER BY name").arg(d));
        // Main must list tbCat alone and INVENTORY tbCatStock alone; for the other databases the
        // list must be empty.
        EXPECT_EQ(upper(tables, 0), d == u"main" ? "TBCAT" : d.compare(u"INVENTORY", Qt::CaseInsensitive) == 0 ? "TBCATSTOCK" : "")
            << d.toStdString();
    }
}

// Books given the functions of an earlier program get today's at the next
// opening: a changed text is a new mark of the platform.
TEST(DbOwnFunctions, BooksOfAnEarlierProgramGetTodaysFunctions)
{
    if (!orltest::TestDb::onServer())
        GTEST_SKIP() << "the embedded books are given the program's functions at every opening; only a server "
                        "keeps functions of its own between openings";
    orltest::TestDb db;
    // The mark is a function whose name starts with orl_platform_. The backslashes make the
    // underscores literal, as LIKE otherwise takes each for any character. The name has to be read
    // before it is changed below, and it is the value the last check expects.
    const QString mark = db.scalar(QStringLiteral(
        "SELECT proname FROM pg_proc WHERE proname LIKE 'orl\\_platform\\_%' AND pronamespace = 'public'::regnamespace"));
    ASSERT_FALSE(mark.isEmpty());
    // Makes the books look like those of an earlier program: the function answers 'old', and the
    // mark gets another name. Without the rename the next opening would find today's mark and have
    // no reason to replace the function.
    db.exec(QStringLiteral("DROP FUNCTION fn_AmountInWords(numeric);"
                           "CREATE FUNCTION fn_AmountInWords(numeric) RETURNS text LANGUAGE sql AS $$ SELECT 'old' $$;"
                           "ALTER FUNCTION %1() RENAME TO orl_platform_0;")
                .arg(mark));
    // The functions are brought up to date while a connection opens, so the test needs a new one;
    // db is already open.
    Connection again(QStringLiteral("orl-test-again"));
    db.openAnother(again);
    // 10000 ten-thousandths are one peso; the answer 'old' would mean that the replaced function
    // is still there.
    EXPECT_EQ(again.Open(QStringLiteral("SELECT fn_AmountInWords(Amount) FROM (SELECT 10000 AS Amount) a")).Fields(0).toString(),
              QStringLiteral("ONE PESO AND 00/100 ONLY"));
    // All marks are joined, so a leftover orl_platform_0 beside today's would show up as a second
    // name after a comma.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT string_agg(proname, ',') FROM pg_proc WHERE proname LIKE 'orl\\_platform\\_%'")),
              mark);
}

} // namespace orltest_test_db_functions

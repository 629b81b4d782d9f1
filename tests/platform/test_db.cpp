#include "platform/base/AppError.h"
#include "platform/db/CallText.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlDialect.h"
#include "platform/server/Schema.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db {

using namespace orl::db;

// A procedure that records what reached it, to see literals arrive intact.
QVariantList g_seen;
// Each call overwrites g_seen, so a test must look at it before the next echo. The arguments also
// come back as rows, one per argument in call order, which lets a test check the way out as well
// as the way in.
const ProcedureDef echo("sp_Test_Echo", [](Connection &, const Args &a) {
    g_seen = a.values();
    Recordset rs({QStringLiteral("Value")}, {}, {});
    for (const QVariant &v : a.values())
        rs.appendRow({v});
    return rs;
});
const FunctionDef twice("fn_Test_Twice", [](Connection &, const Args &a) {
    return QVariant(a.integer(0) * 2);
});
// Fails on the value 3, to see a failure half-way through a read.
const FunctionDef failOnThree("fn_Test_FailOnThree", [](Connection &, const Args &a) {
    // Only the exact value 3 fails, so a read over the rows 1 to 4 gives two good rows before the
    // error.
    if (a.integer(0) == 3)
        throw orl::AppError(5, QStringLiteral("test"), QStringLiteral("three"));
    return QVariant(a.integer(0));
});

// The stand-ins join the registry before the first connection of the test
// that needs them (functions are bound to a connection when it opens).
void useTestStandIns()
{
    static const bool added = [] {
        Registry::add(echo);
        Registry::add(twice);
        Registry::add(failOnThree);
        return true;
    }();
    (void)added;
}

TEST(DbCallText, ParsesNamesAndLiteralsOnly)
{
    // One argument for each literal form: plain text, the "##" mark, a doubled quote, an N prefix,
    // a negative integer, a decimal and NULL. They are numbered from 0, so the doubled quote is
    // args[2], -12 is args[4] and NULL is args[6].
    auto c = parseCallText(QStringLiteral("ACCOUNTING..sp_Search_Acct '0','##', 'O''Neil', N'x', -12, 3.5, NULL"));
    ASSERT_TRUE(c.has_value());
    // The parsed name may still carry its database prefix; normalise() takes "ACCOUNTING.." off to
    // give the bare procedure name.
    EXPECT_EQ(Registry::normalise(c->procedure), QStringLiteral("sp_Search_Acct"));
    // An ASSERT and not an EXPECT, as the lines below index up to args[6] and must not run on a
    // shorter list.
    ASSERT_EQ(c->args.size(), 7);
    EXPECT_EQ(c->args[1].toString(), QStringLiteral("##"));
    EXPECT_EQ(c->args[2].toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(c->args[4].toLongLong(), -12);
    EXPECT_TRUE(c->args[6].isNull());

    // Each text breaks the grammar in its own way: a second statement after an argument, an
    // operator, a subquery, an unclosed quote, a named parameter, a missing comma, a second
    // statement with no argument before it, and an empty place between commas. The parser must
    // refuse the whole text rather than return the part it understood.
    for (const char *bad : {"sp_X 'a'; DROP TABLE SYS", "sp_X 'a' + 'b'", "sp_X (select 1)", "sp_X 'open",
                            "sp_X @p = 1", "sp_X 'a' 'b'", "sp_X; delete from SYS", "sp_X 1,,2"})
        EXPECT_FALSE(parseCallText(QString::fromLatin1(bad)).has_value()) << bad;

    // Procedure names come with and without the underscore after "sp"; plain SQL is never a call.
    for (const char *call : {"spReport_VAT 'E1'", "ACCOUNTING..spLoad_VATMonthly 'E1','202003',''", "exec sp_X 1",
                             "dbo.fn_AccountTitle 'c',''"})
        EXPECT_TRUE(looksLikeCall(QString::fromLatin1(call))) << call;
    // The second text holds a procedure-like name and the third a table named like one. Neither
    // counts, because the statement begins with an SQL verb.
    for (const char *sql : {"select * from SYS", "SELECT spReport_VAT FROM x", "update sp_x set a = 1"}) {
        EXPECT_FALSE(looksLikeCall(QString::fromLatin1(sql))) << sql;
    }
}

TEST(DbCallText, ValuesCannotEscapeTheirParameter)
{
    useTestStandIns();
    orltest::TestDb db;
    const QString hostile = QStringLiteral("x'; DELETE FROM SYS; --");
    QString quoted = hostile;
    // Doubling the quote is what keeps the text one literal: x'; becomes x''; in the call. The
    // parser has to undo it, so the procedure must see the single quote again.
    quoted.replace(u'\'', QStringLiteral("''"));
    db.cn().Execute(QStringLiteral("sp_Test_Echo '") + quoted + QStringLiteral("', '##'"));
    ASSERT_EQ(g_seen.size(), 2);
    EXPECT_EQ(g_seen[0].toString(), hostile);
    // SYS holds one row in new books, so a count of 1 shows that the DELETE inside the literal
    // stayed text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYS")), QStringLiteral("1"));

    // An unregistered name or a call with anything but literals is refused, never run as SQL.
    EXPECT_THROW(db.cn().Execute(QStringLiteral("sp_Not_There 'a'")), orl::AppError);
    // The first argument is valid here; the refusal comes from what follows it. The procedure must
    // not run with 'a' and drop the rest, nor may the rest run, which the count of SYS rows below
    // confirms.
    EXPECT_THROW(db.cn().Execute(QStringLiteral("sp_Test_Echo 'a'; DELETE FROM SYS")), orl::AppError);
    // Stops the test on an empty list, since front() may not be called on one.
    ASSERT_FALSE(db.cn().Errors().empty());
    EXPECT_EQ(db.cn().Errors().front().Number, 102);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYS")), QStringLiteral("1"));

    // A "##" criterion reaches a query only as a bound value.
    db.cn().Execute(QStringLiteral("UPDATE SYS SET Company = ?"), {QStringLiteral("Saint Aldric")});
    // Bound, the whole string is just the start of a LIKE pattern and matches no company. Pasted
    // into the text, its quote would end a literal and OR 1=1 would let every row through.
    const QString criteria = QStringLiteral("' OR 1=1 --");
    EXPECT_EQ(db.cn().Open(QStringLiteral("SELECT * FROM SYS WHERE Company LIKE ? || '%'"), {criteria}).RecordCount(), 0);
}

// SQLite's forms of the original server's names and functions, outside the
// literals only; a text that holds none of them is left as it stands.
TEST(DbDialect, SqliteRewritesNamesAndFunctionsOutsideLiterals)
{
    // ACCOUNTING.. disappears, while another database's two dots become one after its name in
    // capitals, even with blanks or a line break around the dots. The dbo prefix goes, and ISNULL
    // before a parenthesis becomes COALESCE in any case. The later pairs mark the limits: a
    // doubled quote does not end a literal, an unclosed literal runs to the end of the text, and
    // words such as Nullable and dbox are left alone.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"SELECT * FROM ACCOUNTING..SYS s JOIN PASSWORD..tbPasswordMain p ON 1 = 1",
         "SELECT * FROM SYS s JOIN PASSWORD.tbPasswordMain p ON 1 = 1"},
        {"SELECT * FROM inventory . . tbItems", "SELECT * FROM INVENTORY.tbItems"},
        {"SELECT * FROM billing.\n.tbCash", "SELECT * FROM BILLING.tbCash"},
        {"SELECT DBO.fn_X(1), dbo . fn_Y(2), IsNull(a, 0), ISNULL (b, 1) FROM T",
         "SELECT fn_X(1), fn_Y(2), COALESCE(a, 0), COALESCE(b, 1) FROM T"},
        {"SELECT 'A..B dbo.x ISNULL(' || PATIENT_DATA..tbHospitalInfo.Name FROM T",
         "SELECT 'A..B dbo.x ISNULL(' || PATIENT_DATA.tbHospitalInfo.Name FROM T"},
        {"SELECT 'it''s', ISNULL(x, 'a''..b') FROM T WHERE y = 'open", "SELECT 'it''s', COALESCE(x, 'a''..b') FROM T WHERE y = 'open"},
        {"SELECT a.b, 1.5, 'x.' || '.y' FROM T", "SELECT a.b, 1.5, 'x.' || '.y' FROM T"},
        {"CREATE TABLE BILLING.T (Code TEXT COLLATE CI, Nullable INTEGER, dbox TEXT)",
         "CREATE TABLE BILLING.T (Code TEXT COLLATE CI, Nullable INTEGER, dbox TEXT)"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translateSql(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(DbConnection, TextKeysIgnoreCaseAndTrailingBlanks)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "citext compares without regard to case but counts trailing blanks and orders by the server's collation, not QString's";
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO ACCESSTYPES (Sequence, AccessID, Description) VALUES (99, 'zz', 'x');"));
    // The stored key is 'zz' and the one looked for is 'ZZ  ', so the row is found only if both
    // case and the trailing blanks are ignored.
    EXPECT_EQ(db.cn().Open(QStringLiteral("SELECT * FROM accesstypes WHERE AccessID = ?"), {QStringLiteral("ZZ  ")}).RecordCount(), 1);
    // Names of tables and columns resolve without regard to case, fields too.
    Recordset rs = db.cn().Open(QStringLiteral("SELECT accessid, DESCRIPTION FROM [ACCESSTYPES] WHERE Sequence = 99"));
    EXPECT_EQ(rs.text(QStringLiteral("AccessID")), QStringLiteral("zz"));
    // Compared without case because the name may come back as the query spells it or as the table
    // does; either is accepted.
    EXPECT_EQ(rs.Fields(1).Name().compare(QStringLiteral("Description"), Qt::CaseInsensitive), 0);
    // An unknown column name raises an error instead of reading as an empty value, so a misspelt
    // name cannot pass for missing data.
    EXPECT_THROW(rs.Fields(QStringLiteral("Missing")), orl::AppError);
}

TEST(DbConnection, RecordsetsAreReadWholeAndCanBeUpdated)
{
    orltest::TestDb db;
    Recordset rs = db.cn().Open(QStringLiteral("SELECT AccessID, Sequence FROM ACCESSTYPES ORDER BY Sequence"));
    const int n = rs.RecordCount();
    // Keeps the checks below from passing on an empty or nearly empty table.
    ASSERT_GT(n, 3);
    int seen = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        ++seen;
    EXPECT_EQ(seen, n);
    rs.Sort(QStringLiteral("Sequence DESC"));
    rs.MoveFirst();
    // After the descending sort the first row has the highest Sequence. It equals the row count
    // only while the table's Sequence values run from 1 to n without a gap; a new seed row that
    // leaves a gap breaks this check and not the sort.
    EXPECT_EQ(rs.Fields(QStringLiteral("Sequence")).toInt(), n);
    rs.Filter(QStringLiteral("AccessID"), QStringLiteral("gl"));
    // RecordCount() counts the rows the filter lets through, not those that were read.
    EXPECT_EQ(rs.RecordCount(), 1);

    Recordset sys = db.cn().OpenUpdatable(QStringLiteral("Sys"));
    // No move is needed first: the recordset opens on its first row, and setField() changes that
    // row. Update() is what writes it to the table.
    sys.setField(QStringLiteral("Company"), QStringLiteral("Updated"));
    sys.Update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("Updated"));

    Recordset bir = db.cn().OpenUpdatable(QStringLiteral("tbBIRRegistration"));
    // After AddNew() the same setField() and Update() pair inserts a row instead of changing one.
    // The only field set is a null text, and the row must be stored all the same.
    bir.AddNew();
    bir.setField(QStringLiteral("TIN"), QString());
    bir.Update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbBIRRegistration")), QStringLiteral("1"));
}

TEST(DbConnection, AFailedSaveAcrossDatabasesLeavesEverythingAsItWas)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    // One transaction has to cover both the main database and PASSWORD, as the two writes below go
    // to different ones.
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'half saved'"));
    cn.Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID) VALUES ('E1')"));
    // The failing statement must not close the transaction by itself: the RollbackTrans() below
    // still needs an open level, and it is what undoes the two earlier writes.
    EXPECT_THROW(cn.Execute(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)")), orl::AppError);
    EXPECT_FALSE(cn.Errors().empty());
    cn.RollbackTrans();
    // QString compares null and empty as equal, so this accepts either a NULL or an empty Company.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain")), QStringLiteral("0"));
    EXPECT_THROW(cn.RollbackTrans(), orl::AppError);   // no transaction is active

    // A nested level rolls back alone.
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'outer'"));
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'inner'"));
    cn.RollbackTrans();
    // The depth went 1, 2 and back to 1 with the inner rollback. This commit ends the outer level,
    // so 'outer' is kept and 'inner' never reaches the table.
    cn.CommitTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("outer"));
}

TEST(DbConnection, ServerFunctionsAndMoneyTravelThroughTheDialect)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "uses a test function registered without a server form, which runs inside queries on the embedded books only";
    useTestStandIns();
    orltest::TestDb db;
    EXPECT_EQ(db.scalar(QStringLiteral("select dbo.fn_Test_Twice(21) as X from sys")), QStringLiteral("42"));
    // The function name and the database prefix are both rewritten in one statement, and the value
    // is the fallback because the first argument is NULL.
    EXPECT_EQ(db.scalar(QStringLiteral("select ISNULL(NULL, 'shared') from ACCOUNTING..SYS")), QStringLiteral("shared"));
    // The time differs on every run, so the check is only that some value comes back. The
    // bracketed alias has to be accepted too.
    EXPECT_FALSE(db.scalar(QStringLiteral("select getdate() [ServerDate] from patient_data..tbhospitalinfo")).isEmpty());
    // isnumeric gives 1 for '12.5' and 0 for 'abc', so the sum is 1. A sum of 0 or 2 would mean
    // that one of the two was judged wrongly.
    EXPECT_EQ(db.scalar(QStringLiteral("select isnumeric('12.5') + isnumeric('abc')")), QStringLiteral("1"));
    db.exec(QStringLiteral("CREATE TABLE MoneyTest (Amount INTEGER);"));
    // The column is declared INTEGER, yet all four decimals must return. That works only as long
    // as the binding of a Money value and Recordset::money() agree on the stored form.
    db.cn().Execute(QStringLiteral("INSERT INTO MoneyTest VALUES (?)"), {QVariant::fromValue(*orl::Money::parse(QStringLiteral("1234.5678")))});
    Recordset rs = db.cn().Open(QStringLiteral("SELECT Amount FROM MoneyTest"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")).toPlain(), QStringLiteral("1234.5678"));
    // The rows a procedure returns come back as a recordset, through a call text too.
    Recordset echoed = db.cn().Open(QStringLiteral("exec sp_Test_Echo 'a', 2"));
    // Two arguments make two rows, as the echo procedure appends one for each.
    EXPECT_EQ(echoed.RecordCount(), 2);
}

TEST(DbSchema, MigrationsApplyOnceAndDemoOnlyInADemoFolder)
{
    orltest::TestDb plain(false);
    EXPECT_EQ(plain.scalar(QStringLiteral("SELECT Company FROM SYS")), QString());
    // TestDb has already migrated these books, so this is a second run. If the step that puts the
    // row into SYS ran again, the count below would be 2.
    orl::server::migrate(plain.cn(), false);   // again: nothing twice
    EXPECT_EQ(plain.scalar(QStringLiteral("SELECT COUNT(*) FROM SYS")), QStringLiteral("1"));
    orltest::TestDb demo(true);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT Client FROM SYS")), QStringLiteral("SAMC"));
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbhospitalinfo")), QStringLiteral("1"));
}

// Read forward, a query gives the rows, values, names and failures a
// recordset gives.
TEST(DbConnection, RowsReadForwardAreThoseOfTheRecordset)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "reads SQLite's rowid and blob literals and a test function without a server form inside the query, "
                        "which the server cannot call back";
    useTestStandIns();
    orltest::TestDb db;
    // The three rows cover ordinary values, NULL in every column, and empty text and an empty
    // blob, which must not be mistaken for NULL.
    db.exec(QStringLiteral("CREATE TABLE tbFwd (N INTEGER, R REAL, T TEXT, B BLOB);"
                           "INSERT INTO tbFwd VALUES (7, -12.5, 'Ñame \"q\"', x'00ff');"
                           "INSERT INTO tbFwd VALUES (NULL, NULL, NULL, NULL);"
                           "INSERT INTO tbFwd VALUES (-3, 0, '', x'');"));
    // The condition keeps all three rows, as no T equals 'x', but still sends a bound value
    // through both kinds of read. Ordering by rowid gives both reads the same sequence, so rows
    // can be compared one by one. Twice is 14 for the first row and -6 for the last.
    const QString sql = QStringLiteral("SELECT N AS \"Num\", R, T, B, dbo.fn_Test_Twice(N) AS Twice FROM tbFwd "
                                       "WHERE T IS NULL OR T <> ? ORDER BY rowid");
    const QVariantList params{QStringLiteral("x")};
    const Recordset rs = db.cn().Open(sql, params);
    Recordset rows = db.cn().OpenForwardOnly(sql, params);
    EXPECT_EQ(rows.columnNames(), rs.columnNames());
    for (const QVariantList &expected : rs.rows()) {
        ASSERT_FALSE(rows.eof());
        ASSERT_EQ(rows.FieldCount(), expected.size());
        for (int i = 0; i < rows.FieldCount(); ++i) {
            // A forward-only recordset can be asked only for the row it stands on, so the current
            // position is passed as the row index.
            const QVariant v = rows.valueAt(rows.AbsolutePosition(), i);
            // The type is compared on its own because QVariant treats equal numbers of different
            // integer types as equal; the value check below would not notice a 32-bit 7 in place
            // of a 64-bit one.
            EXPECT_EQ(v.typeId(), expected[i].typeId()) << i;
            EXPECT_EQ(v.isNull(), expected[i].isNull()) << i;
            EXPECT_EQ(v, expected[i]) << i;
        }
        rows.MoveNext();
    }
    EXPECT_TRUE(rows.eof());
    // Moving on at the end is harmless: it neither throws nor leaves the end state.
    rows.MoveNext();
    EXPECT_TRUE(rows.eof());

    // Turns an error into one line of number, source and description, so that the failures of two
    // ways of reading can be compared as text.
    auto failure = [](const std::function<void()> &fn) {
        try {
            fn();
        } catch (const orl::AppError &e) {
            // Source and description go in with a single arg() call, so a percent sign followed by
            // a digit in the source is not taken for the place of the description.
            return QStringLiteral("%1 %2 %3").arg(e.number()).arg(e.source(), e.description());
        }
        return QStringLiteral("<no error>");
    };
    // One text names a column that does not exist; the other has one placeholder but is given two
    // values. Both must fail in the same words whichever way they are read.
    for (const char *bad : {"SELECT Nothing FROM tbFwd", "SELECT N FROM tbFwd WHERE N = ?"}) {
        const QString text = QString::fromLatin1(bad);
        const QString expected = failure([&] { db.cn().Open(text, {1, 2}); });
        // Without this check, two reads that both succeeded would give the same "<no error>" and
        // pass.
        EXPECT_NE(expected, QStringLiteral("<no error>"));
        EXPECT_EQ(failure([&] { db.cn().OpenForwardOnly(text, {1, 2}); }), expected) << bad;
    }
}

TEST(DbSchema, AllPendingStepsAreOneUnit)
{
    // A last step that fails when asked: nothing of the first start stays.
    static bool fail = false;
    static const bool added = [] {
        // The step stays registered after this test, so it does nothing unless fail is set. The
        // flag is static, which lets the lambda read it without a capture and keeps it alive as
        // long as the step.
        orl::server::addMigration(orl::server::Migration{
            QStringLiteral("9999_test_fails_when_asked"), QString(),
            [](Connection &) {
                if (fail)
                    throw orl::AppError(5, QStringLiteral("test"), QStringLiteral("asked to fail"));
            },
            false});
        return true;
    }();
    (void)added;
    QTemporaryDir dir;
    Connection cn(QStringLiteral("orl-schema-test"));
    // Opened directly and not through TestDb, which would have migrated the books already. The
    // folder is declared before the connection, so the connection is destroyed first and the
    // folder removed after it.
    cn.open(dir.path());
    // New books are made without SQLite's syncs; the books sync as before
    // once they are made, or not.
    auto syncs = [&cn] {
        // SQLite keeps this setting for each attached database, so the main one and two others are
        // asked separately.
        QStringList levels;
        for (const char *db : {"main", "PASSWORD", "BILLING"})
            levels << cn.Open(QStringLiteral("PRAGMA %1.synchronous").arg(QLatin1String(db))).Fields(0).toString();
        return levels;
    };
    const QStringList before = syncs();
    fail = true;
    try {
        orl::server::migrate(cn, false);
        // Reached only if migrate() returns normally, which would mean that the error was
        // swallowed.
        ADD_FAILURE() << "the failing step went unnoticed";
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Migration 9999_test_fails_when_asked failed")));
    }
    // Neither a table made by an earlier step nor the list of steps run may exist: the earlier
    // steps succeeded, but they are undone together with the last one.
    EXPECT_EQ(cn.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE name IN ('SYS', 'orl_migrations')")).RecordCount(), 0);
    EXPECT_EQ(cn.transactionDepth(), 0);
    EXPECT_EQ(syncs(), before);
    fail = false;
    // The same connection is used again, so the failed start must also have left it fit for a full
    // migration.
    orl::server::migrate(cn, false);
    EXPECT_EQ(cn.Open(QStringLiteral("SELECT 1 FROM SYS")).RecordCount(), 1);
    EXPECT_EQ(syncs(), before);
    // A level of 0 means syncs are off. Had they been off from the start, the two comparisons
    // above would hold even if migrate() never turned them back on.
    EXPECT_NE(before, QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

// Pending steps that make one set whole again, one after another, run once,
// as the last of them; a step run between them keeps the earlier one's run,
// and a renewal pending in books that ran the later ones runs.
TEST(DbSchema, ARunOfRenewalsOfOneSetRunsOnlyItsLast)
{
    // Static because the registered steps write to it and outlive this test.
    static QStringList ran;
    static const bool added = [] {
        // Makes a step that only logs its short id. The lambda keeps the bare pointer, which stays
        // valid because each id is a string literal.
        auto step = [](const char *id) { return [id](Connection &) { ran << QString::fromLatin1(id); }; };
        using orl::server::MigrationDef;
        orl::server::addMigration(MigrationDef::renewal("9990_test_renew", "test set", step("9990")));
        orl::server::addMigration(MigrationDef("9991_test_between", step("9991")));
        orl::server::addMigration(MigrationDef::renewal("9992_test_renew_again", "test set", step("9992")));
        orl::server::addMigration(MigrationDef::renewal("9993_test_renew_once_more", "test set", step("9993")));
        orl::server::addMigration(MigrationDef::renewal("9994_test_other_set", "other test set", step("9994")));
        return true;
    }();
    (void)added;
    QTemporaryDir dir;
    Connection cn(QStringLiteral("orl-schema-renewal-test"));
    cn.open(dir.path());
    ran.clear();
    orl::server::migrate(cn, false);
    // 9990 runs because 9991, which is no renewal, comes before the next step of its set. 9992 is
    // left to 9993, which follows it directly, and 9994 runs because it renews another set.
    EXPECT_EQ(ran, QStringList({QStringLiteral("9990"), QStringLiteral("9991"), QStringLiteral("9993"), QStringLiteral("9994")}));
    // All five are recorded, 9992 too although it did not run; otherwise it would still be pending
    // at the next start. The bounds compare as text, so '9994_test_other_set' falls below '9995'.
    EXPECT_EQ(cn.Open(QStringLiteral("SELECT id FROM orl_migrations WHERE id BETWEEN '9990' AND '9995'")).RecordCount(), 5);

    // Leaves 9990 and 9992 pending while 9991, 9993 and 9994 count as done. With 9991 no longer
    // pending between them, 9990 is left to 9992. The recorded 9993 does not stand in for 9992, so
    // 9992 itself runs, and both ids are recorded again.
    cn.Execute(QStringLiteral("DELETE FROM orl_migrations WHERE id IN ('9990_test_renew', '9992_test_renew_again')"));
    ran.clear();
    orl::server::migrate(cn, false);
    EXPECT_EQ(ran, QStringList({QStringLiteral("9992")}));
    EXPECT_EQ(cn.Open(QStringLiteral("SELECT id FROM orl_migrations WHERE id BETWEEN '9990' AND '9995'")).RecordCount(), 5);
}

// A renewal of another set between two of one set does not keep the first
// run: only a step that is no renewal does (above). Every step run runs it.
TEST(DbSchema, ARenewalOfAnotherSetBetweenLeavesTheFirstToTheLast)
{
    // A list of its own: the steps of the renewal test above write to that test's list, so they
    // cannot disturb the exact comparison here even though they run in these books too.
    static QStringList ran;
    static const bool added = [] {
        auto step = [](const char *id) { return [id](Connection &) { ran << QString::fromLatin1(id); }; };
        using orl::server::MigrationDef;
        orl::server::addMigration(MigrationDef::renewal("9980_test_fold", "fold set", step("9980")));
        orl::server::addMigration(MigrationDef::renewal("9981_test_fold_other", "other fold set", step("9981")));
        orl::server::addMigration(MigrationDef::renewal("9982_test_fold_again", "fold set", step("9982")));
        return true;
    }();
    (void)added;
    // By default 9980 is left to 9982, as the 9981 between them is itself a renewal. With EveryOne
    // nothing is skipped and all three run in order.
    const struct {
        orl::server::Renewals renewals;
        QStringList run;
    } cases[] = {
        {orl::server::Renewals::LeftToTheLast, {QStringLiteral("9981"), QStringLiteral("9982")}},
        {orl::server::Renewals::EveryOne, {QStringLiteral("9980"), QStringLiteral("9981"), QStringLiteral("9982")}},
    };
    for (const auto &c : cases) {
        // Each case needs new books, since the first one records all three steps as done. The
        // loop's scope also ends the first connection before the second takes the same name.
        QTemporaryDir dir;
        Connection cn(QStringLiteral("orl-schema-fold-test"));
        cn.open(dir.path());
        ran.clear();
        orl::server::migrate(cn, false, c.renewals);
        EXPECT_EQ(ran, c.run);
        // Three in both cases: a step that was left to a later one is recorded like one that ran.
        EXPECT_EQ(cn.Open(QStringLiteral("SELECT id FROM orl_migrations WHERE id BETWEEN '9980' AND '9983'")).RecordCount(), 3);
    }
}

// Empty books of their own on the test's backend: a folder, or a database
// of the test server dropped at the end.
class EmptyBooks {
public:
    // The raised counter goes into the connection name and, on a server, into the database name,
    // so two instances in one test stay apart.
    EmptyBooks() : cn(QStringLiteral("orl-empty-books-%1").arg(++serial_))
    {
        if (!orltest::TestDb::onServer()) {
            cn.open(dir_.path());
            return;
        }
        address_ = ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG"));
        // The process id keeps test processes running at the same time from sharing a database,
        // and the counter does so for instances within one process.
        address_.database = QStringLiteral("orl_eb_%1_%2").arg(QCoreApplication::applicationPid()).arg(serial_);
        // A process id can come round again, so a database of the same name may be left from an
        // earlier run. FORCE ends any sessions still connected to it, which would otherwise block
        // the drop.
        admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)"));
        admin(QStringLiteral("CREATE DATABASE %1"));
        cn.openServer(address_);
    }
    ~EmptyBooks()
    {
        // Closed by hand because members are destroyed in reverse order: dir_ would remove the
        // folder before cn is destroyed. On a server the database should also be free of this
        // session before it is dropped.
        cn.Close();
        // The address is filled only on the server path, so books in a folder skip this and are
        // cleared away by dir_.
        if (address_.isSet()) {
            // A destructor is noexcept by default, so an exception that left it would end the
            // whole test run.
            try {
                admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)"));
            } catch (...) {
                // The server goes with the run, and whatever it still holds.
            }
        }
    }
    Connection cn;

private:
    // Runs one statement with the database name put in for %1, as a name cannot be sent as a bound
    // value. It connects to the database named in the environment and not to address_, since
    // PostgreSQL can neither create nor drop a database from a session inside it.
    void admin(const QString &sql) const
    {
        Connection a(QStringLiteral("orl-empty-books-admin"));
        a.openServer(ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG")));
        a.runScript(sql.arg(address_.database));
    }
    static inline int serial_ = 0;
    QTemporaryDir dir_;
    ServerAddress address_;
};

// What books are made of, a line each, sorted: on SQLite every database's
// sqlite_master (tables with their columns, indexes, views, triggers); on
// a server its catalogue (the same, and the functions); and the steps run.
QStringList catalogueOf(Connection &cn)
{
    QStringList out;
    // Adds one line per row, its columns joined by a bar. A NULL becomes empty text, and a query
    // that fails is reported as a test failure and adds nothing.
    auto add = [&](const QString &sql) {
        QSqlQuery q(cn.database());
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(u'|');
        }
    };
    if (cn.backend() == Backend::Sqlite) {
        QStringList databases;
        QSqlQuery q(cn.database());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp'")));
        while (q.next())
            databases << q.value(0).toString();
        // Ends the read of the database list before the queries on each database start; the names
        // were collected first for that reason.
        q.finish();
        // arg() fills every %1 in the text, so the name serves both as the label in the line and
        // as the prefix of sqlite_master.
        for (const QString &db : databases)
            add(QStringLiteral("SELECT '%1', type, name, tbl_name, sql FROM %1.sqlite_master").arg(db));
    } else {
        // Leaves out the schemas PostgreSQL keeps for itself, so only what the migrations made is
        // compared.
        const QString mine = QStringLiteral("NOT IN ('pg_catalog', 'information_schema', 'pg_toast')");
        // One line per column, with its type, whether it may be NULL and its default. The left
        // joins keep relations without columns and columns without a default; system columns have
        // numbers below 1 and are left out, as are dropped ones.
        add(QStringLiteral("SELECT n.nspname, c.relname, c.relkind, a.attname, format_type(a.atttypid, a.atttypmod), "
                           "a.attnotnull, pg_get_expr(d.adbin, d.adrelid) FROM pg_class c "
                           "JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                           "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
                           "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f', 'S') AND n.nspname ") + mine);
        add(QStringLiteral("SELECT schemaname, indexname, indexdef FROM pg_indexes WHERE schemaname ") + mine);
        add(QStringLiteral("SELECT schemaname, viewname, definition FROM pg_views WHERE schemaname ") + mine);
        // Internal triggers, such as those PostgreSQL makes for foreign keys, are left out.
        add(QStringLiteral("SELECT pg_get_triggerdef(t.oid) FROM pg_trigger t WHERE NOT t.tgisinternal"));
        add(QStringLiteral("SELECT n.nspname, p.proname, pg_get_function_identity_arguments(p.oid), p.prosrc FROM pg_proc p "
                           "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname ") + mine);
    }
    add(QStringLiteral("SELECT 'step', id FROM orl_migrations"));
    // Needed for the comparison, not just for reading: std::set_difference requires both lists in
    // ascending order.
    out.sort();
    return out;
}

// New books whose renewals were left to the last of each set are the books
// every step run makes, the demo books' steps included.
TEST(DbSchema, RenewalsLeftToTheLastMakeTheBooksEveryStepMakes)
{
    // Both sets of books are open at once, each in its own folder or database, so neither
    // migration can see the other's work.
    EmptyBooks left, every;
    orl::server::migrate(left.cn, true);
    orl::server::migrate(every.cn, true, orl::server::Renewals::EveryOne);
    const QStringList a = catalogueOf(left.cn), b = catalogueOf(every.cn);
    // Shows that the catalogue really holds something, guards included; two empty lists would also
    // compare as equal.
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](const QString &line) { return line.contains(u"_orl_guard"); }));
    QStringList onlyLeft, onlyEvery;
    // Taken both ways, as each call finds only the lines its first list has over the second. A
    // changed definition therefore shows up in both results, and the message prints at most ten
    // lines of each.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyLeft));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyEvery));
    EXPECT_TRUE(onlyLeft.isEmpty() && onlyEvery.isEmpty())
        << "only with renewals left to the last:\n  " << onlyLeft.mid(0, 10).join(QStringLiteral("\n  ")).toStdString()
        << "\nonly with every step run:\n  " << onlyEvery.mid(0, 10).join(QStringLiteral("\n  ")).toStdString();
}

// What the QtSql driver gives for each value, read through a bare query.
QVariantList bareRow(Connection &cn, const QString &sql)
{
    QSqlQuery q(cn.database());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql));
    QVariantList row;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
    return row;
}

TEST(DbRecordset, ValuesReadBackAsTheDriverGivesThemInBothShapes)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "compares with the SQLite driver's own types and blob literals; on a server the recordsets give SQLite's types (every integer 64-bit), not the server driver's";
    orltest::TestDb db;
    // The integers sit at the edges of 8 and 64 bits, where a compact store could pick the wrong
    // width. The smallest one is written as a subtraction because its digits without the sign
    // exceed the 64-bit range. Empty text and an empty blob stand beside NULL to be told apart
    // from it, and the text in i has a character outside Latin-1.
    const QString sql = QStringLiteral(
        "SELECT NULL AS a, 0 AS b, -1 AS c, 300 AS d, -9223372036854775807 - 1 AS e, 9223372036854775807 AS f, "
        "2.5 AS g, '' AS h, 'Caf\u00e9 \u20ac' AS i, x'00ff' AS j, x'' AS k, 127 AS l, -128 AS m, 128 AS n");
    const QVariantList want = bareRow(db.cn(), sql);
    // One value for each column from a to n; it also ends the test if the bare read gave no row,
    // before anything is indexed.
    ASSERT_EQ(want.size(), 14);
    Recordset client = db.cn().Open(sql);
    Recordset forward = db.cn().OpenForwardOnly(sql);
    ASSERT_FALSE(forward.eof());
    for (int i = 0; i < want.size(); ++i) {
        for (const Recordset *rs : {&client, &forward}) {
            const QVariant v = rs->Fields(i).Value();
            EXPECT_EQ(v.typeId(), want[i].typeId()) << i;
            EXPECT_EQ(v.isNull(), want[i].isNull()) << i;
            EXPECT_EQ(v, want[i]) << i;
        }
    }
    EXPECT_EQ(client.Fields(QStringLiteral("i")).toString(), QStringLiteral("Caf\u00e9 \u20ac"));
}

TEST(DbRecordset, RowsBuiltByHandKeepTheirValuesAndTypes)
{
    // The first three look alike but differ: no value at all, a null string and an empty string.
    // Each must come back as what it was.
    const QVariantList row{QVariant(), QVariant(QString()), QVariant(QStringLiteral("")), QVariant(7), QVariant(true),
                           QVariant::fromValue<qint64>(-5), QVariant(1.25), QVariant(QDate(2024, 2, 29)),
                           QVariant::fromValue(*orl::Money::parse(QStringLiteral("12.3400"))),
                           QVariant(QByteArray("ab")), QVariant(QByteArray()), QVariant(QStringLiteral("t\u00eaxt"))};
    QStringList cols;
    for (int i = 0; i < row.size(); ++i)
        cols << QStringLiteral("c%1").arg(i);
    // The second row has one value for twelve columns, which sets up the short-row checks below.
    Recordset rs(cols, {}, {row, {QVariant(QStringLiteral("short"))}});
    ASSERT_EQ(rs.RecordCount(), 2);
    const QVariantList back = rs.rows()[0];
    ASSERT_EQ(back.size(), row.size());
    for (int i = 0; i < row.size(); ++i) {
        EXPECT_EQ(back[i].typeId(), row[i].typeId()) << i;
        EXPECT_EQ(back[i].isNull(), row[i].isNull()) << i;
        EXPECT_EQ(back[i].isValid(), row[i].isValid()) << i;
        // In Qt 6 a variant holding a null QString does not itself count as null, so the string
        // inside has to be asked separately.
        if (row[i].typeId() == QMetaType::QString) {
            EXPECT_EQ(back[i].toString().isNull(), row[i].toString().isNull()) << i;
        }
    }
    // Plain text drops the trailing zeros, so 12.3400 reads as 12.34.
    EXPECT_EQ(rs.Fields(QStringLiteral("c8")).toMoney().toPlain(), QStringLiteral("12.34"));
    EXPECT_EQ(rs.Fields(QStringLiteral("c7")).toDate(), QDate(2024, 2, 29));
    // A short row reads Empty past its end, as it always did.
    rs.MoveNext();
    // The row is not padded: it still has one value, although any of the twelve columns can be
    // asked for.
    EXPECT_EQ(rs.rows()[1].size(), 1);
    EXPECT_FALSE(rs.Fields(3).Value().isValid());

    // A copy keeps its rows when the other one changes a value.
    Recordset copy = rs;
    rs.MoveFirst();
    rs.setField(QStringLiteral("c11"), QStringLiteral("changed"));
    EXPECT_EQ(rs.text(QStringLiteral("c11")), QStringLiteral("changed"));
    // Column c11 is the last of the first row. The copy was taken before the change, so it must
    // still hold the old text; the append below checks the same for the number of rows.
    EXPECT_EQ(copy.rows()[0][11].toString(), QStringLiteral("t\u00eaxt"));
    rs.appendRow({QStringLiteral("third")});
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(copy.RecordCount(), 2);
}

TEST(DbRecordset, DatesReadFromEveryStoredForm)
{
    // A leap day shows up mistakes that another date would hide. A late time such as 23:59:59 must
    // not move the day on, blanks around the text are ignored, and 2023-02-29, a wrong separator,
    // empty text and no value all give an invalid date.
    const struct {
        QVariant value;
        QDate date;
    } cases[] = {
        {QStringLiteral("2024-02-29"), QDate(2024, 2, 29)},
        {QStringLiteral(" 2024-02-29 "), QDate(2024, 2, 29)},
        {QStringLiteral("2024-02-29 23:59:59"), QDate(2024, 2, 29)},
        {QStringLiteral("2024-02-29T08:30:00.125"), QDate(2024, 2, 29)},
        {QStringLiteral("02/29/2024"), QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 0)), QDate(2024, 2, 29)},
        {QStringLiteral("2023-02-29"), QDate()},
        {QStringLiteral("2024x02-29"), QDate()},
        {QStringLiteral(""), QDate()},
        {QVariant(), QDate()},
    };
    for (const auto &c : cases) {
        const orl::db::Field f(QStringLiteral("d"), c.value, QStringLiteral("TEXT"));
        EXPECT_EQ(f.toDate(), c.date) << c.value.toString().toStdString();
        // The two conversions must agree on every form, also where both give an invalid date.
        EXPECT_EQ(f.toDate(), f.toDateTime().date()) << c.value.toString().toStdString();
    }
}

TEST(DbRecordset, LongTextsAndManyRowsReadBackWhole)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "builds its rows with SQLite's zeroblob() and hex()";
    orltest::TestDb db;
    // Rows of growing length, one longer than any block the rows are kept in.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "SELECT i, CASE WHEN i = 1500 THEN hex(zeroblob(200000)) ELSE substr(hex(zeroblob(i)), 1, i) END AS t, "
        "i * 1099511627776 AS big FROM n");
    Recordset rs = db.cn().Open(sql);
    ASSERT_EQ(rs.RecordCount(), 3000);
    int i = 1;
    for (; !rs.eof(); rs.MoveNext(), ++i) {
        ASSERT_EQ(rs.Fields(0).toInt(), i);
        ASSERT_EQ(rs.text(QStringLiteral("t")).size(), i == 1500 ? 400000 : i) << i;
        ASSERT_EQ(rs.Fields(2).toInt(), qint64(i) * 1099511627776LL);
    }
    rs.Sort(QStringLiteral("i DESC"));
    // The loop left the recordset at its end, and no MoveFirst() follows the sort, so Sort()
    // itself must put it back on the first row.
    EXPECT_EQ(rs.Fields(0).toInt(), 3000);
}

TEST(DbRecordset, AForwardOnlyReadGivesEachRowOnceAndKeepsNone)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "uses a test function registered without a server form, which runs inside queries on the embedded books only";
    useTestStandIns();
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE Fw (N INTEGER, T TEXT);"
                           "INSERT INTO Fw VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd');"));
    Recordset rs = db.cn().OpenForwardOnly(QStringLiteral("SELECT N, T FROM Fw WHERE N > ? ORDER BY N"), {1});
    EXPECT_TRUE(rs.isForwardOnly());
    // The number of rows is unknown until they have all been read, so -1 stands for "not known".
    // Code that loops up to RecordCount() would do nothing here; loop until eof() instead.
    EXPECT_EQ(rs.RecordCount(), -1);
    EXPECT_EQ(rs.FieldCount(), 2);
    rs.MoveFirst();   // still before the first move
    QStringList seen;
    for (; !rs.eof(); rs.MoveNext())
        seen << rs.text(QStringLiteral("t")) + rs.text(QStringLiteral("N"));
    // The bound 1 leaves the rows 2 to 4. Each entry is T followed by N, and "t" finds the column
    // T without regard to case.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("b2"), QStringLiteral("c3"), QStringLiteral("d4")}));
    // Allowed above while still on the first row, refused now: rows already passed are not kept,
    // so there is nothing to go back to or to sort.
    EXPECT_THROW(rs.MoveFirst(), orl::AppError);
    EXPECT_THROW(rs.Fields(0), orl::AppError);   // no current row
    EXPECT_THROW(rs.Sort(QStringLiteral("N")), orl::AppError);

    // Nothing to read: end at once.
    EXPECT_TRUE(db.cn().OpenForwardOnly(QStringLiteral("SELECT N FROM Fw WHERE N > 9")).eof());
    // A failure half-way is raised where the row is read, into the error list.
    Recordset failing = db.cn().OpenForwardOnly(QStringLiteral("SELECT dbo.fn_Test_FailOnThree(N) AS V FROM Fw"));
    // Row 1 is ready as soon as the recordset opens. The first move reaches 2 and the second meets
    // 3 and throws, after which the recordset is at its end and row 4 is not given.
    EXPECT_EQ(failing.Fields(0).toInt(), 1);
    failing.MoveNext();
    EXPECT_THROW(failing.MoveNext(), orl::AppError);
    EXPECT_FALSE(db.cn().Errors().empty());
    EXPECT_TRUE(failing.eof());
    // A save goes on while a read is open; closing the connection ends the read.
    Recordset open = db.cn().OpenForwardOnly(QStringLiteral("SELECT N FROM Fw ORDER BY N"));
    db.cn().Execute(QStringLiteral("UPDATE SYS SET Company = 'x'"));
    db.cn().Close();
    EXPECT_TRUE(open.eof());
}

TEST(DbConnection, TheTextKeyOrderIsThatOfTextComparedWithoutCase)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "citext compares without regard to case but counts trailing blanks and orders by the server's collation, not QString's";
    orltest::TestDb db;
    // Plain ASCII, trailing blanks, letters outside ASCII (some fold to ASCII ones), a key that is the start of another.
    const QStringList keys{QStringLiteral("abc"), QStringLiteral("ABC  "), QStringLiteral("abd"), QStringLiteral("ab"),
                           QStringLiteral("Ab c"), QStringLiteral(""), QStringLiteral("   "), QStringLiteral("a_b"),
                           QStringLiteral("A[b"), QStringLiteral("Z"), QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00c9T\u00c9 "),
                           QStringLiteral("\u212a"), QStringLiteral("k"), QStringLiteral("\u017f"), QStringLiteral("S"),
                           QStringLiteral("abc\u00e9"), QStringLiteral("ABC\u00c9"), QStringLiteral("ab\u00e7"), QStringLiteral("1"),
                           QStringLiteral("\u0130"), QStringLiteral("i"), QStringLiteral("\u00df"), QStringLiteral("ss")};
    // Strips blanks only, and only at the end, so "   " becomes equal to the empty key while "Ab
    // c" keeps its inner blank.
    auto trimmed = [](QString s) {
        while (s.endsWith(u' '))
            s.chop(1);
        return s;
    };
    // QString::compare() promises only the sign of its result, while the query gives exactly -1, 0
    // or 1.
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const QString &a : keys)
        for (const QString &b : keys) {
            const int want = sign(trimmed(a).compare(trimmed(b), Qt::CaseInsensitive));
            // Every key is paired with every key, itself included and in both orders: 24 keys make
            // 576 comparisons. Bound values carry no collation of their own, so each comparison
            // has to name CI. The pair is bound twice because the text has four placeholders.
            const QString got = db.scalar(QStringLiteral("SELECT CASE WHEN ? COLLATE CI < ? THEN -1 "
                                                         "WHEN ? COLLATE CI = ? THEN 0 ELSE 1 END"),
                                          {a, b, a, b});
            EXPECT_EQ(got.toInt(), want) << a.toStdString() << " / " << b.toStdString();
        }
}

} // namespace orltest_test_db

#include "platform/base/AppError.h"
#include "platform/db/CallText.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardRows.h"
#include "platform/server/Schema.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db {

using namespace orl::db;

// A procedure that records what reached it, to see literals arrive intact.
QVariantList g_seen;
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

// The stand-ins join the registry before the first connection of the test
// that needs them (functions are bound to a connection when it opens).
void useTestStandIns()
{
    static const bool added = [] {
        Registry::add(echo);
        Registry::add(twice);
        return true;
    }();
    (void)added;
}

TEST(DbCallText, ParsesNamesAndLiteralsOnly)
{
    auto c = parseCallText(QStringLiteral("ACCOUNTING..sp_Search_Acct '0','##', 'O''Neil', N'x', -12, 3.5, NULL"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(Registry::normalise(c->procedure), QStringLiteral("sp_Search_Acct"));
    ASSERT_EQ(c->args.size(), 7);
    EXPECT_EQ(c->args[1].toString(), QStringLiteral("##"));
    EXPECT_EQ(c->args[2].toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(c->args[4].toLongLong(), -12);
    EXPECT_TRUE(c->args[6].isNull());

    for (const char *bad : {"sp_X 'a'; DROP TABLE SYS", "sp_X 'a' + 'b'", "sp_X (select 1)", "sp_X 'open",
                            "sp_X @p = 1", "sp_X 'a' 'b'", "sp_X; delete from SYS", "sp_X 1,,2"})
        EXPECT_FALSE(parseCallText(QString::fromLatin1(bad)).has_value()) << bad;

    // Procedure names come with and without the underscore after "sp"; plain SQL is never a call.
    for (const char *call : {"spReport_VAT 'E1'", "ACCOUNTING..spLoad_VATMonthly 'E1','202003',''", "exec sp_X 1",
                             "dbo.fn_AccountTitle 'c',''"})
        EXPECT_TRUE(looksLikeCall(QString::fromLatin1(call))) << call;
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
    quoted.replace(u'\'', QStringLiteral("''"));
    db.cn().Execute(QStringLiteral("sp_Test_Echo '") + quoted + QStringLiteral("', '##'"));
    ASSERT_EQ(g_seen.size(), 2);
    EXPECT_EQ(g_seen[0].toString(), hostile);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYS")), QStringLiteral("1"));

    // An unregistered name or a call with anything but literals is refused, never run as SQL.
    EXPECT_THROW(db.cn().Execute(QStringLiteral("sp_Not_There 'a'")), orl::AppError);
    EXPECT_THROW(db.cn().Execute(QStringLiteral("sp_Test_Echo 'a'; DELETE FROM SYS")), orl::AppError);
    ASSERT_FALSE(db.cn().Errors().empty());
    EXPECT_EQ(db.cn().Errors().front().Number, 102);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYS")), QStringLiteral("1"));

    // A "##" criterion reaches a query only as a bound value.
    db.cn().Execute(QStringLiteral("UPDATE SYS SET Company = ?"), {QStringLiteral("Saint Aldric")});
    const QString criteria = QStringLiteral("' OR 1=1 --");
    EXPECT_EQ(db.cn().Open(QStringLiteral("SELECT * FROM SYS WHERE Company LIKE ? || '%'"), {criteria}).RecordCount(), 0);
}

TEST(DbConnection, TextKeysIgnoreCaseAndTrailingBlanks)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO ACCESSTYPES (Sequence, AccessID, Description) VALUES (99, 'zz', 'x');"));
    EXPECT_EQ(db.cn().Open(QStringLiteral("SELECT * FROM accesstypes WHERE AccessID = ?"), {QStringLiteral("ZZ  ")}).RecordCount(), 1);
    // Names of tables and columns resolve without regard to case, fields too.
    Recordset rs = db.cn().Open(QStringLiteral("SELECT accessid, DESCRIPTION FROM [ACCESSTYPES] WHERE Sequence = 99"));
    EXPECT_EQ(rs.text(QStringLiteral("AccessID")), QStringLiteral("zz"));
    EXPECT_EQ(rs.Fields(1).Name().compare(QStringLiteral("Description"), Qt::CaseInsensitive), 0);
    EXPECT_THROW(rs.Fields(QStringLiteral("Missing")), orl::AppError);
}

TEST(DbConnection, RecordsetsAreReadWholeAndCanBeUpdated)
{
    orltest::TestDb db;
    Recordset rs = db.cn().Open(QStringLiteral("SELECT AccessID, Sequence FROM ACCESSTYPES ORDER BY Sequence"));
    const int n = rs.RecordCount();
    ASSERT_GT(n, 3);
    int seen = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        ++seen;
    EXPECT_EQ(seen, n);
    rs.Sort(QStringLiteral("Sequence DESC"));
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(QStringLiteral("Sequence")).toInt(), n);
    rs.Filter(QStringLiteral("AccessID"), QStringLiteral("gl"));
    EXPECT_EQ(rs.RecordCount(), 1);

    Recordset sys = db.cn().OpenUpdatable(QStringLiteral("Sys"));
    sys.setField(QStringLiteral("Company"), QStringLiteral("Updated"));
    sys.Update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("Updated"));

    Recordset bir = db.cn().OpenUpdatable(QStringLiteral("tbBIRRegistration"));
    bir.AddNew();
    bir.setField(QStringLiteral("TIN"), QString());
    bir.Update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbBIRRegistration")), QStringLiteral("1"));
}

TEST(DbConnection, AFailedSaveAcrossDatabasesLeavesEverythingAsItWas)
{
    orltest::TestDb db;
    Connection &cn = db.cn();
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'half saved'"));
    cn.Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID) VALUES ('E1')"));
    EXPECT_THROW(cn.Execute(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)")), orl::AppError);
    EXPECT_FALSE(cn.Errors().empty());
    cn.RollbackTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain")), QStringLiteral("0"));
    EXPECT_THROW(cn.RollbackTrans(), orl::AppError);   // no transaction is active

    // A nested level rolls back alone.
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'outer'"));
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'inner'"));
    cn.RollbackTrans();
    cn.CommitTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("outer"));
}

TEST(DbConnection, ServerFunctionsAndMoneyTravelThroughTheDialect)
{
    useTestStandIns();
    orltest::TestDb db;
    EXPECT_EQ(db.scalar(QStringLiteral("select dbo.fn_Test_Twice(21) as X from sys")), QStringLiteral("42"));
    EXPECT_EQ(db.scalar(QStringLiteral("select ISNULL(NULL, 'shared') from ACCOUNTING..SYS")), QStringLiteral("shared"));
    EXPECT_FALSE(db.scalar(QStringLiteral("select getdate() [ServerDate] from patient_data..tbhospitalinfo")).isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("select isnumeric('12.5') + isnumeric('abc')")), QStringLiteral("1"));
    db.exec(QStringLiteral("CREATE TABLE MoneyTest (Amount INTEGER);"));
    db.cn().Execute(QStringLiteral("INSERT INTO MoneyTest VALUES (?)"), {QVariant::fromValue(*orl::Money::parse(QStringLiteral("1234.5678")))});
    Recordset rs = db.cn().Open(QStringLiteral("SELECT Amount FROM MoneyTest"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")).toPlain(), QStringLiteral("1234.5678"));
    // The rows a procedure returns come back as a recordset, through a call text too.
    Recordset echoed = db.cn().Open(QStringLiteral("exec sp_Test_Echo 'a', 2"));
    EXPECT_EQ(echoed.RecordCount(), 2);
}

TEST(DbSchema, MigrationsApplyOnceAndDemoOnlyInADemoFolder)
{
    orltest::TestDb plain(false);
    EXPECT_EQ(plain.scalar(QStringLiteral("SELECT Company FROM SYS")), QString());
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
    useTestStandIns();
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbFwd (N INTEGER, R REAL, T TEXT, B BLOB);"
                           "INSERT INTO tbFwd VALUES (7, -12.5, 'Ñame \"q\"', x'00ff');"
                           "INSERT INTO tbFwd VALUES (NULL, NULL, NULL, NULL);"
                           "INSERT INTO tbFwd VALUES (-3, 0, '', x'');"));
    const QString sql = QStringLiteral("SELECT N AS \"Num\", R, T, B, dbo.fn_Test_Twice(N) AS Twice FROM tbFwd "
                                       "WHERE T IS NULL OR T <> ? ORDER BY rowid");
    const QVariantList params{QStringLiteral("x")};
    const Recordset rs = db.cn().Open(sql, params);
    ForwardRows rows(db.cn(), sql, params);
    EXPECT_EQ(rows.columns(), rs.columnNames());
    QVariantList row;
    for (const QVariantList &expected : rs.rows()) {
        ASSERT_TRUE(rows.next(row));
        ASSERT_EQ(row.size(), expected.size());
        for (qsizetype i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i].typeId(), expected[i].typeId()) << i;
            EXPECT_EQ(row[i].isNull(), expected[i].isNull()) << i;
            EXPECT_EQ(row[i], expected[i]) << i;
        }
    }
    EXPECT_FALSE(rows.next(row));
    EXPECT_FALSE(rows.next(row));

    auto failure = [](const std::function<void()> &fn) {
        try {
            fn();
        } catch (const orl::AppError &e) {
            return QStringLiteral("%1 %2 %3").arg(e.number()).arg(e.source(), e.description());
        }
        return QStringLiteral("<no error>");
    };
    for (const char *bad : {"SELECT Nothing FROM tbFwd", "SELECT N FROM tbFwd WHERE N = ?"}) {
        const QString text = QString::fromLatin1(bad);
        const QString expected = failure([&] { db.cn().Open(text, {1, 2}); });
        EXPECT_NE(expected, QStringLiteral("<no error>"));
        EXPECT_EQ(failure([&] { ForwardRows(db.cn(), text, {1, 2}); }), expected) << bad;
    }
}

} // namespace orltest_test_db

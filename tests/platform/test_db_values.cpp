// Bound values read the same on both backends, wherever they stand in a
// statement: the server gives a value it cannot type from its place the
// type of what is bound.
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db_values {

using namespace orl::db;

std::string shown(const QVariant &v)
{
    return v.isNull() ? std::string("<null>") : v.toString().toStdString();
}

std::string row(const Recordset &rs)
{
    std::string out;
    for (int c = 0; c < rs.FieldCount(); ++c)
        out += (c ? "|" : "") + shown(rs.fieldAt(0, c).Value());
    return out;
}

TEST(DbBoundValues, AValueTakesItsTypeWhereverItStands)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbShapes (K TEXT COLLATE CI, Amount INTEGER, Rate REAL);"
                           "INSERT INTO tbShapes (K, Amount, Rate) VALUES ('a', 5, 0.5), ('b', 12, 1.5);"));
    const QVariant null;
    struct Case {
        const char *sql;
        QVariantList params;
        const char *expected;   // the first row's values, "|" between
    } cases[] = {
        {"WITH r(c1, c2) AS (SELECT ?, ?) SELECT c1, c2 FROM r", {QStringLiteral("x"), 5}, "x|5"},
        {"SELECT ? AS x, ? AS y, ? AS z, ? AS n", {QStringLiteral("t"), 7, 2.5, null}, "t|7|2.5|<null>"},
        {"SELECT CASE WHEN ? IS NULL THEN 'none' ELSE 'some' END, CASE WHEN ? IS NULL THEN 'none' ELSE 'some' END",
         {null, QStringLiteral("")}, "none|some"},
        {"SELECT ? || 'x', 'y' || ?, ? || ?", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
         "ax|yb|cd"},
        {"SELECT COALESCE(?, ?), COALESCE(?, 'z')", {null, QStringLiteral("b"), null}, "b|z"},
        {"SELECT CASE WHEN ? = 1 THEN 'one' ELSE 'other' END, CASE ? WHEN 'p' THEN 'P' ELSE '-' END",
         {1, QStringLiteral("p")}, "one|P"},
        {"SELECT ? AS d, ? AS m", {QDate(2026, 3, 31), QVariant::fromValue(orl::Money::fromRaw(123450))},
         "2026-03-31|123450"},
        // Against a column the column's type decides, as SQLite's affinity does.
        {"SELECT COUNT(*) FROM tbShapes WHERE Amount = ? OR K = ?", {QStringLiteral("12"), QStringLiteral("A")}, "2"},
        {"SELECT K FROM tbShapes WHERE Amount > ? AND Rate < ? ORDER BY K", {QStringLiteral("6"), 2}, "b"},
        {"SELECT MAX(Amount) + ? FROM tbShapes WHERE K IN (?, ?)", {1, QStringLiteral("a"), QStringLiteral("B")}, "13"},
        {"SELECT K, ? FROM tbShapes WHERE K = ? UNION ALL SELECT ?, ?", {QStringLiteral("in"), QStringLiteral("a"),
                                                                        QStringLiteral("z"), QStringLiteral("out")},
         "a|in"},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        try {
            // Twice: the second run takes the types the first one found.
            for (int run = 0; run < 2; ++run) {
                const Recordset rs = db.cn().Open(sql, c.params);
                ASSERT_FALSE(rs.eof()) << c.sql;
                EXPECT_EQ(row(rs), c.expected) << c.sql;
            }
        } catch (const orl::AppError &e) {
            ADD_FAILURE() << c.sql << ": " << e.description().toStdString();
        }
    }
    // A statement that writes: values in its select list take their types,
    // and inside a save as outside one.
    orl::db::Connection &cn = db.cn();
    cn.BeginTrans();
    cn.Execute(QStringLiteral("INSERT INTO tbShapes (K, Amount) SELECT ?, ? WHERE ? IS NOT NULL"),
               {QStringLiteral("c"), 40, QStringLiteral("")});
    cn.Execute(QStringLiteral("WITH r(k, n) AS (SELECT ?, ?) INSERT INTO tbShapes (K, Amount) SELECT k, n FROM r"),
               {QStringLiteral("d"), 60});
    cn.CommitTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Amount) FROM tbShapes WHERE K IN ('c', 'D')")), QStringLiteral("100"));
    // A true fault is still reported as the server words it.
    EXPECT_THROW(cn.Open(QStringLiteral("SELECT ? FROM tbNoSuchTable"), {1}), orl::AppError);
}

// A blank text bound where the books hold a number (an empty box of a
// number column) is no number: SQLite keeps the text, which its readers take
// as no value; the server keeps Null, or zero in a column that takes no
// Null. Blank texts bound to text columns stay blank texts.
TEST(DbBoundValues, ABlankTextWhereANumberIsHeldIsNoNumber)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbBlanks (K TEXT NOT NULL COLLATE CI, Note TEXT NOT NULL, N INTEGER, R REAL, "
                           "Amount INTEGER NOT NULL DEFAULT 0);"));
    orl::db::Connection &cn = db.cn();
    for (int inSave = 0; inSave < 2; ++inSave) {
        if (inSave)
            cn.BeginTrans();
        const QString k = inSave ? QStringLiteral("b") : QStringLiteral("a");
        cn.Execute(QStringLiteral("INSERT INTO tbBlanks (K, Note, N, R) VALUES (?, ?, ?, ?)"),
                   {k, QStringLiteral(""), QStringLiteral(""), QStringLiteral(" ")});
        cn.Execute(QStringLiteral("INSERT INTO tbBlanks (K, Note, N, Amount) VALUES (?, ?, ?, ?)"),
                   {k + u'2', QStringLiteral(" "), 7, 250});
        // The second time the statements' types are known.
        cn.Execute(QStringLiteral("UPDATE tbBlanks SET N = ? WHERE K = ?"), {QStringLiteral(""), k + u'2'});
        cn.Execute(QStringLiteral("UPDATE tbBlanks SET Amount = ? WHERE K = ?"), {QStringLiteral(""), k + u'2'});
        if (inSave)
            cn.CommitTrans();
    }
    const Recordset rs = cn.Open(QStringLiteral(
        "SELECT K, Note, N, R, COALESCE(SUM(N), 0) + 1 AS S, COALESCE(SUM(Amount), 0) AS A FROM tbBlanks GROUP BY K, Note, N, R "
        "ORDER BY K"));
    ASSERT_EQ(rs.RecordCount(), 4);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const std::string k = shown(rs.fieldAt(i, 0).Value());
        EXPECT_EQ(rs.fieldAt(i, 1).Value().toString().trimmed().toStdString(), "") << k;
        EXPECT_FALSE(rs.fieldAt(i, 1).Value().isNull()) << k;   // a text column keeps its blank
        EXPECT_EQ(rs.fieldAt(i, 2).Value().toString().trimmed().toStdString(), "") << k;
        EXPECT_EQ(rs.fieldAt(i, 3).Value().toString().trimmed().toStdString(), "") << k;
        EXPECT_EQ(rs.fieldAt(i, 4).Value().toLongLong(), 1) << k;
        EXPECT_EQ(rs.fieldAt(i, 5).Value().toLongLong(), 0) << k;
    }
    // A text that is a number is still read as one.
    cn.Execute(QStringLiteral("UPDATE tbBlanks SET N = ?, Amount = ? WHERE K = ?"),
               {QStringLiteral("12"), QStringLiteral("40"), QStringLiteral("a")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT N + Amount FROM tbBlanks WHERE K = 'a'")), QStringLiteral("52"));
    // Any other text is no number on the server, and says so.
    if (orltest::TestDb::onServer()) {
        EXPECT_THROW(cn.Execute(QStringLiteral("UPDATE tbBlanks SET N = ? WHERE K = ?"),
                                {QStringLiteral("NEW"), QStringLiteral("a")}),
                     orl::AppError);
    }
}

// SQLite's own forms a statement may use: GLOB, IS with a literal, a Null
// handed to the table's number key; the same answers on both backends.
TEST(DbBoundValues, SQLitesOwnFormsGiveTheSameAnswers)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbForms (ID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT, Flag INTEGER);"
                           "CREATE TABLE BILLING.tbFormsThere (ID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT);"));
    orl::db::Connection &cn = db.cn();
    const QVariant null;
    for (const char *code : {"000123", "12A", "", "a.b", "A*B", "x]y"})
        cn.Execute(QStringLiteral("INSERT INTO tbForms (ID, Code, Flag) VALUES (?, ?, ?)"),
                   {null, QString::fromLatin1(code), QString::fromLatin1(code).size() % 2 ? QVariant(1) : null});
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbFormsThere (ID, Code) VALUES (?, ?)"), {null, QStringLiteral("z")});
    cn.Execute(QStringLiteral("INSERT INTO BILLING..tbFormsThere (Code) VALUES (?)"), {QStringLiteral("y")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ID || Code, ',') FROM BILLING..tbFormsThere")),
              QStringLiteral("1z,2y"));
    struct Case {
        const char *where;
        QVariantList params;
        const char *ids;
    } cases[] = {
        {"Code GLOB '*[^0-9]*'", {}, "2,4,5,6"},
        {"Code <> '' AND Code NOT GLOB '*[^0-9]*'", {}, "1"},
        {"Code GLOB 'a?b'", {}, "4"},
        {"Code GLOB 'A[*]B'", {}, "5"},
        {"Code GLOB '*[]]*'", {}, "6"},
        {"Code GLOB ?", {QStringLiteral("0*3")}, "1"},
        {"Code GLOB 'a*'", {}, "4"},   // with regard to case
        {"Flag IS 1", {}, "2,4,5,6"},
        {"Flag IS NOT 1", {}, "1,3"},
        {"Code IS 'a.b'", {}, "4"},
        {"Code IS NOT ''", {}, "1,2,4,5,6"},
    };
    for (const Case &c : cases) {
        try {
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ID, ',') FROM (SELECT ID FROM tbForms WHERE %1 ORDER BY ID)")
                                    .arg(QLatin1String(c.where)),
                                c.params)
                          .toStdString(),
                      c.ids)
                << c.where;
        } catch (const orl::AppError &e) {
            ADD_FAILURE() << c.where << ": " << e.description().toStdString();
        }
    }
}

// Every way of reading rows gives each cell the same value and type, on
// both backends: the server's rows are not read through the same code as
// SQLite's, and a grid, an export and an edited row read them differently.
TEST(DbReadValues, EachReadGivesTheSameCells)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbCells (ID INTEGER, Name TEXT, Note TEXT, Rate REAL, Flag INTEGER, Data BLOB)"));
    db.cn().Execute(QStringLiteral("INSERT INTO tbCells (ID, Name, Note, Rate, Flag, Data) VALUES (?, ?, ?, ?, ?, ?)"),
                    {1, QStringLiteral("Zoë"), QStringLiteral(""), 1.5, 0, QByteArray("\x00\xff" "A", 3)});
    db.exec(QStringLiteral("INSERT INTO tbCells (ID) VALUES (2)"));
    const QString columns = QStringLiteral(
        "ID, Name, Note, Rate, Flag, Data, ID * 2 AS Twice, (ID = 1) AS IsFirst, "
        "(SELECT SUM(ID) FROM tbCells) AS Total, CAST(ID AS REAL) / 4 AS Quarter");
    const QString sql = QStringLiteral("SELECT %1 FROM tbCells ORDER BY ID").arg(columns);
    const auto L = QMetaType::LongLong, S = QMetaType::QString, D = QMetaType::Double, B = QMetaType::QByteArray;
    struct Cell {
        int type;
        QVariant value;   // invalid: Null
    };
    const std::vector<std::vector<Cell>> expected = {
        {{L, 1}, {S, QStringLiteral("Zoë")}, {S, QStringLiteral("")}, {D, 1.5}, {L, 0}, {B, QByteArray("\x00\xff" "A", 3)},
         {L, 2}, {L, 1}, {L, 3}, {D, 0.25}},
        {{L, 2}, {S, {}}, {S, {}}, {S, {}}, {S, {}}, {S, {}}, {L, 4}, {L, 0}, {L, 3}, {D, 0.5}},
    };
    auto check = [&](const char *how, int row, int column, const QVariant &v) {
        const Cell &want = expected[size_t(row)][size_t(column)];
        EXPECT_EQ(v.typeId(), want.type) << how << " row " << row << " column " << column;
        EXPECT_EQ(v.isNull(), !want.value.isValid()) << how << " row " << row << " column " << column;
        if (want.value.isValid()) {
            EXPECT_EQ(v, want.value) << how << " row " << row << " column " << column;
        }
    };

    Recordset whole = db.cn().Open(sql);
    ASSERT_EQ(whole.RecordCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < whole.FieldCount(); ++c)
            check("whole", r, c, whole.valueAt(r, c));
    EXPECT_EQ(whole.columnNames().value(6), QStringLiteral("Twice"));
    // The declared types, which tell a column of units (REAL) from one of
    // ten-thousandths when Money is read; the server's come from its own
    // column types.
    const QStringList declared = orltest::TestDb::onServer()
        ? QStringList{"INTEGER", "TEXT", "TEXT", "REAL", "INTEGER", "TEXT", "INTEGER", "INTEGER", "", "REAL"}
        : QStringList{"INTEGER", "TEXT", "TEXT", "REAL", "INTEGER", "BLOB", "", "", "", ""};
    for (int c = 0; c < whole.FieldCount(); ++c)
        EXPECT_EQ(whole.Fields(c).Type(), declared.value(c)) << "column " << c;

    Recordset forward = db.cn().OpenForwardOnly(sql);
    int r = 0;
    for (; !forward.eof(); forward.MoveNext(), ++r)
        for (int c = 0; c < forward.FieldCount(); ++c)
            check("forward-only", r, c, forward.Fields(c).Value());
    EXPECT_EQ(r, 2);

    // The updatable form keeps each row's place, and an edit is written back there.
    Recordset edit = db.cn().OpenUpdatable(QStringLiteral("tbCells"), QStringLiteral("ID > ? ORDER BY ID"), {0});
    ASSERT_EQ(edit.RecordCount(), 2);
    for (int c = 0; c < edit.FieldCount(); ++c)
        check("updatable", 0, c, edit.Fields(c).Value());
    edit.MoveNext();
    edit.setField(QStringLiteral("Name"), QStringLiteral("second"));
    edit.Update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Name FROM tbCells WHERE ID = 2")), QStringLiteral("second"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbCells WHERE Name IS NULL")), QStringLiteral("0"));
}

// A statement run again after its table changed its columns reads the table
// as it is now, in a save as outside one (the server keeps statements
// prepared from one run to the next).
TEST(DbReadValues, AStatementRunAgainSeesItsTableAsItIsNow)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbShape (ID INTEGER, Name TEXT); INSERT INTO tbShape (ID, Name) VALUES (1, 'a')"));
    const QString all = QStringLiteral("SELECT * FROM tbShape WHERE ID >= ? ORDER BY ID");
    const QString add = QStringLiteral("INSERT INTO tbShape (ID, Name) VALUES (?, ?)");
    EXPECT_EQ(db.cn().Open(all, {1}).FieldCount(), 2);
    db.cn().Execute(add, {2, QStringLiteral("b")});
    db.exec(QStringLiteral("ALTER TABLE tbShape ADD COLUMN Note TEXT"));
    Recordset wider = db.cn().Open(all, {1});
    EXPECT_EQ(wider.FieldCount(), 3);
    EXPECT_EQ(wider.RecordCount(), 2);

    db.cn().BeginTrans();
    db.exec(QStringLiteral("ALTER TABLE tbShape ADD COLUMN Rate REAL"));
    db.cn().Execute(add, {3, QStringLiteral("c")});
    Recordset inSave = db.cn().Open(all, {1});
    EXPECT_EQ(inSave.FieldCount(), 4);
    EXPECT_EQ(inSave.RecordCount(), 3);
    db.cn().CommitTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbShape")), QStringLiteral("3"));
}

} // namespace orltest_test_db_values

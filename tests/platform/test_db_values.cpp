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

} // namespace orltest_test_db_values

// Rows come in the order a query asks for, the same on both backends: text
// of the CI collation without regard to case, numbers as numbers, an output
// column's name as that column, whatever else the query does. (On a server
// a sort on a column's name sorts on a key of the same order.)
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_db_sort_order {

using namespace orl::db;

TEST(DbSortOrder, RowsComeInTheOrderAskedForWhateverTheQueryDoes)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbSorted (K TEXT COLLATE CI, N INTEGER, T TEXT);"
                           "INSERT INTO tbSorted (K, N) VALUES ('b', 10), ('A', 9), ('a2', 100), ('B1', 2);"));
    struct Case {
        const char *sql;
        QVariantList params;
        const char *firstColumn;   // the first column's values, in the order read
    } cases[] = {
        {"SELECT K FROM tbSorted ORDER BY K", {}, "A,a2,b,B1"},
        {"SELECT K FROM tbSorted WHERE N > ? ORDER BY N DESC", {0}, "a2,b,A,B1"},
        {"SELECT s.K, s.N FROM tbSorted s ORDER BY s.K DESC, s.N", {}, "B1,b,a2,A"},
        {"SELECT K, N FROM tbSorted ORDER BY T, K ASC", {}, "A,a2,b,B1"},
        {"SELECT N AS K, K AS N FROM tbSorted ORDER BY K", {}, "2,9,10,100"},
        {"SELECT K FROM (SELECT K, N FROM tbSorted WHERE N < ?) ORDER BY K", {50}, "A,b,B1"},
        {"SELECT K FROM tbSorted WHERE N < 10 UNION ALL SELECT K FROM tbSorted WHERE N >= 10 ORDER BY K", {}, "A,a2,b,B1"},
        {"SELECT DISTINCT K FROM tbSorted ORDER BY K", {}, "A,a2,b,B1"},
        {"SELECT K FROM tbSorted ORDER BY K LIMIT 2", {}, "A,a2"},
        {"SELECT K, row_number() OVER (ORDER BY N) AS R FROM tbSorted ORDER BY R", {}, "B1,A,b,a2"},
        {"SELECT K, COUNT(*) AS C FROM tbSorted GROUP BY K ORDER BY K", {}, "A,a2,b,B1"},
        {"SELECT K FROM tbSorted WHERE T IS NOT ? ORDER BY K", {QStringLiteral("x")}, "A,a2,b,B1"},
        {"SELECT K FROM tbSorted WHERE K <> 'order by N' ORDER BY K", {}, "A,a2,b,B1"},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        try {
            for (const bool forwardOnly : {false, true}) {
                Recordset rs = forwardOnly ? db.cn().OpenForwardOnly(sql, c.params) : db.cn().Open(sql, c.params);
                QStringList seen;
                for (; !rs.eof(); rs.MoveNext())
                    seen << rs.Fields(0).toString();
                EXPECT_EQ(seen.join(u',').toStdString(), c.firstColumn) << c.sql << (forwardOnly ? " (forward-only)" : "");
            }
        } catch (const orl::AppError &e) {
            ADD_FAILURE() << c.sql << ": " << e.description().toStdString();
        }
    }
}

} // namespace orltest_test_db_sort_order

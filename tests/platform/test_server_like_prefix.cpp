// A typed beginning of a name, as the server's searches match it: every
// character the user typed matches only itself, on both backends, whatever
// LIKE would otherwise make of it.
#include "platform/db/Connection.h"
#include "server/core/standin_util.h"
#include "support/TestDb.h"

#include <QStringList>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_server_like_prefix {

TEST(ServerLikePrefix, TypedTextMatchesOnlyTheNamesThatBeginWithIt)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("CREATE TABLE tbNames (Name TEXT NOT NULL);"
                           "INSERT INTO tbNames (Name) VALUES ('a%b'), ('axb'), ('a_b'), ('a\\b'), ('a[b'), ('ab');"));
    struct Case {
        const char *typed;
        const char *found;   // the names, sorted, joined by "|"
    } cases[] = {
        {"a%", "a%b"},
        {"a_", "a_b"},
        {"a\\", "a\\b"},
        {"a[", "a[b"},
        {"a[b", "a[b"},
        {"A", "a%b|a[b|a\\b|a_b|ab|axb"},
        {"", "a%b|a[b|a\\b|a_b|ab|axb"},
        {"b", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        orl::db::Recordset rs = db.cn().Open(
            QStringLiteral("SELECT Name FROM tbNames WHERE Name LIKE ? ESCAPE '\\'"),
            {orl::server::core::likePrefix(QString::fromLatin1(c.typed))});
        QStringList names;
        for (; !rs.eof(); rs.MoveNext())
            names << rs.text(QStringLiteral("Name"));
        names.sort();
        EXPECT_EQ(names.join(u'|'), QString::fromLatin1(c.found));
    }
}

} // namespace orltest_test_server_like_prefix

// The report templates' data sources are SQL the books' database runs, on
// SQLite and on the PostgreSQL server alike. This test reads the queries of
// every template in reports/ (the main source and each sub-report's) and
// lists the constructs only SQLite runs. What the db layer translates or
// provides on the server (ifnull, group_concat, [Name], dbo., the program's
// fn_ functions, SQLite's date functions and round) is not listed.
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_sql_portability_reports {

struct Query {
    QString where;   // the JSON path of the query inside its template
    QString text;
};

void collectQueries(const QJsonValue &v, const QString &path, std::vector<Query> &out)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString at = path + u'/' + it.key();
            if (it.key() == u"query" && it.value().isString())
                out.push_back({at, it.value().toString()});
            else
                collectQueries(it.value(), at, out);
        }
    } else if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            collectQueries(a[i], path + QStringLiteral("[%1]").arg(i), out);
    }
}

// The query with the insides of its string literals blanked, so that a
// literal's words ('Total (min, max)') are not read as SQL; offsets stay.
QString outsideLiterals(const QString &sql)
{
    QString out = sql;
    bool quoted = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == u'\'') {
            quoted = !quoted;   // a doubled quote closes and reopens: still blanked between
            continue;
        }
        if (quoted)
            out[i] = u' ';
    }
    return out;
}

struct Construct {
    const char *name;
    QRegularExpression pattern;
};

const std::vector<Construct> &nonPortable()
{
    static const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const std::vector<Construct> list{
        // A column of that name, always written in quotes, is a column like any other.
        {"rowid (the table's key or an order column)",
         QRegularExpression(QStringLiteral("(?<!\")\\b(rowid|_rowid_|oid|last_insert_rowid)\\b(?!\")"), ci)},
        {"GLOB (trim(x, '0123456789') = '' or LIKE)", QRegularExpression(QStringLiteral("\\bglob\\b"), ci)},
        {"SQLite's own functions",
         QRegularExpression(QStringLiteral("\\b(iif|instr|printf|format|typeof|total|randomblob|zeroblob|changes|"
                                           "unicode|hex|quote|likely|unlikely|likelihood|sqlite_version)\\s*\\("),
                            ci)},
        // CAST(x AS CHAR(4)) is the type both know.
        {"char() (the character itself in a literal)", QRegularExpression(QStringLiteral("(?<!as\\s)\\bchar\\s*\\("), ci)},
        {"SQLite's catalogue",
         QRegularExpression(QStringLiteral("\\b(sqlite_master|sqlite_schema|pragma_[a-z_]+)\\b|\\bpragma\\s"), ci)},
        {"SQLite's collations (the CI collation of the schema)",
         QRegularExpression(QStringLiteral("\\bcollate\\s+(nocase|binary|rtrim)\\b"), ci)},
        {"INSERT OR REPLACE / IGNORE (ON CONFLICT)",
         QRegularExpression(QStringLiteral("\\binsert\\s+or\\s+(replace|ignore)\\b"), ci)},
        {"== (=)", QRegularExpression(QStringLiteral("=="))},
        {"IS with a value (= or IS [NOT] DISTINCT FROM)",
         QRegularExpression(QStringLiteral("\\bis\\s+(not\\s+)?(-?[0-9]|')"), ci)},
        {"LIMIT offset, count (LIMIT count OFFSET offset)",
         QRegularExpression(QStringLiteral("\\blimit\\s+(\\?|[0-9]+)\\s*,"), ci)},
    };
    return list;
}

// SQLite's max(a, b) and min(a, b) of several values in one row: the
// server's aggregates take one (greatest and least are not SQLite's).
QStringList scalarMinMax(const QString &sql)
{
    static const QRegularExpression call(QStringLiteral("\\b(max|min)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    auto it = call.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        int depth = 0;
        for (qsizetype i = m.capturedEnd() - 1; i < sql.size(); ++i) {
            const QChar c = sql[i];
            if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                if (--depth == 0)
                    break;
            } else if (c == u',' && depth == 1) {
                out << m.captured(0);
                break;
            }
        }
    }
    return out;
}

QStringList findings(const QString &sqlIn)
{
    const QString sql = outsideLiterals(sqlIn);
    QStringList found;
    for (const Construct &c : nonPortable()) {
        auto m = c.pattern.globalMatch(sql);
        while (m.hasNext())
            found << QStringLiteral("%1: %2").arg(QString::fromLatin1(c.name), m.next().captured(0));
    }
    for (const QString &call : scalarMinMax(sql))
        found << QStringLiteral("max/min of several values: %1").arg(call);
    return found;
}

TEST(SqlPortabilityReports, TemplateQueriesRunOnBothBackends)
{
    const QString root = QStringLiteral(ORL_SOURCE_DIR "/reports");
    QStringList found;
    int queries = 0;
    QDirIterator it(root, {QStringLiteral("*.rpt")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = path.mid(root.size() + 1);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << rel.toStdString() << ": " << error.errorString().toStdString();
        std::vector<Query> qs;
        collectQueries(doc.object(), QString(), qs);
        for (const Query &q : qs) {
            ++queries;
            for (const QString &hit : findings(q.text))
                found << QStringLiteral("reports/%1 %2: %3").arg(rel, q.where, hit);
        }
    }
    EXPECT_GT(queries, 100);   // the scan found the templates' queries
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << "Template SQL that PostgreSQL does not run:\n" << found.join(u'\n').toStdString();
}

TEST(SqlPortabilityReports, TheScanTellsSqliteOnlyFormsFromTheirPortableOnes)
{
    struct Case {
        const char *sql;
        bool listed;
    };
    const Case cases[] = {
        {"SELECT a FROM t ORDER BY rowid", true},
        {"SELECT \"ROWID\" FROM t", false},
        {"SELECT a FROM t WHERE c NOT GLOB '*[^0-9]*'", true},
        {"SELECT a FROM t WHERE trim(c, '0123456789') = ''", false},
        {"SELECT CASE WHEN p = char(1) THEN 1 ELSE 0 END FROM t", true},
        {"SELECT iif(a > 0, 1, 0), instr(b, 'x') FROM t", true},
        {"SELECT CAST(a AS CHAR(4)), CAST(b AS VARCHAR(8)) FROM t", false},
        {"SELECT a FROM t WHERE b IS NOT 1", true},
        {"SELECT a FROM t WHERE b IS NOT NULL AND c IS NULL", false},
        {"SELECT a FROM t WHERE b == 2", true},
        {"SELECT a FROM t WHERE b >= 2 AND c <> 3", false},
        {"SELECT a FROM t LIMIT 5, 10", true},
        {"SELECT a FROM t WHERE b = (SELECT max(c) FROM u LIMIT 1), d", false},
        {"SELECT max(a, b) FROM t", true},
        {"SELECT max(coalesce(a, 0)), min(substr(b, 1, 2)) FROM t", false},
        {"SELECT a FROM t ORDER BY a COLLATE NOCASE", true},
        {"SELECT 'iif(rowid == 1) glob max(a, b)' AS Said FROM t", false},
        {"SELECT a FROM t WHERE b = 'it''s' AND rowid = 1", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!findings(QString::fromLatin1(c.sql)).isEmpty(), c.listed) << c.sql;
}

} // namespace orltest_test_sql_portability_reports

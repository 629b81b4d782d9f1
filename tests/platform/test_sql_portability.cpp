// The statements of the program are written once, in SQL that SQLite and
// PostgreSQL both run; what differs between the two is the db layer's
// business (src/platform/db). This test reads the string literals of every
// other source file and lists the constructs PostgreSQL would not run.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_sql_portability {

// Cuts C++ sources into their string literals and matches the texts against patterns for SQL that
// PostgreSQL does not run. stringLiterals walks a source once and returns each literal with the
// line it opens on; nonPortable holds the patterns with the names they are reported under. The
// first test runs both over src and app, leaves out src/platform/db/, and gathers the hits before
// it judges. The other two try the scanner and the rowid pattern on small inputs, because an empty
// list of hits proves little if either of them is blind.
struct Literal {
    int line;
    QString text;
};

// The string literals of a C++ source, comments and character literals
// skipped, raw strings (R"SQL(...)SQL") included.
std::vector<Literal> stringLiterals(const QString &src)
{
    // One pass with i as the cursor: a branch that takes several characters leaves i on the last
    // one it used, since the loop's own ++i then steps to the next.
    std::vector<Literal> out;
    int line = 1;
    const int n = src.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = src[i];
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            while (i < n && src[i] != u'\n')
                ++i;
            // Back to the character before the newline, so that the loop's step lands on the
            // newline and the first branch counts it.
            --i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            const int end = src.indexOf(QStringLiteral("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            // The newlines inside the comment are jumped over, so they are added here; the lines
            // reported after it would be too low otherwise.
            line += src.mid(i, stop - i).count(u'\n');
            i = stop - 1;
        } else if (c == u'\'') {
            // A character literal (or a digit separator, which needs no care here).
            for (++i; i < n && src[i] != u'\'' && src[i] != u'\n'; ++i)
                if (src[i] == u'\\')
                    ++i;
        } else if (c == u'"' && i > 0 && src[i - 1] == u'R') {
            // The delimiter is whatever stands between the quote and the parenthesis: for R"SQL(
            // the end looked for is )SQL", so a plain )" inside the text does not close it.
            // Without an end the literal takes the rest of the source.
            const int open = src.indexOf(u'(', i);
            const QString close = u')' + src.mid(i + 1, open - i - 1) + u'"';
            const int end = src.indexOf(close, open);
            const QString text = src.mid(open + 1, (end < 0 ? n : end) - open - 1);
            // Stored before line grows, so that the literal carries the line it opens on.
            out.push_back({line, text});
            line += text.count(u'\n');
            i = end < 0 ? n : end + close.size() - 1;
        } else if (c == u'"') {
            QString text;
            for (++i; i < n && src[i] != u'"'; ++i) {
                // The backslash is dropped and the next character kept, so an escaped quote does
                // not end the literal. A column written \"ROWID\" in the source reaches the
                // patterns as "ROWID", which the rowid pattern lets pass.
                if (src[i] == u'\\' && i + 1 < n)
                    text += src[++i];
                else
                    text += src[i];
            }
            out.push_back({line, text});
        }
    }
    return out;
}

struct Construct {
    const char *name;
    QRegularExpression pattern;
};

// The patterns are compiled once, at the first call. The order matters: OnlyABareRowidIsRefused
// takes entry 4. The function patterns ask for an opening parenthesis, so a column called date
// passes while date( is listed.
const std::vector<Construct> &nonPortable()
{
    static const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const std::vector<Construct> list{
        {"ifnull() (coalesce)", QRegularExpression(QStringLiteral("\\bifnull\\s*\\("), ci)},
        {"SQLite's date functions (dates go through bound values or the db layer)",
         QRegularExpression(QStringLiteral("\\b(strftime|julianday|datetime|unixepoch|date|time)\\s*\\("), ci)},
        {"'now'", QRegularExpression(QStringLiteral("'now'"), ci)},
        {"INSERT OR REPLACE / IGNORE (ON CONFLICT)",
         QRegularExpression(QStringLiteral("\\binsert\\s+or\\s+(replace|ignore)\\b"), ci)},
        // A column of that name, always written in quotes, is a column like any other.
        {"rowid", QRegularExpression(QStringLiteral("(?<!\")\\b(rowid|_rowid_|oid|last_insert_rowid)\\b(?!\")"), ci)},
        {"GLOB (sqlAllDigits or LIKE)", QRegularExpression(QStringLiteral("\\bglob\\b"), ci)},
        {"group_concat() (string_agg)", QRegularExpression(QStringLiteral("\\bgroup_concat\\s*\\("), ci)},
        {"SQLite's own functions",
         QRegularExpression(QStringLiteral("\\b(iif|instr|printf|typeof|total|randomblob|zeroblob|changes)\\s*\\("), ci)},
        {"SQLite's catalogue (Connection::hasTable and its neighbours)",
         QRegularExpression(QStringLiteral("\\b(sqlite_master|sqlite_schema|pragma_[a-z_]+)\\b|\\bpragma\\s"), ci)},
        {"COLLATE NOCASE (the CI collation of the schema)",
         QRegularExpression(QStringLiteral("\\bcollate\\s+nocase\\b"), ci)},
    };
    return list;
}

TEST(SqlPortability, StatementsOutsideTheDbLayerRunOnBothBackends)
{
    const QString root = QStringLiteral(ORL_SOURCE_DIR);
    QStringList found;
    int files = 0;
    for (const QString &top : {QStringLiteral("src"), QStringLiteral("app")}) {
        QDirIterator it(root + u'/' + top, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = path.mid(root.size() + 1);
            if (rel.startsWith(QStringLiteral("src/platform/db/")))
                continue;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
            ++files;
            for (const Literal &lit : stringLiterals(QString::fromUtf8(f.readAll()))) {
                for (const Construct &c : nonPortable()) {
                    auto m = c.pattern.globalMatch(lit.text);
                    while (m.hasNext()) {
                        const auto hit = m.next();
                        const int lineInLiteral = lit.text.left(hit.capturedStart()).count(u'\n');
                        found << QStringLiteral("%1:%2: %3: %4")
                                     .arg(rel)
                                     .arg(lit.line + lineInLiteral)
                                     .arg(QString::fromLatin1(c.name), hit.captured(0));
                    }
                }
            }
        }
    }
    // With a wrong root the loops would find nothing and the next check would pass on an empty
    // list.
    EXPECT_GT(files, 100);   // the scan found the sources
    EXPECT_TRUE(found.isEmpty()) << "SQL that PostgreSQL does not run:\n" << found.join(u'\n').toStdString();
}

TEST(SqlPortability, TheScanReadsLiteralsOnly)
{
    const QString src = QStringLiteral(
        "// ifnull( in a comment\n"
        "/* rowid in a block */ x = a.date(0);\n"
        "q(\"SELECT ifnull(a, 0) FROM t\");\n"
        "m(R\"SQL(\nINSERT OR IGNORE INTO t VALUES (1);\n)SQL\");\n"
        "c = '\"';\n");
    const std::vector<Literal> lits = stringLiterals(src);
    // The quote in the character literal on the last line must not open a string; a third entry
    // would show that it did. The count is asserted because the entries are indexed next.
    ASSERT_EQ(lits.size(), 2u);
    EXPECT_EQ(lits[0].line, 3);
    EXPECT_EQ(lits[0].text, QStringLiteral("SELECT ifnull(a, 0) FROM t"));
    EXPECT_EQ(lits[1].line, 4);
    EXPECT_TRUE(lits[1].text.contains(QStringLiteral("INSERT OR IGNORE")));
}

TEST(SqlPortability, OnlyABareRowidIsRefused)
{
    const auto &rowid = nonPortable()[4];
    // Taken by position, so the name is checked first: an entry inserted above it stops the test
    // here rather than trying another pattern.
    ASSERT_STREQ(rowid.name, "rowid");
    EXPECT_TRUE(rowid.pattern.match(QStringLiteral("SELECT rowid FROM VAT")).hasMatch());
    EXPECT_FALSE(rowid.pattern.match(QStringLiteral("INSERT INTO VAT (VOUCHER, \"ROWID\") VALUES (?, ?)")).hasMatch());
}

} // namespace orltest_test_sql_portability

#include "platform/db/SqlDialect.h"

#include "platform/db/server/ServerDialect.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace orl::db {

const QStringList &hospitalDatabases()
{
    static const QStringList names{QStringLiteral("INVENTORY"), QStringLiteral("FIXEDASSET"),
                                   QStringLiteral("BILLING"),   QStringLiteral("PAYROLL"),
                                   QStringLiteral("BUILD_FILE"), QStringLiteral("REPORTS"),
                                   QStringLiteral("PATIENT_DATA"), QStringLiteral("PASSWORD")};
    return names;
}

QString sqlAllDigits(const QString &expr)
{
    return QStringLiteral("(%1 <> '' AND trim(%1, '0123456789') = '')").arg(expr);
}

namespace {
// A statement is translated the first time a connection runs its text, piece by piece between its
// literals: a rule whose pattern needs a word the piece does not hold is not
// run at all.
void replaceWith(QString &s, QLatin1String needs, const QRegularExpression &rule, const QString &with)
{
    if (s.contains(needs, Qt::CaseInsensitive))
        s.replace(rule, with);
}

QString rewriteSegment(QString s)
{
    static const QRegularExpression threePart(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*\\.\\s*\\.\\s*"));
    QString out;
    int last = 0;
    auto it = s.contains(u'.') ? threePart.globalMatch(s) : QRegularExpressionMatchIterator();
    while (it.hasNext()) {
        auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        const QString db = m.captured(1);
        if (db.compare(u"ACCOUNTING", Qt::CaseInsensitive) != 0)
            out += db.toUpper() + u'.';
        last = m.capturedEnd();
    }
    out += s.mid(last);
    static const QRegularExpression owner(QStringLiteral("\\bdbo\\s*\\.\\s*"), QRegularExpression::CaseInsensitiveOption);
    replaceWith(out, QLatin1String("dbo"), owner, QString());
    static const QRegularExpression isnull(QStringLiteral("\\bISNULL\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    replaceWith(out, QLatin1String("ISNULL"), isnull, QStringLiteral("COALESCE("));
    return out;
}
} // namespace

QString translateSql(const QString &sql)
{
    return translateSql(sql, Backend::Sqlite);
}

// Whether SQLite's rewrites could change anything of the text: each needs a
// name followed by two dots, "dbo" or "ISNULL" somewhere in it. Most texts
// (the schema steps among them) hold none and are their own translation;
// one pass over the text tells, far quicker than the rules themselves.
bool mayNeedSqliteRewrite(const QString &sql)
{
    const QChar *c = sql.constData();
    const qsizetype n = sql.size();
    auto lower = [c](qsizetype i) { return char16_t(c[i].unicode() | 0x20); };
    auto startsHere = [&](qsizetype i, QLatin1String word) {
        if (n - i < word.size())
            return false;
        for (qsizetype k = 0; k < word.size(); ++k)
            if (lower(i + k) != char16_t(word[k].unicode()))
                return false;
        return true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = lower(i);
        if (c[i] == u'.') {
            qsizetype j = i + 1;
            while (j < n && c[j].isSpace())
                ++j;
            if (j < n && c[j] == u'.')
                return true;
        } else if ((u == u'd' && startsHere(i, QLatin1String("dbo"))) ||
                   (u == u'i' && startsHere(i, QLatin1String("isnull")))) {
            return true;
        } else if (c[i].unicode() == 0x17f || c[i].unicode() == 0x131) {
            return true;   // the long s and the dotless i, which a rule ignoring case may read as "s" and "I"
        }
    }
    return false;
}

QString translateSql(const QString &sqlIn, Backend backend)
{
    if (backend == Backend::Sqlite && !mayNeedSqliteRewrite(sqlIn))
        return sqlIn;
    const QString sql = backend == Backend::Postgres ? server::declaredForms(sqlIn) : sqlIn;
    auto rewrite = [backend](const QString &segment) {
        return backend == Backend::Postgres ? server::segmentForms(rewriteSegment(segment)) : rewriteSegment(segment);
    };
    // The pieces between literals are rewritten; a literal is kept as it
    // stands, its doubled quotes in it.
    QString out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    for (qsizetype quote = sql.indexOf(u'\''); quote >= 0; quote = sql.indexOf(u'\'', i)) {
        out += rewrite(sql.sliced(i, quote - i));
        qsizetype j = quote + 1;
        while (j < n) {
            if (sql[j] == u'\'') {
                if (j + 1 < n && sql[j + 1] == u'\'') {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        out += sql.mid(quote, j - quote + 1);
        i = std::min(j + 1, n);
        if (i >= n)
            break;
    }
    out += rewrite(sql.sliced(i));
    return backend == Backend::Postgres ? server::statementForms(out) : out;
}

} // namespace orl::db

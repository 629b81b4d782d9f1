#include "platform/db/SqlDialect.h"

#include <QRegularExpression>
#include <QStringList>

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
QString rewriteSegment(QString s)
{
    static const QRegularExpression threePart(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*\\.\\s*\\.\\s*"));
    QString out;
    int last = 0;
    auto it = threePart.globalMatch(s);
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
    out.replace(owner, QString());
    static const QRegularExpression isnull(QStringLiteral("\\bISNULL\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    out.replace(isnull, QStringLiteral("COALESCE("));
    return out;
}
} // namespace

QString translateSql(const QString &sql)
{
    QString out;
    QString segment;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            out += rewriteSegment(segment);
            segment.clear();
            int j = i + 1;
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
            out += sql.mid(i, j - i + 1);
            i = j;
        } else {
            segment += c;
        }
    }
    out += rewriteSegment(segment);
    return out;
}

} // namespace orl::db

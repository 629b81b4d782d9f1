/*
 * Puts the criteria into a listing's query and runs it. runListingQuery sends a procedure call
 * text through the call parser and fills the criteria into its arguments; any other text goes
 * through bindCriteria, which scans it once from left to right and yields a statement with its
 * values. Values are appended as their "?" is written, so the two stay in the same order.
 */
#include "controls/ListingQuery.h"

#include "platform/base/AppError.h"
#include "platform/db/CallText.h"

namespace orl::controls {

BoundQuery bindCriteria(const QString &query, const QString &criteria)
{
    static const QString mark = QStringLiteral("##");
    BoundQuery out;
    const int n = query.size();
    int i = 0;
    while (i < n) {
        const QChar c = query[i];
        if (c == u'\'') {
            // A quoted literal, inner quotes doubled.
            int j = i + 1;
            QString value;
            // Stays false if the text ends inside the literal, which is then refused rather than
            // sent on half read.
            bool closed = false;
            while (j < n) {
                if (query[j] == u'\'') {
                    if (j + 1 < n && query[j + 1] == u'\'') {
                        value += u'\'';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += query[j++];
            }
            if (!closed)
                throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.ListingQuery"),
                               QStringLiteral("Unclosed quotation mark in the listing query."));
            // With criteria "ab", the literal '%##%' becomes ? with the value %ab%. The value has
            // its outer quotes removed and its doubled quotes made single, as a bound value needs.
            if (value.contains(mark)) {
                out.sql += u'?';
                out.params << QString(value).replace(mark, criteria);
            } else {
                // Copied from the query as written, so the doubled quotes survive in the SQL.
                out.sql += query.mid(i, j - i);
            }
            i = j;
            continue;
        }
        if (c == u'#' && i + 1 < n && query[i + 1] == u'#') {
            out.sql += u'?';
            out.params << criteria;
            i += 2;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

orl::db::Recordset runListingQuery(orl::db::Connection &cn, const QString &query, const QString &criteria)
{
    if (orl::db::looksLikeCall(query)) {
        auto call = orl::db::parseCallText(query);
        if (!call)
            throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.ListingQuery"),
                           QStringLiteral("The listing query is not a procedure call: ") + query);
        // Arguments of other types, and strings without the mark, are passed as parsed.
        for (QVariant &v : call->args)
            if (v.typeId() == QMetaType::QString && v.toString().contains(QStringLiteral("##")))
                v = v.toString().replace(QStringLiteral("##"), criteria);
        return cn.Call(call->procedure, call->args);
    }
    const BoundQuery b = bindCriteria(query, criteria);
    return cn.Open(b.sql, b.params);
}

} // namespace orl::controls

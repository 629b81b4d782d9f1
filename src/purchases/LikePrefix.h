#pragma once
// Typed text matched as the start of a name matches only itself: its LIKE
// wildcards are escaped, with "\" as the escape character of the statement.
#include "records/LookupProtocol.h"

#include <QString>

namespace purchases {

// The bound pattern of the names that begin with the text.
inline QString prefixPattern(const QString &text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    t.replace(u'[', QStringLiteral("\\["));
    return t + u'%';
}

// The same inside a listing's statement, whose "##" the listing binds.
inline QString listingPrefixPattern()
{
    return QStringLiteral("replace(replace(replace(replace('##', '\\', '\\\\'), '%', '\\%'), '_', '\\_'), "
                          "'[', '\\[') || '%' ESCAPE '\\'");
}

// The lookup protocol over statements of the program's connection: the exact
// statement binds the code, the count statement the prefix pattern of the
// text, and the listing's own statement binds "##".
bool RunPrefixLookup(const QString &criteria, const QString &exact, const QString &count, const QString &caption,
                     const QString &listing, std::function<bool(const orl::db::Recordset &)> take);

} // namespace purchases

#pragma once
// Typed text matched as the start of a name matches only itself: its LIKE
// wildcards are escaped, with "\" as the escape character of the statement.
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

} // namespace purchases

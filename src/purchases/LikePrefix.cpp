/*
 * Runs the shared lookup on the program's connection from three statements: the exact code, the
 * count of prefix matches, and the listing.
 */
#include "purchases/LikePrefix.h"

#include "controls/frmSearch.h"
#include "core/module1.h"

namespace purchases {

bool RunPrefixLookup(const QString &criteria, const QString &exact, const QString &count, const QString &caption,
                     const QString &listing, std::function<bool(const orl::db::Recordset &)> take)
{
    orl::db::Connection &cn = *module1::Connection;
    // The count binds an escaped pattern: A_1 goes in as A\_1%.
    return orl::controls::RunLookup(
        criteria, {[&](const QString &code) { return cn.Open(exact, {code}); },
                   [&](const QString &text) { return orl::controls::RecCount(cn.Open(count, {prefixPattern(text)})); },
                   &orl::controls::listingOf<frmSearch>, caption, listing, std::move(take)});
}

} // namespace purchases

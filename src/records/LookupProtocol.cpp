/*
 * Drives a lookup through the caller's steps; only take copies a row, so a lookup that ends
 * earlier copies nothing.
 */
#include "records/LookupProtocol.h"
#include "controls/SearchListing.h"
#include "platform/forms/Seam.h"

namespace orl::controls {

bool RunLookup(const QString &text, const LookupSteps &steps)
{
    {
        // The block drops this recordset before a message or window opens. No row, or several
        // under one code, go on to the count.
        orl::db::Recordset exact = steps.exact(text);
        if (exact.RecordCount() == 1)
            return steps.take(exact);
    }
    if (steps.count(text) <= 0) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    SearchListing &listing = steps.listing();
    listing.SearchCaption = steps.caption;
    listing.Criteria = text;
    listing.Query = steps.query;
    if (!listing.Show())
        return false;
    orl::db::Recordset picked = steps.exact(listing.ResultCode);
    return picked.RecordCount() == 1 && steps.take(picked);
}

qint64 RecCount(const orl::db::Recordset &rs)
{
    // No row means 0, which RunLookup treats as nothing found.
    return rs.eof() ? 0 : rs.Fields(QStringLiteral("RecCount")).toInt();
}

} // namespace orl::controls

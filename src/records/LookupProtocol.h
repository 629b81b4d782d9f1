#pragma once
// The protocol every lookup of the program follows: a text that names one
// row exactly is taken at once; a text nothing begins with shows "Item does
// not exists."; otherwise the listing opens with the text and its pick is read
// back through the exact lookup, so that a pick naming no row is no pick.
#include "platform/db/Recordset.h"

#include <QString>
#include <functional>

class SearchListing;

namespace orl::controls {

struct LookupSteps {
    std::function<orl::db::Recordset(const QString &code)> exact;   // the row(s) with that code
    std::function<qint64(const QString &text)> count;               // rows the listing would show
    SearchListing &(*listing)() = nullptr;                           // made only when a text needs it
    QString caption;                                                 // the listing's caption
    QString query;                                                   // the listing's query, "##" for the text
    std::function<bool(const orl::db::Recordset &row)> take;         // copies the one row; false when none
};

bool RunLookup(const QString &text, const LookupSteps &steps);

// A listing window for LookupSteps::listing: a text that names its row at
// once never builds the window, which is the most widgets a lookup can make.
template <class Window>
SearchListing &listingOf()
{
    return Window::Default();
}

// The "RecCount" of a count reading; 0 without a row.
qint64 RecCount(const orl::db::Recordset &rs);

} // namespace orl::controls

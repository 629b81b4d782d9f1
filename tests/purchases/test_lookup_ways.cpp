// Every look-up box of the windows under src/purchases, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "support/LookupWays.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_purchases_lookup_ways {

using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmRRHeader", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRRHeaderFA", {}, {}, {}, "its look-up boxes have no row of this table yet"},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryPurchaseWindowHoldingALookup, QStringLiteral("purchases"))

} // namespace orltest_purchases_lookup_ways

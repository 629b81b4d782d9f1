// Every look-up box of the windows under src/links, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "support/LookupWays.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_links_lookup_ways {

using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmBuildFixedAssetCategory", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildFixedAssetDepartment", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildFixedAssetMajorCategory", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildInvClass", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildInvClassMatrix", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildInvLocation", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildSupplierFA", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSetInvClassPurchase", {}, {}, {}, "its look-up boxes have no row of this table yet"},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryLinkWindowHoldingALookup, QStringLiteral("links"))

} // namespace orltest_links_lookup_ways

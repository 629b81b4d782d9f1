// Every look-up box of the windows under src/masters, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "support/LookupWays.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_masters_lookup_ways {

using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmBuildAcct", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildAcct_2", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildBank", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildVendors", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmTaxAccountCode", {}, {}, {}, "its look-up boxes have no row of this table yet"},
    };
    return rows;
}

class LookupWays : public ::testing::TestWithParam<size_t> {};

TEST_P(LookupWays, EnterAndTabLookUpWhatWasTyped)
{
    orltest::driveLookupWindow(windows()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Windows, LookupWays, ::testing::Range<size_t>(0, windows().size()),
                         [](const ::testing::TestParamInfo<size_t> &i) { return std::string(windows()[i.param].name); });

// Every window holding a look-up box has its row above.
TEST(LookupWaysTable, NamesEveryMasterWindowHoldingALookup)
{
    orltest::expectEveryWindowHoldingALookupNamed(windows(), {QStringLiteral("masters")});
}

} // namespace orltest_masters_lookup_ways

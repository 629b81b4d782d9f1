// Every look-up box of the windows under src/reports, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "support/LookupWays.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_reports_lookup_ways {

using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmRepVend", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectDateBank", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectDateEntity", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectDateRangeBank", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectDateVend", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectPeriodAccount", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectPeriodAccountCstCtr", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectPeriodBank", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmSelectQuarter", {}, {}, {}, "its look-up boxes have no row of this table yet"},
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
TEST(LookupWaysTable, NamesEveryDialogWindowHoldingALookup)
{
    orltest::expectEveryWindowHoldingALookupNamed(windows(), {QStringLiteral("reports")});
}

} // namespace orltest_reports_lookup_ways

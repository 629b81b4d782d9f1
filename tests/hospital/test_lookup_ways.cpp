// Every look-up box of the windows under src/hospital, typed into and left by
// Enter and by Tab, a code and, where the box takes one, a name, then
// another: the box and the window show the one typed, every time. The
// windows are found in the sources and their boxes by their "..." buttons.
#include "support/LookupWays.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_hospital_lookup_ways {

using WindowRow = orltest::LookupWindow;

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmBuildAR", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildBankDeposit", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildCard", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildChargeSlip", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildCompanyAR", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildCompanyClass", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildDoctor", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildPayroll_2", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmBuildSupplier", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmPFVEntry", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueCodes", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueCodesQEX", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueItems", {}, {}, {}, "its look-up boxes have no row of this table yet"},
        {"frmRevenueItemsQEX", {}, {}, {}, "its look-up boxes have no row of this table yet"},
    };
    return rows;
}

// Every window holding a look-up box has its row above.
ORL_LOOKUP_WAYS_TABLE(NamesEveryHospitalWindowHoldingALookup, QStringLiteral("hospital"))

} // namespace orltest_hospital_lookup_ways

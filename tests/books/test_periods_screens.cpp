// A picture of the Periods window listing the demo books' two years, for a
// person to look at: kept as a PNG when ORL_SCREENSHOT_DIR names a folder
// (run under Xvfb for the desktop's own look).
#include "books/periods/frmPeriod.h"
#include "core/module1.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDate>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace orltest_test_periods_screens {

TEST(PeriodsScreens, PeriodsWindowListsTheDemoYears)
{
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    frmPeriod w;
    w.resize(760, 480);
    w.show();
    QApplication::processEvents();
    const int year = QDate::currentDate().year();
    const QStringList listed = w.column(0);
    ASSERT_EQ(listed.size(), 24);
    EXPECT_EQ(listed.front(), QString::number(year - 1) + QStringLiteral("01"));
    EXPECT_EQ(listed.back(), QString::number(year) + QStringLiteral("12"));
    orltest::expectDrawn(&w, QStringLiteral("periods-list"));
}

} // namespace orltest_test_periods_screens

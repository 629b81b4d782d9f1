// Dates in the cells: what the grid writes reads back as the same day under
// any workstation locale, and a date typed in the workstation's own form is
// read in that form.
#include "controls/Formats.h"
#include "support/LocaleScope.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_formats {

TEST(CellDates, WrittenAndTypedDatesKeepTheirDayUnderEachLocale)
{
    struct Case {
        const char *locale;
        QDate day;
        const char *written;   // the cell's text for the day
        const char *typed;     // the same day as a person of that locale types it
    };
    const Case cases[] = {
        {"en_US", QDate(2026, 3, 1), "3/1/2026", "3/1/26"},
        {"en_US", QDate(2026, 12, 5), "12/5/2026", "12/05/2026"},
        {"en_GB", QDate(2026, 3, 1), "01/03/2026", "1/3/2026"},
        {"en_GB", QDate(2026, 12, 5), "05/12/2026", "5/12/26"},
        {"fr_FR", QDate(2026, 3, 1), "01/03/2026", "01/03/26"},
        {"fr_FR", QDate(2026, 1, 31), "31/01/2026", "31/1/2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        orltest::LocaleScope locale(c.locale);
        const QString written = orl::controls::shortDate(c.day);
        EXPECT_EQ(written, QString::fromLatin1(c.written));
        EXPECT_EQ(orl::controls::readDate(written), c.day);
        EXPECT_EQ(orl::controls::readDate(QString::fromLatin1(c.typed)), c.day);
        EXPECT_EQ(orl::controls::readDate(c.day.toString(QStringLiteral("yyyy-MM-dd"))), c.day);
    }
}

} // namespace orltest_test_formats

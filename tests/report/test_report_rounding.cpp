// Reports round a figure's halves to even, whichever way the figure reaches
// the report: a stored amount or a computed number.
#include "platform/base/Money.h"
#include "platform/report/Format.h"

#include <QLocale>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_report_rounding {

TEST(ReportRounding, HalvesGoToTheEvenDigit)
{
    const QLocale c = QLocale::c();
    struct Row {
        const char *value;   // decimal text of the figure
        const char *format;
        const char *shown;
    };
    const Row rows[] = {
        {"0.125", "money", "0.12"},
        {"0.135", "money", "0.14"},
        {"-0.125", "money", "-0.12"},
        {"0.1251", "money", "0.13"},
        {"1234.565", "money", "1,234.56"},
        {"0.005", "money", "0.00"},
        {"0.125", "number:2", "0.12"},
        {"2.5", "number:0", "2"},
        {"3.5", "number:0", "4"},
    };
    for (const Row &row : rows) {
        const QString expected = QString::fromLatin1(row.shown);
        SCOPED_TRACE(std::string(row.value) + " as " + row.format);
        const auto format = orl::report::ValueFormat::parse(QString::fromLatin1(row.format));
        const orl::Money m = *orl::Money::parse(QString::fromLatin1(row.value));
        EXPECT_EQ(orl::report::formatValue(QVariant::fromValue(m), format, c), expected);
        // The same figure computed by the report as a double.
        if (format.kind == orl::report::ValueFormat::Number) {
            EXPECT_EQ(orl::report::formatValue(QVariant(QString::fromLatin1(row.value).toDouble()), format, c), expected);
        }
    }
}

} // namespace orltest_test_report_rounding

// Rendering: groups, page breaks, page numbers, totals, the group tree and
// the rows the exports write.
#include "report/ReportTestEnv.h"
#include "platform/base/AppError.h"
#include "platform/report/Export.h"
#include "platform/report/Format.h"
#include "platform/report/Render.h"

#include <QDir>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_ReportEngineTest {

using namespace orltest;

// Renders report templates over fixture rows and compares documents, exported bytes, error
// messages and formatted dates with expected values. The rendering tests build a ReportEnv first,
// since it empties the open-report slot and points the program folder at the fixture templates;
// OpenMainReport then fills CurrentReport, and render turns it into a Document of pages, group
// tree and export rows. Templates written in the tests themselves go through Report::fromJson or a
// temporary folder instead. The quoting, date and message tests call the report functions directly
// and need no database.
TEST(ReportEngine, GroupsBreakPagesAndCarryTheirTotals)
{
    // The environment holds two rows of code A, 123.45 and 1.00, and twelve of code B from 1.00 to
    // 12.00. Amounts are stored as integers with four decimals, so 1234500 prints as 123.45.
    ReportEnv env;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Groups.rpt")), {});
    const orl::report::Document doc = module1::CurrentReport->render(env.db.cn());
    ASSERT_EQ(doc.pageCount(), 2);

    const QStringList first = doc.pageText(0).split(u'\n');
    EXPECT_EQ(first.value(0), QStringLiteral("Fixture Page 1 of 2"));
    EXPECT_EQ(first.value(1), QStringLiteral("Code A"));
    EXPECT_EQ(first.value(2), QStringLiteral("Alpha one 01/05/2026 123.45"));
    EXPECT_EQ(first.value(3), QStringLiteral("Alpha two 01/06/2026 1.00"));
    EXPECT_EQ(first.value(4), QStringLiteral("Total A 124.45"));
    EXPECT_EQ(first.value(5), QStringLiteral("Code B"));
    EXPECT_EQ(first.value(10), QStringLiteral("Beta 05 02/05/2026 5.00"));
    // The name is built from the seeded row DELA CRUZ, JUAN, santos, with the middle name cut to
    // its initial. The check stops before the date, which changes from run to run.
    EXPECT_TRUE(first.last().startsWith(QStringLiteral("Printed by: Juan S. Dela Cruz; Print date: ")));

    const QStringList second = doc.pageText(1).split(u'\n');
    EXPECT_EQ(second.value(0), QStringLiteral("Fixture Page 2 of 2"));
    EXPECT_EQ(second.value(1), QStringLiteral("Beta 06 02/06/2026 6.00"));
    // 1 + 2 + ... + 12 makes 78.00, so the group total covers the rows of both pages; with the
    // 124.45 of group A it gives 202.45.
    EXPECT_TRUE(second.contains(QStringLiteral("Total B 78.00")));
    EXPECT_TRUE(second.contains(QStringLiteral("Grand total 202.45")));
    EXPECT_TRUE(second.last().startsWith(QStringLiteral("Printed by: ")));

    ASSERT_EQ(doc.groupTree.size(), 2u);
    EXPECT_EQ(doc.groupTree[0].text, QStringLiteral("Code A"));
    EXPECT_EQ(doc.groupTree[0].page, 0);
    EXPECT_EQ(doc.groupTree[1].text, QStringLiteral("Code B"));

    // The export rows: the page header once, then one row per band; columns
    // follow the left edges, so amounts share a column.
    ASSERT_GE(doc.rows.size(), 3u);
    EXPECT_EQ(doc.rows[0].at(0).text, QStringLiteral("Fixture"));
    // Row 0 is the page header and row 1 the heading Code A, which makes row 2 the first detail.
    const auto &detail = doc.rows[2];
    ASSERT_EQ(detail.size(), 3u);
    EXPECT_EQ(detail[0].text, QStringLiteral("Alpha one"));
    // Beside its text a cell carries a typed value, a real date or amount. fromRaw takes the
    // stored four-decimal integer, hence 1234500 for 123.45.
    EXPECT_EQ(detail[1].value.toDate(), QDate(2026, 1, 5));
    EXPECT_EQ(detail[2].value.value<orl::Money>(), orl::Money::fromRaw(1234500));
    EXPECT_EQ(doc.rows[3][2].column, detail[2].column);
}

TEST(ReportEngine, ParametersLeftWithoutValueTakeTheirDefaults)
{
    ReportEnv env;
    // A value given on opening wins over the default. The second opening replaces the report in
    // the slot, and Ledger must not carry over into it.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Groups.rpt")), {QStringLiteral("Ledger")});
    EXPECT_TRUE(module1::CurrentReport->render(env.db.cn()).pageText(0).startsWith(QStringLiteral("Ledger Page 1")));
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Groups.rpt")), {});
    EXPECT_TRUE(module1::CurrentReport->render(env.db.cn()).pageText(0).startsWith(QStringLiteral("Fixture Page 1")));
}

TEST(ReportEngine, TemplatesThatAreNotValidSayWhy)
{
    struct Case {
        const char *json;
        const char *says;
    };
    // One mistake of each kind: text that is no JSON, an unknown parameter type, a query bound to
    // an undeclared parameter, and a section of a missing group. Group numbers start at zero, so
    // without a groups list even 0 is out of range.
    const Case cases[] = {
        {"{ not json", "not valid"},
        {R"({"parameters": [{"name": "@X", "type": "money"}]})", "unknown parameter type \"money\""},
        {R"({"source": {"query": "SELECT 1", "bind": ["@Missing"]}})", "binds \"@Missing\""},
        {R"({"sections": [{"kind": "groupHeader", "group": 0}]})", "names group 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            orl::report::Report::fromJson(c.json, QStringLiteral("T.rpt"));
            ADD_FAILURE() << "accepted";
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("T.rpt")));
        }
    }
}

TEST(ReportEngine, CsvQuotingDoublesInnerQuotes)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // Quotes are added when a field has a comma, a quote or a line break, and inner quotes are
    // doubled. Plain and empty text stay bare.
    const Case cases[] = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(orl::report::csvField(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
    // In Windows-1252 the letter Ñ is the byte D1, the euro sign 80 and the curly quotes 93 and
    // 94. The Chinese character has no place in that code page and becomes a question mark.
    EXPECT_EQ(orl::report::toWindows1252(QStringLiteral("Ñ € “x” \u4e00")), QByteArray("\xD1 \x80 \x93x\x94 ?"));
}

TEST(ReportEngine, PrePrintedFormsPutOneBandOnEachLandscapePage)
{
    ReportEnv env;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Checks.rpt")), {QStringLiteral("A")});
    const orl::report::Document doc = module1::CurrentReport->render(env.db.cn());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.landscape);
    EXPECT_EQ(doc.pageWidth, 200);
    EXPECT_EQ(doc.pageHeight, 90);
    EXPECT_EQ(doc.pageText(0), QStringLiteral("01/05/2026\nAlpha one 123.45"));
    EXPECT_EQ(doc.pageText(1), QStringLiteral("01/06/2026\nAlpha two 1.00"));
    // Every object stands where the form has its box.
    const auto &e = doc.pages[1].elements;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].rect, QRectF(150, 10, 40, 6));
    EXPECT_EQ(e[2].rect, QRectF(150, 25, 40, 6));
    EXPECT_EQ(e[2].align & Qt::AlignRight, Qt::AlignRight);

    const QString pdf = env.outPath(QStringLiteral("checks.pdf"));
    orl::report::exportPdf(doc, pdf);
    const QByteArray bytes = readAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // /Count in a PDF page tree is the number of pages, here the two of the document.
    EXPECT_TRUE(bytes.contains("/Count 2"));
}

// Creates the folders, then writes the file, which closes on return so that the caller can read it
// at once. Truncate lets the same path be written again with a shorter text. A failed ASSERT
// leaves this helper but not the calling test.
void writeTemplate(const QString &path, const QByteArray &json)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(json);
}

TEST(ReportEngine, ATemplateExtendsItsBaseAndOverridesNamedObjects)
{
    ReportEnv env;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Reports/Base.rpt"));
    writeTemplate(base, R"({
      "title": "Base title",
      "tables": [ { "name": "Fix", "location": "ACCOUNTING.dbo.tbRptFix" } ],
      "source": { "query": "SELECT Name, Amount FROM {Fix} WHERE Code = 'A' ORDER BY Name" },
      "sections": [
        { "kind": "reportHeader", "height": 6, "objects": [
          { "type": "text", "name": "Heading", "x": 0, "y": 0, "w": 100, "h": 5, "text": "{summary.title}: base",
            "font": { "bold": true } },
          { "type": "subreport", "name": "Inner", "x": 0, "y": 6, "w": 100, "report": {
            "sections": [ { "kind": "reportHeader", "height": 5, "objects": [
              { "type": "text", "name": "InnerText", "x": 0, "y": 0, "w": 100, "h": 5, "text": "inner base" } ] } ] } } ] },
        { "kind": "detail", "height": 5, "objects": [
          { "type": "field", "name": "Value", "x": 0, "y": 0, "w": 60, "h": 5, "field": "Name" } ] }
      ]
    })");
    // Beside its base, and in a site folder that has only the variant.
    const QByteArray variant = R"({
      "extends": "base.RPT",
      "title": "Variant title",
      "objects": {
        "Heading": { "text": "{summary.title}: variant", "font": null },
        "InnerText": { "text": "inner variant" },
        "Value": { "field": "Amount", "format": "money" }
      }
    })";
    // The same variant goes to two places. In Reports its base lies beside it; Reports_S has no
    // base, so there it must come from the folder list given to open.
    writeTemplate(dir.filePath(QStringLiteral("Reports/Variant.rpt")), variant);
    writeTemplate(dir.filePath(QStringLiteral("Reports_S/Variant.rpt")), variant);
    for (const QString &path : {dir.filePath(QStringLiteral("Reports/Variant.rpt")),
                                dir.filePath(QStringLiteral("Reports_S/Variant.rpt"))}) {
        SCOPED_TRACE(path.toStdString());
        // The site folder is searched along with the general one. The variant asks for base.RPT
        // while the file is Base.rpt, so the lookup has to ignore case.
        const auto r = orl::report::Report::open(path, {dir.filePath(QStringLiteral("Reports_S")),
                                                        dir.filePath(QStringLiteral("Reports"))});
        EXPECT_EQ(r->fileName(), QStringLiteral("Variant.rpt"));
        const orl::report::Document doc = r->render(env.db.cn());
        // Objects are found by name, even InnerText inside the subreport. {summary.title} takes
        // the variant's title, the null font drops the base's bold, and Value now prints Amount as
        // money. Query, tables and positions still come from the base.
        EXPECT_EQ(doc.text(), QStringLiteral("Variant title: variant\ninner variant\n123.45\n1.00"));
        EXPECT_FALSE(doc.pages[0].elements[0].bold);
    }
    // The base itself is unchanged.
    EXPECT_EQ(orl::report::Report::open(base)->render(env.db.cn()).text(),
              QStringLiteral("Base title: base\ninner base\nAlpha one\nAlpha two"));

    struct Case {
        const char *json;
        const char *says;
    };
    // The loop writes each text to Loop.rpt, so the last case extends itself. The second is
    // refused although its path leads to an existing file: a base is named by its bare file name.
    const Case cases[] = {
        {R"({"extends": "Missing.rpt"})", "extends \"Missing.rpt\", which is not found"},
        {R"({"extends": "../Reports/Base.rpt"})", "which is no template file name"},
        {R"({"extends": "Base.rpt", "objects": {"Nothing": {"text": "x"}}})", "overrides \"Nothing\", which its base does not have"},
        {R"({"extends": "Loop.rpt"})", "which extends it in turn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        writeTemplate(dir.filePath(QStringLiteral("Reports/Loop.rpt")), c.json);
        try {
            orl::report::Report::open(dir.filePath(QStringLiteral("Reports/Loop.rpt")));
            ADD_FAILURE() << "accepted";
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("Loop.rpt")));
        }
    }
}

// "date:short" and "date:long" print a date in the regional settings' own
// order and words: the short date with its four-digit year, the long date
// without its weekday; the spreadsheet keeps the same date.
TEST(ReportEngine, RegionalDateFormatsFollowTheLocale)
{
    struct Case {
        QLocale locale;
        const char *shortDate, *longDate;
    };
    // 5 July 2024 was a Friday, a word the long dates leave out. Day and month differ, so a
    // swapped order would show.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "7/5/2024", "July 5, 2024"},
        {QLocale(QLocale::French, QLocale::France), "05/07/2024", "5 juillet 2024"},
        {QLocale(QLocale::German, QLocale::Germany), "05.07.2024", "5. Juli 2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        for (const QVariant &value : {QVariant(QStringLiteral("2024-07-05")), QVariant(QStringLiteral("2024-07-05 13:45:00")),
                                      QVariant(QDate(2024, 7, 5))}) {
            EXPECT_EQ(orl::report::formatValue(value, orl::report::ValueFormat::parse(QStringLiteral("date:short")), c.locale),
                      QString::fromUtf8(c.shortDate));
            EXPECT_EQ(orl::report::formatValue(value, orl::report::ValueFormat::parse(QStringLiteral("date:long")), c.locale),
                      QString::fromUtf8(c.longDate));
        }
        // typedValue returns the date itself although the long format is asked for, so a
        // spreadsheet can store a date and not words.
        EXPECT_EQ(orl::report::typedValue(QStringLiteral("2024-07-05"), orl::report::ValueFormat::parse(QStringLiteral("date:long")),
                                          c.locale),
                  QVariant(QDate(2024, 7, 5)));
    }
    // A fixed pattern stays as written.
    EXPECT_EQ(orl::report::formatValue(QStringLiteral("2024-07-05"), orl::report::ValueFormat::parse(QStringLiteral("date:MM/dd/yyyy")),
                                       QLocale(QLocale::French, QLocale::France)),
              QStringLiteral("07/05/2024"));
}

// Dates and times from the database's text print as the locale prints that
// wall-clock time, under every locale; the reading of the database's forms
// agrees with the general one.
TEST(ReportEngine, DatabaseDateTextsPrintAsTheLocaleFormatsThem)
{
    // Unusual letter runs such as yyy, MMMMM and hhh and the mixed-case Ap are included on
    // purpose: formatValue has to split them just as QLocale does.
    const char *patterns[] = {"h:mm:ss AP", "hh:mm ap", "H:mm:ss.zzz", "h:m:s a", "HH:mm:ss.z", "dddd, MMMM d, yyyy",
                              "ddd MMM dd yy", "MM/dd/yyyy h:mm AP", "d.M.yyyy", "yyy-M", "h:mm Ap",
                              "MMMMM ddddd", "hhh", "zz"};
    // Midnight and noon cover the turns of the twelve-hour clock; the other texts add a leap day,
    // a T separator and surrounding blanks.
    const char *texts[] = {"2026-03-01 09:15:00.000", "2026-12-31 23:59:59.999", "2026-01-05", "2024-02-29 00:00:00",
                           "2025-07-04 12:00", "2025-07-04T13:07:08.050", " 2026-03-01 00:05:09 "};
    for (const QLocale &l : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::English, QLocale::UnitedKingdom),
                             QLocale(QLocale::French, QLocale::France)})
        for (const char *pattern : patterns)
            for (const char *text : texts) {
                SCOPED_TRACE(l.name().toStdString() + " " + pattern + " " + text);
                const QDateTime general = orl::report::readDateTime(QString::fromLatin1(text));
                ASSERT_TRUE(general.isValid());
                // Qt itself supplies the expected text. UTC has no daylight saving time, so a
                // wall-clock time that the machine's own zone skips in spring is still printed
                // unchanged.
                const QString expected = l.toString(QDateTime(general.date(), general.time(), Qt::UTC),
                                                    QString::fromLatin1(pattern));
                EXPECT_EQ(orl::report::formatValue(QString::fromLatin1(text),
                                                   orl::report::ValueFormat::parse(QStringLiteral("datetime:") +
                                                                                   QString::fromLatin1(pattern)),
                                                   l),
                          expected);
            }

    struct Case {
        const char *text;
        QDateTime expected;
    };
    // Seconds may be missing after a blank but not after a T. 30 February and hour 24 are refused
    // rather than rolled over to the next day. A bare date means the start of that day, and
    // 2:05:09 PM is read as 14:05:09.
    const Case cases[] = {
        {"2026-03-01 09:15:00.000", QDateTime(QDate(2026, 3, 1), QTime(9, 15))},
        {"2026-03-01 09:15:07", QDateTime(QDate(2026, 3, 1), QTime(9, 15, 7))},
        {"2026-03-01 09:15", QDateTime(QDate(2026, 3, 1), QTime(9, 15))},
        {"2026-03-01T09:15:07.250", QDateTime(QDate(2026, 3, 1), QTime(9, 15, 7, 250))},
        {"2026-03-01", QDate(2026, 3, 1).startOfDay()},
        {"03/01/2026 2:05:09 PM", QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9))},
        {"2026-02-30", QDateTime()},
        {"2026-03-01 24:00:00", QDateTime()},
        {"2026-03-01T09:15", QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orl::report::readDateTime(QString::fromLatin1(c.text)), c.expected);
        // DateReading reads the same texts a second way and must accept and refuse the same ones.
        // Date and time are compared for valid readings only.
        const orl::report::DateReading r = orl::report::DateReading::of(QString::fromLatin1(c.text));
        EXPECT_EQ(r.valid, c.expected.isValid());
        if (r.valid) {
            EXPECT_EQ(r.date, c.expected.date());
            EXPECT_EQ(r.time, c.expected.time());
        }
    }
}

} // namespace orltest_ReportEngineTest

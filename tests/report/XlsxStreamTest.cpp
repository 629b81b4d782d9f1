// The workbook the program writes row by row holds, part for part, the XML
// libxlsxwriter writes in its constant-memory mode for the same cells: the
// texts and their escapes, the numbers as printed, the formats numbered as
// the cells show them, the widths, the range, and the cells a sheet leaves
// out.
#include "report/ZipRead.h"
#include "platform/report/XlsxStream.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <string>
#include <vector>

namespace {

struct Style {
    std::string numFormat;
    bool bold;
};
// Rows and columns count from zero. Both writers read utf8 only when text is true and number only
// when it is false.
struct In {
    std::uint32_t row, column;
    int style;   // into kStyles, -1 the default
    bool text;
    std::string utf8;
    double number = 0;
};

// Cells name formats by index, so the order matters. Entries 1 and 2 differ only in bold and must
// still come out as two formats. No cell uses entry 4, and entry 7 is only on a cell that is
// written over, so both try how formats without a visible cell are numbered.
const std::vector<Style> kStyles{{"", true},         {"#,##0.00", false}, {"#,##0.00", true}, {"#,##0", false},
                                 {"#,##0.000", false}, {"dddd, mmmm d, yyyy", true}, {"h:mm:ss AM/PM", false},
                                 {"0.0000", false},   {"\"Day\" d & <m>", false}};

std::vector<In> cells()
{
    auto text = [](std::uint32_t r, std::uint32_t c, int s, std::string t) { return In{r, c, s, true, std::move(t)}; };
    auto num = [](std::uint32_t r, std::uint32_t c, int s, double v) { return In{r, c, s, false, {}, v}; };
    // Both writers get the number made here, so comparing the files checks how a day number is
    // printed, not how it is worked out.
    auto day = [&](std::uint32_t r, std::uint32_t c, int s, int y, int m, int d, int h, int mi, double sec) {
        return num(r, c, s, orl::report::XlsxStream::dayNumber(y, m, d, h, mi, sec));
    };
    // The text "_x0041_" already has the shape of the escape used for control characters. The
    // literal with \x7f is split because the b after it would otherwise be read as another hex
    // digit.
    std::vector<In> v{
        text(1, 1, -1, "plain"), text(1, 3, 0, " lead"), text(1, 4, -1, "trail "), text(1, 5, -1, "a&b<c>d\"e'f"),
        text(2, 0, -1, "ctl\x01x\x1f\ty\nz\r"), text(2, 2, -1, "Mu\xc3\xb1oz \xe2\x82\xac \xf0\x9f\x98\x80"),
        text(2, 3, -1, "\tx"), text(2, 4, 1, "x\n"), text(2, 5, -1, "_x0041_"), text(2, 6, -1, "a\x7f" "b\x0b"),
        // Out of column order, a column written twice (the last is kept), a
        // text too long for a cell and an empty one (both left out), and a
        // format shown only by a cell that was replaced.
        num(4, 4, 5, 45292.5), text(4, 1, 7, "first"), text(4, 1, -1, "second"),
        text(4, 2, 3, std::string(40000, 'a')), text(4, 3, 3, ""), text(4, 6, -1, std::string(32767, 'b')),
        day(5, 0, 6, 2024, 1, 1, 7, 0, 0), day(5, 1, 5, 1900, 3, 1, 12, 0, 0), day(5, 2, 6, 1899, 12, 31, 0, 0, 0),
        day(5, 3, 6, 1800, 6, 1, 0, 0, 0), day(5, 4, 8, 2025, 12, 31, 23, 59, 59),
        // A row of nothing the sheet keeps writes no row.
        text(7, 0, -1, ""),
        text(1048575, 2, -1, "last row"), text(1048576, 0, -1, "past the last row"), text(9, 16384, -1, "past the last column"),
    };
    const double numbers[] = {0, -0.0, 1234.5, -1234.56, 0.1 + 0.2, 1e20, 1e-7, 123456789012.34, 1.0 / 3, 99999999999999.99, 2.5e15};
    // Every fourth number has no format and the rest rotate through entries 1 to 3: i = 0 gives
    // -1, i = 1 gives 2, i = 2 gives 3, i = 3 gives 1.
    for (int i = 0; i < int(std::size(numbers)); ++i)
        v.push_back(num(3, std::uint32_t(i), i % 4 == 0 ? -1 : i % 3 + 1, numbers[i]));
    // The numbers of row 3 were appended last, while both writers take rows in rising order. The
    // sort must be stable: in row 4 "first" has to stay before "second" for the later one to win.
    std::stable_sort(v.begin(), v.end(), [](const In &a, const In &b) { return a.row < b.row; });
    return v;
}

const std::vector<int> kWidths{10, -1, 60, 8, 13, 9, 30};

void writeByLibrary(const std::string &path)
{
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row in memory and puts texts into the sheet
    // itself, not into a shared string table.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Report");
    std::vector<lxw_format *> formats;
    for (const Style &s : kStyles) {
        lxw_format *f = workbook_add_format(wb);
        if (!s.numFormat.empty())
            format_set_num_format(f, s.numFormat.c_str());
        if (s.bold)
            format_set_bold(f);
        formats.push_back(f);
    }
    // Results are ignored because some cells are meant to be refused, such as the text of 40000
    // characters. Column 16384 still fits the 16 bits of lxw_col_t, so it reaches the library as a
    // column past the end instead of wrapping round.
    for (const In &c : cells()) {
        lxw_format *f = c.style < 0 ? nullptr : formats[size_t(c.style)];
        if (c.text) {
            // For an empty text with a format, as at row 4, column 3, the library would write a
            // blank formatted cell.
            if (!c.utf8.empty())
                worksheet_write_string(ws, c.row, lxw_col_t(c.column), c.utf8.c_str(), f);
        } else {
            worksheet_write_number(ws, c.row, lxw_col_t(c.column), c.number, f);
        }
    }
    for (size_t c = 0; c < kWidths.size(); ++c)
        if (kWidths[c] >= 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), kWidths[c], nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

void writeByStream(const QString &path, bool used, std::uint32_t r0, std::uint32_t c0, std::uint32_t r1, std::uint32_t c1)
{
    orl::report::XlsxStream sheet(path);
    std::vector<int> styles;
    for (const Style &s : kStyles)
        styles.push_back(sheet.style(s.numFormat, s.bold));
    sheet.begin(used, r0, c0, r1, c1, kWidths);
    // Each Cell only points into the strings held here, so this list must stay alive and unchanged
    // until row() has returned.
    const std::vector<In> in = cells();
    std::vector<orl::report::XlsxStream::Cell> row;
    for (size_t i = 0; i < in.size();) {
        const std::uint32_t r = in[i].row;
        row.clear();
        // Only this inner loop moves i on, and its first pass always matches, so the outer loop
        // cannot stall. The six cells of row 4 go into one call as written, in columns 4, 1, 1, 2,
        // 3, 6.
        for (; i < in.size() && in[i].row == r; ++i) {
            orl::report::XlsxStream::Cell c;
            c.column = in[i].column;
            c.style = in[i].style < 0 ? -1 : styles[size_t(in[i].style)];
            if (in[i].text) {
                c.kind = orl::report::XlsxStream::Cell::Text;
                c.utf8 = in[i].utf8.data();
                c.size = in[i].utf8.size();
            } else {
                c.number = in[i].number;
            }
            row.push_back(c);
        }
        sheet.row(r, row);
    }
    sheet.finish();
}

const char *const kParts[] = {"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml",
                              "xl/workbook.xml", "xl/theme/theme1.xml", "xl/styles.xml", "docProps/app.xml"};

void expectSameParts(const QString &mine, const QString &library)
{
    for (const char *part : kParts) {
        SCOPED_TRACE(part);
        const QByteArray a = orltest::zipMember(mine, QString::fromLatin1(part));
        // A part missing from both files would read as empty twice and compare equal, so it must
        // be caught here.
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a.toStdString(), orltest::zipMember(library, QString::fromLatin1(part)).toStdString());
    }
    // The stamp of its making aside, the properties are the library's too.
    static const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ"));
    const QString core = QString::fromUtf8(orltest::zipMember(mine, QStringLiteral("docProps/core.xml")));
    // The comparison below removes the stamps and would pass without one, so its presence is
    // checked on its own.
    EXPECT_TRUE(core.contains(stamp)) << core.toStdString();
    EXPECT_EQ(QString(core).replace(stamp, QString()).toStdString(),
              QString::fromUtf8(orltest::zipMember(library, QStringLiteral("docProps/core.xml"))).replace(stamp, QString()).toStdString());
}

} // namespace

TEST(XlsxStream, WritesThePartsTheLibraryWritesForTheSameCells)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("library.xlsx")), mine = dir.filePath(QStringLiteral("mine.xlsx"));
    writeByLibrary(library.toStdString());
    // A2 to K1048576: the cell of the last row is kept, what lies past the
    // sheet is not.
    writeByStream(mine, true, 1, 0, 1048575, 10);
    expectSameParts(mine, library);
    EXPECT_TRUE(orltest::zipMember(mine, QStringLiteral("xl/sharedStrings.xml")).isEmpty());
}

TEST(XlsxStream, AnEmptySheetIsTheLibrarysEmptySheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("library.xlsx")), mine = dir.filePath(QStringLiteral("mine.xlsx"));
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(library.toUtf8().constData(), &options);
        workbook_add_worksheet(wb, "Report");
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    {
        // The block ends the stream's life before the file is read back.
        orl::report::XlsxStream sheet(mine);
        sheet.begin(false, 0, 0, 0, 0, {});
        sheet.finish();
    }
    expectSameParts(mine, library);
}

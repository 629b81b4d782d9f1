// The program's own PDF writer: the texts a reader extracts, where they
// stand in their boxes, a cross-reference table that points at its objects,
// and Qt's writer for the texts the standard fonts cannot draw.
#include "report/ExportRead.h"
#include "report/ReportTestEnv.h"
#include "platform/report/Export.h"
#include "platform/report/Render.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace orltest_PdfWriterTest {

using namespace orltest;
using orl::report::Document;
using orl::report::Element;

// Rectangles are in millimetres from the page's top left corner. The placing test works out its
// text width from the 9 points set here, so the two must change together.
Element text(const QString &t, const QRectF &rect, int align = Qt::AlignLeft, bool wrap = false)
{
    Element e;
    e.kind = Element::Text;
    e.rect = rect;
    e.text = t;
    e.family = QStringLiteral("Sans Serif");
    e.pointSize = 9;
    e.align = int(Qt::AlignVCenter) | align;
    e.wrap = wrap;
    return e;
}

// A line or box to stand among the texts; it must add no run to what pdfText reads.
Element shape(Element::Kind kind, const QRectF &rect)
{
    Element e;
    e.kind = kind;
    e.rect = rect;
    e.penWidth = 0.3;
    return e;
}

// Empty when the file cannot be opened, so the checks on its content fail instead.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every object the cross-reference table lists begins where it says.
void expectXrefPointsAtObjects(const QByteArray &pdf)
{
    // The table is read here without Pdf, whose dict searches forward from the offset and would
    // accept one that is slightly too small.
    const qsizetype sx = pdf.lastIndexOf("startxref");
    ASSERT_GE(sx, 0);
    const qsizetype xref = pdf.mid(sx + 9, 24).trimmed().split('\n').value(0).toLongLong();
    ASSERT_EQ(pdf.mid(xref, 5), QByteArray("xref\n"));
    const QList<QByteArray> head = pdf.mid(xref + 5, pdf.indexOf('\n', xref + 5) - xref - 5).split(' ');
    const int count = head.value(1).toInt();
    ASSERT_GT(count, 4);
    qsizetype at = pdf.indexOf('\n', xref + 5) + 1 + 20;   // past the free entry
    for (int n = 1; n < count; ++n, at += 20) {
        const qsizetype offset = pdf.mid(at, 10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(n) + " 0 obj")) << "object " << n;
    }
    // After the loop, at stands just past the last entry, so this holds only if the count is right
    // and each entry is 20 bytes long.
    EXPECT_TRUE(pdf.mid(at).startsWith("trailer"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}

// The second page repeats the first, so both must read the same, and the runs must follow the
// order of the elements. The first text holds parentheses and a backslash, which have a meaning of
// their own in a PDF string.
TEST(PdfExport, TextsComeOutAsTheyAreDrawnWithLinesAndBoxes)
{
    QTemporaryDir dir;
    Document doc;
    orl::report::Page page;
    page.elements = {
        text(QStringLiteral("Cash (petty) \\ fund"), QRectF(10, 20, 80, 5)),
        shape(Element::Line, QRectF(10, 26, 180, 0)),
        text(QStringLiteral("Se\u00f1or \u00d1o\u00f1o \u2013 \u20ac12 \u201cpaid\u201d"), QRectF(100, 30, 60, 5),
             Qt::AlignRight),
        text(QStringLiteral("A long name that cannot fit in so small a box"), QRectF(10, 40, 20, 5)),
        shape(Element::Box, QRectF(10, 50, 60, 30)),
        text(QStringLiteral("one two three four five six seven eight nine ten"), QRectF(12, 52, 25, 20), Qt::AlignLeft,
             true),
    };
    doc.pages = {page, page};
    const QString path = dir.filePath(QStringLiteral("own.pdf"));
    orl::report::exportPdf(doc, path);
    const QByteArray bytes = fileBytes(path);
    ASSERT_TRUE(bytes.startsWith("%PDF-1.4"));
    EXPECT_TRUE(bytes.contains("/BaseFont /Helvetica")) << "written by the program's own writer";
    EXPECT_TRUE(bytes.contains("/Count 2"));
    expectXrefPointsAtObjects(bytes);

    const QStringList pages = pdfText(path).split(QStringLiteral("\n\f\n"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], pages[1]);
    const QStringList runs = pages[0].split(u'\n');
    // Three single texts and at least two wrapped lines; this also guards the indexes used below.
    ASSERT_GE(runs.size(), 5);
    EXPECT_EQ(runs[0], QStringLiteral("Cash (petty) \\ fund"));
    EXPECT_EQ(runs[1], QStringLiteral("Se\u00f1or \u00d1o\u00f1o \u2013 \u20ac12 \u201cpaid\u201d"));
    // The box is 20 mm wide, too narrow for the 45 characters, so the text must keep its start, be
    // cut short and end in an ellipsis.
    EXPECT_TRUE(runs[2].startsWith(QStringLiteral("A lo")) && runs[2].endsWith(QChar(0x2026)) && runs[2].size() < 20)
        << runs[2].toStdString();
    // The wrapped text: one run a line, nothing lost.
    const QStringList wrapped = runs.mid(3);
    EXPECT_GT(wrapped.size(), 1);
    // Joining with single blanks restores the text only if the lines break between words and carry
    // no blank at their ends.
    EXPECT_EQ(wrapped.join(u' '), QStringLiteral("one two three four five six seven eight nine ten"));
}

// Where a text of four digits (each 0.556 of the size wide in Helvetica)
// stands in its box: the point the text begins and its baseline.
TEST(PdfExport, TextsStandInTheirBoxesByTheirAlignment)
{
    QTemporaryDir dir;
    struct Case {
        int align;
        QRectF box;
    };
    // The last box ends at 285 of the page's 297 mm, which tries a place near the lower edge.
    const Case cases[] = {
        {Qt::AlignLeft, QRectF(10, 20, 40, 5)},
        {Qt::AlignRight, QRectF(60, 20, 40, 5)},
        {Qt::AlignHCenter, QRectF(110, 40, 40, 8)},
        {Qt::AlignRight, QRectF(150, 280, 36, 5)},
    };
    Document doc;
    orl::report::Page page;
    for (const Case &c : cases)
        page.elements.push_back(text(QStringLiteral("0000"), c.box, c.align));
    doc.pages = {page};
    const QString path = dir.filePath(QStringLiteral("places.pdf"));
    orl::report::exportPdf(doc, path);

    const pdfread::Pdf pdf(fileBytes(path));
    // The page's content, found through its page object.
    const qsizetype pageAt = pdf.data().indexOf("/Type /Page ");
    // The blank that ends the search text keeps "/Type /Pages" from matching.
    ASSERT_GE(pageAt, 0);
    // The slice ends at the first >>, so /Contents must stand before the end of any nested
    // dictionary.
    const QByteArray pageDict = pdf.data().mid(pageAt, pdf.data().indexOf(">>", pageAt) - pageAt);
    const QByteArray stream = pdf.stream(pdfread::Pdf::ref(pageDict, "Contents"));
    static const QRegularExpression td(QStringLiteral("([-0-9.]+) ([-0-9.]+) Td \\(0000\\) Tj"));
    auto it = td.globalMatch(QString::fromLatin1(stream));
    // Boxes are measured in millimetres from the top, the PDF in points from the bottom. The
    // digits are 4 * 0.556 * 9 = 20.016 points wide, so right-aligned in the box that ends at 100
    // mm they begin at 283.465 - 20.016 = 263.449.
    const double k = 72 / 25.4, top = 297 * k, width = 4 * 0.556 * 9;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("box at %1,%2").arg(c.box.x()).arg(c.box.y()).toStdString());
        // The matches are paired with the boxes by order alone, so the writer must draw the texts
        // in the order they were added.
        ASSERT_TRUE(it.hasNext());
        const auto m = it.next();
        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
        const double left = c.box.left() * k, right = c.box.right() * k;
        const double expected = c.align == Qt::AlignLeft    ? left
                                : c.align == Qt::AlignRight ? right - width
                                                            : (left + right - width) / 2;
        EXPECT_NEAR(x, expected, 0.02);
        // The baseline inside the box, below its middle as the digits stand
        // above it.
        EXPECT_LT(y, top - c.box.center().y() * k);
        EXPECT_GT(y, top - c.box.bottom() * k);
    }
    // A further match would mean that a text was drawn twice.
    EXPECT_FALSE(it.hasNext());
}

// A character the standard fonts lack is drawn by Qt's writer: from a
// document, and straight from a report, laid out again when the page that
// holds it comes.
TEST(PdfExport, TextsOutsideTheStandardFontsAreWrittenByQtsWriter)
{
    // The peso sign and the Greek letters have no place in the code page that winAnsi reads.
    const QString odd = QStringLiteral("Paid \u20b1500 to \u03a9\u03bc\u03ad\u03b3\u03b1");
    {
        QTemporaryDir dir;
        Document doc;
        orl::report::Page page;
        // One odd text decides for the whole document: the plain one beside it must not be written
        // in Helvetica either.
        page.elements = {text(QStringLiteral("Plain"), QRectF(10, 10, 80, 5)), text(odd, QRectF(10, 20, 80, 5))};
        doc.pages = {page};
        const QString path = dir.filePath(QStringLiteral("qt.pdf"));
        orl::report::exportPdf(doc, path);
        EXPECT_FALSE(fileBytes(path).contains("/BaseFont /Helvetica"));
        // Qt's writer runs each script on its own.
        EXPECT_EQ(pdfText(path).remove(u'\n'), QStringLiteral("Plain") + odd);
    }

    ReportEnv env;
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    // The row number is also the minute of the log time, so it must stay below 60. Row 55 puts the
    // odd text late in the log, at 07:55.
    for (int i = 0; i < 60; ++i)
        env.db.cn().Execute(QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                                           "VALUES ('U1', 'ACCOUNTING', ?, ?)"),
                            {i == 55 ? odd : QStringLiteral("Line %1").arg(i),
                             QStringLiteral("2026-03-01 07:%1:00.000").arg(i, 2, 10, QChar(u'0'))});
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("UserLogs.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("03-01-2026"),
                             QStringLiteral("03-01-2026"), QStringLiteral("U1")});
    const orl::report::Report &r = *module1::CurrentReport;
    const QString straight = env.outPath(QStringLiteral("straight.pdf")), held = env.outPath(QStringLiteral("held.pdf"));
    orl::report::exportPdf(r, env.db.cn(), straight);
    orl::report::exportPdf(r.render(env.db.cn()), held);
    const QString text = pdfText(straight);
    // Line breaks are taken out first, because the odd text mixes scripts and may be split into
    // several runs.
    EXPECT_TRUE(QString(text).remove(u'\n').contains(odd));
    // The page total must be right in the export that goes straight from the report too, and the
    // rows must fill two pages.
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of 2"))) << text.toStdString();
    // Both ways of exporting must give the same runs in the same order on the same pages.
    EXPECT_EQ(text, pdfText(held));
}

} // namespace orltest_PdfWriterTest

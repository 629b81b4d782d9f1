// The user log over several pages and days: its pages, its PDF's text, its
// CSV file and its workbook's cells are the ones recorded before the engine
// laid pages out as the rows arrive.
#include "report/ExportRead.h"
#include "report/Reference.h"
#include "report/ReportTestEnv.h"
#include "platform/report/Export.h"
#include "platform/report/Render.h"

#include <gtest/gtest.h>

using namespace orltest;


// Three days of one user's lines (the second day runs over two pages), with
// another user's lines and lines outside the range between them.
void userLogs(TestDb &db)
{
    // The seven texts are used in turn. They include a pipe, a thousands comma and quotation
    // marks, and the comma and the quotation marks are characters a CSV field has to escape.
    const char *acts[] = {"User Login | Brenvale", "Open AP", "Saved AP Voucher: %1", "Printed report : ReportAPVoucher.rpt",
                          "Edited Check Voucher: %1, amount 1,234.50", "Open GL \"Journal\"", "Exit | Brenvale"};
    // Counts every inserted line, those of U2 and those outside the range included. It picks the
    // text and fills in the voucher number, so adding or reordering a line changes all later texts
    // and with them the recorded references.
    int n = 0;
    auto add = [&](const QString &user, const QDateTime &when) {
        db.cn().Execute(QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                                       "VALUES (?, 'ACCOUNTING', ?, ?)"),
                        {user, QString::fromLatin1(acts[n % 7]).replace(QStringLiteral("%1"), QString::number(1000 + n)),
                         when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
        ++n;
    };
    // One second before the range the test asks for, so this line must not show in the report. The
    // line added last, at midnight after the third day, checks the other end.
    add(QStringLiteral("U1"), QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    const int perDay[] = {12, 70, 9};
    for (int day = 0; day < 3; ++day)
        for (int i = 0; i < perDay[day]; ++i) {
            // Lines are 397 seconds apart from 07:00. The longest day ends at i = 69, which is
            // 14:36:33; addSecs wraps at midnight, so a much larger count would put late lines at
            // the start of the same day.
            const QDateTime when(QDate(2026, 3, 1 + day), QTime(7, 0).addSecs(i * 397));
            add(QStringLiteral("U1"), when);
            // Gives U2 a line at the same moment as U1 for i = 3, 13, 23 and so on: one on the
            // first day, seven on the second and one on the third.
            if (i % 10 == 3)
                add(QStringLiteral("U2"), when);
        }
    add(QStringLiteral("U1"), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
}


// Takes one report through layout and all three export formats and compares each result with its
// reference file. The steps depend on order: the lines are inserted before the report is opened,
// and the stamp is fixed before anything is rendered.
TEST(RecordedExports, UserLogsPagesAndFilesAreTheRecordedOnes)
{
    ReportEnv env;
    // ReportPath searches below this folder, so it has to be set before the template is looked up.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    userLogs(env.db);
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("UserLogs.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("03-01-2026"),
                             QStringLiteral("03-03-2026"), QStringLiteral("U1")});
    orl::report::Report &r = *module1::CurrentReport;
    // Replaces the stamp the opener wrote, which holds the current date and time. Without this the
    // recorded text would differ on each run.
    r.SummaryComments = QStringLiteral("Printed by: Juan S. Dela Cruz; Print date: 3/4/2026 8:00:00 AM; VONMIR 3.0");

    const orl::report::Document doc = r.render(env.db.cn());
    ASSERT_EQ(doc.pageCount(), 3);
    QStringList tree;
    for (const auto &g : doc.groupTree)
        tree << QStringLiteral("%1 %2 %3").arg(g.level).arg(g.text).arg(g.page);
    // The form feed keeps the page text apart from the group tree, which follows with one "level
    // text page" line for each group.
    expectReference(QStringLiteral("UserLogs.txt"), doc.text() + QStringLiteral("\n\f\n") + tree.join(u'\n'));

    // Both passes write to the same paths, so each file has to be checked within the pass that
    // wrote it.
    const QString pdf = env.outPath(QStringLiteral("logs.pdf")), csv = env.outPath(QStringLiteral("logs.csv")),
                  xlsx = env.outPath(QStringLiteral("logs.xlsx"));
    // From the laid-out document, and straight from the report.
    for (const bool straight : {false, true}) {
        SCOPED_TRACE(straight ? "straight" : "document");
        if (straight) {
            orl::report::exportPdf(r, env.db.cn(), pdf);
            orl::report::exportCsv(r, env.db.cn(), csv);
            orl::report::exportXlsx(r, env.db.cn(), xlsx);
        } else {
            orl::report::exportPdf(doc, pdf);
            orl::report::exportCsv(doc, csv);
            orl::report::exportXlsx(doc, xlsx);
        }
        // The PDF and the workbook are compared through their extracted text and cells, not byte
        // by byte. An ASSERT that fails inside expectReference leaves only that helper, so the
        // other formats are still checked. When references are recorded anew, the straight pass
        // runs last and its output is what stays.
        expectReference(QStringLiteral("UserLogs.pdf.txt"), pdfText(pdf));
        expectReference(QStringLiteral("UserLogs.csv"), readText(csv));
        expectReference(QStringLiteral("UserLogs.xlsx.txt"), xlsxCells(xlsx));
    }
}

// A workbook too long to hold is written row by row: the same cells, formats
// and widths as the one the document gives.
TEST(RecordedExports, ALongWorkbookIsWrittenRowByRowWithTheSameCells)
{
    // The activity text is an SQL expression over the line number i. Numbers divisible by 3 get a
    // comma in the text, so the CSV comparison at the end covers fields with and without one.
    ReportEnv env;
    const orl::report::Report *opened =
        marchUserLogs(env, QStringLiteral("'Line ' || i || CASE i % 3 WHEN 0 THEN ', with a comma' ELSE '' END"));
    ASSERT_TRUE(opened);
    const orl::report::Report &r = *opened;
    const orl::report::Document doc = r.render(env.db.cn());
    // Guards the premise of the test: with no more rows than this limit, the export from the
    // report would have no reason to write row by row.
    ASSERT_GT(doc.rows.size(), size_t(orl::report::kXlsxRowsInMemory));

    const QString held = env.outPath(QStringLiteral("held.xlsx")), rowByRow = env.outPath(QStringLiteral("rows.xlsx"));
    orl::report::exportXlsx(doc, held);
    orl::report::exportXlsx(r, env.db.cn(), rowByRow);
    // Shows that the two files really were written in different ways: the held workbook keeps its
    // texts in the shared strings part, while the other has no such content.
    EXPECT_TRUE(zipMember(held, QStringLiteral("xl/sharedStrings.xml")).contains("Line 5999"));
    EXPECT_TRUE(zipMember(rowByRow, QStringLiteral("xl/sharedStrings.xml")).isEmpty());
    const QString cells = xlsxCells(held);
    // Makes sure that the comparison below is not between two empty results. 5999 leaves remainder
    // 2 when divided by 3, so its text has no comma part and ends right after the number.
    EXPECT_TRUE(cells.contains(QStringLiteral(" s Line 5999\n"))) << cells.right(300).toStdString();
    EXPECT_EQ(xlsxCells(rowByRow), cells);
    // The used range and the columns before the rows, as in the held one.
    auto head = [](const QString &path) {
        const QByteArray sheet = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Cuts the sheet off where the cell data starts, leaving the used range and the column
        // widths, which xlsxCells would not be enough to compare.
        return sheet.left(sheet.indexOf("<sheetData")).toStdString();
    };
    EXPECT_NE(head(rowByRow).find("<dimension ref=\"A1:D"), std::string::npos) << head(rowByRow);
    EXPECT_EQ(head(rowByRow), head(held));

    const QString csvHeld = env.outPath(QStringLiteral("held.csv")), csvStraight = env.outPath(QStringLiteral("rows.csv"));
    orl::report::exportCsv(doc, csvHeld);
    orl::report::exportCsv(r, env.db.cn(), csvStraight);
    // Compares the raw bytes, so the byte-order mark and the line ends have to agree as well.
    EXPECT_EQ(readFile(csvStraight), readFile(csvHeld));
}

// Times are the spreadsheet's day numbers with the seconds whole, for times
// before 1970 and with milliseconds too, straight from the report and from
// the document.
TEST(RecordedExports, WorkbookTimesAreDayNumbersBeforeAndAfter1970)
{
    ReportEnv env;
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    // The two middle times lie 250 milliseconds either side of midnight at the start of 1970.
    // Cutting -250 ms towards zero would move the first of them into the next day. The times
    // ascend because the results are compared by position.
    const QStringList times{QStringLiteral("1900-03-01 12:00:00.000"), QStringLiteral("1969-12-31 00:00:00.000"),
                            QStringLiteral("1969-12-31 23:59:59.750"), QStringLiteral("1970-01-01 00:00:00.250"),
                            QStringLiteral("2026-03-01 07:15:42.999")};
    for (const QString &t : times)
        env.db.cn().Execute(QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                                           "VALUES ('U1', 'ACCOUNTING', 'Open AP', ?)"),
                            {t});
    // The range starts on the day of the first time and ends on the day of the last, so all five
    // lines are in the report.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("UserLogs.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("03-01-1900"),
                             QStringLiteral("03-01-2026"), QStringLiteral("U1")});
    const orl::report::Report &r = *module1::CurrentReport;
    // Days from 1899-12-30: the spreadsheet counts 1900-02-29, which never was.
    QList<double> expected;
    for (const QString &t : times) {
        const QDateTime when = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // The integer division by 1000 drops the milliseconds before the fraction of the day is
        // taken. 1900-03-01 12:00 gives 61.5, and 07:15:42.999 counts as 26142 seconds.
        expected << double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 1000 / 86400.0;
    }

    const QString straight = env.outPath(QStringLiteral("times.xlsx")), held = env.outPath(QStringLiteral("held-times.xlsx"));
    orl::report::exportXlsx(r, env.db.cn(), straight);
    orl::report::exportXlsx(r.render(env.db.cn()), held);
    for (const QString &path : {straight, held}) {
        SCOPED_TRACE(path.toStdString());
        QList<double> got;
        // Only cells with the time format are collected; the third space-separated part of such a
        // line is the stored number.
        for (const QString &line : xlsxCells(path).split(u'\n'))
            if (line.endsWith(QStringLiteral("[h:mm:ss AM/PM]")))
                got << line.section(u' ', 2, 2).toDouble();
        // Stops here on a different count, because the loop below uses the same index in both
        // lists and in the times.
        ASSERT_EQ(got.size(), expected.size()) << xlsxCells(path).toStdString();
        // The tolerance of 1e-9 days is under a tenth of a millisecond, so a quarter second left
        // in the value, about 2.9e-6 days, would fail.
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-9) << times[i].toStdString();
    }
}

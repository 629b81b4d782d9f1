// The viewer: the user log end to end (opened, shown, exported), the export
// of the export query, and the release of the report when it closes.
#include "report/ReportTestEnv.h"
#include "report/ZipRead.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include "platform/base/AppError.h"
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_ReportViewerTest {

using namespace orltest;

// Drives the report viewer from opening to closing and checks its window, exports, paging and
// refusals. A report is put into CurrentReport, the expected dialogs are queued on a UiDriver, and
// ShowReportViewer then runs the viewer modally while the queued handlers act on it. Closing
// empties CurrentReport, so each showing needs its report opened anew. The paging tests use a
// ReportViewPane or a viewer object directly, to stop the layout after the first page. The helper
// below inserts the log rows that the user log tests print.
void addLog(TestDb &db, const char *user, const char *when, const char *activity)
{
    db.cn().Execute(QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                                   "VALUES (?, 'ACCOUNTING', ?, ?)"),
                    {QString::fromLatin1(user), QString::fromLatin1(activity), QString::fromLatin1(when)});
}

// A preview is titled by the caption its opener names, else by its report's
// own title: a caller naming none leaves no window titled by the program alone.
TEST(ReportViewer, APreviewIsTitledByItsReport)
{
    ReportEnv env;
    // This has to follow the construction of ReportEnv, which points the program folder at the
    // fixtures; here the program's own UserLogs.rpt is wanted. The destructor of ReportEnv resets
    // the folder.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    struct Case {
        const char *caption, *title;
    } cases[] = {{"", "User Logs"}, {"Logs of March", "Logs of March"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Opened inside the loop because closing the viewer of the previous pass released its
        // report. No log rows exist here; the viewer still opens.
        module1::OpenMainReport(module1::ReportPath(QStringLiteral("UserLogs.rpt")),
                                {module1::Company, module1::Address1, QStringLiteral("03-01-2026"),
                                 QStringLiteral("03-02-2026"), QStringLiteral("U1")});
        UiDriver ui;
        QString title;
        ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
            // The title is read while the window is open and compared after ShowReportViewer has
            // returned.
            title = d->windowTitle();
            d->reject();
        });
        module1::ShowReportViewer(QString::fromLatin1(c.caption));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(title, QString::fromLatin1(c.title));
    }
}

TEST(ReportViewer, UserLogsOpenedShownAndExported)
{
    ReportEnv env;
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    // Three of the six lines may print. The first lies one second before the range, the last on
    // the day after it, and one belongs to U2. Both lines outside the range have the word range in
    // their activity, which the text check further down looks for.
    addLog(env.db, "U1", "2026-02-28 23:59:59.000", "Before the range");
    addLog(env.db, "U1", "2026-03-01 09:15:00.000", "Open AP");
    addLog(env.db, "U1", "2026-03-01 09:20:30.000", "Saved AP Voucher: 000123");
    addLog(env.db, "U2", "2026-03-01 10:00:00.000", "Someone else");
    addLog(env.db, "U1", "2026-03-02 17:45:10.000", "Exit | Brenvale");
    addLog(env.db, "U1", "2026-03-03 08:00:00.000", "After the range");

    const QString path = module1::ReportPath(QStringLiteral("UserLogs.rpt"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/reports/UserLogs.rpt"))) << path.toStdString();
    // The values go in the order of the template's parameters: company, address, first day, last
    // day, user. The last day counts in full, as its line of 17:45:10 has to print.
    module1::OpenMainReport(path, {module1::Company, module1::Address1, QStringLiteral("03-01-2026"),
                                   QStringLiteral("03-02-2026"), QStringLiteral("U1")});

    const QString xlsx = env.outPath(QStringLiteral("logs.xlsx"));
    const QString pdf = env.outPath(QStringLiteral("logs.pdf"));
    const QString csv = env.outPath(QStringLiteral("logs.csv"));
    QString text;
    int pages = 0;
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("User Logs.rpt"));
        EXPECT_TRUE(v->CRViewer1->groupTreeShown());
        EXPECT_TRUE(v->CRViewer1->groupTreeEnabled());
        // The CSV menu stays hidden because the call below passes false and an empty query for the
        // export.
        EXPECT_FALSE(v->mnuCSV->isVisible());
        EXPECT_TRUE(v->mnu_export->isVisible());
        EXPECT_EQ(v->CRViewer1->zoom(), 100);
        const QTreeWidget *tree = v->CRViewer1->groupTree();
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("March 1, 2026"));
        EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("March 2, 2026"));
        // Text and page count are copied out here, since the document belongs to the viewer and
        // the checks run after it has closed.
        text = v->CRViewer1->document().text();
        pages = v->CRViewer1->document().pageCount();
        // The three exports run one after another, so they take the three save dialogs queued
        // below in the same order: workbook, PDF, CSV.
        v->mnu_export_Click();
        v->CRViewer1->findChild<QAction *>(QStringLiteral("actExportPdf"))->trigger();
        v->CRViewer1->findChild<QAction *>(QStringLiteral("actExportCsv"))->trigger();
        d->reject();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(xlsx));
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(pdf));
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(csv));
    module1::ShowReportViewer(true, QStringLiteral("User Logs.rpt"), false, QString(), QString(), 100, false, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(module1::CurrentReport);

    const QStringList lines = text.split(u'\n');
    // An ASSERT, because the lines are indexed without a bounds check from here on.
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("Saint Orlan Hospital"));
    EXPECT_EQ(lines[1], QStringLiteral("12 Riverside Road"));
    EXPECT_EQ(lines[2], QStringLiteral("User Logs"));
    EXPECT_EQ(lines[3], QStringLiteral("From March 1, 2026 To March 2, 2026  -  User: U1"));
    EXPECT_EQ(lines[4], QStringLiteral("Time Employee Application Activity"));
    EXPECT_EQ(lines[5], QStringLiteral("Sunday, March 1, 2026"));
    EXPECT_EQ(lines[6], QStringLiteral("9:15:00 AM U1 ACCOUNTING Open AP"));
    EXPECT_EQ(lines[7], QStringLiteral("9:20:30 AM U1 ACCOUNTING Saved AP Voucher: 000123"));
    EXPECT_TRUE(lines.contains(QStringLiteral("5:45:10 PM U1 ACCOUNTING Exit | Brenvale")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total lines: 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Someone else")));
    EXPECT_FALSE(text.contains(QStringLiteral("range")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Printed by: Juan S. Dela Cruz; Print date: ")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Page 1 of 1")));
    // Showing the report and exporting it three times leaves one log entry in total, not one per
    // export.
    EXPECT_EQ(env.db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Printed report : UserLogs.rpt'")),
              QStringLiteral("1"));

    // The workbook keeps the texts and writes the times as dates.
    const QByteArray strings = zipMember(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains("Saint Orlan Hospital"));
    EXPECT_TRUE(strings.contains("Saved AP Voucher: 000123"));
    const QByteArray sheet = zipMember(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The whole part counts days and the fraction is the time: 9:15 is 555 of 1440 minutes,
    // 0.38541666... The check stops after six decimals, so the rounding of the remaining digits
    // does not matter.
    EXPECT_TRUE(sheet.contains("<v>46082.385416"));   // 2026-03-01 09:15 as a spreadsheet date
    EXPECT_TRUE(zipMember(xlsx, QStringLiteral("xl/styles.xml")).contains("h:mm:ss AM/PM"));

    const QByteArray pdfBytes = readAll(pdf);
    EXPECT_TRUE(pdfBytes.startsWith("%PDF-"));
    // The number of pages in the PDF must equal that of the document on screen.
    EXPECT_TRUE(pdfBytes.contains(QStringLiteral("/Count %1").arg(pages).toLatin1()));

    const QByteArray csvBytes = readAll(csv);
    // The file starts with the UTF-8 byte order mark. Lines of the report become rows, and quotes
    // appear just around the two texts that contain commas, the range line and the long date.
    EXPECT_TRUE(csvBytes.startsWith("\xEF\xBB\xBF" "Saint Orlan Hospital\r\n12 Riverside Road\r\nUser Logs\r\n"
                                    "\"From March 1, 2026 To March 2, 2026  -  User: U1\"\r\n"
                                    "Time,Employee,Application,Activity\r\n\"Sunday, March 1, 2026\"\r\n"));
    EXPECT_TRUE(csvBytes.contains("\r\n9:15:00 AM,U1,ACCOUNTING,Open AP\r\n"));
    EXPECT_TRUE(csvBytes.contains("\r\n5:45:10 PM,U1,ACCOUNTING,Exit | Brenvale\r\n"));
}

TEST(ReportViewer, ExportQueryIsWrittenAsCsvAndTheReportIsReleased)
{
    if (TestDb::onServer())
        GTEST_SKIP() << "The export writes each column by its declared type (BIT, DATETIME, NVARCHAR...), which only "
                        "SQLite keeps: the server has no such types, and its columns come back as the schema's "
                        "INTEGER, REAL and TEXT";
    ReportEnv env;
    // Row 1 fills the columns with values that need quoting or conversion, row 2 is NULL
    // throughout, and row 3 has an empty string, zeros and a date without a time. N is there for
    // the order and is not exported.
    env.db.exec(QStringLiteral(
        "CREATE TABLE tbCsvFix (N INTEGER, Name VARCHAR(40), Code CHAR(4), Amount REAL, Flag BIT, Made DATETIME, Note NVARCHAR(20));"
        "INSERT INTO tbCsvFix VALUES (1, 'He said \"hi\"', 'A,B', -12.5, 1, '2026-03-01 14:05:09', 'n');"
        "INSERT INTO tbCsvFix VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO tbCsvFix VALUES (3, '', 'C', 0, 0, '2026-03-02', 'x');"));
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Params.rpt")), {});
    const QString csv = env.outPath(QStringLiteral("rows.csv"));
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        EXPECT_TRUE(v->mnuCSV->isVisible());
        EXPECT_FALSE(v->CRViewer1->groupTreeShown());
        EXPECT_FALSE(v->CRViewer1->groupTreeEnabled());
        EXPECT_EQ(v->CRViewer1->zoom(), 75);
        v->mnuCSV_Click();
        // A cancelled dialog writes nothing and says nothing.
        QFile::remove(csv);
        // The first export's file has just been removed, so if it exists after this call, the
        // cancelled dialog must have written it.
        v->mnuCSV_Click();
        EXPECT_FALSE(QFile::exists(csv));
        d->reject();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(csv));
    ui.expectBox(QStringLiteral("File saved as ") + csv + u'.');
    ui.expectModal(QStringLiteral("CommonDialog1"), [&](QDialog *d) {
        // Cancel, whatever the file name left from the last export.
        d->reject();
    });
    QByteArray written;
    ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *d) { d->reject(); });
    module1::ShowReportViewer(false, QStringLiteral("Rows"), false, QString(), QString(), 75, true,
                              QStringLiteral("SELECT Name, Code, Amount, Flag, Made, Note FROM tbCsvFix ORDER BY N"));
    EXPECT_FALSE(module1::CurrentReport);
    // The one box is the first export's message; cancelling the second brings up none.
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Information);

    // Written before the cancelled second export removed it: run once more.
    UiDriver again;
    // The slot is empty after the first viewer closed, so the report is opened again before the
    // next showing.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Params.rpt")), {});
    again.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        static_cast<frmReportViewer *>(d)->mnuCSV_Click();
        d->reject();
    });
    again.expectModal(QStringLiteral("CommonDialog1"), saveAs(csv));
    again.expectBox(QStringLiteral("File saved as "));
    module1::ShowReportViewer(false, QStringLiteral("Rows"), false, QString(), QString(), 100, true,
                              QStringLiteral("SELECT Name, Code, Amount, Flag, Made, Note FROM tbCsvFix ORDER BY N"));
    // Column names are quoted, values just where needed. NULL gives nothing at all while the empty
    // string gives a pair of quotes, so the two stay apart. A BIT prints as True or False, and a
    // DATETIME loses its time when there is none: 14:05:09 becomes 2:05:09 PM, but the date of row
    // 3 stands alone. The row of six NULLs is five commas.
    EXPECT_EQ(readAll(csv), QByteArray("\xEF\xBB\xBF" "\"Name\",\"Code\",\"Amount\",\"Flag\",\"Made\",\"Note\"\r\n"
                                       "\"He said \"\"hi\"\"\",\"A,B\",-12.5,True,3/1/2026 2:05:09 PM,n\r\n"
                                       ",,,,,\r\n"
                                       "\"\",C,0,False,3/2/2026,x\r\n"));

    // An empty result is the header line only.
    env.db.exec(QStringLiteral("DELETE FROM tbCsvFix"));
    UiDriver empty;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Params.rpt")), {});
    empty.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        static_cast<frmReportViewer *>(d)->mnuCSV_Click();
        d->reject();
    });
    empty.expectModal(QStringLiteral("CommonDialog1"), saveAs(csv));
    // rows.csv is left from the run before, so this save has to be confirmed first.
    empty.expectBox(QStringLiteral("rows.csv already exists."), orl::forms::Yes);
    empty.expectBox(QStringLiteral("File saved as "));
    module1::ShowReportViewer(false, QStringLiteral("Rows"), false, QString(), QString(), 100, true,
                              QStringLiteral("SELECT Name, Code FROM tbCsvFix"));
    EXPECT_EQ(readAll(csv), QByteArray("\xEF\xBB\xBF" "\"Name\",\"Code\"\r\n"));
}

TEST(ReportViewer, EachExportProposesItsOwnExtensionAndNoReturnsToTheDialog)
{
    ReportEnv env;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Params.rpt")), {});
    const QString pdf = env.outPath(QStringLiteral("rep.pdf"));
    const QString other = env.outPath(QStringLiteral("other.xlsx"));
    QStringList proposed;
    // Records the name the dialog offers, then presses Enter on it.
    const auto enterOnProposed = [&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(fd);
        auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        // The name box may hold a bare file name, so it is joined to the dialog's folder to get a
        // full path that can be compared.
        proposed << QDir(fd->directory().absolutePath()).filePath(name->text());
        // A real key press goes through the dialog's own handling of Enter, including its question
        // about an existing file; processEvents then lets pending events finish before the handler
        // returns.
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
    };
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        // Each export takes the last saved name as its proposal, so the order matters: rep.pdf
        // leads to rep.xlsx, and after other.xlsx is saved the CSV is offered as other.csv.
        v->CRViewer1->findChild<QAction *>(QStringLiteral("actExportPdf"))->trigger();
        // Right after the PDF: the workbook is offered under its own extension.
        v->mnu_export_Click();
        // Again: the workbook exists; No brings the dialog back, where another
        // name is chosen.
        v->mnu_export_Click();
        v->CRViewer1->findChild<QAction *>(QStringLiteral("actExportCsv"))->trigger();
        d->reject();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(pdf));
    ui.expectModal(QStringLiteral("CommonDialog1"), enterOnProposed);
    ui.expectModal(QStringLiteral("CommonDialog1"), enterOnProposed);
    // This belongs to the second workbook export. After No the dialog returns with rep.xlsx still
    // in the name box, and the next handler then picks other.xlsx.
    ui.expectBox(QStringLiteral("rep.xlsx already exists."), orl::forms::No);
    ui.expectModal(QStringLiteral("CommonDialog1"), [&](QDialog *d) {
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), QStringLiteral("rep.xlsx"));
        saveAs(other)(d);
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), enterOnProposed);
    module1::ShowReportViewer(false, QStringLiteral("Params"), false, QString(), QString(), 100, false, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Three entries come from the three uses of enterOnProposed. The dialog that returned after No
    // does not add one, since its handler checks the name itself.
    EXPECT_EQ(proposed, (QStringList{env.outPath(QStringLiteral("rep.xlsx")), env.outPath(QStringLiteral("rep.xlsx")),
                                     env.outPath(QStringLiteral("other.csv"))}));
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF-"));
    // A workbook is a ZIP archive, and those begin with PK.
    EXPECT_TRUE(readAll(env.outPath(QStringLiteral("rep.xlsx"))).startsWith("PK"));
    EXPECT_TRUE(readAll(other).startsWith("PK"));
    EXPECT_TRUE(QFile::exists(env.outPath(QStringLiteral("other.csv"))));
}

TEST(ReportViewer, TheViewerDrawsTheUserLogs)
{
    ReportEnv env;
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    const char *acts[] = {"User Login | Brenvale", "Open AP", "Saved AP Voucher: 000123", "Created Voucher: 000123",
                          "Printed report : ReportAPVoucher.rpt", "Open CDB", "Open File Maintenance | Chart of Accounts",
                          "Exit | Brenvale"};
    // The counter runs on over the three days: 24 lines at 7 minutes make 168, so the last time is
    // 10:48 and the hour stays within the day.
    int minute = 0;
    for (int day = 1; day <= 3; ++day)
        for (const char *a : acts) {
            minute += 7;
            // The pointer from constData stays valid during the call, because the temporary byte
            // array lives until the end of the whole statement.
            addLog(env.db, "U1",
                   QStringLiteral("2026-03-%1 %2:%3:00.000").arg(day, 2, 10, QChar(u'0')).arg(8 + minute / 60, 2, 10, QChar(u'0'))
                       .arg(minute % 60, 2, 10, QChar(u'0')).toLatin1().constData(), a);
        }
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("UserLogs.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("03-01-2026"), QStringLiteral("03-03-2026"),
                             QStringLiteral("U1")});
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        // The window leaves any maximized state first, so that the fixed size takes effect; the
        // events are then processed to have it laid out before it is drawn.
        d->setWindowState(Qt::WindowNoState);
        d->resize(1280, 900);
        QApplication::processEvents();
        orltest::expectDrawn(d, QStringLiteral("viewer"));
        d->reject();
    });
    module1::ShowReportViewer(true, QStringLiteral("User Logs.rpt"), false, QString(), QString(), 100, false, QString());
}

TEST(ReportViewer, ALongReportShowsItsFirstPageAndLaysOutTheRestBetweenEvents)
{
    ReportEnv env;
    // Two rows a page over the fixture's fourteen; the total at the end reads
    // a column the source lacks.
    const auto report = std::shared_ptr<const orl::report::Report>(orl::report::Report::fromJson(R"({
      "tables": [ { "name": "Fix", "location": "ACCOUNTING.dbo.tbRptFix" } ],
      "source": { "query": "SELECT Code, Name FROM {Fix} ORDER BY Name" },
      "groups": [ { "field": "Code" } ],
      "sections": [
        { "kind": "detail", "height": 120, "objects": [ { "type": "field", "x": 0, "y": 0, "field": "Name" } ] },
        { "kind": "pageFooter", "height": 5, "objects": [ { "type": "text", "x": 0, "y": 0, "text": "Page {page} of {pages}" } ] }
      ]
    })", QStringLiteral("Long.rpt")));
    // Rendered in one go, this is what the piecewise layout has to match. Fourteen rows at two a
    // page make seven pages.
    const orl::report::Document whole = report->render(env.db.cn());
    ASSERT_EQ(whole.pageCount(), 7);

    orl::report::ReportViewPane pane;
    // With no time allowed for the first slice, setReport returns after the first page and the
    // rest waits for the event loop. A short report could otherwise be finished before the test
    // looks at it.
    pane.firstSliceMs = 0;
    auto *cancel = pane.findChild<QAction *>(QStringLiteral("actCancel"));
    auto *label = pane.findChild<QLabel *>(QStringLiteral("lblPage"));
    ASSERT_TRUE(cancel && label);

    // Left to the event loop, it ends with the pages and tree of a whole
    // layout; the progress bar counts the source's rows.
    pane.setReport(report, env.db.cn());
    ASSERT_TRUE(pane.layingOut());
    // The plus sign says that more pages are to come; it goes once the layout has ended.
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of 1+"));
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(pane.progressBar()->maximum(), 14);
    // The number of rounds is limited, so a layout that never ends fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 1000 && pane.layingOut(); ++i)
        QApplication::processEvents();
    ASSERT_FALSE(pane.layingOut());
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of 7"));
    EXPECT_EQ(pane.document().text(), whole.text());
    EXPECT_EQ(pane.groupTree()->topLevelItemCount(), 2);
    EXPECT_FALSE(cancel->isVisible());

    // Cancelled, it keeps the pages laid out, counted as they are.
    pane.setReport(report, env.db.cn());
    ASSERT_TRUE(pane.layingOut());
    cancel->trigger();
    EXPECT_FALSE(pane.layingOut());
    // A reference into the pane, read before the next setReport gives the pane another document.
    const orl::report::Document &part = pane.document();
    ASSERT_GE(part.pageCount(), 1);
    ASSERT_LT(part.pageCount(), 7);
    // The footer prints the total, which is not known when page 1 is laid out. After the cancel it
    // must name the pages that are there, not the seven of a full run.
    EXPECT_TRUE(part.pageText(0).endsWith(QStringLiteral("Page 1 of %1").arg(part.pageCount())))
        << part.pageText(0).toStdString();
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of %1").arg(part.pageCount()));

    // A failure after the first page stops the layout and is reported.
    const auto failing = std::shared_ptr<const orl::report::Report>(orl::report::Report::fromJson(R"({
      "tables": [ { "name": "Fix", "location": "ACCOUNTING.dbo.tbRptFix" } ],
      "source": { "query": "SELECT Name FROM {Fix} ORDER BY Name" },
      "sections": [
        { "kind": "detail", "height": 120, "objects": [ { "type": "field", "x": 0, "y": 0, "field": "Name" } ] },
        { "kind": "reportFooter", "height": 5, "objects": [ { "type": "text", "x": 0, "y": 0, "text": "{Missing}" } ] }
      ]
    })", QStringLiteral("Failing.rpt")));
    QString reported;
    // The error arrives as an exception pointer, since it arises while events are processed and no
    // caller of setReport is left to catch it. Rethrowing it is the way to get at the AppError
    // inside.
    pane.onLayoutError = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const orl::AppError &a) {
            reported = a.description();
        }
    };
    pane.setReport(failing, env.db.cn());
    for (int i = 0; i < 1000 && pane.layingOut(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(pane.layingOut());
    EXPECT_TRUE(reported.contains(QStringLiteral("prints the field Missing"))) << reported.toStdString();
    // The pages laid out before the failure stay. The unknown field stands in the report footer,
    // so all fourteen rows, and with them seven pages, come first.
    EXPECT_EQ(pane.document().pageCount(), 7);
}

// A report of two amounts each in range whose total is not, the two either
// first (the first page cannot be laid out) or last (refused after it).
std::shared_ptr<orl::report::Report> pastTheRange(ReportEnv &env, bool hugeFirst)
{
    // One amount of 9,000,000,000,000,000,000 fits into 64 bits, whose limit is about 9.22 times
    // 10 to the 18th, but two of them do not. Code 0 sorts before A and puts both rows on the
    // first page; Z sorts after B and puts them behind the fourteen fixture rows, on page 8.
    for (const char *name : {"Huge one", "Huge two"})
        env.db.cn().Execute(QStringLiteral("INSERT INTO tbRptFix VALUES (?, ?, ?, '2026-03-01')"),
                            {QString::fromLatin1(hugeFirst ? "0" : "Z"), QString::fromLatin1(name),
                             qint64(9000000000000000000)});
    // The sum prints in the report footer, yet with the huge rows first the refusal comes before
    // page 1 is done: amounts are added up as the rows are laid out, not at the end.
    return orl::report::Report::fromJson(R"({
      "tables": [ { "name": "Fix", "location": "ACCOUNTING.dbo.tbRptFix" } ],
      "source": { "query": "SELECT Code, Name, Amount FROM {Fix} ORDER BY Code, Name" },
      "sections": [
        { "kind": "detail", "height": 120, "objects": [ { "type": "field", "x": 0, "y": 0, "field": "Name" } ] },
        { "kind": "reportFooter", "height": 5, "objects": [
          { "type": "sum", "x": 0, "y": 0, "w": 30, "h": 5, "field": "Amount", "format": "money" } ] }
      ]
    })", QStringLiteral("PastTheRange.rpt"));
}

TEST(ReportViewer, AReportRefusedBeforeItsFirstPageShowsNoViewer)
{
    ReportEnv env;
    // The slot is filled directly, as this template exists in no file that OpenMainReport could
    // open.
    module1::CurrentReport = pastTheRange(env, true);
    UiDriver ui;   // a viewer would be a modal window nobody expects
    QString said;
    try {
        module1::ShowReportViewer(QStringLiteral("Past the range"));
    } catch (const orl::AppError &e) {
        // A refusal carries a text meant for the user. Other errors get a prefix, so the
        // comparison below fails and shows their description.
        said = e.refusal() ? e.refusalText() : QStringLiteral("not a refusal: ") + e.description();
    }
    EXPECT_EQ(said, QStringLiteral("With this amount the total would be too large."));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The report is released even though ShowReportViewer ended with an exception.
    EXPECT_FALSE(module1::CurrentReport);
}

TEST(ReportViewer, AReportRefusedAfterItsFirstPageSaysSoAndTheViewerCloses)
{
    ReportEnv env;
    module1::CurrentReport = pastTheRange(env, false);
    UiDriver ui;
    frmReportViewer viewer;
    // Set before loadReport, so that loading stops after the first page and returns normally. The
    // total goes past the range only on page 8, when the viewer is already showing.
    viewer.CRViewer1->firstSliceMs = 0;
    viewer.loadReport();
    ASSERT_TRUE(viewer.CRViewer1->layingOut());
    // The handler just keeps events running until the layout stops. It does not close the window,
    // so ShowModal returning below shows that the viewer closed by itself after the message.
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *) {
        for (int i = 0; i < 1000 && viewer.CRViewer1->layingOut(); ++i)
            QApplication::processEvents();
    });
    ui.expectBox(QStringLiteral("With this amount the total would be too large."));
    orl::forms::ShowModal(&viewer);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The refusal closes this one window and must not end the program.
    EXPECT_FALSE(ui.programEnded());
    EXPECT_FALSE(viewer.isVisible());
}

} // namespace orltest_ReportViewerTest

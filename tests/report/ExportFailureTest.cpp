// A file that cannot be written: every export says so, writes no success
// message, leaves the window open for another try, and never leaves half a
// file under the chosen name.
#include "report/ReportTestEnv.h"
#include "platform/base/AppError.h"
#include "platform/report/Export.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmExportGrid.h"
#include "reports/frmExportTextFile.h"
#include "reports/frmReportViewer.h"
#include "support/SmallDisk.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace orltest_ExportFailureTest {

using namespace orltest;

// Exports are made to fail while writing, and the tests check that the failure is told, the old
// file kept and nothing left beside it. The first test works the windows: each row scripts the
// dialogs and boxes of two tries, one to a link to the full device and one to a good file. The
// others call the export functions directly, under a file size limit or on a small mounted disk,
// catch the AppError and compare its refusal text. This constant is the reason that ends the
// message when the disk is full.
const QString kFull = QStringLiteral("No space left on device.");

// A name in the test's folder that is the full device: every write to it
// fails as on a full disk.
QString fullDevice(const ReportEnv &env, const QString &name)
{
    // The link makes the chosen name exist already, which is why every window asks about an
    // existing file before it writes.
    const QString path = env.outPath(name);
    EXPECT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
    return path;
}

// The message must name the path the user chose, which is the link, and not the device behind it.
void expectNotWritten(UiDriver &ui, const QString &path)
{
    ui.expectBox(QStringLiteral("Unable to write the file ") + path + QStringLiteral(": ") + kFull);
}

// One export of one window. Its run has to queue every dialog and box in the order they appear and
// then open the window, because the caller only checks afterwards that nothing is still pending.
struct WindowRow {
    const char *name;
    const char *file;   // its name in the test's folder, with the suffix the export gives
    // Sets the expectations of one export to `path` (the failed one when
    // `fails`), then of the window's run; the last export goes to `good`.
    std::function<void(ReportEnv &, UiDriver &, const QString &full, const QString &good)> run;
};

// Plays the same export twice in one viewer: the first click goes to the full device and is
// refused, the second goes to the good file. An empty savedBox means that the export ends without
// a message. With exportQuery the viewer is also given the query whose rows it exports.
void viewerExport(ReportEnv &, UiDriver &ui, const QString &full, const QString &good,
                  const std::function<void(frmReportViewer *)> &click, const QString &savedBox, bool exportQuery)
{
    // ShowReportViewer is not told which report to show, so the report must be opened beforehand.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Params.rpt")), {});
    // The clicks run only once ShowReportViewer below has opened the window. By then the
    // expectations queued after this one are in place too.
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        click(v);
        // Works only if the refused first try left the viewer open and usable.
        click(v);
        d->reject();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(full));
    // Answered with Yes so that the export goes on to the write, which is the step that has to
    // fail.
    ui.expectBox(QStringLiteral(" already exists."), orl::forms::Yes);
    expectNotWritten(ui, full);
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(good));
    if (!savedBox.isEmpty())
        ui.expectBox(savedBox + good + u'.');
    // Returns after the handler has rejected the viewer, so everything queued above has had its
    // turn by then.
    module1::ShowReportViewer(false, QStringLiteral("Rows"), false, QString(), QString(), 100, exportQuery,
                              exportQuery ? QStringLiteral("SELECT Code, Name FROM tbRptFix") : QString());
}

// For the exports that are actions of the report pane and not of the viewer window. The action is
// looked up by object name below CRViewer1; findChild returns null for a name that is not there.
// No success message is expected from these.
void paneAction(ReportEnv &env, UiDriver &ui, const QString &full, const QString &good, const char *action)
{
    viewerExport(env, ui, full, good,
                 [action](frmReportViewer *v) {
                     v->CRViewer1->findChild<QAction *>(QString::fromLatin1(action))->trigger();
                 },
                 QString(), false);
}

TEST(ExportFailure, EveryExportToAFullDiskSaysSoAndTheWindowGoesOn)
{
    // The lambdas capture nothing, so whatever a row needs comes in through its arguments.
    const WindowRow rows[] = {
        {"grid export (the doctors' bank remittance)", "full.csv",
         [](ReportEnv &, UiDriver &ui, const QString &full, const QString &good) {
             // Declared before the handler that captures it, and alive until ShowDialog at the end
             // of the row has returned.
             frmExportGrid w;
             ui.expectModal(QStringLiteral("frmExportGrid"), [&](QDialog *) {
                 w.cmdSaveAs->click();
                 w.cmdSaveAs->click();   // the second try, after the failure
                 w.cmdClose->click();
             });
             ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(full));
             ui.expectBox(QStringLiteral(" already exists."), orl::forms::Yes);
             expectNotWritten(ui, full);
             ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(good));
             ui.expectBox(QStringLiteral("You saved the data into ") + good);
             // Comes last, as the dialog runs its handler at once and needs all answers queued.
             w.ShowDialog(QStringLiteral("Bank Remittance Export"), QStringLiteral("SELECT Code, Name FROM tbRptFix"));
         }},
        {"text file export (the tax files)", "full.dat",
         [](ReportEnv &, UiDriver &ui, const QString &full, const QString &good) {
             frmExportTextFile w;
             ui.expectModal(QStringLiteral("frmExportTextFile"), [&](QDialog *) {
                 w.cmdDownload->click();
                 w.cmdDownload->click();
                 w.cmdClose->click();
             });
             ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(full));
             // This window words its question about an existing file in its own way, so the text
             // differs from the other rows.
             ui.expectBox(QStringLiteral("A file has already been created for this report."), orl::forms::Yes);
             expectNotWritten(ui, full);
             ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(good));
             ui.expectBox(QStringLiteral("The report has been saved to ") + good + u'.');
             w.ShowDialog(QStringLiteral("SELECT Code, Name FROM tbRptFix"), QStringLiteral("full.dat"));
         }},
        {"viewer's export of its query", "full.csv",
         [](ReportEnv &env, UiDriver &ui, const QString &full, const QString &good) {
             // The one viewer export here that reads a query and confirms with a message, hence
             // the saved text and the true flag.
             viewerExport(env, ui, full, good, [](frmReportViewer *v) { v->mnuCSV_Click(); },
                          QStringLiteral("File saved as "), true);
         }},
        {"viewer's workbook", "full.xlsx",
         [](ReportEnv &env, UiDriver &ui, const QString &full, const QString &good) {
             viewerExport(env, ui, full, good, [](frmReportViewer *v) { v->mnu_export_Click(); }, QString(), false);
         }},
        {"viewer's PDF", "full.pdf",
         [](ReportEnv &env, UiDriver &ui, const QString &full, const QString &good) {
             paneAction(env, ui, full, good, "actExportPdf");
         }},
        {"viewer's CSV", "full.csv",
         [](ReportEnv &env, UiDriver &ui, const QString &full, const QString &good) {
             paneAction(env, ui, full, good, "actExportCsv");
         }},
        {"viewer's text", "full.txt",
         [](ReportEnv &env, UiDriver &ui, const QString &full, const QString &good) {
             paneAction(env, ui, full, good, "actExportText");
         }},
    };
    for (const WindowRow &row : rows) {
        SCOPED_TRACE(row.name);
        // A new environment for each row, because three rows use the name full.csv and the link
        // could not be made twice in one folder.
        ReportEnv env;
        const QString full = fullDevice(env, QString::fromLatin1(row.file));
        // Takes the suffix of the failing file, so full.xlsx is followed by good.xlsx and the
        // second try asks for the same format.
        const QString good = env.outPath(QStringLiteral("good.") + QFileInfo(full).suffix());
        UiDriver ui;
        row.run(env, ui, full, good);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // A failed write must not be handled as an error that ends the program.
        EXPECT_FALSE(ui.programEnded());
        // The refusal must look like an ordinary warning, not like the box for unexpected errors;
        // other boxes of the run are passed over.
        for (const ShownBox &box : ui.boxes())
            if (box.text.startsWith(QStringLiteral("Unable to write"))) {
                EXPECT_EQ(box.icon, orl::forms::Icon::Exclamation);
                EXPECT_NE(box.title, QStringLiteral("Application Error"));
            }
        // Proves that the second try wrote something, not merely that its dialogs were answered.
        EXPECT_TRUE(QFileInfo(good).size() > 0);
        EXPECT_TRUE(QFileInfo(full).isSymLink());   // the device is written to, never replaced
    }
}


TEST(ExportFailure, AWriteThatFailsPartWayLeavesTheOldFileAndNoOther)
{
    // Built by hand, without a report or database, so that its length is under control: each
    // output has to be far longer than the limit of 8192 bytes set below.
    orl::report::Document doc;
    doc.pageWidth = 210;
    doc.pageHeight = 297;
    orl::report::Page page;
    for (int r = 0; r < 3000; ++r) {
        std::vector<orl::report::Cell> row;
        orl::report::Cell c;
        // Texts that do not compress, so that the workbook too is long.
        c.text = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::number(r), QCryptographicHash::Sha1).toHex());
        c.value = c.text;
        row.push_back(c);
        doc.rows.push_back(row);
        // Sixty lines fill the page: the last starts at 10 + 59 * 4 = 246 and ends at 250, within
        // the height of 297.
        if (r < 60) {
            orl::report::Element e;
            e.kind = orl::report::Element::Text;
            e.rect = QRectF(10, 10 + r * 4, 150, 4);
            e.text = c.text;
            e.family = QStringLiteral("Arial");
            e.pointSize = 8;
            page.elements.push_back(e);
        }
    }
    // Cells go into the rows and placed texts into the pages, so the output is long whichever of
    // the two an export reads. Forty pages of 60 lines make 2400 texts.
    for (int p = 0; p < 40; ++p)
        doc.pages.push_back(page);

    // Brings all writers to one signature. The plain file comes first, as it tests the bare
    // writing without any format.
    const std::pair<const char *, std::function<void(const QString &)>> rows[] = {
        {"plain file", [](const QString &path) { orl::report::writeFile(path, QByteArray(200000, 'x')); }},
        {"csv", [&](const QString &path) { orl::report::exportCsv(doc, path); }},
        {"text", [&](const QString &path) { orl::report::exportText(doc, path); }},
        {"pdf", [&](const QString &path) { orl::report::exportPdf(doc, path); }},
        {"xlsx", [&](const QString &path) { orl::report::exportXlsx(doc, path); }},
    };
    for (const auto &[name, write] : rows) {
        SCOPED_TRACE(name);
        // One folder per writer, so that the listing below can show only what this writer left.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.out"));
        {
            // The inner block closes the file, so the old content is on disk before the limit
            // applies.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the file as it was");
        }
        QString said;
        {
            // Holds for this block only; the checks and the second write below need it lifted.
            orltest::FileSizeLimit limit(8192);
            try {
                write(path);
            } catch (const orl::AppError &e) {
                // An error that is not a refusal is marked in the text, so it fails the comparison
                // below with its own description. If nothing is thrown, the text stays empty and
                // fails as well.
                said = e.refusal() ? e.refusalText() : QStringLiteral("not a refusal: ") + e.description();
            }
        }
        // Only the start and the full stop are compared: exceeding a size limit is not a full
        // disk, so the system gives another reason than kFull.
        EXPECT_TRUE(said.startsWith(QStringLiteral("Unable to write the file ") + path + QStringLiteral(": ")))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(u'.')) << said.toStdString();
        EXPECT_EQ(readAll(path), QByteArray("the file as it was"));
        // Hidden files are listed too, so a half-written temporary file would be seen whatever its
        // name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.out")});
        // Without the limit the same export is written whole.
        write(path);
        // Shows that the full output really is longer than the limit, so the failure above came
        // part way through.
        EXPECT_GT(QFileInfo(path).size(), 8192);
    }
}

// The bytes of a small file wait in the writer's buffer until the end: only
// the last flush meets the full disk. The file is not saved, and the old one
// stays as it was.
TEST(ExportFailure, AFileWhoseLastBytesFailIsNotSavedAndTheOldOneStays)
{
    ReportEnv env;
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Params.rpt")), {});
    ASSERT_TRUE(module1::CurrentReport);
    // Refers to the global current report, which must stay open until the last row has run.
    const orl::report::Report &report = *module1::CurrentReport;
    // Rendered once for the rows that export a document; the last three take the report and the
    // connection and read the rows themselves.
    const orl::report::Document doc = report.render(env.db.cn());
    orl::db::Connection &cn = env.db.cn();

    const std::pair<const char *, std::function<void(const QString &)>> rows[] = {
        {"plain file", [](const QString &path) { orl::report::writeFile(path, QByteArray(5044, 'x')); }},
        {"csv", [&](const QString &path) { orl::report::exportCsv(doc, path); }},
        {"text", [&](const QString &path) { orl::report::exportText(doc, path); }},
        {"pdf", [&](const QString &path) { orl::report::exportPdf(doc, path); }},
        {"xlsx", [&](const QString &path) { orl::report::exportXlsx(doc, path); }},
        {"pdf straight from the report", [&](const QString &path) { orl::report::exportPdf(report, cn, path); }},
        {"csv straight from the report", [&](const QString &path) { orl::report::exportCsv(report, cn, path); }},
        {"xlsx straight from the report", [&](const QString &path) { orl::report::exportXlsx(report, cn, path); }},
    };
    for (const auto &[name, write] : rows) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString probe = dir.filePath(QStringLiteral("probe.out"));
        // A first write without a limit measures the output, since each format has its own length.
        write(probe);
        const qint64 whole = QFileInfo(probe).size();
        // Half of the size must be at least one byte, and the limit must still fall short of the
        // whole.
        ASSERT_GT(whole, 1);
        ASSERT_LT(whole, 16384);   // within one buffer of the writer
        // Removed so that the final listing holds the old file alone.
        QFile::remove(probe);

        const QString path = dir.filePath(QStringLiteral("old.dat"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the file as it was");
        }
        QString said;
        {
            // Half of the measured size: the plain file of 5044 bytes gets a limit of 2522, so its
            // single flush cannot be completed.
            orltest::FileSizeLimit limit(rlim_t(whole / 2));
            try {
                write(path);
            } catch (const orl::AppError &e) {
                said = e.refusal() ? e.refusalText() : QStringLiteral("not a refusal: ") + e.description();
            }
        }
        EXPECT_TRUE(said.startsWith(QStringLiteral("Unable to write the file ") + path + QStringLiteral(": ")))
            << said.toStdString();
        EXPECT_EQ(readAll(path), QByteArray("the file as it was"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.dat")});
        write(path);
        // More than the limit let through, so the same export succeeds once the limit is gone.
        EXPECT_GT(QFileInfo(path).size(), whole / 2);
    }
}


// A workbook too long to hold is written row by row straight into the file
// beside the chosen one: a disk that fills up part way is refused, and the
// old file stays as it was, with nothing left beside it.
TEST(ExportFailure, ALongWorkbookOnAFullDiskLeavesTheOldFileAndNoOther)
{
    ReportEnv env;
    // The SQL expression gives each row a text with its own number.
    const orl::report::Report *opened = marchUserLogs(env, QStringLiteral("'Line ' || i"));
    ASSERT_TRUE(opened);
    const orl::report::Report &report = *opened;

    const QString whole = env.outPath(QStringLiteral("whole.xlsx"));
    // Written to the ordinary folder first. This shows that the export itself works and measures
    // it, even where no small disk can be mounted.
    orl::report::exportXlsx(report, env.db.cn(), whole);
    // More than 131,072 bytes, twice the room on the disk below, so the workbook cannot fit there.
    ASSERT_GT(QFileInfo(whole).size(), 2 * 65536) << QFileInfo(whole).size();

    // Must live to the end of the test, as the old file and the listing are read from it after the
    // failure.
    SmallDisk disk(65536);
    // Mounting needs rights that not every machine grants, so the rest is skipped and not failed.
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small disk";
    const QString path = QDir(disk.path()).filePath(QStringLiteral("logs.xlsx"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the file as it was");
    }
    QString said;
    try {
        orl::report::exportXlsx(report, env.db.cn(), path);
    } catch (const orl::AppError &e) {
        said = e.refusal() ? e.refusalText() : QStringLiteral("not a refusal: ") + e.description();
    }
    // Here the disk is really full, so the whole message is compared, reason included.
    EXPECT_EQ(said.toStdString(), (QStringLiteral("Unable to write the file ") + path + QStringLiteral(": ") + kFull).toStdString());
    EXPECT_EQ(readAll(path), QByteArray("the file as it was"));
    // The partial workbook stood on this same disk, so its removal is part of what is checked.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("logs.xlsx")});
}

} // namespace orltest_ExportFailureTest

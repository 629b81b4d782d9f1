// The grid export window ("Export Data") and the text-file export window.
#include "report/ReportTestEnv.h"
#include "reports/frmExportGrid.h"
#include "reports/frmExportTextFile.h"
#include "support/UiDriver.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_ReportExportTest {

using namespace orltest;

// Shows the two export windows over small tables and compares the files they save byte for byte.
// Each test queues its handlers and answers on a UiDriver before calling ShowDialog, because that
// call runs the window modally and the queued handlers do the clicking. The save dialogs and
// message boxes must be queued in the order in which the clicks bring them up. The grid window
// writes CSV with a header line and no final line break, while the text window joins the columns
// without separators and ends its last line too.
TEST(ReportExportGrid, RowsAreSavedAsCsvWithoutAFinalLineBreak)
{
    ReportEnv env;
    env.db.exec(QStringLiteral("CREATE TABLE tbGridFix (N INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT, B TEXT, C INTEGER);"));
    env.db.cn().Execute(QStringLiteral("INSERT INTO tbGridFix (A, B, C) VALUES (?, ?, ?)"),
                        {QStringLiteral("a,b"), QStringLiteral("say \"x\""), 7});
    env.db.cn().Execute(QStringLiteral("INSERT INTO tbGridFix (A, B, C) VALUES (?, ?, ?)"),
                        {QStringLiteral("line1\r\nline2"), QVariant(), -3});
    env.db.cn().Execute(QStringLiteral("INSERT INTO tbGridFix (A, B, C) VALUES (?, ?, ?)"),
                        {QStringLiteral("lf\nonly"), QStringLiteral("plain"), QVariant()});
    const QString file = env.outPath(QStringLiteral("remit.csv"));
    // A CR LF inside a cell becomes one underscore, so line1_line2 needs no quotes, while a lone
    // line feed is kept and quoted. NULL leaves the field empty: the last row ends with a comma
    // because its C is NULL.
    const QByteArray expected = "A,B,C\r\n"
                                "\"a,b\",\"say \"\"x\"\"\",7\r\n"
                                "line1_line2,,-3\r\n"
                                "\"lf\nonly\",plain,";

    frmExportGrid w;
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmExportGrid"), [&](QDialog *) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Export Data"));
        EXPECT_EQ(w.lblReportCaption->text(), QStringLiteral("Bank Remittance Export"));
        EXPECT_EQ(w.grdData->rowCount(), 3);
        EXPECT_EQ(w.grdData->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(w.GetTextFromGrid().toUtf8(), expected);
        w.cmdSaveAs->click();   // cancelled
        EXPECT_FALSE(QFile::exists(file));
        w.cmdSaveAs->click();   // saved
        EXPECT_EQ(readAll(file), expected);
        // The old content is longer than the export, so bytes left over from it would show in the
        // comparison. It is closed before the click to have it on disk.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("old content that is longer than the export itself ..............................");
        f.close();
        w.cmdSaveAs->click();   // replaced after the question
        EXPECT_EQ(readAll(file), expected);
        w.cmdClose->click();
    });
    // Answers for the three clicks in order: an empty path cancels, the second saves, and the
    // third meets the existing file and has to be confirmed with Yes before it saves.
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(QString()));
    ui.expectBox(QStringLiteral("Dialog Cancelled"));
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file));
    ui.expectBox(QStringLiteral("You saved the data into ") + file);
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file));
    ui.expectBox(QStringLiteral("already exists"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("You saved the data into ") + file);
    w.ShowDialog(QStringLiteral("Bank Remittance Export"), QStringLiteral("SELECT A, B, C FROM tbGridFix ORDER BY N"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::None);
    // Closed: the grid's rows are gone until the next showing runs the query again.
    EXPECT_EQ(w.grdData->rowCount(), 0);
}

TEST(ReportExportGrid, EmptyResultIsTheHeaderLine)
{
    ReportEnv env;
    env.db.exec(QStringLiteral("CREATE TABLE tbGridFix (A TEXT, B TEXT);"));
    frmExportGrid w;
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmExportGrid"), [&](QDialog *) {
        // The column names come from the result even when it has no rows, and no line break
        // follows them.
        EXPECT_EQ(w.GetTextFromGrid(), QStringLiteral("A,B"));
        w.cmdClose->click();
    });
    w.ShowDialog(QStringLiteral("Empty"), QStringLiteral("SELECT A, B FROM tbGridFix"));
}

TEST(ReportExportGrid, NoToReplacingReturnsToTheDialog)
{
    ReportEnv env;
    env.db.exec(QStringLiteral("CREATE TABLE tbGridFix (A TEXT); INSERT INTO tbGridFix VALUES ('x');"));
    const QString kept = env.outPath(QStringLiteral("kept.csv"));
    const QString chosen = env.outPath(QStringLiteral("chosen.csv"));
    {
        // The inner block closes the file before the window looks at it.
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    frmExportGrid w;
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmExportGrid"), [&](QDialog *) {
        // One click uses up two save dialogs: No to replacing kept.csv opens the dialog again, and
        // choosing another name there finishes the same export.
        w.cmdSaveAs->click();
        w.cmdClose->click();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(kept));
    ui.expectBox(QStringLiteral("kept.csv already exists."), orl::forms::No);
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(chosen));
    ui.expectBox(QStringLiteral("You saved the data into ") + chosen);
    w.ShowDialog(QStringLiteral("Export"), QStringLiteral("SELECT A FROM tbGridFix"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(readAll(kept), QByteArray("keep me"));
    EXPECT_EQ(readAll(chosen), QByteArray("A\r\nx"));
}

TEST(ReportExportText, RowsBecomeLinesAndSavingAsksBeforeOverwriting)
{
    ReportEnv env;
    env.db.exec(QStringLiteral("CREATE TABLE tbTxtFix (N INTEGER PRIMARY KEY, A TEXT, B TEXT, C TEXT);"
                               "INSERT INTO tbTxtFix VALUES (1, 'A', NULL, 'B');"
                               "INSERT INTO tbTxtFix VALUES (2, 'H123', '0001', 'Ñame');"));
    const QString file = env.outPath(QStringLiteral("0001112220000032020") + QStringLiteral("1601EQ.dat"));
    frmExportTextFile w;
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmExportTextFile"), [&](QDialog *) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Report"));
        // The columns are joined with nothing between them and NULL adds nothing, so A, NULL, B
        // gives AB. The text box below hands its lines back with bare line feeds, while text()
        // keeps CR LF.
        EXPECT_EQ(w.text(), QStringLiteral("AB\r\nH1230001Ñame\r\n"));
        EXPECT_TRUE(w.txtData->toPlainText().startsWith(QStringLiteral("AB\nH1230001")));
        w.cmdDownload->click();   // cancelled: nothing written
        EXPECT_FALSE(QFile::exists(file));
        w.cmdDownload->click();
        // Ñ is written as the single byte D1. The literal is split after it because the a of ame
        // would otherwise be read as another hex digit.
        EXPECT_EQ(readAll(file), QByteArray("AB\r\nH1230001\xD1" "ame\r\n"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("kept");
        f.close();
        w.cmdDownload->click();   // No: the file stays as it was
        EXPECT_EQ(readAll(file), QByteArray("kept"));
        w.cmdClose->click();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), [&](QDialog *d) {
        // Preset to the Desktop under the caller's name.
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(fd);
        EXPECT_TRUE(fd->selectedFiles().value(0).endsWith(QFileInfo(file).fileName()));
        d->reject();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file));
    ui.expectBox(QStringLiteral("The report has been saved to ") + file + u'.');
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file));
    // Unlike in the grid window, No ends the export here: no further dialog is queued, and the
    // file keeps its content.
    ui.expectBox(QStringLiteral("A file has already been created for this report. Overwrite the existing file?"),
                 orl::forms::No);
    w.ShowDialog(QStringLiteral("SELECT A, B, C FROM tbTxtFix ORDER BY N"), QFileInfo(file).fileName());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Information);
    EXPECT_EQ(ui.boxes()[1].icon, orl::forms::Icon::Question);
}

} // namespace orltest_ReportExportTest

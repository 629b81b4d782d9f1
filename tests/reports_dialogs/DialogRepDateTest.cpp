// The daily-report dialog: it opens on the server's day, prints the report
// of its option with the five values (company, address, range text, the two
// dates) as often as asked, refuses an end before the start on leaving the
// end date, and stays open after a failed print.
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmRepDate.h"
#include "reports/frmReportViewer.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogRepDateTest {

using orltest::UiDriver;

// A template that prints its five values in one line, under its own name.
void writeTemplate(const QString &folder, const QString &name)
{
    // ASSERT_TRUE leaves just the function it stands in, which has to return void for that. A
    // template that can't be opened is reported here, and the loop in SetUp still goes on to the
    // next name.
    QFile f(folder + QStringLiteral("/") + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file name replaces %1 when the template is written, and the {?...} fields are filled
    // when the report prints. The printed line therefore begins with the template that was really
    // used, for example "APVDaily.rpt|Saint Orlan Hospital|...".
    f.write(QStringLiteral(R"({ "format": "orlanbrooke-report 1",
  "parameters": [
    { "name": "HospitalName", "type": "string", "default": "" },
    { "name": "HospAddress", "type": "string", "default": "" },
    { "name": "DateRange", "type": "string", "default": "" },
    { "name": "@DateFrom", "type": "string", "default": "" },
    { "name": "@DateTo", "type": "string", "default": "" } ],
  "sections": [ { "kind": "reportHeader", "height": 6, "objects": [
    { "type": "text", "x": 0, "y": 0, "w": 180, "h": 5,
      "text": "%1|{?HospitalName}|{?HospAddress}|{?DateRange}|{?@DateFrom}|{?@DateTo}" } ] } ] })")
                .arg(name)
                .toUtf8());
}

class DialogRepDate : public ::testing::Test {
protected:
    // Gives each test the same company values and a program folder of its own, filled with the
    // four templates the options under test can ask for.
    void SetUp() override
    {
        module1::Client = QStringLiteral("TEST");
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::EmployeeCode = QStringLiteral("TESTER");
        // CurrentReport is global, so a report left by an earlier test is dropped before the
        // dialog can meet it.
        module1::CurrentReport.reset();
        for (const char *n : {"APVDaily.rpt", "ChkRegisterDate.rpt", "ChkRegisterDate_Ver2.rpt", "CVDaily.rpt"})
            writeTemplate(folder.path(), QString::fromLatin1(n));
        modReports::SetProgramFolder(folder.path());
        // The parameters are loaded for the client set above, so Client has to be assigned first.
        module1::Parameters().LoadParameters(module1::Client);
    }
    // Undoes the globals that would outlast the fixture. The program folder must not keep pointing
    // at the temporary directory, which is deleted together with the fixture.
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::Client.clear();
    }
    // Answers one viewer showing: records its caption and printed text.
    void expectViewer(UiDriver &ui, QStringList &seen)
    {
        // The handler keeps a reference to the caller's list, so that list must live until the
        // viewer has been shown. Call this before the click that prints, once for each print.
        ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            // Caption and text are joined with "#", so one string comparison checks both.
            seen << v->windowTitle() + QStringLiteral("#") + v->CRViewer1->document().text().trimmed();
            // Closing the viewer lets the click that opened it return to the dialog's handler.
            d->reject();
        });
    }

    orltest::TestDb db{true};
    QTemporaryDir folder;
};

TEST_F(DialogRepDate, PrintsTheOptionsReportAsOftenAsAskedAndStaysOpen)
{
    // The expected day comes from the server date and not from the local clock, because that is
    // what the dialog opens on.
    const QDate today = module1::ServerDate().date();
    UiDriver ui;
    QStringList seen;
    bool stillOpen = false;
    frmRepDate dialog;
    // The handler is registered before ShowDialog, which does not return until the handler has
    // closed the dialog. All checks on the open window therefore sit inside it.
    ui.expectModal(QStringLiteral("frmRepDate"), [&](QDialog *d) {
        auto *f = static_cast<frmRepDate *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Enter Report Date"));
        EXPECT_EQ(f->dtpStart->date(), today);
        EXPECT_EQ(f->dtpEnd->date(), today);
        EXPECT_FALSE(f->optType[0]->isVisible());
        // Start and end on the same day form a valid range of one day.
        f->dtpStart->setDate(QDate(2026, 3, 1));
        f->dtpEnd->setDate(QDate(2026, 3, 1));
        expectViewer(ui, seen);
        f->cmdOption[0]->click();
        // Just the end date changes between the two prints, so the second text shows that the
        // dates are read again at each click.
        f->dtpEnd->setDate(QDate(2026, 3, 31));
        expectViewer(ui, seen);
        f->cmdOption[0]->click();
        // Visibility is noted here because the next click closes the dialog, and after ShowDialog
        // it could no longer be seen.
        stillOpen = f->isVisible();
        f->cmdOption[1]->click();
    });
    const qint16 option = 8;
    dialog.ShowDialog(option);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(module1::ServerDateText.isEmpty());
    // The range text uses the program's own short date form, so the expected text is built with
    // the same function. The last two values are fixed as year-month-day.
    const QString d1 = modDialogDates::shortDateText(QDate(2026, 3, 1));
    const QString d31 = modDialogDates::shortDateText(QDate(2026, 3, 31));
    // Stops the test before the list is indexed if a print is missing.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QStringLiteral("AP Vouchers - Daily#APVDaily.rpt|Saint Orlan Hospital|12 Riverside Road|From ") + d1 +
                           QStringLiteral(" To ") + d1 + QStringLiteral("|2026-03-01|2026-03-01"));
    EXPECT_EQ(seen[1], QStringLiteral("AP Vouchers - Daily#APVDaily.rpt|Saint Orlan Hospital|12 Riverside Road|From ") + d1 +
                           QStringLiteral(" To ") + d31 + QStringLiteral("|2026-03-01|2026-03-31"));
}

TEST_F(DialogRepDate, EachOptionOpensItsTemplate)
{
    struct Case {
        qint16 option;
        const char *setting;
        const char *file;
        const char *caption;
    };
    // For option 31 the setting picks the template: "2" gives the Ver2 file, while "1" and "3"
    // both give the plain one. The caption stays the same in all three cases.
    const Case cases[] = {
        {31, "1", "ChkRegisterDate.rpt", "Check Register Per Day"},
        {31, "2", "ChkRegisterDate_Ver2.rpt", "Check Register Per Day"},
        {31, "3", "ChkRegisterDate.rpt", "Check Register Per Day"},
        {103, "1", "CVDaily.rpt", "Check Vouchers - Daily"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.setting);
        // The setting is changed first and the parameters are loaded again afterwards, both before
        // the dialog opens, so that the print works with the new value.
        module1::Parameters().UpdateParameters(QStringLiteral("CHKREGISTERDATEVERSION"), QString::fromLatin1(c.setting),
                                               QString());
        module1::Parameters().LoadParameters(module1::Client);
        // A new driver for each case keeps its pending expectations apart from those of the other
        // cases.
        UiDriver ui;
        QStringList seen;
        frmRepDate dialog;
        ui.expectModal(QStringLiteral("frmRepDate"), [&](QDialog *d) {
            auto *f = static_cast<frmRepDate *>(d);
            expectViewer(ui, seen);
            f->cmdOption[0]->click();
            f->cmdOption[1]->click();
        });
        dialog.ShowDialog(c.option);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1);
        // The closing "|" marks the end of the file name, so a longer name with the same beginning
        // would not match.
        EXPECT_TRUE(seen[0].startsWith(QString::fromLatin1(c.caption) + QStringLiteral("#") + QString::fromLatin1(c.file) +
                                       QStringLiteral("|")))
            << seen[0].toStdString();
    }
}

TEST_F(DialogRepDate, AnEndBeforeTheStartIsRefusedOnLeavingTheEndDate)
{
    UiDriver ui;
    frmRepDate dialog;
    ui.expectModal(QStringLiteral("frmRepDate"), [&](QDialog *d) {
        auto *f = static_cast<frmRepDate *>(d);
        f->dtpStart->setDate(QDate(2026, 3, 2));
        f->dtpEnd->setDate(QDate(2026, 3, 1));
        // The end date needs the focus before the click, since the check runs on leaving it. The
        // events are processed so that the focus has arrived by then.
        f->dtpEnd->setFocus();
        QApplication::processEvents();
        ui.expectBox(QStringLiteral("Please enter a greater value for Ending Period."));
        // A real mouse click moves the focus to the button and so triggers the check. Calling
        // click() would press the button without moving the focus.
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        QApplication::processEvents();
        // After the refusal the focus is back in the end date. No viewer is expected, so the click
        // must not print.
        EXPECT_TRUE(f->dtpEnd->hasFocus());
        EXPECT_TRUE(f->isVisible());
        f->cmdOption[1]->click();
    });
    const qint16 option = 8;
    dialog.ShowDialog(option);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Exclamation);
}

TEST_F(DialogRepDate, OneDateLayoutAndOptionsWithoutAReportPrintNothing)
{
    // Option 73 has the layout with one date, and option 5 the usual one with two. Neither has a
    // report to print.
    for (qint16 option : {qint16(73), qint16(5)}) {
        SCOPED_TRACE(option);
        UiDriver ui;
        frmRepDate dialog;
        ui.expectModal(QStringLiteral("frmRepDate"), [&](QDialog *d) {
            auto *f = static_cast<frmRepDate *>(d);
            const bool one = option == 73;
            EXPECT_EQ(f->dtpEnd->isVisible(), !one);
            EXPECT_EQ(f->lblLabel2[1]->isVisible(), !one);
            EXPECT_EQ(f->optType[0]->isVisible(), one);
            EXPECT_EQ(f->optType[0]->isChecked(), one);
            EXPECT_EQ(f->lblLabel2[0]->text(), one ? QStringLiteral("Report Date") : QStringLiteral("Starting Date"));
            // Neither a viewer nor a box is expected, so both buttons must leave the dialog as it
            // is.
            f->cmdOption[0]->click();
            f->cmdOption[3]->click();
            EXPECT_TRUE(f->isVisible());
            // Escape closes the dialog here, which lets ShowDialog return.
            QTest::keyClick(f, Qt::Key_Escape);
        });
        dialog.ShowDialog(option);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(ui.boxes().empty());
    }
}

TEST_F(DialogRepDate, AMissingTemplateIsShownAndTheDialogStaysOpen)
{
    // SetUp has already written this file. Removing it leaves option 103 without its template
    // while the folder itself stays valid.
    QFile::remove(folder.path() + QStringLiteral("/CVDaily.rpt"));
    UiDriver ui;
    bool stillOpen = false;
    frmRepDate dialog;
    ui.expectModal(QStringLiteral("frmRepDate"), [&](QDialog *d) {
        auto *f = static_cast<frmRepDate *>(d);
        // The box is expected before the click because it opens while the click is still being
        // handled.
        ui.expectBox(QStringLiteral("File not found"));
        f->cmdOption[0]->click();
        stillOpen = f->isVisible();
        f->cmdOption[1]->click();
    });
    const qint16 option = 103;
    dialog.ShowDialog(option);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(stillOpen);
    // The error must be reported without ending the program.
    EXPECT_FALSE(ui.programEnded());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
}

} // namespace orltest_DialogRepDateTest

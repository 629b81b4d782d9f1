// The year and quarter dialogs: what they open on, the four-digit year check
// on leaving the year box, what OK, Cancel and the close box hand back, the
// quarter dialog's supplier row, and the year dialog printing the
// comparative departmental report itself.
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogYearQuarterTest {

using orltest::UiDriver;


// Types into the year box and tries to leave it for OK, as a user would.
void typeYearAndClickOk(QLineEdit *year, QPushButton *ok, const QString &text)
{
    // The order matters: the box needs the focus first, so that the mouse click on OK takes it
    // away and starts the check of the year. Calling click() on the button would press it without
    // moving the focus.
    year->setFocus();
    year->setText(text);
    QTest::mouseClick(ok, Qt::LeftButton);
}

TEST(DialogSelectYear, OnlyAFourDigitYearLeavesTheBox)
{
    struct Case { const char *typed; bool accepted; };
    // Four digits alone are not enough, as 0000 is refused. Blanks around a year are accepted, and
    // an empty box is refused like a wrong text.
    const Case cases[] = {{"20a4", false}, {"99", false}, {"5", false}, {"", false}, {"0000", false},
                          {"20245", false}, {" 2024 ", true}, {"1999", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        UiDriver ui;
        frmSelectYear dialog;
        // With task 0 a valid year closes the dialog and is handed back; task 1, used further
        // down, prints instead and stays open.
        dialog.setTask(0);
        bool focusKept = false;
        ui.expectModal(QStringLiteral("frmSelectYear"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectYear *>(d);
            // The message repeats the text as typed, so for the empty box it starts with a blank.
            if (!c.accepted)
                ui.expectBox(QString::fromLatin1(c.typed) + QStringLiteral(" is not a valid year."));
            typeYearAndClickOk(f->txtYear, f->cmdOption[0], QString::fromLatin1(c.typed));
            // Read while the dialog is still up, since the focus means nothing once it has closed.
            focusKept = f->txtYear->hasFocus();
            // A refused year leaves the dialog open, and it must be cancelled or ShowModal would
            // not return. An accepted one has closed it already; if it had not, this Cancel would
            // make Valid() false and the check below would fail.
            if (f->isVisible())
                f->cmdOption[1]->click();
        });
        orl::forms::ShowModal(&dialog);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(dialog.Valid(), c.accepted);
        if (c.accepted) {
            // The year comes back without the blanks: " 2024 " gives 2024.
            EXPECT_EQ(dialog.Year(), QString::fromLatin1(c.typed).trimmed());
        } else {
            EXPECT_TRUE(focusKept);
            // The click both leaves the box and presses OK, yet the message may appear only once.
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Exclamation);
        }
    }
}

TEST(DialogSelectYear, OpensOnThisYearAndEachShowingStartsUnconfirmed)
{
    UiDriver ui;
    // The same object is used for all three showings, so that a result left by one could be seen
    // in the next.
    frmSelectYear dialog;
    dialog.setTask(-1);
    ui.expectModal(QStringLiteral("frmSelectYear"), [](QDialog *d) {
        auto *f = static_cast<frmSelectYear *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Report Year"));
        EXPECT_EQ(f->txtYear->text(), QDate::currentDate().toString(QStringLiteral("yyyy")));
        EXPECT_EQ(f->lblLabel3->text(), QStringLiteral("NOTE: Enter Year to Report"));
        f->txtYear->setText(QStringLiteral("2019"));
        f->cmdOption[0]->click();
    });
    orl::forms::ShowModal(&dialog);
    EXPECT_TRUE(dialog.Valid());
    EXPECT_EQ(dialog.Year(), QStringLiteral("2019"));

    // Help does nothing; then Cancel, then the close box: both read as not confirmed.
    for (bool closeBox : {false, true}) {
        // The first showing ended with Valid() true. It must be false after this one, which proves
        // that the earlier confirmation was cleared.
        ui.expectModal(QStringLiteral("frmSelectYear"), [closeBox](QDialog *d) {
            auto *f = static_cast<frmSelectYear *>(d);
            f->cmdOption[3]->click();
            EXPECT_TRUE(f->isVisible());
            if (closeBox)
                f->close();
            else
                f->cmdOption[1]->click();
        });
        orl::forms::ShowModal(&dialog);
        EXPECT_FALSE(dialog.Valid()) << closeBox;
    }
    EXPECT_TRUE(ui.done());
}

// Sets up the year dialog for printing: a database for the viewer, and an empty temporary folder
// as program folder, so that a test decides itself whether the template exists. TearDown releases
// the report before the database member is destroyed.
class DialogSelectYearReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(folder.path());
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
    }
    orltest::TestDb db;
    QTemporaryDir folder;
};

TEST_F(DialogSelectYearReport, TaskOnePrintsEachYearAndStaysOpen)
{
    QFile f(folder.filePath(QStringLiteral("CompDeptRevenueExpense.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A small template in place of the real one: it prints its six parameters separated by bars,
    // so the text shows both their values and their order.
    f.write(R"({ "format": "orlanbrooke-report 1",
  "parameters": [ { "name": "A", "type": "string" }, { "name": "B", "type": "string" }, { "name": "C", "type": "string" },
    { "name": "D", "type": "string" }, { "name": "E", "type": "string" }, { "name": "F", "type": "string" } ],
  "sections": [ { "kind": "reportHeader", "height": 6, "objects": [ { "type": "text", "x": 0, "y": 0, "w": 180, "h": 5,
    "text": "{?A}|{?B}|{?C}|{?D}|{?E}|{?F}" } ] } ] })");
    // Closing writes the text out to disk before the dialog opens the file.
    f.close();

    UiDriver ui;
    QStringList seen;
    frmSelectYear dialog;
    dialog.setTask(1);
    ui.expectModal(QStringLiteral("frmSelectYear"), [&](QDialog *d) {
        auto *y = static_cast<frmSelectYear *>(d);
        // Two prints in one showing. The year 2000 checks that the year before is calculated
        // across the century: 1999, not 1900 or 2099.
        for (const char *year : {"2024", "2000"}) {
            // Queued anew in each round, as one expectation answers one viewer.
            ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *v) {
                // Caption and text are joined with # so that one comparison covers both.
                seen << v->windowTitle() + u'#' +
                            static_cast<frmReportViewer *>(v)->CRViewer1->document().text().trimmed();
                v->reject();
            });
            typeYearAndClickOk(y->txtYear, y->cmdOption[0], QString::fromLatin1(year));
            EXPECT_TRUE(y->isVisible());
        }
        y->cmdOption[1]->click();
    });
    orl::forms::ShowModal(&dialog);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Printing does not count as confirming; after Cancel the caller sees no valid year.
    EXPECT_FALSE(dialog.Valid());
    // After company and address come December of the year, December of the year before, and the
    // two years themselves: 2024 gives 202412, 202312, 2024 and 2023.
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("Comparative Analysis of Dept Income/Expense#Saint Orlan Hospital|12 Riverside Road|"
                                       "202412|202312|2024|2023"),
                        QStringLiteral("Comparative Analysis of Dept Income/Expense#Saint Orlan Hospital|12 Riverside Road|"
                                       "200012|199912|2000|1999"),
                    }));
}

TEST_F(DialogSelectYearReport, AMissingTemplateIsNamedAndTheDialogStaysOpen)
{
    UiDriver ui;
    frmSelectYear dialog;
    dialog.setTask(1);
    // The message must contain the full path, so it is built with the same function and program
    // folder that are in force during the test.
    const QString path = module1::ReportPath(QStringLiteral("CompDeptRevenueExpense.rpt"));
    ui.expectModal(QStringLiteral("frmSelectYear"), [&](QDialog *d) {
        auto *y = static_cast<frmSelectYear *>(d);
        ui.expectBox(QStringLiteral("Cannot view report because the file ") + path + QStringLiteral(" was not found."));
        // The box still holds the year the dialog opened on, so the click gets past the year check
        // and reaches the missing file.
        y->cmdOption[0]->click();
        EXPECT_TRUE(y->isVisible());
        y->cmdOption[1]->click();
    });
    orl::forms::ShowModal(&dialog);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
}

// Amounts are whole numbers with four decimal places implied. The fees of 2024 are 1500000000 and
// 500000000, together 2000000000, printed as 200,000.00; those of 2023 are 1200000000, printed as
// 120,000.00.
TEST_F(DialogSelectYearReport, ComparativeTemplateComparesEachDepartmentsYears)
{
    // Collections and supplies of three years, each month closed; the cash
    // side of each document is the laboratory's too, and no revenue or expense.
    db.exec(QStringLiteral(R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('LAB', 'Laboratory');
INSERT INTO ACCTCODE (Code, Description, Type, Class) VALUES
 ('4010', 'Laboratory Fees', 'IN', 'R'), ('5010', 'Medical Supplies Used', 'EX', 'D'), ('1010', 'Cash on Hand', 'AS', 'C'),
 ('2010', 'Accounts Payable', 'LI', 'C');
INSERT INTO CRBDT (Batch, SeqNo, Code, Dept, Description, Debit, Credit) VALUES
 ('CR-2403', 1, '1010', 'LAB', 'Deposit', 1500000000, 0), ('CR-2403', 2, '4010', 'LAB', 'Fees', 0, 1500000000),
 ('CR-2411', 1, '1010', 'LAB', 'Deposit', 500000000, 0), ('CR-2411', 2, '4010', 'LAB', 'Fees', 0, 500000000),
 ('CR-2302', 1, '1010', 'LAB', 'Deposit', 1200000000, 0), ('CR-2302', 2, '4010', 'LAB', 'Fees', 0, 1200000000),
 ('CR-2201', 1, '1010', 'LAB', 'Deposit', 7770000000, 0), ('CR-2201', 2, '4010', 'LAB', 'Fees', 0, 7770000000);
INSERT INTO CRB (Batch, BatchDate, Period, Particular, Cancelled) VALUES
 ('CR-2403', '2024-03-10', '202403', 'Collections', 0), ('CR-2411', '2024-11-10', '202411', 'Collections', 0),
 ('CR-2302', '2023-02-10', '202302', 'Collections', 0), ('CR-2201', '2022-01-10', '202201', 'Collections', 0);
INSERT INTO APDT (Voucher, SeqNo, Code, Dept, Description, Debit, Credit) VALUES
 ('AP-2405', 1, '5010', 'LAB', 'Supplies', 400000000, 0), ('AP-2405', 2, '2010', '', 'Payable', 0, 400000000),
 ('AP-2306', 1, '5010', 'LAB', 'Supplies', 300000000, 0), ('AP-2306', 2, '2010', '', 'Payable', 0, 300000000);
INSERT INTO AP (Voucher, VoucherDate, Period, Amount, Cancelled) VALUES
 ('AP-2405', '2024-05-10', '202405', 400000000, 0), ('AP-2306', '2023-06-10', '202306', 300000000, 0);
)SQL"));
    // Each month is posted by its own call. January 2022 is posted too, so that there is an amount
    // outside the two compared years which the report has to leave out.
    for (const char *month : {"202403", "202411", "202302", "202201"})
        db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QString::fromLatin1(month), QStringLiteral("CR"), QStringLiteral("TESTER")});
    for (const char *month : {"202405", "202306"})
        db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QString::fromLatin1(month), QStringLiteral("TESTER")});
    QTemporaryDir program;
    // The program folder gets a link named Reports to the real templates, since the fixture's own
    // folder is empty. Without it nothing below can run, hence the ASSERT.
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    // The report is opened without the dialog, with the six values in the order that the test of
    // task 1 checks.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("CompDeptRevenueExpense.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("202412"), QStringLiteral("202312"),
                             QStringLiteral("2024"), QStringLiteral("2023")});
    ASSERT_TRUE(module1::CurrentReport);
    const QString text = module1::CurrentReport->render(db.cn()).text();
    // Puts the whole printout into the failure message, as a missing amount alone would not show
    // what was printed instead.
    const auto has = [&text](const char *s) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s << "\n" << text.toStdString();
    };
    has("[LAB] Laboratory");
    has("200,000.00"); // laboratory fees of 2024
    has("120,000.00"); // and of 2023
    has("80,000.00");  // their increase
    has("160,000.00"); // net income of 2024: 200,000 less 40,000
    has("90,000.00");  // and of 2023: 120,000 less 30,000
    // The cash lines carry the department LAB as well, so they have to be left out by the type of
    // their account and not by department.
    EXPECT_FALSE(text.contains(QStringLiteral("Cash on Hand")));
    // The fees of 2022, 7770000000 in the table.
    EXPECT_FALSE(text.contains(QStringLiteral("777,000.00")));
}

TEST(DialogSelectQuarter, OpensOnThePreviousQuarterAndHandsBackTheChoice)
{
    // Three months back always falls in the previous quarter, also across the new year: a day in
    // February 2024 gives November 2023, so the dialog opens on 2023 and its fourth quarter.
    const QDate before = QDate::currentDate().addMonths(-3);
    UiDriver ui;
    frmSelectQuarter dialog;
    ui.expectModal(QStringLiteral("frmSelectQuarter"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectQuarter *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Quarter"));
        EXPECT_EQ(f->txtYear->text(), before.toString(QStringLiteral("yyyy")));
        // Turns the month into an index from 0 to 3: November gives (11 - 1) / 3 = 3, the last
        // button.
        EXPECT_TRUE(f->optQuarter[(before.month() - 1) / 3]->isChecked());
        EXPECT_TRUE(f->txtSupplierID->isVisible());
        f->txtYear->setText(QStringLiteral(" 2019 "));
        // The buttons count from 0 but Quarter() from 1, so index 2 is handed back as 3.
        f->optQuarter[2]->setChecked(true);
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(dialog.ShowDialog(1));
    EXPECT_TRUE(dialog.Valid());
    EXPECT_EQ(dialog.Year(), QStringLiteral("2019"));
    EXPECT_EQ(dialog.Quarter(), 3);

    // The next showing, without ShowDialog, starts unconfirmed again.
    ui.expectModal(QStringLiteral("frmSelectQuarter"), [](QDialog *d) { d->close(); });
    orl::forms::ShowModal(&dialog);
    EXPECT_FALSE(dialog.Valid());
    EXPECT_TRUE(ui.done());
}

TEST(DialogSelectQuarter, YearBoxRefusesATextThatIsNoYear)
{
    UiDriver ui;
    frmSelectQuarter dialog;
    ui.expectModal(QStringLiteral("frmSelectQuarter"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectQuarter *>(d);
        ui.expectBox(QStringLiteral("20a4 is not a valid year."));
        // Uses the real mouse click, because the year is checked when the focus leaves the box.
        typeYearAndClickOk(f->txtYear, f->cmdOption[0], QStringLiteral("20a4"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->txtYear->hasFocus());
        // The refused year kept the dialog open; Cancel ends it and makes ShowDialog return false.
        f->cmdOption[1]->click();
    });
    EXPECT_FALSE(dialog.ShowDialog(2));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST(DialogSelectQuarter, SupplierRowByOption)
{
    // Declared before the dialog, so the database is still there for as long as the dialog exists.
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company, Class) VALUES ('V001', 'ACME SUPPLY', 'A');"));
    UiDriver ui;
    frmSelectQuarter dialog;

    // Option 2: no supplier row, and no supplier handed back.
    ui.expectModal(QStringLiteral("frmSelectQuarter"), [](QDialog *d) {
        auto *f = static_cast<frmSelectQuarter *>(d);
        EXPECT_FALSE(f->txtSupplierID->isVisible());
        EXPECT_FALSE(f->cmdSupplier->isVisible());
        EXPECT_FALSE(f->lblSupplier->isVisible());
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(dialog.ShowDialog(2));
    EXPECT_TRUE(dialog.Supplier().isEmpty());

    // Option 1: a found code fills the name; Backspace empties it again; a
    // code nobody has stays as typed and is handed back.
    ui.expectModal(QStringLiteral("frmSelectQuarter"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectQuarter *>(d);
        EXPECT_TRUE(f->txtSupplierID->isVisible());
        EXPECT_TRUE(f->lblSupplierName->text().isEmpty());
        // Typed in lower case on purpose: the lookup finds V001 and writes the code back as it is
        // stored.
        f->txtSupplierID->setText(QStringLiteral("v001"));
        f->cmdSupplier->click();
        EXPECT_EQ(f->txtSupplierID->text(), QStringLiteral("V001"));
        EXPECT_EQ(f->lblSupplierName->text(), QStringLiteral("ACME SUPPLY"));
        f->txtSupplierID->setFocus();
        // Puts the cursor at the end, so that Backspace has a character to remove. The code is
        // then no longer the one the name belongs to, and the name must go.
        f->txtSupplierID->end(false);
        QTest::keyClick(f->txtSupplierID, Qt::Key_Backspace);
        EXPECT_TRUE(f->lblSupplierName->text().isEmpty());
        f->txtSupplierID->setText(QStringLiteral("ZZZ9"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        // Return starts the lookup from the keyboard; the code is not found, but it stays in the
        // box.
        QTest::keyClick(f->txtSupplierID, Qt::Key_Return);
        EXPECT_EQ(f->txtSupplierID->text(), QStringLiteral("ZZZ9"));
        // Leaving the box looks it up once more and is not refused.
        ui.expectBox(QStringLiteral("Item does not exists."));
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        // An unknown supplier gives a message but does not stop OK, unlike an invalid year.
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_TRUE(dialog.ShowDialog(1));
    EXPECT_EQ(dialog.Supplier(), QStringLiteral("ZZZ9"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST(DialogSelectQuarter, EachShowingStartsWithoutTheEarlierSupplier)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company, Class) VALUES ('V001', 'ACME SUPPLY', 'A');"));
    UiDriver ui;
    // This is the shared dialog object and not a new one, so a supplier chosen earlier could still
    // be in it when it is shown again.
    frmSelectQuarter &dialog = frmSelectQuarter::Default();
    const auto pickSupplier = [](QDialog *d) {
        auto *f = static_cast<frmSelectQuarter *>(d);
        f->txtSupplierID->setText(QStringLiteral("V001"));
        f->cmdSupplier->click();
        EXPECT_EQ(f->lblSupplierName->text(), QStringLiteral("ACME SUPPLY"));
        f->cmdOption[0]->click();
    };
    bool clean = false;
    const auto okUntouched = [&clean](QDialog *d) {
        auto *f = static_cast<frmSelectQuarter *>(d);
        // Looks at both the code and the name, as one could be cleared without the other. It is
        // noted before OK closes the dialog.
        clean = f->txtSupplierID->text().isEmpty() && f->lblSupplierName->text().isEmpty();
        f->cmdOption[0]->click();
    };
    // After a supplier was chosen, the next showing of either option, and a
    // showing without ShowDialog, opens empty and hands back no supplier.
    for (const qint16 next : {qint16(1), qint16(2), qint16(0)}) {
        SCOPED_TRACE(next);
        // Every round first chooses a supplier, so that there is something to clear whichever way
        // the dialog is shown next.
        ui.expectModal(QStringLiteral("frmSelectQuarter"), pickSupplier);
        ASSERT_TRUE(dialog.ShowDialog(1));
        ASSERT_EQ(dialog.Supplier(), QStringLiteral("V001"));
        // Reset in each round; otherwise the true of an earlier round could hide a handler that
        // did not run.
        clean = false;
        ui.expectModal(QStringLiteral("frmSelectQuarter"), okUntouched);
        // Here 0 stands for a showing through ShowModal, which bypasses ShowDialog. The dialog
        // therefore has to be cleared by the showing itself and not only by ShowDialog.
        if (next == 0)
            orl::forms::ShowModal(&dialog);
        else
            ASSERT_TRUE(dialog.ShowDialog(next));
        EXPECT_TRUE(clean);
        // OK was pressed in this showing, so the empty supplier below belongs to a confirmed
        // answer and not to a cancelled one.
        EXPECT_TRUE(dialog.Valid());
        EXPECT_EQ(dialog.Supplier(), QString());
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_DialogYearQuarterTest

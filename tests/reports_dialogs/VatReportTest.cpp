// The VAT purchases window over a month and a quarter of AP invoices: the
// data file byte for byte, the notes on the suppliers' data, saving into the
// documents folder, printing, and the state an opening starts from. Also the
// server's VAT store and the lines of the monthly withholding alphalist file.
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmVATReport.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_VatReportTest {

using orltest::UiDriver;


// Gives a marker instead of empty bytes when the file can't be opened, so a save that wrote
// nothing shows up as "<missing>" in the failed comparison and isn't taken for an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Amounts are ten-thousandths: AP-0001's 112000000 is 11,200.00, of which 1,200.00 is VAT, leaving
// a net 10,000.00. The rows are picked as cases: V001 has a TIN of twelve digits, V002 has neither
// TIN nor address, V003 has letters outside ASCII, V004 a very long name. AP-0002 is cancelled,
// SI-6 carries no VAT, and AP-0003 and AP-0007 lie outside March. Changing a figure here changes
// the totals expected in several tests and the fixture file.
const char *const kSuppliers = R"SQL(
INSERT INTO VEND (VendorID, Company, TIN, Addr1, Addr2, LastName, FirstName, MiddleName) VALUES
 ('V001', 'Acme Medical Supply, Inc.', '123-456-789-000', '14 Harbor Rd.', 'Calderon City', NULL, NULL, NULL),
 ('V002', 'A & B, INC.', '', '', NULL, NULL, NULL, NULL),
 ('V003', 'Peña Pharma Trading', '987654321', 'Unit 5, Plaza', NULL, 'dela Peña', 'José', NULL),
 ('V004', 'Northern Calderon Biomedical Equipment and Laboratory Services Corporation', '111-222-333',
  'Km 5 North Road', '', NULL, NULL, NULL);
INSERT INTO tbBIRRegistration (TIN, RegisteredName, LastName, FirstName, MiddleName, TradeName, Address1, Address2, RDOCode)
VALUES ('000-123-456-000', 'Saint Orlan Hospital, Inc.', '', '', NULL, 'Saint Orlan Hospital', '12 Riverside Road',
        'Calderon City', '039');
-- Amounts include their VAT; the two 0.0040 taxes round to nothing on their
-- lines but count in the header's total.
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, AmountVAT, VatRate, SeqNo) VALUES
 ('AP-0001', 'V001', 'SI-100', '2020-03-02', 112000000, 12000000, 12, 1),
 ('AP-0002', 'V001', 'SI-101', '2020-03-05', 56000000, 6000000, 12, 1),
 ('AP-0003', 'V001', 'SI-090', '2020-01-15', 11200000, 1200000, 12, 1),
 ('AP-0004', 'V002', 'OR-7', '2020-03-10', 22400000, 2400000, 12, 1),
 ('AP-0005', 'V003', 'SI-5', '2020-03-11', 10040, 40, 12, 1),
 ('AP-0005', 'V003', 'SI-6', '2020-03-12', 5000000, 0, 0, 2),
 ('AP-0006', 'V004', 'SI-77', '2020-03-20', 10040, 40, 12, 1),
 ('AP-0007', 'V001', 'SI-120', '2020-04-01', 11200000, 1200000, 12, 1);
INSERT INTO AP (Voucher, VendorID, Payee, Period, Cancelled) VALUES
 ('AP-0001', 'V001', 'ACME', '202003', 0), ('AP-0002', 'V001', 'ACME', '202003', 1),
 ('AP-0003', 'V001', 'ACME', '202001', 0), ('AP-0004', 'V002', 'A&B', '202003', 0),
 ('AP-0005', 'V003', 'PENA', '202003', 0), ('AP-0006', 'V004', 'NCB', '202003', 0),
 ('AP-0007', 'V001', 'ACME', '202004', 0);
)SQL";

// The window under test is one shared default instance, so what a test leaves in it reaches the
// next one. SetUp therefore puts back the range, the period and the module globals, while the
// database and both folders are new for each test.
class VatReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The documents folder of a user of its own.
        oldHome_ = qgetenv("HOME");
        // Qt on Linux reads the user's folder settings from the configuration folder, so changing
        // HOME alone could still send the documents to the real user's folder.
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toLocal8Bit());
        db_.exec(QString::fromUtf8(kSuppliers));
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::CurrentReport.reset();
        // The printouts need the real report layouts, so the temporary program folder gets a link
        // named Reports to the source tree's. A failed assertion in SetUp keeps the test body from
        // running.
        ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program_.filePath(QStringLiteral("Reports"))));
        modReports::SetProgramFolder(program_.path());
        // Month is the starting range; the quarter test sets its own after this, and the next
        // SetUp takes it back.
        w().ReportRange = QStringLiteral("MONTH");
        w().Period.clear();
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        qputenv("HOME", oldHome_);
        // qgetenv gives an empty array for an unset variable as well as for an empty one. Both end
        // up unset here, as an empty value left in place would not be the same as none.
        if (oldConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    static frmVATReport &w() { return frmVATReport::Default(); }

    // The month dialog answered with `month` (invalid: Cancel).
    void expectMonth(UiDriver &ui, QDate month)
    {
        // This only queues the answer, so it has to be called before the window is opened. The
        // date is captured by value because the lambda runs after this function has returned.
        ui.expectModal(QStringLiteral("frmSelectPeriod"), [month](QDialog *d) {
            auto *f = static_cast<frmSelectPeriod *>(d);
            if (!month.isValid()) {
                f->cmdOption[1]->click();
                return;
            }
            // The date must be in place before the click, since option 0 accepts the dialog with
            // what it then shows; option 1 cancels.
            f->dtpReportDate->setDate(month);
            f->cmdOption[0]->click();
        });
    }
    // Opens the window by name as the books do; `inside` runs while it shows.
    void openByName(UiDriver &ui, std::function<void(frmVATReport *)> inside)
    {
        // The click on Close ends the modal window and lets openWindow return. A failed ASSERT
        // within `inside` returns from that lambda only, so the window is still closed and the
        // test doesn't hang.
        ui.expectModal(QStringLiteral("frmVATReport"), [inside](QDialog *d) {
            inside(static_cast<frmVATReport *>(d));
            static_cast<frmVATReport *>(d)->cmdClose->click();
        });
        // An ASSERT in a helper leaves the helper, not the test that called it. The check after it
        // names the expected dialogs and boxes that did not come up.
        ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmVATReport")));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The name is built from the first nine digits of the registration's TIN, 000-123-456-000,
    // then P, the month and the year: 000123456, P, 03, 2020.
    QString savedPath() const { return home_.filePath(QStringLiteral("Documents/BIR/000123456P032020.DAT")); }

    // As members the folders exist before SetUp points HOME at them and outlast TearDown; they are
    // deleted with the fixture.
    QTemporaryDir home_, program_;
    QByteArray oldHome_, oldConfig_;
    orltest::TestDb db_;
};

TEST_F(VatReport, MonthWritesTheDataFileAndNotesTheSuppliersProblems)
{
    const QByteArray expected = readFile(QStringLiteral(ORL_FIXTURE_DIR "/vat/000123456P032020.DAT"));
    UiDriver ui;
    // A day in the middle of the month, to show that the window itself moves to the month's end,
    // 2020-03-31.
    expectMonth(ui, QDate(2020, 3, 15));
    openByName(ui, [&](frmVATReport *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Report"));
        EXPECT_EQ(f->TaxableMonth(), QStringLiteral("2020-03-31"));
        EXPECT_EQ(f->RangeText(), QStringLiteral("For Month Ending 2020-03-31"));
        EXPECT_EQ(f->FileName(), QStringLiteral("000123456P032020.DAT"));
        // The data file is Latin-1, one byte for a letter such as Ñ, so the fixture is decoded
        // that way before it is compared with the window's text. Reading it as UTF-8 would spoil
        // those letters.
        EXPECT_EQ(f->DataText().toUtf8(), QString::fromLatin1(expected.constData(), expected.size()).toUtf8());
        // A plain text edit hands back its lines separated by a bare line feed, while the data
        // uses carriage return and line feed. The replacement works on a copy, leaving the
        // window's own text alone.
        EXPECT_EQ(f->txtData->toPlainText(), QString(f->DataText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Names are quoted in their cleaned form, so the dropped ampersand leaves two spaces in "A
        // B INC". An empty second address line alone raises no note, as V003 and V004 show, and
        // neither does V003's TIN of exactly nine digits.
        EXPECT_EQ(f->ProblemText(), QStringLiteral("\"A  B INC\" does not have a TIN.\r\n"
                                                   "Address of \"A  B INC\" is required.\r\n"
                                                   "TIN of \"ACME MEDICAL SUPPLY INC\" has greater than 9 digits."));
        // Notes on the suppliers don't block saving or printing; they only add a question before
        // the save.
        EXPECT_TRUE(f->cmdDownload->isEnabled());
        EXPECT_TRUE(f->cmdPrint->isEnabled());

        // Saving: the problems are confirmed first, then the file is written.
        ui.expectBox(QStringLiteral("There are problems encountered while processing the report."), orl::forms::Yes);
        // Both boxes are queued before the click, because the whole save, questions included, runs
        // within that one click.
        ui.expectBox(QStringLiteral("The report has been saved to ") + savedPath() + u'.');
        f->cmdDownload->click();
        EXPECT_EQ(f->tabSSTab1->currentIndex(), 1);
        EXPECT_EQ(readFile(savedPath()), expected);

        // Saving again asks before overwriting; No leaves the file alone.
        QFile::remove(savedPath());
        // The older file has other contents on purpose: if No were ignored, the rewritten data
        // would differ from "older" and show it.
        QFile stale(savedPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("older");
        stale.close();
        ui.expectBox(QStringLiteral("There are problems"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("A file has already been created for this report. Overwrite the existing file?"),
                     orl::forms::No);
        f->cmdDownload->click();
        EXPECT_EQ(readFile(savedPath()), QByteArray("older"));

        // No to the problems question writes nothing either.
        ui.expectBox(QStringLiteral("There are problems"), orl::forms::No);
        // Only one box is queued, as No to the first question must end the save before the
        // overwrite question is reached.
        f->cmdDownload->click();
        EXPECT_EQ(readFile(savedPath()), QByteArray("older"));

        // A disk that is full: said, no success message, the window stays.
        QFile::remove(savedPath());
        // On Linux /dev/full opens normally but fails on writing with "no space left", which
        // brings about a full disk without filling one. The link sits at the target path, so the
        // overwrite question comes first and needs its Yes.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), savedPath()));
        ui.expectBox(QStringLiteral("There are problems"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("A file has already been created"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("Unable to write the file ") + savedPath() + QStringLiteral(": No space left on device."));
        f->cmdDownload->click();
        // The failed save must not have deleted the link or put an ordinary file in its place.
        EXPECT_TRUE(QFileInfo(savedPath()).isSymLink());
        // Removes the link itself, not the device it points to.
        QFile::remove(savedPath());
        EXPECT_TRUE(f->isVisible());
    });
    EXPECT_FALSE(ui.programEnded());
    // The four saves raise 2, 2, 1 and 3 boxes, eight in all. So box 0 is the problems question, 1
    // the success message, 3 the overwrite question and 7 the write error; a box added to the flow
    // shifts these numbers.
    ASSERT_EQ(ui.boxes().size(), 8u);
    EXPECT_EQ(ui.boxes()[7].icon, orl::forms::Icon::Exclamation);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Question);
    // The second button, No, is the default, so pressing Enter without reading neither saves over
    // the problems nor, in box 3, overwrites a file.
    EXPECT_EQ(ui.boxes()[0].buttons, orl::forms::YesNo | orl::forms::DefaultButton2);
    EXPECT_EQ(ui.boxes()[3].buttons, orl::forms::YesNo | orl::forms::DefaultButton2);
    EXPECT_EQ(ui.boxes()[1].icon, orl::forms::Icon::Information);
}

TEST_F(VatReport, QuarterTakesItsThreeMonthsAndEndsInTheQuartersLastDay)
{
    // The range decides which dialog the window asks for the period with, so it must be set before
    // the window opens.
    w().ReportRange = QStringLiteral("QUARTER");
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmSelectQuarter"), [](QDialog *d) {
        auto *q = static_cast<frmSelectQuarter *>(d);
        q->txtYear->setText(QStringLiteral("2020"));
        // The option buttons count from 0, so index 0 is the first quarter.
        q->optQuarter[0]->setChecked(true);
        q->cmdOption[0]->click();
    });
    openByName(ui, [](frmVATReport *f) {
        // A quarter's date is written month first with slashes, unlike the month's 2020-03-31. The
        // same form goes into the data lines checked below.
        EXPECT_EQ(f->TaxableMonth(), QStringLiteral("03/31/2020"));
        EXPECT_EQ(f->RangeText(), QStringLiteral("For Quarter Ending 03/31/2020"));
        // The quarter's file is named after its last month, so its name equals that of the monthly
        // file for March.
        EXPECT_EQ(f->FileName(), QStringLiteral("000123456P032020.DAT"));
        const QStringList lines = f->DataText().split(QStringLiteral("\r\n"));
        // One header and four suppliers, with no line break after the last line; a trailing one
        // would make the split give six.
        ASSERT_EQ(lines.size(), 5);
        // January's voucher joins March's for the same supplier; April's does not.
        EXPECT_TRUE(lines[2].contains(QStringLiteral(",11000.00,1320.00,\"000123456000\",03/31/2020"))) << lines[2].toStdString();
        // Net: 11,000 for V001, 2,000 for V002 and 1 each for V003 and V004 make 13,002.00. VAT:
        // 1,320 + 240 + 0.0040 + 0.0040 is 1,560.008, rounded once to 1,560.01. Adding up the
        // already rounded lines would give 1,560.00. SI-6's 500.00 without VAT stays out.
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",13002.00,1560.01,1560.01,0.00,039,03/31/2020,12")))
            << lines[0].toStdString();
    });
}

TEST_F(VatReport, ACancelledDialogOrAnEmptyMonthLeavesNothingToSave)
{
    UiDriver ui;
    // A month with data first, so that the next opening has something to forget.
    expectMonth(ui, QDate(2020, 3, 1));
    openByName(ui, [](frmVATReport *f) { EXPECT_FALSE(f->DataText().isEmpty()); });

    // The dialog reopens on the month chosen last; Cancel leaves an empty window.
    ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) {
        auto *f = static_cast<frmSelectPeriod *>(d);
        EXPECT_EQ(f->dtpReportDate->date(), QDate(2020, 3, 1));
        f->cmdOption[1]->click();
    });
    // Cancelling the month dialog doesn't keep the window from opening, so it must come up without
    // the March data of the opening before it.
    openByName(ui, [](frmVATReport *f) {
        EXPECT_TRUE(f->txtData->toPlainText().isEmpty());
        EXPECT_TRUE(f->txtProblem->toPlainText().isEmpty());
        EXPECT_TRUE(f->FileName().isEmpty());
        EXPECT_FALSE(f->cmdDownload->isEnabled());
        EXPECT_FALSE(f->cmdPrint->isEnabled());
        EXPECT_FALSE(f->cmdPrintDetails->isEnabled());
    });

    // A month without VAT purchases: nothing to save, but it still prints.
    expectMonth(ui, QDate(2020, 2, 1));
    // Unlike after Cancel, a month has been chosen here, so the printouts stay enabled although
    // there is no data to save.
    openByName(ui, [](frmVATReport *f) {
        EXPECT_TRUE(f->txtData->toPlainText().isEmpty());
        EXPECT_TRUE(f->txtProblem->toPlainText().isEmpty());
        EXPECT_FALSE(f->cmdDownload->isEnabled());
        EXPECT_TRUE(f->cmdPrint->isEnabled());
        EXPECT_TRUE(f->cmdPrintDetails->isEnabled());
    });
    EXPECT_FALSE(QFile::exists(savedPath()));
}

TEST_F(VatReport, WithoutARegistrationTheFileCannotBeNamedOrSaved)
{
    // The file's name takes its TIN from this table, so an empty table leaves the window with data
    // but no name to save it under.
    db_.exec(QStringLiteral("DELETE FROM tbBIRRegistration;"));
    UiDriver ui;
    expectMonth(ui, QDate(2020, 3, 1));
    openByName(ui, [](frmVATReport *f) {
        EXPECT_TRUE(f->FileName().isEmpty());
        // The registration's fields come out as nothing between the commas, without quotes, and
        // the header line is still built.
        EXPECT_TRUE(f->DataText().startsWith(QStringLiteral("H,P,,,,,,,,,0.00,")));
        EXPECT_FALSE(f->cmdDownload->isEnabled());
    });
}

TEST_F(VatReport, BothPrintoutsShowTheUsersPreparedRows)
{
    UiDriver ui;
    expectMonth(ui, QDate(2020, 3, 1));
    QStringList seen;
    const auto viewer = [&](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        // The title and the text are copied while the viewer is open, as the dialog is closed
        // right after. The # joins them so that one string can be checked for both.
        seen << v->windowTitle() + u'#' + v->CRViewer1->document().text();
        d->reject();
    };
    openByName(ui, [&](frmVATReport *f) {
        // The viewer is modal, so its answer must be queued before the click that opens it; the
        // second printout needs an answer of its own.
        ui.expectModal(QStringLiteral("frmReportViewer"), viewer);
        f->cmdPrint->click();
        ui.expectModal(QStringLiteral("frmReportViewer"), viewer);
        f->cmdPrintDetails->click();
    });
    ASSERT_EQ(seen.size(), 2);
    for (const QString &s : seen) {
        EXPECT_TRUE(s.startsWith(QStringLiteral("VAT Report#"))) << s.left(40).toStdString();
        EXPECT_TRUE(s.contains(QStringLiteral("For Month Ending 2020-03-31")));
        // The printouts show the supplier's name as it is stored, not the cleaned capitals of the
        // data file. The 1,200.00 below is the VAT of AP-0001.
        EXPECT_TRUE(s.contains(QStringLiteral("Acme Medical Supply, Inc.")));
        EXPECT_TRUE(s.contains(QStringLiteral("1,200.00")));
        EXPECT_FALSE(s.contains(QStringLiteral("SI-101"))) << "a cancelled voucher was printed";
    }
    // Invoice numbers are looked for in the second printout alone, the one opened by the details
    // button.
    EXPECT_TRUE(seen[1].contains(QStringLiteral("SI-100")));
    EXPECT_TRUE(seen[1].contains(QStringLiteral("OR-7")));
}

TEST(VatReportTexts, CleaningAndQuarterEnds)
{
    struct NameCase { const char *in; int length; const char *out; };
    // Cleaning capitalises, drops punctuation and control characters without putting a space in
    // their place, and keeps the spaces that were there, also at the ends. Accented letters stay,
    // but × and ÷ go although they lie among them in Latin-1. The length limits the name inside
    // the quotes: ten letters cut to 4 give "ABCD".
    const NameCase names[] = {
        {"A & B, INC.", 50, "\"A  B INC\""},
        {"  o'brien (cebu) / ×÷-co  ", 50, "\"  OBRIEN CEBU  CO  \""},
        {"Peña Ñiño ß Ø", 50, "\"PEÑA ÑIÑO ß Ø\""},
        {"line\tbreak\r\n", 50, "\"LINEBREAK\""},
        {"ABCDEFGHIJ", 4, "\"ABCD\""},
        {"", 30, "\"\""},
    };
    for (const NameCase &c : names) {
        EXPECT_EQ(frmVATReport::CleanName(QString::fromUtf8(c.in), c.length), QString::fromUtf8(c.out)) << c.in;
    }

    struct TinCase { const char *in, *out; };
    // Only the digits are kept, and all of them: twelve stay twelve, which is how a TIN of more
    // than nine can still be noticed. A text without digits gives an empty pair of quotes.
    const TinCase tins[] = {{"123-456-789-000", "\"123456789000\""}, {"", "\"\""}, {"N/A", "\"\""}, {" 987 654 321 ", "\"987654321\""}};
    for (const TinCase &c : tins) {
        EXPECT_EQ(frmVATReport::CleanTIN(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    }

    struct QuarterCase { qint16 quarter, year; const char *out; };
    // Quarters 1 to 4 end on the last day of their third month, with the year padded to four
    // digits, so 999 becomes 0999. A quarter out of range, such as 0 or 5, gives the bare year and
    // no date.
    const QuarterCase quarters[] = {{1, 2020, "03/31/2020"}, {2, 2021, "06/30/2021"}, {3, 999, "09/30/0999"},
                                    {4, 2020, "12/31/2020"}, {5, 2020, "2020"}, {0, 2020, "2020"}};
    for (const QuarterCase &c : quarters) {
        EXPECT_EQ(frmVATReport::QuarterReportDate(c.quarter, c.year), QString::fromLatin1(c.out)) << c.quarter;
    }
}

TEST(VatStore, EachUserKeepsHisOwnPreparedRowsAndBadCallsAreRefused)
{
    orltest::TestDb db;
    db.exec(QString::fromUtf8(kSuppliers));
    db.cn().Call(QStringLiteral("spLoad_VATMonthly"), {QStringLiteral("ANNA"), QStringLiteral("202003"), QString()});
    db.cn().Call(QStringLiteral("spLoad_VATQuarterly"), {QStringLiteral("BEN"), 2020, 2, QString()});
    // March holds four rows: SI-100, OR-7, SI-5 and SI-77. The cancelled SI-101 and SI-6, which
    // has no VAT, are left out.
    EXPECT_EQ(db.cn().Call(QStringLiteral("spReport_VAT"), {QStringLiteral("ANNA")}).RecordCount(), 4);
    orl::db::Recordset ben = db.cn().Call(QStringLiteral("spReport_VAT"), {QStringLiteral("BEN")});
    ASSERT_EQ(ben.RecordCount(), 1);
    // The second quarter has only AP-0007: 1,120.00 less its 120.00 VAT leaves 1,000.00. The store
    // keeps four decimals, and rounding to two comes later.
    EXPECT_EQ(ben.Fields(8).toString(), QStringLiteral("1000.0000"));
    EXPECT_EQ(ben.Fields(9).toString(), QStringLiteral("120.0000"));

    // A new load replaces the user's rows and only his.
    const auto rows = [&db](const char *user) {
        return db.cn().Call(QStringLiteral("spReport_VAT"), {QString::fromLatin1(user)}).RecordCount();
    };
    // January has a single invoice, SI-090, so ANNA's count falls from four to one; rows added to
    // the old ones would make five.
    db.cn().Call(QStringLiteral("spLoad_VATMonthly"), {QStringLiteral("ANNA"), QStringLiteral("202001"), QString()});
    EXPECT_EQ(rows("ANNA"), 1);
    EXPECT_EQ(rows("BEN"), 1);

    // A thirteenth month, a period written with a dash, and an empty user, whose rows would belong
    // to nobody.
    const QVariantList bad[] = {
        {QStringLiteral("ANNA"), QStringLiteral("202013"), QString()},
        {QStringLiteral("ANNA"), QStringLiteral("2020-03"), QString()},
        {QString(), QStringLiteral("202003"), QString()},
    };
    for (const QVariantList &args : bad) {
        EXPECT_THROW(db.cn().Call(QStringLiteral("spLoad_VATMonthly"), args), orl::AppError) << args[1].toString().toStdString();
    }
    EXPECT_THROW(db.cn().Call(QStringLiteral("spLoad_VATQuarterly"), {QStringLiteral("ANNA"), 2020, 5, QString()}),
                 orl::AppError);
    // A year of two digits is refused, not read as 2020.
    EXPECT_THROW(db.cn().Call(QStringLiteral("spLoad_VATQuarterly"), {QStringLiteral("ANNA"), 20, 1, QString()}),
                 orl::AppError);
    // A refused load leaves the earlier rows as they were.
    EXPECT_EQ(rows("ANNA"), 1);
}

TEST(AlphalistFile, LinesOfTheMonthsWithholdingPerPayeeAndTaxCode)
{
    orltest::TestDb db;
    db.exec(QStringLiteral(R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES
 ('2100', 'Withholding Tax - Professional', 'LI'), ('2105', 'Withholding Tax - Expanded', 'LI');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES
 ('WC158', 'Goods', 1, '2105'), ('WC160', 'Services', 2, '2105'), ('WI010', 'Professional', 10, '2100');
INSERT INTO VEND (VendorID, Company, TIN, LastName, FirstName, MiddleName, WTax, ATC) VALUES
 ('V001', 'Acme Medical Supply, Inc.', '123-456-789-000', NULL, NULL, NULL, 'WC158', ''),
 ('D001', 'Dr. Ana Reyes', '222333444', 'Reyes', 'Ana', 'Cruz', 'WI010', 'WI010'),
 ('V009', 'Cleanco Services', '555666777', NULL, NULL, NULL, 'WC160', NULL);
INSERT INTO tbBIRRegistration (TIN, RegisteredName, RDOCode) VALUES ('000-123-456-001', 'Saint Orlan Hospital, Inc.', '039');
-- Amounts are ten-thousandths. Each document's withholding is of the month
-- the ledger books it in. V001 is paid directly by CV-1, which withholds
-- under two codes (the goods of 112,000.00 carrying 12,000.00 VAT); D001's
-- AP-9 of March withheld 5,000.00 and is paid by CV-2 and again by CV-3,
-- counted once. Left out: a cancelled CV, a CV and AP-7 of April, AP-8 of
-- February (though CV-2 of March pays it too), and AP-6 cancelled.
INSERT INTO CDB (CVNo, CVDate, VendorID, Cancelled, Period) VALUES
 ('CV-1', '2020-03-05', 'V001', 0, '202003'), ('CV-2', '2020-03-10', 'D001', 0, '202003'),
 ('CV-3', '2020-03-25', 'D001', 0, '202003'), ('CV-4', '2020-03-12', 'V009', 0, '202003'),
 ('CV-5', '2020-04-01', 'V009', 0, '202004'), ('CV-6', '2020-02-20', 'V009', 0, '202002');
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES
 ('CV-1', 1, 1120000000, 1, 10000000, 'V001', 'WC158', 12, 120000000),
 ('CV-1', 2, 50000000, 2, 1000000, '', 'WC160', 0, 0),
 ('CV-4', 1, 20000000, 2, 400000, 'V009', 'WC160', 0, 0),
 ('CV-5', 1, 20000000, 2, 400000, 'V009', 'WC160', 0, 0);
INSERT INTO AP (Voucher, VendorID, Cancelled, Period, Amount) VALUES
 ('AP-9', 'D001', 0, '202003', 450000000), ('AP-8', 'V009', 0, '202002', 98000000),
 ('AP-7', 'V009', 0, '202004', 98000000), ('AP-6', 'V009', 0, '202003', 98000000);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES
 ('AP-9', 'WI010', 500000000, 0.10, 50000000, 1), ('AP-8', 'WC160', 10000000, 0.02, 200000, 1),
 ('AP-7', 'WC160', 10000000, 0.02, 200000, 1), ('AP-6', 'WC160', 10000000, 0.02, 200000, 1);
-- Cancelled after their withholding was written (a voucher while nothing
-- paid it yet).
UPDATE AP SET Cancelled = 1 WHERE Voucher = 'AP-6';
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, SeqNo) VALUES
 ('AP-9', 'CV-2', 300000000, 'CV', 1), ('AP-9', 'CV-3', 150000000, 'CV', 1),
 ('AP-8', 'CV-6', 50000000, 'CV', 1), ('AP-8', 'CV-2', 48000000, 'CV', 2),
 ('AP-7', 'CV-2', 98000000, 'JV', 3), ('AP-6', 'CV-3', 98000000, 'CV', 2);
UPDATE CDB SET Cancelled = 1 WHERE CVNo = 'CV-4';
)SQL"));
    // The result has one text column, each row being a finished line of the file: the header, the
    // numbered details, then the control line with the totals.
    orl::db::Recordset rs = db.cn().Open(QStringLiteral("sp_Report_Alphalist_Monthly_FILE '2020-03-01', '2020-03-31'"));
    QStringList lines;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        ASSERT_EQ(rs.FieldCount(), 1);
        lines << rs.Fields(0).toString();
    }
    // V001's goods: 112,000.00 less 12,000.00 VAT is a base of 100,000.00. CV-1's second row names
    // no vendor and falls to V001, the voucher's own. The totals are 100,000 + 5,000 + 50,000 =
    // 155,000.00 and 1,000 + 100 + 5,000 = 6,100.00. Digits of a TIN after the ninth become a
    // four-digit branch, so 001 gives 0001, and 0000 stands where there are none. AP-9's rate is
    // stored as the fraction 0.10 and printed as 10.00, while CV-1's are stored as percents.
    const QStringList expected{
        QStringLiteral("H1601EQ,000123456,0001,\"SAINT ORLAN HOSPITAL INC\",03/2020,039"),
        QStringLiteral("D1601EQ,1,123456789,0000,\"ACME MEDICAL SUPPLY INC\",\"\",\"\",\"\",03/2020,WC158,1.00,100000.00,1000.00"),
        QStringLiteral("D1601EQ,2,123456789,0000,\"ACME MEDICAL SUPPLY INC\",\"\",\"\",\"\",03/2020,WC160,2.00,5000.00,100.00"),
        QStringLiteral("D1601EQ,3,222333444,0000,\"DR ANA REYES\",\"REYES\",\"ANA\",\"CRUZ\",03/2020,WI010,10.00,50000.00,5000.00"),
        QStringLiteral("C1601EQ,000123456,0001,03/2020,155000.00,6100.00"),
    };
    // The lists are compared in order, so the sequence and numbering of the lines count as well as
    // their contents.
    EXPECT_EQ(lines, expected);

    // AP-8 belongs to February, its own month.
    orl::db::Recordset feb = db.cn().Open(QStringLiteral("sp_Report_Alphalist_Monthly_FILE '2020-02-01', '2020-02-29'"));
    // Header, one detail and control line; the detail is AP-8's 1,000.00 at 2 percent, 20.00
    // withheld.
    ASSERT_EQ(feb.RecordCount(), 3);
    feb.MoveFirst();
    feb.MoveNext();
    EXPECT_EQ(feb.Fields(0).toString(),
              QStringLiteral("D1601EQ,1,555666777,0000,\"CLEANCO SERVICES\",\"\",\"\",\"\",02/2020,WC160,2.00,1000.00,20.00"));

    // A month without withholding still has its header and control line.
    EXPECT_EQ(db.cn().Open(QStringLiteral("sp_Report_Alphalist_Monthly_FILE '2020-01-01', '2020-01-31'")).RecordCount(), 2);
    // A range that ends before it starts is an error, not an empty month, which would have given
    // two lines.
    EXPECT_THROW(db.cn().Open(QStringLiteral("sp_Report_Alphalist_Monthly_FILE '2020-03-31', '2020-03-01'")), orl::AppError);
}


} // namespace orltest_VatReportTest

// The withholding-tax report dialog of the AP book: the rates of the tax
// codes in the list, the report each rate selects with the four values it
// receives (the rate text as it stands), the withholding rows of that month
// and rate in the printout, and a dialog that stays open until Cancel.
#include "core/module1.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectWTPeriod.h"
#include "reports/modReports.h"
#include "report/Reference.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogWTPeriodTest {

using orltest::UiDriver;


// Runs the withholding-tax dialog on seeded vouchers and compares the reports it opens. A test
// queues a handler, openWindow runs the dialog, and the handler sets rate and month and presses
// the print button. That opens a viewer whose own queued handler copies caption, file name, text
// and parameter values into a Shown and closes it, so the checks can run after the report is gone.
// One test leaves the dialog out and renders the templates directly against recorded pages. Tests
// may replace the rate table through setRates, and TearDown puts the seeded rates back.
struct Shown {
    QString caption, file, text;
    QStringList values;
};

class DialogWTPeriod : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::Client = QStringLiteral("TEST");
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::APPeriod = QStringLiteral("202403");
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        // Amounts are whole numbers with four decimal places implied: 25000 prints as 2.50.
        // AP-0003 lies in January and AP-0009 is cancelled, so neither may appear in a March
        // report. AP-0001 also has a line with an empty tax code and no tax.
        db.exec(QStringLiteral(
            "INSERT INTO VEND (VendorID, Company, TIN) VALUES ('V001', 'Medisupply Trading', '123-456-789'),"
            " ('V002', 'Harbor Office Depot', '987-654-321'), ('V003', 'Dr. Ana Reyes', '555-111-222');"
            "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Cancelled) VALUES"
            " ('AP-0001', 'V001', 'Medisupply Trading', '2024-03-05', '202403', 0),"
            " ('AP-0002', 'V002', 'Harbor Office Depot', '2024-03-10', '202403', 0),"
            " ('AP-0003', 'V002', 'Harbor Office Depot', '2024-01-15', '202401', 0),"
            " ('AP-0004', 'V003', 'Dr. Ana Reyes', '2024-03-12', '202403', 0),"
            " ('AP-0009', 'V001', 'Medisupply Trading', '2024-03-20', '202403', 0);"
            "INSERT INTO WTAXCODE (TaxCode, TaxPercent) VALUES ('WC158', 1), ('WC160', 2), ('WI010', 10);"
            "INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES"
            " ('AP-0001', 'WC158', 2500000, 0.01, 25000, 1),"
            " ('AP-0001', '', 100000, 0, 0, 2),"
            " ('AP-0002', 'WC160', 896000, 0.02, 16000, 1),"
            " ('AP-0003', 'WC160', 400000, 0.02, 8000, 1),"
            " ('AP-0004', 'WI010', 3000000, 0.10, 300000, 1),"
            " ('AP-0009', 'WC160', 990000, 0.02, 19800, 1);"
            // Cancelled after its withholding was written.
            "UPDATE AP SET Cancelled = 1 WHERE Voucher = 'AP-0009';"
            // As the AP forms write it: AP-0002's withholding line keeps its
            // gross with the VAT in it, the VAT is on its invoice line.
            "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Amount, SeqNo, Source, AmountVAT, VatRate) VALUES"
            " ('AP-0002', 'V002', 'SI-2', 896000, 1, 'AP', 96000, 12);"));
    }
    // The copy of the rates exists only if a test called setRates, hence the flag. The report is
    // released here because the database, a member of the fixture, is destroyed after TearDown.
    void TearDown() override
    {
        // The withholding lines still name the rates a test took off file.
        if (ratesSet)
            db.exec(QStringLiteral("DELETE FROM WTAXCODE; INSERT INTO WTAXCODE SELECT * FROM kept_rates;"
                                   "DROP TABLE kept_rates;"));
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::Client.clear();
    }
    // Replaces all rates by the given SQL value rows. Only the first call of a test copies the
    // table, so a second call, as in the test without a rate, cannot overwrite the seeded rates
    // with its own.
    void setRates(const char *values)
    {
        if (!ratesSet)
            db.exec(QStringLiteral("CREATE TEMP TABLE kept_rates AS SELECT * FROM WTAXCODE;"));
        ratesSet = true;
        db.exec(QStringLiteral("DELETE FROM WTAXCODE;"));
        // An empty text leaves the table empty, as an INSERT without rows would not be valid SQL.
        // The pointer itself must not be null.
        if (*values)
            db.exec(QStringLiteral("INSERT INTO WTAXCODE (TaxCode, TaxPercent) VALUES ") + QString::fromLatin1(values) +
                    u';');
    }
    // Queues the answer for exactly one viewer, so it is called once before each print. The list
    // is held by reference and must outlive the dialog.
    void expectViewer(UiDriver &driver, std::vector<Shown> &seen)
    {
        driver.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            // The current report is read while its viewer is open. Only the file name is kept, so
            // the checks do not depend on the program folder.
            Shown s{v->windowTitle(), QFileInfo(module1::CurrentReport->fileName()).fileName(),
                    v->CRViewer1->document().text(), {}};
            // The values keep the order of the report's parameters: company, address, month, rate.
            // The tests rely on index 3 being the rate.
            for (const auto &p : module1::CurrentReport->ParameterFields())
                s.values << p.value().toString();
            seen.push_back(s);
            // Ends the viewer and gives control back to the click that opened it.
            d->reject();
        });
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    orltest::TestDb db;
    UiDriver ui;
    bool ratesSet = false;
};

TEST_F(DialogWTPeriod, ListsTheRatesAndPrintsTheMonthOfTheChosenRateAgainAndAgain)
{
    // The rates are given unsorted and with 2 twice. The list must show each once and in order of
    // number: sorted as text, 10 would come before 2.
    setRates("('WC160', 2), ('WC158', 1), ('WC161', 2), ('WI010', 10), ('WI011', 0.5)");
    std::vector<Shown> seen;
    ui.expectModal(QStringLiteral("frmSelectWTPeriod"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectWTPeriod *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Period"));
        EXPECT_EQ(items(f->cboRate), QStringList({"0.5", "1", "2", "10"}));
        EXPECT_EQ(f->cboRate->currentText(), QStringLiteral("0.5"));
        // The month starts at the AP book's current period.
        EXPECT_EQ(f->dtpPeriod->date(), QDate(2024, 3, 1));
        // Index 1 is the rate 1 and index 2 the rate 2 in the list checked above.
        f->cboRate->setCurrentIndex(1);
        // Queued from inside the dialog's handler, directly before the click that opens the
        // viewer.
        expectViewer(ui, seen);
        f->cmdOption[0]->click();
        f->cboRate->setCurrentIndex(2);
        expectViewer(ui, seen);
        f->cmdOption[0]->click();
        // Only the month changes for the third print; the rate must still be 2 from the second
        // one.
        f->dtpPeriod->setDate(QDate(2024, 1, 1));
        expectViewer(ui, seen);
        f->cmdOption[0]->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->cboRate->currentText(), QStringLiteral("2"));
        // The dialog stays open after printing, so without this Cancel openWindow would not
        // return.
        f->cmdOption[1]->click();
    });
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmSelectWTPeriod")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The checks below index three entries, so the test stops here if a print is missing.
    ASSERT_EQ(seen.size(), 3u);
    const QString c = QStringLiteral("Saint Orlan Hospital"), a = QStringLiteral("12 Riverside Road");
    EXPECT_EQ(seen[0].file, QStringLiteral("APWTaxPur.rpt"));
    EXPECT_EQ(seen[0].values, QStringList({c, a, "202403", "1"}));
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Medisupply Trading")));
    // AP-0001's tax of 25000, which is 1 percent of 2500000.
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("2.50")));
    EXPECT_FALSE(seen[0].text.contains(QStringLiteral("AP-0002")));

    EXPECT_EQ(seen[1].file, QStringLiteral("APWTaxSer.rpt"));
    EXPECT_EQ(seen[1].caption, QStringLiteral("Withholding Tax (Services)"));
    EXPECT_EQ(seen[1].values, QStringList({c, a, "202403", "2"}));
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("987-654-321")));
    // AP-0002's tax is 2 percent of the gross without VAT: 896000 less 96000 is 800000, and 2
    // percent of that is 16000, printed as 1.60.
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("1.60")));
    // Left out for different reasons: AP-0001 and AP-0004 have other rates, AP-0003 another month,
    // and AP-0009 has the right rate and month but is cancelled.
    for (const char *v : {"AP-0001", "AP-0003", "AP-0004", "AP-0009"}) {
        EXPECT_FALSE(seen[1].text.contains(QString::fromLatin1(v))) << v;
    }

    EXPECT_EQ(seen[2].values, QStringList({c, a, "202401", "2"}));
    EXPECT_TRUE(seen[2].text.contains(QStringLiteral("AP-0003")));
    EXPECT_FALSE(seen[2].text.contains(QStringLiteral("AP-0002")));
    EXPECT_TRUE(ui.boxes().empty());
}

// Each rate's template prints the month's rows of its rate on the pages
// recorded before the five shared one template.
TEST_F(DialogWTPeriod, EachRateTemplatePrintsTheRecordedPages)
{
    // No seeded line has 15 percent, so that template is rendered without a matching row. The
    // general template gets an empty rate.
    const std::pair<const char *, const char *> cases[] = {
        {"APWTaxPur.rpt", "1"}, {"APWTaxSer.rpt", "2"}, {"APWTaxTen.rpt", "10"}, {"APWTaxFif.rpt", "15"}, {"APWTaxRep.rpt", ""}};
    for (const auto &[file, rate] : cases) {
        SCOPED_TRACE(file);
        // The same four values in the same order as the dialog passes them.
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)),
                                {module1::Company, module1::Address1, QStringLiteral("202403"), QString::fromLatin1(rate)});
        // The text holds a print date, so it is fixed before rendering to keep the pages equal
        // from run to run.
        module1::CurrentReport->SummaryComments = QStringLiteral("Printed by: Test; Print date: 4/1/2024 9:00:00 AM; VONMIR 3.0");
        // The recorded pages are found by the template's name: APWTaxPur.rpt is compared with
        // APWTaxPur.txt.
        orltest::expectReference(QString::fromLatin1(file).replace(QStringLiteral(".rpt"), QStringLiteral(".txt")),
                                 module1::CurrentReport->render(db.cn()).text());
    }
}

TEST_F(DialogWTPeriod, TheRateTextSelectsTheReportAndIsPassedAsItStands)
{
    struct Case {
        const char *rate, *file, *caption;
    };
    // The report is chosen by the number at the start of the text: "2.00" counts as 2 and "15 %"
    // as 15. The whole number counts, so "12" is neither 1 nor 10 and gets the general report, as
    // does a text without a number.
    const Case cases[] = {
        {"1", "APWTaxPur.rpt", "Withholding Tax (Purchases)"},
        {"2", "APWTaxSer.rpt", "Withholding Tax (Services)"},
        {"2.00", "APWTaxSer.rpt", "Withholding Tax (Services)"},
        {"10", "APWTaxTen.rpt", "Withholding Tax (Prof. Fee / Honorarium)"},
        {"15", "APWTaxFif.rpt", "Withholding Tax (Prof. Fee)"},
        {"15 %", "APWTaxFif.rpt", "Withholding Tax (Prof. Fee)"},
        {"5", "APWTaxRep.rpt", "Withholding Tax"},
        {"12", "APWTaxRep.rpt", "Withholding Tax"},
        {"0.5", "APWTaxRep.rpt", "Withholding Tax"},
        {"abc", "APWTaxRep.rpt", "Withholding Tax"},
    };
    // Only the rate 2 is in the list, so the other cases show that a typed rate need not be
    // listed.
    setRates("('WC160', 2)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        // A driver for each case keeps its queue and its boxes apart from the other cases.
        UiDriver local;
        std::vector<Shown> seen;
        local.expectModal(QStringLiteral("frmSelectWTPeriod"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectWTPeriod *>(d);
            f->cboRate->setEditText(QString::fromLatin1(c.rate));
            expectViewer(local, seen);
            f->cmdOption[0]->click();
            f->cmdOption[1]->click();
        });
        ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmSelectWTPeriod")));
        EXPECT_TRUE(local.done()) << local.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(seen[0].caption, QString::fromLatin1(c.caption));
        // The text is not normalised on the way: "2.00" arrives as "2.00" although it chose the
        // same report as "2".
        EXPECT_EQ(seen[0].values.value(3), QString::fromLatin1(c.rate));
    }
}

TEST_F(DialogWTPeriod, WithoutARateTheGeneralReportListsTheWholeMonth)
{
    // Two ways to have no rate: an empty table, and a code whose percent is NULL.
    for (const char *rates : {"", "('WX000', NULL), ('WC160', 2)"}) {
        SCOPED_TRACE(rates);
        setRates(rates);
        UiDriver local;
        std::vector<Shown> seen;
        local.expectModal(QStringLiteral("frmSelectWTPeriod"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectWTPeriod *>(d);
            // The NULL percent is listed as an empty entry and comes first, so the box opens on
            // it; with an empty table there is nothing to select.
            EXPECT_EQ(f->cboRate->count(), *rates ? 2 : 0);
            EXPECT_TRUE(f->cboRate->currentText().isEmpty());
            expectViewer(local, seen);
            f->cmdOption[0]->click();
            f->cmdOption[1]->click();
        });
        ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmSelectWTPeriod")));
        EXPECT_TRUE(local.done()) << local.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QStringLiteral("APWTaxRep.rpt"));
        EXPECT_EQ(seen[0].caption, QStringLiteral("Withholding Tax"));
        EXPECT_EQ(seen[0].values.value(3), QString());
        // 34.10 is the tax of the whole month: 2.50 of AP-0001, 1.60 of AP-0002 and 30.00 of
        // AP-0004.
        for (const char *v : {"AP-0001", "AP-0002", "AP-0004", "34.10"}) {
            EXPECT_TRUE(seen[0].text.contains(QString::fromLatin1(v))) << v;
        }
        for (const char *v : {"AP-0003", "AP-0009"}) {
            EXPECT_FALSE(seen[0].text.contains(QString::fromLatin1(v))) << v;
        }
    }
}

TEST_F(DialogWTPeriod, CancelPrintsNothingAndAMissingTemplateLeavesTheDialogOpen)
{
    setRates("('WC160', 2)");
    // No viewer is queued here, as Cancel must not open one.
    ui.expectModal(QStringLiteral("frmSelectWTPeriod"), [](QDialog *d) {
        static_cast<frmSelectWTPeriod *>(d)->cmdOption[1]->click();
    });
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmSelectWTPeriod")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(ui.boxes().empty());

    QTemporaryDir program;
    modReports::SetProgramFolder(program.path());
    bool stillOpen = false;
    ui.expectModal(QStringLiteral("frmSelectWTPeriod"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectWTPeriod *>(d);
        // Queued before the click, because the box comes up while the click is still running.
        ui.expectBox(QStringLiteral("File not found. "));
        f->cmdOption[0]->click();
        // Noted before Cancel closes the dialog, and checked once the window is gone.
        stillOpen = f->isVisible();
        f->cmdOption[1]->click();
    });
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmSelectWTPeriod")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(ui.programEnded());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
}


} // namespace orltest_DialogWTPeriodTest

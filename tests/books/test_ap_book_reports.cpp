// The AP book's "&Reports" menu and Form 2307: the dialog each item opens
// with the book's codes, the values the book's own reports hand their
// templates, what those templates print over a small month of vouchers, and
// the work rows of a Form 2307 run.
#include "books/periods/frmEntPeriod.h"
#include "books/test_ap_book_fixture.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmRepPrd.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectDateWType.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectPeriodRange.h"
#include "reports/frmSelectRange.h"
#include "reports/frmSelectReportDate.h"
#include "reports/frmVATReport.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace orltest_test_ap_book_reports {

using orltest_ap_book::APBookTest;

// AP-0001's withholding line keeps its gross with the VAT in it, as the AP
// forms write it; its VAT is on the invoice line of the same number.
const char *kAPBookMonth = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('5020', 'Supplies Expense', 'EX'), ('2010', 'Accounts Payable', 'LI'),
 ('1170', 'Input Tax', 'AS'), ('2150', 'Withholding Tax Payable', 'LI');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent) VALUES ('WC158', 'Goods', 2);
INSERT INTO VEND (VendorID, Company, Addr1, Addr2, TIN, Class) VALUES
 ('V001', 'Medisupply Trading', '5 Market St.', 'Lipa', '123-456-789', 'A'),
 ('D001', 'Dr. Ana Cruz', '', '', '222-333-444', 'D');
UPDATE SYS SET Company = 'Saint Orlan Hospital', Address1 = '12 Riverside Road', APAcct = '2010', VATCode = '1170',
 WTax = '2150';
INSERT INTO AP2 (Voucher, PrintVoucher) VALUES ('AP-0001', 'APV-24-001');
INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit) VALUES
 ('AP-0001', 1, '5020', 'Gloves', 10000000, 0), ('AP-0001', 2, '1170', 'Input VAT', 1200000, 0),
 ('AP-0001', 3, '2150', 'EWT', 0, 200000), ('AP-0001', 4, '2010', 'Payable', 0, 11000000),
 ('AP-0002', 1, '5020', 'Reading fees', 50000000, 0), ('AP-0002', 2, '2010', 'Payable', 0, 50000000),
 ('AP-0003', 1, '5020', 'Cancelled order', 9900000, 0), ('AP-0003', 2, '2010', 'Payable', 0, 9900000);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES
 ('AP-0001', 'WC158', 11200000, 0.02, 200000, 1), ('AP-0003', 'WC158', 9900000, 0.02, 198000, 1);
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Period, Amount, Balance, Cancelled, Trade, Particular,
 ApprovedDate) VALUES
 ('AP-0001', 'V001', 'Medisupply Trading', '2024-01-05', '2024-02-04', '202401', 11000000, 11000000, 0, 1, 'Gloves',
  '2024-01-10 09:00:00'),
 ('AP-0002', 'D001', 'Dr. Ana Cruz', '2024-01-20', '2024-01-20', '202401', 50000000, 0, 0, 0, 'Reading fees', NULL),
 ('AP-0003', 'V001', 'Medisupply Trading', '2024-02-03', '2024-02-03', '202402', 9900000, 9900000, 1, 1,
  'Cancelled order', '2024-01-12');
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Amount, SeqNo, Source, AmountVAT, VatRate) VALUES
 ('AP-0001', 'V001', 'SI-1', 11200000, 1, 'AP', 1200000, 12);
)SQL";

// What one report viewer showed while it was open, copied out because the viewer is closed and the
// current report is replaced by the next item's.
struct Seen {
    QString caption, file;
    // The current values of the parameters p0 to p7, in the order the report lists them. A short
    // list means that the routine handed over fewer values than the stub has positions.
    QStringList values;
    // The parameters with any other name, each by its name with its value as text, for routines
    // that fill their template by name.
    QVariantMap named;
};

// Loads the month into the base fixture's database and points the report folder at the source
// tree, so a test prints with the real templates unless it calls useStubs. Dialog handlers are
// queued on ui before an item is triggered; expectViewer adds the one that records into seen,
// while printed skips the dialogs and renders a template directly.
class APBookReports : public APBookTest {
protected:
    // The base comes first, since the month's rows go into the database it provides. A test that
    // calls useStubs later overrides the program folder set here.
    void SetUp() override
    {
        APBookTest::SetUp();
        db.exec(QString::fromLatin1(kAPBookMonth));
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    // Undoes the module-level state in reverse order: the report is dropped before the base tears
    // down, and the program folder is emptied so that the next test doesn't inherit a stub folder
    // that is deleted with this fixture.
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        APBookTest::TearDown();
    }
    // Templates of eight positions p0 to p7, or of the names given, in a
    // folder of their own, so that what a routine hands over is what is seen.
    void useStubs(const QStringList &files, const QStringList &named = {})
    {
        // A failed ASSERT returns from this helper only; the calling test goes on after it.
        ASSERT_TRUE(stubs.isValid());
        // mkpath also succeeds when the folder exists, so a second call adds templates beside
        // those of the first. With an empty file list the folder stays without templates and each
        // lookup there fails, which the missing-template tests use.
        QDir(stubs.path()).mkpath(QStringLiteral("Reports"));
        modReports::SetProgramFolder(stubs.path());
        for (const QString &file : files) {
            QString params;
            // The positions are written only when no names are given; a stub has either p0 to p7
            // or the named parameters, not both. Their empty default isn't a current value, so it
            // doesn't show up among the values seen.
            for (int i = 0; i < 8 && named.isEmpty(); ++i)
                params += QStringLiteral("{\"name\": \"p%1\", \"type\": \"string\", \"default\": \"\"},").arg(i);
            for (const QString &n : named)
                params += QStringLiteral("{\"name\": \"%1\", \"type\": \"string\", \"default\": \"\"},").arg(n);
            // Each entry ends with a comma, and JSON allows none after the last one, so the final
            // character is cut.
            params.chop(1);
            QFile f(QDir(stubs.path()).filePath(QStringLiteral("Reports/") + file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The query reads no table and gives one row, so the stub opens whatever the database
            // holds. Its title "Stub" is what the viewer shows when a routine names no caption,
            // which tells a named caption from a default one. The file is flushed and closed as f
            // leaves scope at the end of each pass.
            f.write(QStringLiteral(R"({"format": "orlanbrooke-report 1", "title": "Stub",
 "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
 "parameters": [%1], "tables": [], "source": {"query": "SELECT 1 AS One"},
 "sections": [{"kind": "detail", "height": 5, "objects": [{"type": "text", "x": 0, "y": 0, "w": 50, "h": 5, "text": "Stub"}]}]})")
                        .arg(params)
                        .toUtf8());
        }
    }
    // Queues a handler for the next report viewer. It reads the current report while the viewer is
    // open, adds one Seen, and rejects the dialog so that the triggering call can return. It must
    // be called once for each viewer a test expects.
    void expectViewer(bool render = false)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, render](QDialog *d) {
            Seen s;
            s.caption = d->windowTitle();
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields()) {
                // Skipping parameters without a current value is what makes the length of the list
                // meaningful: a routine handing five values gives five entries although the stub
                // has eight positions. An empty string that was handed over still counts, as the
                // expected "" entries show.
                if (!p.HasCurrentValue())
                    continue;
                // The two-character test separates p0 to p7 from names such as "@VendorID" or
                // "Hospital", which go into the map instead.
                if (p.ParameterFieldName.size() == 2 && p.ParameterFieldName.startsWith(u'p'))
                    s.values << p.value().toString();
                else
                    s.named.insert(p.ParameterFieldName, p.value().toString());
            }
            if (render)
                printedText = module1::CurrentReport->render(db.cn()).text();
            seen.push_back(s);
            d->reject();
        });
    }
    // Opens a template with values by position and renders it against the test database, without
    // dialog or viewer. The report stays the current one until the next is opened or TearDown
    // drops it.
    QString printed(const char *file, const module1::ReportValues &values)
    {
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
        return module1::CurrentReport->render(db.cn()).text();
    }
    // Counts the rows of each run, other workstations' included, so a test that plants a foreign
    // row expects 1 and not 0 when its own run is cleared.
    int rowsOfRuns() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307")).toInt(); }

    // Lives as long as the fixture, so the stub files stay readable for the whole test; the folder
    // is removed when the fixture is destroyed.
    QTemporaryDir stubs;
    // One entry for each viewer closed since the last clear(). Tests clear it before each case, so
    // a size of 1 means that this very item opened one viewer.
    std::vector<Seen> seen;
    QString printedText;
};

// simplified() turns each run of spaces and line breaks into one space, so an expected line can
// join the columns of a row, or even two neighbouring rows, whatever the layout's spacing.
bool holds(const QString &text, const QString &line)
{
    return text.simplified().contains(line);
}

// Reads the literals as UTF-8 because the periods hold an en dash, which is three bytes there;
// read as Latin-1 it would become three characters and the comparison would fail.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Both must equal the SYS row of the month above, since the routines are expected to hand over the
// company and address stored there.
const char *kCo = "Saint Orlan Hospital";
const char *kAd = "12 Riverside Road";

// Dialog drivers: the dates of January 2024 chosen, then OK.
void pickRange(QDialog *d)
{
    // The cast is unchecked. It is right only because the handler is queued under the name
    // "frmSelectDate"; queued under another dialog's name it would read the wrong type.
    auto *w = static_cast<frmSelectDate *>(d);
    w->dtpStartDate->setDate(QDate(2024, 1, 1));
    w->dtpEndDate->setDate(QDate(2024, 1, 31));
    w->cmdOption0->click();
}

// Runs each menu item in a new window with at most one setting on, and checks which dialog opens
// and, for the period dialogs, the two codes it was given. Each dialog is rejected, so no report
// is reached.
TEST_F(APBookReports, EachItemOpensItsDialogWithTheBooksCodes)
{
    struct Case {
        const char *item;
        const char *setting;   // switched on for this case, or nullptr
        const char *dialog;
        int task, report;      // the period dialogs' codes; -1 for other dialogs
    };
    // An item can stand here twice when a setting changes its dialog: mnuRep3 opens frmEntPeriod
    // with codes 8 and 3 under ENABLETRADEREPORT, but frmSelectReportDate without it, and mnuRep8
    // changes in the same way. With -1 only the dialog's name is checked.
    const std::vector<Case> cases = {
        {"mnuRegister2", nullptr, "frmRepPrd", 8, 0},    {"mnuRep1", nullptr, "frmRepPrd", 8, 1},
        {"mnuRep7", nullptr, "frmRepPrd", 8, 6},         {"mnuAsset0", nullptr, "frmRepPrd", 8, 10},
        {"mnuRep2", nullptr, "frmEntPeriod", 8, 2},      {"mnuRep5", nullptr, "frmEntPeriod", 8, 7},
        {"mnuRep4", nullptr, "frmEntPeriod", 8, 4},      {"mnuRep16", nullptr, "frmEntPeriod", 8, 14},
        {"mnuVAT0", nullptr, "frmEntPeriod", 8, 6},      {"mnuOutput", nullptr, "frmEntPeriod", 8, 660},
        {"mnuDetailed", nullptr, "frmEntPeriod", 8, 661}, {"mnuRep9", nullptr, "frmEntPeriod", 95, 0},
        {"mnuRep10", "ENABLEAPDETAILEDSUNDRY", "frmEntPeriod", 101, 0},
        {"mnuRep11", nullptr, "frmEntPeriod", 8, 8},     {"mnuRep15", nullptr, "frmEntPeriod", 8, 13},
        {"mnuReportPharamcyInventory", "ENABLEREPORTPHARAMCYINVENTORY", "frmEntPeriod", 109, 0},
        {"mnuReportInventoryCSR", "ENABLEREPORTINVENTORYCSR", "frmEntPeriod", 112, 0},
        {"mnuRep3", "ENABLETRADEREPORT", "frmEntPeriod", 8, 3},
        {"mnuRep3", nullptr, "frmSelectReportDate", -1, -1},
        {"mnuRep8", "ENABLEAPDETAILEDSUNDRY", "frmEntPeriod", 94, 0},
        {"mnuRep8", nullptr, "frmSelectDate", -1, -1},
        {"mnuRep12", nullptr, "frmRepDate", -1, -1},     {"mnuAPVVendor", nullptr, "frmRepVend", -1, -1},
        {"mnuWTaxRep", nullptr, "frmSelectWTPeriod", -1, -1},
        {"mnuCancelledVouchers", nullptr, "frmSelectPeriodRange", -1, -1},
        {"mnuReportVouchersApproved", nullptr, "frmSelectDateEntity", -1, -1},
        {"mnuReportAnalysisAccount", nullptr, "frmSelectDateEntity", -1, -1},
        {"mnuReportAnalysisPayee", nullptr, "frmSelectDateEntity", -1, -1},
        {"mnuReportAPDueDate", nullptr, "frmSelectDateWType", -1, -1},
        {"mnuReportJournalBook", nullptr, "frmSelectDate", -1, -1},
        {"mnuRegister0", nullptr, "frmSelectDate", -1, -1},
        {"mnuRegister1", nullptr, "frmSelectPeriod", -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.setting ? " with " : "") + (c.setting ? c.setting : ""));
        // The settings are all switched off again before each case, or the one from the case
        // before would carry over and, for example, the second mnuRep3 would still open the period
        // dialog.
        for (const char *code : orltest_ap_book::kAPBookSettings)
            setting(code, QStringLiteral("N"));
        if (c.setting)
            setting(c.setting);
        // Created after the settings are written, because an open window doesn't pick up a later
        // change to what its menus show.
        frmAP w;
        QAction *a = w.item(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        const Case cc = c;
        ui.expectModal(QString::fromLatin1(c.dialog), [cc](QDialog *d) {
            // The two period dialogs keep their codes in differently named fields, so the dialog's
            // name decides the cast. Cases with -1 pass both branches and are only rejected.
            if (cc.task >= 0 && QString::fromLatin1(cc.dialog) == u"frmEntPeriod") {
                EXPECT_EQ(static_cast<frmEntPeriod *>(d)->OptionCode, cc.task);
                EXPECT_EQ(static_cast<frmEntPeriod *>(d)->SubOption, cc.report);
            } else if (cc.task >= 0) {
                EXPECT_EQ(static_cast<frmRepPrd *>(d)->ReportOption, cc.task);
                EXPECT_EQ(static_cast<frmRepPrd *>(d)->ReportSubOption, cc.report);
            }
            d->reject();
        });
        a->trigger();
        // Fails when the expected dialog never came, and names what is still waiting.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(seen.empty());
    }
    // This module-level value outlives the windows of the loop: it holds the book's code although
    // every dialog was rejected.
    EXPECT_EQ(module1::FixedAssetReportBook, QStringLiteral("APV"));
}

// Checks the task mark that is left for dialogs which take no codes themselves. It is cleared
// before each step, so that a mark found afterwards can't come from the step before.
TEST_F(APBookReports, SubmenusAndTheVendorItemMarkTheBooksTask)
{
    frmAP w;
    for (const char *submenu : {"mnuRep0", "mnuRep6", "mnuRep13"}) {
        module1::PendingTask = {};
        // Emitting the signal runs what opening the submenu would run, without putting a popup on
        // the screen.
        emit w.menu(QString::fromLatin1(submenu))->aboutToShow();
        EXPECT_EQ(module1::PendingTask.task, 8) << submenu;
    }
    module1::PendingTask = {};
    ui.expectModal(QStringLiteral("frmRepVend"), [](QDialog *d) {
        // Checked inside the dialog, because the mark has to be set before the dialog opens; a
        // check after the call would also pass if it were set too late.
        EXPECT_EQ(module1::PendingTask.task, 8);
        EXPECT_EQ(module1::PendingTask.subtask, 1);
        d->reject();
    });
    w.mnuAPVVendor_Click();
    // "Monthly" marks the task first; "Quarter" leaves it as it was.
    module1::PendingTask = {};
    // Rejecting the period dialog doesn't end the routine: the VAT dialog still follows it, and
    // has to open with the range that belongs to the item.
    ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) { d->reject(); });
    ui.expectModal(QStringLiteral("frmVATReport"), [](QDialog *d) {
        EXPECT_EQ(static_cast<frmVATReport *>(d)->ReportRange, QStringLiteral("MONTH"));
        d->reject();
    });
    w.mnuVATMonthlyDisk_Click();
    EXPECT_EQ(module1::PendingTask.task, 8);
    // Cleared again after the monthly item left 8 here, so the 0 expected below shows that the
    // quarterly item sets nothing itself.
    module1::PendingTask = {};
    ui.expectModal(QStringLiteral("frmSelectQuarter"), [](QDialog *d) { d->reject(); });
    ui.expectModal(QStringLiteral("frmVATReport"), [](QDialog *d) {
        EXPECT_EQ(static_cast<frmVATReport *>(d)->ReportRange, QStringLiteral("QUARTER"));
        d->reject();
    });
    w.mnuVATQuarterDisk_Click();
    EXPECT_EQ(module1::PendingTask.task, 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Drives each dialog to OK and compares file, caption and values with what the stub received.
// Because stubs accept whatever comes, a wrong count or order shows in the comparison itself
// instead of in a printed page.
TEST_F(APBookReports, OwnReportsHandTheirTemplatesTheirValues)
{
    useStubs({QStringLiteral("ReportListCancelledVouchers.rpt"), QStringLiteral("ReportAnalysisPerAccountTitleAP.rpt"),
              QStringLiteral("ReportAnalysisPerPayeeAP.rpt"), QStringLiteral("APVPerDueDate.rpt"),
              QStringLiteral("ReportJournalBookAP.rpt"), QStringLiteral("ReportAPVRegister.rpt"),
              QStringLiteral("APVRegisterAlpha.rpt"), QStringLiteral("ReportAccountsPayableAging.rpt"),
              QStringLiteral("ReportAPDetailed_CrossTab.rpt")});
    // The second call keeps the folder and the files of the first and adds the one template that
    // is filled by name.
    useStubs({QStringLiteral("ReportVouchersApprovedForCheckPreparation.rpt")},
             {QStringLiteral("@ReportDate1"), QStringLiteral("@ReportDate2"), QStringLiteral("@VendorID"),
              QStringLiteral("Hospital"), QStringLiteral("Address")});
    // Leaves the code empty, so the analysis reports hand over seven values of which the last
    // three are empty, meaning no single account or payee was chosen.
    auto entity = [](QDialog *d) {
        auto *w = static_cast<frmSelectDateEntity *>(d);
        w->dtpReportDate1->setDate(QDate(2024, 1, 1));
        w->dtpReportDate2->setDate(QDate(2024, 1, 31));
        w->txtCode->clear();
        w->cmdOption[0]->click();
    };
    // Start and end on the same day: the register then prints the date once, "2024-01-15", where a
    // longer span prints "2024-01-01 - 2024-01-31".
    auto oneDay = [](QDialog *d) {
        auto *w = static_cast<frmSelectDate *>(d);
        w->dtpStartDate->setDate(QDate(2024, 1, 15));
        w->dtpEndDate->setDate(QDate(2024, 1, 15));
        w->cmdOption0->click();
    };
    struct Case {
        const char *item, *dialog;
        std::function<void(QDialog *)> drive;
        const char *file, *caption;
        QStringList values;
    };
    // The date formats differ by report and are part of what is checked: the entity dialog's
    // reports get 01/31/2024, the others 2024-01-31, and the period reports 202401. A template
    // compares these texts with its data, so a format can't be changed on one side alone.
    const std::vector<Case> cases = {
        {"mnuCancelledVouchers", "frmSelectPeriodRange",
         [](QDialog *d) {
             auto *w = static_cast<frmSelectPeriodRange *>(d);
             // Only year and month of the two dates count: January 1 and February 1 become the
             // periods 202401 and 202402, joined by an en dash in the heading.
             w->dtpStart->setDate(QDate(2024, 1, 1));
             w->dtpEnd->setDate(QDate(2024, 2, 1));
             w->cmdOption[0]->click();
         },
         "ReportListCancelledVouchers.rpt", "Stub", L({kCo, kAd, "202401\u2013202402", "202401", "202402"})},
        {"mnuCancelledVouchers", "frmSelectPeriodRange",
         [](QDialog *d) {
             // One period at both ends is still written as a range, "202401–202401", unlike the
             // register, which shortens a single day.
             auto *w = static_cast<frmSelectPeriodRange *>(d);
             w->dtpStart->setDate(QDate(2024, 1, 1));
             w->dtpEnd->setDate(QDate(2024, 1, 1));
             w->cmdOption[0]->click();
         },
         "ReportListCancelledVouchers.rpt", "Stub", L({kCo, kAd, "202401\u2013202401", "202401", "202401"})},
        {"mnuReportAnalysisAccount", "frmSelectDateEntity", entity, "ReportAnalysisPerAccountTitleAP.rpt",
         "Analysis per Account Title", L({kCo, kAd, "01/01/2024", "01/31/2024", "", "", ""})},
        {"mnuReportAnalysisPayee", "frmSelectDateEntity", entity, "ReportAnalysisPerPayeeAP.rpt", "Analysis per Payee",
         L({kCo, kAd, "01/01/2024", "01/31/2024", "", "", ""})},
        {"mnuReportAPDueDate", "frmSelectDateWType",
         [](QDialog *d) {
             auto *w = static_cast<frmSelectDateWType *>(d);
             w->dtpStartDate->setDate(QDate(2024, 1, 1));
             w->dtpEndDate->setDate(QDate(2024, 2, 29));
             // The position in the list is handed over as it stands, so index 2 arrives as the
             // text "2". Reordering the combo box would change what the report selects.
             w->cmbAPType->setCurrentIndex(2);
             w->cmdOption0->click();
         },
         "APVPerDueDate.rpt", "AP Vouchers Per Due Date", L({kCo, kAd, "2024-01-01", "2024-02-29", "2"})},
        {"mnuReportJournalBook", "frmSelectDate", pickRange, "ReportJournalBookAP.rpt", "Journal Book",
         L({kCo, kAd, "2024-01-01", "2024-01-31", "", ""})},
        {"mnuRegister0", "frmSelectDate", pickRange, "ReportAPVRegister.rpt", "Accounts Payable Register",
         L({kCo, kAd, "2024-01-01 - 2024-01-31", "2024-01-01", "2024-01-31"})},
        {"mnuRegister0", "frmSelectDate", oneDay, "ReportAPVRegister.rpt", "Accounts Payable Register",
         L({kCo, kAd, "2024-01-15", "2024-01-15", "2024-01-15"})},
        {"mnuRegister1", "frmSelectPeriod",
         [](QDialog *d) {
             auto *w = static_cast<frmSelectPeriod *>(d);
             // The date isn't set here: "JANUARY 2024" and 202401 come from the date the dialog
             // opens with. The check makes a different starting month show up here first.
             EXPECT_EQ(w->dtpReportDate->date().month(), 1);
             w->cmdOption[0]->click();
         },
         "APVRegisterAlpha.rpt", "List of Vouchers", L({kCo, kAd, "JANUARY 2024", "202401"})},
        {"mnuRep3", "frmSelectReportDate",
         [](QDialog *d) {
             auto *w = static_cast<frmSelectReportDate *>(d);
             // One date gives two values: the heading "As of January 31, 2024" and the plain
             // 2024-01-31.
             w->dtpReportDate->setDate(QDate(2024, 1, 31));
             w->cmdOption0->click();
         },
         "ReportAccountsPayableAging.rpt", "Accounts Payable Aging", L({kCo, kAd, "As of January 31, 2024", "2024-01-31"})},
        {"mnuRep8", "frmSelectDate", pickRange, "ReportAPDetailed_CrossTab.rpt", "AP Detailed",
         L({kCo, kAd, "2024-01-01", "2024-01-31"})},
    };
    // The values must not follow the user's locale. Under fr_FR a localised month would read
    // "janvier" and under en_GB a short date would put the day first, and the expected texts would
    // no longer match.
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        orltest::LocaleScope scope(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.item + " " + c.file);
            seen.clear();
            frmAP w;
            // The dialog's handler and the viewer's are both queued before the trigger, which
            // returns only after both windows are closed.
            ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
            expectViewer();
            w.item(QString::fromLatin1(c.item))->trigger();
            ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
            // Has to stop the test, since the next lines read seen[0].
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
            EXPECT_EQ(seen[0].caption, QString::fromLatin1(c.caption));
            EXPECT_EQ(seen[0].values, c.values);
        }
    }
    // The approved vouchers by name; no vendor chosen sends an empty one.
    seen.clear();
    frmAP w;
    ui.expectModal(QStringLiteral("frmSelectDateEntity"), entity);
    expectViewer();
    w.mnuReportVouchersApproved_Click();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, QStringLiteral("ReportVouchersApprovedForCheckPreparation.rpt"));
    EXPECT_EQ(seen[0].named.value(QStringLiteral("@ReportDate1")).toString(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(seen[0].named.value(QStringLiteral("@ReportDate2")).toString(), QStringLiteral("01/31/2024"));
    // value() gives an empty text for a missing key too, so only contains() proves that the empty
    // vendor was really handed over.
    EXPECT_TRUE(seen[0].named.contains(QStringLiteral("@VendorID")));
    EXPECT_EQ(seen[0].named.value(QStringLiteral("@VendorID")).toString(), QString());
    EXPECT_EQ(seen[0].named.value(QStringLiteral("Hospital")).toString(), QString::fromLatin1(kCo));
    EXPECT_EQ(seen[0].named.value(QStringLiteral("Address")).toString(), QString::fromLatin1(kAd));
    // No caption named: the preview takes its template's title.
    EXPECT_EQ(seen[0].caption, QStringLiteral("Stub"));
    // A cancelled dialog prints nothing.
    seen.clear();
    ui.expectModal(QStringLiteral("frmSelectDate"), [](QDialog *d) { d->reject(); });
    w.mnuReportJournalBook_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(seen.empty());
}

// Shows one item of each kind against an empty report folder: the journal book shows its message
// and returns, the register shows the same message and ends the program.
TEST_F(APBookReports, AMissingTemplateReturnsFromSixItemsAndEndsTheOthers)
{
    useStubs({});
    frmAP w;
    ui.expectModal(QStringLiteral("frmSelectDate"), pickRange);
    ui.expectBox(QStringLiteral("File not found"));
    w.mnuReportJournalBook_Click();
    // Checked before the register is called, because that call sets the flag.
    EXPECT_FALSE(ui.programEnded());
    ui.expectModal(QStringLiteral("frmSelectDate"), pickRange);
    ui.expectBox(QStringLiteral("File not found"));
    // Ending the program arrives here as an exception, so the test can go on and look at the state
    // left behind.
    EXPECT_THROW(w.mnuRegister0_Click(), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The aging template a setting names is looked for only in the report folders.
TEST_F(APBookReports, TheAgingTemplateOfTheSettingIsABareName)
{
    // The "../" makes the setting a path. It has to be refused for its form, with a message of its
    // own and not "File not found", and the program ends as it does for a missing register
    // template.
    setting("REPORTACCOUNTSPAYABLEAGING", QStringLiteral("../ReportAccountsPayableAging.rpt"));
    frmAP w;
    ui.expectModal(QStringLiteral("frmSelectReportDate"), [](QDialog *d) {
        static_cast<frmSelectReportDate *>(d)->cmdOption0->click();
    });
    ui.expectBox(QStringLiteral("is not a file name of the report folders."));
    EXPECT_THROW(w.mnuRep3_Click(), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Renders the real templates over the loaded month, so queries, grouping and totals are tested
// together. The values are written by hand in the forms that the stub test above proves the menu
// items hand over.
TEST_F(APBookReports, TemplatesPrintTheMonthsVouchers)
{
    struct Case {
        const char *file;
        module1::ReportValues values;
        // Texts that must appear on the print, and texts that must not; the second list is what
        // proves a selection.
        std::vector<const char *> shows, hides;
    };
    // Amounts are stored in ten-thousandths, so 10000000 prints as 1,000.00. A voucher with an AP2
    // row usually prints under its PrintVoucher, so AP-0001 appears as APV-24-001, but the aging
    // shows AP-0001. AP-0002 has no such row and prints under its own number.
    const std::vector<Case> cases = {
        {"ReportListCancelledVouchers.rpt", {kCo, kAd, "202401\u2013202402", "202401", "202402"},
         {"LIST OF CANCELLED VOUCHERS", "202401\u2013202402", "AP-0003 02/03/2024 202402 Medisupply Trading Cancelled order 990.00"},
         {"APV-24-001", "AP-0002"}},
        {"ReportAnalysisPerAccountTitleAP.rpt", {kCo, kAd, "01/01/2024", "01/31/2024", "5020", "", "Supplies Expense"},
         {"5020 Supplies Expense", "01/05/2024 APV-24-001 Medisupply Trading Gloves 1,000.00 0.00",
          "Total 5020 6,000.00 0.00"},
         {"Input Tax", "Cancelled order"}},
        {"ReportAnalysisPerPayeeAP.rpt", {kCo, kAd, "01/01/2024", "01/31/2024", "V001", "", "Medisupply Trading"},
         {"01/05/2024 APV-24-001 2150 Withholding Tax Payable 0.00 20.00", "Total V001 1,120.00 1,120.00"},
         {"Reading fees", "Dr. Ana Cruz"}},
        {"APVPerDueDate.rpt", {kCo, kAd, "2024-01-01", "2024-02-29", "1"},
         {"02/04/2024 APV-24-001 01/05/2024 Medisupply Trading Gloves 1,100.00 1,100.00"}, {"AP-0002", "AP-0003"}},
        {"APVPerDueDate.rpt", {kCo, kAd, "2024-01-01", "2024-02-29", "3"}, {"01/20/2024 AP-0002"}, {"APV-24-001"}},
        {"APVPerDueDate.rpt", {kCo, kAd, "2024-01-01", "2024-02-29", "0"}, {"APV-24-001", "AP-0002", "Grand total 6,100.00 1,100.00"}, {}},
        {"ReportJournalBookAP.rpt", {kCo, kAd, "2024-01-01", "2024-01-31", "", ""},
         {"01/05/2024 APV-24-001 Medisupply Trading", "1170 Input Tax 120.00 0.00", "Grand total 6,120.00 6,120.00"},
         {"Cancelled order"}},
        {"ReportAPVRegister.rpt", {kCo, kAd, "2024-01-01 - 2024-02-29", "2024-01-01", "2024-02-29"},
         {"2024-01-01 - 2024-02-29", "APV-24-001 01/05/2024 V001 Medisupply Trading Gloves 1,100.00",
          "AP-0003 02/03/2024 V001 Medisupply Trading Cancelled order 0.00 CANCELLED",
          "Total (3); cancelled vouchers are not added 6,100.00"},
         {}},
        {"APVRegisterAlpha.rpt", {kCo, kAd, "JANUARY 2024", "202401"},
         {"JANUARY 2024", "Dr. Ana Cruz AP-0002 01/20/2024 Reading fees 5,000.00 Medisupply Trading APV-24-001"},
         {"AP-0003"}},
        {"ReportAccountsPayableAging.rpt", {kCo, kAd, "As of January 31, 2024", "2024-01-31"},
         {"As of January 31, 2024", "AP-0001 01/05/2024 1,100.00 1,100.00 0.00 0.00 0.00"}, {"AP-0002", "AP-0003"}},
        {"ReportAPDetailed_CrossTab.rpt", {kCo, kAd, "2024-01-01", "2024-01-31"},
         {"01/05/2024 APV-24-001 Medisupply Trading 1,100.00 120.00 20.00 1,000.00 0.00",
          "Total (2) 6,100.00 120.00 20.00 6,000.00 0.00"},
         {"AP-0003"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The text is a copy, so it stays valid when the next case replaces the current report.
        const QString text = printed(c.file, c.values);
        EXPECT_TRUE(holds(text, QString::fromLatin1(kCo))) << text.toStdString();
        // The totals can be followed from the month: account 5020 has 1,000.00 + 5,000.00 =
        // 6,000.00; the journal book has debits of 1,000.00 + 120.00 + 5,000.00 and credits of
        // 20.00 + 1,100.00 + 5,000.00, both 6,120.00. The register counts three vouchers but adds
        // 1,100.00 + 5,000.00 = 6,100.00. The alphabetical list is checked across two rows, which
        // fixes Dr. Ana Cruz before Medisupply although her voucher is the later one.
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(text, QString::fromUtf8(line))) << line << "\n" << text.toStdString();
        // For example, AP-0003 falls due on February 3, inside the range of the due-date report,
        // and is a trade voucher, yet it must be missing there because it is cancelled. AP-0002
        // has a balance of zero and so is missing from the aging.
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(text, QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
    // The approved vouchers, by name, with the dates of the entity dialog.
    module1::NamedReportValues v;
    v.insert(QStringLiteral("@ReportDate1"), QStringLiteral("01/01/2024"));
    v.insert(QStringLiteral("@ReportDate2"), QStringLiteral("01/31/2024"));
    // An empty vendor selects no single one; the vouchers of V001 are still listed.
    v.insert(QStringLiteral("@VendorID"), QString());
    v.insert(QStringLiteral("Hospital"), QString::fromLatin1(kCo));
    v.insert(QStringLiteral("Address"), QString::fromLatin1(kAd));
    // Takes its values by name where OpenMainReport takes them by position, so the order of the
    // inserts above doesn't matter.
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportVouchersApprovedForCheckPreparation.rpt")), v);
    const QString text = module1::CurrentReport->render(db.cn()).text();
    EXPECT_TRUE(holds(text, QStringLiteral("From 01/01/2024 To 01/31/2024"))) << text.toStdString();
    // The approval is stored as 2024-01-10 09:00:00 and prints without its time.
    EXPECT_TRUE(holds(text, QStringLiteral("APV-24-001 01/05/2024 Medisupply Trading 02/04/2024 01/10/2024 1,100.00 1,100.00")))
        << text.toStdString();
    // Its approval date, January 12, lies in the range, but an approval doesn't bring a cancelled
    // voucher onto the list.
    EXPECT_FALSE(holds(text, QStringLiteral("AP-0003")));
}

// Follows a run through its three endings: printed, cancelled in the dialog, and broken off after
// the rows were prepared. In each of them the run's own rows must be gone at the end and the
// foreign row must remain.
TEST_F(APBookReports, AForm2307RunPrintsItsVouchersAndLeavesNoRows)
{
    // Another workstation's run, which this one never touches.
    db.exec(QStringLiteral("INSERT INTO PRINT_2307 (BatchKey, LineNo, Source) VALUES ('OTHER-RUN', 1, 'CV')"));
    frmAP w;
    ASSERT_TRUE(w.item(QStringLiteral("mnuForm2307Voucher"))->isVisible());
    QString runRows;
    ui.expectModal(QStringLiteral("frmSelectRange"), [](QDialog *d) {
        auto *r = static_cast<frmSelectRange *>(d);
        // The stray spaces around the two numbers must be trimmed, or the range would miss its
        // ends; the log line checked below holds the trimmed numbers.
        r->txtAPV[0]->setText(QStringLiteral(" AP-0001"));
        r->txtAPV[1]->setText(QStringLiteral("AP-0003 "));
        r->cmdOption[0]->click();
    });
    ui.expectModal(QStringLiteral("frmReportViewer"), [this, &runRows](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Form 2307"));
        // Counted while the viewer is open, since the rows exist only until the routine returns.
        // The print is rendered here for the same reason.
        runRows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307 WHERE BatchKey <> 'OTHER-RUN'"));
        printedText = module1::CurrentReport->render(db.cn()).text();
        d->reject();
    });
    w.item(QStringLiteral("mnuForm2307Voucher"))->trigger();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The cancelled voucher in the range has no certificate.
    EXPECT_EQ(runRows, QStringLiteral("1"));
    // The withholding line's gross of 1,120.00 holds the VAT, so the invoice line's 120.00 is
    // taken off and the base is 1,000.00; 2 percent of it is the 20.00 withheld. The voucher date
    // of January 5 gives the whole quarter as the period and puts the base in the first of the
    // three month columns and in the total.
    for (const char *line : {"Certificate of Creditable Tax Withheld at Source", "For the Period From 1/1/2024 To 3/31/2024",
                             "TIN: 123-456-789", "Payee's Name: Medisupply Trading", "Registered Address: 5 Market St. Lipa",
                             "Payor's Name: Saint Orlan Hospital", "(AP Voucher APV-24-001)",
                             "WC158 Goods 1,000.00 0.00 0.00 1,000.00 20.00"})
        EXPECT_TRUE(holds(printedText, QString::fromUtf8(line))) << line << "\n" << printedText.toStdString();
    // What is left is the other workstation's row.
    EXPECT_EQ(rowsOfRuns(), 1);
    EXPECT_EQ(logLines(QStringLiteral("Print Form2307: AP-0001 - AP-0003")), 1);

    // Cancelled: nothing prepared, nothing printed, nothing logged.
    const int logs = allLogLines();
    // The count of log lines taken just before is the baseline for this run and for the failing
    // one after it.
    ui.expectModal(QStringLiteral("frmSelectRange"), [](QDialog *d) { d->reject(); });
    w.mnuForm2307Voucher_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(allLogLines(), logs);

    // A failure after the preparation still removes the run's rows.
    useStubs({});
    // The same number at both ends is a range of one voucher, one that has a certificate, so there
    // are rows to clean up when the template turns out to be missing.
    ui.expectModal(QStringLiteral("frmSelectRange"), [](QDialog *d) {
        auto *r = static_cast<frmSelectRange *>(d);
        r->txtAPV[0]->setText(QStringLiteral("AP-0001"));
        r->txtAPV[1]->setText(QStringLiteral("AP-0001"));
        r->cmdOption[0]->click();
    });
    ui.expectBox(QStringLiteral("File not found"));
    // The exception leaves the routine from the middle, so the removal of its rows can't depend on
    // reaching its last statement.
    EXPECT_THROW(w.mnuForm2307Voucher_Click(), orl::forms::ProgramEnded);
    EXPECT_EQ(rowsOfRuns(), 1);
    // Still the count from before the cancelled run: a run that printed nothing writes no log
    // line.
    EXPECT_EQ(allLogLines(), logs);
}

} // namespace orltest_test_ap_book_reports

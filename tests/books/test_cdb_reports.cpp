// The book's report items: the dialog each hand-over item opens with the
// book's option, the template, values and caption of each report the book
// opens itself, the check endorsement's proposal, Cancel, and the two
// endings of a failure.
#include "books/periods/frmEntPeriod.h"
#include "books/test_cdb_fixture.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmRepPrd.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectDateRangeBank.h"
#include "reports/frmSelectDateVend.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectRange.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"
#include "core/module1_text.h"
#include "support/LocaleScope.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace orltest_test_cdb_reports {

using orltest_cdb::CDBTest;

// What one opening of the report viewer showed. A parameter goes to values when its name is a stub
// position such as p0, and to named otherwise, so a report handed its values by position fills the
// list and one handed them by name fills the map.
struct Seen {
    QString caption, file;
    QStringList values;
    QVariantMap named;
};

// Reads the literals as UTF-8, so that the expected lists below can be written as plain strings
// and compared with what Qt returns.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

// The two values most reports by position start with. They differ from the registration row that
// SetUp writes, in upper case and with the city added to the address, so a report that took its
// heading from the wrong source would fail the comparison.
const char *kCo = "Saint Orlan Hospital";
const char *kAd = "12 Riverside Road";

// Runs an item of the book with its windows answered in advance: a test queues a driver for the
// dialog, then expectViewer, then triggers the item. The viewer's driver copies the handed values
// into seen, which the test compares with its table. By default the templates come from the source
// tree; useStubs moves the program folder to a temporary one.
class CDBReports : public CDBTest {
protected:
    void SetUp() override
    {
        CDBTest::SetUp();
        // The registration table is emptied first, so that the row read by the alphalists and the
        // 2307 forms is this one. The account is added where it is absent, since the bank row
        // refers to it and the base fixture may have it already. Bank 7 is the one pickBank
        // chooses.
        db.exec(QStringLiteral(
            "DELETE FROM tbBIRRegistration;"
            "INSERT INTO tbBIRRegistration (TIN, RegisteredName, TradeName, Address1, Address2, ZipCode, Representative, "
            "RepresentativeTitle) VALUES ('000-123-456-001', 'SAINT ORLAN HOSPITAL INC.', 'SAINT ORLAN HOSPITAL', "
            "'12 Riverside Road', 'Calderon City', '4023', 'Dr. Ana Cruz', 'President');"
            "INSERT INTO ACCTCODE (Code, Description) SELECT '1020', 'Cash in Bank' "
            "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = '1020');"
            "INSERT INTO BANK (BankId, Description, Acct, CheckNo) VALUES (7, 'Harbor Savings', '1020', 100);"));
        // Comes after the base set-up, and holds until a test calls useStubs, which replaces it
        // with the temporary folder.
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        // The current report and the program folder are globals that outlive the test. Left alone,
        // they would hand the next test an old report, or a stub folder that has been removed with
        // this fixture.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        CDBTest::TearDown();
    }
    // Templates of nine positions p0 to p8, or of the names given, in a
    // folder of their own, so that what an item hands over is what is seen.
    void useStubs(const QStringList &files, const QStringList &named = {})
    {
        // A failed ASSERT leaves this helper and not the test that called it; the helper returns
        // void because the macro needs that.
        ASSERT_TRUE(stubs.isValid());
        // Making a folder that exists already is no error, so a test may call this several times
        // and add templates to the same folder, as the test of the own reports does.
        QDir(stubs.path()).mkpath(QStringLiteral("Reports"));
        // Done even for an empty list of files, which leaves a program folder whose Reports holds
        // no template. The failure test relies on that.
        modReports::SetProgramFolder(stubs.path());
        for (const QString &file : files) {
            QString params;
            // The loop adds nothing when names are given, so a stub has either positions or names.
            // Nine positions fit the longest list below, the nine values of the quarterly Form
            // 2307.
            for (int i = 0; i < 9 && named.isEmpty(); ++i)
                params += QStringLiteral("{\"name\": \"p%1\", \"type\": \"string\", \"default\": \"\"},").arg(i);
            // The names are written as they stand, with "@" where the item uses it, because values
            // handed by name have to find a parameter of the same name.
            for (const QString &n : named)
                params += QStringLiteral("{\"name\": \"%1\", \"type\": \"string\", \"default\": \"\"},").arg(n);
            // Takes off the comma after the last parameter, which JSON does not allow. There is
            // always one to take: without names the loop above has written nine entries.
            params.chop(1);
            QFile f(QDir(stubs.path()).filePath(QStringLiteral("Reports/") + file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The title "Stub" is also a probe: an item that sets no caption of its own shows it
            // in the viewer, as the summary of post-dated checks does in the table below.
            f.write(QStringLiteral(R"({"format": "orlanbrooke-report 1", "title": "Stub",
 "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
 "parameters": [%1], "tables": [], "source": {"query": "SELECT 1 AS One"},
 "sections": [{"kind": "detail", "height": 5, "objects": [{"type": "text", "x": 0, "y": 0, "w": 50, "h": 5, "text": "Stub"}]}]})")
                        .arg(params)
                        .toUtf8());
        }
    }
    // Queues the viewer's driver, which runs when the viewer opens and not here. Call it after
    // queuing the item's dialog and before triggering the item.
    void expectViewer()
    {
        // The report is read while the viewer is open, when CurrentReport is the one on show.
        ui.expectModal(QStringLiteral("frmReportViewer"), [this](QDialog *d) {
            Seen s;
            s.caption = d->windowTitle();
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields()) {
                // A stub declares nine positions, but a report handed four values must give a list
                // of four, so positions without a value are passed over. An empty string that was
                // handed over does count: the analysis reports are expected to end with three of
                // them.
                if (!p.HasCurrentValue())
                    continue;
                // Two characters starting with a small p is the pattern of p0 to p8. A name such
                // as "Position" is longer and starts with a capital, so it goes to the map.
                if (p.ParameterFieldName.size() == 2 && p.ParameterFieldName.startsWith(u'p'))
                    s.values << p.value().toString();
                else
                    s.named.insert(p.ParameterFieldName, p.value().toString());
            }
            seen.push_back(s);
            // Closes the viewer, so that the item's handler can return to the test.
            d->reject();
        });
    }

    // The folder is deleted with the fixture object, after TearDown has pointed the program folder
    // elsewhere. Each test has a new fixture and so a folder of its own.
    QTemporaryDir stubs;
    // One entry for each viewer opened, in order. A test that opens several clears it between
    // items.
    std::vector<Seen> seen;
};

// Dialog drivers: March 2024, then OK.
void pickDates(QDialog *d)
{
    // The cast is not checked at run time here or in the drivers below, so a driver may be queued
    // only under the name of the dialog class it casts to.
    auto *w = static_cast<frmSelectDate *>(d);
    w->dtpStartDate->setDate(QDate(2024, 3, 1));
    w->dtpEndDate->setDate(QDate(2024, 3, 31));
    w->cmdOption0->click();
}
void pickEntity(QDialog *d)
{
    auto *w = static_cast<frmSelectDateEntity *>(d);
    w->dtpReportDate1->setDate(QDate(2024, 3, 1));
    w->dtpReportDate2->setDate(QDate(2024, 3, 31));
    // No code is chosen, which the analysis reports hand over as empty strings after the two
    // dates.
    w->txtCode->clear();
    w->cmdOption[0]->click();
}
// Fills the part that the two bank dialogs share through their base. Text, id, description and
// account are set together and agree with the bank row from SetUp, as the reports hand over both
// the id 7 and the name.
void pickBank(BankDialog *w)
{
    w->txtBank->setText(QStringLiteral("Harbor Savings"));
    w->BankId = 7;
    w->BankDescription = QStringLiteral("Harbor Savings");
    w->BankAccountCode = QStringLiteral("1020");
}
void pickDateBank(QDialog *d)
{
    auto *w = static_cast<frmSelectDateBank *>(d);
    pickBank(w);
    w->dtpReportDate->setDate(QDate(2024, 3, 15));
    w->cmdOption[0]->click();
}
void pickRangeBank(QDialog *d)
{
    auto *w = static_cast<frmSelectDateRangeBank *>(d);
    pickBank(w);
    // Start and end are the same day. The report still names both, "From 3/5/2024 To 3/5/2024",
    // and hands the day over twice more as 2024-03-05.
    w->dtpReportDateStart->setDate(QDate(2024, 3, 5));
    w->dtpReportDateEnd->setDate(QDate(2024, 3, 5));
    w->cmdOption[0]->click();
}
void pickMonth(QDialog *d)
{
    auto *w = static_cast<frmSelectPeriod *>(d);
    // A day inside the month, neither its first nor its last, so the expected 2024-02-01 and
    // 2024-02-29 show that the item works out the ends of the month itself.
    w->dtpReportDate->setDate(QDate(2024, 2, 10));
    w->cmdOption[0]->click();
}
void pickYear(QDialog *d)
{
    auto *w = static_cast<frmSelectYear *>(d);
    w->txtYear->setText(QStringLiteral("2024"));
    w->cmdOption[0]->click();
}

// The handlers of the items the window never shows.
void runHidden(frmCDB &w, const char *item)
{
    // Ties the names of hidden items to their handlers. An item that is hidden in a test and
    // absent here stops at the check below, so a newly hidden item needs an entry.
    const QHash<QString, void (frmCDB::*)()> handlers = {
        {"mnurpt5", &frmCDB::mnurpt5_Click},
        {"mnuReportRepairMaintenance", &frmCDB::mnuReportRepairMaintenance_Click},
        {"mnuReportSummaryPostDatedChecks", &frmCDB::mnuReportSummaryPostDatedChecks_Click},
        {"mnuAlphalistSuppliers", &frmCDB::mnuAlphalistSuppliers_Click},
        {"mnuAlphalistDoctors", &frmCDB::mnuAlphalistDoctors_Click},
        {"mnuAnnualSum", &frmCDB::mnuAnnualSum_Click}, {"mnuAnnualSup", &frmCDB::mnuAnnualSup_Click},
        {"mnuAnnualDoc", &frmCDB::mnuAnnualDoc_Click}, {"mnuWTax1", &frmCDB::mnuWTax1_Click},
        {"mnuWTax2", &frmCDB::mnuWTax2_Click}, {"mnuWTax3", &frmCDB::mnuWTax3_Click},
        {"mnuWTax4", &frmCDB::mnuWTax4_Click}, {"mnuWTax5", &frmCDB::mnuWTax5_Click},
        {"mnuWTax6", &frmCDB::mnuWTax6_Click}, {"mnuWTax7", &frmCDB::mnuWTax7_Click}};
    // For a name that is not in the table this gives a null member pointer, and the check after it
    // returns before the call.
    const auto h = handlers.value(QString::fromLatin1(item));
    ASSERT_NE(h, nullptr) << item;
    (w.*h)();
}

// Goes through the table with a new window for each row, checks the option the dialog was given,
// and cancels it. Rows for hidden items go through runHidden.
TEST_F(CDBReports, HandOverItemsOpenTheirDialogWithTheBooksOption)
{
    struct Case {
        const char *item;
        const char *setting;   // switched on for this case, or nullptr
        const char *dialog;
        // Compared with OptionCode and SubOption of frmEntPeriod, or with ReportOption and
        // ReportSubOption of frmRepPrd.
        int option, subOption;   // -1: the dialog has no option to check
    };
    // The same item can stand here twice: mnurpt3 opens frmEntPeriod with option 90 when the
    // sundry setting is on, and frmSelectDate when it is off. The same number can also belong to
    // two dialogs: 40 goes to frmEntPeriod from mnuWTax0 and to frmRepPrd from mnuWTax7.
    const std::vector<Case> cases = {
        {"mnurpt0", nullptr, "frmRepDate", -1, -1},         {"mnurpt9", nullptr, "frmRepDate", -1, -1},
        {"mnurpt2", nullptr, "frmRepPrd", 35, 35},          {"mnuAsset0", nullptr, "frmRepPrd", 8, 10},
        {"mnuWTax7", nullptr, "frmRepPrd", 40, 0},
        {"mnurpt3", "ENABLECDBDETAILEDSUNDRY", "frmEntPeriod", 90, 0},
        {"mnurpt3", nullptr, "frmSelectDate", -1, -1},
        {"mnurpt4", nullptr, "frmEntPeriod", 91, 0},
        {"mnurpt8", "ENABLECDBDETAILEDSUNDRY", "frmEntPeriod", 102, 0},
        {"mnuCDBSundrySummary", "ENABLECDBDETAILEDSUNDRY", "frmEntPeriod", 107, 0},
        {"mnurpt10", nullptr, "frmEntPeriod", 104, 0},      {"mnurpt5", nullptr, "frmEntPeriod", 34, 0},
        {"mnuReportRepairMaintenance", nullptr, "frmEntPeriod", 111, 0},
        {"mnuWTax0", nullptr, "frmEntPeriod", 40, 0},       {"mnuWTax1", nullptr, "frmEntPeriod", 41, 0},
        {"mnuWTax2", nullptr, "frmEntPeriod", 35, 0},       {"mnuWTax3", nullptr, "frmEntPeriod", 36, 0},
        {"mnuWTax4", nullptr, "frmEntPeriod", 37, 0},       {"mnuWTax5", nullptr, "frmEntPeriod", 38, 0},
        {"mnuWTax6", nullptr, "frmEntPeriod", 39, 0},
        {"mnuCheckEndorsement", "ENABLECHECKENDORSEMENT", "frmSelectRange", -1, -1},
        {"mnuReportAnalysisAccount", nullptr, "frmSelectDateEntity", -1, -1},
        {"mnuReportAnalysisPayee", nullptr, "frmSelectDateEntity", -1, -1},
        {"mnuReportJournalBook", nullptr, "frmSelectDate", -1, -1},
        {"mnuReportSummaryPostDatedChecks", nullptr, "frmSelectDateBank", -1, -1},
        {"mnuReportChecksForRelease", nullptr, "frmSelectDateBank", -1, -1},
        {"mnuReportUnreleasedChecks", nullptr, "frmSelectDateBank", -1, -1},
        {"mnuReportReleasedChecks", nullptr, "frmSelectDateRangeBank", -1, -1},
        {"mnuCancelledChecks", "ENABLECANCELLEDCHECKSREPORT", "frmSelectDate", -1, -1},
        {"mnuBIR2307", nullptr, "frmSelectDateVend", -1, -1},
        {"mnuReportAlphalistMonthly", nullptr, "frmSelectPeriod", -1, -1},
        {"mnuReportAlphalistMonthlyFile", nullptr, "frmSelectPeriod", -1, -1},
        {"mnuAlphalistSuppliers", nullptr, "frmSelectPeriod", -1, -1},
        {"mnuAlphalistDoctors", nullptr, "frmSelectPeriod", -1, -1},
        {"mnuAnnualSum", nullptr, "frmSelectYear", -1, -1},
        {"mnuAnnualSup", nullptr, "frmSelectYear", -1, -1},
        {"mnuAnnualDoc", nullptr, "frmSelectYear", -1, -1},
        {"mnuWTax8", nullptr, "frmSelectQuarter", -1, -1},
        {"mnuForm2307Voucher", nullptr, "frmSelectRange", -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.setting ? " with " : "") + (c.setting ? c.setting : ""));
        // Clears what the row before switched on. This has to come before the window is built,
        // because an open book does not take up a changed setting.
        resetSettings();
        if (c.setting)
            setting(c.setting);
        frmCDB w;
        QAction *a = w.item(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr);
        // A hidden item is run by its handler, as nothing in the menu reaches it.
        EXPECT_TRUE(a->isEnabled() || !a->isVisible());
        // The driver keeps its own copy of the row and so does not depend on the loop variable.
        const Case cc = c;
        // Counted after the window is built, so that the comparison below covers the item alone.
        const int logs = allLogLines();
        ui.expectModal(QString::fromLatin1(c.dialog), [cc](QDialog *d) {
            // The dialog's name decides the cast, as the two classes keep the option in members of
            // different names. Rows with -1 skip both branches and check just that the right
            // dialog opened.
            if (cc.option >= 0 && QString::fromLatin1(cc.dialog) == u"frmEntPeriod") {
                EXPECT_EQ(static_cast<frmEntPeriod *>(d)->OptionCode, cc.option);
                EXPECT_EQ(static_cast<frmEntPeriod *>(d)->SubOption, cc.subOption);
            } else if (cc.option >= 0) {
                EXPECT_EQ(static_cast<frmRepPrd *>(d)->ReportOption, cc.option);
                EXPECT_EQ(static_cast<frmRepPrd *>(d)->ReportSubOption, cc.subOption);
            }
            d->reject();
        });
        if (a->isVisible())
            a->trigger();
        else
            runHidden(w, c.item);
        // Cancel: nothing opens, nothing is logged.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(allLogLines(), logs);
    }
    // A global read once after the loop: it holds what the last item to set it left there, so a
    // later row that changed it would show here.
    EXPECT_EQ(module1::FixedAssetReportBook, QStringLiteral("CV"));
}

// Each row opens an item, answers its dialog, and compares the template, caption, values and log
// line with the table. The templates are stubs, so the comparison is about what the book hands
// over and not about what a template prints.
TEST_F(CDBReports, OwnReportsHandTheirTemplatesTheirValuesAndCaption)
{
    // Fixes the locale, as some expected values carry dates in the US form, such as 3/5/2024 for
    // the fifth of March.
    orltest::LocaleScope us("en_US");
    useStubs({QStringLiteral("ReportCDDetailed_CrossTab.rpt"), QStringLiteral("ReportAnalysisPerAccountTitleCDB.rpt"),
              QStringLiteral("ReportAnalysisPerPayeeCDB.rpt"), QStringLiteral("ReportJournalBookCDB.rpt"),
              QStringLiteral("ReportSummaryPostDatedChecks.rpt"), QStringLiteral("ReportChecksForRelease.rpt"),
              QStringLiteral("ReportUnreleasedChecks.rpt"), QStringLiteral("ReportReleasedChecks.rpt"),
              QStringLiteral("ChkEndorsement.rpt"), QStringLiteral("ReportAlphalistMonthly.rpt"),
              QStringLiteral("ReportAlphalistMonthlySuppliers.rpt"), QStringLiteral("ReportAlphalistMonthlyDoctors.rpt"),
              QStringLiteral("ReportAlphalistAnnual.rpt"), QStringLiteral("ReportAlphalistAnnualSuppliers.rpt"),
              QStringLiteral("ReportAlphalistAnnualDoctors.rpt"), QStringLiteral("2307_Quarter.rpt")});
    // These two templates take their values by name, so their stubs declare the names and leave p0
    // to p8 out.
    useStubs({QStringLiteral("ReportCancelledChecks.rpt")},
             {QStringLiteral("Hospital"), QStringLiteral("Address"), QStringLiteral("@ReportDate1"),
              QStringLiteral("@ReportDate2")});
    useStubs({QStringLiteral("2307_Ver2.rpt")},
             {QStringLiteral("Hospital"), QStringLiteral("Address"), QStringLiteral("HospitalTIN"),
              QStringLiteral("HospitalZIP"), QStringLiteral("Representative"), QStringLiteral("Position"),
              QStringLiteral("@ReportDate1"), QStringLiteral("@ReportDate2"), QStringLiteral("@VendorID")});
    // The counter is the next number to give out: 1234 less one, padded to six digits, is the
    // 001233 that the endorsement proposes below. The check row carries that same number.
    db.exec(QStringLiteral("UPDATE SYS SET CheckNo = 1234;"
                           "INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled) VALUES ('CV1', '001233', 7, 0);"));
    setting("CHECKENDORSEMENTHOSPITAL", QStringLiteral("Harbor General Hospital"));
    setting("CHECKENDORSEMENTCITY", QStringLiteral("Calderon City"));
    // The C locale gives English month names whatever the machine uses, in the form "March 01,
    // 2024". The day comes from the server's date, as the endorsement prints the current day.
    const QString today = QLocale::c().toString(module1::ServerDate().date(), QStringLiteral("MMMM dd, yyyy"));
    // The registration as the alphalists take it, with the two address lines joined by a comma and
    // the dashes kept in the TIN. The 2307 forms below expect the same TIN without dashes,
    // 000123456001.
    const QStringList reg = L({"SAINT ORLAN HOSPITAL INC.", "SAINT ORLAN HOSPITAL", "12 Riverside Road, Calderon City",
                               "000-123-456-001"});
    // Puts the period before the registration: two dates give a list of six values for a monthly
    // alphalist, one year gives five for an annual one.
    auto withReg = [&reg](QStringList first) { return first + reg; };
    struct Case {
        const char *item, *dialog;
        std::function<void(QDialog *)> drive;
        const char *file, *caption;
        // A row fills either this or named. The check at the end of the loop goes by whether named
        // is empty.
        QStringList values;
        QVariantMap named;
    };
    // Order and form of the values differ from report to report and are part of what is checked.
    // The bank id stands before the date for unreleased checks and after it for checks for
    // release; the analysis reports take 03/01/2024 where the journal book takes 2024-03-01.
    const std::vector<Case> cases = {
        {"mnurpt3", "frmSelectDate", pickDates, "ReportCDDetailed_CrossTab.rpt", "CDB Detailed",
         L({kCo, kAd, "2024-03-01", "2024-03-31"}), {}},
        {"mnuReportAnalysisAccount", "frmSelectDateEntity", pickEntity, "ReportAnalysisPerAccountTitleCDB.rpt",
         "Analysis per Account Title", L({kCo, kAd, "03/01/2024", "03/31/2024", "", "", ""}), {}},
        {"mnuReportAnalysisPayee", "frmSelectDateEntity", pickEntity, "ReportAnalysisPerPayeeCDB.rpt", "Analysis per Payee",
         L({kCo, kAd, "03/01/2024", "03/31/2024", "", "", ""}), {}},
        {"mnuReportJournalBook", "frmSelectDate", pickDates, "ReportJournalBookCDB.rpt", "Journal Book",
         L({kCo, kAd, "2024-03-01", "2024-03-31", "", ""}), {}},
        {"mnuReportSummaryPostDatedChecks", "frmSelectDateBank", pickDateBank, "ReportSummaryPostDatedChecks.rpt", "Stub",
         L({kCo, kAd, "7", "2024-03-15"}), {}},
        {"mnuReportChecksForRelease", "frmSelectDateBank", pickDateBank, "ReportChecksForRelease.rpt",
         "Summary of Checks for Release", L({kCo, kAd, "2024-03-15", "7", "Harbor Savings"}), {}},
        {"mnuReportUnreleasedChecks", "frmSelectDateBank", pickDateBank, "ReportUnreleasedChecks.rpt",
         "Summary of Unreleased Checks", L({kCo, kAd, "7", "2024-03-15"}), {}},
        {"mnuReportReleasedChecks", "frmSelectDateRangeBank", pickRangeBank, "ReportReleasedChecks.rpt",
         "Summary of Released Checks", L({kCo, kAd, "From 3/5/2024 To 3/5/2024", "7", "2024-03-05", "2024-03-05"}), {}},
        {"mnuCheckEndorsement", "frmSelectRange",
         [](QDialog *d) {
             auto *r = static_cast<frmSelectRange *>(d);
             // The proposal is read before OK, and the range is then printed as proposed.
             EXPECT_EQ(r->txtAPV[0]->text(), QStringLiteral("001233"));
             EXPECT_EQ(r->txtAPV[1]->text(), QStringLiteral("001233"));
             r->cmdOption[0]->click();
         },
         "ChkEndorsement.rpt", "CheckEndorsement",
         QStringList{kCo, kAd, "Harbor General Hospital", "Calderon City", today, "001233", "001233"}, {}},
        {"mnuCancelledChecks", "frmSelectDate", pickDates, "ReportCancelledChecks.rpt", "Cancelled Checks", {},
         QVariantMap{{"Hospital", kCo}, {"Address", kAd}, {"@ReportDate1", "2024-03-01"}, {"@ReportDate2", "2024-03-31"}}},
        // February of a leap year.
        {"mnuReportAlphalistMonthly", "frmSelectPeriod", pickMonth, "ReportAlphalistMonthly.rpt", "Alphalist - Monthly",
         withReg(L({"2024-02-01", "2024-02-29"})), {}},
        {"mnuAlphalistSuppliers", "frmSelectPeriod", pickMonth, "ReportAlphalistMonthlySuppliers.rpt",
         "Alphalist - Monthly(Suppliers)", withReg(L({"2024-02-01", "2024-02-29"})), {}},
        {"mnuAlphalistDoctors", "frmSelectPeriod", pickMonth, "ReportAlphalistMonthlyDoctors.rpt",
         "Alphalist - Monthly(Doctors)", withReg(L({"2024-02-01", "2024-02-29"})), {}},
        {"mnuAnnualSum", "frmSelectYear", pickYear, "ReportAlphalistAnnual.rpt", "Alphalist - Annual", withReg(L({"2024"})), {}},
        {"mnuAnnualSup", "frmSelectYear", pickYear, "ReportAlphalistAnnualSuppliers.rpt", "Alphalist - Annual(Suppliers)",
         withReg(L({"2024"})), {}},
        {"mnuAnnualDoc", "frmSelectYear", pickYear, "ReportAlphalistAnnualDoctors.rpt", "Alphalist - Annual(Doctors)",
         withReg(L({"2024"})), {}},
        {"mnuWTax8", "frmSelectQuarter",
         [](QDialog *d) {
             auto *q = static_cast<frmSelectQuarter *>(d);
             q->txtYear->setText(QStringLiteral("2024"));
             // The buttons count from 0, so index 3 is the quarter handed over as "4".
             q->optQuarter[3]->setChecked(true);
             q->txtSupplierID->clear();
             q->cmdOption[0]->click();
         },
         "2307_Quarter.rpt", "Form 2307",
         L({"2024", "4", "", "SAINT ORLAN HOSPITAL INC.", "12 Riverside Road, Calderon City", "000123456001", "4023",
            "Dr. Ana Cruz", "President"}),
         {}},
        {"mnuBIR2307", "frmSelectDateVend",
         [](QDialog *d) {
             auto *v = static_cast<frmSelectDateVend *>(d);
             v->dtpReportDate1->setDate(QDate(2024, 3, 1));
             v->dtpReportDate2->setDate(QDate(2024, 3, 31));
             // No vendor is chosen, and the item still hands over @VendorID, as an empty string.
             v->txtVendorID->clear();
             v->cmdOption[0]->click();
         },
         "2307_Ver2.rpt", "Form 2307", {},
         QVariantMap{{"Hospital", "SAINT ORLAN HOSPITAL INC."}, {"Address", "12 Riverside Road, Calderon City"},
                     {"HospitalTIN", "000123456001"}, {"HospitalZIP", "4023"}, {"Representative", "Dr. Ana Cruz"},
                     {"Position", "President"}, {"@ReportDate1", "03/01/2024"}, {"@ReportDate2", "03/31/2024"},
                     {"@VendorID", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // The check further down wants exactly one viewer for the row, so the entries of the row
        // before have to go.
        seen.clear();
        resetSettings();
        // Both settings are on for every row, not just for the two that need them. With them off,
        // those two items would be hidden and would go to runHidden, which has no entry for them.
        setting("ENABLECHECKENDORSEMENT");
        setting("ENABLECANCELLEDCHECKSREPORT");
        setting("CHECKENDORSEMENTHOSPITAL", QStringLiteral("Harbor General Hospital"));
        setting("CHECKENDORSEMENTCITY", QStringLiteral("Calderon City"));
        frmCDB w;
        // Both windows open inside the call that triggers the item, so their drivers are queued
        // beforehand, in the order in which the windows open.
        ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        expectViewer();
        QAction *a = w.item(QString::fromLatin1(c.item));
        if (a->isVisible())
            a->trigger();
        else
            runHidden(w, c.item);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Stops the test when no viewer opened, as the lines below read the first entry.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(seen[0].caption, QString::fromLatin1(c.caption));
        if (c.named.isEmpty())
            EXPECT_EQ(seen[0].values, c.values);
        else
            EXPECT_EQ(seen[0].named, c.named);
        EXPECT_EQ(logLines(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file)), 1);
        // Empties the log, so that the next row again counts from nothing.
        db.cn().Execute(QStringLiteral("DELETE FROM tbUserLogs"));
    }
}

TEST_F(CDBReports, TheEndorsementProposesTheLastCheckIssued)
{
    struct Case {
        // A QVariant, because an empty one is bound as Null, and a counter that was never set is
        // one of the cases.
        QVariant counter;
        const char *proposed;
    };
    // The proposal is the counter less one, in at least six digits: 101 gives 000100, and 1234568
    // gives 1234567 with no digit cut off. Null and 1 both give 000000.
    for (const Case &c : {Case{QVariant(), "000000"}, Case{1, "000000"}, Case{101, "000100"}, Case{1234568, "1234567"}}) {
        SCOPED_TRACE(c.proposed);
        db.cn().Execute(QStringLiteral("UPDATE SYS SET CheckNo = ?"), {c.counter});
        frmCDB w;
        const QString expected = QString::fromLatin1(c.proposed);
        ui.expectModal(QStringLiteral("frmSelectRange"), [expected](QDialog *d) {
            auto *r = static_cast<frmSelectRange *>(d);
            EXPECT_EQ(r->txtAPV[0]->text(), expected);
            EXPECT_EQ(r->txtAPV[1]->text(), expected);
            d->reject();
        });
        // Called by its handler, so that the test does not depend on the setting that shows the
        // item.
        w.mnuCheckEndorsement_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// One window goes through a series of failures. The first four show a box and return, which the
// next call on the same window relies on; the last one ends the program.
TEST_F(CDBReports, AFailureReturnsFromTheOwnReportsAndEndsTheOthers)
{
    // No template is written, so each report looked for in this folder is missing.
    useStubs({});
    db.exec(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled) VALUES ('CV1', '000099', 7, 0);"));
    frmCDB w;
    // The routines and the own reports by position show the box and go on.
    ui.expectModal(QStringLiteral("frmSelectDate"), pickDates);
    // The box is queued after the dialog because the template is looked for once the dates are
    // accepted.
    ui.expectBox(QStringLiteral("File not found"));
    w.mnurpt3_Click();
    ui.expectModal(QStringLiteral("frmSelectRange"), [](QDialog *d) {
        auto *r = static_cast<frmSelectRange *>(d);
        // The typed number takes the place of the proposal and is that of the check row inserted
        // above.
        r->txtAPV[0]->setText(QStringLiteral("000099"));
        r->txtAPV[1]->setText(QStringLiteral("000099"));
        r->cmdOption[0]->click();
    });
    ui.expectBox(QStringLiteral("Orlanbrooke.frmCDB.Report_CheckEndorsement"));
    w.mnuCheckEndorsement_Click();
    ui.expectModal(QStringLiteral("frmSelectDateBank"), pickDateBank);
    ui.expectBox(QStringLiteral("File not found"));
    w.mnuReportChecksForRelease_Click();
    EXPECT_FALSE(ui.programEnded());
    // A Null trade name fails the per-kind alphalist, which goes on, while the
    // summary takes it as empty.
    db.exec(QStringLiteral("UPDATE tbBIRRegistration SET TradeName = NULL"));
    // No dialog is queued, although this item opens frmSelectPeriod when all is well: the Null
    // stops it before the month is asked for.
    ui.expectBox(QStringLiteral("Invalid use of Null"));
    w.mnuAlphalistSuppliers_Click();
    EXPECT_FALSE(ui.programEnded());
    // "Cancelled Checks" ends the program after the box.
    ui.expectModal(QStringLiteral("frmSelectDate"), pickDates);
    ui.expectBox(QStringLiteral("File not found"));
    // Has to stay last: the exception unwinds out of the handler, and from here on the program
    // counts as ended, which the checks above still expect not to be so.
    EXPECT_THROW(w.mnuCancelledChecks_Click(), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_cdb_reports

// The period reports of the books as the Period Selection dialog prints
// them: for each option, the template it opens, the values the template
// receives (by position or by name), the sub-report's values, the viewer's
// caption, and what a missing template does. The templates here are stubs
// that take any values, so what the routines hand over is what is seen.
#include "books/PeriodsFixture.h"
#include "books/periods/PeriodReports.h"
#include "platform/base/Money.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>

// Opens the period dialog for an option and sub-option, presses its print button and compares what
// arrives at the viewer with a table of expected values. The fixture writes a stub template,
// expectViewer() arms a handler that copies the current report's values into `seen` and closes the
// viewer, and the test then reads `seen`. Within a case the order matters: stub, settings and
// client first, then the dialog, its inputs, the armed handler and the click. Where no stub is
// written, the same click leads to the missing-template box.
void orl_register_books_rptPeriodBooks();

namespace orltest_test_period_reports_dispatch {

using orltest_books::PeriodsTest;

// A template of eight positions p0 to p7, or of the names given.
QString stubTemplate(const QStringList &names)
{
    QString params;
    // The test on names sits in the loop condition, so the eight positions are written when no
    // names are given and none of them otherwise.
    for (int i = 0; i < 8 && names.isEmpty(); ++i)
        params += QStringLiteral("{\"name\": \"p%1\", \"type\": \"string\", \"default\": \"\"},").arg(i);
    for (const QString &n : names)
        params += QStringLiteral("{\"name\": \"%1\", \"type\": \"string\", \"default\": \"\"},").arg(n);
    // Both loops end each entry with a comma, and JSON allows none before the closing bracket. At
    // least one entry is there in either case, so the character removed is that comma.
    params.chop(1);
    // The Invoice sub-report is in the stub whether or not the real template has one. An empty
    // list of sub-report values therefore means that the routine handed none over, not that there
    // was nowhere to put them.
    return QStringLiteral(R"({"format": "orlanbrooke-report 1", "title": "Stub",
 "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
 "parameters": [%1], "tables": [], "source": {"query": "SELECT 1 AS One"},
 "sections": [{"kind": "detail", "height": 5, "objects": [
   {"type": "text", "x": 0, "y": 0, "w": 50, "h": 5, "text": "Stub"},
   {"type": "subreport", "name": "Invoice", "x": 0, "y": 0, "w": 50, "h": 5, "report": {
     "parameters": [{"name": "s0", "type": "string", "default": ""}, {"name": "s1", "type": "string", "default": ""}],
     "tables": [], "source": {"query": "SELECT 1 AS One"}, "sections": []}}]}]})")
        .arg(params);
}

// Marks the type as well as the text, so that a value of the right digits but the wrong type fails
// the comparison. Money 3 reads "$3", the integer 1 reads "#1", and the string "7" stays "7".
QString shownValue(const QVariant &v)
{
    // Money is a type of the program's own, so it is tested by its registered id and written out
    // through toPlain().
    if (v.userType() == qMetaTypeId<orl::Money>())
        return QStringLiteral("$") + v.value<orl::Money>().toPlain();
    if (v.userType() == QMetaType::Int || v.userType() == QMetaType::LongLong)
        return QStringLiteral("#") + v.toString();
    return v.toString();
}

// What one showing of the viewer revealed. It is copied out while the viewer is open, so the
// checks can run after the dialog has gone.
struct Seen {
    QString caption, file;
    // Positional values carry no name, so their order in the list is what is checked. Named ones
    // are kept as "name=value", the same form the expected lists use.
    QStringList values, named, sub;
    bool tree = false;
};

// Keeps a program folder of its own for every test, so a template exists there only if the test
// has written it with stub().
class PeriodReportsDispatch : public PeriodsTest {
protected:
    void SetUp() override
    {
        // The base goes first because the insert at the end of this method already needs its
        // database.
        PeriodsTest::SetUp();
        orl_register_books_rptPeriodBooks();
        // These globals come out again in the expected values, so a change here must be made in
        // the tables too. Company and address are repeated in kCo and kAd, and APAcct is the 2010
        // that the settled AP book and the AP summary receive.
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::APAcct = QStringLiteral("2010");
        // Reaches the VAT report as the pattern "1170%" and the VAT schedule as plain "1170".
        module1::VATCode = QStringLiteral("1170");
        module1::ApprovedBy = QStringLiteral("Dr. Rhea Navarro");
        // The two tax accounts differ by one digit so that a mix-up shows: option 35 receives
        // 2151, while options 36 to 39 and 41 receive 2150. Option 40 receives neither.
        module1::WTax = QStringLiteral("2150");
        module1::EWTax = QStringLiteral("2151");
        ASSERT_TRUE(dir.isValid());
        // QFile creates a file but not its folder, so without this step the open in stub() would
        // fail.
        QDir(dir.path()).mkpath(QStringLiteral("Reports"));
        modReports::SetProgramFolder(dir.path());
        // The type of the group picks the template of option 6: CASH, of type AS, prints
        // GLGrpSchedule_BS.rpt, and a blank group prints GLGrpSchedule_IS.rpt.
        db.cn().Execute(QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type) VALUES "
                                       "('CASH', 'Cash', 'AS'), ('REV', 'Revenue', 'IN'), ('LOW', 'Odd', 'as')"));
    }
    void TearDown() override
    {
        // The current report is a global and would outlive the test, so it is let go before the
        // base takes its own set-up down.
        module1::CurrentReport.reset();
        // The temporary folder is deleted together with the fixture, and the program folder must
        // not go on pointing at it.
        modReports::SetProgramFolder(QString());
        PeriodsTest::TearDown();
    }
    // Writes the stub under the name the routine is expected to open. A file already there is
    // overwritten, so cases that share a template can follow one another with different
    // parameters.
    void stub(const QString &file, const QStringList &named = {})
    {
        QStringList names;
        // Takes the expected "name=value" entries as they are and keeps the part before the first
        // equals sign: "@Period=202402" declares the parameter @Period. One list thus serves both
        // as declaration and as expectation.
        for (const QString &n : named)
            names << n.section(u'=', 0, 0);
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Reports/") + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stubTemplate(names).toUtf8());
    }
    // Arms the answer to the next viewer, so it has to be called before the click that prints. The
    // handler runs while the viewer is open, the moment at which the current report holds the
    // values just handed over.
    void expectViewer()
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [this](QDialog *d) {
            // The static cast checks nothing at run time; it rests on the dialog having been
            // matched by the name frmReportViewer.
            auto *v = static_cast<frmReportViewer *>(d);
            Seen s;
            s.caption = v->windowTitle();
            s.tree = v->ShowGroupTree;
            // Keeps the bare file name, since the folder is a temporary one that differs from run
            // to run.
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields()) {
                // A stub has eight positions and the reports fill fewer. Positions left unset are
                // skipped, while one set to an empty string counts: the AP schedule summary ends
                // in "" for that reason.
                if (!p.HasCurrentValue())
                    continue;
                // A "p" and one more character marks the stub's own positions, p0 to p7. A
                // template parameter of such a name would be taken for a position, so named stubs
                // must not use one.
                if (p.ParameterFieldName.startsWith(u'p') && p.ParameterFieldName.size() == 2)
                    s.values << shownValue(p.value());
                else
                    s.named << p.ParameterFieldName + u'=' + shownValue(p.value());
            }
            // Sub-report values are listed without names, in the order of the parameters s0 and
            // s1.
            if (auto sub = module1::CurrentReport->OpenSubreport(QStringLiteral("Invoice")))
                for (const auto &p : sub->ParameterFields())
                    if (p.HasCurrentValue())
                        s.sub << shownValue(p.value());
            seen.push_back(s);
            // Closes the viewer so that the print routine, which is waiting on it, can return to
            // the test.
            d->reject();
        });
    }

    QTemporaryDir dir;
    std::vector<Seen> seen;
};

// Builds the expected lists from plain literals. Empty strings stay in as entries, because an
// empty value handed over is not the same as none.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

const char *kCo = "Saint Orlan Hospital";
const char *kAd = "12 Riverside Road";
// Has a comma after the month. Options 32 and 108 print "For the month of February 2024" without
// one, so their cases spell the text out instead of using this.
const char *kFeb = "For the month of February, 2024";

// Each option prints its template with its values and caption. The month
// chosen is February 2024 throughout (a leap year: the 29th is its last day).
TEST_F(PeriodReportsDispatch, EachOptionPrintsItsTemplateWithItsValues)
{
    // One row of the table: what is chosen and typed, then what must come out. A row fills either
    // `values` or `named`, and `named` also decides which parameters its stub declares.
    struct Case {
        int option, sub;
        const char *site;
        std::function<void(frmEntPeriod *)> inputs;
        const char *file;
        QStringList values, named, sub_;
        const char *caption;
        bool tree;
    };
    auto none = [](frmEntPeriod *) {};
    // Fills two boxes, of which the first means different things by option: for 92 the "3" comes
    // out as the money value "$3" at the end. The second is the starting page, so "12" for option
    // 90 arrives as the string "12".
    auto page = [](const char *box, const char *beg) {
        return [box, beg](frmEntPeriod *w) {
            w->txtEntity->setText(QString::fromLatin1(box));
            w->txtPage->setText(QString::fromLatin1(beg));
        };
    };
    // Types into the same box as page() does, but leaves the page box alone. For option 6 the text
    // is a GL group and not a vendor.
    auto vendor = [](const char *v) { return [v](frmEntPeriod *w) { w->txtEntity->setText(QString::fromLatin1(v)); }; };
    const QStringList noSub;
    // A blank page box gives the integer 1 ("#1"), while a typed "007" arrives as the string "7".
    // The client's code matters for option 96: TEST prints ARBDetailed_All.rpt with dates and a
    // money value, BZN prints ARDetailed.rpt with a page and a period. Options 110 and 111 share a
    // template and differ by "AP" and "CV"; 32 and 108 likewise share one and differ by their
    // title. Sub-option 661 is the one row that expects the group tree.
    const std::vector<Case> cases = {
        {8, 2, "", [](frmEntPeriod *w) { w->optTrade[1]->setChecked(true); }, "APSchedule.rpt",
         L({kCo, kAd, "As of February 29, 2024", "202402", "TRADE"}), {}, noSub, "AP SCHEDULE", false},
        {8, 2, "", [](frmEntPeriod *w) { w->optTrade[2]->setChecked(true); }, "APSchedule.rpt",
         L({kCo, kAd, "As of February 29, 2024", "202402", "NON-TRADE"}), {}, noSub, "AP SCHEDULE", false},
        {8, 11, "", none, "APDetailed_Paid.rpt", L({kCo, kAd, kFeb, "202402", "2010"}), {}, noSub,
         "AP Detailed-Settled", false},
        {94, 0, "", page("", ""), "ReportAPDetailed.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, noSub,
         "AP Detailed", false},
        {94, 0, "", page("", "007"), "ReportAPDetailed.rpt", L({kCo, kAd, kFeb, "7", "202402"}), {}, noSub,
         "AP Detailed", false},
        {95, 0, "", none, "APSummary.rpt", L({kCo, kAd, kFeb, "#1", "202402", "2010"}), {}, noSub, "AP Summary",
         false},
        {101, 0, "", none, "ReportAPDetailedSundry.rpt", L({kCo, kAd, "202402", kFeb}), {}, noSub, "AP Book Sundry",
         false},
        {8, 101, "", none, "ReportAPDetailedSundry.rpt", L({kCo, kAd, "202402", kFeb}), {}, noSub, "AP Book Sundry",
         false},
        {90, 0, "", page("", "12"), "ReportCDDetailed1.rpt", L({kCo, kAd, kFeb, "12", "202402"}), {}, noSub,
         "CDB Detailed", false},
        {91, 0, "", none, "CDBSummary.rpt", L({kCo, kAd, kFeb, "#1", "202402", "VOUCHER PAYABLE"}), {}, noSub,
         "CDB Summary", false},
        {102, 0, "", none, "ReportCDBDetailedSundry.rpt", L({kCo, kAd, "202402", kFeb}), {}, noSub, "CD Book Sundry",
         false},
        {104, 0, "", none, "CheckVoucherSum.rpt", L({kCo, kAd, "202402", kFeb}), {}, noSub, "Check Voucher Summary",
         false},
        {92, 0, "", page("3", ""), "CRBDetailed_All.rpt", L({"2024-02-01", "2024-02-29", kFeb, kAd, kCo, "$3"}), {},
         noSub, "CRB Detailed", false},
        {93, 0, "", none, "CRBSummary.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, noSub, "CRB Summary", false},
        {96, 0, "TEST", page("2", ""), "ARBDetailed_All.rpt", L({"2024-02-01", "2024-02-29", kFeb, kAd, kCo, "$2"}),
         {}, noSub, "ARB Detailed", false},
        {96, 0, "TEST", page("", ""), "ARBDetailed_All.rpt", L({"2024-02-01", "2024-02-29", kFeb, kAd, kCo, "$0"}),
         {}, noSub, "ARB Detailed", false},
        {96, 0, "BZN", page("", ""), "ARDetailed.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, noSub,
         "AR Detailed", false},
        {97, 0, "", none, "ARSummary.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, noSub, "AR Summary", false},
        {98, 0, "", none, "JVDetailed.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, noSub, "JV Detailed", false},
        {99, 0, "", none, "JVSummary.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, noSub, "JV Summary", false},
        // The second group.
        {8, 6, "", none, "VAT.rpt", {},
         L({"HospitalName=Saint Orlan Hospital", "HospAddress=12 Riverside Road", "Range=FOR 02/29/2024",
            "@Period=202402", "@Acct=1170%"}),
         noSub, "VAT Report", false},
        {8, 66, "", none, "VATSched.rpt", L({kCo, kAd, "FOR 02/29/2024", "202402", "1170"}), {}, noSub,
         "VAT Schedule Report", false},
        {8, 660, "", none, "ReportVAT_output.rpt",
         L({kCo, kAd, "2024-02-01", "2024-02-29", "Dr. Rhea Navarro", "123-456-789-000"}), {}, noSub,
         "Output VAT Report", false},
        {8, 661, "", none, "ReportVAT_output_details.rpt",
         L({kCo, kAd, "2024-02-01", "2024-02-29", "Dr. Rhea Navarro", "123-456-789-000"}), {}, noSub,
         "Output VAT Report - Detailed", true},
        {8, 7, "", none, "ReportAPSchedSum.rpt", L({kCo, kAd, "As of February 2024", "202402", ""}), {}, noSub,
         " AP Schedule Summary", false},
        {8, 8, "", none, "APVoucherSum.rpt", L({kCo, kAd, "For February 2024", "202402"}), {}, noSub,
         "AP Voucher Summary", false},
        {8, 13, "", none, "CMSummary.rpt", L({kCo, kAd, "For February 2024", "202402"}), {}, noSub,
         "Credit Memo Summary", false},
        {109, 0, "", none, "ReportPharmacyInventory.rpt", L({kCo, kAd, "202402", kFeb}), {}, noSub,
         "Inventories - Pharmacy", false},
        {112, 0, "", none, "ReportCSRInventory.rpt", L({kCo, kAd, "202402", kFeb}), {}, noSub, "Inventories - CSR",
         false},
        {110, 0, "", none, "ReportRepairMaintenance.rpt", L({kCo, kAd, "202402", "AP", kFeb}), {}, noSub,
         "Schedule of Repairs and Maintenance", false},
        {111, 0, "", none, "ReportRepairMaintenance.rpt", L({kCo, kAd, "202402", "CV", kFeb}), {}, noSub,
         "Schedule of Repairs and Maintenance", false},
        {34, 0, "", none, "ChkUnreleased.rpt", L({kCo, kAd, "As of February 2024", "202402"}), {}, noSub,
         "Summary of Unreleased Checks", false},
        {35, 0, "", none, "WTax.rpt", L({kCo, kAd, "For the Month of February 2024", "202402", "2151", "", ""}), {},
         noSub, "WTax Prof Fee Report - All", false},
        {36, 0, "", vendor(""), "WTaxSpecific.rpt", L({kCo, kAd, "As of February 2024", "202402", "2150", "", ""}),
         {}, noSub, "WTax Prof Fee Report - Specific", false},
        {37, 0, "", none, "Commission.rpt", L({kCo, kAd, "As of February 2024", "202402", "2150", "", ""}), {}, noSub,
         "WTax Commission Report - All", false},
        {38, 0, "", vendor(""), "CommissionSpecific.rpt",
         L({kCo, kAd, "As of February 2024", "202402", "2150", "", ""}), {}, noSub,
         "WTax Commission Report - Specific", false},
        {39, 0, "", none, "Commission.rpt", L({kCo, kAd, "As of February 2024", "202402", "2150", "", "OTHERS"}), {},
         noSub, "WTax Report - Others", false},
        {40, 0, "", none, "WTax.rpt",
         L({kCo, kAd, "For the Month of February 2024", "202402", "5112.08.", "", "ALL"}), {}, noSub,
         "Complete WTax Report - All", false},
        {41, 0, "", vendor(""), "WTaxSpecific.rpt",
         L({kCo, kAd, "As of February 2024", "202402", "2150", "", "ALL"}), {}, noSub,
         "Complete WTax Report - Specific", false},
        {107, 0, "", none, "ReportCDBSummarySundry.rpt",
         L({kCo, kAd, kFeb, "#1", "202402", "VOUCHER PAYABLE"}), {}, noSub, "CDB Summary - Sundry", false},
        {105, 0, "", none, "ReportAdjustmentOfAP.rpt", L({kCo, kAd, kFeb, "#1", "202402"}), {}, noSub,
         "Adjustement of APV Summary", false},
        {6, 0, "", vendor("CASH"), "GLGrpSchedule_BS.rpt", {},
         L({"HospitalName=Saint Orlan Hospital", "HospitalAddress=12 Riverside Road", "dEnd=As of February 2024",
            "@Period=202402", "@GLGroup=CASH"}),
         noSub, "GL Group Schedules", false},
        {6, 0, "", vendor(""), "GLGrpSchedule_IS.rpt", {},
         L({"HospitalName=Saint Orlan Hospital", "HospitalAddress=12 Riverside Road", "dEnd=As of February 2024",
            "@Period=202402", "@GLGroup="}),
         noSub, "GL Group Schedules", false},
        {31, 0, "", none, "ChkOutstanding.rpt", L({kCo, kAd, "As of February 2024", "OUTSTANDING CHECKS"}), {},
         noSub, "OUTSTANDING CHECKS", false},
        {32, 0, "", none, "ChkCleared.rpt", L({kCo, kAd, "For the month of February 2024", "CLEARED CHECKS"}), {},
         noSub, "CLEARED CHECKS", false},
        {108, 0, "", none, "ChkCleared.rpt", L({kCo, kAd, "For the month of February 2024", "STALED CHECKS"}), {},
         noSub, "STALED CHECKS", false},
        {33, 0, "", none, "BankRecon.rpt", L({kCo, kAd, "February, 2024", "0.00", "202402"}), {}, noSub,
         "Bank Recon", false},
    };
    // Supplies the tax number that both output VAT reports receive as their last value.
    db.cn().Execute(QStringLiteral("INSERT INTO tbBIRRegistration (TIN) VALUES ('123-456-789-000')"));
    // With one page, option 94 opens ReportAPDetailed.rpt. With "3" it would look for a template
    // per sheet, and its rows above would fail.
    setting("REPORTAPDETAILEDPAGES", QStringLiteral("1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("option %1/%2 %3").arg(c.option).arg(c.sub).arg(QLatin1String(c.file)).toStdString());
        stub(QString::fromLatin1(c.file), c.named);
        module1::Client = QString::fromLatin1(c.site);
        // Emptied for every case, so that the count checked below is of this case's viewers alone.
        seen.clear();
        run(qint16(c.option), qint16(c.sub), QString(), [&](frmEntPeriod *w) {
            // Set before the case's own inputs, so that a row can still change the date if it
            // needs to.
            w->dtpPeriod->setDate(QDate(2024, 2, 1));
            c.inputs(w);
            expectViewer();
            // Calls the handler directly. It returns once the armed handler has closed the viewer,
            // so the next line sees the dialog as printing leaves it.
            w->cmdOption0_Click();
            EXPECT_TRUE(w->isVisible());
        });
        // Stops the test here if no viewer came up, since the lines below read seen[0].
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(seen[0].values, c.values);
        EXPECT_EQ(seen[0].named, c.named);
        EXPECT_EQ(seen[0].sub, c.sub_);
        EXPECT_EQ(seen[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(seen[0].tree, c.tree);
    }
}

// The sheet a detailed book prints, chosen by a setting and the page box.
TEST_F(PeriodReportsDispatch, DetailedSheetsFollowTheSettingAndThePageBox)
{
    // The same box entry leads to differently numbered files: with three pages, "2" opens
    // ReportAPDetailed_Sheet_2.rpt for option 94, ReportCDDetailed3.rpt for 90 and ARDetailed2.rpt
    // for 96, the last from " 2 " with blanks around it. With one page the box is ignored, so "3"
    // still gives ReportAPDetailed.rpt. A blank box with three pages gives the first sheet.
    struct Case {
        int option;
        const char *site, *setting, *pages, *box, *file;
    } cases[] = {
        {94, "", "REPORTAPDETAILEDPAGES", "1", "3", "ReportAPDetailed.rpt"},
        {94, "", "REPORTAPDETAILEDPAGES", "3", "", "ReportAPDetailed_Sheet_1.rpt"},
        {94, "", "REPORTAPDETAILEDPAGES", "3", "2", "ReportAPDetailed_Sheet_2.rpt"},
        {90, "", "REPORTCDDETAILEDPAGES", "3", "2", "ReportCDDetailed3.rpt"},
        {90, "", "REPORTCDDETAILEDPAGES", "0", "", "ReportCDDetailed1.rpt"},
        {96, "BZN", "REPORTARDETAILEDPAGES", "3", " 2 ", "ARDetailed2.rpt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        setting(c.setting, QString::fromLatin1(c.pages));
        module1::Client = QString::fromLatin1(c.site);
        // Only the expected template is written, so a wrong choice of sheet finds no file and
        // cannot pass by opening a neighbour.
        stub(QString::fromLatin1(c.file));
        seen.clear();
        run(qint16(c.option), 0, QString(), [&](frmEntPeriod *w) {
            w->txtEntity->setText(QString::fromLatin1(c.box));
            expectViewer();
            w->cmdOption0_Click();
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
    }
}

// The subsidiary ledger: nothing for a blank vendor; the month, the range
// (sub-option 14) and the two versions of sub-option 4, with the invoices
// sub-report everywhere but in version 3.
TEST_F(PeriodReportsDispatch, SubsidiaryLedgerVariants)
{
    // Shows how the period shifts between variants. For the month, report and sub-report both get
    // 202402. The range gets 202311 and 202402, and its sub-report the end month. The two versions
    // without the month box get 202403, the month after the chosen one, though the heading still
    // says February 29 and version 2's sub-report gets 202402.
    struct Case {
        int sub;
        bool forMonth;
        const char *printVoucher, *file;
        QStringList values, sub_;
    };
    const Case cases[] = {
        {4, true, "N", "APSchedSL_Period.rpt",
         L({kCo, kAd, "For the Period Ending February 29, 2024", "202402", "V001"}), L({"V001", "202402"})},
        {14, false, "N", "APSchedSL_Ver4.rpt",
         L({kCo, kAd, "As of February 29, 2024", "202311", "202402", "V001"}), L({"V001", "202402"})},
        {4, false, "Y", "APSchedSL_Ver2.rpt", L({kCo, kAd, "As of February 29, 2024", "202403", "V001"}),
         L({"V001", "202402"})},
        {4, false, "N", "APSchedSL_Ver3.rpt", L({kCo, kAd, "As of February 29, 2024", "202403", "V001"}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        setting("USEPRINTVOUCHER", QString::fromLatin1(c.printVoucher));
        // Loads the parameters again after the setting is written, so that the dialog opens with
        // this case's value and not with the one before it.
        module1::Parameters().LoadParameters(module1::Client);
        stub(QString::fromLatin1(c.file));
        seen.clear();
        run(8, qint16(c.sub), QString(), [&](frmEntPeriod *w) {
            w->dtpPeriod->setDate(QDate(2024, 2, 1));
            // The second date is the start of the range, November 2023, and the first its end. The
            // other variants leave it untouched.
            if (c.sub == 14)
                w->dtpPeriod2->setDate(QDate(2023, 11, 1));
            w->chkForThePeriod->setChecked(c.forMonth);
            w->txtEntity->setText(QStringLiteral("V001"));
            expectViewer();
            w->cmdOption0_Click();
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(seen[0].values, c.values);
        EXPECT_EQ(seen[0].sub, c.sub_);
    }
    // A blank vendor prints nothing and says nothing.
    run(8, 4, QString(), [](frmEntPeriod *w) { w->cmdOption0_Click(); });
    // Silence is part of the rule: a blank vendor must not raise even a warning.
    EXPECT_TRUE(ui.boxes().empty());
}

// A missing template: the box with the path; the dialog stays open, except
// for the two reports whose failure ends the program.
TEST_F(PeriodReportsDispatch, AMissingTemplateIsReported)
{
    // The wording is not uniform: most of these boxes say "File not found." with a full stop,
    // VAT.rpt has a colon and a closing sentence. The path expected is directly under the program
    // folder, although stub() writes into Reports.
    struct Case {
        int option, sub;
        QString text;
        bool ends;
    } cases[] = {
        {98, 0, QStringLiteral("File not found. ") + QDir(dir.path()).filePath(QStringLiteral("JVDetailed.rpt")), false},
        {8, 6, QStringLiteral("File not found: ") + QDir(dir.path()).filePath(QStringLiteral("VAT.rpt")) +
                   QStringLiteral(". Contact EDP/IT/Helpdesk to install this file."), false},
        {112, 0, QStringLiteral("File not found. ") + QDir(dir.path()).filePath(QStringLiteral("ReportCSRInventory.rpt")),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        // A driver for each case, so that its boxes and its program-ended flag start out empty.
        orltest::UiDriver local;
        bool visible = false;
        local.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
            auto *w = static_cast<frmEntPeriod *>(d);
            local.expectBox(c.text);
            // The end of the program arrives as an exception. It is caught inside the handler
            // because Qt does not support exceptions passing through its event loop.
            try {
                w->cmdOption0_Click();
            } catch (const orl::forms::ProgramEnded &) {
            }
            visible = w->isVisible();
            // A dialog still open has to be closed by its other button, or ShowDialog() would not
            // return. After the program has ended there is nothing left to press.
            if (visible)
                w->cmdOption1->click();
        });
        // Opened here and not through run(), so that an end of the program thrown out of
        // ShowDialog() can be caught as well.
        frmEntPeriod dialog;
        try {
            dialog.ShowDialog(qint16(c.option), qint16(c.sub), QString());
        } catch (const orl::forms::ProgramEnded &) {
        }
        EXPECT_EQ(local.programEnded(), c.ends);
        ASSERT_EQ(local.boxes().size(), 1u);
        // Compares the beginning only, so the box may go on after the expected text.
        EXPECT_TRUE(local.boxes()[0].text.startsWith(c.text)) << local.boxes()[0].text.toStdString();
    }
}

// The detailed books' preparation runs before the template is looked for,
// and the check reports' preparation keeps the rows of this session.
TEST_F(PeriodReportsDispatch, PreparationsRunBeforeTheTemplateIsLookedFor)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('5020', 'Supplies'), ('2010', 'Payable');"
                           "INSERT INTO VEND (VendorID, Company) VALUES ('V1', 'Medisupply');"));
    // AP-1 has two lines and the cancelled AP-2 has one. The book must therefore hold 2 rows for
    // 202402; a count of 3 would mean that the cancelled voucher got in.
    db.cn().Execute(QStringLiteral("INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit) VALUES "
                                   "('AP-1', 1, '5020', 'Supplies', 10000, 0), ('AP-1', 2, '2010', 'Payable', 0, "
                                   "10000), ('AP-2', 1, '5020', 'Cancelled', 20000, 0)"));
    db.cn().Execute(QStringLiteral(
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES "
        "('AP-1', 'V1', 'Medisupply', '2024-02-05', '202402', 10000, 0), ('AP-2', 'V1', 'Medisupply', '2024-02-06', "
        "'202402', 20000, 1)"));
    // One check for each outcome in February: 101 is not cleared and counts as outstanding, 102
    // was cleared on the 20th, 103 is dated March and falls outside, and 104 is cancelled and
    // belongs to neither report.
    db.cn().Execute(QStringLiteral(
        "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, Cancelled, Date_Cleared) VALUES "
        "('CV-1', '101', '2024-02-03', 'A', 5000, 0, NULL), ('CV-2', '102', '2024-02-04', 'B', 6000, 0, "
        "'2024-02-20'), ('CV-3', '103', '2024-03-01', 'C', 7000, 0, NULL), ('CV-4', '104', '2024-02-04', 'D', 8000, "
        "1, NULL)"));
    run(94, 0, QString(), [this](frmEntPeriod *w) {
        w->dtpPeriod->setDate(QDate(2024, 2, 1));
        // No stub is written in this test, so the box is certain to come; the rows counted
        // afterwards show that the preparation had already run.
        ui.expectBox(QStringLiteral("File not found. "));
        w->cmdOption0_Click();
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbRptAPBook WHERE Period = '202402'")).toInt(), 2);
    for (auto [option, checks] : {std::pair{31, "101"}, std::pair{32, "102"}}) {
        run(qint16(option), 0, QString(), [this](frmEntPeriod *w) {
            w->dtpPeriod->setDate(QDate(2024, 2, 1));
            ui.expectBox(QStringLiteral("File not found. "));
            w->cmdOption0_Click();
        });
        // Counts without regard to session. The second turn must find 1 and not 2, which shows
        // that the row of the outstanding report was replaced and not added to.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbRptOutCheck")).toInt(), 1);
        // The filter on the session proves that the row left is marked as this session's; a row
        // under another mark would give no check number here.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT CheckNo FROM tbRptOutCheck WHERE Session = fn_WorkSession()")),
                  QString::fromLatin1(checks));
    }
}

// The headings read the same under every regional setting.
TEST_F(PeriodReportsDispatch, HeadingsDoNotFollowTheRegionalSettings)
{
    // The stubs are written once, because the file names do not change with the locale.
    stub(QStringLiteral("VATSched.rpt"));
    stub(QStringLiteral("ReportAccountsPayableAging.rpt"));
    setting("ENABLETRADEREPORT", QStringLiteral("Y"));
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(locale);
        // Lives for one turn of the loop, so both dialogs open and print under this locale.
        orltest::LocaleScope scope(locale);
        seen.clear();
        run(8, 66, QString(), [&](frmEntPeriod *w) {
            // The 29th cannot be read as a month, so a day-first locale would show itself at once
            // as 29/02/2024.
            w->dtpPeriod->setDate(QDate(2024, 2, 1));
            expectViewer();
            w->cmdOption0_Click();
        });
        run(8, 3, QString(), [&](frmEntPeriod *w) {
            // The aging report takes an exact day from its own date box. April 5 tests the English
            // month name, the padded "05" and the order of day and month in "2024-04-05".
            w->dtpReportDate->setDate(QDate(2024, 4, 5));
            expectViewer();
            w->cmdOption0_Click();
        });
        ASSERT_EQ(seen.size(), 2u);
        // value(2) gives an empty string if the list is too short, so a missing heading fails the
        // comparison and does not stop the program.
        EXPECT_EQ(seen[0].values.value(2), QStringLiteral("FOR 02/29/2024"));
        // No trade button is chosen in this run, and the last value is then "ALL".
        EXPECT_EQ(seen[1].values, L({kCo, kAd, "As of April 05, 2024", "2024-04-05", "ALL"}));
        EXPECT_EQ(seen[1].caption, QStringLiteral("AP Schedule With Aging"));
    }
}

} // namespace orltest_test_period_reports_dispatch

// The trial balances and ledger reports of the General Ledger window: what
// each item hands its template (values by position or by name) and the
// viewer, what Cancel, a missing template and a month not yet prepared do,
// and the trial balance of a prepared month read off its printed text.
#include "ledger/ReportFixture.h"
#include "platform/report/Export.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "controls/frmSearch.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/frmSelectRange.h"
#include "reports/modReports.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace orltest_test_gl_reports {

using orltest_ledger_reports::holds;
using orltest_ledger_reports::L;
using orltest_ledger_reports::Seen;

// Runs the General Ledger window's items against a test database and compares what reaches the
// viewer with worked figures. A test first picks its templates, stubs or the real ones in the
// source tree, then sets the globals and rows it needs and calls open(). The modal dialogs are
// scripted through ui and expectViewer() before an item is triggered, because they run inside that
// trigger. What the viewer received is then read from seen, which is cleared between runs so that
// index 0 belongs to the latest one. The period being reported lives in the global
// module1::rptpdEnd, set directly or by prepare().
class GLReports : public orltest_ledger_reports::LedgerReportTest {
protected:
    // Runs before each test of the class. The base fixture is set up first, and both grants are in
    // place by the time a test calls open().
    void SetUp() override
    {
        LedgerReportTest::SetUp();
        grant({QStringLiteral("GL"), QStringLiteral("ATL")});
    }
};

// Table-driven: for each item the test writes a stub template, scripts its dialog if it has one,
// triggers the item and compares the file, caption, tree flag, values and log entry.
TEST_F(GLReports, EachItemHandsItsTemplateValuesAndCaption)
{
    useStubs();
    // Items that ask for no period take this one. From 202402 come the month's last day, FEBRUARY
    // 29, 2024, and the last day of the month before, JANUARY 31, 2024.
    module1::rptpdEnd = QStringLiteral("202402");
    // An empty names list marks a template whose values go by position, so their order counts. A
    // filled one marks a template with named parameters, whose values are recorded as name=value.
    struct Case {
        const char *control;
        const char *dialog;   // nullptr: no dialog
        std::function<void(QDialog *)> drive;
        const char *file;
        QStringList names;    // a named template's parameters
        QStringList values;
        const char *caption;
        bool tree;
    };
    // Builds a driver that checks the range the dialog proposes before accepting it unchanged. The
    // period item proposes 202402 to 202402, the year item 2024 to 2024. The lambda keeps bare
    // pointers, which works because the callers pass string literals; a temporary string would
    // dangle by the time the dialog opens.
    auto range = [](const char *first, const char *last) {
        return [first, last](QDialog *d) {
            auto *r = static_cast<frmSelectRange *>(d);
            EXPECT_EQ(r->txtAPV[0]->text(), QString::fromLatin1(first));
            EXPECT_EQ(r->txtAPV[1]->text(), QString::fromLatin1(last));
            r->cmdOption[0]->click();
        };
    };
    const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road";
    // The values follow from period 202402 and the dialog's input. The comparison month is 202401,
    // so mnuBSOriginal receives 202402, the profit and loss account 3100, then 202401. Adding a
    // row also means a stub file name and, for a dialog, a driver that closes it.
    std::vector<Case> cases = {
        {"mnuTrialBalance2", nullptr, {}, "TrialBalance_PELR.rpt", {},
         L({co, ad, "FEBRUARY 29, 2024", "FEBRUARY", "JANUARY 31, 2024", "202402"}), "Trial Balance", false},
        {"mnuTBperBook", nullptr, {}, "ReportTrialBalanceBookCrossTab.rpt", {},
         L({co, ad, "202402", "For the month ending February 29, 2024"}), "Trial Balance", false},
        {"mnuTrialBalance3", "frmSelectRange", range("202402", "202402"), "ReportTrialBalancePeriodsCrossTab.rpt", {},
         L({co, ad, "202402\u2014202402", "202402", "202402"}), "Trial Balance", false},
        {"mnuTrialBalance4", "frmSelectRange", range("2024", "2024"), "ReportTrialBalanceYearsCrossTab.rpt", {},
         L({co, ad, "2024\u20142024", "2024", "2024"}), "Trial Balance", false},
        {"mnuGLDetailed", "frmSelectPeriodAccountCstCtr",
         [](QDialog *d) {
             // The dates are reduced to months: January 1 and March 1 become @Period1=202401 and
             // @Period2=202403, with the range text Jan 2024 to Mar 2024. The account is left
             // blank, which reaches the template as an empty @Code.
             auto *f = static_cast<frmSelectPeriodAccountCstCtr *>(d);
             f->dtpStart->setDate(QDate(2024, 1, 1));
             f->dtpEnd->setDate(QDate(2024, 3, 1));
             f->OKButton->click();
         },
         "ReportGLDetailed_Ver2.rpt", L({"@Code", "Hospital", "Address", "@Period1", "@Period2", "Range"}),
         L({"@Code=", "Hospital=Saint Orlan Hospital", "Address=12 Riverside Road", "@Period1=202401",
            "@Period2=202403", "Range=Jan 2024 to Mar 2024"}),
         "General Ledger Detailed Report", false},
        {"mnuAudit", "frmSelectDateEntity",
         [](QDialog *d) {
             auto *f = static_cast<frmSelectDateEntity *>(d);
             f->dtpReportDate1->setDate(QDate(2024, 3, 1));
             f->dtpReportDate2->setDate(QDate(2024, 3, 31));
             f->cmdOption[0]->click();
         },
         "AuditTrailLogs.rpt", {}, L({co, ad, "03/01/2024", "03/31/2024", "", ""}), "Audit Trail Logs.rpt", true},
        {"mnuBSOriginal", nullptr, {}, "BS.rpt", {}, L({co, ad, "As of February 2024", "202402", "3100", "202401"}),
         " Balance Sheet", false},
        {"mnuReport3", nullptr, {}, "BS_PELR.rpt", {}, L({co, ad, "February 2024", "As of January 2024", "202402"}),
         "Balance Sheet", false},
        {"mnuBS3", nullptr, {}, "BS_Detailed.rpt", {}, L({co, ad, "February 2024", "As of January 2024", "202402"}),
         "Balance Sheet", false},
        {"mnuISFinancePos", nullptr, {}, "Report_GL_FinancialPOS.rpt", {},
         L({co, ad, "February 2024", "As of January 2024", "202402"}), "Statements of Financial Position", false},
    };
    // Picks the group CASH in the search listing, as a user would, by making its row current and
    // pressing Select. The chosen code becomes @GLGroup and the group's description becomes the
    // viewer's caption.
    auto pickGroup = [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("G. L. Groups"));
        // The scan starts at row 1, passing over row 0, and compares the group code in column 2.
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == u"CASH") {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        // Without a match the dialog must still be closed, or the modal call would never return
        // and the test would hang instead of failing.
        ADD_FAILURE() << "CASH not listed";
        s->cmdCancel->click();
    };
    cases.push_back({"mnuNP_FP", nullptr, {}, "ReportStatementFinancialPosition.rpt",
                     L({"@Period", "Hospital", "Address", "Range"}),
                     L({"@Period=202402", "Hospital=Saint Orlan Hospital", "Address=12 Riverside Road",
                        "Range=As of 29 February 2024"}),
                     "Statement of Financial Position", false});
    cases.push_back({"mnuNP_BSS", "frmSearch", pickGroup, "ReportBalanceSheetSchedule.rpt",
                     L({"@Period", "@GLGroup", "Hospital", "Address", "Range"}),
                     L({"@Period=202402", "@GLGroup=CASH", "Hospital=Saint Orlan Hospital",
                        "Address=12 Riverside Road", "Range=As of 29 February 2024"}),
                     "Cash and Cash Equivalents", false});
    // Two groups are inserted so that picking CASH is a real choice. Its description is the
    // caption expected of the mnuNP_BSS case.
    db.exec(QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type) VALUES ('CASH', 'Cash and Cash "
                           "Equivalents', 'AS'), ('PAY', 'Trade Payables', 'LI');"));
    // The statements of financial position are the site YAR's.
    module1::Client = QStringLiteral("YAR");
    // This account code is the fifth value expected by the mnuBSOriginal case.
    module1::ProfitLoss = QStringLiteral("3100");
    // The stored period is made equal to the global one before the window opens, so both say
    // 202402.
    db.cn().Execute(QStringLiteral("UPDATE SYS SET rptpdEnd = '202402'"));
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        seen.clear();
        stub(QString::fromLatin1(c.file), c.names);
        if (c.dialog)
            ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        expectViewer();
        // The count is taken before the trigger, so the check after it proves one new entry for
        // this template whatever the log already held.
        const int logs = logLines(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file));
        w->item(QString::fromLatin1(c.control))->trigger();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(seen[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(seen[0].tree, c.tree);
        QStringList got = seen[0].values, want = c.values;
        // Named parameters may arrive in any order, so both lists are sorted before they are
        // compared. Positional values are left as they came, since a swap there would put a value
        // in the wrong parameter.
        if (!c.names.isEmpty()) {
            got.sort();
            want.sort();
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(logLines(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file)), logs + 1);
    }
}

// Covers the date arithmetic behind the headings, then the subsidiary ledger's date dialog, whose
// dates are passed by name in ISO form.
TEST_F(GLReports, TheMonthBeforeAndTheSubsidiaryLedgerDates)
{
    useStubs();
    stub(QStringLiteral("TrialBalance_PELR.rpt"));
    open();
    struct Case { const char *period, *date, *month, *before; };
    // Chosen for the edges: January 2024 goes back over the year to December 31, 2023; March 2024
    // goes back to February 29 of a leap year; and February 2023 itself ends on the 28th.
    const Case cases[] = {{"202401", "JANUARY 31, 2024", "JANUARY", "DECEMBER 31, 2023"},
                          {"202403", "MARCH 31, 2024", "MARCH", "FEBRUARY 29, 2024"},
                          {"202302", "FEBRUARY 28, 2023", "FEBRUARY", "JANUARY 31, 2023"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        seen.clear();
        // The global is changed while the window stays open, so the report has to read the period
        // at each trigger and not keep the one it opened with.
        module1::rptpdEnd = QString::fromLatin1(c.period);
        expectViewer();
        w->item(QStringLiteral("mnuTrialBalance2"))->trigger();
        ASSERT_EQ(seen.size(), 1u);
        // The first two values, the hospital and its address, are skipped; the remaining four
        // depend on the period.
        EXPECT_EQ(seen[0].values.mid(2), L({c.date, c.month, c.before, c.period}));
    }
    // The subsidiary ledger starts from the window's GL period and keeps the dates chosen.
    stub(QStringLiteral("ReportSL.rpt"), L({"@ReportDate1", "@ReportDate2", "Hospital", "Address"}));
    // The first pass expects March 1, the window's own period, and then enters February 5. The
    // second pass expects February 5, which shows that the choice outlives the dialog. The passes
    // depend on each other and cannot be reordered.
    for (const char *expectedStart : {"2024-03-01", "2024-02-05"}) {
        seen.clear();
        ui.expectModal(QStringLiteral("frmSelectDate"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectDate *>(d);
            EXPECT_EQ(f->dtpStartDate->date(), QDate::fromString(QString::fromLatin1(expectedStart), Qt::ISODate));
            f->dtpStartDate->setDate(QDate(2024, 2, 5));
            f->dtpEndDate->setDate(QDate(2024, 2, 20));
            f->cmdOption0->click();
        });
        expectViewer();
        w->mnuSL_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, QStringLiteral("Subsidiary Ledger"));
        EXPECT_TRUE(seen[0].values.contains(QStringLiteral("@ReportDate1=2024-02-05")));
        EXPECT_TRUE(seen[0].values.contains(QStringLiteral("@ReportDate2=2024-02-20")));
    }
}

// Rejecting the range, account or audit dialog must end the command there: no log entry and no
// message box.
TEST_F(GLReports, CancelPrintsNothingAndLogsNothing)
{
    // Stubs are switched on but none is written, so a command that carried on after Cancel would
    // find no template to print.
    useStubs();
    module1::rptpdEnd = QStringLiteral("202402");
    open();
    // Counted after open(), so that entries made while opening the window do not blur the
    // comparison.
    const int before = allLogLines();
    struct Case { const char *control, *dialog; };
    const Case cases[] = {{"mnuTrialBalance3", "frmSelectRange"}, {"mnuTrialBalance4", "frmSelectRange"},
                          {"mnuGLDetailed", "frmSelectPeriodAccountCstCtr"}, {"mnuAudit", "frmSelectDateEntity"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        ui.expectModal(QString::fromLatin1(c.dialog), [](QDialog *d) { d->reject(); });
        w->item(QString::fromLatin1(c.control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_EQ(allLogLines(), before);
    EXPECT_TRUE(ui.boxes().empty());
}

// Tries each of the six items with no period, with a year alone and with month 13. All three forms
// must be refused in the same way, by asking for the preparation.
TEST_F(GLReports, WithoutAPreparedMonthTheTrialBalanceAsksForThePreparation)
{
    open();
    for (const char *control : {"mnuTrialBalance2", "mnuBSOriginal", "mnuReport3", "mnuBS3", "mnuNP_FP", "mnuNP_BSS"})
        for (const char *period : {"", "2024", "202413"})
            expectAsksForPreparation(control, period);
    // Printing a balance sheet fills BSTotals, so an empty table shows that the period was refused
    // before any totals were written.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BSTotals")), u"0");
}

// The absent file is to be reported with its full path in a message box, after which the program
// goes on running.
TEST_F(GLReports, AMissingTemplateNamesItsPathAndReturnsToTheWindow)
{
    // The program folder is the fixture's own directory and no stub is written there, so every
    // template lookup fails. The path looked for in the box is built from that same directory.
    useStubs();
    module1::rptpdEnd = QStringLiteral("202402");
    open();
    // The window is shown here because the test ends each case by checking that it is still
    // visible, which would mean nothing for a window never shown.
    w->show();
    struct Case { const char *control, *file; };
    for (const Case &c : {Case{"mnuTrialBalance2", "TrialBalance_PELR.rpt"},
                          Case{"mnuTBperBook", "ReportTrialBalanceBookCrossTab.rpt"}}) {
        const char *control = c.control;
        SCOPED_TRACE(control);
        ui.expectBox(QStringLiteral("File not found. "));
        w->item(QString::fromLatin1(control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_TRUE(ui.boxes().back().text.contains(QDir(dir.path()).filePath(QString::fromLatin1(c.file)))) <<
            ui.boxes().back().text.toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_TRUE(w->isVisible());
    }
}

// The month prepared through the window's own item is the one the trial
// balance prints; its debits equal its credits, to the cent.
TEST_F(GLReports, ThePreparedMonthsTrialBalanceBalances)
{
    // The real templates are needed here, as the test reads the printed figures and not just the
    // values handed over.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    open();
    // Preparing the month through the window also sets module1::rptpdEnd, so the test does not
    // assign it by hand.
    prepare(QDate(2024, 2, 1));
    EXPECT_EQ(module1::rptpdEnd, QStringLiteral("202402"));
    // The tests that go on to read seen[0].text pass true here; those that look at values alone
    // leave it out.
    expectViewer(true);
    w->item(QStringLiteral("mnuTrialBalance2"))->trigger();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1u);
    const QString text = seen[0].text;
    EXPECT_TRUE(holds(text, QStringLiteral("TRIAL BALANCE"))) << text.toStdString();
    EXPECT_TRUE(holds(text, QStringLiteral("AS OF FEBRUARY 29, 2024"))) << text.toStdString();
    EXPECT_TRUE(holds(text, QStringLiteral("Balance, JANUARY 31, 2024"))) << text.toStdString();
    // Account, title, balance before, the month's debits and credits, the balance after.
    EXPECT_TRUE(holds(text, QStringLiteral("1010 Cash in Bank 5,000.00 800.00 500.00 5,300.00 0.00"))) << text.toStdString();
    // The closing balance has a debit and a credit column. Payables start at nothing, take
    // 1,470.75 of credits and 500.00 of debits, and so close at 970.75 in the credit column.
    EXPECT_TRUE(holds(text, QStringLiteral("2010 Accounts Payable 0.00 500.00 1,470.75 0.00 970.75"))) << text.toStdString();
    EXPECT_TRUE(holds(text, QStringLiteral("5020 Supplies Expense 0.00 1,470.75 0.00 1,470.75 0.00"))) << text.toStdString();
    // The month's debits are 800.00 + 500.00 + 1,470.75 = 2,770.75. Cash and payables supply
    // 1,970.75 of the credits, and the other 800.00 comes from an account not checked above. The
    // closing debits are 5,300.00 + 1,470.75 = 6,770.75.
    EXPECT_TRUE(holds(text, QStringLiteral("Total 2,770.75 2,770.75 6,770.75 6,770.75"))) << text.toStdString();
    // March's line is not February's.
    EXPECT_FALSE(text.contains(QStringLiteral("99.99")));

    // A new preparation moves the report.
    prepare(QDate(2024, 3, 1));
    // Without this the February run would still be in the list, and the size check and index 0
    // would refer to the wrong report.
    seen.clear();
    expectViewer(true);
    w->item(QStringLiteral("mnuTrialBalance2"))->trigger();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(holds(seen[0].text, QStringLiteral("AS OF MARCH 31, 2024"))) << seen[0].text.toStdString();
    // March has a single movement of 99.99, which lifts the closing totals from 6,770.75 to
    // 6,870.74.
    EXPECT_TRUE(holds(seen[0].text, QStringLiteral("Total 99.99 99.99 6,870.74 6,870.74")))
        << seen[0].text.toStdString();
}

// The trial balance exported to CSV: each heading stands over its figures.
TEST_F(GLReports, TheTrialBalancesHeadingsStandOverTheirFiguresInTheCsv)
{
    // Exports straight from the template, without the viewer, and compares the column of the
    // opening balance's heading with the column of cash's opening figure.
    open();
    prepare(QDate(2024, 2, 1));
    auto r = orl::report::Report::open(QStringLiteral(ORL_SOURCE_DIR "/reports/TrialBalance_PELR.rpt"));
    // The std::pair on the first entry gives the list its element type, which the second, a bare
    // brace pair, relies on. Just the period and the previous date are set; the hospital and
    // address get no value.
    for (const auto &[name, value] : {std::pair{"Period", "202402"}, {"PreviousDate", "JANUARY 31, 2024"}})
        r->parameter(QString::fromLatin1(name))->AddCurrentValue(QString::fromLatin1(value));
    // The directory is removed when this object goes out of scope. The file is declared after it
    // and so is closed first.
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("tb.csv"));
    orl::report::exportCsv(*r, db.cn(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // The fields of a CSV line, quotes taken off.
    const auto fields = [](const QString &line) {
        // Starts with one empty field, so even an empty line yields one cell. A comma inside
        // quotes stays in its field: the heading "Balance, JANUARY 31, 2024" is one cell, not
        // three. Quote characters are dropped, a doubled one included.
        QStringList out{QString()};
        bool quoted = false;
        for (const QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted)
                out << QString();
            else
                out.back() += c;
        }
        return out;
    };
    // Both start at -1, for not found. The heading is taken from the first line containing
    // "Balance"; the match is case-sensitive, so the title TRIAL BALANCE does not count.
    int heading = -1, figure = -1;
    for (const QString &line : lines) {
        const QStringList cells = fields(line);
        if (heading < 0 && line.contains(QStringLiteral("Balance")))
            for (int i = 0; i < cells.size(); ++i)
                if (cells[i].contains(QStringLiteral("Balance")))
                    heading = i;
        // The first cell equal to 5000.00 wins. The CSV writes figures without the thousands
        // separator that the printed page has.
        if (figure < 0 && line.contains(QStringLiteral("Cash in Bank")))
            for (int i = 0; i < cells.size(); ++i)
                if (cells[i] == QStringLiteral("5000.00"))
                    figure = figure < 0 ? i : figure;
    }
    // Needed besides the comparison below: if neither were found, both would be -1 and compare
    // equal.
    EXPECT_GE(heading, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(heading, figure) << lines.join(u'\n').toStdString();
}

// An empty switch counts as "0", the month before; "1" means the same month a year earlier.
TEST_F(GLReports, TheBalanceSheetComparesWithTheMonthBeforeOrTheYearBefore)
{
    struct Case { const char *period, *compare, *expected; };
    // January is the edge: 202401 less one month is 202312, not 202400, and 200101 rolls back to
    // 200012. A year back changes the year alone, so 202403 gives 202303.
    const Case cases[] = {{"202403", "0", "202402"}, {"202403", "", "202402"}, {"202403", "1", "202303"},
                          {"202401", "0", "202312"}, {"202401", "1", "202301"}, {"200101", "0", "200012"},
                          {"200101", "1", "200001"}, {"202412", "0", "202411"}};
    for (const Case &c : cases)
        EXPECT_EQ(frmGL::ComparisonPeriod(QString::fromLatin1(c.period), QString::fromLatin1(c.compare)),
                  QString::fromLatin1(c.expected))
            << c.period << " " << c.compare;
}

// The prepared month's balance sheet: assets equal liabilities and equity
// with the month's result, against the totals of the month compared.
TEST_F(GLReports, ThePreparedMonthsBalanceSheetBalances)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    module1::ProfitLoss = QStringLiteral("3100");
    open();
    prepare(QDate(2024, 2, 1));
    // The month before runs first and leaves comparison totals behind. The second run must clear
    // them, because no totals may remain for the year before.
    for (const char *compare : {"0", "1"}) {
        SCOPED_TRACE(compare);
        module1::sw_Compare = QString::fromLatin1(compare);
        seen.clear();
        expectViewer(true);
        w->item(QStringLiteral("mnuBSOriginal"))->trigger();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        const QString text = seen[0].text;
        EXPECT_EQ(seen[0].caption, QStringLiteral(" Balance Sheet"));
        EXPECT_TRUE(holds(text, QStringLiteral("As of February 2024"))) << text.toStdString();
        EXPECT_TRUE(holds(text, QStringLiteral("1010 Cash in Bank 5,300.00"))) << text.toStdString();
        EXPECT_TRUE(holds(text, QStringLiteral("TOTAL ASSETS 5,300.00"))) << text.toStdString();
        EXPECT_TRUE(holds(text, QStringLiteral("2010 Accounts Payable 970.75"))) << text.toStdString();
        // Income of 800.00 less supplies of 1,470.75 is -670.75. Added to the fund balance of
        // 5,000.00 it gives equity of 4,329.25, which with payables of 970.75 equals the assets of
        // 5,300.00.
        EXPECT_TRUE(holds(text, QStringLiteral("3100 Net Income (Loss) -670.75"))) << text.toStdString();
        EXPECT_TRUE(holds(text, QStringLiteral("TOTAL LIABILITIES AND EQUITY 5,300.00"))) << text.toStdString();
        // The month before held the opening balances only; a year before, nothing.
        const bool monthBefore = QString::fromLatin1(compare) != u"1";
        EXPECT_TRUE(holds(text, monthBefore ? QStringLiteral("Total Assets 5,300.00 5,000.00")
                                            : QStringLiteral("Total Assets 5,300.00 0.00")))
            << text.toStdString();
        EXPECT_TRUE(holds(text, monthBefore ? QStringLiteral("Total Equity 4,329.25 5,000.00")
                                            : QStringLiteral("Total Equity 4,329.25 0.00")))
            << text.toStdString();
        // Totals of the month compared: none posted a year before.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Period || ' ' || Type || ' ' || Amount, ', ') "
                                           "FROM (SELECT * FROM BSTotals WHERE Kind = 'LY' ORDER BY Type)")),
                  monthBefore ? u"202401 AS 50000000, 202401 EQ -50000000" : u"");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Period FROM BSTotals WHERE Kind = 'CY' LIMIT 1")), u"202402");
    }
}

// Format 1 by GL group, Format 3 by account: the prepared month against the
// month before, each side's totals equal.
TEST_F(GLReports, TheOtherBalanceSheetFormatsBalance)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    // The groups need both steps: the GLGROUP rows give them a description and a type, and the
    // ACCTCODE updates attach accounts to them. Without the second, the 5,300.00 of cash would not
    // appear on the CASH line.
    db.exec(QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type) VALUES ('CASH', 'Cash and Cash Equivalents', "
                           "'AS'), ('PAY', 'Trade Payables', 'LI'); UPDATE ACCTCODE SET GLGroup = 'CASH' WHERE Code = "
                           "'1010'; UPDATE ACCTCODE SET GLGroup = 'PAY' WHERE Code = '2010';"));
    open();
    prepare(QDate(2024, 2, 1));
    struct Case {
        const char *control;
        std::vector<const char *> shows;
    };
    // Lines with two amounts show the prepared month and then the month before, so the result
    // reads -670.75 against 0.00. The mnuNP_FP statement shows the prepared month alone.
    const std::vector<Case> cases = {
        {"mnuReport3",
         {"BALANCE SHEET", "As of February 2024", "CASH Cash and Cash Equivalents 5,300.00 5,000.00",
          "PAY Trade Payables 970.75 0.00", "Net Income (Loss) -670.75 0.00", "TOTAL ASSETS 5,300.00 5,000.00",
          "TOTAL LIABILITIES AND EQUITY 5,300.00 5,000.00"}},
        {"mnuNP_FP",
         {"STATEMENT OF FINANCIAL POSITION", "As of 29 February 2024", "1010 Cash in Bank 5,300.00",
          "Net Income (Loss) -670.75", "TOTAL ASSETS 5,300.00", "TOTAL LIABILITIES AND EQUITY 5,300.00"}},
        {"mnuBS3",
         {"BALANCE SHEET (DETAILED)", "1010 Cash in Bank 5,300.00 5,000.00", "3000 Fund Balance 5,000.00 5,000.00",
          "Total Equity 4,329.25 5,000.00", "TOTAL ASSETS 5,300.00 5,000.00",
          "TOTAL LIABILITIES AND EQUITY 5,300.00 5,000.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        seen.clear();
        expectViewer(true);
        w->item(QString::fromLatin1(c.control))->trigger();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(seen[0].text, QString::fromLatin1(line))) << line << "\n" << seen[0].text.toStdString();
    }
    // The schedule of the group picked in the listing, under its description.
    seen.clear();
    // Picks PAY, so the schedule must show payables and leave out cash, which belongs to the other
    // group.
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == u"PAY") {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        ADD_FAILURE() << "PAY not listed";
        s->cmdCancel->click();
    });
    expectViewer(true);
    w->item(QStringLiteral("mnuNP_BSS"))->trigger();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Trade Payables"));
    EXPECT_TRUE(holds(seen[0].text, QStringLiteral("2010 Accounts Payable 970.75"))) << seen[0].text.toStdString();
    EXPECT_TRUE(holds(seen[0].text, QStringLiteral("Total 970.75"))) << seen[0].text.toStdString();
    EXPECT_FALSE(holds(seen[0].text, QStringLiteral("Cash in Bank")));
    // Closing the listing prints nothing.
    seen.clear();
    // No viewer is scripted after Cancel, and the list was just cleared, so it has to stay empty.
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) { static_cast<frmSearch *>(d)->cmdCancel->click(); });
    w->item(QStringLiteral("mnuNP_BSS"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(seen.empty());
}

// Another workstation prepares March after this one prepared February: the
// statements printed here still show February's figures under February's
// heading.
TEST_F(GLReports, AnotherWorkstationsPreparationLeavesThisOnesStatementsWhole)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    module1::Client = QStringLiteral("YAR");
    db.exec(QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type) VALUES ('CASH', 'Cash and Cash Equivalents', "
                           "'AS'); UPDATE ACCTCODE SET GLGroup = 'CASH' WHERE Code = '1010';"));
    open();
    prepare(QDate(2024, 2, 1));
    {
        // A second connection to the same database plays the other workstation. The block closes
        // it before this window prints, leaving its March preparation in the shared tables.
        orl::db::Connection other;
        db.openAnother(other);
        other.Call(QStringLiteral("sp_PrepareFinance"), {QStringLiteral("202403")});
        // Changes the stored period as well, so a report that reread it from SYS at this point
        // would switch to March.
        other.Execute(QStringLiteral("UPDATE SYS SET rptpdStart = ?, rptpdEnd = ?"),
                      {QStringLiteral("202403"), QStringLiteral("202403")});
    }
    // Everything below rests on this process still holding February, so the test stops here if the
    // global has moved.
    ASSERT_EQ(module1::rptpdEnd, QStringLiteral("202402"));
    struct Case {
        const char *control;
        std::vector<const char *> shows;
    };
    // March adds 99.99 of supplies on account: none of it may show.
    const std::vector<Case> cases = {
        {"mnuTrialBalance2",
         {"AS OF FEBRUARY 29, 2024", "2010 Accounts Payable 0.00 500.00 1,470.75 0.00 970.75",
          "Total 2,770.75 2,770.75 6,770.75 6,770.75"}},
        {"mnuReport3", {"As of February 2024", "Net Income (Loss) -670.75 0.00", "TOTAL ASSETS 5,300.00 5,000.00"}},
        {"mnuBS3", {"As of February 2024", "2010 Accounts Payable 970.75 0.00", "TOTAL ASSETS 5,300.00 5,000.00"}},
        {"mnuISFinancePos", {"February 2024", "Net Income (Loss) -670.75 0.00", "TOTAL ASSETS 5,300.00 5,000.00"}},
        {"mnuBSOriginal", {"As of February 2024", "Total Assets 5,300.00 5,000.00", "Total Liabilities 970.75 0.00"}},
        {"mnuBS2", {"As of February 2024", "970.75"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        seen.clear();
        expectViewer(true);
        w->item(QString::fromLatin1(c.control))->trigger();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(seen[0].text, QString::fromLatin1(line))) << line << "\n" << seen[0].text.toStdString();
        // The search ignores case because some headings print the month in capitals.
        EXPECT_FALSE(seen[0].text.contains(QStringLiteral("March"), Qt::CaseInsensitive)) << seen[0].text.toStdString();
        // This is what payables would come to with March mixed in: 970.75 + 99.99.
        EXPECT_FALSE(seen[0].text.contains(QStringLiteral("1,070.74"))) << seen[0].text.toStdString();
    }
}

// The other ledger templates over the same books: each lists its rows and
// its totals balance.
TEST_F(GLReports, TheLedgerTemplatesListTheirRows)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    // Three audit rows, each with a part to play: the one on 2010 in March appears in both runs,
    // the one on 1010 goes when the account is 2010, and the April one lies outside the dates in
    // both.
    db.cn().Execute(QStringLiteral("INSERT INTO tbAuditLog (EmployeeCode, Module, Account, Document, Action, LogDate) "
                                   "VALUES ('U1', 'AP', '2010', 'V1', 'Added on 03/02/2024', '2024-03-02 08:15:00'), "
                                   "('U1', 'GL', '1010', '2024', 'Created Beginning Balance : 2024', "
                                   "'2024-03-05 09:00:00'), ('U2', 'AP', '2010', 'V0', 'Edited on', '2024-04-01 10:00:00')"));
    struct Case {
        const char *file;
        module1::ReportValues values;
        std::vector<const char *> shows, hides;
    };
    const QString co = QStringLiteral("Saint Orlan Hospital"), ad = QStringLiteral("12 Riverside Road");
    // The book report nets debits against credits, so cash is -500.00 + 800.00 = 300.00 and its
    // totals are zero. The period report adds January's 5,000.00 to February's 2,770.75 for
    // 7,770.75. The year report also takes in March's 99.99, giving 7,870.74.
    const std::vector<Case> cases = {
        {"ReportTrialBalanceBookCrossTab.rpt", {co, ad, QStringLiteral("202402"), QStringLiteral("For the month ending February 29, 2024")},
         {"For the month ending February 29, 2024", "1010 Cash in Bank 0.00 0.00 -500.00 800.00 0.00 0.00 0.00 300.00",
          "5020 Supplies Expense 0.00 1,120.00 0.00 0.00 0.00 350.75 0.00 1,470.75",
          "Total 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
         {"99.99"}},
        {"ReportTrialBalancePeriodsCrossTab.rpt", {co, ad, QStringLiteral("202401\u2014202402"), QStringLiteral("202401"), QStringLiteral("202402")},
         {"202401\u2014202402", "Period 202401", "Total 202401 5,000.00 5,000.00", "Total 202402 2,770.75 2,770.75",
          "Total 7,770.75 7,770.75"},
         {"202403"}},
        {"ReportTrialBalanceYearsCrossTab.rpt", {co, ad, QStringLiteral("2024\u20142024"), QStringLiteral("2024"), QStringLiteral("2024")},
         {"Year 2024", "2010 Accounts Payable 500.00 1,570.74", "Total 7,870.74 7,870.74"}, {}},
        {"AuditTrailLogs.rpt", {co, ad, QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QString(), QString()},
         {"AUDIT TRAIL LOGS", "Added on 03/02/2024", "Created Beginning Balance : 2024"}, {"Edited on"}},
        {"AuditTrailLogs.rpt", {co, ad, QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"), QStringLiteral("2010"), QStringLiteral("Accounts Payable")},
         {"2010 Accounts Payable", "Added on 03/02/2024"}, {"Created Beginning Balance", "Edited on"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(c.file)), c.values);
        // Each open replaces the global CurrentReport, so the text is rendered before the next
        // case opens its own.
        const QString text = module1::CurrentReport->render(db.cn()).text();
        // Decoded as UTF-8 and not Latin-1, because the dash in the period range lies outside
        // Latin-1.
        for (const char *s : c.shows)
            EXPECT_TRUE(holds(text, QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        for (const char *s : c.hides)
            EXPECT_FALSE(holds(text, QString::fromUtf8(s))) << s;
    }
    // This template takes its values by name, the dates in ISO form. The range is February alone,
    // so cash shows debits of 800.00 and credits of 500.00, without January's opening entry.
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReportSL.rpt")),
                             {{QStringLiteral("@ReportDate1"), QStringLiteral("2024-02-01")},
                              {QStringLiteral("@ReportDate2"), QStringLiteral("2024-02-29")},
                              {QStringLiteral("Hospital"), co}, {QStringLiteral("Address"), ad}});
    const QString sl = module1::CurrentReport->render(db.cn()).text();
    EXPECT_TRUE(holds(sl, QStringLiteral("SUBSIDIARY LEDGER"))) << sl.toStdString();
    EXPECT_TRUE(holds(sl, QStringLiteral("Total 1010 800.00 500.00"))) << sl.toStdString();
    EXPECT_FALSE(holds(sl, QStringLiteral("Opening cash")));
}

} // namespace orltest_test_gl_reports

// The income statements and the landscape balance sheet of the General
// Ledger window: what each item hands its template and the viewer, the
// month-ordinal titles, what a month not yet prepared and a missing
// template do, and the statements of a prepared month read off their
// printed text against the trial balance of the same month.
#include "ledger/ReportFixture.h"
#include "controls/frmSearch.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace orltest_test_income_statements {

using orltest_ledger_reports::holds;
using orltest_ledger_reports::L;

// The values a report holds, in its order ("name=value" when `named`).
QStringList valuesOf(const orl::report::Report &r, bool named)
{
    QStringList out;
    for (const auto &p : r.ParameterFields())
        if (p.HasCurrentValue())
            out << (named ? p.ParameterFieldName + u'=' : QString()) + p.value().toString();
    return out;
}

// The statements' own record of a viewer: the values named or not as asked,
// and those of the equity subreport.
struct Seen {
    QString caption, file, text;
    QStringList values, equity;
    bool tree = false;
};

// A month before, the prepared February and a month of the year before, with
// revenue in each; two departments. The ledger's rows are those of posted
// batches on file.
const char *const kIncomeRows = R"SQL(
INSERT INTO CRBDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES
 ('C0', 1, '202401', '1010', '', 'January collections', 3000000, 0),
 ('C0', 2, '202401', '4010', '', 'January rooms', 0, 3000000),
 ('C9', 1, '202302', '1010', '', 'Last year', 2000000, 0),
 ('C9', 2, '202302', '4010', 'D2', 'Last year', 0, 2000000);
INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES
 ('C0', '2024-01-20', '202401', 'CR', 3000000, 'January collections', 1, 0),
 ('C9', '2023-02-10', '202302', 'CR', 2000000, 'Last year', 1, 0);
INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit) VALUES
 ('202401', 'CR', 'C0', '', '2024-01-20', '1010', '', 'January collections', 3000000, 0),
 ('202401', 'CR', 'C0', '', '2024-01-20', '4010', '', 'January rooms', 0, 3000000),
 ('202302', 'CR', 'C9', '', '2023-02-10', '1010', '', 'Last year', 2000000, 0),
 ('202302', 'CR', 'C9', '', '2023-02-10', '4010', 'D2', 'Last year', 0, 2000000);
UPDATE SYS SET RetainedEarning = '3000';
)SQL";

class IncomeStatements : public orltest_ledger_reports::LedgerReportTest {
protected:
    void SetUp() override
    {
        LedgerReportTest::SetUp();
        db.exec(QString::fromLatin1(kIncomeRows));
        module1::RetainedEarning = QStringLiteral("3000");
    }
    void expectViewer(bool render = false, bool named = false)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, render, named](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            Seen s;
            s.caption = v->windowTitle();
            s.tree = v->ShowGroupTree;
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            s.values = valuesOf(*module1::CurrentReport, named);
            if (auto sub = module1::CurrentReport->OpenSubreport(QStringLiteral("EQUITY")))
                s.equity = valuesOf(*sub, false);
            if (render)
                s.text = module1::CurrentReport->render(db.cn()).text();
            seen.push_back(s);
            d->reject();
        });
    }
    // Picks the row of the listing that shows `code`.
    static std::function<void(QDialog *)> pick(const QString &code)
    {
        return [code](QDialog *d) {
            auto *s = static_cast<frmSearch *>(d);
            for (int r = 1; r < s->gridRows(); ++r)
                for (int c = 0; c < s->gridCols(); ++c)
                    if (s->cell(r, c) == code) {
                        s->setCurrentRow(r);
                        s->cmdSelect->click();
                        return;
                    }
            ADD_FAILURE() << code.toStdString() << " not listed";
            s->cmdCancel->click();
        };
    }
    // The month a preparation left, on the workstation and on the server.
    void preparedIs(const char *period)
    {
        module1::rptpdEnd = QString::fromLatin1(period);
        db.cn().Execute(QStringLiteral("UPDATE SYS SET rptpdEnd = ?"), {module1::rptpdEnd});
    }
    // With every statement's switch on.
    void switchesOn()
    {
        for (const char *s : {"ENABLE_GL_BS2", "ENABLE_GL_ISREP2", "ENABLE_GL_ISREP3", "ENABLE_GL_ISREP4"})
            setting(QString::fromLatin1(s), QStringLiteral("Y"));
    }
    Seen run(const char *control, bool render = false, bool named = false)
    {
        seen.clear();
        expectViewer(render, named);
        w->item(QString::fromLatin1(control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(seen.size(), 1u);
        return seen.empty() ? Seen() : seen[0];
    }

    // Hides the fixture's record: these viewers are seen as above.
    std::vector<Seen> seen;
};

TEST_F(IncomeStatements, EachItemHandsItsTemplateValuesAndCaption)
{
    useStubs();
    switchesOn();
    preparedIs("202403");
    const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road";
    struct Case {
        const char *control;
        std::function<void(QDialog *)> listing;   // the cost-center listing, when the item asks
        const char *file;
        QStringList names;
        QStringList values;
        const char *caption;
    };
    const std::vector<Case> cases = {
        {"mnuISDOMSK", {}, "IS_DOMSK.rpt", {}, L({"202403", co, "FOR THE THIRD MONTH ENDED MARCH, 2024", "MARCH"}),
         "Stub"},
        {"mnuISExpDOMSK", {}, "ISExp_DOMSK.rpt", {}, L({"202403", co}),
         "Schedule of Operational, General and Administrative Expenses"},
        {"mnuISRep0", {}, "IS_PELR.rpt",
         L({"Hospital", "Address", "ReportDate", "PreviousDate", "@Division", "dEnd", "HospitalName", "HospAddress",
            "@Period", "@LYPeriod", "@Compariod"}),
         L({"Hospital=Saint Orlan Hospital", "Address=12 Riverside Road", "ReportDate=MAR 31, 2024",
            "PreviousDate=FEB 29, 2024", "@Division=", "dEnd=For Period Ended March 2024",
            "HospitalName=Saint Orlan Hospital", "HospAddress=12 Riverside Road", "@Period=202403",
            "@LYPeriod=202303", "@Compariod=202402"}),
         "Income Statement"},
        {"mnuISRep1", {}, "ISDeptal.rpt", {}, L({"For Period Ended March 2024", co, ad, "202403", "202303", ""}),
         "Departmental Income Statement"},
        {"mnuISRep2", pick(QStringLiteral("D2")), "ISDeptal.rpt", {},
         L({"For Period Ended March 2024", co, ad, "202403", "202303", "D2"}), "Departmental Income Statement"},
        {"mnuDep_0", {}, "ISIncExp.rpt", {}, L({"For March 2024", co, ad, "202403", "202403"}), "Income / Expense Report"},
        {"mnuDep_1", {}, "ISIncExpAsOf.rpt", {}, L({"As of March 2024", co, ad, "202403", "202403"}),
         "Income / Expense Report"},
        {"mnuISRep4", {}, "IncomeSched.rpt", {}, L({"For Period Ended March 2024", co, ad, "202403", "202303", "202402"}),
         "Departmental Income/Expense Report"},
        {"mnuBS2", {}, "BS_DOMSK.rpt", {}, L({co, ad, "As of March 2024", "1", "202403"}), "Balance Sheet"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        stub(QString::fromLatin1(c.file), c.names);
        if (c.listing)
            ui.expectModal(QStringLiteral("frmSearch"), c.listing);
        const QString logged = QStringLiteral("Printed report : ") + QString::fromLatin1(c.file);
        const int logs = logLines(logged);
        const Seen s = run(c.control, false, !c.names.isEmpty());
        EXPECT_EQ(s.file, QString::fromLatin1(c.file));
        EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
        EXPECT_FALSE(s.tree);
        QStringList got = s.values, want = c.values;
        if (!c.names.isEmpty()) {
            got.sort();
            want.sort();
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(logLines(logged), logs + 1);
    }

    // January: the month before and the year before are both of the year before.
    module1::rptpdEnd = QStringLiteral("202401");
    stub(QStringLiteral("IncomeSched.rpt"));
    EXPECT_EQ(run("mnuISRep4").values,
              L({"For Period Ended January 2024", co, ad, "202401", "202301", "202312"}));
    stub(QStringLiteral("IS_PELR.rpt"), L({"@Period", "@LYPeriod", "@Compariod", "PreviousDate"}));
    EXPECT_EQ(run("mnuISRep0", false, true).values,
              L({"@Period=202401", "@LYPeriod=202301", "@Compariod=202312", "PreviousDate=DEC 31, 2023"}));
}

TEST_F(IncomeStatements, TheMonthOrdinalTitles)
{
    const char *const titles[12] = {"FIRST", "SECOND", "THIRD", "FORTH", "FIFTH", "SIXTH",
                                    "SEVENTH", "EIGTH", "NINTH", "TENTH", "ELEVENTH", "TWELFTH"};
    const char *const months[12] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE",
                                    "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    for (int m = 1; m <= 12; ++m) {
        const QDate end = QDate(2023, m, 1).addMonths(1).addDays(-1);
        EXPECT_EQ(frmGL::MonthOrdinalTitle(end), QStringLiteral("FOR THE %1 MONTH ENDED %2, 2023")
                                                     .arg(QString::fromLatin1(titles[m - 1]),
                                                          QString::fromLatin1(months[m - 1])));
    }
    EXPECT_EQ(frmGL::MonthOrdinalTitle(QDate()), QString());

    // The statement's third and fourth values for an April and a December.
    useStubs();
    stub(QStringLiteral("IS_DOMSK.rpt"));
    open();
    struct Case { const char *period, *title, *month; };
    for (const Case &c : {Case{"202404", "FOR THE FORTH MONTH ENDED APRIL, 2024", "APRIL"},
                          Case{"202312", "FOR THE TWELFTH MONTH ENDED DECEMBER, 2023", "DECEMBER"},
                          Case{"202408", "FOR THE EIGTH MONTH ENDED AUGUST, 2024", "AUGUST"}}) {
        SCOPED_TRACE(c.period);
        module1::rptpdEnd = QString::fromLatin1(c.period);
        EXPECT_EQ(run("mnuISDOMSK").values.mid(2), L({c.title, c.month}));
    }
}

TEST_F(IncomeStatements, WithoutAPreparedMonthEachAsksForThePreparation)
{
    switchesOn();
    open();
    for (const char *control : {"mnuISDOMSK", "mnuISExpDOMSK", "mnuISRep0", "mnuISRep1", "mnuISRep2", "mnuDep_0",
                                "mnuDep_1", "mnuISRep4", "mnuBS2"})
        // No cost-center listing either: the month is asked for first.
        for (const char *period : {"", "2024", "202400", "abcdef"})
            expectAsksForPreparation(control, period);
}

TEST_F(IncomeStatements, AMissingTemplateNamesItsPathAndReturnsToTheWindow)
{
    useStubs();
    switchesOn();
    preparedIs("202402");
    open();
    w->show();
    struct Case { const char *control, *file; };
    for (const Case &c : {Case{"mnuISDOMSK", "IS_DOMSK.rpt"}, Case{"mnuISExpDOMSK", "ISExp_DOMSK.rpt"},
                          Case{"mnuISRep0", "IS_PELR.rpt"}, Case{"mnuISRep1", "ISDeptal.rpt"},
                          Case{"mnuDep_0", "ISIncExp.rpt"}, Case{"mnuDep_1", "ISIncExpAsOf.rpt"},
                          Case{"mnuISRep4", "IncomeSched.rpt"}, Case{"mnuBS2", "BS_DOMSK.rpt"}}) {
        SCOPED_TRACE(c.control);
        ui.expectBox(QString());
        w->item(QString::fromLatin1(c.control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_TRUE(ui.boxes().back().text.startsWith(QStringLiteral("File not found")))
            << ui.boxes().back().text.toStdString();
        EXPECT_TRUE(ui.boxes().back().text.contains(QDir(dir.path()).filePath(QString::fromLatin1(c.file))))
            << ui.boxes().back().text.toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(IncomeStatements, ASpecificDepartmentClosedWithoutAChoicePrintsNothing)
{
    useStubs();
    switchesOn();
    stub(QStringLiteral("ISDeptal.rpt"));
    module1::rptpdEnd = QStringLiteral("202402");
    open();
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) { static_cast<frmSearch *>(d)->cmdCancel->click(); });
    w->item(QStringLiteral("mnuISRep2"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(module1::CurrentReport);
    EXPECT_TRUE(ui.boxes().empty());
    // Without any cost center on file the lookup says so and nothing prints.
    // The ledger still names them, so they are put back before the books are
    // checked.
    db.exec(QStringLiteral("CREATE TEMP TABLE kept_centers AS SELECT * FROM CSTCTR; DELETE FROM CSTCTR;"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    w->item(QStringLiteral("mnuISRep2"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(module1::CurrentReport);
    db.exec(QStringLiteral("INSERT INTO CSTCTR SELECT * FROM kept_centers; DROP TABLE kept_centers;"));
}

// The comparative analysis: the year dialog prints on each OK and stays open
// until Cancel; the item reads no prepared month.
TEST_F(IncomeStatements, TheComparativeAnalysisPrintsFromTheYearDialog)
{
    useStubs();
    stub(QStringLiteral("CompDeptRevenueExpense.rpt"));
    open();
    ui.expectModal(QStringLiteral("frmSelectYear"), [this](QDialog *d) {
        auto *y = static_cast<frmSelectYear *>(d);
        for (const char *year : {"2024", "2023"}) {
            orltest::typeInto(y->txtYear, QString::fromLatin1(year));
            expectViewer();
            y->cmdOption[0]->click();
            EXPECT_TRUE(y->isVisible());
        }
        y->cmdOption[1]->click();
    });
    w->item(QStringLiteral("mnuISRep5"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].file, QStringLiteral("CompDeptRevenueExpense.rpt"));
    EXPECT_EQ(seen[0].values.mid(2), L({"202412", "202312", "2024", "2023"}));
    EXPECT_EQ(seen[1].values.mid(2), L({"202312", "202212", "2023", "2022"}));
}

// After the preparation of February through the window, every statement
// prints the month's revenue and expenses the trial balance shows.
TEST_F(IncomeStatements, ThePreparedMonthsStatementsAgreeWithTheTrialBalance)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    switchesOn();
    open();
    prepare(QDate(2024, 2, 1));

    const QString tb = run("mnuTrialBalance2", true).text;
    // Account, title, balance before, the month's debits and credits, the balance after.
    // The month's credits to revenue and debits to expenses are the statements' month.
    ASSERT_TRUE(holds(tb, QStringLiteral("4010 Room and Board -500.00 0.00 800.00 0.00 1,300.00"))) << tb.toStdString();
    ASSERT_TRUE(holds(tb, QStringLiteral("5020 Supplies Expense 0.00 1,470.75 0.00 1,470.75 0.00"))) << tb.toStdString();

    struct Case {
        const char *control;
        bool named;
        std::vector<const char *> shows;
    };
    const std::vector<Case> cases = {
        // This month, the month before, the same month a year before, the year to date.
        {"mnuISRep0", true,
         {"INCOME STATEMENT", "For Period Ended February 2024", "FEB 29, 2024 JAN 31, 2024",
          "4010 Room and Board 800.00 300.00 200.00 1,100.00", "Total Revenues 800.00 300.00 200.00 1,100.00",
          "5020 Supplies Expense 1,470.75 0.00 0.00 1,470.75", "Total Expenses 1,470.75 0.00 0.00 1,470.75",
          "NET INCOME (LOSS) -670.75 300.00 200.00 -370.75"}},
        {"mnuISDOMSK", false,
         {"STATEMENT OF INCOME AND RETAINED EARNINGS", "FOR THE SECOND MONTH ENDED FEBRUARY, 2024",
          "4010 Room and Board 800.00 1,100.00", "5020 Supplies Expense 1,470.75 1,470.75",
          "NET INCOME (LOSS) -670.75 -370.75", "Retained earnings, beginning of the year 5,000.00",
          "Net income (loss), year to date -370.75", "Other changes during the year 0.00",
          "RETAINED EARNINGS, END OF FEBRUARY 4,629.25"}},
        {"mnuISExpDOMSK", false,
         {"SCHEDULE OF OPERATIONAL, GENERAL AND ADMINISTRATIVE EXPENSES", "Other expenses",
          "5020 Supplies Expense 1,470.75 1,470.75",
          "TOTAL OPERATIONAL, GENERAL AND ADMINISTRATIVE EXPENSES 1,470.75 1,470.75"}},
        // Per department: this month, the same month a year before, the year to date.
        {"mnuISRep1", false,
         {"DEPARTMENTAL INCOME STATEMENT", "[D1] Nursing Service", "5020 Supplies Expense 1,370.50 0.00 1,370.50",
          "Net Income (Loss) - Nursing Service -1,370.50 0.00 -1,370.50", "[D2] Pharmacy",
          "4010 Room and Board 0.00 200.00 0.00", "Net Income (Loss) - Pharmacy -100.25 200.00 -100.25",
          "4010 Room and Board 800.00 0.00 1,100.00", "NET INCOME (LOSS) - ALL DEPARTMENTS -670.75 200.00 -370.75"}},
        {"mnuDep_0", false,
         {"MONTHLY DEPARTMENTAL INCOME / EXPENSE REPORT", "For February 2024", "D1 Nursing Service 0.00 1,370.50 -1,370.50",
          "D2 Pharmacy 0.00 100.25 -100.25", "No department 800.00 0.00 800.00", "TOTAL 800.00 1,470.75 -670.75"}},
        {"mnuDep_1", false, {"As of February 2024", "No department 1,100.00 0.00 1,100.00", "TOTAL 1,100.00 1,470.75 -370.75"}},
        // This month, the month before, the same month a year before, the year to date.
        {"mnuISRep4", false,
         {"DETAILED DEPARTMENTAL INCOME / EXPENSE REPORT", "5020 Supplies Expense 1,370.50 0.00 0.00 1,370.50",
          "4010 Room and Board 800.00 300.00 0.00 1,100.00",
          "NET INCOME (LOSS) - ALL DEPARTMENTS -670.75 300.00 200.00 -370.75"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        const QString text = run(c.control, true, c.named).text;
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(text, QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    }
    // A specific department prints that department alone.
    ui.expectModal(QStringLiteral("frmSearch"), pick(QStringLiteral("D1")));
    const QString d1 = run("mnuISRep2", true).text;
    EXPECT_TRUE(holds(d1, QStringLiteral("Net Income (Loss) - Nursing Service -1,370.50"))) << d1.toStdString();
    EXPECT_TRUE(holds(d1, QStringLiteral("NET INCOME (LOSS) - ALL DEPARTMENTS -1,370.50 0.00 -1,370.50")))
        << d1.toStdString();
    EXPECT_FALSE(holds(d1, QStringLiteral("Pharmacy")));
}

// A month with no income or expense lines still states the retained
// earnings, at the beginning and the end, with a net income of nothing.
TEST_F(IncomeStatements, AMonthWithoutIncomeLinesStillStatesTheRetainedEarnings)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    open();
    prepare(QDate(2025, 1, 1));
    const QString text = run("mnuISDOMSK", true).text;
    for (const char *line : {"NET INCOME (LOSS) 0.00 0.00", "Retained earnings, beginning of the year 5,000.00",
                             "Net income (loss), year to date 0.00", "Other changes during the year 0.00",
                             "RETAINED EARNINGS, END OF JANUARY 5,000.00"})
        EXPECT_TRUE(holds(text, QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(holds(text, QStringLiteral("Room and Board")));
}

// Format 2: the equity figures the server gives, handed to "EQUITY" as
// sixteen texts, and the sheet balancing on the printed page.
TEST_F(IncomeStatements, TheLandscapeBalanceSheetHandsItsEquityFigures)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    switchesOn();
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('3100', 'Retained Earnings', 'EQ');"
                           "INSERT INTO EquityAccounts (Role, Code) VALUES ('ISSUED', '3000');"
                           "INSERT INTO CapitalShares (Year, ParValue, Authorized, Issued, Subscribed, Treasury) VALUES "
                           "('2024', 100, 100000, 50, 10, 0), ('2023', 100, 100000, 40, 5, 0);"
                           "UPDATE SYS SET RetainedEarning = '3100';"));
    open();
    prepare(QDate(2024, 2, 1));
    Seen s = run("mnuBS2", true);
    EXPECT_EQ(s.caption, QStringLiteral("Balance Sheet"));
    EXPECT_EQ(s.values, L({"Saint Orlan Hospital", "12 Riverside Road", "As of February 2024", "1", "202402"}));
    // The year's result (revenue of last year and this, February's supplies)
    // is not closed yet: it stands in the retained earnings.
    EXPECT_EQ(s.equity, L({"2", "2023", "2022", "100", "100,000", "50", "40", "10", "5", "0", "5,000.00", "0.00", "0.00",
                           "0.00", "-170.75", "970.75"}));
    for (const char *line : {"1010 Cash in Bank 5,800.00", "TOTAL ASSETS 5,800.00", "2010 Accounts Payable 970.75",
                             "TOTAL LIABILITIES 970.75", "Issued 50 40 5,000.00", "Retained earnings -170.75",
                             "TOTAL EQUITY 4,829.25", "TOTAL LIABILITIES AND EQUITY 5,800.00"})
        EXPECT_TRUE(holds(s.text, QString::fromLatin1(line))) << line << "\n" << s.text.toStdString();

    // Parts the server has no row for are zeros; the workstation's number form.
    db.exec(QStringLiteral("DELETE FROM CapitalShares WHERE Year = '2024'"));
    {
        orltest::LocaleScope fr("fr_FR");
        s = run("mnuBS2");
        ASSERT_EQ(s.equity.size(), 16);
        EXPECT_EQ(s.equity.mid(3, 7), L({"0", "0", "0", "40", "0", "5", "0"}));
        EXPECT_EQ(s.equity.mid(10), L({"5\u202f000,00", "0,00", "0,00", "0,00", "-170,75", "970,75"}));
    }
    db.exec(QStringLiteral("DELETE FROM CapitalShares; DELETE FROM EquityAccounts;"));
    s = run("mnuBS2");
    EXPECT_EQ(s.equity.mid(3), L({"0", "0", "0", "0", "0", "0", "0", "0.00", "0.00", "0.00", "0.00", "-170.75", "970.75"}));
}

} // namespace orltest_test_income_statements
